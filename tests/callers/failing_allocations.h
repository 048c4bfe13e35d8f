#pragma once

#include <cstddef>

namespace kqtest {

/// While it lives, the `failing`th allocation through operator new of the program throws std::bad_alloc, as a large
/// request does when memory runs out; the allocations before and after it succeed.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t failing);
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    ~FailingAllocation();

    /// Whether the allocation failed, so that a larger `failing` reaches further into the call.
    bool failed() const;
};

}  // namespace kqtest
