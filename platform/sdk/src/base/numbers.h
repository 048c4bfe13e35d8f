#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

// Numbers as they stand in a file, whatever the locale. A real reads back exactly.
namespace dravo_api::detail {

std::optional<int> parseInt(std::string_view text);
std::optional<double> parseReal(std::string_view text);
/// "true", "false", "1" or "0".
std::optional<int> parseLogical(std::string_view text);

void appendInt(std::string& text, int value);
void appendReal(std::string& text, double value);
void appendLogical(std::string& text, int value);

template <class T>
using Parser = std::optional<T> (*)(std::string_view);

/// The values between blanks or commas.
template <class T>
std::optional<std::vector<T>> parseList(std::string_view text, Parser<T> parse) {
    std::vector<T> values;
    bool wellFormed = true;
    forEachPiece(text, isBlankOrComma, [&](std::string_view piece) {
        const auto value = parse(piece);
        wellFormed = wellFormed && value;
        if (wellFormed) values.push_back(*value);
    });
    if (!wellFormed) return std::nullopt;
    return values;
}

template <class T>
std::string formatList(std::span<const T> values, void (*append)(std::string&, T)) {
    std::string text;
    for (const T value : values) {
        if (!text.empty()) text += ' ';
        append(text, value);
    }
    return text;
}

}  // namespace dravo_api::detail
