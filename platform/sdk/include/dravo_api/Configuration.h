#pragma once

#include "dravo_api/Object.h"

namespace dravo_api {

/// A tree of settings, reached by keys such as "adapters/DRAVO/export/stylesheet"; empty segments of a key are skipped.
/// Each node has a text and may have a payload. Being an Object, it can be saved as XML.
class DRAVO_SDK_API Configuration : public Object {
public:
    Configuration();

    /// Sets a node, making it if need be and keeping its children. Answers it, or null for a key without segments.
    Configuration* Set(Key key, const String& value, void* payload = nullptr);

    /// The node at `key`, or null.
    Configuration* Get(Key key) const;

    String GetName() const;
    String GetValue() const;
    /// The text at `key`; empty when there is no such node.
    String GetValue(Key key) const;
    void* GetPayload() const { return payload_; }

private:
    Configuration* child(std::string_view name) const;

    void* payload_ = nullptr;
};

/// Makes a configuration the active one, which plug-ins are given when a call names none, while it lives.
class DRAVO_SDK_API ConfigurationRef : public Allocator {
public:
    explicit ConfigurationRef(Configuration* configuration);
    ~ConfigurationRef();
    ConfigurationRef(const ConfigurationRef&) = delete;
    ConfigurationRef& operator=(const ConfigurationRef&) = delete;

    /// That of the youngest ConfigurationRef, else one of the SDK's own. Never null.
    static Configuration* GetActiveConfiguration();

private:
    WeakObject configuration_;
};

}  // namespace dravo_api
