#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "dravo_api/Object.h"

namespace dravo_api::detail {

/// Empty when the object has none.
std::string_view idOf(const Object& object);

/// Objects by id, open-addressed. It keeps no ids of its own, so an object must keep its id while it is in the index.
class IdIndex {
public:
    Object* find(std::string_view id) const;
    /// False when the id is taken.
    bool insert(Object& object);
    /// False when the object is not in the index.
    bool erase(const Object& object);

private:
    struct Slot {
        std::size_t hash = 0;
        Object* object = nullptr;
    };

    /// The slot that holds the id, or the empty one where it belongs.
    std::size_t positionOf(std::string_view id, std::size_t hash) const;
    std::size_t wrap(std::size_t position) const { return position & (slots_.size() - 1); }
    void grow();

    /// A power of two of them, at most three quarters full.
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace dravo_api::detail
