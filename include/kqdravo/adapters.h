#pragma once

#include "dravo_api/Adapter.h"
#include "dravo_api/Handle.h"
#include "dravo_api/Result.h"
#include "kqdravo/export.h"

/// The adapters through which the SDK resolves the levels of a reference; docs/references.md has their grammar. The
/// SDK makes and deletes them.
namespace dravo_adapter {

using Handles = dravo_api::Array<dravo_api::Handle>;

struct AdapterType;

/// What all of the library's adapters share. An operation that an adapter does not override answers nothing, and so
/// does a request that lacks a slot which its operation needs.
class KQDRAVO_API KQAdapter : public dravo_api::Adapter {
public:
    ~KQAdapter() override;

    dravo_api::PluginDescriptor* GetPluginDescriptor() const final;
    void Process(dravo_api::PluginProcessData* data) final;

protected:
    explicit KQAdapter(const AdapterType& type) : type_{type} {}

    virtual void Import(dravo_api::Configuration* configuration, Handles& output, dravo_api::Result& result);
    /// Answers a GET for handles.
    virtual void GetHandles(dravo_api::Configuration* configuration, Handles& output, dravo_api::Result& result);
    virtual void LoadHandles(Handles& output, dravo_api::Result& result);
    virtual void LocateObjects(const Handles& inputs, const dravo_api::String& control, Handles& output,
                               dravo_api::Result& result);

    /// Frees the record behind each "ZJBODY", "OCC_TAG" and "ZJ" handle that has one.
    static void DeleteHandles(const Handles& handles);

private:
    void dispatch(dravo_api::PluginProcessData& request);
    void locate(const dravo_api::PluginProcessData& request, dravo_api::Result& result);

    const AdapterType& type_;
};

/// "KQPrt": a host part, and the objects and solid bodies in it.
class KQDRAVO_API KQPrtAdapter : public KQAdapter {
public:
    KQPrtAdapter();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();

protected:
    void LoadHandles(Handles& output, dravo_api::Result& result) override;
    void LocateObjects(const Handles& inputs, const dravo_api::String& control, Handles& output,
                       dravo_api::Result& result) override;
};

/// "ZJ": the kernel bodies of a transmit stream or of a host part, and the entities in them. It also imports a
/// transmit file as a document.
class KQDRAVO_API KQZJRepresentation : public KQAdapter {
public:
    KQZJRepresentation();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();

protected:
    void Import(dravo_api::Configuration* configuration, Handles& output, dravo_api::Result& result) override;
    void LoadHandles(Handles& output, dravo_api::Result& result) override;
    void LocateObjects(const Handles& inputs, const dravo_api::String& control, Handles& output,
                       dravo_api::Result& result) override;
};

/// "CGM": a drawing, answered as the path of a new temporary file. The host frees the path and deletes the file.
class KQDRAVO_API KQCGMAdapter : public KQAdapter {
public:
    KQCGMAdapter();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();

protected:
    explicit KQCGMAdapter(const AdapterType& type) : KQAdapter{type} {}

    void LoadHandles(Handles& output, dravo_api::Result& result) override;
    void LocateObjects(const Handles& inputs, const dravo_api::String& control, Handles& output,
                       dravo_api::Result& result) override;
};

/// "BexaCGM": the same for drawings of the older product.
class KQDRAVO_API KQBexaCGMAdapter : public KQCGMAdapter {
public:
    KQBexaCGMAdapter();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();
};

/// "BexaYRN": XML data of the older product, answered as a DOM context. The host destroys the context.
class KQDRAVO_API KQYRNRepresentation : public KQAdapter {
public:
    KQYRNRepresentation();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();

protected:
    void LoadHandles(Handles& output, dravo_api::Result& result) override;
    void LocateObjects(const Handles& inputs, const dravo_api::String& control, Handles& output,
                       dravo_api::Result& result) override;
};

}  // namespace dravo_adapter
