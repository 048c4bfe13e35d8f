#include "base/text.h"

#include <charconv>

namespace dravo_api::detail {
namespace {

constexpr std::size_t escapeLength = 3;

/// The character of the escape at the start of `text`, or 0.
char escapedCharacter(std::string_view text) {
    if (text.size() < escapeLength || text.front() != '%') return 0;
    unsigned char code = 0;
    const char* end = text.data() + escapeLength;
    return std::from_chars(text.data() + 1, end, code, 16).ptr == end ? static_cast<char>(code) : '\0';
}

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string escape(std::string_view text, const CharTest& chosen) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (chosen(c)) {
            escaped += {'%', digits[code / 16], digits[code % 16]};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string unescape(std::string_view text, const CharTest& chosen) {
    std::string plain;
    while (!text.empty()) {
        const char c = escapedCharacter(text);
        const bool isRead = c != 0 && chosen(c);
        plain += isRead ? c : text.front();
        text.remove_prefix(isRead ? escapeLength : 1);
    }
    return plain;
}

}  // namespace dravo_api::detail
