#pragma once

#include <map>
#include <utility>
#include <vector>

#include "comparison/matching.h"
#include "comparison/node.h"
#include "comparison/report.h"
#include "kqdravo/compare.h"

namespace KQR::Dravo::Comparison {

/// The children of two nodes, and how they pair up.
class MatchedChildren : public Matching {
public:
    MatchedChildren(Family first, Family second, bool byName, Report& report);
    MatchedChildren(const MatchedChildren&) = delete;
    MatchedChildren& operator=(const MatchedChildren&) = delete;

private:
    Family first_;
    Family second_;
};

/// What every step of one comparison shares.
class Context {
public:
    using Step = bool (*)(Context& context, const Node& first, const Node& second);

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

    /// Runs `step` one level down. A pair that lies within itself or too deep is reported instead, and differs.
    /// One with children that has come up very often keeps its verdict without another run.
    bool descend(Step step, const Node& first, const Node& second);

    Report report;

private:
    using Pair = std::pair<const dravo_api::Object*, const dravo_api::Object*>;

    struct Visits {
        int count = 0;
        bool same = true;
    };

    void countVisit(const Node& first, const Node& second, bool same);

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
    std::vector<Pair> path_;
    std::size_t steps_ = 0;
    /// The pairs that have had pairs below them.
    std::map<Pair, Visits> branches_;
};

}  // namespace KQR::Dravo::Comparison
