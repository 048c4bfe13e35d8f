#pragma once

#include "dravo60/dravo60.h"
#include "kqhost/unit.h"

namespace KQR::Dravo {

/// noMeasure for a measure that the host does not know.
Part::Unit::MeasureRef GetMeasureOfEnum(const dravo60::eMeasureEnum& measure);

}  // namespace KQR::Dravo
