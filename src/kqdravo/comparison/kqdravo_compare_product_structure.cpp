/*
 * Compares the product structures of two documents and writes a report along the way. The entry
 * point settles whose labels count, then `compareDocuments` pairs the ProductDefs by position.
 * Each pair has its instance graphs compared first, and its product views only if those agree. One
 * `Context` carries the report and the matching rules through all of these steps. A failed pair
 * does not stop the later ones, so the report covers them too.
 */
#include "kqdravo/compare.h"

#include <new>
#include <string>

#include "comparison/context.h"
#include "comparison/occurrences.h"
#include "comparison/parts.h"
#include "dravo60/dravo60.h"
#include "support/children.h"
#include "support/errors.h"
#include "support/text.h"

namespace KQR::Dravo::Comparison {
namespace {

using dravo60::DocumentBase;
using dravo60::ProductDef;
using dravo_api::Array;
using dravo_api::Object;

const char* verdict(bool same) { return same ? "PASSED" : "FAILED"; }

/// The number of the first document that lacks something, given that one of them does.
int lacking(const void* inFirst) { return inFirst ? 2 : 1; }

// The caller has dealt with the case of no graph on either side. If both root parts are missing,
// the report names document 1 alone.
bool compareInstanceGraphs(Context& context, dravo60::InstanceGraph* first, dravo60::InstanceGraph* second) {
    if (!first || !second) {
        context.report.plain("Error: Document %d is missing an InstanceGraph \n", lacking(first));
        return false;
    }
    dravo60::ProductRevisionView* root1 = rootPartOf(*first);
    dravo60::ProductRevisionView* root2 = rootPartOf(*second);
    if (!root1 || !root2) {
        context.report.plain("Error: Document %d is missing a ProductRevisionView \n", lacking(root1));
        return false;
    }
    const bool same = compareParts(context, *root1, *root2);
    context.report.plain("\n Instance Graph Comparison: %s \n", verdict(same));
    return same;
}

bool compareViewLists(Context& context, ProductDef& first, ProductDef& second) {
    Array<dravo60::ProductView*> views1;
    Array<dravo60::ProductView*> views2;
    first.GetProductViews(views1);
    second.GetProductViews(views2);
    if (views1.size() != views2.size()) {
        context.report.plain(
            "Error: ProductDef(Doc1/%s) and ProductDef (Doc2/%s) have mismatched number of ProductViews: %d vs %d \n",
            printable(first.GetId().View()).c_str(), printable(second.GetId().View()).c_str(),
            static_cast<int>(views1.size()), static_cast<int>(views2.size()));
        // Lists of unequal length are not matched, so no view below them is compared.
        return false;
    }
    const Node parent1 = context.node(first);
    const Node parent2 = context.node(second);
    // Kept in a local because the pairs point at nodes that it owns.
    const MatchedChildren matching = context.match(parent1, views1, parent2, views2);
    // A failed matching may still hold pairs, which are left alone here.
    if (!matching.succeeded) return false;
    bool same = true;
    // `&=` evaluates the call even after a failure, so the remaining views are still reported.
    for (const auto& [view1, view2] : matching.pairs) same &= compareProductViews(context, *view1, *view2);
    return same;
}

bool compareViews(Context& context, ProductDef& first, ProductDef& second) {
    // Two ProductDefs without views agree, and the report gets no section for them. With 0 against
    // 2 the comparison goes on, and `compareViewLists` reports the mismatch.
    if (first.NumberOfProductViews() == 0 && second.NumberOfProductViews() == 0) return true;
    context.report.plain("\n *** Start Comparing Product Views ***\n");
    const bool same = compareViewLists(context, first, second);
    context.report.plain("\n Product View Comparison: %s \n", verdict(same));
    return same;
}

bool compareProductDefs(Context& context, ProductDef* first, ProductDef* second) {
    if (!first || !second) {
        context.report.plain("Document %d is missing a ProductDef \n", lacking(first));
        return false;
    }
    context.report.plain("\n *** Start Comparing Instance Graphs ***\n");
    dravo60::InstanceGraph* graph1 = first->GetInstanceGraph(0);
    dravo60::InstanceGraph* graph2 = second->GetInstanceGraph(0);
    // With no graph on either side the pair counts as the same, and its views are not looked at. A
    // graph on one side only is a failure, reported by `compareInstanceGraphs`.
    if (!graph1 && !graph2) {
        context.report.information("The documents do not contain any assembly structure for comparisons.");
        return true;
    }
    // The short circuit matters: views are compared only once the instance graphs agree.
    return compareInstanceGraphs(context, graph1, graph2) && compareViews(context, *first, *second);
}

/// Unknown elements that are merely named so are among them.
Array<Object*> productDefsOf(DocumentBase* document) {
    // A null document counts as one without ProductDefs, so `compareDocuments` reports 0 for it
    // and answers false.
    if (!document) return {};
    Array<Object*> children = childrenOf(*document);
    std::erase_if(children, [](const Object* child) { return !isOfType(*child, "ProductDef"); });
    return children;
}

bool compareDocuments(Context& context, DocumentBase* document1, DocumentBase* document2) {
    const Array<Object*> first = productDefsOf(document1);
    const Array<Object*> second = productDefsOf(document2);
    // Two documents without any ProductDef also fail, with "0 vs 0" in the report. Past this check
    // both lists have the same length, so one index serves both.
    if (first.empty() || first.size() != second.size()) {
        context.report.plain("Mismatched ProductDef information %d vs %d \n", static_cast<int>(first.size()),
                             static_cast<int>(second.size()));
        return false;
    }
    const std::string rule(100, '-');
    bool same = true;
    for (std::size_t index = 0; index < first.size(); ++index) {
        context.report.plain("\n%s\n\n", rule.c_str());
        context.report.information("Traversing down from ProductDef (Doc1/%s) and ProductDef (Doc2/%s) \n",
                                   printable(first[index]->GetId().View()).c_str(),
                                   printable(second[index]->GetId().View()).c_str());
        // The pairing goes by position, so the same ProductDefs in another order are compared
        // crosswise. An element that is merely named ProductDef may come out of the cast as null,
        // which `compareProductDefs` reports.
        same &= compareProductDefs(context, dravo_api::Cast<ProductDef>(first[index]),
                                   dravo_api::Cast<ProductDef>(second[index]));
        context.report.plain("\n%s\n\n", rule.c_str());
    }
    return same;
}

bool isManaged(const DocumentBase* document) {
    return document && document->GetAuthor().Find(managingApplication) >= 0;
}

}  // namespace
}  // namespace KQR::Dravo::Comparison

// A false result means a difference, missing data or a lack of memory; only the report or the note
// tells them apart. Exceptions other than `std::bad_alloc` pass through to the caller.
bool DRAVO_compare_product_structure(dravo60::DocumentBase* document1, dravo60::DocumentBase* document2,
                                     const DRAVO_compare_options_s* options) try {
    using namespace KQR::Dravo::Comparison;
    // One managed document is enough to have the labels of both read for the managing application,
    // since labels can only pair up if both sides use the same one.
    const char* application = isManaged(document1) || isManaged(document2) ? managingApplication : authoringApplication;
    Context context{application, options ? *options : DRAVO_compare_options_s{}};
    context.report.plain(
        "\n************************ PRODUCT STRUCTURE COMPARISON REPORT "
        "******************************************\n\n");
    const bool same = compareDocuments(context, document1, document2);
    context.report.plain("\n************************ DONE ******************************************\n\n");
    return same;
} catch (const std::bad_alloc&) {
    // The locals of the try block, the report among them, are already destroyed here, so the
    // failure is noted elsewhere.
    KQR::Dravo::noteOutOfMemory(__func__);
    return false;
}
