/*
 * Holds two child lists together with their pairing, and carries the report and the naming rules
 * through one comparison. A step wraps objects with `node`, hands two child lists to `match`, and
 * reads `pairs` and `succeeded` from the result. The pairs point at nodes inside that result, so
 * it must outlive their use.
 */
#pragma once

#include <vector>

#include "comparison/matching.h"
#include "comparison/node.h"
#include "comparison/report.h"
#include "kqdravo/compare.h"

namespace KQR::Dravo::Comparison {

/// The children of two nodes, and how they pair up.
class MatchedChildren : public Matching {
public:
    MatchedChildren() = default;
    MatchedChildren(Family first, Family second, bool byName, Report& report);
    // Moving hands over the vectors' storage, so the pairs stay valid. Declaring this constructor
    // also rules out copying, which would leave the pairs pointing into the source.
    MatchedChildren(MatchedChildren&&) = default;

private:
    std::vector<Node> first_;
    std::vector<Node> second_;
};

/// What every step of one comparison shares.
class Context {
public:
    Context(const char* application, const DRAVO_compare_options_s& options)
        : report{options.reportFile}, application_{application}, byName_{!options.useApplicationRefs} {}

    bool byName() const { return byName_; }
    Node node(dravo_api::Object& object) const { return {object, application_}; }

    /// Null children are skipped.
    template <class Child>
    MatchedChildren match(const Node& parent1, const std::vector<Child*>& children1, const Node& parent2,
                          const std::vector<Child*>& children2) {
        return {family(1, parent1, children1), family(2, parent2, children2), byName_, report};
    }

    Report report;

private:
    template <class Child>
    Family family(int document, const Node& parent, const std::vector<Child*>& children) const {
        Family result{document, parent, {}};
        result.children.reserve(children.size());
        for (Child* child : children) {
            if (child) result.children.emplace_back(*child, application_);
        }
        return result;
    }

    const char* application_;
    bool byName_;
};

}  // namespace KQR::Dravo::Comparison
