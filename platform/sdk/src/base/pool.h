#pragma once

#include <cstddef>
#include <limits>
#include <new>

// Blocks of up to 512 bytes come from chunks of the pool, and blocks of 2 MB or more straight from large pages of the
// system; those between, from the heap.
namespace dravo_api::detail::pool {

/// What every block is aligned to, at the least.
constexpr std::size_t blockAlignment = 8;

/// Throws std::bad_alloc.
void* allocate(std::size_t size);

/// `size` is the one that the block was allocated with.
void release(void* block, std::size_t size) noexcept;

/// For containers that grow large, such as an index of ids: their memory is faulted in a large page at a time.
template <class T>
struct ContainerAllocator {
    static_assert(alignof(T) <= blockAlignment);
    using value_type = T;

    ContainerAllocator() = default;
    template <class Other>
    ContainerAllocator(const ContainerAllocator<Other>& /*other*/) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length{};
        return static_cast<T*>(pool::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { pool::release(block, count * sizeof(T)); }

    friend bool operator==(const ContainerAllocator& /*left*/, const ContainerAllocator& /*right*/) = default;
};

}  // namespace dravo_api::detail::pool
