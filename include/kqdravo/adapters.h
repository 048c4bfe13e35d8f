#pragma once

#include <cstddef>

#include "dravo_api/Adapter.h"
#include "dravo_api/Handle.h"
#include "dravo_api/Result.h"
#include "kqdravo/export.h"
#include "kqhost/tag.h"
#include "kqhost/text.h"

struct DRAVO__occ_tag_data_s;

namespace KQR::Dravo::Migrated {
struct Step;
}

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

    /// Answers a DESTROY, once for the loaded and once for the located handles: frees the record behind each
    /// "ZJBODY", "OCC_TAG", "VZ_ATTR" and "ZJ" handle that has one. The handles stay in the list.
    virtual void DeleteHandles(Handles& handles);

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

    /// Behind a "QN" level: the solids of the feature that `context`, "part[@name='...']", names in the older
    /// product's data, as "ZJBODY" handles. Nothing for another context or when there is no such feature.
    virtual void getZJBodiesForQN(const dravo_api::String& context, Handles& output, dravo_api::Result& result);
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

/// "ZW": the host part of an item revision, or of a data-manager name. It locates one "TAG" handle, of 0 for no part.
class KQDRAVO_API KQZWDOCAdapter : public KQAdapter {
public:
    KQZWDOCAdapter();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();

protected:
    void LocateObjects(const Handles& inputs, const dravo_api::String& control, Handles& output,
                       dravo_api::Result& result) override;
};

/// "VZMGPRT": the objects of a migrated part, by the ids that the older product gave them. It follows a "ZW" level.
class KQDRAVO_API KQVZMIGPRTAdapter : public KQAdapter {
public:
    KQVZMIGPRTAdapter();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();

protected:
    void LoadHandles(Handles& output, dravo_api::Result& result) override;
    void LocateObjects(const Handles& inputs, const dravo_api::String& control, Handles& output,
                       dravo_api::Result& result) override;

private:
    /// Whether an "OCC" component has found a part occurrence; `occTag`, unless it is null, receives it.
    virtual bool isResolvingOcc(tag_t* occTag) const;

    /// Replaces `handles`, whose first one is where the walk starts, with what each component finds from the first
    /// handle that the one before found. It stops at the first error, and when a component finds nothing.
    /// `components` are the request's own split of its control string, which an override may change.
    virtual dravo_api::Result processControlStringComponents(dravo_api::Array<dravo_api::String>& components,
                                                             Handles& handles);

    /// @name Components
    ///
    /// A class derived from this adapter may take over any of them. Each resolves one component from `current`, the
    /// object that the one before found, and answers its errors. Those that find one object write its tag; the
    /// others append to `handles`, whose records the caller then owns.

    /// "OCC[@id='...']": a part occurrence by its label. Later components then find objects in that occurrence.
    virtual dravo_api::Result processForPartOccTag(tag_t current, const dravo_api::String& id, tag_t* tag);
    /// "INST[@id='...']": an instance by its label.
    virtual dravo_api::Result processForInstPartTag(tag_t current, const dravo_api::String& id, tag_t* tag);
    /// "ARRNG[@id='...']": an arrangement by its name.
    virtual dravo_api::Result processForArrngTag(tag_t current, const dravo_api::String& id, tag_t* tag);
    /// "MIGRATE/MAPZJ", or "MIGRATE/MAPZJ/Flat" for flat bodies only: the migrated bodies, as "ZJBODY" handles.
    virtual dravo_api::Result locateMigratedBodiesInPart(tag_t current, Handles& handles, bool flat);
    /// "origin", "xyplane", "yzplane", "zxplane", "xaxis", "yaxis" or "zaxis" of a datum coordinate system. `parent`
    /// is the record of the "OCC_TAG" handle that `current` came with, or null.
    virtual dravo_api::Result processForComponentOfEntity(tag_t current, const DRAVO__occ_tag_data_s* parent,
                                                          const dravo_api::String& component, Handles& handles);
    /// "WIREFRAME[@id='...']" or "REFGEOM[@id='...']": construction geometry by its label.
    virtual dravo_api::Result processForCgeomTag(tag_t current, const dravo_api::String& id, Handles& handles);
    /// "FEATURE[@id='...']": every feature of that id.
    virtual dravo_api::Result processForFeatureTag(tag_t current, const dravo_api::String& id, Handles& handles);
    /// "ATTR[@id='...']": a user attribute, as a "VZ_ATTR" handle.
    virtual dravo_api::Result processForVZAttribute(tag_t current, const dravo_api::String& id, Handles& handles);
    /// "GROUP[@id='...']": a group by its id.
    virtual dravo_api::Result processForDesignGroup(tag_t current, const dravo_api::String& id, Handles& handles);
    /// "CONSTR[@id='...']": a constraint, as an "OM_OBJ" handle.
    virtual dravo_api::Result processForConstraint(tag_t current, const dravo_api::String& id, Handles& handles);
    /// "PT[@id='...']", "PT[@help='x y z']" or "PT[@center='...']": a connector point, found or made.
    virtual dravo_api::Result processForWFConnector(tag_t current, const dravo_api::Array<dravo_api::String>& keys,
                                                    const dravo_api::Array<dravo_api::String>& values,
                                                    Handles& handles);

