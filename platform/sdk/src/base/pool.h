#pragma once

#include <cstddef>

namespace dravo_api::detail::pool {

/// Throws std::bad_alloc.
void* allocate(std::size_t size);

/// `size` is the one that the block was allocated with.
void release(void* block, std::size_t size) noexcept;

}  // namespace dravo_api::detail::pool
