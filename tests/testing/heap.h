#pragma once

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

// Present only in a program that runs under a sanitizer, whose allocator replaces the C library's.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace kqtest {

/// The bytes of the mappings for which large pages were advised, which is how the SDK maps its objects and large
/// blocks; the C library's heap advises none.
inline std::size_t bytesInLargePageMappings() {
    std::ifstream mappings{"/proc/self/smaps"};
    std::size_t total = 0;
    std::size_t kilobytes = 0;
    for (std::string line; std::getline(mappings, line);) {
        if (line.starts_with("Size:")) kilobytes = std::stoul(line.substr(5));
        if (line.starts_with("VmFlags:") && (line + ' ').find(" hg ") != std::string::npos) total += kilobytes * 1024;
    }
    return total;
}

inline std::size_t heapBytesInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd + bytesInLargePageMappings();
}

}  // namespace kqtest
