#pragma once

#include <string>
#include <string_view>

namespace dravo_api::detail {

/// The SDK's own format.
inline constexpr char dravoFormat[] = "DRAVO";

/// What stands between a file and the levels of a reference.
constexpr std::string_view levelsStart = "#DRAVO(";

/// The `file:` URI of an absolute path, which no character of the path can cut short.
std::string fileURIOf(std::string_view absolutePath);
/// Where the fragment of the text of a reference starts, after its '#'; npos when it has none, or levels there.
std::size_t startOfPlainFragment(std::string_view text);

}  // namespace dravo_api::detail
