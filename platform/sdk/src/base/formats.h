#pragma once

#include <string_view>

namespace dravo_api::detail {

/// The SDK's own format.
inline constexpr char dravoFormat[] = "DRAVO";

/// What stands between a file and the levels of a reference.
constexpr std::string_view levelsStart = "#DRAVO(";

}  // namespace dravo_api::detail
