#pragma once

#include <cstddef>

#include "dravo_api/export.h"

namespace dravo_api {

/// Classes derived from this one are allocated from the SDK's pool. `new` answers null when memory has run out.
class DRAVO_SDK_API Allocator {
public:
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block, std::size_t size) noexcept;
};

}  // namespace dravo_api
