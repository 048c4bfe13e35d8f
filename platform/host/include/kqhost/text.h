#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kqhost/export.h"

/// Compares without regard to the case of ASCII letters: 0 when equal, else as strcmp. Null is the empty text.
KQHOST_API int STR_compare_i(const char* left, const char* right);

/// `text` with its ASCII letters in upper case.
KQHOST_API std::string STR_copy_uc(std::string_view text);

/// False for null and for the empty text.
KQHOST_API bool STR_is_all_digits(const char* text);

/// Reads a whole text as a decimal number, whatever the locale. Answers false and leaves `value` alone for null,
/// surrounding blanks, trailing characters, and a number that is not finite or does not fit.
KQHOST_API bool STR_to_int(const char* text, int* value);
KQHOST_API bool STR_to_double(const char* text, double* value);

KQHOST_API std::string STR_vformat(const char* format, std::va_list arguments) KQ_PRINTF(1, 0);

/// In a printf-like function whose last named parameter is `format`: declares the std::string `text` of its output.
#define KQ_FORMAT_ARGUMENTS(text, format)                          \
    std::va_list text##Arguments;                                  \
    va_start(text##Arguments, format);                             \
    const std::string text = STR_vformat(format, text##Arguments); \
    va_end(text##Arguments)

/// The host's text object. Whoever is given one frees it with TEXT_free.
struct TEXT_s;

/// A text object of text in the host's locale (`init`) or in UTF-8 (`create`); null is the empty text. `*failed` tells
/// whether the text is malformed, in which case the object holds its bytes as they are.
KQHOST_API TEXT_s* TEXT_init_string_quiet(const char* localeText, bool* failed);
KQHOST_API TEXT_s* TEXT_create_string_quiet(const char* utf8, bool* failed);

/// Valid until the object is freed; empty for null.
KQHOST_API const char* TEXT_ask_utf8(const TEXT_s* text);

/// A copy in the host's locale, to be freed with SM_free. `*failed` tells whether it fails to represent the text.
KQHOST_API char* TEXT_to_locale(const TEXT_s* text, bool* failed);

/// Accepts null.
KQHOST_API void TEXT_free(TEXT_s* text);

namespace KQR {

/// The host's string, in UTF-8.
class KQHOST_API UString {
public:
    UString() = default;
    /// Null is the empty text.
    UString(const char* utf8) : text_{utf8 ? utf8 : ""} {}
    explicit UString(std::string_view utf8) : text_{utf8} {}

    static UString from_locale(const char* localeText) { return localeText; }
    static UString format(const char* format, ...) KQ_PRINTF(1, 2);

    const char* utf8_str() const { return text_.c_str(); }
    std::string_view utf8_view() const { return text_; }

    /// A copy in the host's locale, to be freed with SM_free.
    char* to_locale() const;

    bool empty() const { return text_.empty(); }
    std::size_t hash_value() const;

    /// The pieces between the characters of `separators`, without the empty ones.
    std::vector<UString> split(std::string_view separators) const;

    UString& operator+=(const UString& tail) {
        text_ += tail.text_;
        return *this;
    }
    friend UString operator+(UString head, const UString& tail) { return head += tail; }
    friend bool operator==(const UString&, const UString&) = default;
    friend bool operator<(const UString& left, const UString& right) { return left.text_ < right.text_; }

private:
    std::string text_;
};

}  // namespace KQR
