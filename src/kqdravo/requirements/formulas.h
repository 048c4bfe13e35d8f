#pragma once

#include <string>
#include <unordered_map>
#include <vector>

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
    /// The lines that working it out gives the host log, where it is used.
    std::vector<std::string> log{};

    void tell() const;
};

/// The value of the requirement's only parameter. The caller tells its log.
RequirementFormula GetDesignRequirementFormula(const dravo60::DesignRequirementRevision& revision);

/// The requirement's expression, with its parameters' values and with "[expression]" for the one that has none. The
/// caller tells its log.
RequirementFormula GetValidationRequirementFormula(const dravo60::ValidationRequirementRevision& revision);

/// Works each validation requirement's formula out once for the whole of a document, however often it stands in
/// the trees.
class FormulaCache {
public:
    /// Tells its log lines at each call.
    const RequirementFormula& of(const dravo60::ValidationRequirementRevision& revision);

private:
    std::unordered_map<const dravo60::ValidationRequirementRevision*, RequirementFormula> formulas_;
};

/// What the user is told of the error of a formula. `source` names the requirement, and may be empty.
UString formulaErrorText(int error, const dravo_api::String& source);

}  // namespace KQR::Dravo
