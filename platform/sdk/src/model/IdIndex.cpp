#include "model/IdIndex.h"

#include <algorithm>
#include <utility>

#include "model/values.h"

namespace dravo_api::detail {
namespace {

constexpr std::size_t fewestSlots = 8;

std::size_t hashOf(std::string_view id) { return std::hash<std::string_view>{}(id); }

}  // namespace

std::string_view idOf(const Object& object) {
    const int field = object.GetClassDescriptor()->GetIdField();
    return field < 0 ? "" : values::find(*object.GetImplementation(), field).value_or("");
}

Object* IdIndex::find(std::string_view id) const {
    return slots_.empty() ? nullptr : slots_[positionOf(id, hashOf(id))].object;
}

bool IdIndex::insert(Object& object) {
    if (4 * (count_ + 1) > 3 * slots_.size()) grow();
    const auto id = idOf(object);
    const auto hash = hashOf(id);
    Slot& slot = slots_[positionOf(id, hash)];
    if (slot.object) return false;
    slot = {hash, &object};
    ++count_;
    return true;
}

bool IdIndex::erase(const Object& object) {
    if (slots_.empty()) return false;
    const auto id = idOf(object);
    auto gap = positionOf(id, hashOf(id));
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

std::size_t IdIndex::positionOf(std::string_view id, std::size_t hash) const {
    for (auto position = wrap(hash);; position = wrap(position + 1)) {
        const Slot& slot = slots_[position];
        if (!slot.object || (slot.hash == hash && idOf(*slot.object) == id)) return position;
    }
}

void IdIndex::grow() {
    for (const Slot& slot : std::exchange(slots_, std::vector<Slot>(std::max(fewestSlots, 2 * slots_.size())))) {
        if (!slot.object) continue;
        auto position = wrap(slot.hash);
        while (slots_[position].object) position = wrap(position + 1);
        slots_[position] = slot;
    }
}

}  // namespace dravo_api::detail
