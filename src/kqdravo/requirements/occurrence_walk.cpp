#include "requirements/occurrence_walk.h"

#include <algorithm>

#include "kqhost/log.h"
#include "support/text.h"

namespace KQR::Dravo {

using dravo60::Occurrence;

namespace {

constexpr std::size_t maxDepth = 1'000;

/// A shared occurrence gets a node below each of its parents, so a few dozen of them can stand for billions of nodes.
/// Each one that is entered again counts, and so does each of its references.
constexpr std::size_t maxRepetitions = 100'000;

}  // namespace

void OccurrenceWalk::ProcessRequirementOccurrence(const Occurrence& top, XMLP_node_s* parent,
                                                  RequirementNodeBuilder& builder) {
    enter(top, parent, builder);
    while (!path_.empty()) {
        Step& step = path_.back();
        if (step.nextReference == step.references.size()) {
            path_.pop_back();
            continue;
        }
        if (const Occurrence* child = step.references[step.nextReference++].object) enter(*child, step.node, builder);
    }
}

void OccurrenceWalk::enter(const Occurrence& occurrence, XMLP_node_s* parent, RequirementNodeBuilder& builder) {
    if (const char* reason = reasonToSkip(occurrence)) {
        ERROR_lprintf("Requirement Load Error: Occurrence %s %s, skip it\n",
                      printable(occurrence.GetId().View()).c_str(), reason);
    } else if (XMLP_node_s* node = builder.addOccurrence(occurrence, parent)) {
        path_.push_back({&occurrence, node, {occurrence, "occurrenceRefs"}});
    }
}

const char* OccurrenceWalk::reasonToSkip(const Occurrence& occurrence) {
    if (path_.size() == maxDepth) return "lies too deep";
    if (entered_.insert(&occurrence).second) return nullptr;
    if (std::ranges::count(path_, &occurrence, &Step::occurrence) > 0) return "lies below itself";
    if (repetitions_ >= maxRepetitions) return "is shared too often";
    repetitions_ += 1 + static_cast<std::size_t>(occurrence.NumberOfOccurrenceRefs());
    return nullptr;
}

}  // namespace KQR::Dravo
