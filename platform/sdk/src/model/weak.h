#pragma once

#include <cstdint>

#include "dravo_api/Object.h"

namespace dravo_api::detail {

/// Makes every WeakObject of a dying object null.
void expireWeakObjects(ClassData& data) noexcept;

/// Changes whenever a WeakObject becomes null.
std::uint64_t expiryCount();

}  // namespace dravo_api::detail
