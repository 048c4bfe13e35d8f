#include "kqhost/migration.h"

#include <utility>

#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "model/objects.h"

using namespace KQR::Model;

namespace {

std::vector<tag_t> askMigratedBodies() {
    if (state().workPart != state().rootPart) raiseInvalidTag(state().workPart);
    return get<Part>(state().workPart).migratedBodies;
}

tag_t findGeometry(tag_t part, std::string_view label) {
    const tag_t geometry = tagIn(get<Part>(part).geometryByLabel, label);
    return geometry == NULL_TAG ? NULL_TAG : entryOf(geometry).object->GetTag();
}

void addGeometry(tag_t geometry, std::string_view label, std::string_view type) {
    Part& part = *entryOf(geometry).part;
    part.geometryByLabel[std::string{label}] = geometry;
    part.geometryTypes[geometry] = type;
}

}  // namespace

const BEXA_MIG_pvtbl_t* BEXA_MIG_ask_pvtbl() {
    static constexpr BEXA_MIG_pvtbl_t table{askMigratedBodies};
    return &table;
}

const PART_bexa_attr_map_t& PART_bexa_ask_attr_map_table() { return state().migratedTitles; }

const KQDRAVO_CGEOM_table_t* KQDRAVO_CGEOM_init() {
    static constexpr KQDRAVO_CGEOM_table_t table{findGeometry, addGeometry};
    return &table;
}

KQR::OM::TaggedObject* OCC_find_constraint_by_migration_id(tag_t occPart, std::string_view id) {
    return TAG_ask_pointer_of_tag(tagIn(get<OccurrencePart>(occPart).constraintsByMigrationId, id));
}

tag_t OccRegFindConstraintByMigrationId(tag_t occPart, std::string_view id) {
    const KQR::OM::TaggedObject* constraint = nullptr;
    OCC_apply_to_part_occ_tree(OCC_ask_root_of_occ_part(occPart), [&](tag_t occurrence) {
        if (OCC_is_root_part_occ(occurrence) || !OCC_is_part_of_part_occ_loaded(occurrence)) return true;
        const tag_t component = OCC_ask_prototype_of_occ(occurrence);
        constraint = OCC_find_constraint_by_migration_id(PART_ask_occ_part_of_part(component), id);
        return constraint == nullptr;
    });
    return constraint ? constraint->GetTag() : NULL_TAG;
}

namespace KQR::Model {

void markMigrated(tag_t body) { entryOf(body).part->migratedBodies.push_back(get<Solid>(body).body); }

void setMigratedTitle(const std::string& oldName, std::string title) {
    state().migratedTitles[oldName] = std::move(title);
}

std::string geometryTypeOf(tag_t geometry) {
    const auto& types = entryOf(geometry).part->geometryTypes;
    const auto found = types.find(geometry);
    return found == types.end() ? std::string{} : found->second;
}

tag_t addConstraint(tag_t assembly, const std::string& migrationId) {
    Part& part = get<Part>(assembly);
    return get<OccurrencePart>(part.occPart).constraintsByMigrationId[migrationId] = add<Constraint>(part).GetTag();
}

}  // namespace KQR::Model
