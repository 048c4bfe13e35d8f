#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "dravo_api/Object.h"

namespace dravo_api::detail {

/// Makes every WeakObject of a dying object null.
void expireWeakObjects(ClassData& data) noexcept;

/// Changes whenever a WeakObject becomes null.
std::uint64_t expiryCount();

/// Where the objects lay that have expired since that count; none when it is too long ago.
std::optional<std::vector<const void*>> expiredSince(std::uint64_t count);

}  // namespace dravo_api::detail
