#pragma once

#include "dravo_api/EnumBase.h"
#include "dravo_api/Object.h"

/// What the generated accessors of attributes do.
namespace dravo_api::binding {

/// Whether the object itself holds a value. A default does not count.
DRAVO_SDK_API int hasAttribute(const Object& object, Key name);
DRAVO_SDK_API Result resetAttribute(Object& object, Key name);

/// The value or its default; 0 or the empty text when there is neither, or the value is malformed.
template <class T>
T valueOf(const Object& object, Key name) {
    T value{};
    object.GetAttributeValue(name, value);
    return value;
}

template <class T>
Result getValue(const Object& object, Key name, T& value) {
    return object.GetAttributeValue(name, value);
}

template <class T>
Result setValue(Object& object, Key name, const T& value) {
    return object.SetAttributeValue(name, value);
}

DRAVO_SDK_API Result setEnumerated(Object& object, Key name, const EnumBase& value);

/// Fills as many of the `length` places as there are stored reals, and leaves the others alone. `values` may be null.
DRAVO_SDK_API Result getReals(const Object& object, Key name, double* values, int length);
/// A null `values` stores the empty list.
DRAVO_SDK_API Result setReals(Object& object, Key name, const double* values, int length);

}  // namespace dravo_api::binding
