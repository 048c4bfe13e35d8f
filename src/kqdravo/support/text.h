#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dravo_api/String.h"
#include "kqhost/text.h"

namespace KQR::Dravo {

/// Null is the empty text. A text that is malformed in the host's locale is logged, and converted as far as it can be.
dravo_api::String DRAVO_from_locale(const char* localeText);

/// A copy in the host's locale, which the caller frees with SM_free. Null, after a log line, for malformed UTF-8.
char* DRAVO_to_locale(const dravo_api::String& text);

inline dravo_api::String dravo_from_ustring(const UString& text) { return text.utf8_view(); }
inline UString dravo_to_ustring(const dravo_api::String& text) { return UString{text.View()}; }

inline bool equalsIgnoringCase(const char* left, const char* right) { return STR_compare_i(left, right) == 0; }

constexpr std::string_view whiteSpace = " \t\n\v\f\r";

/// `text` without the white space around it.
inline std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(whiteSpace);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(whiteSpace) + 1 - first);
}

/// `text` as a message may quote it: each control byte, and each byte that is no part of a UTF-8 character, is
/// written as \xNN, so that what a file holds can neither hide in a message nor break its line.
std::string printable(std::string_view text);
/// Appends `text` to `shown` as printable writes it.
void appendPrintable(std::string& shown, std::string_view text);

// Each reports an assertion for a text that is no such number, and answers none or 0.
std::optional<double> readDouble(const char* text);
std::optional<int> readInt(const char* text);
int StringToInt(const char* text);
/// Takes only numbers above 0.
int StringToUnsigned(const char* text);

}  // namespace KQR::Dravo
