#include "adapters/Dravo_ControlString.h"
#include "adapters/frame.h"
#include "kqhost/files.h"
#include "kqhost/part.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/handles.h"
#include "support/parts.h"
#include "support/text.h"
#include "support/trace.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;

constexpr const char* contextName = "KQPrtAdapter";

AdapterType type{
    .format = "KQPrt", .description = "VZ part", .fileExtensions = "prt;", .traceName = "VZ adapter (internal)"};
const PluginLink<KQPrtAdapter, type> link;

void addWorkPart(Handles& output) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!always(part != NULL_TAG, "partTag != ((tag_t)0)")) return;
    trace(token::load, "    Returning a single handle containing the work part:\n");
    traceTag("        %s\n", part);
    output.push_back(VZTagToHandle(part));
}

tag_t partOfFile(const String& folder, const String& name, Result& result) {
    const String path = Pointer::FromPath(folder + "/" + name).GetFullPath();
    const std::string fileName = PART_ask_ext_uri_data(path.View());
    if (PART_is_part_loaded(fileName)) return PART_ask_part_of_filename(fileName);
    const tag_t part = CFI_is_file(fileName) ? loadPartFile(fileName) : NULL_TAG;
    if (!part) {
        addError(result, "%s: Failed to load VZ part for URI: \"%s\"", contextName, printable(path.View()).c_str());
    }
    return part;
}

tag_t partOfEnclosingLevel(const Adapter& adapter, const Handles& output, Result& result) {
    const EnclosingLevel enclosing{adapter, result};
    if (enclosing.hasFormat("ZW")) {
        const tag_t part = enclosing.locateTag();
        return output.empty() ? part : NULL_TAG;
    }
    if (adapter.GetContext().IsEmpty()) return CONTEXT_ask_work_part();
    return partOfFile(adapter.GetPrevious()->GetContext(), adapter.GetContext(), result);
}

}  // namespace

KQPrtAdapter::KQPrtAdapter() : KQAdapter{type} {}

PluginDescriptor* KQPrtAdapter::GetStaticPluginDescriptor() { return type.descriptor; }

void KQPrtAdapter::LoadHandles(Handles& output, Result& result) {
    if (!GetPrevious()) return addWorkPart(output);
    if (isTracing(token::load)) {
        trace(token::load, "    There is a parent adapter with format \"%s\" employed to load handles\n",
              printable(GetPrevious()->GetFormat().View()).c_str());
    }
    if (const tag_t part = partOfEnclosingLevel(*this, output, result)) output.push_back(VZTagToHandle(part));
    trace(token::load, "    Returning %d handles\n", static_cast<int>(output.size()));
}

void KQPrtAdapter::LocateObjects(const Handles& inputs, const String& control, Handles& output, Result& result) {
    if (control.IsEmpty()) {
        output.insert(output.end(), inputs.begin(), inputs.end());
        return;
    }
    if (inputs.empty()) return addError(result, "%s: No handles were provided to locateObjects", contextName);
    const ControlString controlString{control, contextName};
    for (const Handle& input : inputs) {
        controlString.Interpret(HandleToVZTag(input), output, result);
        if (!result.Ok()) return;
    }
}

}  // namespace dravo_adapter
