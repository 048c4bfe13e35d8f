#include "base/numbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace dravo_api::detail {
namespace {

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    text = trimmed(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
void appendNumber(std::string& text, T value) {
    std::array<char, 32> digits;
    text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

}  // namespace

std::optional<int> parseInt(std::string_view text) { return parseNumber<int>(text); }

std::optional<double> parseReal(std::string_view text) {
    // Most elements of most matrices are 0 or 1.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    return parseNumber<double>(text);
}

std::optional<int> parseLogical(std::string_view text) {
    text = trimmed(text);
    if (text == "true" || text == "1") return 1;
    if (text == "false" || text == "0") return 0;
    return std::nullopt;
}

void appendInt(std::string& text, int value) { appendNumber(text, value); }

void appendReal(std::string& text, double value) {
    if (std::isfinite(value)) return appendNumber(text, value);
    text += std::isnan(value) ? "NaN" : value < 0 ? "-INF" : "INF";
}

void appendLogical(std::string& text, int value) { text += value ? "true" : "false"; }

}  // namespace dravo_api::detail
