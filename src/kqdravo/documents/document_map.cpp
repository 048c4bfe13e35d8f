#include "documents/document_map.h"

#include "dravo60/dravo60.h"

namespace KQR::Dravo {

void DocumentMap::add(const dravo60::DocumentBase& document, Ownership ownership) {
    entries_.insert_or_assign(&document, MapValue{dravo_api::WeakObject{&document}, ownership});
}

bool DocumentMap::owns(const dravo60::DocumentBase* document) const {
    const MapValue* value = find(document);
    return value && value->ownership == Ownership::Owned;
}

const DocumentMap::MapValue* DocumentMap::find(const dravo60::DocumentBase* document) const {
    const auto entry = entries_.find(document);
    return entry != entries_.end() && entry->second.document.Get() ? &entry->second : nullptr;
}

DocumentMap& documentMap() {
    static DocumentMap map;
    return map;
}

}  // namespace KQR::Dravo
