/*
 * Records which handles belong to which absolute pointer and answers in both directions. Objects
 * stand weakly in the resolver's own map under their place; other handles become a Registration,
 * which every resolver can find. URIResolverRef chooses the resolver that a call reaches, and
 * liveRefs() holds the refs in order of creation so that the youngest can be found.
 */
#include "dravo_api/URIResolver.h"

#include <algorithm>
#include <vector>

#include "base/immortal.h"
#include "model/Tree.h"
#include "resolution/Holdings.h"

namespace dravo_api {

using namespace detail;

namespace {

auto& liveRefs() { return immortal<std::vector<URIResolverRef*>>(); }

Result unknownHandle() { return Result{ErrorCodeFailed, "The handle is not registered"}; }

/// Serves while no resolver plug-in is registered.
struct FallbackResolver {
    URIResolver resolver;
};

}  // namespace

URIResolver::URIResolver() : holdings_{std::make_shared<Holdings>()} {}

URIResolver::~URIResolver() {
    for (auto* ref : liveRefs()) {
        // A ref that loses its resolver stays usable, as operator-> then looks for another one.
        if (ref->resolver_ == this) ref->resolver_ = nullptr;
    }
}

PluginDescriptor* URIResolver::GetStaticPluginDescriptor() {
    struct ResolverInterface : PluginDescriptor {};
    return &immortal<ResolverInterface>();
}

void URIResolver::Process(PluginProcessData* data) {
    auto* answer = data->Get<int>(PluginDataAnswer);
    if (answer && data->GetOperation() == DRAVO_OP_RESOLVER_ALLOW) *answer = 1;
}

Result URIResolver::RegisterObject(const Handle& handle, const Pointer& pointer) {
    const auto absolute = pointer.MakeAbsolute();
    if (const auto* object = handle.GetObject()) {
        if (!object->GetOwner()) Tree::of(*object).setOrigin(*object, absolute);
        auto& registered = holdings_->objects[placeOf(absolute)];
        // The first object at a place keeps it while it lives. A second load of the same file gets
        // its origin recorded, but FindObjects goes on answering the first.
        if (!registered.Get()) registered = WeakObject{object};
        return {};
    }
    if (handle.GetFormat().IsEmpty()) return Result{ErrorCodeFailed, "The handle is empty"};
    auto* import = ImportScope::current();
    // During an import the registration belongs to that import and lasts as long as it is kept;
    // otherwise the resolver holds it.
    auto& registrations = import ? import->registrations : holdings_->registrations;
    registrations.push_back(std::make_shared<Registration>(Array<Handle>{handle}, absolute));
    if (import) import->loaded.push_back(handle);
    return {};
}

Result URIResolver::DeregisterObject(const Handle& handle) {
    const auto isOfHandle = [&](const auto& entry) { return entry.second.Get() == handle.GetObject(); };
    // Without the test for an object, the null of another kind of handle would match the entries
    // whose objects have been deleted.
    const bool wasRegistered = handle.IsObject() && std::erase_if(holdings_->objects, isOfHandle) > 0;
    // withdraw stands first so that it runs even when the map had an entry.
    return Registration::withdraw(handle) || wasRegistered ? Result{} : unknownHandle();
}

Result URIResolver::FindObjects(const Pointer& pointer, Array<Handle>& handles) const {
    const auto place = placeOf(pointer.MakeAbsolute());
    const auto registered = holdings_->objects.find(place);
    if (registered != holdings_->objects.end() && registered->second.Get()) {
        ReferredDocument::claim(*registered->second.Get());
        handles.emplace_back(registered->second.Get());
    }
    // Finding nothing is no error: the result is still a success and `handles` stays as it was.
    Registration::findAt(place, handles);
    return {};
}

Result URIResolver::FindPointer(const Handle& handle, Pointer& pointer) const {
    const auto* object = handle.GetObject();
    const auto* tree = object && !object->GetOwner() ? Tree::find(*object) : nullptr;
    // The root of a tree knows its own origin. Inner objects and other handles are looked up among
    // the registrations.
    const auto* origin = tree ? &tree->origin() : Registration::findOrigin(handle);
    if (!origin || origin->GetString().IsEmpty()) return unknownHandle();
    pointer = *origin;
    return {};
}

URIResolverRef::URIResolverRef(URIResolver* resolver) : resolver_{resolver} { liveRefs().push_back(this); }

URIResolverRef::~URIResolverRef() { std::erase(liveRefs(), this); }

// Tries its own resolver, then that of the youngest ref that has one, then the plug-in, then the
// fallback, so the answer is never null. With refs to A and B alive, an empty ref reaches B, and
// after B is destroyed it reaches A.
URIResolver* URIResolverRef::operator->() const {
    if (resolver_) return resolver_;
    const auto youngest =
        std::find_if(liveRefs().rbegin(), liveRefs().rend(), [](const auto* ref) { return ref->resolver_ != nullptr; });
    if (youngest != liveRefs().rend()) return (*youngest)->resolver_;
    auto* plugin = PluginDescriptor::GetInstance(PluginTypeURIResolver);
    return plugin ? static_cast<URIResolver*>(plugin) : &immortal<FallbackResolver>().resolver;
}

}  // namespace dravo_api
