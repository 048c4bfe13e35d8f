#include "schema_runtime.h"

namespace schema_runtime {

Object* makeChild(Object& owner, Key field, Key classKey) {
    Object* made = nullptr;
    owner.AddElement(classKey, field, made);
    return made;
}

Result attachChild(Object& owner, Key field, Object* child) {
    return child ? child->SetOwner(&owner, field) : Result{dravo_api::ErrorCodeFailed};
}

int countChildren(const Object& owner, Key field) { return lists::countChildren(owner, field); }

void deleteChild(Object& owner, Key field, int index) {
    Object* found = lists::childAt(owner, field, index);
    if (!found) throw dravo_api::Exception{dravo_api::ErrorCodeBadIndex};
    owner.DeleteElement(found);
}

void deleteChild(Object& owner, Key /*field*/, Object* child) { owner.DeleteElement(child); }

void deleteChildren(Object& owner, Key field) { owner.DeleteElementsByField(field); }

}  // namespace schema_runtime
