#include "kqhost/feature.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "model/objects.h"

using namespace KQR::Model;

std::vector<tag_t> FREC_ask_all_frecs_of_part(tag_t part) { return living(get<Part>(part).features); }

std::vector<tag_t> GROUP_ask_all_groups(tag_t part) { return living(get<Part>(part).groups); }

tag_t frec_by_eid(tag_t entity) {
    const auto* datum = KQR::OM::TagToTypedPointer<Datum>(entity);
    return datum ? datum->feature : NULL_TAG;
}

bool DATUM_CSYS_is_csys_frec(tag_t tag) { return KQR::OM::TagToTypedPointer<DatumSystemFeature>(tag) != nullptr; }

DATUM_CSYS_components_t DATUM_CSYS__ask_feature_components(tag_t feature) {
    DATUM_CSYS_components_t components = get<DatumSystemFeature>(feature).components;
    std::ranges::replace_if(components, std::not_fn(TAG_allocated_tag), NULL_TAG);
    return components;
}

namespace KQR::Model {

tag_t addGroup(tag_t part) { return add<Group>(get<Part>(part)).GetTag(); }

DatumSystem addDatumSystem(tag_t part, std::string name) {
    auto& feature = add<DatumSystemFeature>(get<Part>(part));
    feature.name = std::move(name);
    const auto addDatum = [&] { return add<Datum>(get<Part>(part), feature.GetTag()).GetTag(); };
    std::ranges::generate(feature.components, addDatum);
    return {feature.GetTag(), addDatum(), feature.components};
}

}  // namespace KQR::Model
