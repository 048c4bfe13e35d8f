/*
 * Keeps open registrations in two indexes shared by the whole process: one by the place that was
 * loaded, one by the data pointer of each handle. A registration enters itself on construction and
 * keeps the list positions, with which close() takes it out again. The one with an origin is
 * listed by place; one made from a source is not, and findOrigin asks its source instead.
 * Withdrawing a handle closes the registrations that hold it together with their sources.
 */
#include "resolution/Registration.h"

#include <unordered_map>
#include <utility>

#include "base/immortal.h"
#include "base/text.h"

namespace dravo_api::detail {
namespace {

/// Many values for a key, of which any can be erased in constant time.
template <class Key, class Value>
class ListIndex {
public:
    using Position = typename std::list<Value>::iterator;

    Position insert(const Key& key, Value value) {
        auto& list = lists_[key];
        return list.insert(list.end(), value);
    }

    // The key must be the one that the position was inserted under, as the lookup is not checked.
    // A list that runs empty is removed, so that old keys do not pile up.
    void erase(const Key& key, Position position) {
        const auto list = lists_.find(key);
        list->second.erase(position);
        if (list->second.empty()) lists_.erase(list);
    }

    const std::list<Value>& at(const Key& key) const {
        const auto list = lists_.find(key);
        return list == lists_.end() ? none_ : list->second;
    }

private:
    std::unordered_map<Key, std::list<Value>> lists_;
    std::list<Value> none_;
};

auto& byPlace() { return immortal<ListIndex<std::string, Registration*>>(); }

auto& byData() { return immortal<ListIndex<const void*, Registration::Member>>(); }

}  // namespace

std::string placeOf(const Pointer& absolute) {
    std::string place{absolute.GetFullPath().View()};
    const auto& levels = absolute.GetLevels();
    // A file's only level may be written out or implied.
    if (!place.empty() && levels.size() <= 1) return place;
    // Levels A with control "p" and B with control "q" in "/a.x" give "/a.x\nA\np\nB\n": the "q"
    // is left out, so different parts of B share a place.
    for (const auto& level : levels) {
        place += concat("\n", level.format.View(), "\n", &level == &levels.back() ? "" : level.control.View());
    }
    return place;
}

Registration::Registration(Array<Handle> handles, const Pointer& origin)
    : handles_{std::move(handles)}, origin_{origin}, place_{placeOf(origin)} {
    indexHandles();
    listing_ = byPlace().insert(place_, this);
}

Registration::Registration(Array<Handle> handles, std::shared_ptr<Registration> source, bool isReusable)
    : handles_{std::move(handles)}, source_{std::move(source)}, isReusable_{isReusable} {
    indexHandles();
}

void Registration::findAt(const std::string& place, Array<Handle>& handles) {
    for (const auto* registration : byPlace().at(place)) {
        handles.insert(handles.end(), registration->handles_.begin(), registration->handles_.end());
    }
}

const Pointer* Registration::findOrigin(const Handle& handle) {
    for (const auto& [registration, member] : byData().at(handle.GetData())) {
        const auto& origin = registration->source_ ? registration->source_->origin_ : registration->origin_;
        if (*member == handle && registration->isOpen() && origin) return &*origin;
    }
    return nullptr;
}

bool Registration::withdraw(const Handle& handle) {
    // Collected first, because close() erases entries from the very list that is being walked. A
    // registration may appear twice here, which does no harm since a second close() does nothing.
    std::vector<Registration*> holding;
    for (const auto& [registration, member] : byData().at(handle.GetData())) {
        if (*member == handle) holding.push_back(registration);
    }
    for (auto* registration : holding) {
        if (registration->source_) registration->source_->close();
        registration->close();
    }
    return !holding.empty();
}

void Registration::close() noexcept {
    if (!std::exchange(isOpen_, false)) return;
    for (const auto member : members_) byData().erase(member->handle->GetData(), member);
    if (listing_) byPlace().erase(place_, *listing_);
}

void Registration::indexHandles() {
    members_.reserve(handles_.size());
    // The index stores the address of each element, so handles_ must not change or move while this
    // is open. Equal handles get an entry each.
    for (const auto& handle : handles_) members_.push_back(byData().insert(handle.GetData(), {this, &handle}));
}

}  // namespace dravo_api::detail
