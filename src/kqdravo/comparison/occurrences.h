#pragma once

#include "comparison/context.h"

namespace KQR::Dravo::Comparison {

/// Compares the trees of occurrences of two product views.
bool compareProductViews(Context& context, const Node& first, const Node& second);

}  // namespace KQR::Dravo::Comparison
