/*
 * Resolves the external reference of a representation and gives the host what it leads to:
 * handles, a document, the path of a drawing or a YRN tree. GetHandles is the logged and timed way
 * in for geometry and documents, while the two stream functions call the representation themselves
 * and pass the handles to takeStream. Both ways can end in discardStream, which disposes of a
 * drawing or tree that the host will not receive. The stream functions hold an AllowedFormats
 * while they resolve, and the document function holds a ResolverScope.
 */
#include "representations/external_ref.h"

#include <new>

#include "dravo60/dravo60.h"
#include "kqdravo/object.h"
#include "kqdravo/representation.h"
#include "kqhost/clock.h"
#include "kqhost/files.h"
#include "kqhost/memory.h"
#include "kqhost/xml_dom.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/handles.h"
#include "support/text.h"
#include "support/trace.h"
#include "support/uri_resolver.h"

using namespace dravo_api;
using namespace dravo60;

namespace KQR::Dravo {
namespace {

void logCall(bool resolve, const ExternalRep& representation) {
    ERROR_lprintf("GetHandles: %s() called on object:\n\t", resolve ? "ResolveExternalRef" : "GetExternalRef");
    DRAVO_object_display(false, &representation, nullptr);
    ERROR_lprintf("\tThe object has locationRef \"%s\"\n",
                  printable(representation.GetExternalRefURI().View()).c_str());
}

void logHandle(int index, const Handle& handle) {
    const std::string format = printable(handle.GetFormat().View());
    if (handle.IsObject()) {
        ERROR_lprintf("\t\thandle[%d] is Object\n\t\t", index);
        DRAVO_object_display(false, handle.GetObject(), nullptr);
    } else if (handle.GetFormat() == handleFormat::zjBody) {
        ERROR_lprintf("\t\thandle[%d] has format \"%s\": Tarvex tag[%d]\n", index, format.c_str(),
                      HandleToZJTag(handle));
    } else {
        ERROR_lprintf("\t\thandle[%d] has format \"%s\"\n", index, format.c_str());
    }
}

void logHandles(const Array<Handle>& handles) {
    const int count = static_cast<int>(handles.size());
    ERROR_lprintf("\tReturning %d resolved handles\n", count);
    for (int index = 0; index < count; ++index) logHandle(index, handles[index]);
}

void logFailure(const Result& result) {
    ERROR_lprintf("\tThis error resulted \"%s\" and returning 0 resolved handles\n",
                  printable(messageOr(result, "No error message")).c_str());
    ERROR_note("The location for above error");
}

// Null gives an empty text, so that the format can be compared without a separate test for null.
String formatTextOf(const Representation* representation) {
    return representation ? representation->GetFormat().ToString() : String{};
}

bool isCGMFormat(const char* format) {
    return equalsIgnoringCase(format, "CGM") || equalsIgnoringCase(format, "BexaCGM");
}

bool isYRNFormat(const char* format) { return equalsIgnoringCase(format, handleFormat::yrn); }

/// A location may lead to a drawing or a tree whatever the representation's format. Those are made anew for the host
/// to dispose of, so one that it will not be given has to go here. Data that was only kept or given is left alone.
void discardStream(const ExternalRep& representation, const Handle& handle) {
    const bool isDrawing = isCGMFormat(handle.GetFormat());
    // Two conditions must hold before anything is freed: the data is a drawing or a tree, and the
    // representation has its load flag set. With the flag off the data was merely kept, and
    // belongs to someone else.
    if (!(isDrawing || isYRNFormat(handle.GetFormat())) || !representation.GetExternalRefLoad()) return;
    const URIResolverRef resolver;
    // Data for which the resolver finds no origin was given to the representation and not loaded
    // by it, so it stays with its owner.
    if (Pointer origin; resolver->FindPointer(handle, origin).HasError()) return;
    // Deregistered while the data still exists. The other way round, the resolver would for a time
    // hold a handle to freed memory.
    resolver->DeregisterObject(handle);
    // A tree is a context of the XML library and must be released by that library, not with
    // SM_free.
    if (!isDrawing) return pvtbl_kqxml->destroyContext(static_cast<KQXML_context_t*>(handle.GetData()));
    // The data of a drawing is the path of a file. The file is deleted first because the path is
    // read from the very memory that the next line frees.
    CFI_delete_file(static_cast<const char*>(handle.GetData()));
    SM_free(handle.GetData());
}

/// The data that was resolved, if it is of the wanted format. The host must not take any other for a path or a tree.
void* takeStream(const ExternalRep& representation, const Array<Handle>& handles, bool (*isWanted)(const char*)) {
    // The first handle alone decides. If its format is not the wanted one it is discarded and the
    // caller gets null, just as for an empty array.
    if (handles.empty()) return nullptr;
    if (isWanted(handles.front().GetFormat())) return handles.front().GetData();
    discardStream(representation, handles.front());
    return nullptr;
}

}  // namespace

Array<Handle> GetHandles(bool resolve, ExternalRep& representation) {
    Array<Handle> handles;
    const System::Time::Timer timer;
    const Result result = resolve ? representation.ResolveExternalRef(handles) : representation.GetExternalRef(handles);
    const double seconds = timer.GetElapsedSeconds();
    if (result.HasError()) {
        logCall(resolve, representation);
        logFailure(result);
        // Running out of memory is not treated as an ordinary failure: it is logged like the
        // others, but then raised instead of being turned into an empty array.
        if (saysOutOfMemory(result)) raiseOutOfMemory();
        // Handles that were filled in before the error are dropped, so a caller sees either a full
        // result or none.
        return {};
    }
    if (isTracing(token::load)) {
        logCall(resolve, representation);
        logHandles(handles);
    }
    if (resolve && isTracing(token::timing)) {
        ERROR_lprintf("KQDRAVO: %6.4es for %s::ResolveExternalRef() with locationRef %s\n", seconds,
                      representation.GetClassName().GetUTF8(),
                      printable(representation.GetExternalRefURI().View()).c_str());
    }
    // The handle stays in the array after its data has been freed here, so callers may read its
    // format but must not follow its data pointer.
    if (resolve && !handles.empty()) discardStream(representation, handles.front());
    return handles;
}

Array<Handle> geometryHandles(bool resolve, ExternalRep& representation) {
    // The flag is set on the representation itself and is not put back afterwards. It also
    // satisfies the load test in discardStream, so a drawing or tree found this way is disposed
    // of.
    representation.SetExternalRefLoad(1);
    return GetHandles(resolve, representation);
}

}  // namespace KQR::Dravo

