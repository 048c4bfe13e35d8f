/*
 * Turns a URI into handle records, either by resolving it or by looking up what the resolver
 * already holds. Each entry point opens a resolver scope before it converts the text, and keeps it
 * until the records are filled. Only the single-record one tries again with an escaped URI.
 * Exceptions while records are made are noted with the URI and raised as host errors.
 */
#include <new>
#include <utility>
#include <vector>

#include "adapters/handle_records.h"
#include "adapters/received_parts.h"
#include "dravo_api/Sdk.h"
#include "kqdravo/reference.h"
#include "references/host_records.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/uri_resolver.h"

using namespace dravo_api;
using namespace KQR::Dravo;

namespace {

struct Resolution {
    explicit Resolution(const String& uri) {
        // Lives only as long as this constructor, so the formats are set for this one resolution.
        const AllowedFormats allowed{"ZJ", "BexaYRN", "QN"};
        result = ResolveURI(uri, handles);
    }

    // No handles counts as failure even without an error, so a resolution that has not failed has
    // a first handle.
    bool failed() const { return result.HasError() || handles.empty(); }

    Result result;
    Array<Handle> handles;
};

// Takes the URI as given first, then once more with its characters escaped. When escaping changes
// nothing, a second try would only repeat the first, so the first failure is returned. Otherwise
// the message the caller reports is that of the escaped try.
Resolution resolvePlainOrEscaped(const String& uri) {
    Resolution plain{uri};
    if (!plain.failed()) return plain;
    String escaped;
    Pointer::EscapeString(uri, escaped, EscapeAll);
    return escaped == uri ? plain : Resolution{escaped};
}

bool handOverRecordsOf(const String& uri, const Array<Handle>& handles, DRAVO_handle_record_s** records, int* count) {
    const auto noteAndRaise = [&](const std::exception& exception) {
        ERROR_note("An Error occurred while resolving URI %s", printable(uri.View()).c_str());
        raiseAsHostError(exception);
    };
    return handOverRecords(handles, NULL_TAG, noteAndRaise, records, count);
}

}  // namespace

bool DRAVO_object_resolve_uri(const char* uri, DRAVO_handle_record_s* record) try {
    requireArgument(record, "record");
    const ResolverScope resolver;
    // Every resolution may receive a file, of which the caller is given no more than what the one record names.
    AnsweredWithOneRecord answer;
    const String text = DRAVO_from_locale(uri);
    const Resolution resolution = resolvePlainOrEscaped(text);
    if (resolution.failed()) {
        ERROR_note("ResolveURI() failed for URI: \"%s\"\nwith message: \"%s\"", printable(text.View()).c_str(),
                   printable(messageOr(resolution.result, "NULL")).c_str());
        return false;
    }
    // A bad_alloc is a std::exception too, so one thrown in this block reaches the inner handler
    // first; the outer one serves the code before it.
    try {
        const Handle& first = resolution.handles.front();
        // Collected before the record is filled, but handed over only after that has succeeded. On
        // an earlier exit the answer ends without having been told of any entity.
        std::vector<int> named = kernelEntitiesOf(first);
        if (!FillHandleRecord(first, NULL_TAG, *record)) return false;
        answer.handOver(std::move(named));
        return true;
    } catch (const std::exception& exception) {
        ERROR_note("An Error occurred while resolving URI: \"%s\"", printable(text.View()).c_str());
        raiseAsHostError(exception);
    }
} catch (const std::bad_alloc&) {
    noteOutOfMemory(__func__);
    return false;
}

bool DRAVO_resolve_uri_for_handles(const char* uri, int* count, DRAVO_handle_record_s** records) try {
    clearRecordOutputs(records, count);
    const ResolverScope resolver;
    const String text = DRAVO_from_locale(uri);
    const Resolution resolution{text};
    if (!resolution.failed()) return handOverRecordsOf(text, resolution.handles, records, count);
    ERROR_note("ResolveURI failed for URI: %s with message : %s \n", printable(text.View()).c_str(),
               printable(messageOr(resolution.result, "NULL")).c_str());
    return false;
} catch (const std::bad_alloc&) {
    noteOutOfMemory(__func__);
    return false;
}

bool DRAVO_object_lookup_uri_for_loaded_handles(const char* uri, int* count, DRAVO_handle_record_s** records) try {
    clearRecordOutputs(records, count);
    const ResolverScope resolver;
    const String text = DRAVO_from_locale(uri);
    Array<Handle> handles;
    // No failure is checked for here: an empty list goes on to the conversion without a note.
    resolver->FindObjects(Pointer{text}, handles);
    noteHandedOver(handles);
    return handOverRecordsOf(text, handles, records, count);
} catch (const std::bad_alloc&) {
    noteOutOfMemory(__func__);
    return false;
}
