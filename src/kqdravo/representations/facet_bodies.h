#pragma once

#include <vector>

#include "kqhost/tag.h"

class QnkEntity;

namespace KQR::Dravo {

/// Makes a facet body of a tri-strip set in the work part, and appends it. Does nothing for null, for any other entity,
/// for a set without vertices, and when there is no work part.
void AddQNFacetBody(const QnkEntity* entity, std::vector<tag_t>& facetBodies);

}  // namespace KQR::Dravo
