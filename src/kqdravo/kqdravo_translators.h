#pragma once

#include "dravo_api/String.h"

namespace KQR::Dravo {

/// Loads the library that translates `format`, unless it is loaded, and answers whether the format is then served.
/// A library that failed to load is tried again at the next call.
bool loadTranslator(const dravo_api::String& format);

/// Lets the translators that need it release what they hold.
void terminateTranslators();

}  // namespace KQR::Dravo
