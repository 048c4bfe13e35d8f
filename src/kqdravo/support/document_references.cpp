#include "support/document_references.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "dravo_api/Object.h"
#include "dravo_api/URIResolver.h"
#include "support/document_table.h"
#include "support/text.h"
#include "support/uri_resolver.h"

namespace KQR::Dravo {
namespace {

using dravo_api::Object;

struct NotedDocument {
    /// Empty when the SDK does not know it.
    std::string source;
    /// The latest resolver made when the document was first noted. It was loaded while that one or an earlier one
    /// lived.
    std::uint64_t notedUnder = 0;
    /// The files that its references lead into, each with the earliest resolver that allowed one.
    std::unordered_map<std::string, std::uint64_t> referredFiles;
};

/// The noted documents by source.
auto& documentsFrom() {
    static auto& documents = *new std::unordered_map<std::string, std::unordered_set<const Object*>>;
    return documents;
}

void unindex(const Object* address, NotedDocument& noted) {
    const auto at = documentsFrom().find(noted.source);
    if (at == documentsFrom().end()) return;
    at->second.erase(address);
    if (at->second.empty()) documentsFrom().erase(at);
}

auto& notedDocuments() {
    static auto& documents = *new DocumentTable<NotedDocument>{unindex};
    return documents;
}

std::string sourceOf(const Object& document) {
    const dravo_api::URIResolverRef resolver;
    dravo_api::Pointer origin;
    if (resolver->FindPointer(dravo_api::Handle{&document}, origin).HasError()) return {};
    return std::string{origin.GetFullPath().View()};
}

NotedDocument& entryOf(const Object& document) {
    if (NotedDocument* noted = notedDocuments().find(document)) return *noted;
    std::string source = sourceOf(document);
    NotedDocument& noted = notedDocuments()[document];
    noted.notedUnder = dravo_api::KQURIResolver::GetLatestSerialNumber();
    if (!source.empty()) documentsFrom()[source].insert(&document);
    noted.source = std::move(source);
    return noted;
}

/// A file of the SDK's own format, named alone or by its first level.
bool leadsToDocument(const dravo_api::Pointer& target) {
    const auto& levels = target.GetLevels();
    return equalsIgnoringCase(levels.empty() ? target.GetFormat() : levels.front().format, "DRAVO");
}

}  // namespace

const Object& outermostOwner(const Object& object) {
    const Object* owner = &object;
    while (owner->GetOwner()) owner = owner->GetOwner();
    return *owner;
}

void noteReferenceOutOf(const Object& holder, const dravo_api::Pointer& target, std::uint64_t resolver) {
    if (!leadsToDocument(target)) return;
    std::string file{target.GetFullPath().View()};
    if (file.empty()) return;
    auto& referredFiles = entryOf(outermostOwner(holder)).referredFiles;
    const auto [entry, isNew] = referredFiles.try_emplace(std::move(file), resolver);
    if (!isNew) entry->second = std::min(entry->second, resolver);
}

void noteDocument(const Object& document) { entryOf(document); }

std::vector<const Object*> documentsReachedFrom(const void* address) {
    const auto* document = static_cast<const Object*>(address);
    if (!notedDocuments().findLive(document)) return {};
    std::vector<const Object*> reached{document};
    std::unordered_set<const Object*> seen{document};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const NotedDocument* noted = notedDocuments().find(*reached[next]);
        if (!noted) continue;
        for (const auto& [file, resolver] : noted->referredFiles) {
            const auto at = documentsFrom().find(file);
            if (at == documentsFrom().end()) continue;
            for (const Object* candidate : at->second) {
                const NotedDocument* other = notedDocuments().findLive(candidate);
                if (other && other->notedUnder >= resolver && seen.insert(candidate).second) {
                    reached.push_back(candidate);
                }
            }
        }
    }
    return reached;
}

}  // namespace KQR::Dravo
