#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "dravo_api/Adapter.h"
#include "dravo_api/Plugin.h"

namespace dravo_api {

/// All plug-ins. Of two with one name, or one extension, the later one wins.
class PluginRegistry {
public:
    static PluginRegistry& get();

    void add(const LinkNode* source, LinkNode::Callback describe);
    void withdraw(const LinkNode* source);
    void setCallback(PluginDescriptorCallback* callback) { callback_ = callback; }

    PluginDescriptor* find(int type, std::string_view name);
    Plugin* sharedInstance(int type, const String& name);
    void deleteSharedAdapters();

    /// A new adapter, after the callback has had its chance to load it; null when there is none for that format.
    std::unique_ptr<Adapter> makeAdapter(const String& format);

    /// Empty when nothing claims the extension.
    String formatOfExtension(std::string_view extension);

    /// Whether the plug-in's properties say that its LOAD answers depend on the file alone.
    bool loadDependsOnFile(const PluginDescriptor& descriptor) const;

private:
    struct Entry {
        /// Null once it is withdrawn. The descriptor stays, as instances point at it.
        const LinkNode* source;
        std::unique_ptr<PluginDescriptor> descriptor;
        Array<String> extensions;
        bool loadDependsOnFile;
    };

    std::vector<Entry> entries_;
    PluginDescriptorCallback* callback_ = nullptr;
};

}  // namespace dravo_api
