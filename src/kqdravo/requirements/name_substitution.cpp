#include "requirements/name_substitution.h"

#include <algorithm>
#include <utility>

namespace KQR::Dravo {
namespace {

/// A number looks as far as three characters past its digits to tell an exponent: an "e", a sign and a digit. So a
/// change may alter how as many pieces before it read, and how a piece reads is known only with as many characters
/// after it.
constexpr int reach = 3;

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

/// Whether the two characters may follow each other inside a number. Only a number reads across the ends of a text
/// that leaves no string or bracket open, so a text can run into its neighbours only where it meets them so.
bool mayStandInANumber(char first, char second) {
    if (isDigit(first) || first == '.') return isDigit(second) || second == '.' || second == 'e' || second == 'E';
    if (first == 'e' || first == 'E') return isDigit(second) || second == '+' || second == '-';
    return (first == '+' || first == '-') && isDigit(second);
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

NameSubstitution::NameSubstitution(std::string_view formula) : length_{formula.size()} { read(std::string{formula}); }

void NameSubstitution::read(std::string formula) {
    text_ = std::move(formula);
    texts_.clear();
    pieces_ = piecesOf(text_);
    names_.clear();
    const int count = static_cast<int>(pieces_.size());
    first_ = count > 0 ? 0 : -1;
    for (int i = 0; i < count; ++i) {
        pieces_[i].previous = i - 1;
        pieces_[i].next = i + 1 < count ? i + 1 : -1;
        enter(i);
    }
}

bool NameSubstitution::replace(std::string_view name, std::string_view text) {
    if (tooLong_) return false;
    const std::vector<int> places = placesOf(name);
    const std::size_t count = places.size();
    length_ = length_ - count * name.size() + count * text.size();
    tooLong_ = length_ > maxLength;
    if (tooLong_) return false;
    if (places.empty()) return true;

    for (const int index : places) pieces_[index].pending = true;
    const std::string_view kept = texts_.emplace_back(text);
    const std::vector<Piece> brought = piecesOf(kept);
    const auto isUnclosed = [](const Piece& piece) { return piece.kind == Kind::Unclosed; };
    if (std::ranges::any_of(brought, isUnclosed)) {
        replaceAll(kept);
        return true;
    }
    for (const int index : places) {
        // A place may have been read again with one before it.
        if (!pieces_[index].pending) continue;
        if (standsApart(index, kept)) {
            put(index, brought);
        } else {
            replaceAt(index, kept);
        }
    }
    return true;
}

std::vector<int> NameSubstitution::placesOf(std::string_view name) {
    const auto found = names_.find(name);
    if (found == names_.end()) return {};
    // Names that a replacement brings in, or that a new reading finds, wait for a later one.
    std::vector<int>& named = found->second;
    std::vector<int> places;
    for (const int index : std::exchange(named, {})) {
        if (pieces_[index].kind == Kind::Name) (isCalled(index) ? named : places).push_back(index);
    }
    return places;
}

bool NameSubstitution::isCalled(int index) const {
    for (int i = pieces_[index].next; i >= 0; i = pieces_[i].next) {
        if (pieces_[i].kind != Kind::Blank) return pieces_[i].text == "(";
    }
    return false;
}

bool NameSubstitution::standsApart(int index, std::string_view text) const {
    if (text.empty()) return false;
    const int previous = pieces_[index].previous;
    const int next = pieces_[index].next;
    const bool apartBefore = previous < 0 || !mayStandInANumber(pieces_[previous].text.back(), text.front());
    return apartBefore && (next < 0 || !mayStandInANumber(text.back(), pieces_[next].text.front()));
}

void NameSubstitution::put(int index, const std::vector<Piece>& brought) {
    int last = pieces_[index].previous;
    const int next = pieces_[index].next;
    pieces_[index].kind = Kind::Gone;
    pieces_[index].pending = false;
    for (const Piece& piece : brought) last = append(piece, last);
    join(last, next);
}

int NameSubstitution::append(const Piece& piece, int previous) {
    const int index = static_cast<int>(pieces_.size());
    pieces_.push_back({piece.kind, piece.text, previous});
    (previous >= 0 ? pieces_[previous].next : first_) = index;
    enter(index);
    return index;
}

void NameSubstitution::join(int previous, int next) {
    (previous >= 0 ? pieces_[previous].next : first_) = next;
    if (next >= 0) pieces_[next].previous = previous;
}

void NameSubstitution::replaceAll(std::string_view text) {
    for (Piece& piece : pieces_) {
        if (piece.pending) piece = {Kind::Other, text, piece.previous, piece.next};
    }
    read(formula());
}

void NameSubstitution::replaceAt(int index, std::string_view text) {
    Window window{startOfWindow(index), pieces_[index].next, texts_.emplace_back()};
    for (int i = window.first; i != window.end; i = pieces_[i].next) take(window, i, text);
    for (;;) {
        const std::vector<Piece> pieces = piecesOf(window.text);
        if (const auto meets = meeting(window, pieces)) {
            link(window, pieces, *meets);
            return;
        }
        widen(window, text);
    }
}

int NameSubstitution::startOfWindow(int index) const {
    int first = index;
    int counted = 0;
    for (int i = pieces_[index].previous; i >= 0 && counted < reach; i = pieces_[i].previous) {
        first = i;
        if (pieces_[i].kind == Kind::Blank) break;
        // A place that the window replaces too may change the pieces before it.
        counted = pieces_[i].pending ? 0 : counted + 1;
    }
    return first;
}

void NameSubstitution::take(Window& window, int index, std::string_view text) {
    if (pieces_[index].pending) {
        window.text += text;
        window.settled = window.text.size();
        window.unchanged.clear();
    } else {
        window.unchanged.push_back({window.text.size(), index});
        window.text += pieces_[index].text;
    }
}

void NameSubstitution::widen(Window& window, std::string_view text) {
    // Doubling keeps the readings of one window linear in its length.
    const std::size_t wanted = window.text.size() + std::max<std::size_t>(reach, window.text.size());
    while (window.end >= 0 && window.text.size() < wanted) {
        const int taken = std::exchange(window.end, pieces_[window.end].next);
        take(window, taken, text);
    }
}

std::optional<NameSubstitution::Meeting> NameSubstitution::meeting(const Window& window,
                                                                   const std::vector<Piece>& pieces) {
    const std::size_t size = window.text.size();
    const bool atEnd = window.end < 0;
    std::size_t boundary = 0;
    auto piece = pieces.begin();
    for (const Meeting& start : window.unchanged) {
        if (!atEnd && size - start.offset < reach) break;
        while (boundary < start.offset && piece != pieces.end()) boundary += (piece++)->text.size();
        if (boundary == start.offset) return start;
    }
    return atEnd ? std::optional<Meeting>{{size, -1}} : std::nullopt;
}

void NameSubstitution::link(const Window& window, const std::vector<Piece>& pieces, const Meeting& meets) {
    const int before = pieces_[window.first].previous;
    for (int i = window.first; i != meets.index; i = pieces_[i].next) {
        pieces_[i].kind = Kind::Gone;
        pieces_[i].pending = false;
    }
    int last = before;
    std::size_t offset = 0;
    for (auto piece = pieces.begin(); piece != pieces.end() && offset < meets.offset; ++piece) {
        offset += piece->text.size();
        last = append(*piece, last);
    }
    join(last, meets.index);
}

void NameSubstitution::enter(int index) {
    if (pieces_[index].kind == Kind::Name) names_[pieces_[index].text].push_back(index);
}

std::string NameSubstitution::formula() const {
    std::string text;
    text.reserve(length_);
    for (int i = first_; i >= 0; i = pieces_[i].next) text += pieces_[i].text;
    return text;
}

}  // namespace KQR::Dravo