    /// The occurrence part of `current`: a part's, a part occurrence's, an instance's or an arrangement's.
    virtual dravo_api::Result askOccPartFromTag(tag_t current, tag_t* occPart);
    /// The part occurrence labelled `id` among those of an arrangement.
    virtual dravo_api::Result askPartOccTagFromArrng(tag_t arrangement, const dravo_api::String& id, tag_t* tag);
    /// The migrated bodies of `part`, only those of `occurrence` unless that is NULL_TAG, as "ZJBODY" handles.
    virtual dravo_api::Result locateMigratedBrep(tag_t part, tag_t occurrence, Handles& handles, bool flat);
    /// A new point at `point`, in the part's units: in a part; on a curve, near it for the kind "help" and at the
    /// centre of a circle or a conic for "center". NULL_TAG after an error.
    virtual tag_t createWFConnectorSmartPoint(tag_t entity, const char* kind, const double point[3],
                                              dravo_api::Result& result);
    /// Frees the records of the handles that this adapter answered, as every adapter does.
    void DeleteHandles(Handles& handles) override;

    friend struct KQR::Dravo::Migrated::Step;

    dravo_api::Result processComponent(const dravo_api::Array<dravo_api::String>& components, std::size_t& next,
                                       const DRAVO__occ_tag_data_s& parent, Handles& handles);

    /// What the last "OCC" component found. It holds for later requests too.
    tag_t occTag_ = NULL_TAG;
};

/// "NGID": the part occurrence that the NGID text of an external reference names. It answers a GET with one "OM_OBJ"
/// handle, whose data is the occurrence as a KQR::OM::TaggedObject, or null.
class KQDRAVO_API NGIDDOCAdapter : public KQAdapter {
public:
    NGIDDOCAdapter();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();

protected:
    void GetHandles(dravo_api::Configuration* configuration, Handles& output, dravo_api::Result& result) override;
};

/// "VZTag": a host object by its name in the visualisation format. It locates a pair of "TAG" handles: the part
/// occurrence, or 0, and then the object.
class KQDRAVO_API VZTagDOCAdapter : public KQAdapter {
public:
    VZTagDOCAdapter();
    static dravo_api::PluginDescriptor* GetStaticPluginDescriptor();

    /// The node name for the next path that names no part, which uses it up.
    static KQR::UString NGIDGetPartInfo();
    static void NGIDSetPartInfo(const KQR::UString& partName);

protected:
    void LoadHandles(Handles& output, dravo_api::Result& result) override;
    void LocateObjects(const Handles& inputs, const dravo_api::String& control, Handles& output,
                       dravo_api::Result& result) override;

private:
    static dravo_api::String takePartInfoInto(const dravo_api::String& control);

    static KQR::UString m_ContextPartString;
};

}  // namespace dravo_adapter
