/*
 * Keeps an owner's children in one linked list in document order, whatever field each belongs to.
 * The owner points to the first child, `next` ends in null, and the first child's `previous`
 * points to the last, so both ends are reached at once. Owners of many children also keep a cursor
 * per requested field, with the count and the last place visited, which makes access by index
 * cheap. Every change of the list must therefore update the cursor along with the links.
 */
#include "model/children.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "base/text.h"
#include "model/Extras.h"
#include "model/values.h"
#include "model/walk.h"

namespace dravo_api::detail {
namespace {

/// An owner of more children than this gets cursors.
constexpr int fewChildren = 16;

ClassData& dataOf(const Object* object) { return *object->GetImplementation(); }

ChildCursor* findCursor(const Object& owner, int field) {
    auto* extras = findExtras(owner);
    if (!extras) return nullptr;
    const auto found = std::ranges::find(extras->cursors, field, &ChildCursor::field);
    return found == extras->cursors.end() ? nullptr : &*found;
}

/// The owner's own cursor for the field, or, where counting anew is cheap, `scratch`.
ChildCursor& cursorFor(const Object& owner, int field, ChildCursor& scratch) {
    // A stored cursor is trusted without counting, even when its count is 0.
    if (auto* cursor = findCursor(owner, field)) return *cursor;
    scratch = {field, 0, 0, nullptr};
    int children = 0;
    for (auto* child = firstChildOf(owner); child; child = nextSiblingOf(*child), ++children) {
        if (dataOf(child).field == field && scratch.count++ == 0) scratch.child = child;
    }
    // The threshold is on the children of all fields, since the walk has to step over those of
    // other fields too.
    return children > fewChildren ? extrasOf(owner).cursors.emplace_back(scratch) : scratch;
}

// The field must have another child in that direction: forwards the walk would run into null,
// backwards it would wrap round to the last child.
Object* neighbourInField(Object* child, Object* ClassData::*direction) {
    const int field = dataOf(child).field;
    do {
        child = dataOf(child).*direction;
    } while (dataOf(child).field != field);
    return child;
}

/// Puts the cursor on the first or the last child of its field, unless it stands nearer to `index` already.
void approach(ChildCursor& cursor, const Object& owner, int index) {
    // With 10 children and index 7, the nearer end is 9. A cursor at 4 is 3 steps away against 2
    // from the end, so it moves to 9; one at 6 stays.
    const int end = index < cursor.count - index ? 0 : cursor.count - 1;
    if (cursor.child && std::abs(index - cursor.index) <= std::abs(index - end)) return;
    auto* child = end == 0 ? firstChildOf(owner) : dataOf(firstChildOf(owner)).previous;
    while (dataOf(child).field != cursor.field) child = end == 0 ? dataOf(child).next : dataOf(child).previous;
    cursor.child = child;
    cursor.index = end;
}

// Gives up after 16 siblings, so false can also mean that `later` is further on.
bool isShortlyBefore(const Object* child, const Object* later) {
    for (int steps = 0; child && child != later && steps < fewChildren; ++steps) child = nextSiblingOf(*child);
    return child == later;
}

/// For a child that is about to leave. Where it stands far from the cursor, nothing tells on which side that is.
void stepAside(ChildCursor& cursor, const Object& leaving) {
    // The links of the leaving child are still needed here, so this runs before it is unlinked.
    if (--cursor.count == 0) cursor.child = nullptr;
    if (!cursor.child) return;
    if (cursor.child == &leaving) {
        // The count is already lowered: of 5 children the last has index 4, which now equals the
        // count. The cursor then steps back to 3; otherwise the next child inherits the index
        // unchanged.
        const bool isLast = cursor.index == cursor.count;
        cursor.child = neighbourInField(cursor.child, isLast ? &ClassData::previous : &ClassData::next);
        if (isLast) --cursor.index;
    } else if (isShortlyBefore(&leaving, cursor.child)) {
        --cursor.index;
    } else if (!isShortlyBefore(cursor.child, &leaving)) {
        // The next access by index starts again from an end; the count stays right.
        cursor.child = nullptr;
    }
}

/// The text that follows a child is that of its unknown owner.
void leaveTailBehind(ClassData& child) {
    const auto tail = values::find(child, values::tailKey);
    if (!tail) return;
    const bool isFirst = &dataOf(firstChildOf(*child.owner)) == &child;
    // The child must still be linked. The first child's `previous` is the last child, so its tail
    // goes to the owner's content instead: content "a" and tail "b" become "ab".
    auto& heir = dataOf(isFirst ? child.owner : child.previous);
    const int key = isFirst ? values::contentKey : values::tailKey;
    values::set(heir, key, concat(values::find(heir, key).value_or(""), *tail));
    values::set(child, values::tailKey, std::nullopt);
}

}  // namespace

std::unique_ptr<Object> makeObject(const ClassDescriptor& type) {
    if (!type.CanMake()) return nullptr;
    std::unique_ptr<Object> object{type.Make()};
    if (!object) throw std::bad_alloc{};
    return object;
}

// The child must be in no list, with `next` null, because that is not set here.
void appendChild(Object& owner, Object& child, int field) noexcept {
    auto& data = dataOf(&child);
    data.owner = &owner;
    data.field = static_cast<std::int16_t>(field);
    if (auto* first = firstChildOf(owner)) {
        data.previous = std::exchange(dataOf(first).previous, &child);
        dataOf(data.previous).next = &child;
    } else {
        // An only child is its own `previous`, as it is both first and last.
        dataOf(&owner).firstChild = data.previous = &child;
    }
    // A child added at the end shifts no index, so the cursor may stay where it is.
    if (auto* cursor = findCursor(owner, field)) ++cursor->count;
}

void insertChild(Object& owner, Object& child, int field, Object* next) noexcept {
    if (!next) return appendChild(owner, child, field);
    auto& data = dataOf(&child);
    auto& following = dataOf(next);
    data.owner = &owner;
    data.field = static_cast<std::int16_t>(field);
    data.next = next;
    // Before the first child, this hands over the pointer to the last one, as the new first child
    // needs it.
    data.previous = std::exchange(following.previous, &child);
    (dataOf(&owner).firstChild == next ? dataOf(&owner).firstChild : dataOf(data.previous).next) = &child;
    if (auto* cursor = findCursor(owner, field)) {
        // Its index may have moved on by one; it finds its place again from an end.
        ++cursor->count;
        cursor->child = nullptr;
    }
}

void unlinkFromOwner(Object& child) noexcept {
    auto& data = dataOf(&child);
    if (!data.owner) return;
    // The tail and the cursor are dealt with while the neighbours can still be reached.
    if (foreignNameOf(*data.owner)) leaveTailBehind(data);
    if (auto* cursor = findCursor(*data.owner, data.field)) stepAside(*cursor, child);
    auto& owner = dataOf(data.owner);
    // When the last child leaves, the first child's `previous` must name the new last one.
    dataOf(data.next ? data.next : owner.firstChild).previous = data.previous;
    (owner.firstChild == &child ? owner.firstChild : dataOf(data.previous).next) = data.next;
    // Cleared links let the child be appended or inserted again; the child itself is not deleted.
    data.owner = data.next = data.previous = nullptr;
    data.field = -1;
}

// Works without recursion, so deep trees do not use up the stack.
void deleteDescendants(Object& object) noexcept {
    for (auto* doomed = std::exchange(dataOf(&object).firstChild, nullptr); doomed;) {
        auto& data = dataOf(doomed);
        // Its children take its place in the list, so that its destructor finds nothing to do.
        if (auto* first = std::exchange(data.firstChild, nullptr)) {
            // For A with children B and C, followed by D, C now leads to D and A to B, so the
            // deletion runs A, B, C, D.
            dataOf(dataOf(first).previous).next = std::exchange(data.next, first);
        }
        // Without an owner, `unlinkFromOwner` would return at once for the dying object.
        data.owner = nullptr;
        // The next object is read out before the memory that holds it goes.
        delete std::exchange(doomed, data.next);
    }
}

int countChildren(const Object& owner, int field) {
    ChildCursor scratch{};
    return cursorFor(owner, field, scratch).count;
}

Object* childAt(const Object& owner, int field, int index) {
    ChildCursor scratch{};
    auto& cursor = cursorFor(owner, field, scratch);
    // Also keeps an empty field from `approach`, which needs at least one child.
    if (index < 0 || index >= cursor.count) return nullptr;
    approach(cursor, owner, index);
    // At most one of the two loops moves. With a stored cursor, going from one index to the next
    // is a single step.
    for (; cursor.index < index; ++cursor.index) cursor.child = neighbourInField(cursor.child, &ClassData::next);
    for (; cursor.index > index; --cursor.index) cursor.child = neighbourInField(cursor.child, &ClassData::previous);
    return cursor.child;
}

}  // namespace dravo_api::detail
