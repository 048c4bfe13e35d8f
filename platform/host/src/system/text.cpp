#include "kqhost/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

#include "kqhost/memory.h"

struct TEXT_s {
    std::string utf8;
};

namespace {

std::string_view viewOf(const char* text) { return text ? text : ""; }

char toUpper(char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter; }

bool isDigit(char character) { return character >= '0' && character <= '9'; }

template <class Number>
bool readNumber(std::string_view text, Number* value) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    const char* end = text.data() + text.size();
    Number number{};
    const auto read = std::from_chars(text.data(), end, number);
    if (read.ec != std::errc{} || read.ptr != end || !std::isfinite(static_cast<double>(number))) return false;
    *value = number;
    return true;
}

/// The length of the UTF-8 sequence that begins `text`, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC0 || lead > 0xF4 || text.size() < length) return 0;
    char32_t point = lead & (0x7Fu >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return 0;
        point = point << 6 | (byte & 0x3F);
    }
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = point >= 0xD800 && point <= 0xDFFF;
    return point >= smallestOfLength[length] && point <= 0x10FFFF && !isSurrogate ? length : 0;
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace

int STR_compare_i(const char* left, const char* right) {
    if (!left) left = "";
    if (!right) right = "";
    while (*left && toUpper(*left) == toUpper(*right)) ++left, ++right;
    return static_cast<unsigned char>(toUpper(*left)) - static_cast<unsigned char>(toUpper(*right));
}

std::string STR_copy_uc(std::string_view text) {
    std::string upper{text};
    std::transform(upper.begin(), upper.end(), upper.begin(), toUpper);
    return upper;
}

bool STR_is_all_digits(const char* text) {
    const std::string_view digits = viewOf(text);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), isDigit);
}

bool STR_to_int(const char* text, int* value) { return readNumber(viewOf(text), value); }

bool STR_to_double(const char* text, double* value) { return readNumber(viewOf(text), value); }

std::string STR_vformat(const char* format, std::va_list arguments) {
    if (!format) return {};
    // Only measuring a text costs more than writing it, and nearly all fit here.
    char line[512];
    std::va_list firstTry;
    va_copy(firstTry, arguments);
    const std::size_t length = std::max(std::vsnprintf(line, sizeof line, format, firstTry), 0);
    va_end(firstTry);
    if (length < sizeof line) return {line, length};
    std::string text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

TEXT_s* TEXT_init_string_quiet(const char* localeText, bool* failed) {
    return TEXT_create_string_quiet(localeText, failed);
}

TEXT_s* TEXT_create_string_quiet(const char* utf8, bool* failed) {
    *failed = !isUtf8(viewOf(utf8));
    return new TEXT_s{std::string{viewOf(utf8)}};
}

const char* TEXT_ask_utf8(const TEXT_s* text) { return text ? text->utf8.c_str() : ""; }

char* TEXT_to_locale(const TEXT_s* text, bool* failed) {
    *failed = !isUtf8(TEXT_ask_utf8(text));
    return SM_string_copy(TEXT_ask_utf8(text));
}

void TEXT_free(TEXT_s* text) { delete text; }

namespace KQR {

UString UString::format(const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    return UString{text};
}

char* UString::to_locale() const { return SM_string_copy(utf8_str()); }

std::size_t UString::hash_value() const { return std::hash<std::string>{}(text_); }

std::vector<UString> UString::split(std::string_view separators) const {
    std::vector<UString> pieces;
    const std::string_view text = text_;
    for (auto start = text.find_first_not_of(separators); start != text.npos;) {
        const auto end = text.find_first_of(separators, start);
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

}  // namespace KQR
