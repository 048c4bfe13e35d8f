#include <cstring>

#include "schema_runtime.h"

namespace schema_runtime {

namespace {

/// The entry that equals `text`, or null. A null text is "unset", the first entry.
const char* entryOf(EnumTable table, const char* text) {
    if (!text) return table[0];
    while (*table && std::strcmp(*table, text) != 0) ++table;
    return *table;
}

const char* entryOf(EnumTable table, const String& text) {
    return entryOf(table, text.IsEmpty() ? nullptr : text.GetUTF8());
}

template <class Text>
void initialise(const char*& value, String& kept, EnumTable table, const Text& text) {
    value = entryOf(table, text);
    if (!value) kept = text;
}

template <class Text>
int set(const char*& value, EnumTable table, const Text& text) {
    const char* entry = entryOf(table, text);
    if (entry) value = entry;
    return entry != nullptr;
}

template <class Text>
void assign(EnumBase& target, const Text& text, const char* className) {
    if (target.Set(text)) return;
    const char* shown = text;
    throw dravo_api::Exception{dravo_api::ErrorCodeFailed, String::Format("%s is not a valid %s", shown, className)};
}

}  // namespace

void initEnum(const char*& value, String& kept, EnumTable table, const char* text) {
    initialise(value, kept, table, text);
}

void initEnum(const char*& value, String& kept, EnumTable table, const String& text) {
    initialise(value, kept, table, text);
}

int setEnum(const char*& value, EnumTable table, const char* text) { return set(value, table, text); }

int setEnum(const char*& value, EnumTable table, const String& text) { return set(value, table, text); }

void assignEnum(EnumBase& target, const char* text, const char* className) { assign(target, text, className); }

void assignEnum(EnumBase& target, const String& text, const char* className) { assign(target, text, className); }

int sameEnum(const char* value, const String& kept, const char* otherValue, const String& otherKept) {
    if (value || otherValue) return value && otherValue && std::strcmp(value, otherValue) == 0;
    return kept == otherKept;
}

}  // namespace schema_runtime
