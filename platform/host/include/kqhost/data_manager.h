#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kqhost/export.h"

namespace KQR::DataManager {

/// Whether the host's parts are kept by the data manager, and not in files of their own.
KQHOST_API bool IsActive();

/// The name of a part file as a command line gives it: "@DB/" and the file name.
KQHOST_API std::string AskCommandLineName(std::string_view fileName);

/// The file name in a command-line name; none when it is malformed.
KQHOST_API std::optional<std::string> DecodeCommandLineName(std::string_view commandLineName);

/// Whether the data manager keeps a part file of that name.
KQHOST_API bool FileExists(std::string_view fileName);

}  // namespace KQR::DataManager
