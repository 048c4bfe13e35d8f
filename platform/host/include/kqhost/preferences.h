#pragma once

#include <array>

#include "kqhost/export.h"
#include "kqhost/text.h"

/// 0 for a preference that has not been set.
KQHOST_API int PMAN_ask_int(const char* name);

inline constexpr int errorNoSuchColour = 680001;

/// Red, green and blue of a colour of the palette, each from 0 to 1. Raises errorNoSuchColour.
KQHOST_API std::array<double, 3> COLOR_ask_color_value(int index);

/// The index of the colour of the palette that is nearest to `rgb`; of several, the lowest.
KQHOST_API int UICO_ask_closest_color(const std::array<double, 3>& rgb);

namespace KQR::Preferences {

/// What the user has chosen about data that comes from other products.
struct Gateway {
    bool allowConstructionGeometry = false;
    /// Whether a QY representation loads only when it is marked as part of the main reference set.
    bool requireRefsetMark = false;
    /// The file that maps items to parts; empty when there is none.
    UString itemToPartMapFile;
};

KQHOST_API const Gateway& SessionVZGateway();

}  // namespace KQR::Preferences

namespace KQR::Toggles {

/// A feature of the host that can be switched on. It starts off.
class KQHOST_API Toggle {
public:
    constexpr Toggle() = default;
    Toggle(const Toggle&) = delete;
    Toggle& operator=(const Toggle&) = delete;

    bool IsEnabled() const;
};

KQHOST_API extern const Toggle CADNeutralPMI_LegacyImportMethod;
KQHOST_API extern const Toggle MBD_EnableLoadPMI;

}  // namespace KQR::Toggles
