#pragma once

#include <string>
#include <string_view>

#include "kqdravo/control_string.h"

namespace KQR::Dravo {

/// The URI of the part's file, with or without its directory, followed by `fragment`.
std::string partFileUri(tag_t part, bool fullPath, std::string_view fragment = {});

}  // namespace KQR::Dravo
