#include "model/weak.h"

#include <array>
#include <utility>
#include <vector>

#include "base/immortal.h"

namespace dravo_api {
namespace {

/// A slot is used again by other objects; its generation tells them apart.
struct Slot {
    /// Inverted, so that a leak checker does not take the table for an owner.
    std::uintptr_t hiddenAddress = 0;
    std::uint32_t generation = 0;
    std::uint32_t nextFree = 0;
};

struct SlotTable {
    std::uint32_t occupy(const Object* object) {
        if (firstFree == 0) {
            slots.emplace_back();
            firstFree = static_cast<std::uint32_t>(slots.size() - 1);
        }
        slots[firstFree].hiddenAddress = ~reinterpret_cast<std::uintptr_t>(object);
        return std::exchange(firstFree, slots[firstFree].nextFree);
    }

    void vacate(std::uint32_t index) {
        ++slots[index].generation;
        slots[index].nextFree = std::exchange(firstFree, index);
        latest[expiries++ % latest.size()] = slots[index].hiddenAddress;
    }

    /// Slot 0 stands for none.
    std::vector<Slot> slots{Slot{}};
    std::uint32_t firstFree = 0;
    std::uint64_t expiries = 0;
    /// A ring of the hidden addresses of the objects that expired last.
    std::array<std::uintptr_t, 4096> latest{};
};

SlotTable& table() { return detail::immortal<SlotTable>(); }

}  // namespace

WeakObject::WeakObject(const Object* object) {
    if (!object) return;
    auto& slot = object->GetImplementation()->weakSlot;
    if (slot == 0) slot = table().occupy(object);
    slot_ = slot;
    generation_ = table().slots[slot].generation;
}

Object* WeakObject::Get() const {
    if (slot_ == 0) return nullptr;
    const Slot& slot = table().slots[slot_];
    return slot.generation == generation_ ? reinterpret_cast<Object*>(~slot.hiddenAddress) : nullptr;
}

void detail::expireWeakObjects(ClassData& data) noexcept {
    if (data.weakSlot != 0) table().vacate(std::exchange(data.weakSlot, 0));
}

std::uint64_t detail::expiryCount() { return table().expiries; }

std::optional<std::vector<const void*>> detail::expiredSince(std::uint64_t count) {
    const auto& latest = table().latest;
    if (expiryCount() - count > latest.size()) return std::nullopt;
    std::vector<const void*> objects;
    while (count != expiryCount()) objects.push_back(reinterpret_cast<const void*>(~latest[count++ % latest.size()]));
    return objects;
}

}  // namespace dravo_api
