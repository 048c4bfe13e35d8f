#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "model/Link.h"

namespace dravo_api::detail {

/// The entries of a reference attribute. A long list that is read while it is edited, or while objects are deleted,
/// gets an index, so that no step needs a pass over all entries. `tree` is always that of the list's holder.
class LinkList {
public:
    LinkList() = default;
    explicit LinkList(std::vector<Link> links) : links_{std::move(links)} {}

    std::size_t size() const { return index_ ? index_->order.size() : links_.size(); }
    const Link& operator[](std::size_t entry) const { return links_[index_ ? index_->order[entry] : entry]; }
    /// Valid until the list is changed.
    std::span<const Link> all();
    /// The first entry that leads to `target`.
    std::optional<std::size_t> find(const Object& target, const Tree* tree);

    void append(Link link);
    void replace(std::size_t entry, Link link);
    void erase(std::size_t entry);
    /// Erases the entries whose object has been deleted, and answers whether there were any.
    bool dropGone(const Tree* tree);

private:
    /// In links_.
    using Position = std::uint32_t;

    /// Erased entries keep their places in links_ while there is an index.
    struct Index {
        /// The entries that count, in rising order.
        std::deque<Position> order;
        /// Also has entries that have since been erased or replaced.
        std::unordered_multimap<const void*, Position> byTarget;
        /// Not in byTarget yet: new entries, and those whose id nobody has.
        std::vector<Position> unfiled;
    };

    static constexpr std::uint64_t neverChecked = ~std::uint64_t{0};

    void indexIfLong();
    void dropIndex();
    void fileByTarget(const Tree* tree);
    std::optional<std::size_t> entryAt(Position position) const;
    void dropIfGone(Position position, const Tree* tree);

    std::vector<Link> links_;
    std::unique_ptr<Index> index_;
    /// The expiryCount() at which the entries were last looked through for deleted objects.
    std::uint64_t checkedAt_ = neverChecked;
};

}  // namespace dravo_api::detail
