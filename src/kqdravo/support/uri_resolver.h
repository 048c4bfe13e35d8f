#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>

#include "dravo_api/URIResolver.h"

namespace dravo_api {

/// Decides which references the SDK may follow. There is at most one; closing a document deletes it, so a pointer to
/// it must not be kept across anything that may close one.
class KQURIResolver final : public URIResolver {
public:
    KQURIResolver();
    ~KQURIResolver() override;

    /// Made with the default lists when there is none. Null until the module is initialised.
    static KQURIResolver* GetInstance();

    PluginDescriptor* GetPluginDescriptor() const override;
    void Process(PluginProcessData* data) override;

    /// A format may be listed several times, and a removal takes out one entry of exactly that spelling.
    void AddAllowedFormat(const char* format);
    void RemoveAllowedFormat(const char* format);
    /// In any letter case.
    bool IsFormatAllowed(const char* format) const;

    void SetAllowedURIs(const char* const* uris, int count);
    void ClearAllowedURIs();
    /// Compares fragments only.
    bool IsURIAllowed(const Pointer& location) const;

    /// Differs from that of every earlier resolver, which its address need not, and is greater.
    std::uint64_t GetSerialNumber() const { return serialNumber_; }
    /// That of the latest resolver made, alive or not; 0 before the first.
    static std::uint64_t GetLatestSerialNumber();

private:
    bool IsReferenceAllowed(const PluginProcessData& question) const;

    std::set<String> allowedFragments_;
    Array<String> allowedFormats_{"eZJ", "DRAVO", "ZW", "VZMGPRT", "KQPrt"};
    std::uint64_t serialNumber_;
};

}  // namespace dravo_api

namespace KQR::Dravo {

/// Lets references of these formats be followed while it lives, or until the resolver is deleted.
class AllowedFormats {
public:
    AllowedFormats(std::initializer_list<const char*> formats);
    AllowedFormats(const AllowedFormats&) = delete;
    AllowedFormats& operator=(const AllowedFormats&) = delete;
    ~AllowedFormats();

private:
    dravo_api::Array<dravo_api::String> formats_;
    std::uint64_t resolverSerialNumber_ = 0;
};

/// Makes the module's resolver the one that the SDK consults while it lives, and gives access to its registry.
class ResolverScope : public dravo_api::URIResolverRef {
public:
    ResolverScope() : URIResolverRef{dravo_api::KQURIResolver::GetInstance()} {}
};

}  // namespace KQR::Dravo
