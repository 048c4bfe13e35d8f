#pragma once

#include "dravo60/dravo60.h"
#include "kqdravo/markup_records.h"

namespace KQR::Dravo {

/// Solid for a style that has no code.
DravoMarkup::MarkupLineStyle lineStyleFromEnum(const dravo60::eLineStyleEnum& style);

/// The unset style for an unknown code.
const dravo60::eLineStyleEnum& lineStyleToEnum(DravoMarkup::MarkupLineStyle code);

}  // namespace KQR::Dravo
