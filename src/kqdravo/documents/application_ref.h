#pragma once

#include "dravo60/dravo60.h"
#include "support/children.h"

namespace KQR::Dravo {

/// The texts are UTF-8.
inline void addApplicationRef(dravo60::DescriptionObject& owner, const char* application, const char* label,
                              const char* version) {
    auto* reference = makeChild<dravo60::ApplicationRef>(&owner);
    reference->SetApplication(application);
    reference->SetLabel(label);
    reference->SetVersion(version);
}

}  // namespace KQR::Dravo
