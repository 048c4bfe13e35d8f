#pragma once

#include <cstddef>

#include "kqhost/export.h"

// Memory that crosses between the host and a module. Whoever receives a block frees it with SM_free. An allocation
// never answers null: it raises errorOutOfMemory. Persistent blocks are those that must outlive an undo.

KQHOST_API void* SM_alloc(std::size_t size);
KQHOST_API void* SM_calloc(std::size_t count, std::size_t size);
KQHOST_API void* SM_alloc_persistent(std::size_t size);
KQHOST_API void* SM_calloc_persistent(std::size_t count, std::size_t size);

/// The copy of null is null.
KQHOST_API char* SM_string_copy(const char* text);
KQHOST_API char* SM_string_copy_persistent(const char* text);

KQHOST_API char* SM_sprintf(const char* format, ...) KQ_PRINTF(1, 2);

/// Accepts null.
KQHOST_API void SM_free(void* block);

namespace KQR::Memory {

/// The base of objects that one library makes and another deletes.
class CppMemory {
public:
    static void* operator new(std::size_t size) { return SM_alloc(size); }
    static void operator delete(void* block) { SM_free(block); }
};

}  // namespace KQR::Memory
