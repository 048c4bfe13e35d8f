/*
 * Resolves an attribute of a document object into handles and gives them to the caller as records.
 * The two array entry points differ only in whether a substitution text goes along, and both pass
 * through ResolveAttributeForHandles, which resolves, reports a failure and then converts the
 * handles. The single-record entry point runs the plain array one and keeps its first record.
 * Running out of memory is noted and answered with false.
 */
#include <new>

#include "dravo60/dravo60.h"
#include "dravo_api/Configuration.h"
#include "kqdravo/reference.h"
#include "objects/kqdravo_document_query.h"
#include "references/host_records.h"
#include "references/ngid_context.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/trace.h"
#include "support/uri_resolver.h"

using namespace dravo_api;

namespace KQR::Dravo {
namespace {

/// Later failures go to the log, so that a faulty document does not bury the user in notes.
constexpr int mostNotedFailures = 5;

/// An absent optional attribute is no failure.
bool IsReportableResolveFailure(const Result& result, const String& name) {
    // A result is kept quiet only when three things hold together: the code is ErrorCodeFailed,
    // the message contains the attribute's name, and it contains "is not set". Find gives a
    // negative number for text that is not there, so a message about another attribute, or the
    // same message under another code, is still reported.
    const String& message = result.GetMessage();
    return result.GetCode() != ErrorCodeFailed || message.Find(name) < 0 || message.Find("is not set") < 0;
}

String describeFailure(const Object& object, const String& name, const Result& result) {
    String value;
    // The outcome of this read is not checked, because the attribute may be the very thing that
    // failed; a value left empty is covered by the fallback text below.
    object.GetAttributeValue(name, value);
    const String documentName = ask_document_uri(Cast<dravo60::DocumentBase>(object.GetDocument()));
    return String::Format(
        "ResolveAttribute failed for %s object id \"%s\" in Document with name:\n\"%s\".\n"
        "Failure on attribute \"%s\" with value:\n\"%s\"\nError code: %d\nError message: \"%s\"",
        textOr(object.GetClassName(), "No Class Name"), printable(textOr(object.GetId(), "No ID")).c_str(),
        printable(textOr(documentName, "No Document Name")).c_str(), printable(name.View()).c_str(),
        printable(textOr(value, "No attribute value")).c_str(), result.GetCode(),
        printable(messageOr(result, "No Error Message")).c_str());
}

void reportFailure(const Object& object, const String& name, const Result& result) {
    // Counts for the life of the process, across all objects and documents, and is not reset here.
    static int notedFailures = 0;
    if (!IsReportableResolveFailure(result, name)) return;
    const String text = describeFailure(object, name, result);
    // With checking on, failures one to five become notes and the sixth goes to the log. With
    // checking off, failures go straight to the log and use up none of the five.
    if (MACH__checking_level >= 1 && notedFailures < mostNotedFailures) {
        ++notedFailures;
        ERROR_note("%s", text.GetUTF8());
    } else {
        ERROR_lprintf("%s\n", text.GetUTF8());
    }
}

// The part occurrence is filled only when a substitution is given; otherwise it stays NULL_TAG and
// is handed on as such.
struct Resolution {
    Result result;
    Array<Handle> handles;
    tag_t partOccurrence = NULL_TAG;
};

// The substitution travels in a configuration, and the answer comes as references, each with its
// own list of handles. The lists are joined in order, so references with two handles and one
// handle give three handles.
Resolution resolveWithSubstitution(Object& object, const String& name, const String& substitution) {
    Configuration configuration;
    configuration.Set("adapters/substitute", substitution);
    Resolution resolution;
    resolution.partOccurrence = DRAVO_object_get_partOcc(&object);
    // Must be a named variable that is alive during the call to ResolveAttributeValue; a bare
    // temporary would end before it.
    const NGIDPartInfoScope partInfo{object};
    Array<Reference> references;
    resolution.result = object.ResolveAttributeValue(name, references, &configuration);
    for (const Reference& reference : references) {
        const Array<Handle>& handles = reference.GetHandles();
        resolution.handles.insert(resolution.handles.end(), handles.begin(), handles.end());
    }
    return resolution;
}

Resolution resolve(Object& object, const String& name, const String* substitution) {
    // Declared ahead of the branch so that it is in force for both ways of resolving.
    const AllowedFormats allowed{"ZJ", "QN", "VZTag"};
    if (substitution) return resolveWithSubstitution(object, name, *substitution);
    Resolution resolution;
    resolution.result = object.ResolveAttribute(name, resolution.handles);
    return resolution;
}

bool ResolveAttributeForHandles(Object* object, const String& name, const String* substitution,
                                DRAVO_handle_record_s** records, int* count) {
    if (!object) return false;
    const ResolverScope resolver;
    // The resolver scope above has to be open before this and stays open until the records are
    // made.
    const Resolution resolution = resolve(*object, name, substitution);
    // Without a substitution, finding no handles is reported even if the result carries no error.
    // With one, only an error is reported. Reporting does not end the call: whatever handles were
    // found are still handed over.
    const bool reportsEmpty = resolution.handles.empty() && !substitution;
    if (resolution.result.HasError() || reportsEmpty) reportFailure(*object, name, resolution.result);
    const auto noteFailure = [&](const std::exception&) {
        ERROR_note("An Error occurred while resolving attribute of handles for object with Id %s",
                   printable(textOr(object->GetId(), "No ID")).c_str());
    };
    return handOverRecords(resolution.handles, resolution.partOccurrence, noteFailure, records, count);
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

bool DRAVO_object_resolve_attribute_for_handles(Object* object, const char* name, DRAVO_handle_record_s** records,
                                                int* count) try {
    clearRecordOutputs(records, count);
    // The null substitution selects plain resolving.
    return ResolveAttributeForHandles(object, DRAVO_from_locale(name), nullptr, records, count);
} catch (const std::bad_alloc&) {
    noteOutOfMemory(__func__);
    return false;
}

bool DRAVO_object_resolve_attribute_with_substitution(Object* object, const char* name, const char* substitution,
                                                      DRAVO_handle_record_s** records, int* count) try {
    clearRecordOutputs(records, count);
    const String text = DRAVO_from_locale(substitution);
    // The address is passed even when the text is empty, so this entry point takes the
    // substitution route in every case.
    return ResolveAttributeForHandles(object, DRAVO_from_locale(name), &text, records, count);
} catch (const std::bad_alloc&) {
    noteOutOfMemory(__func__);
    return false;
}

bool DRAVO_object_resolve_attribute(Object* object, const char* name, DRAVO_handle_record_s* record) try {
    requireArgument(record, "record");
    *record = {};
    DRAVO_handle_record_s* records = nullptr;
    int count = 0;
    // The first record is read on the strength of a true answer alone, so the array function must
    // return true only with at least one record.
    if (!DRAVO_object_resolve_attribute_for_handles(object, name, &records, &count)) return false;
    *record = records[0];
    // The record was copied member by member, so the caller's copy and the array now name the same
    // handle. Marking the array's one as taken keeps the release below from freeing what the
    // caller has. Of three records, the first lives on and the other two go with the array.
    records[0].kind = DRAVO_handle_taken;
    DRAVO_free_handle_array(count, records);
    return true;
} catch (const std::bad_alloc&) {
    noteOutOfMemory(__func__);
    return false;
}
