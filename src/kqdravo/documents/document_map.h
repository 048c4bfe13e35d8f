#pragma once

#include <cstddef>
#include <map>

#include "dravo_api/Handle.h"

namespace dravo60 {
class DocumentBase;
}

namespace KQR::Dravo {

/// The documents that the host has been given and has not closed. A question never touches the document, which may
/// have been deleted; one that has been counts as absent, also when a new document has taken its address.
class DocumentMap {
public:
    enum class Ownership { Owned, Borrowed };

    void add(const dravo60::DocumentBase& document, Ownership ownership);
    void remove(const dravo60::DocumentBase* document) { entries_.erase(document); }

    bool contains(const dravo60::DocumentBase* document) const { return find(document) != nullptr; }
    bool owns(const dravo60::DocumentBase* document) const;
    /// Of the documents that are still alive.
    std::size_t size() const;

private:
    struct MapValue {
        dravo_api::WeakObject document;
        Ownership ownership;
    };

    const MapValue* find(const dravo60::DocumentBase* document) const;
    void dropDeleted();

    std::map<const dravo60::DocumentBase*, MapValue> entries_;
    /// The number of entries at which those of deleted documents are dropped next.
    std::size_t dropAt_ = 0;
};

DocumentMap& documentMap();

}  // namespace KQR::Dravo
