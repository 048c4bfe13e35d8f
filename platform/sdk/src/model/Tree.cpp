/*
 * Gives the objects below one root a shared index of ids and a history of who gave each id up. A
 * rename records the departure under the old id, then writes the new one and indexes it;
 * generating an id takes the same path. A new reference notes how many departures its id has had,
 * and that number later picks the object it meant. The tree sits in the extras of the root, so a
 * lookup climbs there first.
 */
#include "model/Tree.h"

#include <unordered_map>

#include "base/immortal.h"
#include "base/text.h"
#include "model/Extras.h"
#include "model/values.h"
#include "model/walk.h"

namespace dravo_api::detail {
namespace {

constexpr std::string_view generatedPrefix = "id";

auto& loadedDocuments() { return immortal<std::unordered_map<const Tree*, const Object*>>(); }

void reserveNamedIds(const Object& root, Tree& tree) {
    forEachInSubtree(root, [&](const Object& object) {
        const auto& fields = object.GetClassDescriptor()->GetFields();
        values::forEach(*object.GetImplementation(), [&](int key, std::string_view text) {
            // The text of a stored list is empty.
            const bool mayNameOne = key < values::tailKey && fields[key].IsReference() &&
                                    (text.empty() || text.find(generatedPrefix) != text.npos);
            if (mayNameOne) ReferenceField{object, key}.reserveIdsIn(tree);
            return true;
        });
    });
}

}  // namespace

Tree* Tree::find(const Object& object) {
    const auto* extras = findExtras(rootOf(object));
    return extras ? extras->tree.get() : nullptr;
}

Tree& Tree::of(const Object& object) {
    auto& tree = extrasOf(rootOf(object)).tree;
    if (!tree) tree = std::make_unique<Tree>();
    return *tree;
}

// Also when the origin has been set empty since it was entered.
Tree::~Tree() { loadedDocuments().erase(this); }

void Tree::depart(const Object& object) {
    const auto id = idOf(object);
    // Only an object that the index held leaves a trace; one with a mere duplicate of the id does
    // not.
    if (!id.empty() && ids_.erase(object)) departures_[std::string{id}].emplace_back(&object);
}

void Tree::rename(Object& object, std::string_view id) {
    // The departure needs the old id still on the object, and the index reads the new one from it,
    // so the order matters.
    depart(object);
    auto& data = *object.GetImplementation();
    values::set(data, data.descriptor->GetIdField(), id.empty() ? std::nullopt : std::optional{id});
    data.hasGeneratedId = false;
    if (!id.empty()) ids_.insert(object);
}

void Tree::generateId(Object& object, const Tree* other) {
    // Until the first id is generated, assigned texts are not reserved, so the names in them are
    // gathered here once.
    if (!hasGeneratedIds()) reserveNamedIds(rootOf(object), *this);
    std::string id;
    do {
        // With "id1" held and "id2" reserved, the first call settles on "id3".
        id = concat(generatedPrefix, std::to_string(++lastGeneratedId_));
    } while (holderOf(id) || departures_.contains(id) || reservedIds_.contains(id) || (other && other->holderOf(id)));
    rename(object, id);
    object.GetImplementation()->hasGeneratedId = true;
}

std::string_view Tree::requireId(Object& object) {
    if (holderOf(idOf(object)) != &object) generateId(object);
    return idOf(object);
}

void Tree::reserveId(std::string_view id) {
    // A held id needs no entry: its holder blocks it now, and its departure will block it later.
    if (id.starts_with(generatedPrefix) && !holderOf(id)) reservedIds_.emplace(id);
}

std::uint32_t Tree::referTo(std::string_view id) {
    reserveId(id);
    const auto found = departures_.find(id);
    // For an id given up twice this is 2, and `departureAfter` with 2 stays null until a third
    // object leaves.
    return found == departures_.end() ? 0 : static_cast<std::uint32_t>(found->second.size());
}

const WeakObject* Tree::departureAfter(std::string_view id, std::uint32_t earlier) const {
    if (departures_.empty()) return nullptr;
    const auto found = departures_.find(id);
    return found != departures_.end() && earlier < found->second.size() ? &found->second[earlier] : nullptr;
}

void Tree::setOrigin(const Object& root, Pointer origin) {
    origin_ = std::move(origin);
    if (!origin_.GetString().IsEmpty()) loadedDocuments()[this] = &root;
}

}  // namespace dravo_api::detail
