/*
 * Compares text without regard to ASCII case, and writes and reads percent escapes. The four
 * public escape functions differ only in the withPercent flag they hand to escapeSome and
 * unescapeSome, which both ask isReadAfterPercent about a '%', so that writer and reader agree on
 * which ones are escaped.
 */
#include "base/text.h"

#include <charconv>

namespace dravo_api::detail {
namespace {

constexpr std::size_t escapeLength = 3;

/// The character that the two hexadecimal digits at the start of `digits` stand for, or 0.
char characterOfDigits(std::string_view digits) {
    if (digits.size() < escapeLength - 1) return 0;
    unsigned char code = 0;
    const char* end = digits.data() + escapeLength - 1;
    // Both digits must be consumed, so "4G" gives 0, as does "00"; callers take 0 for no escape.
    return std::from_chars(digits.data(), end, code, 16).ptr == end ? static_cast<char>(code) : '\0';
}

/// The character of the escape at the start of `text`, or 0.
char escapedCharacter(std::string_view text) {
    return text.size() >= escapeLength && text.front() == '%' ? characterOfDigits(text.substr(1)) : '\0';
}

/// Whether a '%' before `digits` starts an escape that unescapeWithPercent() reads.
bool isReadAfterPercent(std::string_view digits, const CharTest& chosen) {
    const char c = characterOfDigits(digits);
    return c != 0 && (c == '%' || chosen(c));
}

std::string escapeSome(std::string_view text, const CharTest& chosen, bool withPercent) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // char may be signed, and a byte from 128 up would then index digits with a negative
        // number.
        const auto code = static_cast<unsigned char>(c);
        // With '#' chosen and withPercent set, "%23" becomes "%2523", since its '%' would
        // otherwise read back as '#'; "%zz" stays as it is.
        if (chosen(c) || (withPercent && c == '%' && isReadAfterPercent(text.substr(i + 1), chosen))) {
            escaped += {'%', digits[code / 16], digits[code % 16]};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string unescapeSome(std::string_view text, const CharTest& chosen, bool withPercent) {
    std::string plain;
    while (!text.empty()) {
        const char c = escapedCharacter(text);
        // Reading "%2523" with the same settings, "%25" gives '%' because "23" follows; that "23"
        // is then copied as plain text, not read again.
        const bool isRead =
            c != 0 && (chosen(c) || (withPercent && c == '%' && isReadAfterPercent(text.substr(escapeLength), chosen)));
        plain += isRead ? c : text.front();
        text.remove_prefix(isRead ? escapeLength : 1);
    }
    return plain;
}

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string escape(std::string_view text, const CharTest& chosen) { return escapeSome(text, chosen, false); }

std::string unescape(std::string_view text, const CharTest& chosen) { return unescapeSome(text, chosen, false); }

std::string escapeWithPercent(std::string_view text, const CharTest& chosen) { return escapeSome(text, chosen, true); }

std::string unescapeWithPercent(std::string_view text, const CharTest& chosen) {
    return unescapeSome(text, chosen, true);
}

}  // namespace dravo_api::detail
