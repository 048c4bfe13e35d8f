/*
 * Turns a URI into handles by way of a chain of adapters. resolveExternal builds the pointer,
 * applies the substitution, asks the resolver and then chooses: a chain that ends in a document
 * gets one GET, any other goes to AdapterResolution. That one loads the file or reuses an earlier
 * load, then locates the part that the control string names. What has to last is put in an Answer,
 * held by the holdings of the holder or else of the resolver.
 */
#include "resolution/resolve.h"

#include "base/os.h"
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
    // Anything but exactly two parts is ignored, and so is a missing configuration.
    if (formats.size() != 2) return pointer;
    const auto isReplaced = [&](const String& format) { return equalIgnoringCase(format.View(), formats[0].View()); };
    auto levels = pointer.GetLevels();
    if (levels.empty()) {
        // With no level to rewrite, the new format is assumed and the text of the pointer stays
        // the same.
        if (isReplaced(pointer.GetFormat())) pointer.AssumeFormat(formats[1]);
        return pointer;
    }
    for (auto& level : levels) {
        if (isReplaced(level.format)) level.format = formats[1];
    }
    return pointer.WithLevels(levels);
}

/// With DRAVO_SDK_PLAIN_PROTOCOL set to any text but the empty one, the SDK emulates an SDK of the plainer protocol, so
/// that adapters can be tried against one: a LOAD gives the adapter no holder, and no answer is reused, whatever the
/// adapter's properties say.
bool emulatesPlainerProtocol() {
    // The variable is read at the first call, and a later change has no effect.
    static const bool isPlainer = !os::environmentVariable("DRAVO_SDK_PLAIN_PROTOCOL").empty();
    return isPlainer;
}

// The place of a single level leaves out its format, so the format is added here. Format F at
// "/a.x" has the key "/a.x\nF" for the control strings "p" and "q" alike, and one load serves
// both.
std::string keyOfReusable(const Pointer& pointer) { return concat(placeOf(pointer), "\n", pointer.GetFormat().View()); }

/// Null unless a load of the same place can be reused.
std::shared_ptr<Registration> reusableFrom(const Pointer& pointer, const Holdings& holdings) {
    const auto found = holdings.reusable.find(keyOfReusable(pointer));
    // A withdrawn load stays in the map but is passed over, until a new reusable load takes its
    // entry.
    return found != holdings.reusable.end() && found->second->isOpen() ? found->second : nullptr;
}

/// One reference on its way through a chain that ends in a plug-in.
class AdapterResolution {
public:
    AdapterResolution(AdapterChain chain, const Object* holder, Configuration* configuration)
        : answer_{std::make_shared<Answer>(std::move(chain))},
          holdings_{holder ? Holdings::of(*holder) : URIResolverRef()->GetImplementation()},
          holder_{holder},
          configuration_{configuration} {}

    Resolution run(bool keep) {
        const auto loaded = load();
        if (!loaded) return {std::move(result_), {}, {}};
        // Without a control string, the loaded handles are the answer and no LOCATE is sent.
        const auto& handles = answer_->chain.control().IsEmpty() ? loaded->handles() : locate(loaded->handles());
        if (result_.HasError()) return {std::move(result_), {}, {}};
        if (!keep || handles.empty()) return {{}, handles, {}};
        hold();
        // The new registration has the load as its source, so withdrawing one of its handles
        // closes the load as well. Warnings are dropped on success, as the result returned is an
        // empty one.
        return {{},
                handles,
                answer_->registrations.emplace_back(std::make_shared<Registration>(handles, loaded, isReusable_))};
    }

private:
    std::shared_ptr<Registration> load() {
        const auto origin = answer_->chain.pointer();
        auto reused = reusableFrom(origin, *holdings_);
        isReusable_ = reused != nullptr;
        if (isReusable_) return reused;

        auto& handles = answer_->loaded;
        const auto* holder = emulatesPlainerProtocol() ? nullptr : holder_;
        send(PluginProcessData{DRAVO_OP_ADAPTER_LOAD}.Set(PluginDataHandles, &handles).Set(PluginDataObject, holder));
        if (result_.HasError()) return nullptr;
        auto registration = answer_->registrations.emplace_back(std::make_shared<Registration>(handles, origin));
        if (handles.empty()) return registration;
        hold();
        // Asked after the LOAD, when the chain can tell whether the file was read. `holder` is the
        // one that the adapter was given, so neither a load without a holder nor one under the
        // plainer protocol is ever stored for reuse.
        isReusable_ = holder && answer_->chain.loadDependsOnFile() && answer_->chain.hasReadFile();
        if (isReusable_) holdings_->reusable[keyOfReusable(origin)] = registration;
        return registration;
    }

    const Array<Handle>& locate(const Array<Handle>& inputs) {
        PluginProcessData request{DRAVO_OP_ADAPTER_LOCATE};
        request.Set(PluginDataHandles, &inputs).Set(PluginDataControlString, &answer_->chain.control());
        send(request.Set(PluginDataLocatedHandles, &answer_->located));
        // Needed after a reused load, which returns before its own hold(), so this answer with the
        // located handles is not yet kept.
        if (!answer_->located.empty()) hold();
        return answer_->located;
    }

    void send(const PluginProcessData& request) { answer_->chain.send(request, result_, configuration_); }

    /// An answer without handles is not worth keeping.
    void hold() {
        // Several steps may ask for this, but the answer is added once.
        if (!std::exchange(isHeld_, true)) holdings_->answers.push_back(answer_);
    }

    std::shared_ptr<Answer> answer_;
    std::shared_ptr<Holdings> holdings_;
    const Object* holder_;
    Configuration* configuration_;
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
    // Like a refusal, an incomplete chain gives an empty resolution without an error.
    if (!chain.isComplete()) return {};
    if (!chain.endsInDocument()) return AdapterResolution{std::move(chain), holder, configuration}.run(keep);

    Resolution resolution;
    PluginProcessData request{DRAVO_OP_ADAPTER_GET};
    // A document's handles are passed straight on: no Answer is made for them, and the resolution
    // carries no registration.
    chain.send(request.Set(PluginDataHandles, &resolution.handles), resolution.result, configuration);
    return resolution;
}

}  // namespace dravo_api::detail

dravo_api::Result dravo_api::ResolveURI(const String& uri, Array<Handle>& handles) {
    // The null configuration means that no substitution takes place, while isAllowed falls back to
    // the active configuration.
    auto resolution = detail::resolveExternal(uri, nullptr, nullptr);
    handles.insert(handles.end(), resolution.handles.begin(), resolution.handles.end());
    return std::move(resolution.result);
}
