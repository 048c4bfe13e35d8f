#pragma once

namespace KQR::Dravo {

/// Makes the module's configuration, with its default keys, the SDK's active one for the rest of the process. Only the
/// first call does anything.
void InitialiseModuleConfiguration();

}  // namespace KQR::Dravo
