#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace dravo_api::detail {

/// What XML counts as white space.
constexpr auto isBlank = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
constexpr auto isBlankOrComma = [](char c) { return isBlank(c) || c == ','; };

/// Calls `take` with each non-empty piece between separators.
template <class IsSeparator, class Take>
void forEachPiece(std::string_view text, IsSeparator isSeparator, Take take) {
    // Pieces are mostly a few characters long, for which plain loops beat the library's unrolled searches.
    for (std::size_t end = 0; end < text.size();) {
        auto start = end;
        while (start < text.size() && isSeparator(text[start])) ++start;
        end = start;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        if (start != end) take(text.substr(start, end - start));
    }
}

inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

template <class... Texts>
std::string concat(const Texts&... texts) {
    std::string joined;
    (joined.append(texts), ...);
    return joined;
}

/// Only ASCII letters have a case here.
bool equalIgnoringCase(std::string_view a, std::string_view b);

using CharTest = std::function<bool(char)>;

/// Write and read "%XX" for the characters that `chosen` accepts. "%00" is never read, as it would cut a path short.
std::string escape(std::string_view text, const CharTest& chosen);
std::string unescape(std::string_view text, const CharTest& chosen);
/// The same, and also "%25" for each '%' that would otherwise start an escape that is read: one of a chosen character,
/// or of a '%'. Any other '%' stays as it is, so that a text in which it never looked like an escape keeps its meaning.
/// `chosen` must not accept '%'.
std::string escapeWithPercent(std::string_view text, const CharTest& chosen);
std::string unescapeWithPercent(std::string_view text, const CharTest& chosen);

}  // namespace dravo_api::detail
