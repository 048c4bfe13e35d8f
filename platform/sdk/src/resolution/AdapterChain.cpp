/*
 * Builds the adapters that serve one reference and sends requests to the last of them. The
 * constructor starts with a FileAdapter if the reference names a file, and then adds one adapter
 * for each level: a DocumentAdapter for the SDK's own format, a plug-in's for others. Each is
 * linked to the one before it, from which it can get its input. Construction stops without an
 * exception at a level that cannot be served, so isComplete has to be asked before send.
 */
#include "resolution/AdapterChain.h"

#include "base/formats.h"
#include "base/immortal.h"
#include "base/text.h"
#include "dravo_api/Configuration.h"
#include "kqhost/stream.h"
#include "registry/PluginRegistry.h"
#include "resolution/documents.h"
#include "xml/reader.h"

namespace dravo_api {

using namespace detail;

namespace {

/// Adapters ask each other recursively, so the length of a chain is that of the stack that it needs.
constexpr std::size_t mostLevels = 64;

/// Answers GET with the stream of a reference's file.
class FileAdapter final : public Adapter {
public:
    explicit FileAdapter(String path) : path_{std::move(path)} {}

    void Process(PluginProcessData* data) override {
        auto* stream = data->Get<KQR::System::CFI::IStream*>(PluginDataStream);
        if (data->GetOperation() != DRAVO_OP_ADAPTER_GET || !stream) return Adapter::Process(data);
        *stream = KQR::System::CFI::OpenFileStream(path_);
        // This tells of the latest GET, so a failed open after a successful one sets it back to
        // false.
        hasServed_ = *stream != nullptr;
        if (auto* result = data->Get<Result>(PluginDataResult); result && !hasServed_) result->Merge(fileNotFound());
    }

    bool hasServed() const { return hasServed_; }

private:
    String path_;
    bool hasServed_ = false;
};

/// Serves a level "DRAVO-doc/<id>" with that object of the file's document, or else of the referring one.
class DocumentAdapter final : public Adapter {
public:
    DocumentAdapter(Pointer file, const Object* holder, String id)
        : file_{std::move(file)}, holder_{holder}, id_{std::move(id)} {}

    PluginDescriptor* GetPluginDescriptor() const override { return &immortal<Descriptor>(); }

    void Process(PluginProcessData* data) override {
        auto* handles = data->Get<Array<Handle>>(PluginDataHandles);
        auto* result = data->Get<Result>(PluginDataResult);
        if (data->GetOperation() != DRAVO_OP_ADAPTER_GET || !handles || !result) return Adapter::Process(data);
        if (const auto* object = find(*result)) handles->emplace_back(object);
    }

private:
    struct Descriptor : PluginDescriptor {
        Descriptor() { SetName(dravoFormat); }
    };

    const Object* find(Result& result) const {
        const bool namesFile = !file_.GetString().IsEmpty();
        // A level without a file, as in "#door", is looked up in the holder's document, and the
        // holder may be null.
        const auto* inDocument = namesFile ? referredDocument(file_, holder_.Get(), result) : holder_.Get();
        // No absent-id error is added here, since the document itself is what is lacking and
        // referredDocument was given the result.
        if (namesFile && !inDocument) return nullptr;
        // An empty id stands for the root of the document.
        if (inDocument && id_.IsEmpty()) return inDocument->GetDocumentBaseRoot();
        const auto* object = inDocument ? inDocument->ResolveId(id_) : nullptr;
        if (!object) result.Merge(absentId(id_.View()));
        return object;
    }

