#include "kqhost/entity.h"

#include "kqhost/occurrence.h"
#include "model/objects.h"

using namespace KQR::Model;

namespace {

const Solid& solidOf(tag_t tag) { return get<Solid>(OCC_is_occurrence(tag) ? OCC_ask_prototype_of_occ(tag) : tag); }

std::vector<tag_t> askSolidsOfFeature(tag_t feature) { return living(get<Feature>(feature).solids); }

}  // namespace

int RM_ask_entity_type(tag_t tag) {
    const KQR::OM::TaggedObject* object = TAG_ask_pointer_of_tag(tag);
    return object ? object->GetEntityType() : 0;
}

int RM_ask_entity_subtype(tag_t entity) { return entryOf(entity).object->GetEntitySubtype(); }

RM_cycle_t RM_cycle_entities_by_type(tag_t rmPart, int type) { return {entryOf(rmPart).part->GetTag(), type, 0}; }

tag_t RM_next_entity_of_type(RM_cycle_t* cycle) {
    const std::vector<tag_t>& objects = get<Part>(cycle->part).objects;
    while (cycle->position < objects.size()) {
        const tag_t tag = objects[cycle->position++];
        if (RM_ask_entity_type(tag) == cycle->type) return tag;
    }
    return NULL_TAG;
}

tag_t ES_solid_ask_body(tag_t solid) { return get<Solid>(solid).body; }

int ES_solid_ask_body_id(tag_t body) { return get<Solid>(body).bodyId; }

int ES_solid_ask_tarvex_tag(tag_t solid) { return solidOf(solid).kernelEntity; }

tag_t ES_ask_solid_of_tarvex_tag(int kernelEntity) {
    const auto found = state().solidsByKernelTag.find(kernelEntity);
    return found == state().solidsByKernelTag.end() ? NULL_TAG : found->second;
}

std::vector<KQR::Interop::NamedFeature> KQR::Interop::Part::FindAllFeatures() const {
    std::vector<NamedFeature> features;
    if (part_ == NULL_TAG) return features;
    for (const tag_t tag : FREC_ask_all_frecs_of_part(part_)) features.push_back({tag, get<Feature>(tag).name});
    return features;
}

const BEXA_pvtbl_t* BEXA_ask_pvtbl() {
    static constexpr BEXA_pvtbl_t table{askSolidsOfFeature};
    return &table;
}
