#pragma once

#include <utility>
#include <vector>

#include "comparison/node.h"
#include "comparison/report.h"

namespace KQR::Dravo::Comparison {

/// One document's side of a matching.
struct Family {
    /// 1 or 2.
    int document;
    const Node& parent;
    std::vector<Node> children;
};

/// Points into the two families. A failed matching has been reported, and may still have pairs.
struct Matching {
    std::vector<std::pair<const Node*, const Node*>> pairs;
    bool succeeded = true;
};

Matching matchByLabel(const Family& first, const Family& second, Report& report);
Matching matchByName(const Family& first, const Family& second, Report& report);

}  // namespace KQR::Dravo::Comparison
