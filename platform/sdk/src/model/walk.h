#pragma once

#include "dravo_api/Object.h"

// Ways through a tree of objects. None of them recurses, as a program can build a tree of any depth.
namespace dravo_api::detail {

inline Object* firstChildOf(const Object& object) { return object.GetImplementation()->firstChild; }

inline Object* nextSiblingOf(const Object& object) { return object.GetImplementation()->next; }

inline const Object& rootOf(const Object& object) {
    const Object* root = &object;
    while (root->GetOwner()) root = root->GetOwner();
    return *root;
}

/// Visits `top` and all below it, in document order. `visit` must leave the tree's shape alone.
template <class ObjectType, class Visit>
void forEachInSubtree(ObjectType& top, Visit visit) {
    for (ObjectType* object = &top;;) {
        visit(*object);
        if (auto* child = firstChildOf(*object)) {
            object = child;
            continue;
        }
        while (object != &top && !nextSiblingOf(*object)) object = object->GetOwner();
        if (object == &top) return;
        object = nextSiblingOf(*object);
    }
}

}  // namespace dravo_api::detail
