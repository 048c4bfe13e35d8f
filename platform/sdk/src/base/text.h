#pragma once

#include <string_view>

namespace dravo_api::detail {

/// What XML counts as white space.
constexpr std::string_view blanks = " \t\r\n";

/// Calls `take` with each non-empty piece between the characters of `separators`.
template <class Take>
void forEachPiece(std::string_view text, std::string_view separators, Take take) {
    for (auto start = text.find_first_not_of(separators); start != text.npos;) {
        const auto end = text.find_first_of(separators, start);
        take(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
}

inline bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

/// Only ASCII letters have a case here.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace dravo_api::detail
