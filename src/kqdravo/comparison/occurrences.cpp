/*
 * Compares two product views by walking their occurrence trees from the primary occurrences down.
 * `compareTrees` drives the walk and calls `compareOccurrences` for the pairs it looks at, which
 * checks transform, instances and visibility and then matches the children. Those child pairs go
 * back to the walk, which takes them to the next level. Differences are reported where they are
 * found, and only the verdict travels up.
 */
#include "comparison/occurrences.h"

#include "comparison/descent.h"
#include "comparison/transforms.h"
#include "dravo60/dravo60.h"

namespace KQR::Dravo::Comparison {
namespace {

using dravo60::Occurrence;
using dravo_api::Array;
using dravo_api::Cast;
using dravo_api::Object;

// The cast is unchecked, so the node must hold an Occurrence. Roots and children meet this because
// both have passed through `Cast<Occurrence>` first.
Occurrence& asOccurrence(const Node& node) { return static_cast<Occurrence&>(node.object()); }

/// Appends the instance that follows those in `path`.
bool resolveNextInstance(int document, const Node& occurrence, Array<Object*>& path, Report& report) {
    dravo_api::Handle instance;
    // The length of `path` is the index to resolve: with two instances in it, this asks for index
    // 2. Calls must therefore start from an empty path and go on without gaps.
    asOccurrence(occurrence).ResolveInstanceURI(static_cast<int>(path.size()), instance);
    // The result is appended even when null, so the caller must give up the path after a failure.
    if (path.emplace_back(instance.GetObject())) return true;
    report.error("SDK Error - Failed to resolve Instance URI for Occurrence (Doc%d/%s) \n", document,
                 occurrence.shownId().c_str());
    return false;
}

bool haveSameInstances(Context& context, const Node& first, const Node& second) {
    const int count1 = asOccurrence(first).NumberOfInstanceURIs();
    const int count2 = asOccurrence(second).NumberOfInstanceURIs();
    if (count1 != count2) {
        context.report.error(
            "Occurrence (Doc1/%s) and Occurrence (Doc2/%s) have mismatched number of instance refs: %d vs %d\n",
            first.shownId().c_str(), second.shownId().c_str(), count1, count2);
        return false;
    }
    Array<Object*> path1;
    Array<Object*> path2;
    for (int index = 0; index < count1; ++index) {
        if (!resolveNextInstance(1, first, path1, context.report)) return false;
        if (!resolveNextInstance(2, second, path2, context.report)) return false;
    }
    // The counts agree by now, and matching pairs by name or label rather than by position. The
    // same instances in another order therefore still succeed.
    return context.match(first, path1, second, path2).succeeded;
}

// An occurrence with no visibility set counts as visible, so it agrees with one that is explicitly
// visible.
bool isVisible(const Node& node) { return !asOccurrence(node).HasVisible() || asOccurrence(node).GetVisible() != 0; }

bool haveSameVisibility(const Node& first, const Node& second, Report& report) {
    const bool visible1 = isVisible(first);
    const bool visible2 = isVisible(second);
    if (visible1 == visible2) return true;
    report.error("Occurrence (Doc1/%s) and Occurrence (Doc2/%s) have mismatched visibility states: %s vs %s\n",
                 first.shownId().c_str(), second.shownId().c_str(), visible1 ? "true" : "false",
                 visible2 ? "true" : "false");
    return false;
}

/// With a null for each entry that leads to no occurrence.
Array<dravo60::IdObject*> childOccurrencesOf(const Node& node) {
    Array<dravo60::IdObject*> children;
    if (asOccurrence(node).HasOccurrenceRefs()) asOccurrence(node).ResolveOccurrenceRefs(children);
    // Nulls stay in the list, so they count towards its size in `compareChildren`, while `match`
    // leaves them out.
    for (dravo60::IdObject*& child : children) child = Cast<Occurrence>(child);
    return children;
}

Findings compareChildren(Context& context, const Node& first, const Node& second) {
    const auto children1 = childOccurrencesOf(first);
    const auto children2 = childOccurrencesOf(second);
    const bool same = children1.size() == children2.size();
    if (!same) {
        context.report.error(
            "Occurrence (Doc1/%s) and Occurrence (Doc2/%s) have mismatched child occurrences: %d vs %d\n",
            first.shownId().c_str(), second.shownId().c_str(), static_cast<int>(children1.size()),
            static_cast<int>(children2.size()));
    }
    // With 0 against 2 children this ends the branch as different. With 2 against 0 the matching
    // below still runs, so that it can report the children left over.
    if (children1.empty()) return {same};

    MatchedChildren matching = context.match(first, children1, second, children2);
    // The pairs of a failed matching are dropped, so the walk goes no deeper here.
    if (!matching.succeeded) return {false};
    // `same` may be false even now, for instance when the surplus child has no name and matching
    // by name passes over it. The pairs found are still walked, and the parents stay different.
    return {same, std::move(matching)};
}

Findings compareOccurrences(Context& context, const Node& first, const Node& second) {
    context.report.information("Traversing down from Occurrence( Doc1/%s) %s and Occurrence (Doc2/%s) %s\n",
                               first.shownId().c_str(), first.description().c_str(), second.shownId().c_str(),
                               second.description().c_str());
    bool same = haveSameTransform("occurrence", first, second, context.report);
    // `&=` keeps the later checks running after a failure, so one visit reports the differences of
    // each kind.
    same &= haveSameInstances(context, first, second);
    same &= haveSameVisibility(first, second, context.report);
    Findings findings = compareChildren(context, first, second);
    findings.same &= same;
    return findings;
}

// The child nodes are themselves the occurrences to compare next. Nothing lies between that could
// differ, so `same` is left alone and there is always a pair to follow.
std::optional<ObjectPair> followOccurrences(Context&, const Node& first, const Node& second, bool&) {
    return ObjectPair{&first.object(), &second.object()};
}

Occurrence* requireRoot(int document, const Node& view, Report& report) {
    auto* root = Cast<Occurrence>(static_cast<dravo60::ProductView&>(view.object()).ResolvePrimaryOccurrenceRef());
    if (!root) {
        report.plain("Error: Failed to resolve RootOccurrence for (Doc%d/%s) \n", document, view.shownId().c_str());
    }
    return root;
}

}  // namespace

bool compareProductViews(Context& context, const Node& first, const Node& second) {
    context.report.plain("Traversing down from ProductView (Doc1/%s) and ProductView (Doc2/%s) \n",
                         first.shownId().c_str(), second.shownId().c_str());
    Occurrence* root1 = requireRoot(1, first, context.report);
    // The second root is resolved only if the first was found, so at most one missing root is
    // reported. Either one missing leaves `root2` null, and the views differ.
    Occurrence* root2 = root1 ? requireRoot(2, second, context.report) : nullptr;
    return root2 && compareTrees(context, {compareOccurrences, followOccurrences}, {root1, root2});
}

}  // namespace KQR::Dravo::Comparison
