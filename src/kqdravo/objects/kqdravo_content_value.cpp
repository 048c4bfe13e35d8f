/*
 * Turns the text content of an object into a typed host record, and frees such records. Text with
 * a space or a comma is read as a list, other text as a single value. Either is tried as integers,
 * if those are allowed, then as doubles, then as booleans, and stays a string when none fits. The
 * record owns the array or string it points to, so it has to be released through
 * DRAVO_object_free_value.
 */
#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string_view>

#include "kqdravo/object_text.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/host_memory.h"
#include "support/literals.h"
#include "support/text.h"

using dravo_api::Array;
using dravo_api::String;

namespace KQR::Dravo {
namespace {

// Numbers are written as strtol and strtod take them in the C locale, whatever the process's locale is.

std::string_view withoutLeadIn(std::string_view text) {
    // For text that is all white space the search gives npos, which min turns into the full
    // length, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
    // The parser takes no leading plus, so it is dropped: " +5" becomes "5". "+-5" keeps its plus
    // and is refused, where dropping it would give -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return text;
}

std::optional<int> asInt(const String& text) {
    // Empty text counts as the integer 0.
    return text.IsEmpty() ? 0 : numberLiteral<int>(withoutLeadIn(text.View()));
}

std::optional<double> asHexadecimal(std::string_view text) {
    const bool isNegative = text.starts_with('-');
    // The sign and the prefix are taken off by hand, since the hex format expects digits without
    // 0x: "-0x1A" leaves "1A", which is 26, and gives -26.
    if (isNegative) text.remove_prefix(1);
    if (!text.starts_with("0x") && !text.starts_with("0X")) return std::nullopt;
    const std::optional<double> size = numberLiteral<double>(text.substr(2), std::chars_format::hex);
    // Rejects a second sign, as in "0x-5", and an infinity or NaN after the prefix.
    if (!size || std::signbit(*size) || !std::isfinite(*size)) return std::nullopt;
    return isNegative ? -*size : *size;
}

std::optional<double> asDouble(const String& text) {
    const std::string_view number = withoutLeadIn(text.View());
    const std::optional<double> decimal = numberLiteral<double>(number);
    // A decimal NaN is not accepted: it goes on to the hexadecimal reader, which finds no prefix
    // and gives none.
    return decimal && !std::isnan(*decimal) ? decimal : asHexadecimal(number);
}

std::optional<bool> asBool(const String& text) { return boolLiteral(text); }

/// None unless every piece can be read.
template <class T>
std::optional<HostArray<T>> readAll(const Array<String>& pieces, std::optional<T> (*read)(const String&)) {
    HostArray<T> elements{pieces.size()};
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const std::optional<T> element = read(pieces[index]);
        if (!element) return std::nullopt;
        elements[index] = *element;
    }
    return elements;
}

DRAVO_content_value_s stringRecord(const String& text) {
    return {DRAVO_content_string, {.text = text.IsEmpty() ? nullptr : DRAVO_to_locale(text)}, 1};
}

DRAVO_content_value_s readSingle(const String& text, bool intsAllowed) {
    // Integers are tried first, as the double reader would accept "5" as well.
    if (const auto value = asInt(text); value && intsAllowed) return {DRAVO_content_int, {.intValue = *value}, 1};
    if (const auto value = asDouble(text)) return {DRAVO_content_double, {.doubleValue = *value}, 1};
    if (const auto value = asBool(text)) return {DRAVO_content_bool, {.boolValue = *value}, 1};
    return stringRecord(text);
}

// The pieces must share one type, so a single piece that fails sends the whole text to the next
// reader. "1 2 3" becomes three ints with intsAllowed and three doubles without it.
DRAVO_content_value_s readList(const String& text, const char* separator, bool intsAllowed) {
    const Array<String> pieces = text.Split(separator);
    const int count = static_cast<int>(pieces.size());
    if (auto list = intsAllowed ? readAll(pieces, asInt) : std::nullopt) {
        return {DRAVO_content_int_list, {.ints = list->release()}, count};
    }
    if (auto list = readAll(pieces, asDouble)) return {DRAVO_content_double_list, {.doubles = list->release()}, count};
    if (auto list = readAll(pieces, asBool)) return {DRAVO_content_bool_list, {.bools = list->release()}, count};
    return stringRecord(text);
}

DRAVO_content_value_s readContent(const String& text, bool intsAllowed) {
    // The space is looked for first, so text that holds both separators is split at its spaces.
    for (const char* separator : {" ", ","}) {
        if (text.Find(separator) >= 0) return readList(text, separator, intsAllowed);
    }
    return readSingle(text, intsAllowed);
}

void* ownedData(const DRAVO_content_value_s& record) {
    // The kind says which pointer is in use; single numbers and booleans own no further memory.
    switch (record.kind) {
        case DRAVO_content_int_list: return record.value.ints;
        case DRAVO_content_double_list: return record.value.doubles;
        case DRAVO_content_bool_list: return record.value.bools;
        case DRAVO_content_string: return record.value.text;
        default: return nullptr;
    }
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

void DRAVO_object_ask_value_from_content(const char* content, bool intsAllowed, DRAVO_content_value_s** value) try {
    requireArgument(value, "value");
    // The record stays with its guard until it is filled, so *value is assigned only once the
    // reading has succeeded.
    auto record = makeHostRecord(DRAVO_content_value_s{});
    *record = readContent(DRAVO_from_locale(content), intsAllowed);
    *value = record.release();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_object_free_value(DRAVO_content_value_s* value) {
    if (!value) return;
    // The data goes first, because its address is stored in the record.
    SM_free(ownedData(*value));
    SM_free(value);
}
