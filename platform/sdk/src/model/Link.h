#pragma once

#include <cstdint>
#include <string>

#include "dravo_api/Object.h"

namespace dravo_api::detail {

class Tree;

/// One entry of a reference attribute.
struct Link {
    enum class Kind : std::uint8_t {
        /// To the id `text`, as it was held after `departures` departures (see Tree).
        Named,
        /// To `target`, whatever its id. `text` is the URI to save while the target is in another document, if any.
        Bound,
        /// To the id `text`, which the document that the link came from did not have. It leads nowhere.
        Stranded,
        /// Out of the document, by the URI `text`.
        External,
    };

    /// The object that it leads to without loading anything, or null. `tree` is that of its holder, if there is one.
    Object* follow(const Tree* tree) const;
    /// Whether its object has been deleted.
    bool isGone(const Tree* tree) const;

    Kind kind = Kind::Named;
    /// Bound by a holder that was in no document yet, so that only its first one can settle `text`.
    bool awaitsDocument = false;
    std::uint32_t departures = 0;
    WeakObject target{};
    std::string text{};
};

}  // namespace dravo_api::detail
