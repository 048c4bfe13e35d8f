#include "model/IdIndex.h"

#include <bit>
#include <utility>

#include "model/values.h"

namespace dravo_api::detail {
namespace {

/// In a large table nearly every slot is a cache miss, so it is fetched this many entries early.
constexpr std::size_t lookAhead = 16;

void prefetch([[maybe_unused]] const void* address) {
#ifdef __GNUC__
    __builtin_prefetch(address);
#endif
}

/// Ids are mostly numbered and met in their order, so those that differ only at the end get neighbouring slots.
std::size_t hashOf(std::string_view id) {
    if (id.empty()) return 0;
    return std::hash<std::string_view>{}(id.substr(0, id.size() - 1)) + static_cast<unsigned char>(id.back());
}

}  // namespace

std::string_view idOf(const Object& object) {
    const int field = object.GetClassDescriptor()->GetIdField();
    return field < 0 ? "" : values::find(*object.GetImplementation(), field).value_or("");
}

IdIndex::Entry::Entry(std::string_view id, Object& holder) : hash{hashOf(id)}, object{&holder} {}

template <class IsWanted>
std::size_t IdIndex::search(std::size_t hash, IsWanted isWanted) const {
    for (auto position = wrap(hash);; position = wrap(position + 1)) {
        const Entry& slot = slots_[position];
        if (!slot.object || (slot.hash == hash && isWanted(idOf(*slot.object)))) return position;
    }
}

Object* IdIndex::find(std::string_view id) const { return slots_.empty() ? nullptr : slots_[positionOf(id)].object; }

bool IdIndex::insert(Object& object) {
    makeRoomFor(1);
    return place({idOf(object), object});
}

std::vector<Object*> IdIndex::insertAll(std::span<const Entry> entries) {
    makeRoomFor(entries.size());
    std::vector<Object*> refused;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + lookAhead < entries.size()) prefetch(&slots_[wrap(entries[i + lookAhead].hash)]);
        if (!place(entries[i])) refused.push_back(entries[i].object);
    }
    return refused;
}

bool IdIndex::erase(const Object& object) {
    if (slots_.empty()) return false;
    auto gap = positionOf(idOf(object));
    if (slots_[gap].object != &object) return false;
    // Entries that were pushed past the gap move back into it, or a search would stop short of them.
    for (auto position = wrap(gap + 1); slots_[position].object; position = wrap(position + 1)) {
        if (wrap(position - slots_[position].hash) < wrap(position - gap)) continue;
        slots_[gap] = slots_[position];
        gap = position;
    }
    slots_[gap] = {};
    --count_;
    return true;
}

std::size_t IdIndex::positionOf(std::string_view id) const {
    return search(hashOf(id), [&](std::string_view held) { return held == id; });
}

bool IdIndex::place(const Entry& entry) {
    Entry& slot = slots_[search(entry.hash, [&](std::string_view held) { return held == idOf(*entry.object); })];
    if (slot.object) return false;
    slot = entry;
    ++count_;
    return true;
}

void IdIndex::makeRoomFor(std::size_t more) {
    const auto needed = (count_ + more) * 4 / 3 + 1;
    if (needed <= slots_.size()) return;
    for (const Entry& entry : std::exchange(slots_, Entries(std::bit_ceil(needed)))) {
        if (entry.object) slots_[search(entry.hash, [](std::string_view) { return false; })] = entry;
    }
}

}  // namespace dravo_api::detail
