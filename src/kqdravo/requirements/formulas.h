#pragma once

#include "dravo60/dravo60.h"
#include "kqhost/text.h"

namespace KQR::Dravo {

struct RequirementFormula {
    /// A host error code; the rest counts only when it is 0.
    int error = 0;
    UString text{};
    const char* valueType = nullptr;
    /// Null when the requirement has none.
    const char* checkingLevel = nullptr;
};

/// The value of the requirement's only parameter.
RequirementFormula GetDesignRequirementFormula(const dravo60::DesignRequirementRevision& revision);

/// The requirement's expression, with its parameters' values and with "[expression]" for the one that has none.
RequirementFormula GetValidationRequirementFormula(const dravo60::ValidationRequirementRevision& revision);

/// What the user is told of the error of a formula. `source` names the requirement, and may be empty.
UString formulaErrorText(int error, const dravo_api::String& source);

}  // namespace KQR::Dravo
