#pragma once

#include <cstddef>

namespace KQR::Dravo {

/// Pairs a constant of a schema's enumeration with the code that the host knows it by.
template <class Enum, class Code>
struct EnumCode {
    const Enum& value;
    Code code;
};

template <class Enum, class Code, std::size_t size>
Code codeOf(const Enum& value, const EnumCode<Enum, Code> (&table)[size], Code fallback) {
    for (const auto& row : table) {
        if (row.value == value) return row.code;
    }
    return fallback;
}

}  // namespace KQR::Dravo
