/*
 * Creates, saves and closes documents for the host. Both closes end in closeDocument, which takes
 * the document out of the document map, deletes it only if the map owned it, and then deletes the
 * URI resolver instance. They differ in the kernel bodies: DRAVO_document_close deletes those of
 * an owned document first, while DRAVO_document_close_no_delete leaves them to the host. Each
 * entry point is a function try block that turns std::bad_alloc into the host's out-of-memory
 * error.
 */
#include <new>
#include <optional>

#include "adapters/received_parts.h"
#include "documents/document_map.h"
#include "documents/sdk_report.h"
#include "dravo60/dravo60.h"
#include "dravo_api/Configuration.h"
#include "kqdravo/document.h"
#include "kqdravo/document_query.h"
#include "representations/document_bodies.h"
#include "support/errors.h"
#include "support/host_memory.h"
#include "support/text.h"
#include "support/trace.h"
#include "support/uri_resolver.h"

using dravo60::Document;
using dravo60::DocumentBase;

namespace KQR::Dravo {
namespace {

void PrintDocument(const char* context, Document* document) {
    if (!isTracing(token::load)) return;
    if (!document) return ERROR_lprintf("%s: NULL document passed\n", context);
    const HostText uri{DRAVO_document_ask_uri(document)};
    ERROR_lprintf("%s: document %p\n\turi = \"%s\"\n", context, static_cast<void*>(document),
                  printable(uri ? uri.get() : "<No URI>").c_str());
}

// Ownership by the map decides whether the pointer may be followed. For a document that the map
// does not own, only the address is printed, since the object may be gone already.
void ReportStaleDocument(const char* context, DocumentBase* document) {
    if (documentMap().owns(document)) {
        PrintDocument(context, dravo_api::Cast<Document>(document));
    } else {
        trace(token::load, "%s: potentially stale document %p passed\n", context, static_cast<void*>(document));
    }
}

// A DocumentBase that is not a Document fails the cast and is passed over.
void deleteBodies(DocumentBase* document) {
    if (auto* withBodies = dravo_api::Cast<Document>(document)) DeleteDocumentKernelBodies(*withBodies);
}

void removeFromMap(DocumentBase* document) {
    // Asked before the removal, because the map can only vouch for a document that it still holds.
    const bool owned = documentMap().owns(document);
    documentMap().remove(document);
    if (owned) {
        delete document;
        trace(token::load, "\tThe document has been removed from the map and deleted\n");
    } else {
        trace(token::load, "\tThe document has been removed from the map but has not been deleted\n");
    }
}

void traceMapSize() {
    if (!isTracing(token::load)) return;
    if (const int count = static_cast<int>(documentMap().size())) {
        trace(token::load, "\tThe document map still has %d elements\n", count);
    } else {
        trace(token::load, "\tThe document map is now empty!\n");
    }
}

/// What a close does with the kernel bodies of the documents that the document's references led into.
enum class ReferredBodies {
    /// Each that goes with it deletes what its own close would.
    go,
    /// What they and the document have received is left to the host, even when another document closes later.
    stay,
    /// As they would be without this close.
    areLeftAlone,
};

void closeDocument(DocumentBase* document, ReferredBodies bodies) {
    if (document) {
        // The guard is built while the document still exists and is ended by hand after
        // removeFromMap, so that its work is done before the size of the map is traced.
        std::optional<ReceivedPartsGoWithTheirDocuments> referred;
        if (bodies == ReferredBodies::go) referred.emplace(*document);
        // Ownership is passed on here because removeFromMap, two lines down, changes the answer.
        if (bodies == ReferredBodies::stay) leaveReceivedPartsToTheHost(document, !documentMap().owns(document));
        removeFromMap(document);
        referred.reset();
        traceMapSize();
    }
    // This also runs for a null document. Deleting a null pointer does nothing, so the instance
    // needs no check.
    delete dravo_api::KQURIResolver::GetInstance();
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

void DRAVO_document_save_with_config(DocumentBase* document, const char* uri, dravo_api::Configuration* config) try {
    if (!document) ERROR_internal("NULL document passed to DRAVO_document_save_with_config");
    const dravo_api::String target = DRAVO_from_locale(uri);
    dravo_api::Configuration noSettings;
    // A null `config` is replaced by empty settings, so Save gets a configuration either way.
    const auto result = raisingHostErrors([&] { return document->Save(target, config ? config : &noSettings); });
    // The answer is dropped: a failure that matches no host error is logged, and the caller is not
    // told of it.
    ReportSDKResult(target, result, "dravo60::DocumentBase::Save() within DRAVO_document_save_with_config()");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_document_close(DocumentBase* document) try {
    ReportStaleDocument("DRAVO_document_close", document);
    const bool isOwned = documentMap().owns(document);
    // The bodies go first, since they are found through the document, which closeDocument is about
    // to delete. For a document that the map does not own, neither its bodies nor those of
    // referred documents are touched, but the removal from the map and the deletion of the
    // resolver still take place.
    if (isOwned) deleteBodies(document);
    closeDocument(document, isOwned ? ReferredBodies::go : ReferredBodies::areLeftAlone);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_document_close_no_delete(DocumentBase* document) try {
    ReportStaleDocument("DRAVO_document_close_no_delete", document);
    closeDocument(document, ReferredBodies::stay);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

// The document stays open and in the map. Ownership is not asked here, so the caller must pass a
// document that is still alive.
void DRAVO_document_delete_bodies(DocumentBase* document) try {
    PrintDocument("DRAVO_document_delete_bodies", dravo_api::Cast<Document>(document));
    deleteBodies(document);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

// The caller gets a plain pointer. Nothing in this function enters the document in the map, which
// decides whether a later close deletes it.
Document* DRAVO_document_create() try { return new Document; } catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

Document* DRAVO_document_new() try { return DRAVO_document_create(); } catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

dravo60::DRAVODelta* DRAVO_document_create_delta(const char* author, const char* context) try {
    auto* delta = new dravo60::DRAVODelta;
    // A null author or context leaves that field unset instead of setting it to an empty text.
    if (delta && author) delta->SetAuthor(author);
    if (delta && context) delta->SetContext(context);
    return delta;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
