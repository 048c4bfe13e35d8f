/*
 * Builds field values for tests, reads them from objects and turns them into text that can be
 * compared. Every value is held by an `OwnedValue`, which deletes it, so a test never frees one by
 * hand.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kqdravo/field_value.h"

namespace kqtest {

using KQR::Dravo::IFieldValue;
using OwnedValue = std::unique_ptr<IFieldValue>;

/// A new value that `set` has filled.
inline OwnedValue valueSetBy(const std::function<void(IFieldValue&)>& set) {
    // Owned before `set` runs, so the value is released even when `set` throws.
    OwnedValue value{DRAVO_get_field_value()};
    set(*value);
    return value;
}

inline OwnedValue valueOf(bool content) {
    return valueSetBy([&](IFieldValue& value) { value.SetBool(content); });
}
inline OwnedValue valueOf(int content) {
    return valueSetBy([&](IFieldValue& value) { value.SetInt(content); });
}
inline OwnedValue valueOf(double content) {
    return valueSetBy([&](IFieldValue& value) { value.SetDouble(content); });
}
// Without this overload a string literal would convert to bool and silently make a boolean value.
inline OwnedValue valueOf(const char* content) {
    return valueSetBy([&](IFieldValue& value) { value.SetString(content); });
}
inline OwnedValue boolsOf(const std::vector<bool>& content) {
    return valueSetBy([&](IFieldValue& value) { value.SetBoolArray(content); });
}
inline OwnedValue intsOf(const std::vector<int>& content) {
    return valueSetBy([&](IFieldValue& value) { value.SetIntArray(content); });
}
inline OwnedValue doublesOf(const std::vector<double>& content) {
    return valueSetBy([&](IFieldValue& value) { value.SetDoubleArray(content); });
}

/// Such as "INTARRAY 4 5"; "null" and "unset" for what holds nothing.
inline std::string shown(const IFieldValue* value) {
    if (!value) return "null";
    return value->IsSet() ? std::string{value->GetTypeName()} + " " + value->ToString().utf8_str() : "unset";
}
inline std::string shown(const OwnedValue& value) { return shown(value.get()); }

inline OwnedValue attributeValue(dravo_api::Object* object, const char* name) {
    IFieldValue* value = nullptr;
    // Ownership is taken only when the call reports success; otherwise the result is null, which
    // `shown` prints as "null".
    return DRAVO_object_get_attribute_field_value(object, name, &value) ? OwnedValue{value} : nullptr;
}

inline OwnedValue contentValue(dravo_api::Object* object) {
    IFieldValue* value = nullptr;
    return DRAVO_object_get_content_field_value(object, &value) ? OwnedValue{value} : nullptr;
}

}  // namespace kqtest
