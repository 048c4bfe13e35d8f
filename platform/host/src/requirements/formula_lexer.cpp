#include "requirements/formula_lexer.h"

#include <algorithm>
#include <utility>

namespace KQR::ExpressionServices {
namespace {

using Kind = Token::Kind;

constexpr std::string_view pairedSymbols[] = {"<=", ">=", "==", "!=", "&&", "||"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNameCharacter(char c) {
    const bool beyondAscii = static_cast<unsigned char>(c) >= 0x80;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || isDigit(c) || beyondAscii;
}

char at(std::string_view text, std::size_t index) { return index < text.size() ? text[index] : '\0'; }

std::size_t skip(std::string_view text, std::size_t index, bool (*belongs)(char)) {
    while (belongs(at(text, index))) ++index;
    return index;
}

std::size_t numberLength(std::string_view text) {
    std::size_t end = skip(text, 0, isDigit);
    if (at(text, end) == '.') end = skip(text, end + 1, isDigit);
    if (at(text, end) != 'e' && at(text, end) != 'E') return end;
    const bool hasSign = at(text, end + 1) == '+' || at(text, end + 1) == '-';
    const std::size_t exponent = end + (hasSign ? 2 : 1);
    return isDigit(at(text, exponent)) ? skip(text, exponent, isDigit) : end;
}

Token enclosed(std::string_view text, char closer, Kind kind) {
    const std::size_t end = text.find(closer, 1);
    return end == std::string_view::npos ? Token{Kind::Unterminated, text} : Token{kind, text.substr(0, end + 1)};
}

Token firstToken(std::string_view text) {
    if (text.empty()) return {Kind::End, text};
    const char first = text.front();
    if (first == '"') return enclosed(text, '"', Kind::Literal);
    if (first == '[') return enclosed(text, ']', Kind::Bracketed);
    if (isDigit(at(text, first == '.' ? 1 : 0))) return {Kind::Literal, text.substr(0, numberLength(text))};
    if (isNameCharacter(first)) return {Kind::Name, text.substr(0, skip(text, 0, isNameCharacter))};
    const bool paired = std::ranges::count(pairedSymbols, text.substr(0, 2)) > 0;
    return {Kind::Symbol, text.substr(0, paired ? 2 : 1)};
}

}  // namespace

Token FormulaLexer::take() {
    rest_.remove_prefix(skip(rest_, 0, isBlank));
    const Token following = firstToken(rest_);
    rest_.remove_prefix(following.text.size());
    return std::exchange(next_, following);
}

}  // namespace KQR::ExpressionServices
