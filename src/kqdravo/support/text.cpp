#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "kqhost/log.h"

namespace KQR::Dravo {
namespace {

using TextObject = std::unique_ptr<TEXT_s, decltype(&TEXT_free)>;

const char* orEmpty(const char* text) { return text ? text : ""; }

/// The bytes that may follow a lead byte in a well-formed UTF-8 character.
struct Utf8Lead {
    unsigned char first, last;
    unsigned char secondLow, secondHigh;
    std::size_t length;
};

constexpr Utf8Lead utf8Leads[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

unsigned char byteOf(char character) { return static_cast<unsigned char>(character); }

bool continues(std::string_view bytes, unsigned char low, unsigned char high) {
    return std::ranges::all_of(bytes, [&](char byte) { return byteOf(byte) >= low && byteOf(byte) <= high; });
}

/// The length of the printable character that `text` starts with; 0 for a control byte or a malformed character.
std::size_t printableLength(std::string_view text) {
    const unsigned char lead = byteOf(text.front());
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    const auto* found =
        std::ranges::find_if(utf8Leads, [&](const Utf8Lead& row) { return lead >= row.first && lead <= row.last; });
    if (found == std::end(utf8Leads) || text.size() < found->length) return 0;
    const bool isWellFormed = continues(text.substr(1, 1), found->secondLow, found->secondHigh) &&
                              continues(text.substr(2, found->length - 2), 0x80, 0xBF);
    return isWellFormed ? found->length : 0;
}

/// The length of the printable characters that `text` starts with.
std::size_t printableRun(std::string_view text) {
    std::size_t kept = 0;
    while (kept < text.size()) {
        if (const unsigned char byte = byteOf(text[kept]); byte >= 0x20 && byte < 0x7F) {
            ++kept;
            continue;
        }
        const std::size_t length = printableLength(text.substr(kept));
        if (length == 0) break;
        kept += length;
    }
    return kept;
}

}  // namespace

dravo_api::String DRAVO_from_locale(const char* localeText) {
    bool failed = false;
    const TextObject object{TEXT_init_string_quiet(localeText, &failed), TEXT_free};
    if (failed) {
        ERROR_lprintf("DRAVO_from_locale() passed string \"%s\" not properly translated.\n",
                      printable(orEmpty(localeText)).c_str());
    }
    return TEXT_ask_utf8(object.get());
}

char* DRAVO_to_locale(const dravo_api::String& text) {
    bool failed = false;
    const TextObject object{TEXT_create_string_quiet(text, &failed), TEXT_free};
    if (failed) {
        ERROR_lprintf("DRAVO_to_locale() has encountered a String \"%s\" that is not valid UTF8\n",
                      printable(text.View()).c_str());
        return nullptr;
    }
    char* localeText = TEXT_to_locale(object.get(), &failed);
    if (failed) {
        ERROR_lprintf("DRAVO_to_locale() has encountered a String \"%s\" that is not properly translated\n",
                      printable(text.View()).c_str());
    }
    return localeText;
}

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    appendPrintable(shown, text);
    return shown;
}

void appendPrintable(std::string& shown, std::string_view text) {
    while (!text.empty()) {
        // Most texts are one run.
        const std::size_t kept = printableRun(text);
        shown += text.substr(0, kept);
        text.remove_prefix(kept);
        if (text.empty()) break;
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byteOf(text.front()));
        shown += escaped;
        text.remove_prefix(1);
    }
}

std::optional<double> readDouble(const char* text) {
    if (double value = 0; STR_to_double(text, &value)) return value;
    ERROR_assertion_failed("Could not convert \"%s\" into a double", printable(orEmpty(text)).c_str());
    return std::nullopt;
}

std::optional<int> readInt(const char* text) {
    if (int value = 0; STR_to_int(text, &value)) return value;
    ERROR_assertion_failed("Could not convert \"%s\" into an int", printable(orEmpty(text)).c_str());
    return std::nullopt;
}

int StringToInt(const char* text) { return readInt(text).value_or(0); }

int StringToUnsigned(const char* text) {
    if (int value = 0; STR_to_int(text, &value) && value > 0) return value;
    ERROR_assertion_failed("Could not convert \"%s\" into an unsigned", printable(orEmpty(text)).c_str());
    return 0;
}

}  // namespace KQR::Dravo
