#include "support/text.h"

#include <memory>

#include "kqhost/log.h"

namespace KQR::Dravo {
namespace {

using TextObject = std::unique_ptr<TEXT_s, decltype(&TEXT_free)>;

const char* printable(const char* text) { return text ? text : ""; }

}  // namespace

dravo_api::String DRAVO_from_locale(const char* localeText) {
    bool failed = false;
    const TextObject object{TEXT_init_string_quiet(localeText, &failed), TEXT_free};
    if (failed) ERROR_lprintf("DRAVO_from_locale() passed string \"%s\" not properly translated.\n", localeText);
    return TEXT_ask_utf8(object.get());
}

char* DRAVO_to_locale(const dravo_api::String& text) {
    bool failed = false;
    const TextObject object{TEXT_create_string_quiet(text, &failed), TEXT_free};
    if (failed) {
        ERROR_lprintf("DRAVO_to_locale() has encountered a String \"%s\" that is not valid UTF8\n", text.GetUTF8());
        return nullptr;
    }
    char* localeText = TEXT_to_locale(object.get(), &failed);
    if (failed) {
        ERROR_lprintf("DRAVO_to_locale() has encountered a String \"%s\" that is not properly translated\n",
                      text.GetUTF8());
    }
    return localeText;
}

std::optional<double> readDouble(const char* text) {
    if (double value = 0; STR_to_double(text, &value)) return value;
    ERROR_assertion_failed("Could not convert \"%s\" into a double", printable(text));
    return std::nullopt;
}

std::optional<int> readInt(const char* text) {
    if (int value = 0; STR_to_int(text, &value)) return value;
    ERROR_assertion_failed("Could not convert \"%s\" into an int", printable(text));
    return std::nullopt;
}

int StringToInt(const char* text) { return readInt(text).value_or(0); }

int StringToUnsigned(const char* text) {
    if (int value = 0; STR_to_int(text, &value) && value > 0) return value;
    ERROR_assertion_failed("Could not convert \"%s\" into an unsigned", printable(text));
    return 0;
}

}  // namespace KQR::Dravo
