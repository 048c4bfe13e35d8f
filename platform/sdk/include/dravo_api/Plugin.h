#pragma once

#include <array>
#include <utility>

#include "dravo_api/Allocator.h"
#include "dravo_api/LinkNode.h"
#include "dravo_api/String.h"

namespace dravo_api {

class Configuration;
class PluginDescriptor;

enum PluginType : int { PluginTypeAdapter = 1, PluginTypeURIResolver = 3 };

enum PluginProcessDataSlot : int {
    PluginDataResult = 0,           ///< Result
    PluginDataConfiguration = 1,    ///< Configuration
    PluginDataObject = 2,           ///< Object: the holder of a reference, also for LOAD; or what is exported
    PluginDataPointer = 4,          ///< Pointer
    PluginDataFlags = 5,            ///< int
    PluginDataAnswer = 6,           ///< int
    PluginDataStream = 7,           ///< KQR::System::CFI::IStream*, which the asker releases
    PluginDataLocation = 9,         ///< String
    PluginDataHandles = 10,         ///< Array<Handle>
    PluginDataLocatedHandles = 11,  ///< Array<Handle>
    PluginDataControlString = 12,   ///< String
};

/// A request to a plug-in: an operation code, and slots that point at its arguments and answers.
class PluginProcessData {
public:
    explicit PluginProcessData(int operation) : operation_{operation} {}

    int GetOperation() const { return operation_; }

    /// Null for a slot that is not set.
    template <class T>
    T* Get(PluginProcessDataSlot slot) const {
        return static_cast<T*>(slots_[slot]);
    }

    PluginProcessData& Set(PluginProcessDataSlot slot, const void* argument) {
        slots_[slot] = const_cast<void*>(argument);
        return *this;
    }

private:
    int operation_;
    std::array<void*, PluginDataControlString + 1> slots_{};
};

class DRAVO_SDK_API Plugin : public Allocator {
public:
    virtual PluginDescriptor* GetPluginDescriptor() const = 0;
    virtual ~Plugin() = default;
    virtual void Process(PluginProcessData* data) = 0;
};

/// Is asked for a plug-in before the SDK makes it, so that the library that has it can be loaded on demand.
class DRAVO_SDK_API PluginDescriptorCallback {
public:
    virtual ~PluginDescriptorCallback() = default;
    /// Non-zero when it has made that plug-in available.
    virtual int operator()(const int& type, const String& name) = 0;
};

/// What the SDK knows of a plug-in; a LinkNode's callback fills it. It lives as long as the process.
class DRAVO_SDK_API PluginDescriptor {
public:
    using InstanceFunction = Plugin* (*)();
    /// Sets "FORMAT", "DESCRIPTION" and "FILE_EXTENSIONS" (separated by ';'). An adapter whose LOAD answers depend on
    /// nothing but the file that it reads also sets "LOAD_REUSE" to "FILE"; see Adapter. The SDK reads them when the
    /// plug-in is registered.
    using PropertiesFunction = void (*)(PluginDescriptor* descriptor, Configuration* properties);

    /// The callback is not owned; null withdraws it.
    static void RegisterCallback(PluginDescriptorCallback* callback);

    /// The plug-in of that type and name (in any letter case) that was registered last, or null. The callback is
    /// not asked.
    static PluginDescriptor* Find(int type, const String& name = {});

    /// The shared instance of that plug-in, made on first use; null when there is no such plug-in.
    static Plugin* GetInstance(int type, const String& name = {});

    void SetType(int type) { type_ = type; }
    void SetName(String name) { name_ = std::move(name); }
    /// Says which interface the instances have: Adapter's or URIResolver's static descriptor.
    void SetBase(const PluginDescriptor* base) { base_ = base; }
    void SetInstanceFunction(InstanceFunction function) { instanceFunction_ = function; }
    void SetPropertiesFunction(PropertiesFunction function) { propertiesFunction_ = function; }

    int GetType() const { return type_; }
    const String& GetName() const { return name_; }
    void GetProperties(Configuration& properties);

    /// For a plug-in's destructor: forgets `instance` if it is the shared one.
    void RemoveInstance(const Plugin* instance);

private:
    friend class PluginRegistry;

    int type_ = 0;
    String name_;
    const PluginDescriptor* base_ = nullptr;
    InstanceFunction instanceFunction_ = nullptr;
    PropertiesFunction propertiesFunction_ = nullptr;
    Plugin* instance_ = nullptr;
};

}  // namespace dravo_api
