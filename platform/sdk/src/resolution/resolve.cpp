#include "resolution/resolve.h"

#include "base/text.h"
#include "dravo_api/Sdk.h"
#include "dravo_api/URIResolver.h"
#include "resolution/Holdings.h"
#include "resolution/documents.h"

namespace dravo_api::detail {
namespace {

/// Applies "adapters/substitute", which holds "From=To".
Pointer substituted(Pointer pointer, const Configuration* configuration) {
    const auto formats = configuration ? configuration->GetValue("adapters/substitute").Split("=") : Array<String>{};
    if (formats.size() != 2) return pointer;
    const auto isReplaced = [&](const String& format) { return equalIgnoringCase(format.View(), formats[0].View()); };
    auto levels = pointer.GetLevels();
    if (levels.empty()) {
        if (isReplaced(pointer.GetFormat())) pointer.AssumeFormat(formats[1]);
        return pointer;
    }
    for (auto& level : levels) {
        if (isReplaced(level.format)) level.format = formats[1];
    }
    return pointer.WithLevels(levels);
}

std::string keyOfBodies(const Pointer& pointer) { return concat(placeOf(pointer), "\n", pointer.GetFormat().View()); }

/// Null unless the bodies from there can be reused.
std::shared_ptr<Registration> receivedFrom(const Pointer& pointer, const Holdings& holdings) {
    const auto found = holdings.bodies.find(keyOfBodies(pointer));
    return found != holdings.bodies.end() && found->second->isOpen() ? found->second : nullptr;
}

/// One reference on its way through a chain that ends in a plug-in.
class AdapterResolution {
public:
    AdapterResolution(AdapterChain chain, const Object* holder, Configuration* configuration)
        : answer_{std::make_shared<Answer>(std::move(chain))},
          holdings_{holder ? Holdings::of(*holder) : URIResolverRef()->GetImplementation()},
          configuration_{configuration},
          isInDocument_{holder != nullptr} {}

    Resolution run(bool keep) {
        const auto loaded = load();
        if (!loaded) return {std::move(result_), {}, {}};
        const auto& handles = answer_->chain.control().IsEmpty() ? loaded->handles() : locate(loaded->handles());
        if (result_.HasError()) return {std::move(result_), {}, {}};
        if (!keep || handles.empty()) return {{}, handles, {}};
        hold();
        return {{},
                handles,
                answer_->registrations.emplace_back(std::make_shared<Registration>(handles, loaded, isReusable_))};
    }

private:
    std::shared_ptr<Registration> load() {
        const auto origin = answer_->chain.pointer();
        auto received = receivedFrom(origin, *holdings_);
        isReusable_ = received != nullptr;
        if (isReusable_) return received;

        auto& handles = answer_->loaded;
        send(PluginProcessData{DRAVO_OP_ADAPTER_LOAD}.Set(PluginDataHandles, &handles));
        if (result_.HasError()) return nullptr;
        auto registration = answer_->registrations.emplace_back(std::make_shared<Registration>(handles, origin));
        if (handles.empty()) return registration;
        hold();
        isReusable_ = isInDocument_ && answer_->chain.hasReadFile() && registration->isOfBodies();
        if (isReusable_) holdings_->bodies[keyOfBodies(origin)] = registration;
        return registration;
    }

    const Array<Handle>& locate(const Array<Handle>& inputs) {
        PluginProcessData request{DRAVO_OP_ADAPTER_LOCATE};
        request.Set(PluginDataHandles, &inputs).Set(PluginDataControlString, &answer_->chain.control());
        send(request.Set(PluginDataLocatedHandles, &answer_->located));
        if (!answer_->located.empty()) hold();
        return answer_->located;
    }

    void send(const PluginProcessData& request) { answer_->chain.send(request, result_, configuration_); }

    /// An answer without handles is not worth keeping.
    void hold() {
        if (!std::exchange(isHeld_, true)) holdings_->answers.push_back(answer_);
    }

    std::shared_ptr<Answer> answer_;
    std::shared_ptr<Holdings> holdings_;
    Configuration* configuration_;
    bool isInDocument_;
    bool isReusable_ = false;
    bool isHeld_ = false;
    Result result_;
};

}  // namespace

Resolution resolveExternal(const String& uri, const Object* holder, Configuration* configuration, bool keep) {
    if (uri.IsEmpty()) return {};
    const auto pointer = substituted(holder ? holder->MakePointer(uri) : Pointer{uri}.MakeAbsolute(), configuration);
    if (!isAllowed(pointer, holder, configuration)) return {};
    AdapterChain chain{pointer, holder};
    if (!chain.isComplete()) return {};
    if (!chain.endsInDocument()) return AdapterResolution{std::move(chain), holder, configuration}.run(keep);

    Resolution resolution;
    PluginProcessData request{DRAVO_OP_ADAPTER_GET};
    chain.send(request.Set(PluginDataHandles, &resolution.handles), resolution.result, configuration);
    return resolution;
}

}  // namespace dravo_api::detail

std::span<const dravo_api::Handle> dravo_api::Object::GetReceivedBodies(const String& uri) const {
    const auto holdings = detail::Holdings::of(*this);
    if (uri.IsEmpty() || holdings->bodies.empty()) return {};
    const auto received = detail::receivedFrom(MakePointer(uri), *holdings);
    return received ? received->handles() : std::span<const Handle>{};
}

dravo_api::Result dravo_api::ResolveURI(const String& uri, Array<Handle>& handles) {
    auto resolution = detail::resolveExternal(uri, nullptr, nullptr);
    handles.insert(handles.end(), resolution.handles.begin(), resolution.handles.end());
    return std::move(resolution.result);
}
