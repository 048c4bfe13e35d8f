/*
 * Reads the enclosing level's stream as text, parses it into a DOM context and hands that context
 * out in a handle. Locating ignores the control string and passes on the first input's data.
 */
#include <cstring>
#include <memory>
#include <string>

#include "adapters/frame.h"
#include "kqhost/xml_dom.h"
#include "support/handles.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;

AdapterType type{
    .format = "BexaYRN", .description = "BexaYRN Format", .fileExtensions = "yrn", .locateNeedsControl = false};
const PluginLink<KQYRNRepresentation, type> link;

using DomContext = std::unique_ptr<KQXML_context_t, void (*)(KQXML_context_t*)>;

}  // namespace

KQYRNRepresentation::KQYRNRepresentation() : KQAdapter{type} {}

PluginDescriptor* KQYRNRepresentation::GetStaticPluginDescriptor() { return type.descriptor; }

void KQYRNRepresentation::LoadHandles(Handles& output, Result& result) {
    const Stream stream = EnclosingLevel{*this, result}.getStream();
    if (!stream) return;
    const std::string text = readAll(*stream);

    int status = 0;
    // Holds the context until the parse has succeeded, so that a failed parse destroys it on
    // return; release then passes it to the handle.
    DomContext context{pvtbl_kqxml->createContext(&status, "UTF-8"), pvtbl_kqxml->destroyContext};
    if (!context) return result.AddError(Error{status, "Unable to create DOM context"});
    // The text ends at its first zero byte.
    status = pvtbl_kqxml->parse(context.get(), text.c_str(), std::strlen(text.c_str()));
    // The message is asked of the context, so it must be fetched while the context still exists.
    if (status != 0) return result.AddError(Error{status, pvtbl_kqxml->askErrorMessage(context.get())});
    output.emplace_back(context.release(), handleFormat::yrn);
}

// The new handle shares the input's data pointer, and inputs after the first are ignored.
void KQYRNRepresentation::LocateObjects(const Handles& inputs, const String&, Handles& output, Result&) {
    if (!inputs.empty()) output.emplace_back(inputs.front().GetData(), handleFormat::yrn);
}

}  // namespace dravo_adapter