using namespace KQR::Dravo;

void DRAVO_representation_set_external_ref(Representation* representation, void* const* data, int count,
                                           const char* format) try {
    if (!representation || !data || count < 1) return;
    Array<Handle> handles;
    // All handles get the same format text, and null entries are kept. The code that collects
    // embedded bodies skips and reports those later.
    for (int index = 0; index < count; ++index) handles.emplace_back(data[index], format);
    representation->SetExternalRef(handles);
    // The representation's own format follows that of the handles, since the body query accepts ZJ
    // and QN alone. For any other text the handles are still set, the format stays as it was and
    // an assertion is reported.
    if (equalsIgnoringCase(format, handleFormat::zj)) {
        representation->SetFormat(eRepresentationFormatTypeZJ);
    } else if (equalsIgnoringCase(format, handleFormat::qn)) {
        representation->SetFormat(eRepresentationFormatTypeQN);
    } else {
        ERROR_assertion_failed("ExternalRef handles have unknown format %s",
                               printable(handles.front().GetFormat().View()).c_str());
    }
} catch (const std::bad_alloc&) {
    // The handler has no return value to give, so raiseOutOfMemory must not come back.
    raiseOutOfMemory();
}

Document* DRAVO_representation_ask_external_ref_doc(Representation* representation) try {
    if (!representation) return nullptr;
    // Declared before the handles, so it is destroyed after them and covers both the resolving and
    // the cast.
    const ResolverScope resolver;
    const Array<Handle> handles = GetHandles(true, *representation);
    // A location that leads to several objects yields the first, and one whose first object is not
    // a document yields null.
    return handles.empty() ? nullptr : Cast<Document>(handles.front().GetObject());
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

char* DRAVO_representation_load_cgm_data(Representation* representation) try {
    requireArgument(representation, "representation");
    if (!isCGMFormat(formatTextOf(representation))) ERROR_internal("This is not a CGM representation element");
    // In force until the function returns, and therefore while the reference is resolved.
    const AllowedFormats allowed{"CGM", "BexaCGM"};
    Array<Handle> handles;
    representation->ResolveExternalRef(handles);
    // The path becomes the host's on return: it has both the file and the string to dispose of, as
    // discardStream does for a drawing that is not handed over.
    return static_cast<char*>(takeStream(*representation, handles, isCGMFormat));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

KQXML_context_t* DRAVO_representation_yrn_ask_root_doc_node(Representation* representation) try {
    requireArgument(representation, "representation");
    if (!isYRNFormat(formatTextOf(representation))) ERROR_internal("This is not a YRN representation element");
    const AllowedFormats allowed{"BexaYRN"};
    Array<Handle> handles;
    // The result is kept for the message below, but it is the handle that decides. A call that
    // succeeds with data of another format also ends in the note, with the fallback text if the
    // result has no message.
    const Result result = representation->ResolveExternalRef(handles);
    if (void* tree = takeStream(*representation, handles, isYRNFormat)) return static_cast<KQXML_context_t*>(tree);
    ERROR_note("The following error occurred while loading the YRN stream %s",
               printable(messageOr(result, "Unknown error")).c_str());
    return nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
