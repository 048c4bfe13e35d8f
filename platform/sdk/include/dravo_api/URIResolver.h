#pragma once

#include <memory>

#include "dravo_api/Array.h"
#include "dravo_api/Handle.h"
#include "dravo_api/Plugin.h"
#include "dravo_api/Pointer.h"
#include "dravo_api/Result.h"

namespace dravo_api {

namespace detail {
class Holdings;
}

/// The question whether a reference may be loaded. PluginDataPointer is the reference and PluginDataObject its holder;
/// for Load and ResolveURI that is the call's configuration. The answer goes into PluginDataAnswer.
constexpr int DRAVO_OP_RESOLVER_ALLOW = 2;

/// Knows what has been loaded from where, and is asked once before each Load and each reference that leaves its
/// document. Deleting a resolver forgets which documents were loaded, and releases what was resolved without a
/// referring document; it disturbs no open document.
class DRAVO_SDK_API URIResolver : public Plugin {
public:
    URIResolver();
    ~URIResolver() override;
    URIResolver(const URIResolver&) = delete;
    URIResolver& operator=(const URIResolver&) = delete;

    static PluginDescriptor* GetStaticPluginDescriptor();
    PluginDescriptor* GetPluginDescriptor() const override { return GetStaticPluginDescriptor(); }

    /// Allows every reference.
    void Process(PluginProcessData* data) override;

    /// Says that `handle` comes from `pointer`. Of the objects from one place only the first is found there.
    Result RegisterObject(const Handle& handle, const Pointer& pointer);

    /// Withdraws a handle that was registered, loaded or is kept by a representation, and with it the others of its
    /// load, so that their references are loaded anew. Its data is released no sooner for that. Fails when the handle
    /// is not known.
    Result DeregisterObject(const Handle& handle);

    /// Appends what is registered or has been loaded at `pointer`, whatever its last control string; a document first.
    /// A document that references loaded no longer goes with them once it has been answered here.
    Result FindObjects(const Pointer& pointer, Array<Handle>& handles) const;

    /// The absolute pointer that `handle` came from. Fails, and leaves `pointer` alone, when it is not known.
    Result FindPointer(const Handle& handle, Pointer& pointer) const;

    const std::shared_ptr<detail::Holdings>& GetImplementation() const { return holdings_; }

private:
    std::shared_ptr<detail::Holdings> holdings_;
};

/// Makes a resolver the one that the SDK consults, while it lives. The resolver may be deleted meanwhile.
class DRAVO_SDK_API URIResolverRef {
public:
    /// Null holds nothing, and so stands for the resolver that is active anyway.
    explicit URIResolverRef(URIResolver* resolver = nullptr);
    ~URIResolverRef();
    URIResolverRef(const URIResolverRef&) = delete;
    URIResolverRef& operator=(const URIResolverRef&) = delete;

    /// The resolver held, else the active one: that of the youngest URIResolverRef, or the shared instance of the
    /// resolver plug-in that was registered last. Never null.
    URIResolver* operator->() const;

private:
    friend class URIResolver;

    URIResolver* resolver_;
};

}  // namespace dravo_api
