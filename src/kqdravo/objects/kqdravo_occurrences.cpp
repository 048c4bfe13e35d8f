/*
 * Builds a new product view with a top occurrence for the root instance and one occurrence below
 * it for each valid instance passed in. The casts of root and product come before any change, so a
 * wrong type there leaves the product as it was. The resulting array runs parallel to `instances`
 * and passes to the caller.
 */
#include <algorithm>
#include <new>

#include "dravo60/dravo60.h"
#include "kqdravo/assembly.h"
#include "support/checks.h"
#include "support/children.h"
#include "support/errors.h"
#include "support/host_memory.h"

using dravo_api::Cast;
using dravo_api::Object;
using namespace KQR::Dravo;

namespace {

dravo60::Occurrence* addOccurrence(dravo60::ProductView& view, std::initializer_list<const Object*> instancePath) {
    dravo60::Occurrence* occurrence = &made(view.AddOccurrence());
    // The path is added from the root downwards, {root} for the top and {root, instance} for a
    // child, and its order is what describes the nesting.
    for (const Object* instance : instancePath) occurrence->AddInstanceURI(dravo_api::Handle{instance});
    return occurrence;
}

}  // namespace

dravo60::Occurrence** DRAVO_object_create_occs_from_instances(Object* root, Object* const* instances, int count,
                                                              Object* productDef) try {
    // A null `instances` is accepted when there is nothing to read from it.
    if (count > 0) requireArgument(instances, "instances");
    if (!always(Cast<dravo60::Instance>(root) != nullptr, "pRootInst != nullptr")) return nullptr;
    auto* product = Cast<dravo60::ProductDef>(productDef);
    if (!always(product != nullptr, "pProdDef != nullptr")) return nullptr;

    // Never empty, since null tells the caller of a failure.
    HostArray<dravo60::Occurrence*> occurrences(std::max(count, 1));
    dravo60::ProductView& view = made(product->AddProductView());
    dravo60::Occurrence* top = addOccurrence(view, {root});
    view.SetPrimaryOccurrenceRef(top);
    for (int index = 0; index < count; ++index) {
        // A wrong entry is skipped without closing the gap, so positions still match: if the
        // second of three fails, slots 0 and 2 are filled.
        if (!always(Cast<dravo60::Instance>(instances[index]) != nullptr, "pInst != nullptr")) continue;
        occurrences[index] = addOccurrence(view, {root, instances[index]});
        top->AddOccurrenceRef(occurrences[index]);
    }
    return occurrences.release();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
