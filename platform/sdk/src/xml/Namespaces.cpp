/*
 * Holds each binding as a pointer into one set of URIs and logs what every bind replaced, so that
 * rewind can restore it.
 */
#include "xml/Namespaces.h"

#include <utility>

namespace dravo_api::detail {

Namespaces::Namespaces() {
    bind("", "");
    bind("xml", "http://www.w3.org/XML/1998/namespace");
}

const std::string* Namespaces::find(std::string_view prefix) const {
    if (prefix.empty()) return default_;
    const auto found = prefixed_.find(prefix);
    return found == prefixed_.end() ? nullptr : found->second;
}

void Namespaces::bind(std::string_view prefix, std::string_view uri) {
    auto& binding = prefix.empty() ? default_ : prefixed_[std::string{prefix}];
    // The log keeps the binding's address, which stays valid because map nodes do not move.
    undo_.push_back({&binding, std::exchange(binding, &*uris_.emplace(uri).first)});
}

void Namespaces::rewind(std::size_t mark) {
    // Newest first, so a prefix bound twice ends at its oldest value.
    for (; undo_.size() > mark; undo_.pop_back()) *undo_.back().binding = undo_.back().previous;
}

}  // namespace dravo_api::detail
