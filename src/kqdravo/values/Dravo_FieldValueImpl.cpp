#include "values/Dravo_FieldValueImpl.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string>

#include "dravo60/dravo60.h"
#include "support/checks.h"
#include "support/literals.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

struct KindFacts {
    const char* typeName;
    const char* refusal;
    const dravo60::eUserValueDataType& dataType;
};

const KindFacts& factsOf(ValueKind kind) {
    // In the order of ValueKind.
    static const KindFacts facts[] = {
        {"BOOL", "This is not a bool value", dravo60::eUserValueDataTypeBoolean},
        {"INT", "This is not an int value", dravo60::eUserValueDataTypeInt},
        {"DOUBLE", "This is not a double value", dravo60::eUserValueDataTypeReal},
        {"STRING", "This is not a string value", dravo60::eUserValueDataTypeString},
        {"BOOLARRAY", "This is not a bool array value", dravo60::eUserValueDataTypeBooleans},
        {"INTARRAY", "This is not an int array value", dravo60::eUserValueDataTypeInts},
        {"DOUBLEARRAY", "This is not a double array value", dravo60::eUserValueDataTypeReals},
    };
    return facts[static_cast<int>(kind)];
}

/// What "%.*g" writes in the C locale.
UString formatDouble(double value, int precision) {
    char text[32];
    const char* end = std::to_chars(text, std::end(text), value, std::chars_format::general, precision).ptr;
    return UString{std::string_view{text, end}};
}

}  // namespace

UString formatElement(bool value, Digits) { return value ? "true" : "false"; }

UString formatElement(int value, Digits) { return UString{std::to_string(value)}; }

UString formatElement(double value, Digits digits) {
    constexpr int shortest = 6;
    const int longest = digits == Digits::Exact ? std::numeric_limits<double>::max_digits10 : shortest;
    for (int precision = shortest; precision < longest; ++precision) {
        UString text = formatDouble(value, precision);
        if (readElement<double>(text.utf8_str()) == value) return text;
    }
    return formatDouble(value, longest);
}

std::optional<bool> readBoolElement(const char* text) {
    const std::optional<bool> value = boolLiteral(text);
    if (text && !value)
        ERROR_assertion_failed("The string \"%s\" cannot be determined to be a bool", printable(text).c_str());
    return value;
}

std::optional<int> readIntElement(const char* text) {
    int value = 0;
    return STR_to_int(text, &value) ? std::optional{value} : std::nullopt;
}

std::optional<double> readDoubleElement(const char* text) {
    double value = 0;
    return STR_to_double(text, &value) ? std::optional{value} : std::nullopt;
}

std::vector<UString> splitElements(const UString& text, char separator) {
    std::vector<UString> pieces = text.split({&separator, 1});
    debugCheck(pieces.size() > 1, "vectorValues.size ( ) > 1");
    return pieces;
}

void reportWrongKind(ValueKind kind) { ERROR_assertion_failed("%s", factsOf(kind).refusal); }

const char* FieldValueImpl::GetTypeName() const { return factsOf(kind_).typeName; }

const dravo60::eUserValueDataType& FieldValueImpl::GetUserValueDataType() const { return factsOf(kind_).dataType; }

}  // namespace KQR::Dravo
