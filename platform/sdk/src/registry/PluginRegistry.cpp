/*
 * Keeps the plug-in descriptors in one list and finds them by type and name or by file extension.
 * add appends an entry and withdraw only clears its source; lookups walk from the back over
 * entries that have a source, so withdrawing a newer plug-in brings an older one of the same name
 * back. find and formatOfExtension first run the registrations still queued in startup. The
 * PluginDescriptor functions for the callback, lookup and shared instance forward to this one
 * registry.
 */
#include "registry/PluginRegistry.h"

#include <algorithm>
#include <new>

#include "base/formats.h"
#include "base/immortal.h"
#include "base/text.h"
#include "dravo_api/Configuration.h"
#include "dravo_api/URIResolver.h"
#include "registry/startup.h"

namespace dravo_api {

using namespace detail;

namespace {

const PluginDescriptor* interfaceOf(int type) {
    if (type == PluginTypeAdapter) return Adapter::GetStaticPluginDescriptor();
    return type == PluginTypeURIResolver ? URIResolver::GetStaticPluginDescriptor() : nullptr;
}

/// What the registry keeps of a plug-in's properties.
struct Properties {
    Array<String> extensions;
    bool loadDependsOnFile;
};

Properties propertiesOf(PluginDescriptor& descriptor) {
    Configuration properties;
    descriptor.GetProperties(properties);
    return {properties.GetValue("FILE_EXTENSIONS").Split(";"),
            equalIgnoringCase(properties.GetValue("LOAD_REUSE").View(), "FILE")};
}

}  // namespace

PluginRegistry& PluginRegistry::get() { return immortal<PluginRegistry>(); }

void PluginRegistry::add(const LinkNode* source, LinkNode::Callback describe) {
    auto descriptor = std::make_unique<PluginDescriptor>();
    if (!describe(descriptor.get())) return;
    // The base is compared by address. It is tested for null first, because interfaceOf answers
    // null for an unknown type and a missing base would then match it.
    const bool isUsable =
        descriptor->instanceFunction_ && descriptor->base_ && descriptor->base_ == interfaceOf(descriptor->type_);
    auto [extensions, loadDependsOnFile] = propertiesOf(*descriptor);
    // An unusable plug-in is entered too, but with a null source, which find and formatOfExtension
    // skip.
    entries_.push_back({isUsable ? source : nullptr, std::move(descriptor), std::move(extensions), loadDependsOnFile});
}

void PluginRegistry::withdraw(const LinkNode* source) {
    for (auto& entry : entries_) {
        if (entry.source == source) entry.source = nullptr;
    }
}

PluginDescriptor* PluginRegistry::find(int type, std::string_view name) {
    runLateRegistrations();
    // With "Abc" and then "ABC" registered for one type, a search for "abc" gives the second.
    const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& entry) {
        return entry.source && entry.descriptor->type_ == type &&
               equalIgnoringCase(entry.descriptor->name_.View(), name);
    });
    return found == entries_.rend() ? nullptr : found->descriptor.get();
}

Plugin* PluginRegistry::sharedInstance(int type, const String& name) {
    auto* descriptor = find(type, name.View());
    if (!descriptor) return nullptr;
    // A null from the instance function is not remembered, so the next call tries again.
    if (!descriptor->instance_) descriptor->instance_ = descriptor->instanceFunction_();
    return descriptor->instance_;
}

void PluginRegistry::deleteSharedAdapters() {
    for (const auto& entry : entries_) {
        if (entry.source && entry.descriptor->type_ == PluginTypeAdapter) {
            // The pointer is cleared before the destructor runs, so a RemoveInstance call during
            // it finds nothing to clear.
            delete std::exchange(entry.descriptor->instance_, nullptr);
        }
    }
}

std::unique_ptr<Adapter> PluginRegistry::makeAdapter(const String& format) {
    // The callback must come before find: what a library that it loads has queued is registered by
    // find and so is found in this same call.
    if (callback_) (*callback_)(PluginTypeAdapter, format);
    const auto* descriptor = find(PluginTypeAdapter, format.View());
    if (!descriptor) return nullptr;
    auto* instance = descriptor->instanceFunction_();
    // Null is kept for a format without a plug-in, so a failed creation has to throw.
    if (!instance) throw std::bad_alloc{};
    return std::unique_ptr<Adapter>{static_cast<Adapter*>(instance)};
}

String PluginRegistry::formatOfExtension(std::string_view extension) {
    const auto matches = [&](const String& claimed) { return equalIgnoringCase(claimed.View(), extension); };
    // Both are answered before the list is searched, so a plug-in cannot claim them.
    if (matches("xml") || matches("dravo")) return dravoFormat;
    runLateRegistrations();
    const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& entry) {
        return entry.source && std::ranges::any_of(entry.extensions, matches);
    });
    return found == entries_.rend() ? String{} : found->descriptor->name_;
}

bool PluginRegistry::loadDependsOnFile(const PluginDescriptor& descriptor) const {
    // A descriptor that is not in the list, such as that of DocumentAdapter, gives false.
    return std::ranges::any_of(
        entries_, [&](const Entry& entry) { return entry.descriptor.get() == &descriptor && entry.loadDependsOnFile; });
}

void PluginDescriptor::RegisterCallback(PluginDescriptorCallback* callback) {
    PluginRegistry::get().setCallback(callback);
}

PluginDescriptor* PluginDescriptor::Find(int type, const String& name) {
    return PluginRegistry::get().find(type, name.View());
}

Plugin* PluginDescriptor::GetInstance(int type, const String& name) {
    return PluginRegistry::get().sharedInstance(type, name);
}

void PluginDescriptor::GetProperties(Configuration& properties) {
    if (propertiesFunction_) propertiesFunction_(this, &properties);
}

void PluginDescriptor::RemoveInstance(const Plugin* instance) {
    // Instances other than the shared one, such as those from makeAdapter, change nothing here.
    if (instance_ == instance) instance_ = nullptr;
}

}  // namespace dravo_api
