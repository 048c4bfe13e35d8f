#include "base/pool.h"

#include <array>
#include <cstdint>
#include <new>
#include <utility>

#include "dravo_api/Allocator.h"

#if defined(__SANITIZE_ADDRESS__)
#define DRAVO_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAVO_ADDRESS_SANITIZER
#endif
#endif

namespace dravo_api::detail::pool {
namespace {

// AddressSanitizer sees a use after a delete, and a leak, only in blocks of its own.
#ifdef DRAVO_ADDRESS_SANITIZER
constexpr std::size_t largestPooled = 0;
#else
constexpr std::size_t largestPooled = 512;
#endif

constexpr std::size_t granularity = 8;
constexpr std::size_t chunkAlignment = 64 * 1024;
// Leaves room for the heap's own header, so that chunks can lie back to back.
constexpr std::size_t chunkSize = chunkAlignment - 64;

struct FreeBlock {
    FreeBlock* next;
};

/// Heads a run of blocks of one size. A block finds its chunk by rounding its address down.
struct alignas(std::max_align_t) Chunk {
    explicit Chunk(std::size_t size) : blockSize{size} {}

    static Chunk& of(void* block) {
        const auto offset = reinterpret_cast<std::uintptr_t>(block) % chunkAlignment;
        return *reinterpret_cast<Chunk*>(static_cast<char*>(block) - offset);
    }

    bool isFull() const { return !freed && untouched + blockSize > chunkSize; }

    void* take() {
        ++live;
        if (freed) return std::exchange(freed, freed->next);
        return reinterpret_cast<char*>(this) + std::exchange(untouched, untouched + blockSize);
    }

    void give(void* block) {
        --live;
        freed = new (block) FreeBlock{freed};
    }

    std::size_t blockSize;
    std::size_t live = 0;
    std::size_t untouched = sizeof(Chunk);
    FreeBlock* freed = nullptr;
    Chunk* next = nullptr;
    Chunk* previous = nullptr;
};

/// The chunks of one block size that have room.
class Shelf {
public:
    void* take(std::size_t blockSize) {
        if (!first_) add(*new (::operator new (chunkSize, std::align_val_t{chunkAlignment})) Chunk{blockSize});
        void* block = first_->take();
        if (first_->isFull()) remove(*first_);
        return block;
    }

    void give(void* block) {
        Chunk& chunk = Chunk::of(block);
        if (chunk.isFull()) add(chunk);
        chunk.give(block);
        // The last chunk stays, so that making and deleting one object in turn does not go to the heap.
        if (chunk.live > 0 || (!chunk.next && !chunk.previous)) return;
        remove(chunk);
        ::operator delete (&chunk, std::align_val_t{chunkAlignment});
    }

private:
    void add(Chunk& chunk) {
        chunk.previous = nullptr;
        chunk.next = std::exchange(first_, &chunk);
        if (chunk.next) chunk.next->previous = &chunk;
    }

    void remove(Chunk& chunk) {
        if (chunk.next) chunk.next->previous = chunk.previous;
        (chunk.previous ? chunk.previous->next : first_) = chunk.next;
    }

    Chunk* first_ = nullptr;
};

constinit std::array<Shelf, largestPooled / granularity + 1> shelves;

bool isPooled(std::size_t size) { return size != 0 && size <= largestPooled; }

std::size_t shelfFor(std::size_t size) { return (size + granularity - 1) / granularity; }

}  // namespace

void* allocate(std::size_t size) {
    return isPooled(size) ? shelves[shelfFor(size)].take(shelfFor(size) * granularity) : ::operator new(size);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (isPooled(size)) return shelves[shelfFor(size)].give(block);
    ::operator delete(block);
}

}  // namespace dravo_api::detail::pool

namespace dravo_api {

void* Allocator::operator new(std::size_t size) noexcept {
    try {
        return detail::pool::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Allocator::operator delete(void* block, std::size_t size) noexcept { detail::pool::release(block, size); }

}  // namespace dravo_api
