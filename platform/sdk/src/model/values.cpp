#include "model/values.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "base/pool.h"

namespace dravo_api::detail::values {

void Builder::add(int key, std::string_view text) {
    const auto bits = static_cast<KeyBits>(key);
    const auto length = static_cast<Length>(text.size());
    char header[sizeof bits + sizeof length];
    std::memcpy(header, &bits, sizeof bits);
    std::memcpy(header + sizeof bits, &length, sizeof length);
    entries_.append(header, sizeof header).append(text);
}

void Builder::moveTo(ClassData& data) {
    if (entries_.empty()) return clear(data);
    moveBehind({}, data);
}

void Builder::appendTo(ClassData& data) {
    if (entries_.empty()) return;
    if (!data.values) return moveBehind({}, data);
    const char* position = data.values;
    const auto size = readAt<Length>(position);
    moveBehind({position, size - sizeof size}, data);
}

void Builder::moveBehind(std::string_view earlier, ClassData& data) {
    const auto size = sizeof(Length) + earlier.size() + entries_.size();
    if (size > std::numeric_limits<Length>::max()) throw std::bad_alloc{};
    auto* block = static_cast<char*>(pool::allocate(size));
    const auto length = static_cast<Length>(size);
    std::memcpy(block, &length, sizeof length);
    std::ranges::copy(entries_, std::ranges::copy(earlier, block + sizeof length).out);
    entries_.clear();
    clear(data);
    data.values = block;
}

void set(ClassData& data, int key, std::optional<std::string_view> text) {
    Builder builder;
    forEach(data, [&](int existing, std::string_view existingText) {
        if (existing != key) {
            builder.add(existing, existingText);
        } else if (text) {
            builder.add(key, *std::exchange(text, std::nullopt));
        }
        return true;
    });
    if (text) builder.add(key, *text);
    builder.moveTo(data);
}

void clear(ClassData& data) noexcept {
    if (!data.values) return;
    const char* position = data.values;
    pool::release(std::exchange(data.values, nullptr), readAt<Length>(position));
}

}  // namespace dravo_api::detail::values
