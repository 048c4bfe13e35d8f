/*
 * Turns the errors of an SDK result into log lines and, where one fits, a host error.
 * ReportSDKResult walks the errors once, collects what they amount to in a Findings, and logs them
 * through logSDKError. Only after the walk does raiseGravest raise, so the log is written before
 * control leaves.
 */
#include "documents/sdk_report.h"

#include "kqhost/error.h"
#include "support/text.h"
#include "support/trace.h"

namespace KQR::Dravo {
namespace {

using dravo_api::String;

// Holds while load tracing is off; version mismatches are printed on top of it.
constexpr std::size_t printedErrorLimit = 10;

/// What the errors of one result amount to.
struct Findings {
    bool outOfMemory = false;
    bool newerVersion = false;
    bool noAccess = false;
    bool fileNotFound = false;
};

// A version mismatch counts with any message that is not empty, but a missing file only with this
// exact text.
bool isAboutTheFile(const dravo_api::Error& error) {
    if (error.GetCode() == dravo_api::ErrorCodeVersionMismatch) return !error.GetMessage().IsEmpty();
    return error.GetCode() == dravo_api::ErrorCodeFileNotFound && error.GetMessage() == "File Not Found";
}

// Expects an error that passed isAboutTheFile. A version code whose message is not "Version
// Mismatch" counts as a missing file if the message contains `uri`.
void examineFileError(const dravo_api::Error& error, const String& uri, Findings& findings) {
    if (error.GetCode() == dravo_api::ErrorCodeFileNotFound) {
        findings.fileNotFound = true;
    } else if (error.GetMessage() == "Version Mismatch") {
        findings.newerVersion = true;
    } else {
        // Translators use the version code for a missing file too, and then name it.
        findings.fileNotFound = error.GetMessage().Find(uri) >= 0;
    }
}

/// The SDK's messages quote what the file holds.
String textOf(const dravo_api::Error& error, const String& uri) {
    const std::string message = printable(error.GetMessage().View());
    if (isAboutTheFile(error)) return String::Format("%s\n\t\"%s\"", message.c_str(), printable(uri.View()).c_str());
    return message.empty() ? String{"Unknown"} : String{message};
}

// The order of the tests is the ranking: when memory ran out and a file was missing too, the
// memory error is the one raised.
void raiseGravest(const Findings& findings) {
    if (findings.outOfMemory) ERROR_raise(errorOutOfMemory, "An SDK Adapter has run out of memory");
    if (findings.newerVersion) ERROR_raise(errorNewerVersion, "An SDK Adapter is attempting to load a newer part");
    if (findings.noAccess) {
        ERROR_raise(errorNoWriteAccess, "An SDK Adapter is attempting to save a part to a location without access");
    }
    if (findings.fileNotFound) ERROR_exception(errorFileNotFound);
}

}  // namespace

void logSDKError(const char* context, int severity, const char* text) {
    if (isWarning(severity)) {
        ERROR_lprintf("%s - DRAVO SDK Warning: %s \n", context, text);
    } else {
        ERROR_lprintf("%s - DRAVO SDK Error: %s \n", context, text);
    }
}

bool ReportSDKResult(const String& uri, const dravo_api::Result& result, const char* context) {
    const auto& errors = result.GetErrors();
    std::size_t limit = isTracing(token::load) ? errors.size() : printedErrorLimit;
    Findings findings;
    for (std::size_t index = 0; index < errors.size(); ++index) {
        const dravo_api::Error& error = errors[index];
        // These two findings are taken before the limit is applied, so they count even for errors
        // that are not printed.
        findings.outOfMemory |= error.GetCode() == dravo_api::ErrorCodeOutOfMemory;
        findings.noAccess |= error.GetCode() == dravo_api::ErrorCodeFailed;
        // Each version mismatch makes room for one more line. With 12 errors of which the third is
        // a mismatch, the limit grows from 10 to 11 at index 2, so indexes 0 to 10 are logged and
        // index 11 is skipped.
        if (error.GetCode() == dravo_api::ErrorCodeVersionMismatch) ++limit;
        if (index >= limit) continue;
        if (isAboutTheFile(error)) examineFileError(error, uri, findings);
        logSDKError(context, error.GetSeverity(), textOf(error, uri));
    }
    raiseGravest(findings);
    return !result.Ok();
}

}  // namespace KQR::Dravo
