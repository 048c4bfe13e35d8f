#include "comparison/context.h"

#include <algorithm>

namespace KQR::Dravo::Comparison {
namespace {

constexpr int maximumDepth = 1000;

}  // namespace

MatchedChildren::MatchedChildren(Family first, Family second, bool byName, Report& report)
    : first_{std::move(first)}, second_{std::move(second)} {
    Matching::operator=(byName ? matchByName(first_, second_, report) : matchByLabel(first_, second_, report));
}

bool Context::descend(Step step, const Node& first, const Node& second) {
    const decltype(path_)::value_type pair{&first.object(), &second.object()};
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
    path_.push_back(pair);
    const bool same = step(*this, first, second);
    path_.pop_back();
    return same;
}

}  // namespace KQR::Dravo::Comparison
