#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "base/pool.h"
#include "dravo_api/Object.h"

namespace dravo_api::detail {

/// Empty when the object has none.
std::string_view idOf(const Object& object);

/// Objects by id, open-addressed. It keeps no ids of its own, so an object must keep its id while it is in the index.
class IdIndex {
public:
    struct Entry {
        Entry() = default;
        Entry(std::string_view id, Object& holder);

        std::size_t hash = 0;
        Object* object = nullptr;
    };
    /// A load has one for each object with an id, so they grow large.
    using Entries = std::vector<Entry, pool::ContainerAllocator<Entry>>;

    Object* find(std::string_view id) const;
    /// False when the id is taken.
    bool insert(Object& object);
    /// Much faster than one by one. Answers the objects whose ids were taken.
    std::vector<Object*> insertAll(std::span<const Entry> entries);
    /// False when the object is not in the index.
    bool erase(const Object& object);

private:
    /// The slot of that hash whose id `isWanted`, or the empty one where it belongs.
    template <class IsWanted>
    std::size_t search(std::size_t hash, IsWanted isWanted) const;
    std::size_t positionOf(std::string_view id) const;
    std::size_t wrap(std::size_t position) const { return position & (slots_.size() - 1); }
    bool place(const Entry& entry);
    void makeRoomFor(std::size_t more);

    /// A power of two of them, at most three quarters full.
    Entries slots_;
    std::size_t count_ = 0;
};

}  // namespace dravo_api::detail
