#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "kqhost/memory.h"

namespace KQR::Dravo {

struct FreeHostMemory {
    void operator()(void* block) const { SM_free(block); }
};

/// Owns a text in host memory until it is handed over with release().
using HostText = std::unique_ptr<char, FreeHostMemory>;

/// Owns a plain record in host memory until it is handed over with release().
template <class T>
using HostRecord = std::unique_ptr<T, FreeHostMemory>;

template <class T>
HostRecord<T> makeHostRecord(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return HostRecord<T>{::new (SM_alloc_persistent(sizeof(T))) T{value}};
}

/// Owns an array in host memory until it is handed over with release(). An empty one is a null pointer.
template <class T>
class HostArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    /// `size` zeroed elements.
    explicit HostArray(std::size_t size)
        : elements_{size ? static_cast<T*>(SM_calloc_persistent(size, sizeof(T))) : nullptr}, size_{size} {}

    explicit HostArray(std::span<const T> values) : HostArray(values.size()) {
        std::copy(values.begin(), values.end(), begin());
    }

    T* begin() const { return elements_.get(); }
    T* end() const { return begin() + size_; }
    T& operator[](std::size_t index) const { return begin()[index]; }

    /// As the host counts. It holds after release() too.
    int size() const { return static_cast<int>(size_); }

    T* release() { return elements_.release(); }

private:
    HostRecord<T> elements_;
    std::size_t size_;
};

/// Gives the host an array of `values`, unless `array` is null, and answers their number.
template <class T>
int handOver(const std::vector<T>& values, T** array) {
    if (array) *array = HostArray<T>{values}.release();
    return static_cast<int>(values.size());
}

}  // namespace KQR::Dravo
