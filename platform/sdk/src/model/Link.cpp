/*
 * Finds the object behind one entry of a reference attribute, or tells that it has been deleted.
 * For a named entry, the tree's record of departures goes before the id's present holder.
 */
#include "model/Link.h"

#include "model/Tree.h"

namespace dravo_api::detail {

Object* Link::follow(const Tree* tree) const {
    if (kind == Kind::Bound) return target.Get();
    if (kind != Kind::Named || !tree) return nullptr;
    const auto* departed = tree->departureAfter(text, departures);
    return departed ? departed->Get() : tree->holderOf(text);
}

bool Link::isGone(const Tree* tree) const {
    if (kind == Kind::Bound) return !target.Get() && text.empty();
    const auto* departed = kind == Kind::Named && tree ? tree->departureAfter(text, departures) : nullptr;
    return departed && !departed->Get();
}

}  // namespace dravo_api::detail
