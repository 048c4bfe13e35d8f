#pragma once

#include "dravo_api/Configuration.h"

namespace KQR::Dravo {

/// When the host's debug switches ask for it, saves a document just loaded from `uri`, and the configuration that it
/// was loaded with (which may be null), as XML files in the same folder. Raises as a failed save does.
void dumpIfAsked(const dravo_api::Object& document, const dravo_api::Configuration* configuration,
                 const dravo_api::String& uri);

}  // namespace KQR::Dravo
