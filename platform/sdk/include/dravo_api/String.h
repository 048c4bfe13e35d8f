#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <utility>

#include "dravo_api/Array.h"
#include "dravo_api/export.h"
#include "kqhost/export.h"

namespace dravo_api {

/// UTF-8 text, compared byte for byte. A null pointer counts as the empty text everywhere.
class DRAVO_SDK_API String {
public:
    String() = default;
    String(const char* text) : text_{text ? text : ""} {}
    String(std::string_view text) : text_{text} {}
    String(std::string text) : text_{std::move(text)} {}

    static const String& EmptyString();
    static String Format(const char* format, ...) KQ_PRINTF(1, 2);

    /// Never null.
    const char* GetUTF8() const { return text_.c_str(); }
    operator const char*() const { return GetUTF8(); }
    std::string_view View() const { return text_; }

    bool IsEmpty() const { return text_.empty(); }

    /// The position of the first `part`, or -1.
    int Find(const String& part) const;

    /// The pieces between the characters of `separators`, without the empty ones.
    Array<String> Split(std::string_view separators) const;

    String& operator+=(const String& tail) {
        text_ += tail.text_;
        return *this;
    }

    friend String operator+(String head, const String& tail) { return std::move(head += tail); }
    friend bool operator==(const String& a, const String& b) { return a.text_ == b.text_; }
    friend bool operator==(const String& a, const char* b) { return a.text_ == (b ? b : ""); }
    /// With `<` alone, a pair or tuple of Strings would be ordered by the addresses that they convert to.
    friend std::strong_ordering operator<=>(const String& a, const String& b) { return a.text_ <=> b.text_; }

private:
    std::string text_;
};

/// The name of a field or a class as a parameter: any kind of text converts to it without a copy.
class Key : public std::string_view {
public:
    constexpr Key(const char* text) : std::string_view{text ? text : ""} {}
    constexpr Key(std::string_view text) : std::string_view{text} {}
    Key(const std::string& text) : std::string_view{text} {}
    Key(const String& text) : std::string_view{text.View()} {}
};

}  // namespace dravo_api
