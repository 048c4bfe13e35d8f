#pragma once

#include <array>
#include <string>

#include "kqhost/export.h"
#include "kqhost/preferences.h"

/// How a program sets what kqhost/preferences.h answers. The module has no business here.
namespace KQR::Settings {

/// Puts every preference, toggle and colour back to how it starts.
KQHOST_API void reset();

KQHOST_API void setInteger(const std::string& name, int value);
KQHOST_API void setToggle(const Toggles::Toggle& toggle, bool enabled);

/// The palette starts with white at 0 and black at 1.
KQHOST_API void setColour(int index, const std::array<double, 3>& rgb);

KQHOST_API Preferences::Gateway& gateway();

}  // namespace KQR::Settings
