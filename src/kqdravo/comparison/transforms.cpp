/*
 * Compares the transforms of two nodes and sorts nodes by their transforms. Both uses read a 4 by
 * 4 matrix through elementOf and judge two elements by differ, so they treat NaN alike. Their
 * limits are not the same: the comparison holds all sixteen elements to 1e-10, while the sort
 * allows 1e-5 in the translation.
 */
#include "comparison/transforms.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "dravo_api/Sdk.h"

namespace KQR::Dravo::Comparison {
namespace {

using dravo_api::String;
using dravo_api::Transf;

constexpr int rank = 4;
constexpr double tolerance = 1e-10;
constexpr double translationTolerance = 1e-5;

struct SortKey {
    int row;
    int column;
    double tolerance;
};

// Earlier rows weigh more. Column 3 holds the translation and comes first, then the 3 by 3 block
// row by row; the bottom row takes no part in the order.
constexpr SortKey sortKeys[] = {
    {0, 3, translationTolerance},
    {1, 3, translationTolerance},
    {2, 3, translationTolerance},
    {0, 0, tolerance},
    {0, 1, tolerance},
    {0, 2, tolerance},
    {1, 0, tolerance},
    {1, 1, tolerance},
    {1, 2, tolerance},
    {2, 0, tolerance},
    {2, 1, tolerance},
    {2, 2, tolerance},
};

// Keeps the transform beside its node, so it is resolved once per node and not at every
// comparison.
struct PlacedNode {
    const Node* node;
    Transf transform;
};

Transf transformOf(const Node& node) {
    Transf transform;
    dravo_api::ResolveTransform(&node.object(), transform);
    return transform;
}

// The elements lie row by row: row 1, column 3 is element 7.
double elementOf(const Transf& transform, int row, int column) { return transform.elements[row * rank + column]; }

// Two NaNs count as equal and one NaN as a difference. A gap of exactly the limit is still no
// difference.
bool differ(double a, double b, double limit) { return std::abs(a - b) > limit || std::isnan(a) != std::isnan(b); }

bool comesBefore(const PlacedNode* a, const PlacedNode* b) {
    for (const SortKey& key : sortKeys) {
        const double left = elementOf(a->transform, key.row, key.column);
        const double right = elementOf(b->transform, key.row, key.column);
        // The first key that differs by more than its limit decides, and NaN sorts last.
        // Translations of 1.000001 and 1.000002 in x are 1e-6 apart, within 1e-5, so the next key
        // is tried.
        if (differ(left, right, key.tolerance)) return left < right || std::isnan(right);
    }
    return false;
}

// With tolerances the order is not transitive, and the standard library's sorts may then leave their range.
void mergeSort(std::span<const PlacedNode*> items, std::vector<const PlacedNode*>& scratch) {
    if (items.size() < 2) return;
    const std::size_t half = items.size() / 2;
    mergeSort(items.first(half), scratch);
    mergeSort(items.subspan(half), scratch);

    // Merging writes from the front of the range, over the left half, so that half is first copied
    // to `scratch`; the recursive calls are done with it by then. With b, d on the left and a, c
    // on the right, the output is a, b, c, d. On a tie the left item goes first, which keeps the
    // sort stable, and right items that remain at the end are already in place.
    auto out = items.begin();
    auto right = out + static_cast<std::ptrdiff_t>(half);
    scratch.assign(out, right);
    for (const PlacedNode* left : scratch) {
        while (right != items.end() && comesBefore(*right, left)) *out++ = *right++;
        *out++ = left;
    }
}

}  // namespace

bool haveSameTransform(const char* kind, const Node& first, const Node& second, Report& report) {
    const Transf transform1 = transformOf(first);
    const Transf transform2 = transformOf(second);
    String differences;
    for (int row = 0; row < rank; ++row) {
        for (int column = 0; column < rank; ++column) {
            const double a = elementOf(transform1, row, column);
            const double b = elementOf(transform2, row, column);
            if (!differ(a, b, tolerance)) continue;
            differences += String::Format("XFORM1[%d][%d] and XFORM2[%d][%d] differ by %.15g (tolerance=%.15g) \n", row,
                                          column, row, column, a - b, tolerance);
        }
    }
    if (differences.IsEmpty()) return true;
    report.warning("Mismatched transforms. \n %s", differences.GetUTF8());
    report.error("The %s transforms for (Doc1/%s) %s and (Doc2/%s) %s are not identical \n", kind,
                 first.shownId().c_str(), first.description().c_str(), second.shownId().c_str(),
                 second.description().c_str());
    return false;
}

void sortByTransform(std::vector<const Node*>& nodes) {
    if (nodes.size() < 2) return;
    std::vector<PlacedNode> placed;
    // `order` holds pointers into `placed`, so the vector must not reallocate while it is being
    // filled.
    placed.reserve(nodes.size());
    std::vector<const PlacedNode*> order;
    for (const Node* node : nodes) order.push_back(&placed.emplace_back(PlacedNode{node, transformOf(*node)}));

    std::vector<const PlacedNode*> scratch;
    mergeSort(order, scratch);
    std::transform(order.begin(), order.end(), nodes.begin(), [](const PlacedNode* item) { return item->node; });
}

}  // namespace KQR::Dravo::Comparison
