#pragma once

#include <string_view>

#include "dravo_api/ClassDescriptor.h"

// Which child an element's name stands for, and the name that leads back to a child.
namespace dravo_api::detail {

struct Placement {
    /// Null for an unknown element.
    const ClassDescriptor* type = nullptr;
    /// The owner's field, or -1.
    int field = -1;

    friend bool operator==(const Placement&, const Placement&) = default;
};

struct ElementName {
    /// The class whose namespace the name lies in.
    const ClassDescriptor* schema;
    std::string_view local;
    /// Whether the class must be named by xsi:type.
    bool needsType = false;
};

/// The field of `owner` whose class is the nearest base of `child`, or -1.
int fittingField(const ClassDescriptor& owner, const ClassDescriptor& child);

/// `owner` is null for a root, `declaredType` where the element has no xsi:type of a known class.
Placement placeElement(const ClassDescriptor* owner, std::string_view namespaceURI, std::string_view local,
                       const ClassDescriptor* declaredType);

ElementName nameElement(const ClassDescriptor* owner, const Placement& placement);

}  // namespace dravo_api::detail
