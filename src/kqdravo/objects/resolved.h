#pragma once

#include <cstddef>
#include <type_traits>

#include "dravo_api/Object.h"

namespace KQR::Dravo {

/// Where a reference leads. `object` is null after an error, and for an object that is no T.
template <class T>
struct Resolved {
    dravo_api::Result result;
    T* object;
};

/// Follows the URI attribute `field`.
template <class T>
Resolved<T> resolve(const dravo_api::Object& owner, const char* field) {
    dravo_api::Reference reference;
    dravo_api::Result result = owner.ResolveAttributeValue(field, reference, nullptr);
    return {result, result.Ok() ? dravo_api::Cast<T>(reference.GetHandle().GetObject()) : nullptr};
}

/// Every entry of the list `field`, followed at once: the SDK resolves all entries that it can, and its result names
/// the first that it could not. An absent list has no entries.
template <class T>
class ResolvedList {
public:
    ResolvedList(const dravo_api::Object& owner, const char* field)
        : result_{owner.ResolveAttributeValue(field, entries_, nullptr)} {}

    int size() const { return static_cast<int>(entries_.size()); }

    /// An entry that leads to no object carries the list's error, so the first of them reports the first failure.
    Resolved<T> operator[](int index) const {
        dravo_api::Object* object = entries_[static_cast<std::size_t>(index)].GetHandle().GetObject();
        return {object ? dravo_api::Result{} : result_, as(object)};
    }

private:
    static T* as(dravo_api::Object* object) {
        if constexpr (std::is_same_v<T, dravo_api::Object>) {
            return object;
        } else {
            return dravo_api::Cast<T>(object);
        }
    }

    dravo_api::Array<dravo_api::Reference> entries_;
    dravo_api::Result result_;
};

}  // namespace KQR::Dravo
