#include "dravo_api/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "base/text.h"

namespace dravo_api {

const String& String::EmptyString() {
    static const String& empty = *new String;
    return empty;
}

String String::Format(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

int String::Find(const String& part) const {
    const auto position = text_.find(part.text_);
    return position == text_.npos ? -1 : static_cast<int>(position);
}

Array<String> String::Split(std::string_view separators) const {
    Array<String> pieces;
    detail::forEachPiece(text_, separators, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

bool detail::equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

}  // namespace dravo_api
