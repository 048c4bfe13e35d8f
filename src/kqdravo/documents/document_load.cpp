#include <clocale>
#include <memory>
#include <new>
#include <string>

#include "documents/document_map.h"
#include "documents/sdk_report.h"
#include "documents/xml_dumps.h"
#include "dravo60/dravo60.h"
#include "dravo_api/Sdk.h"
#include "kqdravo/document.h"
#include "objects/kqdravo_document_query.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/trace.h"
#include "support/uri_resolver.h"
#include "values/kqdravo_userdata.h"

namespace KQR::Dravo {
namespace {

using dravo60::DocumentBase;
using dravo_api::Array;
using dravo_api::Configuration;
using dravo_api::Handle;
using dravo_api::Result;
using dravo_api::String;

/// Closes a document unless it is handed over with release().
using OpenDocument = std::unique_ptr<DocumentBase, decltype(&DRAVO_document_close)>;

/// Undoes what translators do to the locale. They need LC_NUMERIC to be "C", and so it stays afterwards.
class TranslatorLocale {
public:
    TranslatorLocale() {
        if (const std::string numeric = std::setlocale(LC_NUMERIC, nullptr); numeric != "C") {
            ERROR_assertion_failed(
                "The value of LC_NUMERIC is \"%s\" when it should be \"C\".  This needs to be investigated.",
                printable(numeric).c_str());
            std::setlocale(LC_NUMERIC, "C");
        }
        saved_ = std::setlocale(LC_ALL, nullptr);
    }
    TranslatorLocale(const TranslatorLocale&) = delete;
    TranslatorLocale& operator=(const TranslatorLocale&) = delete;
    ~TranslatorLocale() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

struct LoadOutcome {
    Result result;
    OpenDocument document{nullptr, DRAVO_document_close};
};

DocumentBase* firstDocument(const Array<Handle>& handles) {
    return handles.empty() ? nullptr : dravo_api::Cast<DocumentBase>(handles.front().GetObject());
}

/// A translated document carries the name of its source, which then survives a save as XML.
void recordForeignSource(DocumentBase& document) {
    const dravo_api::Pointer source = FindDocumentPointer(document);
    const String extension = source.GetExtension();
    if (equalsIgnoringCase(extension, "xml") || equalsIgnoringCase(extension, "dravo")) return;
    if (!SetInternalUserValue(&document, UserValue{documentURITitle, dravo_to_ustring(source.GetString())})) {
        ERROR_assertion_failed("Could not add a UserValue containing the URI \"%s\" to the Document",
                               printable(source.GetString().View()).c_str());
    }
}

void enterInMap(DocumentBase& document, DocumentMap::Ownership ownership) {
    documentMap().add(document, ownership);
    recordForeignSource(document);
}

DocumentBase* findRegistered(const String& uri) {
    Array<Handle> handles;
    ResolverScope()->FindObjects(dravo_api::Pointer{uri}, handles);
    return firstDocument(handles);
}

LoadOutcome loadIntoMap(const String& uri, Configuration* configuration) try {
    Array<Handle> handles;
    LoadOutcome outcome{dravo_api::Load(uri, handles, configuration)};
    if (handles.empty()) {
        ERROR_lprintf("Passing \"%s\" to dravo_api::Load() produced no Handle objects.\n",
                      printable(uri.View()).c_str());
    }
    outcome.document.reset(firstDocument(handles));
    if (outcome.document) enterInMap(*outcome.document, DocumentMap::Ownership::Owned);
    return outcome;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
} catch (...) {
    ERROR_raise(errorFileNotFound, "Exception occurred while invoking dravo_api::Load() with URI \"%s\"",
                printable(uri.View()).c_str());
}

LoadOutcome loadAnew(const String& uri, Configuration* configuration) {
    const ResolverScope resolver;
    const TranslatorLocale locale;
    const AllowedFormats allowed{configuration ? configuration->GetValue("format") : String{}};
    LoadOutcome outcome = loadIntoMap(uri, configuration);
    if (outcome.document) {
        dumpIfAsked(*outcome.document, configuration, uri);
        trace(token::load, "\tLoaded document %p\n", static_cast<void*>(outcome.document.get()));
    }
    return outcome;
}

void ValidateLoadedDocument(const String& uri, const DocumentBase& document) {
    ReportSDKResult(uri, document.Validate(), "dravo60::DocumentBase::Validate() after dravo_api::Load()");
}

/// The document if it is fit to keep, else null. One that is not handed over has been closed.
DocumentBase* CheckLoadedDocument(const String& uri, LoadOutcome outcome) {
    if (outcome.result.GetCode() == dravo_api::ErrorCodeIllFormed) outcome.document.reset();
    const bool hasErrors = ReportSDKResult(uri, outcome.result, "dravo_api::Load()");
    if (hasErrors && outcome.document) ValidateLoadedDocument(uri, *outcome.document);
    return outcome.document.release();
}

DocumentBase* findOrLoad(const String& uri, Configuration* configuration, bool& wasCached) {
    DocumentBase* registered = findRegistered(uri);
    wasCached = documentMap().contains(registered);
    if (!registered) return CheckLoadedDocument(uri, loadAnew(uri, configuration));
    if (!wasCached) enterInMap(*registered, DocumentMap::Ownership::Borrowed);
    trace(token::load, "\tReturn cached document %p\n", static_cast<void*>(registered));
    return registered;
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

DocumentBase* DRAVO_document_load_with_config(const char* uri, Configuration* config, bool* wasCached) try {
    if (!uri) ERROR_internal("NULL URI passed to DRAVO_document_load");
    trace(token::load, "DRAVO_document_load called with uri \"%s\"\n", printable(uri).c_str());
    bool unasked = false;
    bool& cached = wasCached ? *wasCached : unasked;
    DocumentBase* document = raisingHostErrors([&] { return findOrLoad(DRAVO_from_locale(uri), config, cached); });
    if (!document) {
        ERROR_raise(errorFileNotFound, "DRAVO_document_load returning NULL for \"%s\"", printable(uri).c_str());
    }
    return document;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
