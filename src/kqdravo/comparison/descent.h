#pragma once

#include <optional>
#include <utility>

#include "comparison/context.h"

namespace KQR::Dravo::Comparison {

using ObjectPair = std::pair<dravo_api::Object*, dravo_api::Object*>;

/// What two nodes come to by themselves, and their children that are still to be compared.
struct Findings {
    bool same;
    MatchedChildren children{};
};

/// One kind of tree.
struct Structure {
    Findings (*compare)(Context& context, const Node& first, const Node& second);
    /// The objects that a pair of children leads to; it clears `same` for a difference on the way there. With none,
    /// the parents differ and their other children are not looked at.
    std::optional<ObjectPair> (*follow)(Context& context, const Node& first, const Node& second, bool& same);
};

/// Whether the trees below `roots` are the same. A pair that lies within itself or too deep is reported, and differs.
/// One with children that has come up very often keeps its verdict without another look.
bool compareTrees(Context& context, const Structure& structure, ObjectPair roots);

}  // namespace KQR::Dravo::Comparison
