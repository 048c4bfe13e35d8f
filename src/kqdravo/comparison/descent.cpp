/*
 * Walks two trees in step, depth first, and folds what it finds into one verdict. `enter` looks at
 * a pair and stacks it if it has children to visit, `advance` takes the next child pair of the top
 * level, and `leave` removes a finished level and hands its verdict to the one above. The supplied
 * `Structure` decides what is compared and where a child pair leads.
 */
#include "comparison/descent.h"

#include <algorithm>
#include <map>
#include <vector>

#include "support/text.h"

namespace KQR::Dravo::Comparison {
namespace {

constexpr int maximumDepth = 1000;
// Shared sub-assemblies multiply: sixty parts that each place the next one twice would never be finished.
constexpr int maximumRepeats = 1000;

/// Keeps its path on the heap, since a thread's stack may be too small for the deepest trees.
class Descent {
public:
    Descent(Context& context, const Structure& structure) : context_{context}, structure_{structure} {}

    bool run(ObjectPair roots) {
        enter(roots);
        while (!path_.empty()) advance();
        return same_;
    }

private:
    struct Level {
        ObjectPair pair;
        Findings findings;
        std::size_t nextChild = 0;
    };

    struct Visits {
        int count = 0;
        bool same = true;
    };

    void enter(ObjectPair pair) {
        if (const auto verdict = verdictWithoutLooking(pair)) return passUp(*verdict);
        Findings findings = structure_.compare(context_, context_.node(*pair.first), context_.node(*pair.second));
        // A pair without children never joins `path_` or `branches_`, so it is looked at afresh
        // each time.
        if (findings.children.pairs.empty()) return passUp(findings.same);
        path_.push_back({pair, std::move(findings)});
    }

    void advance() {
        // These names refer into the top level. `enter` may reallocate `path_` and `leave` pops
        // it, so neither may be followed by a use of them.
        auto& [pair, findings, nextChild] = path_.back();
        if (nextChild == findings.children.pairs.size()) return leave(findings.same);
        const auto [first, second] = findings.children.pairs[nextChild++];
        const auto below = structure_.follow(context_, *first, *second, findings.same);
        below ? enter(*below) : leave(false);
    }

    void leave(bool same) {
        // The pair lives in the level, so it is counted before the pop; the verdict goes up after
        // it, to reach the parent.
        countVisit(path_.back().pair, same);
        path_.pop_back();
        passUp(same);
    }

    void passUp(bool same) { (path_.empty() ? same_ : path_.back().findings.same) &= same; }

    std::optional<bool> verdictWithoutLooking(ObjectPair pair) {
        const auto [first, second] = pair;
        if (std::ranges::find(path_, pair, &Level::pair) != path_.end()) {
            context_.report.error("The nodes (Doc1/%s) and (Doc2/%s) contain themselves \n",
                                  printable(first->GetId().View()).c_str(), printable(second->GetId().View()).c_str());
            return false;
        }
        // The roots arrive with an empty path, so a pair with 1000 pairs above it is the first to
        // be refused.
        if (path_.size() == maximumDepth) {
            context_.report.error("The nodes (Doc1/%s) and (Doc2/%s) lie more than %d levels deep \n",
                                  printable(first->GetId().View()).c_str(), printable(second->GetId().View()).c_str(),
                                  maximumDepth);
            return false;
        }
        const auto known = branches_.find(pair);
        // Visits 1 to 1000 look at the pair again, and the 1001st gets the stored verdict. This
        // bounds the work where shared branches multiply.
        if (known == branches_.end() || known->second.count < maximumRepeats) return std::nullopt;
        return known->second.same;
    }

    void countVisit(ObjectPair pair, bool same) {
        Visits& visits = branches_[pair];
        // The depth limit can make visits of one pair differ, so a single failed visit settles the
        // stored verdict.
        visits.same &= same;
        if (++visits.count != maximumRepeats) return;
        context_.report.information(
            "The nodes (Doc1/%s) and (Doc2/%s) have been reported %d times and are not repeated \n",
            printable(pair.first->GetId().View()).c_str(), printable(pair.second->GetId().View()).c_str(),
            maximumRepeats);
    }

    Context& context_;
    const Structure& structure_;
    std::vector<Level> path_;
    /// The pairs that have had pairs below them.
    std::map<ObjectPair, Visits> branches_;
    bool same_ = true;
};

}  // namespace

bool compareTrees(Context& context, const Structure& structure, ObjectPair roots) {
    return Descent{context, structure}.run(roots);
}

}  // namespace KQR::Dravo::Comparison
