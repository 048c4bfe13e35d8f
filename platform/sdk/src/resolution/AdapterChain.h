#pragma once

#include <memory>
#include <vector>

#include "dravo_api/Adapter.h"
#include "dravo_api/Object.h"

namespace dravo_api {

/// The adapters that serve one reference, from the outermost level to the last.
class AdapterChain {
public:
    /// `pointer` is absolute. `holder`, which may be null, is the object that has the reference. Only the control
    /// string of a level "DRAVO" refers to its document.
    AdapterChain(const Pointer& pointer, const Object* holder);
    ~AdapterChain();
    AdapterChain(AdapterChain&&) = default;

    /// False when no adapter serves one of the levels; such a chain takes no requests.
    bool isComplete() const { return isComplete_; }
    /// Whether the last level is the SDK's own, whose answers are objects of documents.
    bool endsInDocument() const { return endsInDocument_; }
    /// Whether an adapter has been given the file's stream.
    bool hasReadFile() const;
    /// Whether the last adapter's LOAD answers depend on the file alone, as its plug-in's properties say.
    bool loadDependsOnFile() const;

    /// The last level's.
    const String& control() const { return control_; }
    Pointer pointer() const { return adapters_.back()->pointer_; }

    /// Sends a request to the last adapter.
    void send(PluginProcessData request, Result& result, Configuration* configuration) const;

private:
    void append(std::unique_ptr<Adapter> adapter, String context, Pointer pointer);

    std::vector<std::unique_ptr<Adapter>> adapters_;
    String control_;
    bool isComplete_ = false;
    bool endsInDocument_ = false;
};

}  // namespace dravo_api
