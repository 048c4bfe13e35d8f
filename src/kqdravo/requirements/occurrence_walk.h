#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "objects/resolved.h"
#include "requirements/node_builder.h"

namespace KQR::Dravo {

/// Unfolds the occurrences of one document into trees, depth first, within limits that no document can get around.
class OccurrenceWalk {
public:
    void ProcessRequirementOccurrence(const dravo60::Occurrence& top, XMLP_node_s* parent,
                                      RequirementNodeBuilder& builder);

private:
    struct Step {
        const dravo60::Occurrence* occurrence;
        XMLP_node_s* node;
        ResolvedList<dravo60::Occurrence> references;
        int nextReference = 0;
    };

    void enter(const dravo60::Occurrence& occurrence, XMLP_node_s* parent, RequirementNodeBuilder& builder);
    /// Null when the occurrence may be entered.
    const char* reasonToSkip(const dravo60::Occurrence& occurrence);

    std::vector<Step> path_;
    std::unordered_set<const dravo60::Occurrence*> entered_;
    std::size_t repetitions_ = 0;
};

}  // namespace KQR::Dravo
