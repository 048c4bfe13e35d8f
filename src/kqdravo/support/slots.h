#pragma once

#include <cstddef>
#include <cstdint>

namespace KQR::Dravo {

/// Gives the host `size` null pointers to records, in an array that it releases with `delete[]`.
template <class Record>
void allocateSlots(std::size_t size, Record**& slots, std::int32_t& count) {
    slots = new Record*[size]();
    count = static_cast<std::int32_t>(size);
}

}  // namespace KQR::Dravo
