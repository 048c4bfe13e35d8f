#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kqhost/export.h"
#include "kqhost/tag.h"

/// The services for parts that were migrated from the older product.
struct BEXA_MIG_pvtbl_t {
    /// The solid bodies that the migration made in the work part, which must be the root part too.
    std::vector<tag_t> (*askMigratedBodies)();
};

KQHOST_API const BEXA_MIG_pvtbl_t* BEXA_MIG_ask_pvtbl();

/// The titles that the older product's attributes were given, by their old names.
using PART_bexa_attr_map_t = std::map<std::string, std::string, std::less<>>;

KQHOST_API const PART_bexa_attr_map_t& PART_bexa_ask_attr_map_table();

/// The construction geometry of each part, by label.
struct KQDRAVO_CGEOM_table_t {
    /// NULL_TAG for a label that the part does not have. Raises for one whose geometry has been deleted.
    tag_t (*find)(tag_t part, std::string_view label);
    void (*add)(tag_t geometry, std::string_view label, std::string_view type);
};

KQHOST_API const KQDRAVO_CGEOM_table_t* KQDRAVO_CGEOM_init();

/// One of the assembly's own constraints, or null.
KQHOST_API KQR::OM::TaggedObject* OCC_find_constraint_by_migration_id(tag_t occPart, std::string_view id);

/// One of the constraints that the assembly's loaded components bring with them, or NULL_TAG.
KQHOST_API tag_t OccRegFindConstraintByMigrationId(tag_t occPart, std::string_view id);
