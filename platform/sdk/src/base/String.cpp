#include "dravo_api/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "base/immortal.h"
#include "base/text.h"

namespace dravo_api {

const String& String::EmptyString() { return detail::immortal<const String>(); }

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
    const auto isSeparator = [&](char c) { return separators.find(c) != separators.npos; };
    detail::forEachPiece(text_, isSeparator, [&](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

}  // namespace dravo_api
