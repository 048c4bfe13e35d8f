#include "kqhost/memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kqhost/error.h"
#include "kqhost/text.h"

namespace {

void* orRaise(void* block) {
    if (!block) ERROR_exception(errorOutOfMemory);
    return block;
}

// The C library may answer null for an empty block, which would read as a failure.
std::size_t atLeastOne(std::size_t size) { return std::max<std::size_t>(size, 1); }

}  // namespace

void* SM_alloc(std::size_t size) { return orRaise(std::malloc(atLeastOne(size))); }

void* SM_calloc(std::size_t count, std::size_t size) {
    return orRaise(std::calloc(atLeastOne(count), atLeastOne(size)));
}

void* SM_alloc_persistent(std::size_t size) { return SM_alloc(size); }

void* SM_calloc_persistent(std::size_t count, std::size_t size) { return SM_calloc(count, size); }

char* SM_string_copy(const char* text) {
    if (!text) return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    return static_cast<char*>(std::memcpy(SM_alloc(size), text, size));
}

char* SM_string_copy_persistent(const char* text) { return SM_string_copy(text); }

char* SM_sprintf(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    return SM_string_copy(text.c_str());
}

void SM_free(void* block) { std::free(block); }
