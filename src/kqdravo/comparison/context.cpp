#include "comparison/context.h"

#include <algorithm>

namespace KQR::Dravo::Comparison {
namespace {

constexpr int maximumDepth = 1000;

// Shared sub-assemblies multiply: sixty parts that each place the next one twice would never be finished.
constexpr int maximumRepeats = 1000;

}  // namespace

MatchedChildren::MatchedChildren(Family first, Family second, bool byName, Report& report)
    : first_{std::move(first)}, second_{std::move(second)} {
    Matching::operator=(byName ? matchByName(first_, second_, report) : matchByLabel(first_, second_, report));
}

bool Context::descend(Step step, const Node& first, const Node& second) {
    const Pair pair{&first.object(), &second.object()};
    if (std::find(path_.begin(), path_.end(), pair) != path_.end()) {
        report.error("The nodes (Doc1/%s) and (Doc2/%s) contain themselves \n", first.id().GetUTF8(),
                     second.id().GetUTF8());
        return false;
    }
    if (path_.size() == maximumDepth) {
        report.error("The nodes (Doc1/%s) and (Doc2/%s) lie more than %d levels deep \n", first.id().GetUTF8(),
                     second.id().GetUTF8(), maximumDepth);
        return false;
    }
    if (const auto known = branches_.find(pair); known != branches_.end() && known->second.count >= maximumRepeats) {
        return known->second.same;
    }
    const std::size_t stepsBefore = ++steps_;
    path_.push_back(pair);
    const bool same = step(*this, first, second);
    path_.pop_back();
    if (steps_ != stepsBefore) countVisit(first, second, same);
    return same;
}

void Context::countVisit(const Node& first, const Node& second, bool same) {
    Visits& visits = branches_[{&first.object(), &second.object()}];
    visits.same &= same;
    if (++visits.count == maximumRepeats) {
        report.information("The nodes (Doc1/%s) and (Doc2/%s) have been reported %d times and are not repeated \n",
                           first.id().GetUTF8(), second.id().GetUTF8(), maximumRepeats);
    }
}

}  // namespace KQR::Dravo::Comparison
