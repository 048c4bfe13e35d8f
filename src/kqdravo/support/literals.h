#pragma once

#include <charconv>
#include <optional>
#include <string_view>

#include "support/text.h"

namespace KQR::Dravo {

/// The number that the whole text is, whatever the locale; none when it does not fit. `format` goes to from_chars.
template <class Number, class... Format>
std::optional<Number> numberLiteral(std::string_view text, Format... format) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number, format...);
    return read.ec == std::errc{} && read.ptr == end ? std::optional{number} : std::nullopt;
}

/// "true" or "false", in any letter case.
inline std::optional<bool> boolLiteral(const char* text) {
    if (equalsIgnoringCase(text, "true")) return true;
    if (equalsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace KQR::Dravo
