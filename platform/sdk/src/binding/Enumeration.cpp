/*
 * Holds a value as a pointer to an entry of a table of strings that ends with a null pointer.
 * Every lookup goes through find; a text that fails in a constructor is kept in illegalText_,
 * while a failed Set leaves the value as it was.
 */
#include "dravo_api/binding/Enumeration.h"

#include <cstring>

#include "dravo_api/Result.h"

namespace dravo_api::binding {

Enumeration::Enumeration(const char* const* table, const char* text) : table_{table} {
    value_ = find(text);
    if (!value_) illegalText_ = text;
}

Enumeration::Enumeration(const char* const* table, const String& text)
    : Enumeration{table, text.IsEmpty() ? nullptr : text.GetUTF8()} {}

int Enumeration::Set(const char* text) {
    const char* entry = find(text);
    if (entry) value_ = entry;
    return entry != nullptr;
}

int Enumeration::Set(const String& text) { return Set(text.GetUTF8()); }

bool Enumeration::Equals(const Enumeration& other) const {
    if (value_ || other.value_) return value_ == other.value_;
    return illegalText_ == other.illegalText_;
}

void Enumeration::Assign(const char* text, const char* className) {
    if (!Set(text)) throw Exception{ErrorCodeFailed, String::Format("%s is not a valid %s", text, className)};
}

const char* Enumeration::find(const char* text) const {
    // Null text stops at once and so picks the table's first entry.
    const char* const* entry = table_;
    while (text && *entry && std::strcmp(*entry, text) != 0) ++entry;
    return *entry;
}

}  // namespace dravo_api::binding
