#include "adapters/frame.h"

#include <utility>

#include "adapters/handle_records.h"
#include "dravo_api/Configuration.h"
#include "support/handles.h"
#include "support/text.h"
#include "support/trace.h"

namespace dravo_adapter {

using namespace dravo_api;
using namespace KQR::Dravo;

int describePlugin(AdapterType& type, PluginDescriptor* descriptor, PluginDescriptor::InstanceFunction makeInstance,
                   PluginDescriptor::PropertiesFunction askProperties) {
    if (!descriptor) return 0;
    descriptor->SetType(PluginTypeAdapter);
    descriptor->SetName(type.format);
    descriptor->SetBase(Adapter::GetStaticPluginDescriptor());
    descriptor->SetInstanceFunction(makeInstance);
    descriptor->SetPropertiesFunction(askProperties);
    type.descriptor = descriptor;
    return 1;
}

void writeProperties(const AdapterType& type, Configuration& properties) {
    properties.Set("FORMAT", type.format);
    properties.Set("DESCRIPTION", type.description);
    if (type.fileExtensions) properties.Set("FILE_EXTENSIONS", type.fileExtensions);
    if (type.loadDependsOnFile) properties.Set("LOAD_REUSE", "FILE");
}

KQAdapter::~KQAdapter() {
    if (type_.descriptor) type_.descriptor->RemoveInstance(this);
}

PluginDescriptor* KQAdapter::GetPluginDescriptor() const { return type_.descriptor; }

void KQAdapter::Process(PluginProcessData* data) {
    if (!type_.traceName) return dispatch(*data);
    const char* operation = isTracing(token::load) ? GetOperationName(data->GetOperation()) : "Not Recording";
    trace(token::load, "%s invoked with %s operation.\n", type_.traceName, operation);
    dispatch(*data);
    trace(token::load, "%s leaving %s operation.\n", type_.traceName, operation);
}

void KQAdapter::dispatch(PluginProcessData& request) {
    Result unwanted;
    Result& result = request.Get<Result>(PluginDataResult) ? *request.Get<Result>(PluginDataResult) : unwanted;
    auto* configuration = request.Get<Configuration>(PluginDataConfiguration);
    auto* handles = request.Get<Handles>(PluginDataHandles);
    switch (request.GetOperation()) {
        case DRAVO_OP_ADAPTER_IMPORT:
            if (handles) Import(configuration, *handles, result);
            break;
        case DRAVO_OP_ADAPTER_GET:
            if (handles) GetHandles(configuration, *handles, result);
            break;
        case DRAVO_OP_ADAPTER_LOAD:
            if (handles) {
                const LoadScope load{request};
                LoadHandles(*handles, result);
            }
            break;
        case DRAVO_OP_ADAPTER_LOCATE: locate(request, result); break;
        case DRAVO_OP_ADAPTER_DESTROY:
            if (handles) DeleteHandles(*handles);
            if (auto* located = request.Get<Handles>(PluginDataLocatedHandles)) DeleteHandles(*located);
            break;
        default: Adapter::Process(&request);
    }
}

void KQAdapter::locate(const PluginProcessData& request, Result& result) {
    const auto* control = request.Get<String>(PluginDataControlString);
    const auto* inputs = request.Get<Handles>(PluginDataHandles);
    auto* output = request.Get<Handles>(PluginDataLocatedHandles);
    if (type_.traceName && control) {
        trace(token::load, "    Control string - \"%s\"\n", printable(control->View()).c_str());
        if (inputs) trace(token::load, "    Input Handle array has %d elements\n", static_cast<int>(inputs->size()));
    }
    if (!output || (!control && type_.locateNeedsControl) || (!inputs && type_.locateNeedsInputs)) return;
    const Handles none;
    LocateObjects(inputs ? *inputs : none, control ? *control : String::EmptyString(), *output, result);
}

void KQAdapter::Import(Configuration*, Handles&, Result&) {}

void KQAdapter::GetHandles(Configuration*, Handles&, Result&) {}

void KQAdapter::LoadHandles(Handles&, Result&) {}

void KQAdapter::LocateObjects(const Handles&, const String&, Handles&, Result&) {}

void KQAdapter::DeleteHandles(Handles& handles) {
    for (const Handle& handle : handles) releaseRecord(handle);
}

namespace {
const LoadScope* currentLoad = nullptr;
}

LoadScope::LoadScope(const PluginProcessData& request) : request_{request}, outer_{std::exchange(currentLoad, this)} {}

LoadScope::~LoadScope() { currentLoad = outer_; }

const Object* LoadScope::holder() {
    return currentLoad ? currentLoad->request_.Get<Object>(PluginDataObject) : nullptr;
}

std::string readAll(KQR::System::CFI::IStream& stream) {
    std::string bytes;
    char chunk[streamChunkSize];
    for (int size; (size = stream.Read(chunk, streamChunkSize)) > 0;) bytes.append(chunk, size);
    return bytes;
}

bool EnclosingLevel::hasFormat(const char* format) const {
    return exists() && equalsIgnoringCase(asker_.GetPrevious()->GetFormat(), format);
}

Stream EnclosingLevel::getStream(Handles* handles) const {
    const int flags = handles ? want::streamOrHandles : want::stream;
    KQR::System::CFI::IStream* answer = nullptr;
    send(PluginProcessData{DRAVO_OP_ADAPTER_GET}
             .Set(PluginDataFlags, &flags)
             .Set(PluginDataLocation, &asker_.GetContext())
             .Set(PluginDataStream, &answer)
             .Set(PluginDataHandles, handles));
    Stream stream{answer};
    return result_.Ok() ? std::move(stream) : nullptr;
}

void EnclosingLevel::getHandles(Handles& output, Configuration* configuration) const {
    send(PluginProcessData{DRAVO_OP_ADAPTER_GET}
             .Set(PluginDataConfiguration, configuration)
             .Set(PluginDataFlags, &want::handles)
             .Set(PluginDataLocation, &asker_.GetContext())
             .Set(PluginDataHandles, &output));
}

Handles EnclosingLevel::load() const {
    Handles loaded;
    send(PluginProcessData{DRAVO_OP_ADAPTER_LOAD}.Set(PluginDataHandles, &loaded));
    return loaded;
}

void EnclosingLevel::locate(const Handles* inputs, Handles& output) const {
    send(PluginProcessData{DRAVO_OP_ADAPTER_LOCATE}
             .Set(PluginDataHandles, inputs)
             .Set(PluginDataControlString, &asker_.GetContext())
             .Set(PluginDataLocatedHandles, &output));
}

std::uint32_t EnclosingLevel::locateTag() const {
    Handles located;
    locate(nullptr, located);
    return located.empty() ? 0 : HandleToVZTag(located.front());
}

void EnclosingLevel::send(PluginProcessData& request) const {
    if (!exists()) return;
    Configuration empty;
    if (!request.Get<Configuration>(PluginDataConfiguration)) request.Set(PluginDataConfiguration, &empty);
    asker_.GetPrevious()->Process(&request.Set(PluginDataResult, &result_));
}

}  // namespace dravo_adapter
