/*
 * Replaces the global operator new and delete, so that one chosen allocation can be made to fail.
 * The throwing and nothrow forms go through one counter, which a FailingAllocation starts from
 * zero and its destructor switches off. Another FailingAllocation clears the result of the one
 * before it.
 */
#include "callers/failing_allocations.h"

#include <cstdlib>
#include <new>

// The program's own operator new, which every library of the process calls. The aligned forms are left to the
// standard library, whose memory goes back to std::free too.

namespace {

std::size_t allocations = 0;
std::size_t failing = 0;
bool hasFailed = false;

void* allocate(std::size_t size) {
    // The count runs only while a failure is armed: with failing at 3, calls 1 and 2 succeed, 3
    // throws, and 4 succeeds because the count no longer equals 3.
    if (failing != 0 && ++allocations == failing) {
        hasFailed = true;
        throw std::bad_alloc{};
    }
    // malloc may answer null for 0 bytes, which would look like exhausted memory.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc{};
}

}  // namespace

namespace kqtest {

FailingAllocation::FailingAllocation(std::size_t failingAllocation) {
    allocations = 0;
    hasFailed = false;
    failing = failingAllocation;
}

FailingAllocation::~FailingAllocation() { failing = 0; }

bool FailingAllocation::failed() const { return hasFailed; }

}  // namespace kqtest

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
