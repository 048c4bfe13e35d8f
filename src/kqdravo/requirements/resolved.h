#pragma once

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

/// Follows one entry of the list `field`, whatever becomes of the others.
template <class T>
Resolved<T> resolve(const dravo_api::Object& owner, const char* field, int index) {
    dravo_api::Reference reference;
    dravo_api::Result result = owner.ResolveReference(field, index, reference, nullptr);
    return {result, result.Ok() ? dravo_api::Cast<T>(reference.GetHandle().GetObject()) : nullptr};
}

}  // namespace KQR::Dravo