    Pointer file_;
    WeakObject holder_;
    String id_;
};

template <class T, class... Arguments>
std::unique_ptr<Adapter> makeOwn(Arguments&&... arguments) {
    auto adapter = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    if (!adapter) throw std::bad_alloc{};
    return adapter;
}

String nameOfFile(const Pointer& pointer) {
    const auto path = pointer.GetFullPath();
    // "dir/scene.obj" gives "scene.obj". Without a slash rfind answers npos, which plus 1 wraps to
    // 0, so the whole path is taken.
    return path.View().substr(path.View().rfind('/') + 1);
}

}  // namespace

PluginDescriptor* Adapter::GetStaticPluginDescriptor() {
    struct AdapterInterface : PluginDescriptor {};
    // The address is what counts: PluginRegistry::add accepts an adapter plug-in only if its base
    // is this very object.
    return &immortal<AdapterInterface>();
}

void Adapter::Process(PluginProcessData* data) {
    auto* result = data->Get<Result>(PluginDataResult);
    // Only an export is refused aloud. Other operations that an adapter leaves to this base return
    // with the result untouched.
    if (!result || data->GetOperation() != DRAVO_OP_ADAPTER_EXPORT) return;
    result->AddError(Error{ErrorCodeFailed, "Cannot write \"" + pointer_.GetString() + "\": the format " + GetFormat() +
                                                " can only be read"});
}

AdapterChain::AdapterChain(const Pointer& pointer, const Object* holder) {
    // A pointer without levels is treated as having one, made of its format and fragment, so the
    // loop below runs at least once.
    const bool isImplied = pointer.GetLevels().empty();
    const auto levels =
        isImplied ? Array<Pointer::Level>{{pointer.GetFormat(), pointer.GetFragment()}} : pointer.GetLevels();
    // A chain of 64 levels is still built. One of 65 stays without adapters and incomplete.
    if (levels.size() > mostLevels) return;

    auto file = pointer.WithLevels({});
    file.AssumeFormat(levels.front().format);
    // Without a file the first level's adapter becomes the front of the chain and has no previous
    // one.
    if (!file.GetString().IsEmpty()) append(makeOwn<FileAdapter>(file.GetFullPath()), file.GetPath(), file);

    control_ = nameOfFile(file);
    Array<Pointer::Level> outer;
    for (const auto& level : levels) {
        endsInDocument_ = equalIgnoringCase(level.format.View(), dravoFormat);
        auto adapter = endsInDocument_          ? makeOwn<DocumentAdapter>(file, holder, level.control)
                       : level.format.IsEmpty() ? nullptr
                                                : PluginRegistry::get().makeAdapter(level.format);
        if (!adapter) return;
        outer.push_back({level.format, {}});
        // Each adapter gets the control string of the level before it as its context, and the
        // first gets the file's name. For "dir/a.zip" with levels A (control "x") and B (control
        // "y"), A gets "a.zip", B gets "x", and "y" remains in control_ as the answer of
        // control().
        append(std::move(adapter), std::exchange(control_, level.control), isImplied ? file : file.WithLevels(outer));
        // Filled in only now, so that an adapter's own pointer ends in its level without the
        // control, while the pointers of later levels include it.
        outer.back().control = level.control;
    }
    isComplete_ = true;
}

// Each adapter points at the one before it, so they go from last to first, an order that the
// vector's own destructor does not promise.
AdapterChain::~AdapterChain() {
    while (!adapters_.empty()) adapters_.pop_back();
}

bool AdapterChain::hasReadFile() const {
    // Needs at least one adapter, which a complete chain has.
    const auto* file = dynamic_cast<const FileAdapter*>(adapters_.front().get());
    return file && file->hasServed();
}

bool AdapterChain::loadDependsOnFile() const {
    const auto* descriptor = adapters_.back()->GetPluginDescriptor();
    return descriptor && PluginRegistry::get().loadDependsOnFile(*descriptor);
}

void AdapterChain::send(PluginProcessData request, Result& result, Configuration* configuration) const {
    // The request was taken by value, so these entries are set on a copy and not on the caller's
    // object.
    request.Set(PluginDataResult, &result);
    request.Set(PluginDataConfiguration, configuration ? configuration : ConfigurationRef::GetActiveConfiguration());
    adapters_.back()->Process(&request);
}

void AdapterChain::append(std::unique_ptr<Adapter> adapter, String context, Pointer pointer) {
    // Must be read before the push below, after which back() would be the adapter itself.
    adapter->previous_ = adapters_.empty() ? nullptr : adapters_.back().get();
    adapter->context_ = std::move(context);
    adapter->pointer_ = std::move(pointer);
    adapters_.push_back(std::move(adapter));
}

}  // namespace dravo_api
