#pragma once

#include "kqdravo/object_geometry.h"

namespace dravo60 {
class MassProperties;
}

namespace KQR::Dravo {

/// The object's own MassProperties child, or null. Accepts null.
const dravo60::MassProperties* FindMassProperties(dravo_api::Object* object);

/// Replaces all of `record` but the host's own member.
void FillMassProperties(const dravo60::MassProperties& properties, DRAVO_mass_properties_s& record);

}  // namespace KQR::Dravo
