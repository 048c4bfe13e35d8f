#include "documents/document_map.h"

#include <algorithm>

#include "dravo60/dravo60.h"

namespace KQR::Dravo {
namespace {

constexpr std::size_t fewestEntriesToDrop = 16;

constexpr auto isOfDeletedDocument = [](const auto& entry) { return entry.second.document.Get() == nullptr; };

}  // namespace

void DocumentMap::add(const dravo60::DocumentBase& document, Ownership ownership) {
    if (entries_.size() >= dropAt_) dropDeleted();
    entries_.insert_or_assign(&document, MapValue{dravo_api::WeakObject{&document}, ownership});
}

bool DocumentMap::owns(const dravo60::DocumentBase* document) const {
    const MapValue* value = find(document);
    return value && value->ownership == Ownership::Owned;
}

std::size_t DocumentMap::size() const {
    const auto deleted = std::ranges::count_if(entries_, isOfDeletedDocument);
    return entries_.size() - static_cast<std::size_t>(deleted);
}

const DocumentMap::MapValue* DocumentMap::find(const dravo60::DocumentBase* document) const {
    const auto entry = entries_.find(document);
    return entry != entries_.end() && entry->second.document.Get() ? &entry->second : nullptr;
}

/// A host may delete a document without closing it. Its entry goes once the map has doubled, so that dropping costs
/// each load a constant time.
void DocumentMap::dropDeleted() {
    std::erase_if(entries_, isOfDeletedDocument);
    dropAt_ = std::max(fewestEntriesToDrop, 2 * entries_.size());
}

DocumentMap& documentMap() {
    static DocumentMap map;
    return map;
}

}  // namespace KQR::Dravo
