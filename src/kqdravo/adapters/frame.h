#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dravo_api/LinkNode.h"
#include "kqdravo/adapters.h"
#include "kqhost/stream.h"

namespace dravo_adapter {

/// What tells one class of adapters from the others.
struct AdapterType {
    const char* format;
    const char* description;
    const char* fileExtensions = nullptr;
    /// Whether a LOAD that reads the reference's file answers what that holds and nothing else: then the SDK may answer
    /// it again to the document's other references into the file.
    bool loadDependsOnFile = false;
    /// Starts the lines of its trace; null for an adapter without one.
    const char* traceName = nullptr;
    /// A LOCATE that lacks a slot which is not needed goes ahead with an empty one.
    bool locateNeedsInputs = true;
    bool locateNeedsControl = true;
    /// Null until the SDK is initialised.
    dravo_api::PluginDescriptor* descriptor = nullptr;
};

int describePlugin(AdapterType& type, dravo_api::PluginDescriptor* descriptor,
                   dravo_api::PluginDescriptor::InstanceFunction makeInstance,
                   dravo_api::PluginDescriptor::PropertiesFunction askProperties);

void writeProperties(const AdapterType& type, dravo_api::Configuration& properties);

/// A static one registers `AdapterClass` with the SDK:
///
///     AdapterType type{.format = "KQPrt", .description = "VZ part"};
///     const PluginLink<KQPrtAdapter, type> link;
template <class AdapterClass, AdapterType& type>
class PluginLink {
    static dravo_api::Plugin* makeInstance() { return new AdapterClass; }

    static void askProperties(dravo_api::PluginDescriptor*, dravo_api::Configuration* properties) {
        writeProperties(type, *properties);
    }

    static int init(void* descriptor) {
        return describePlugin(type, static_cast<dravo_api::PluginDescriptor*>(descriptor), makeInstance, askProperties);
    }

    dravo_api::LinkNode node_{init, dravo_api::LinkNodePluginDescriptor};
};

/// The flags of a GET, which say what is wanted.
namespace want {
constexpr int stream = 0x10001;
constexpr int handles = 0x20000;
constexpr int streamOrHandles = stream | handles;
}  // namespace want

struct ReleaseStream {
    void operator()(KQR::System::CFI::IStream* stream) const { stream->Release(); }
};
using Stream = std::unique_ptr<KQR::System::CFI::IStream, ReleaseStream>;

constexpr int streamChunkSize = 1024;

/// The bytes up to the stream's end, or up to a failed read.
std::string readAll(KQR::System::CFI::IStream& stream);

/// The LOAD that an adapter is answering, while it does; an adapter that sends itself a LOAD answers another one.
class LoadScope {
public:
    explicit LoadScope(const dravo_api::PluginProcessData& request);
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;
    ~LoadScope();

    /// The object that holds the reference; null without one, or outside a LOAD.
    static const dravo_api::Object* holder();

private:
    const dravo_api::PluginProcessData& request_;
    const LoadScope* outer_;
};

/// Sends an adapter's requests to the level that encloses it. They share the asker's result and carry an empty
/// configuration. At the outermost level nothing is sent, and the answers are empty.
class EnclosingLevel {
public:
    EnclosingLevel(const dravo_api::Adapter& asker, dravo_api::Result& result) : asker_{asker}, result_{result} {}

    bool exists() const { return asker_.GetPrevious() != nullptr; }
    /// In any letter case.
    bool hasFormat(const char* format) const;

    /// The stream of the asker's context; null when there is none or the result is not OK. With `handles`, the level
    /// may append its answer there instead.
    Stream getStream(Handles* handles = nullptr) const;

    /// `configuration` replaces the empty one.
    void getHandles(Handles& output, dravo_api::Configuration* configuration = nullptr) const;

    Handles load() const;

    /// Locates the asker's context among `inputs`, which may be null.
    void locate(const Handles* inputs, Handles& output) const;

    /// The host tag that the level locates first for the asker's context, or 0.
    std::uint32_t locateTag() const;

private:
    void send(dravo_api::PluginProcessData& request) const;

    const dravo_api::Adapter& asker_;
    dravo_api::Result& result_;
};

}  // namespace dravo_adapter
