/*
 * Makes, attaches, counts and deletes the children that an owner holds under a field, by passing
 * the requests on to Object.
 */
#include "dravo_api/binding/children.h"

namespace dravo_api::binding {

Object* makeChild(Object& owner, Key field, Key classKey) {
    // Stays null unless AddElement sets it; the answer of AddElement itself is not passed on.
    Object* made = nullptr;
    owner.AddElement(classKey, field, made);
    return made;
}

Result attachChild(Object& owner, Key field, Object* child) {
    return child ? child->SetOwner(&owner, field) : Result{ErrorCodeFailed};
}

int countChildren(const Object& owner, Key field) { return owner.NumberOfElements(field); }

void deleteChild(Object& owner, Key field, int index) {
    Object* found = owner.GetElement(field, index);
    if (!found) throw Exception{ErrorCodeBadIndex};
    owner.DeleteElement(found);
}

void deleteChild(Object& owner, Key /*field*/, Object* child) { owner.DeleteElement(child); }

void deleteChildren(Object& owner, Key field) { owner.DeleteElementsByField(field); }

}  // namespace dravo_api::binding
