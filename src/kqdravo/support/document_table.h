#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "dravo_api/Handle.h"

namespace dravo_api {
class Object;
}

namespace KQR::Dravo {

/// Values by document. A document that has gone has none, and a later document at its address starts anew. Entries of
/// documents that have gone are dropped once the table has doubled, so that it costs what the open documents hold.
template <class Value>
class DocumentTable {
public:
    /// Called with the address and value of each entry that is dropped or started anew.
    using Dropped = void (*)(const dravo_api::Object* address, Value& value);

    explicit DocumentTable(Dropped dropped = nullptr) : dropped_{dropped} {}

    /// The value of `document`, a live one; made when it has none.
    Value& operator[](const dravo_api::Object& document) {
        const dravo_api::WeakObject weak{&document};
        auto [entry, isNew] = entries_.try_emplace(&document);
        if (!isNew && entry->second.document == weak) return entry->second.value;
        if (!isNew) drop(entry->first, entry->second);
        entry->second = {weak, Value{}};
        if (isNew) sweepIfGrown();
        return entries_.at(&document).value;
    }

    /// Null when `document`, a live one, has none.
    Value* find(const dravo_api::Object& document) {
        const auto entry = entries_.find(&document);
        const bool isOwn = entry != entries_.end() && entry->second.document == dravo_api::WeakObject{&document};
        return isOwn ? &entry->second.value : nullptr;
    }

    /// The value of the live document at `address`, if it has one. Safe for any address.
    const Value* findLive(const dravo_api::Object* address) const {
        const auto entry = entries_.find(address);
        const bool isLive = entry != entries_.end() && entry->second.document.Get() == address;
        return isLive ? &entry->second.value : nullptr;
    }

    /// The value of `document`, which was at `address` and may have gone since.
    const Value* find(const dravo_api::Object* address, const dravo_api::WeakObject& document) const {
        const auto entry = entries_.find(address);
        return entry != entries_.end() && entry->second.document == document ? &entry->second.value : nullptr;
    }

private:
    struct Entry {
        dravo_api::WeakObject document;
        Value value;
    };

    void drop(const dravo_api::Object* address, Entry& entry) {
        if (dropped_) dropped_(address, entry.value);
    }

    void sweepIfGrown() {
        if (entries_.size() < 2 * std::max(liveAfterSweep_, minimumSweep)) return;
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            if (entry->second.document.Get() == entry->first) {
                ++entry;
                continue;
            }
            drop(entry->first, entry->second);
            entry = entries_.erase(entry);
        }
        liveAfterSweep_ = entries_.size();
    }

    static constexpr std::size_t minimumSweep = 32;

    std::unordered_map<const dravo_api::Object*, Entry> entries_;
    std::size_t liveAfterSweep_ = 0;
    Dropped dropped_;
};

}  // namespace KQR::Dravo
