#include <cstring>

#include "schema_runtime.h"

namespace schema_runtime {

namespace {

/// Reaches the state that EnumBase keeps for the classes derived from it, whose common part this runtime is.
struct EnumState : EnumBase {
    static const char*& value(EnumBase& target) { return target.*&EnumState::value_; }
    static const char* value(const EnumBase& target) { return target.*&EnumState::value_; }
    static String& kept(EnumBase& target) { return target.*&EnumState::illegalText_; }
    static const String& kept(const EnumBase& target) { return target.*&EnumState::illegalText_; }
};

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
void initialise(EnumBase& target, EnumTable table, const Text& text) {
    EnumState::value(target) = entryOf(table, text);
    if (!EnumState::value(target)) EnumState::kept(target) = text;
}

template <class Text>
void assign(EnumBase& target, const Text& text, const char* className) {
    if (target.Set(text)) return;
    const char* shown = text;
    throw dravo_api::Exception{dravo_api::ErrorCodeFailed, String::Format("%s is not a valid %s", shown, className)};
}

}  // namespace

void initEnum(EnumBase& target, EnumTable table, const char* text) { initialise(target, table, text); }

void initEnum(EnumBase& target, EnumTable table, const String& text) { initialise(target, table, text); }

int setEnum(EnumBase& target, EnumTable table, const char* text) {
    const char* entry = entryOf(table, text);
    if (entry) EnumState::value(target) = entry;
    return entry != nullptr;
}

int setEnum(EnumBase& target, const String& text) { return target.Set(text.IsEmpty() ? nullptr : text.GetUTF8()); }

void assignEnum(EnumBase& target, const char* text, const char* className) { assign(target, text, className); }

void assignEnum(EnumBase& target, const String& text, const char* className) { assign(target, text, className); }

int sameEnum(const EnumBase& a, const EnumBase& b) {
    const char* value = EnumState::value(a);
    const char* otherValue = EnumState::value(b);
    if (value || otherValue) return value && otherValue && std::strcmp(value, otherValue) == 0;
    return EnumState::kept(a) == EnumState::kept(b);
}

}  // namespace schema_runtime
