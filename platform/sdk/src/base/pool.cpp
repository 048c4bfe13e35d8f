#include "base/pool.h"

#include <array>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

#include "base/os.h"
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
constexpr std::size_t smallestMapped = std::numeric_limits<std::size_t>::max();
#else
constexpr std::size_t largestPooled = 512;
constexpr std::size_t smallestMapped = 2 * 1024 * 1024;
#endif

constexpr std::size_t granularity = 8;
static_assert(granularity == blockAlignment);
/// Also their alignment, so that a block finds its chunk by rounding its address down.
constexpr std::size_t chunkSize = 64 * 1024;
/// A large page of the system, which a slab fills with chunks, so that the system maps them with few page faults.
constexpr std::size_t slabSize = 2 * 1024 * 1024;

struct FreePiece {
    FreePiece* next;
};

/// Hands out pieces of one size from a run of memory: those given back first, then those never touched, so that
/// memory is touched only once it is needed.
class Run {
public:
    Run(char* begin, char* end, std::size_t pieceSize) : untouched_{begin}, end_{end}, pieceSize_{pieceSize} {}

    bool isFull() const { return !freed_ && pieceSize_ > static_cast<std::size_t>(end_ - untouched_); }
    bool isUnused() const { return live_ == 0; }

    void* take() {
        ++live_;
        if (freed_) return std::exchange(freed_, freed_->next);
        return std::exchange(untouched_, untouched_ + pieceSize_);
    }

    void give(void* piece) {
        --live_;
        freed_ = new (piece) FreePiece{freed_};
    }

private:
    char* untouched_;
    char* end_;
    std::size_t pieceSize_;
    std::size_t live_ = 0;
    FreePiece* freed_ = nullptr;
};

/// A list that its members link themselves into.
template <class Member>
class List {
public:
    Member* first() const { return first_; }
    /// Whether `member`, which is on the list, is its only one.
    static bool isAlone(const Member& member) { return !member.next && !member.previous; }

    void add(Member& member) {
        member.previous = nullptr;
        member.next = std::exchange(first_, &member);
        if (member.next) member.next->previous = &member;
    }

    void remove(Member& member) {
        if (member.next) member.next->previous = member.previous;
        (member.previous ? member.previous->next : first_) = member.next;
    }

private:
    Member* first_ = nullptr;
};

/// Chunks from one mapping of the system. Its record lies outside, so that all chunks are alike.
struct Slab {
    explicit Slab(char* start) : pages{start}, chunks{start, start + slabSize, chunkSize} {}

    char* pages;
    Run chunks;
    Slab* next = nullptr;
    Slab* previous = nullptr;
};

/// Heads a chunk of blocks of one size.
struct alignas(std::max_align_t) Chunk {
    Chunk(Slab& from, std::size_t blockSize)
        : blocks{reinterpret_cast<char*>(this) + sizeof(Chunk), reinterpret_cast<char*>(this) + chunkSize, blockSize},
          slab{&from} {}

    static Chunk& of(void* block) {
        const auto offset = reinterpret_cast<std::uintptr_t>(block) % chunkSize;
        return *reinterpret_cast<Chunk*>(static_cast<char*>(block) - offset);
    }

    Run blocks;
    Slab* slab;
    Chunk* next = nullptr;
    Chunk* previous = nullptr;
};

/// The slabs that have room for a chunk. One goes back to the system once none of its chunks is in use, unless it is
/// the only one with room: so making and deleting an object in turn at the edge of the last slab does not map and
/// unmap it each time.
class Slabs {
public:
    Chunk& take(std::size_t blockSize) {
        if (!withRoom_.first()) withRoom_.add(make());
        Slab& slab = *withRoom_.first();
        auto& chunk = *new (slab.chunks.take()) Chunk{slab, blockSize};
        if (slab.chunks.isFull()) withRoom_.remove(slab);
        return chunk;
    }

    void give(Chunk& chunk) noexcept {
        Slab& slab = *chunk.slab;
        if (slab.chunks.isFull()) withRoom_.add(slab);
        slab.chunks.give(&chunk);
        if (!slab.chunks.isUnused() || List<Slab>::isAlone(slab)) return;
        withRoom_.remove(slab);
        os::unmapPages(slab.pages, slabSize, slabSize);
        delete &slab;
    }

private:
    static Slab& make() {
        auto* pages = static_cast<char*>(os::mapPages(slabSize, slabSize));
        try {
            return *new Slab{pages};
        } catch (const std::bad_alloc&) {
            os::unmapPages(pages, slabSize, slabSize);
            throw;
        }
    }

    List<Slab> withRoom_;
};

constinit Slabs slabs;

/// The chunks of one block size that have room. One goes back to its slab once none of its blocks is in use.
class Shelf {
public:
    void* take(std::size_t blockSize) {
        if (!chunks_.first()) chunks_.add(slabs.take(blockSize));
        Chunk& chunk = *chunks_.first();
        void* block = chunk.blocks.take();
        if (chunk.blocks.isFull()) chunks_.remove(chunk);
        return block;
    }

    void give(void* block) noexcept {
        Chunk& chunk = Chunk::of(block);
        if (chunk.blocks.isFull()) chunks_.add(chunk);
        chunk.blocks.give(block);
        if (!chunk.blocks.isUnused()) return;
        chunks_.remove(chunk);
        slabs.give(chunk);
    }

private:
    List<Chunk> chunks_;
};

constinit std::array<Shelf, largestPooled / granularity + 1> shelves;

bool isPooled(std::size_t size) { return size != 0 && size <= largestPooled; }

std::size_t shelfFor(std::size_t size) { return (size + granularity - 1) / granularity; }

}  // namespace

void* allocate(std::size_t size) {
    if (isPooled(size)) return shelves[shelfFor(size)].take(shelfFor(size) * granularity);
    if (size >= smallestMapped) return os::mapPages(size, slabSize);
    return ::operator new(size);
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (isPooled(size)) return shelves[shelfFor(size)].give(block);
    if (size >= smallestMapped) return os::unmapPages(block, size, slabSize);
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
