/*
 * Keeps the entries of a reference attribute in order while they are searched, edited and cleared
 * of deleted objects. Short lists are scanned; a longer one gets an index when it is searched or
 * edited, and erasing then takes an entry out of the order but leaves its place in links_. New and
 * replaced entries wait in a list of unfiled ones until a search or a check for deleted objects
 * files them by target. The filing may be out of date, so whoever reads it tests the link itself
 * again.
 */
#include "model/LinkList.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "model/weak.h"

namespace dravo_api::detail {
namespace {

constexpr std::size_t longestWithoutIndex = 32;

}  // namespace

std::span<const Link> LinkList::all() {
    if (size() != links_.size()) dropIndex();
    return links_;
}

std::optional<std::size_t> LinkList::find(const Object& target, const Tree* tree) {
    const auto leadsThere = [&](const Link& link) { return link.follow(tree) == &target; };
    indexIfLong();
    if (!index_) {
        const auto found = std::ranges::find_if(links_, leadsThere);
        return found == links_.end() ? std::nullopt : std::optional<std::size_t>{found - links_.begin()};
    }
    fileByTarget(tree);
    // The multimap has no useful order and may list erased or replaced entries, so each hit is
    // checked again and the lowest entry number wins.
    std::optional<std::size_t> first;
    for (auto [filed, end] = index_->byTarget.equal_range(&target); filed != end; ++filed) {
        const auto entry = leadsThere(links_[filed->second]) ? entryAt(filed->second) : std::nullopt;
        if (entry && (!first || entry < first)) first = entry;
    }
    return first;
}

void LinkList::append(Link link) {
    // Once more than half of the places are erased ones, they are cleared out: with 49 entries in
    // 100 places, 100 > 98. Without an index both sizes agree, so nothing happens.
    if (links_.size() > 2 * size()) dropIndex();
    const auto position = static_cast<Position>(links_.size());
    links_.push_back(std::move(link));
    if (!index_) return;
    index_->order.push_back(position);
    index_->unfiled.push_back(position);
}

void LinkList::replace(std::size_t entry, Link link) {
    links_[index_ ? index_->order[entry] : entry] = std::move(link);
    if (index_) index_->unfiled.push_back(index_->order[entry]);
}

void LinkList::erase(std::size_t entry) {
    indexIfLong();
    const auto offset = static_cast<std::ptrdiff_t>(entry);
    if (index_) {
        index_->order.erase(index_->order.begin() + offset);
    } else {
        links_.erase(links_.begin() + offset);
    }
}

bool LinkList::dropGone(const Tree* tree) {
    // While no object anywhere has expired since the last check, there is nothing to look for.
    const auto lastCheck = std::exchange(checkedAt_, expiryCount());
    if (lastCheck == checkedAt_) return false;
    const auto sizeBefore = size();
    if (const auto deleted = index_ && lastCheck != neverChecked ? expiredSince(lastCheck) : std::nullopt) {
        fileByTarget(tree);
        for (const void* object : *deleted) {
            const auto [first, end] = index_->byTarget.equal_range(object);
            std::for_each(first, end, [&](const auto& filed) { dropIfGone(filed.second, tree); });
        }
    } else {
        // Places of erased entries must go first, or they would count again once the index is
        // gone.
        dropIndex();
        std::erase_if(links_, [&](const Link& link) { return link.isGone(tree); });
        // Most lists are never asked a second time.
        if (lastCheck != neverChecked) indexIfLong();
    }
    return size() != sizeBefore;
}

void LinkList::indexIfLong() {
    if (index_ || links_.size() <= longestWithoutIndex) return;
    auto index = std::make_unique<Index>();
    index->unfiled.resize(links_.size());
    std::iota(index->unfiled.begin(), index->unfiled.end(), Position{0});
    index->order.assign(index->unfiled.begin(), index->unfiled.end());
    index_ = std::move(index);
}

void LinkList::dropIndex() {
    if (!index_) return;
    std::vector<Link> counting;
    counting.reserve(size());
    for (const Position position : index_->order) counting.push_back(std::move(links_[position]));
    links_ = std::move(counting);
    index_.reset();
}

void LinkList::fileByTarget(const Tree* tree) {
    for (const Position position : std::exchange(index_->unfiled, {})) {
        const Link& link = links_[position];
        if (const Object* target = link.follow(tree)) {
            index_->byTarget.emplace(target, position);
            continue;
        }
        // With an index, erasing leaves links_ alone, so `link` stays valid here. A named entry
        // that leads nowhere stays unfiled, as its id may yet be entered.
        dropIfGone(position, tree);
        if (link.kind == Link::Kind::Named && entryAt(position)) index_->unfiled.push_back(position);
    }
}

std::optional<std::size_t> LinkList::entryAt(Position position) const {
    const auto& order = index_->order;
    // Works because positions rise: appended ones are the highest so far. With an order of 0, 2,
    // 5, position 2 is entry 1 and position 3 has been erased.
    const auto found = std::ranges::lower_bound(order, position);
    if (found == order.end() || *found != position) return std::nullopt;
    return found - order.begin();
}

void LinkList::dropIfGone(Position position, const Tree* tree) {
    if (const auto entry = links_[position].isGone(tree) ? entryAt(position) : std::nullopt) erase(*entry);
}

}  // namespace dravo_api::detail
