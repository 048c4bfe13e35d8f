#pragma once

#include "dravo_api/Object.h"

// The trace of typed reads and writes. Each function does nothing unless the attributes token is on.

namespace KQR::Dravo {

class IFieldValue;

/// Says that the exported function `caller` starts on `object`.
void traceProcessing(const dravo_api::Object& object, const char* caller);

void DumpDefaultFieldValue(const dravo_api::FieldInfo& field, const IFieldValue& value);
void DumpExplicitFieldValue(const dravo_api::Object& object, const dravo_api::FieldInfo& field,
                            const IFieldValue& value);
void DumpWrittenFieldValue(const dravo_api::Object& object, const dravo_api::FieldInfo& field, const IFieldValue& value,
                           bool isWritten);

}  // namespace KQR::Dravo
