#include "comparison/context.h"

#include <utility>

namespace KQR::Dravo::Comparison {

MatchedChildren::MatchedChildren(Family first, Family second, bool byName, Report& report)
    : Matching{byName ? matchByName(first, second, report) : matchByLabel(first, second, report)},
      // The pairs point into these, which keep their addresses when they move.
      first_{std::move(first.children)},
      second_{std::move(second.children)} {}

}  // namespace KQR::Dravo::Comparison
