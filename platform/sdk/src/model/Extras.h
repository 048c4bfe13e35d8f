#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dravo_api/Object.h"
#include "model/Tree.h"
#include "model/links.h"

namespace dravo_api::detail {

class Registration;

/// The name of an element or attribute as a file has it.
struct XmlName {
    std::string namespaceURI;
    std::string prefix;
    std::string local;
};

/// An attribute that the object's class does not have, or the declaration of a namespace: its local name is the prefix.
struct ForeignAttribute {
    XmlName name;
    std::string value;
};

/// The entries of a reference attribute that cannot be kept as text. The block of values keeps only its place.
struct LinkField {
    int field;
    LinkList links;
};

/// The child of a field that was last asked for by index, so that the next one is near.
struct ChildCursor {
    int field;
    int count;
    int index;
    /// Null while no place is known.
    Object* child;
};

struct Extras {
    /// Only a root has one.
    std::unique_ptr<Tree> tree;
    /// Only an unknown element has one.
    std::unique_ptr<XmlName> foreignName;
    std::vector<ForeignAttribute> foreignAttributes;
    std::vector<LinkField> linkFields;
    std::vector<ChildCursor> cursors;
    std::shared_ptr<Registration> keptHandles;
};

inline Extras* findExtras(const Object& object) { return object.GetImplementation()->extras; }

inline Extras& extrasOf(const Object& object) {
    auto*& extras = object.GetImplementation()->extras;
    if (!extras) extras = new Extras;
    return *extras;
}

inline const XmlName* foreignNameOf(const Object& object) {
    const auto* extras = findExtras(object);
    return extras ? extras->foreignName.get() : nullptr;
}

}  // namespace dravo_api::detail
