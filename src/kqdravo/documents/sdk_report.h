#pragma once

#include "dravo_api/Result.h"

namespace KQR::Dravo {

inline bool isWarning(int severity) {
    return severity == dravo_api::SeverityNote || severity == dravo_api::SeverityWarning;
}

/// Logs one error of the SDK call named by `context`.
void logSDKError(const char* context, int severity, const char* text);

/// Logs the errors of the SDK call named by `context` on the file `uri`, and then raises the gravest host error that
/// they stand for, if any. Answers whether there were errors.
bool ReportSDKResult(const dravo_api::String& uri, const dravo_api::Result& result, const char* context);

}  // namespace KQR::Dravo
