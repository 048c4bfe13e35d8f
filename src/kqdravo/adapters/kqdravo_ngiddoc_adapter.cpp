#include "adapters/frame.h"
#include "adapters/ngid_resolution.h"
#include "dravo60/dravo60.h"
#include "support/handles.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;

AdapterType type{.format = "NGID", .description = "PS Occurrence Thread List"};
const PluginLink<NGIDDOCAdapter, type> link;

tag_t NGIDResolvePartOcc(const Handles& handles) {
    if (!NGIDCheckWorkPart() || handles.empty()) return NULL_TAG;
    const auto* reference = Cast<dravo60::ExternalReference>(handles.front().GetObject());
    return reference ? NGIDResolveByThreads(*reference) : NULL_TAG;
}

}  // namespace

NGIDDOCAdapter::NGIDDOCAdapter() : KQAdapter{type} {}

PluginDescriptor* NGIDDOCAdapter::GetStaticPluginDescriptor() { return type.descriptor; }

void NGIDDOCAdapter::GetHandles(Configuration* configuration, Handles& output, Result& result) {
    Handles objects;
    EnclosingLevel{*this, result}.getHandles(objects, configuration);
    output.emplace_back(TAG_ask_pointer_of_tag(NGIDResolvePartOcc(objects)), handleFormat::hostObject);
}

}  // namespace dravo_adapter
