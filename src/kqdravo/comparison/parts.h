#pragma once

#include "comparison/context.h"

namespace dravo60 {
class InstanceGraph;
class ProductRevisionView;
}  // namespace dravo60

namespace KQR::Dravo::Comparison {

/// The part at the top of the graph, or null.
dravo60::ProductRevisionView* rootPartOf(dravo60::InstanceGraph& graph);

/// Compares two parts, their instances, and so on down.
bool compareParts(Context& context, dravo60::ProductRevisionView& first, dravo60::ProductRevisionView& second);

}  // namespace KQR::Dravo::Comparison
