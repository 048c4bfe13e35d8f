/*
 * Walks and changes the object tree: owner, document, children, traversal and deletion. The
 * functions are thin wrappers that check their pointers, call the SDK object and turn its results
 * into what the host expects. A failed SDK call is noted in the log by succeeded() and does not
 * stop the function, so the caller sees at most a null or a shorter list.
 */
#include <new>
#include <vector>

#include "kqdravo/object.h"
#include "objects/outputs.h"
#include "support/checks.h"
#include "support/children.h"
#include "support/errors.h"

using dravo_api::Array;
using dravo_api::Object;

namespace KQR::Dravo {
namespace {

// Lets a plain host callback serve as the SDK's visitor by carrying the function and its opaque
// user data. URI references are not followed.
class TraverseCtx final : public dravo_api::TraverseContext {
public:
    TraverseCtx(DRAVO_traverse_fn visit, void* userData) : visit_{visit}, userData_{userData} { SetFollowURI(false); }

    // The callback's result goes to the SDK unchanged, so the host decides how the walk proceeds.
    dravo_api::dravoTraverseResult Visit(Object* object) override { return visit_(object, userData_); }

private:
    DRAVO_traverse_fn visit_;
    void* userData_;
};

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

Object* DRAVO_object_ask_owner(Object* object) try {
    requireArgument(object, "object");
    return object->GetOwner();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

Object* DRAVO_object_ask_document(Object* object) try {
    requireArgument(object, "object");
    return object->GetDocument();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

Object* DRAVO_object_ask_root_base_document(Object* object) try {
    requireArgument(object, "object");
    return object->GetDocumentBaseRoot();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_object_ask_child_elements(Object* object, Object*** children) try {
    requireArgument(object, "object");
    return handOver(childrenOf(*object), children);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

int DRAVO_object_ask_child_elements_of_type(Object* object, const char* type, Object*** children) try {
    requireArgument(object, "object");
    Array<Object*> matches;
    // A failure is only noted; the filter then runs on whatever the array holds.
    succeeded(object->GetChildElements(matches), "GetChildElement");
    // Drops the children of other types in place, and the rest keep their order.
    std::erase_if(matches, [type](const Object* child) { return !isOfType(*child, type); });
    return handOver(matches, children);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

Object* DRAVO_object_ask_first_child_of_type(Object* object, const char* type) try {
    requireArgument(object, "object");
    for (Object* child : childrenOf(*object)) {
        // Stops at the first match in the order of childrenOf, so later children of the type are
        // not looked at.
        if (isOfType(*child, type)) return child;
    }
    return nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_object_set_owner(Object* object, Object* owner) try {
    requireArgument(object, "object");
    // Ids are reconciled with the new owner before the object joins it. With a null owner there is
    // nothing to clash with, and SetOwner receives the null.
    if (owner) object->ResolveIdConflict(owner, true);
    succeeded(object->SetOwner(owner), "SetOwner");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

Object* DRAVO_object_set_child_element(Object* object, const char* elementName) try {
    requireArgument(object, "object");
    // Starts as null, so the caller does not get an undefined pointer if AddChildElement fails
    // without setting it.
    Object* child = nullptr;
    succeeded(object->AddChildElement(elementName, child), "AddChildElement");
    return child;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

// Null is allowed, since delete does nothing with it. Any pointer to the object that the host
// still holds is invalid afterwards.
void DRAVO_object_delete(Object* object) { delete object; }

void DRAVO_object_traverse(Object* root, DRAVO_traverse_fn visit, void* userData) try {
    requireArgument(root, "root");
    requireArgument(visit, "visit");
    // The context lives on the stack, so `visit` and `userData` are needed only until Traverse
    // returns.
    TraverseCtx context{visit, userData};
    root->Traverse(&context);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
