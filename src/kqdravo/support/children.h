#pragma once

#include <type_traits>
#include <vector>

#include "dravo_api/Object.h"
#include "kqhost/error.h"
#include "support/text.h"

namespace KQR::Dravo {

/// Whether `type` is the name of the element or of its class in any letter case, or names a class that it derives from.
inline bool isOfType(const dravo_api::Object& object, const char* type) {
    const auto isNamed = [type](const dravo_api::String& name) {
        return !name.IsEmpty() && equalsIgnoringCase(name, type);
    };
    return isNamed(object.GetClassName()) || isNamed(object.GetElementName()) ||
           object.IsSubClass(dravo_api::Key{type});
}

/// The children that are of class T or derive from it, in document order and whichever field holds them.
template <class T = dravo_api::Object>
std::vector<T*> childrenOf(const dravo_api::Object& owner) {
    dravo_api::Array<dravo_api::Object*> all;
    owner.GetElements(all);
    if constexpr (std::is_same_v<T, dravo_api::Object>) {
        return all;
    } else {
        std::vector<T*> children;
        for (dravo_api::Object* child : all) {
            if (T* match = dravo_api::Cast<T>(child)) children.push_back(match);
        }
        return children;
    }
}

/// Null when there is none.
template <class T>
T* firstChildOf(const dravo_api::Object& owner) {
    const std::vector<T*> children = childrenOf<T>(owner);
    return children.empty() ? nullptr : children.front();
}

/// An object that the SDK was asked to make. Raises errorOutOfMemory when it answered null.
template <class T>
T& made(T* object) {
    if (!object) ERROR_exception(errorOutOfMemory);
    return *object;
}

/// A new T, owned by `owner` unless that is null. Raises as made() does.
template <class T>
T* makeChild(dravo_api::Object* owner) {
    return &made(new T{owner});
}

}  // namespace KQR::Dravo
