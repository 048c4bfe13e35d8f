#pragma once

#include <memory>

#include "dravo_api/Object.h"
#include "values/Dravo_FieldValue.h"

// `field` is an attribute or the content of the object's class.

namespace KQR::Dravo {

/// The object's own value, or else the field's default. Null when there is none, or it cannot be read.
std::unique_ptr<FieldValue> ReadFieldValue(const dravo_api::Object& object, const dravo_api::FieldInfo& field);

/// False, after a report, when the field does not take the value.
bool WriteFieldValue(dravo_api::Object& object, const dravo_api::FieldInfo& field, const FieldValue& value);

}  // namespace KQR::Dravo
