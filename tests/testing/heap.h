#pragma once

#include <malloc.h>

#include <cstddef>

// Present only in a program that runs under a sanitizer, whose allocator replaces the C library's.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace kqtest {

inline std::size_t heapBytesInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

}  // namespace kqtest
