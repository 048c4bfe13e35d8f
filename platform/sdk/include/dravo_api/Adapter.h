#pragma once

#include "dravo_api/Plugin.h"
#include "dravo_api/Pointer.h"

namespace dravo_api {

enum AdapterOperation : int {
    DRAVO_OP_ADAPTER_IMPORT = 1,
    DRAVO_OP_ADAPTER_EXPORT = 2,
    DRAVO_OP_ADAPTER_GET = 3,
    DRAVO_OP_ADAPTER_LOAD = 4,
    DRAVO_OP_ADAPTER_SAVE = 5,
    DRAVO_OP_ADAPTER_LOCATE = 6,
    DRAVO_OP_ADAPTER_DESTROY = 7,
    DRAVO_OP_ADAPTER_RESET = 8,
    DRAVO_OP_ADAPTER_CLONE = 9,
    DRAVO_OP_ADAPTER_INITIALISE = 10,
    DRAVO_OP_ADAPTER_TERMINATE = 11,
};

/// Serves one level of a reference. The SDK makes a fresh chain of adapters for each reference, with its own file
/// adapter first when a file is named, and talks to the last one: LOAD, then LOCATE with that level's control string
/// unless it is empty. When the referring document dies, that adapter gets one DESTROY, with the loaded handles in
/// PluginDataHandles and the located ones in PluginDataLocatedHandles.
///
/// LOAD has the object that holds the reference in PluginDataObject, null without one. When the last adapter's
/// descriptor has the property "LOAD_REUSE" set to "FILE", and the chain has read the file of the reference, the other
/// references of that document into the same file and levels, whatever their last control string, are located in the
/// same answer without a LOAD, until one of its handles is deregistered. No answer is reused between documents, nor
/// one that read no file.
///
/// IMPORT answers a document in PluginDataHandles. When that dies, the adapter gets a DESTROY with the data handles
/// that it registered with the resolver during the import. EXPORT has PluginDataObject and PluginDataPointer.
class DRAVO_SDK_API Adapter : public Plugin {
public:
    static PluginDescriptor* GetStaticPluginDescriptor();
    PluginDescriptor* GetPluginDescriptor() const override { return GetStaticPluginDescriptor(); }

    /// Fails an EXPORT, and answers nothing to any other operation.
    void Process(PluginProcessData* data) override;

    /// The adapter of the enclosing level; null at the outermost.
    Adapter* GetPrevious() const { return previous_; }
    /// The name of its plug-in; empty for the file adapter.
    const String& GetFormat() const { return GetPluginDescriptor()->GetName(); }
    /// The text before its level, which is what it asks the previous adapter for: the previous level's control
    /// string, or the file's name. For the file adapter it is the absolute folder.
    const String& GetContext() const { return context_; }
    /// The absolute pointer up to this level, without the level's control string.
    void ConstructPointer(Pointer& pointer) const { pointer = pointer_; }

private:
    friend class AdapterChain;

    Adapter* previous_ = nullptr;
    String context_;
    Pointer pointer_;
};

}  // namespace dravo_api
