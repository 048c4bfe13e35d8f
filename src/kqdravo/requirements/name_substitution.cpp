#include "requirements/name_substitution.h"

#include <algorithm>
#include <utility>

namespace KQR::Dravo {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Letters, digits, the underscore and every byte of a character beyond ASCII.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || isDigit(c) ||
           static_cast<unsigned char>(c) >= 0x80;
}

char at(std::string_view text, std::size_t index) { return index < text.size() ? text[index] : '\0'; }

std::size_t endOfRun(std::string_view text, std::size_t index, bool (*belongs)(char)) {
    while (belongs(at(text, index))) ++index;
    return index;
}

/// Digits with an optional fraction and exponent; ".5" counts too.
std::size_t lengthOfNumber(std::string_view text) {
    std::size_t end = endOfRun(text, 0, isDigit);
    if (at(text, end) == '.') end = endOfRun(text, end + 1, isDigit);
    if (at(text, end) != 'e' && at(text, end) != 'E') return end;
    const std::size_t exponent = end + (at(text, end + 1) == '+' || at(text, end + 1) == '-' ? 2 : 1);
    return isDigit(at(text, exponent)) ? endOfRun(text, exponent, isDigit) : end;
}

/// A string or a bracket runs to its closing character. Npos when it has none.
std::size_t lengthOfEnclosed(std::string_view text, char closer) {
    const std::size_t end = text.find(closer, 1);
    return end == std::string_view::npos ? end : end + 1;
}

}  // namespace

std::vector<NameSubstitution::Piece> NameSubstitution::piecesOf(std::string_view text) {
    std::vector<Piece> pieces;
    while (!text.empty()) {
        const char first = text.front();
        Piece piece{Kind::Other, text.substr(0, 1)};
        if (isBlank(first)) {
            piece = {Kind::Blank, text.substr(0, endOfRun(text, 0, isBlank))};
        } else if (first == '"' || first == '[') {
            const std::size_t length = lengthOfEnclosed(text, first == '"' ? '"' : ']');
            piece = {length == std::string_view::npos ? Kind::Unclosed : Kind::Other, text.substr(0, length)};
        } else if (isDigit(at(text, first == '.' ? 1 : 0))) {
            piece.text = text.substr(0, lengthOfNumber(text));
        } else if (isNameCharacter(first)) {
            piece = {Kind::Name, text.substr(0, endOfRun(text, 0, isNameCharacter))};
        }
        pieces.push_back(piece);
        text.remove_prefix(piece.text.size());
    }
    return pieces;
}

bool NameSubstitution::mayJoinItsNeighbours(std::string_view text, const std::vector<Piece>& pieces) {
    const bool mayEndANumber = text.starts_with('e') || text.starts_with('E') || text.starts_with('.');
    return mayEndANumber ||
           std::ranges::any_of(pieces, [](const Piece& piece) { return piece.kind == Kind::Unclosed; });
}

NameSubstitution::NameSubstitution(std::string_view formula) : length_{formula.size()} { read(std::string{formula}); }

void NameSubstitution::read(std::string formula) {
    text_ = std::move(formula);
    pieces_ = piecesOf(text_);
    names_.clear();
    for (int i = 0, count = static_cast<int>(pieces_.size()); i < count; ++i) {
        pieces_[i].next = i + 1 < count ? i + 1 : -1;
        enter(i);
    }
}

bool NameSubstitution::replace(std::string_view name, std::string_view text) {
    if (tooLong_) return false;
    const auto found = names_.find(name);
    if (found != names_.end() && !found->second.empty()) {
        // Names that the text brings in join the list, but wait for a later replacement.
        std::vector<int>& named = found->second;
        const std::vector<int> sites = std::exchange(named, {});
        const std::vector<Piece> replacement = piecesOf(text);
        bool hasReplaced = false;
        for (const int site : sites) {
            if (isCalled(site)) {
                named.push_back(site);
                continue;
            }
            length_ = length_ - name.size() + text.size();
            if (length_ > maxLength) break;
            put(site, replacement);
            hasReplaced = true;
        }
        if (length_ <= maxLength && hasReplaced && mayJoinItsNeighbours(text, replacement)) read(formula());
    }
    tooLong_ = length_ > maxLength;
    return !tooLong_;
}

bool NameSubstitution::isCalled(int index) const {
    for (int i = pieces_[index].next; i >= 0; i = pieces_[i].next) {
        if (pieces_[i].kind != Kind::Blank && !pieces_[i].text.empty()) return pieces_[i].text == "(";
    }
    return false;
}

void NameSubstitution::put(int index, const std::vector<Piece>& replacement) {
    const int following = pieces_[index].next;
    if (replacement.empty()) {
        pieces_[index] = {Kind::Other, {}, following};
        return;
    }
    pieces_[index] = replacement.front();
    enter(index);
    int last = index;
    for (auto piece = replacement.begin() + 1; piece != replacement.end(); ++piece) {
        pieces_[last].next = static_cast<int>(pieces_.size());
        last = pieces_[last].next;
        pieces_.push_back(*piece);
        enter(last);
    }
    pieces_[last].next = following;
}

void NameSubstitution::enter(int index) {
    if (pieces_[index].kind == Kind::Name) names_[pieces_[index].text].push_back(index);
}

std::string NameSubstitution::formula() const {
    std::string text;
    text.reserve(length_);
    for (int i = pieces_.empty() ? -1 : 0; i >= 0; i = pieces_[i].next) text += pieces_[i].text;
    return text;
}

}  // namespace KQR::Dravo
