#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "dravo_api/Object.h"

// An object's texts lie in one block: its size, then for each text its key, its length and its bytes. A key is the
// position of an attribute among the fields of the class, or one of the two below.
namespace dravo_api::detail::values {

constexpr int contentKey = 0xFFFF;
/// The text between this object and its next sibling, inside an unknown element.
constexpr int tailKey = 0xFFFE;

using KeyBits = std::uint16_t;
using Length = std::uint32_t;

template <class T>
T readAt(const char*& position) {
    T value;
    std::memcpy(&value, position, sizeof value);
    position += sizeof value;
    return value;
}

/// Calls `visit(key, text)` in the order of the block, until it answers false.
template <class Visit>
void forEach(const ClassData& data, Visit visit) {
    if (!data.values) return;
    const char* position = data.values;
    for (const char* end = data.values + readAt<Length>(position); position != end;) {
        const int key = readAt<KeyBits>(position);
        const Length length = readAt<Length>(position);
        if (!visit(key, std::string_view{position, length})) return;
        position += length;
    }
}

/// The text is valid until the object's values change.
inline std::optional<std::string_view> find(const ClassData& data, int key) {
    std::optional<std::string_view> found;
    forEach(data, [&](int candidate, std::string_view text) {
        if (candidate == key) found = text;
        return !found;
    });
    return found;
}

/// Replaces a text in its place, or appends it; erases it for no text.
void set(ClassData& data, int key, std::optional<std::string_view> text);

void clear(ClassData& data) noexcept;

/// Collects texts, so that a block is allocated once.
class Builder {
public:
    void add(int key, std::string_view text);
    /// Replaces the object's block, and starts anew.
    void moveTo(ClassData& data);

private:
    std::string entries_;
};

}  // namespace dravo_api::detail::values
