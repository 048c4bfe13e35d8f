#include "model/values.h"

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
    if (entries_.size() > std::numeric_limits<Length>::max() - sizeof(Length)) throw std::bad_alloc{};
    const auto size = static_cast<Length>(sizeof(Length) + entries_.size());
    auto* block = static_cast<char*>(pool::allocate(size));
    std::memcpy(block, &size, sizeof size);
    entries_.copy(block + sizeof size, entries_.size());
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
