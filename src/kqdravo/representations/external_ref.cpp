#include "representations/external_ref.h"

#include "dravo60/dravo60.h"
#include "kqdravo/object.h"
#include "kqdravo/representation.h"
#include "kqhost/clock.h"
#include "support/errors.h"
#include "support/handles.h"
#include "support/trace.h"
#include "support/uri_resolver.h"

using namespace dravo_api;
using namespace dravo60;

namespace KQR::Dravo {
namespace {

void logCall(bool resolve, const ExternalRep& representation) {
    ERROR_lprintf("GetHandles: %s() called on object:\n\t", resolve ? "ResolveExternalRef" : "GetExternalRef");
    DRAVO_object_display(false, &representation, nullptr);
    ERROR_lprintf("\tThe object has locationRef \"%s\"\n", representation.GetExternalRefURI().GetUTF8());
}

void logHandle(int index, const Handle& handle) {
    const char* format = handle.GetFormat();
    if (handle.IsObject()) {
        ERROR_lprintf("\t\thandle[%d] is Object\n\t\t", index);
        DRAVO_object_display(false, handle.GetObject(), nullptr);
    } else if (handle.GetFormat() == handleFormat::zjBody) {
        ERROR_lprintf("\t\thandle[%d] has format \"%s\": Tarvex tag[%d]\n", index, format, HandleToZJTag(handle));
    } else {
        ERROR_lprintf("\t\thandle[%d] has format \"%s\"\n", index, format);
    }
}

void logHandles(const Array<Handle>& handles) {
    const int count = static_cast<int>(handles.size());
    ERROR_lprintf("\tReturning %d resolved handles\n", count);
    for (int index = 0; index < count; ++index) logHandle(index, handles[index]);
}

void logFailure(const Result& result) {
    ERROR_lprintf("\tThis error resulted \"%s\" and returning 0 resolved handles\n",
                  messageOr(result, "No error message"));
    ERROR_note("The location for above error");
}

String formatTextOf(const Representation* representation) {
    return representation ? representation->GetFormat().ToString() : String{};
}

bool isCGMFormat(const char* format) {
    return equalsIgnoringCase(format, "CGM") || equalsIgnoringCase(format, "BexaCGM");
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
        return {};
    }
    if (isTracing(token::load)) {
        logCall(resolve, representation);
        logHandles(handles);
    }
    if (resolve && isTracing(token::timing)) {
        ERROR_lprintf("KQDRAVO: %6.4es for %s::ResolveExternalRef() with locationRef %s\n", seconds,
                      representation.GetClassName().GetUTF8(), representation.GetExternalRefURI().GetUTF8());
    }
    return handles;
}

Array<Handle> geometryHandles(bool resolve, ExternalRep& representation) {
    representation.SetExternalRefLoad(1);
    return GetHandles(resolve, representation);
}

}  // namespace KQR::Dravo

using namespace KQR::Dravo;

void DRAVO_representation_set_external_ref(Representation* representation, void* const* data, int count,
                                           const char* format) {
    if (!representation || count < 1) return;
    Array<Handle> handles;
    for (int index = 0; index < count; ++index) handles.emplace_back(data[index], format);
    representation->SetExternalRef(handles);
    if (equalsIgnoringCase(format, handleFormat::zj)) {
        representation->SetFormat(eRepresentationFormatTypeZJ);
    } else if (equalsIgnoringCase(format, handleFormat::qn)) {
        representation->SetFormat(eRepresentationFormatTypeQN);
    } else {
        ERROR_assertion_failed("ExternalRef handles have unknown format %s", handles.front().GetFormat().GetUTF8());
    }
}

Document* DRAVO_representation_ask_external_ref_doc(Representation* representation) {
    const ResolverScope resolver;
    const Array<Handle> handles = GetHandles(true, *representation);
    return handles.empty() ? nullptr : Cast<Document>(handles.front().GetObject());
}

// A document may point a representation at data of any format, which the host must not take for a path or a tree.

char* DRAVO_representation_load_cgm_data(Representation* representation) {
    if (!isCGMFormat(formatTextOf(representation))) ERROR_internal("This is not a CGM representation element");
    const AllowedFormats allowed{"CGM", "BexaCGM"};
    Array<Handle> handles;
    representation->ResolveExternalRef(handles);
    const bool found = !handles.empty() && isCGMFormat(handles.front().GetFormat());
    return found ? static_cast<char*>(handles.front().GetData()) : nullptr;
}

KQXML_context_t* DRAVO_representation_yrn_ask_root_doc_node(Representation* representation) {
    if (!equalsIgnoringCase(formatTextOf(representation), "BexaYRN")) {
        ERROR_internal("This is not a YRN representation element");
    }
    const AllowedFormats allowed{"BexaYRN"};
    Array<Handle> handles;
    const Result result = representation->ResolveExternalRef(handles);
    if (result.Ok() && !handles.empty() && hasFormat(handles.front(), handleFormat::yrn)) {
        return static_cast<KQXML_context_t*>(handles.front().GetData());
    }
    ERROR_note("The following error occurred while loading the YRN stream %s", messageOr(result, "Unknown error"));
    return nullptr;
}
