/*
 * Collects XML text in a buffer and hands it to a sink on flush. Markup goes in unchanged, while
 * text and attribute values pass through escaped, which copies plain runs whole and examines only
 * the bytes that may need an entity or belong to a longer UTF-8 sequence.
 */
#include "xml/XmlOutput.h"

#include <algorithm>
#include <array>
#include <bit>

#include "dravo_api/Result.h"

namespace dravo_api::detail {
namespace {

constexpr std::size_t fullBuffer = 128 * 1024;
constexpr std::size_t indentWidth = 2;

// A byte marked false is copied unchecked, so every character that entityOf replaces must be true
// here.
constexpr auto needsCare = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = c < ' ' || c >= 0x80 || c == '<' || c == '>' || c == '&' || c == '"';
    }
    return table;
}();

/// Empty for a character that stands for itself. A parser would turn blanks in attributes into spaces.
std::string_view entityOf(char c, bool inAttribute) {
    switch (c) {
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '&': return "&amp;";
        case '\r': return "&#13;";
        case '"': return inAttribute ? "&quot;" : "";
        case '\t': return inAttribute ? "&#9;" : "";
        case '\n': return inAttribute ? "&#10;" : "";
        default: return "";
    }
}

bool isXmlCharacter(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= ' ' && c < 0xD800) || (c >= 0xE000 && c < 0xFFFE) ||
           (c >= 0x10000 && c < 0x110000);
}

/// The number of bytes of the first character, or 0 when it is no UTF-8 or none that XML allows.
std::size_t lengthOfCharacter(std::string_view text) {
    // Indexed by length, to refuse overlong forms: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach.
    constexpr std::array<char32_t, 5> smallestOfLength{0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = std::countl_one(lead);
    if (length == 0) return isXmlCharacter(lead) ? 1 : 0;
    if (length == 1 || length >= smallestOfLength.size() || length > text.size()) return 0;
    // For E2 82 AC the length is 3 and the mask 0x0F leaves 2; the next bytes add six bits each,
    // giving 0x20AC.
    char32_t character = lead & (0x7FU >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return 0;
        character = character << 6 | (byte & 0x3F);
    }
    return character >= smallestOfLength[length] && isXmlCharacter(character) ? length : 0;
}

}  // namespace

void XmlOutput::name(std::string_view prefix, std::string_view local) {
    if (!prefix.empty()) markup(prefix, ":");
    markup(local);
}

void XmlOutput::attribute(std::string_view prefix, std::string_view local, std::string_view value) {
    buffer_ += ' ';
    name(prefix, local);
    markup("=\"");
    escaped(value, true);
    buffer_ += '"';
}

void XmlOutput::escaped(std::string_view text, bool inAttribute) {
    while (true) {
        // The parameter is unsigned so that bytes from 0x80 up do not become negative indexes.
        const auto special = std::ranges::find_if(text, [](unsigned char c) { return needsCare[c]; });
        markup(std::string_view{text.begin(), special});
        if (special == text.end()) return;
        text = {special, text.end()};
        const auto length = lengthOfCharacter(text);
        if (length == 0) throw Exception{ErrorCodeFailed, "a text has a character that XML cannot carry"};
        const auto entity = entityOf(text.front(), inAttribute);
        markup(entity.empty() ? text.substr(0, length) : entity);
        text.remove_prefix(length);
    }
}

void XmlOutput::newLine(std::size_t depth) {
    buffer_ += '\n';
    buffer_.append(indentWidth * depth, ' ');
}

void XmlOutput::flushIfFull() {
    // The size is a threshold, not a limit: the buffer grows past it until a caller asks.
    if (buffer_.size() >= fullBuffer) flush();
}

void XmlOutput::flush() {
    sink_(buffer_);
    // Cleared only after the sink returns, so the text stays buffered if it throws.
    buffer_.clear();
}

}  // namespace dravo_api::detail
