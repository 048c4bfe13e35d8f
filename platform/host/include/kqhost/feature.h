#pragma once

#include <array>
#include <vector>

#include "kqhost/export.h"
#include "kqhost/tag.h"

/// Oldest first.
KQHOST_API std::vector<tag_t> FREC_ask_all_frecs_of_part(tag_t part);
KQHOST_API std::vector<tag_t> GROUP_ask_all_groups(tag_t part);

/// The feature that made `entity`, or NULL_TAG.
KQHOST_API tag_t frec_by_eid(tag_t entity);

/// Whether `tag` is the feature of a datum coordinate system.
KQHOST_API bool DATUM_CSYS_is_csys_frec(tag_t tag);

/// The origin, the XY, YZ and ZX planes and the X, Y and Z axes; NULL_TAG for one that is missing.
using DATUM_CSYS_components_t = std::array<tag_t, 7>;

KQHOST_API DATUM_CSYS_components_t DATUM_CSYS__ask_feature_components(tag_t feature);
