#include "support/uri_resolver.h"

#include <algorithm>
#include <new>

#include "dravo60/dravo60.h"
#include "kqdravo/document.h"
#include "support/document_references.h"
#include "support/errors.h"
#include "support/text.h"

namespace dravo_api {
namespace {

PluginDescriptor* resolverDescriptor = nullptr;
KQURIResolver* currentResolver = nullptr;
std::uint64_t resolversMade = 0;

Plugin* KQURIResolverPluginInstance() {
    if (!currentResolver) currentResolver = new KQURIResolver;
    return currentResolver;
}

int KQURIResolverPluginInit(void* context) {
    auto* descriptor = static_cast<PluginDescriptor*>(context);
    if (!descriptor) return 0;
    descriptor->SetType(PluginTypeURIResolver);
    descriptor->SetName({});
    descriptor->SetBase(URIResolver::GetStaticPluginDescriptor());
    descriptor->SetInstanceFunction(KQURIResolverPluginInstance);
    descriptor->SetPropertiesFunction([](PluginDescriptor*, Configuration*) {});
    resolverDescriptor = descriptor;
    return 1;
}

const LinkNode resolverLink{KQURIResolverPluginInit, LinkNodePluginDescriptor};

String formatOfReference(const Object* holder, const Pointer* pointer) {
    if (!holder) return {};
    if (const auto* representation = Cast<dravo60::Representation>(holder)) {
        return representation->GetFormat().ToString();
    }
    return pointer ? pointer->GetFormat() : String{};
}

}  // namespace

KQURIResolver::KQURIResolver() : serialNumber_{++resolversMade} {}

KQURIResolver::~KQURIResolver() {
    resolverDescriptor->RemoveInstance(this);
    currentResolver = nullptr;
}

KQURIResolver* KQURIResolver::GetInstance() {
    if (!currentResolver) PluginDescriptor::GetInstance(PluginTypeURIResolver);
    return currentResolver;
}

std::uint64_t KQURIResolver::GetLatestSerialNumber() { return resolversMade; }

PluginDescriptor* KQURIResolver::GetPluginDescriptor() const { return resolverDescriptor; }

void KQURIResolver::Process(PluginProcessData* data) {
    if (data->GetOperation() != DRAVO_OP_RESOLVER_ALLOW) return URIResolver::Process(data);
    int* answer = data->Get<int>(PluginDataAnswer);
    if (!answer) return;
    *answer = IsReferenceAllowed(*data);
    const auto* holder = data->Get<const Object>(PluginDataObject);
    const auto* pointer = data->Get<const Pointer>(PluginDataPointer);
    if (!*answer || !holder || !pointer || holder == data->Get<const Object>(PluginDataConfiguration)) return;
    try {
        KQR::Dravo::noteReferenceOutOf(*holder, *pointer, serialNumber_);
    } catch (const std::bad_alloc&) {
        // A reference that the library cannot note may lead to bodies that it could delete under the host.
        *answer = 0;
    }
}

void KQURIResolver::AddAllowedFormat(const char* format) { allowedFormats_.emplace_back(format); }

void KQURIResolver::RemoveAllowedFormat(const char* format) {
    const auto entry = std::find(allowedFormats_.begin(), allowedFormats_.end(), format);
    if (entry != allowedFormats_.end()) allowedFormats_.erase(entry);
}

bool KQURIResolver::IsFormatAllowed(const char* format) const {
    return std::ranges::any_of(
        allowedFormats_, [format](const String& allowed) { return KQR::Dravo::equalsIgnoringCase(allowed, format); });
}

void KQURIResolver::SetAllowedURIs(const char* const* uris, int count) {
    ClearAllowedURIs();
    for (int index = 0; index < count; ++index) allowedFragments_.insert(Pointer{uris[index]}.GetFragment());
}

void KQURIResolver::ClearAllowedURIs() { allowedFragments_.clear(); }

bool KQURIResolver::IsURIAllowed(const Pointer& location) const {
    if (allowedFragments_.empty() || allowedFragments_.contains({})) return true;
    const String fragment = location.GetFragment();
    return fragment.IsEmpty() || allowedFragments_.contains(fragment);
}

bool KQURIResolver::IsReferenceAllowed(const PluginProcessData& question) const {
    const auto* pointer = question.Get<const Pointer>(PluginDataPointer);
    const String format = formatOfReference(question.Get<const Object>(PluginDataObject), pointer);
    if (!format.IsEmpty() && !IsFormatAllowed(format)) return false;
    return !pointer || IsURIAllowed(*pointer);
}

}  // namespace dravo_api

using dravo_api::KQURIResolver;

namespace KQR::Dravo {

AllowedFormats::AllowedFormats(std::initializer_list<const char*> formats) : formats_(formats.begin(), formats.end()) {
    KQURIResolver* resolver = KQURIResolver::GetInstance();
    if (!resolver) return;
    resolverSerialNumber_ = resolver->GetSerialNumber();
    for (const char* format : formats) resolver->AddAllowedFormat(format);
}

AllowedFormats::~AllowedFormats() {
    KQURIResolver* resolver = dravo_api::currentResolver;
    if (!resolver || resolver->GetSerialNumber() != resolverSerialNumber_) return;
    for (const char* format : formats_) resolver->RemoveAllowedFormat(format);
}

}  // namespace KQR::Dravo

void DRAVO_document_set_allowed_uri_for_load(const char* const* uris, int count) try {
    if (KQURIResolver* resolver = KQURIResolver::GetInstance()) resolver->SetAllowedURIs(uris, uris ? count : 0);
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

void DRAVO_document_clear_allowed_uri() try {
    if (KQURIResolver* resolver = KQURIResolver::GetInstance()) resolver->ClearAllowedURIs();
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
