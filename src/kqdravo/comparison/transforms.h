#pragma once

#include <vector>

#include "comparison/node.h"
#include "comparison/report.h"

namespace KQR::Dravo::Comparison {

/// Reports the elements in which the two transforms differ. `kind` is what the report calls the nodes.
bool haveSameTransform(const char* kind, const Node& first, const Node& second, Report& report);

/// By translation, then by rotation. Nodes whose transforms nearly agree keep their order.
void sortByTransform(std::vector<const Node*>& nodes);

}  // namespace KQR::Dravo::Comparison
