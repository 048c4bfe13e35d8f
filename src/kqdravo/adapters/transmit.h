#pragma once

#include <string_view>
#include <vector>

#include "dravo_api/Result.h"

namespace KQR::Dravo {

/// The top-level kernel parts that a transmit stream is received as. None, with an error in `result`, when it fails.
std::vector<int> receiveParts(std::string_view stream, dravo_api::Result& result);

}  // namespace KQR::Dravo
