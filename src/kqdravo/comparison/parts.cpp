/*
 * Compares two part structures pair by pair and reports where they differ. compareParts hands
 * compareTrees two steps: comparePartNodes checks the type and identity of two parts and matches
 * their instances, and followInstances turns a pair of instances into the pair of parts they
 * place. Nodes passed as first appear as Doc1 in the messages and those passed as second as Doc2,
 * so the two must not be swapped on the way. Differences go to the context's report and into the
 * returned results.
 */
#include "comparison/parts.h"

#include "comparison/descent.h"
#include "comparison/transforms.h"
#include "dravo60/dravo60.h"
#include "objects/kqdravo_document_query.h"
#include "support/text.h"

namespace KQR::Dravo::Comparison {
namespace {

using dravo60::ProductRevisionView;
using dravo_api::Array;
using dravo_api::Cast;
using dravo_api::String;

// The cast is unchecked, so the node must hold a ProductRevisionView. A node that holds an
// instance must go through partPlacedBy instead.
ProductRevisionView& asPart(const Node& node) { return static_cast<ProductRevisionView&>(node.object()); }

/// Null for what is no instance, or places no part.
ProductRevisionView* partPlacedBy(dravo_api::Object& object) {
    auto* instance = Cast<dravo60::StructureUsage>(&object);
    dravo_api::Handle part;
    // For an object that is no instance the handle stays unresolved, and the final cast then
    // yields null.
    if (instance) instance->ResolvePartURI(part);
    return Cast<ProductRevisionView>(part.GetObject());
}

Array<dravo60::IdObject*> instancesOf(const Node& part) {
    Array<dravo60::IdObject*> instances;
    if (asPart(part).HasInstanceRefs()) asPart(part).ResolveInstanceRefs(instances);
    return instances;
}

bool haveSameType(const Node& first, const Node& second, Report& report) {
    const dravo60::ePartType type1 = asPart(first).GetType();
    const dravo60::ePartType type2 = asPart(second).GetType();
    if (type1 == type2) return true;
    report.error("The type attributes for PRV(Doc1/%s) and PRV (Doc2/%s) are not identical: %s vs %s\n",
                 first.shownId().c_str(), second.shownId().c_str(), type1.ToString().GetUTF8(),
                 type2.ToString().GetUTF8());
    return false;
}

// A missing name counts as an empty one, so two nameless parts match, and so do a nameless part
// and one whose name is empty.
bool haveSameName(const Node& first, const Node& second, Report& report) {
    const String name1 = first.name().value_or("");
    const String name2 = second.name().value_or("");
    if (name1 == name2) return true;
    report.error("The name attributes for PRV(Doc1/%s) and PRV (Doc2/%s) are not identical %s vs %s \n",
                 first.shownId().c_str(), second.shownId().c_str(), printable(name1.View()).c_str(),
                 printable(name2.View()).c_str());
    return false;
}

// Decides for a pair in which at least one label is missing. If both nodes are loaded, the lack is
// a real difference; if either is unloaded, the label may merely not be available, so the pair
// passes with a warning.
bool mayLackLabels(const Node& first, const Node& second, Report& report) {
    if (first.isLoaded() && second.isLoaded()) {
        report.error("The nodes (Doc1/%s) and (Doc2/%s) have no common ApplicationRefs and are not unloaded. \n",
                     first.shownId().c_str(), second.shownId().c_str());
        return false;
    }
    report.warning(
        "The nodes (Doc1/%s) and (Doc2/%s) have no common ApplicationRefs but one of them has an unloaded \n"
        "state and so they are being assumed to be identical. \n",
        first.shownId().c_str(), second.shownId().c_str());
    return true;
}

bool haveSameLabel(const Node& first, const Node& second, Report& report) {
    if (!first.label() || !second.label()) return mayLackLabels(first, second, report);
    if (*first.label() == *second.label()) return true;
    report.error("The nodes (Doc1/%s) and (Doc2/%s) have mismatched ApplicationRefs: %s vs %s\n",
                 first.shownId().c_str(), second.shownId().c_str(), printable(first.label()->View()).c_str(),
                 printable(second.label()->View()).c_str());
    return false;
}

ProductRevisionView* requirePart(int document, const Node& instance, Report& report) {
    ProductRevisionView* part = partPlacedBy(instance.object());
    if (!part) {
        report.error("SDK error Invalid resolution of PartRef for instance (Doc%d/%s) \n", document,
                     instance.shownId().c_str());
    }
    return part;
}

// Clears `same` when the transforms differ but still returns the parts, so a moved instance does
// not hide differences further down. The `&=` keeps a false from an earlier check.
std::optional<ObjectPair> followInstances(Context& context, const Node& first, const Node& second, bool& same) {
    same &= haveSameTransform("instance", first, second, context.report);
    ProductRevisionView* part1 = requirePart(1, first, context.report);
    // Document 2 is asked only once document 1 has given a part, so a pair that cannot be resolved
    // yields one error, not two.
    ProductRevisionView* part2 = part1 ? requirePart(2, second, context.report) : nullptr;
    if (!part2) return std::nullopt;
    return ObjectPair{part1, part2};
}

// With 3 instances against 2, the count error is reported and matching still runs, so the matched
// children are handed on although the result is already false.
Findings compareInstances(Context& context, const Node& first, const Node& second) {
    const auto instances1 = instancesOf(first);
    const auto instances2 = instancesOf(second);
    if (instances1.empty() && instances2.empty()) return {true};

    const bool sameCount = instances1.size() == instances2.size();
    if (!sameCount) {
        context.report.error("PRV(Doc1/%s) and PRV (Doc2/%s) have mismatched number of instances: %d vs %d \n",
                             first.shownId().c_str(), second.shownId().c_str(), static_cast<int>(instances1.size()),
                             static_cast<int>(instances2.size()));
    }
    MatchedChildren matching = context.match(first, instances1, second, instances2);
    // Braced initialisers are evaluated from left to right, so `succeeded` is read before
    // `matching` is moved from.
    return {matching.succeeded && sameCount, std::move(matching)};
}

Findings comparePartNodes(Context& context, const Node& first, const Node& second) {
    Report& report = context.report;
    report.information("Traversing down from PRV(Doc1/%s) %s and PRV (Doc2/%s) %s \n", first.shownId().c_str(),
                       first.description().c_str(), second.shownId().c_str(), second.description().c_str());
    // Both candidates share one signature, which lets the context choose between names and labels
    // here. A type mismatch ends the check before identity is looked at, and a failure of either
    // returns no children to descend into.
    const auto haveSameIdentity = context.byName() ? haveSameName : haveSameLabel;
    if (!haveSameType(first, second, report) || !haveSameIdentity(first, second, report)) return {false};
    return compareInstances(context, first, second);
}

}  // namespace

// Without root references the graph's first part is the top. Otherwise the first root may be an
// instance, which stands for the part it places, or a part itself; any other object gives null.
ProductRevisionView* rootPartOf(dravo60::InstanceGraph& graph) {
    if (!graph.HasRootRefs()) return graph.GetPart(0);
    dravo60::IdObject* root = firstRootOf(graph);
    return Cast<dravo60::Instance>(root) ? partPlacedBy(*root) : Cast<ProductRevisionView>(root);
}

bool compareParts(Context& context, ProductRevisionView& first, ProductRevisionView& second) {
    return compareTrees(context, {comparePartNodes, followInstances}, {&first, &second});
}

}  // namespace KQR::Dravo::Comparison
