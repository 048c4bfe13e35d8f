#pragma once

#include "dravo_api/Object.h"

/// What the generated accessors of child elements do. A field holds only objects of its class, so they convert
/// without a test. A child belongs to its owner.
namespace dravo_api::binding {

/// Null when the child cannot be made.
DRAVO_SDK_API Object* makeChild(Object& owner, Key field, Key classKey);

template <class T>
T* addChild(Object& owner, Key field, Key classKey) {
    return static_cast<T*>(makeChild(owner, field, classKey));
}

/// Null when the field has its child already.
template <class T>
T* addOnlyChild(Object& owner, Key field, Key classKey) {
    return owner.HasField(field, dravoFieldCategoryElement) ? nullptr : addChild<T>(owner, field, classKey);
}

/// Fails with code 2 for a null child.
DRAVO_SDK_API Result attachChild(Object& owner, Key field, Object* child);

/// Null for an index out of range.
template <class T>
T* child(const Object& owner, Key field, int index) {
    return static_cast<T*>(owner.GetElement(field, index));
}

DRAVO_SDK_API int countChildren(const Object& owner, Key field);

/// Replaces what `children` holds.
template <class T>
void getChildren(const Object& owner, Key field, Array<T*>& children) {
    children = Array<T*>(countChildren(owner, field));
    int index = 0;
    for (T*& slot : children) slot = child<T>(owner, field, index++);
}

/// Throws Exception with code 16 for an index out of range.
DRAVO_SDK_API void deleteChild(Object& owner, Key field, int index);
/// Does nothing for an object that is no child of `owner`.
DRAVO_SDK_API void deleteChild(Object& owner, Key field, Object* child);
DRAVO_SDK_API void deleteChildren(Object& owner, Key field);

}  // namespace dravo_api::binding
