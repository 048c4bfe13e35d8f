#include "requirements/formulas.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "kqhost/error.h"
#include "kqhost/expression.h"
#include "kqhost/messages.h"
#include "kqhost/part.h"
#include "kqhost/requirement.h"
#include "requirements/measures.h"
#include "requirements/resolved.h"
#include "support/children.h"
#include "support/enum_codes.h"
#include "support/host_memory.h"
#include "support/text.h"

namespace KQR::Dravo {

using namespace dravo60;
using dravo_api::String;

namespace {

struct RequirementParameter {
    UString name;
    const char* type;
    std::optional<UString> value{};
};

using Parameters = std::vector<RequirementParameter>;

enum class Units { Without, With };

const EnumCode<eUserValueDataType, const char*> parameterTypes[] = {
    {eUserValueDataTypeReal, "Number"},
    {eUserValueDataTypeString, "String"},
    {eUserValueDataTypeInt, "Integer"},
    {eUserValueDataTypeBoolean, "Boolean"},
};

/// 0 for none.
std::uint32_t idOf(const Unit& unit) {
    for (const ApplicationRef* reference : childrenOf<ApplicationRef>(unit)) {
        const String label = reference->GetLabel();
        if (!STR_is_all_digits(label)) continue;
        int id = 0;
        return STR_to_int(label, &id) ? static_cast<std::uint32_t>(id) : 0;
    }
    return 0;
}

/// Empty when the work part does not know the parameter's unit.
std::string unitSymbolOf(const ValidationParameter& parameter) {
    const Part::Unit::MeasureRef measure = GetMeasureOfEnum(parameter.GetMeasure());
    const Unit* unit = measure == Part::Unit::noMeasure ? nullptr : resolve<Unit>(parameter, "unitRef").object;
    const auto* type = unit ? Part::Unit::GetTypeWithId(CONTEXT_ask_work_part(), measure, idOf(*unit)) : nullptr;
    return type ? type->GetSymbol() : "";
}

/// The parameter's value as it stands in a formula.
UString valueOf(const ValidationParameter& parameter, Units units) {
    const String value = parameter.GetValue();
    const eUserValueDataType type = parameter.GetType();
    if (type == eUserValueDataTypeString && value.Find("\"") < 0) {
        const HostText quoted{DRAVO_to_locale(String::Format("\"%s\"", value.GetUTF8()))};
        return UString::from_locale(quoted.get());
    }
    const bool isNumber = type == eUserValueDataTypeReal || type == eUserValueDataTypeInt;
    const std::string symbol = isNumber && units == Units::With ? unitSymbolOf(parameter) : "";
    return symbol.empty() ? dravo_to_ustring(value) : UString::format("(%s[%s])", value.GetUTF8(), symbol.c_str());
}

std::optional<RequirementParameter> readParameter(const DesignRequirementRevision& revision, int index, Units units) {
    const auto [result, element] = resolve<ValidationParameter>(revision, "parameterRefs", index);
    if (result.HasError()) {
        ERROR_lprintf("Load ValidationParameter ERROR: %s\n", result.GetMessage().GetUTF8());
        return std::nullopt;
    }
    if (!element) {
        ERROR_lprintf("ValidationParameter Load Error: Unexpected object type returned\n");
        return std::nullopt;
    }
    const char* type = codeOf(element->GetType(), parameterTypes, static_cast<const char*>(nullptr));
    if (!type) return std::nullopt;
    RequirementParameter parameter{dravo_to_ustring(element->GetName()), type};
    if (element->HasValue()) parameter.value = valueOf(*element, units);
    return parameter;
}

/// None when the list is absent or one of them cannot be read.
std::optional<Parameters> CollectRequirementParameters(const DesignRequirementRevision& revision, Units units) {
    if (!revision.HasParameterURIs()) return std::nullopt;
    Parameters parameters;
    for (int i = 0, count = revision.NumberOfParameterURIs(); i < count; ++i) {
        auto parameter = readParameter(revision, i, units);
        if (!parameter) return std::nullopt;
        parameters.push_back(std::move(*parameter));
    }
    return parameters;
}

const char* checkingLevelOf(const ValidationRequirementRevision& revision) {
    const ValidationMessage* message = revision.GetMessage();
    if (dravo_api::Cast<ErrorMessage>(message)) return "Error";
    if (dravo_api::Cast<WarnMessage>(message)) return "Warning";
    if (dravo_api::Cast<InformMessage>(message)) return "Information";
    return nullptr;
}

RequirementFormula substitute(UString formula, const Parameters& parameters) {
    const auto isOpen = [](const RequirementParameter& parameter) { return !parameter.value; };
    const auto open = std::ranges::find_if(parameters, isOpen);
    if (open == parameters.end()) return {REQUIREMENT_error_no_open_parameter};
    if (std::any_of(open + 1, parameters.end(), isOpen)) return {REQUIREMENT_error_several_open_parameters};

    for (const RequirementParameter& parameter : parameters) {
        if (parameter.value) formula = ExpressionServices::ReplaceNameInRhs(formula, parameter.name, *parameter.value);
    }
    return {0, ExpressionServices::ReplaceNameInRhs(formula, open->name, "[expression]"), open->type};
}

RequirementFormula rewrite(const UString& expression, const ValidationRequirementRevision& revision) {
    try {
        const auto parameters = CollectRequirementParameters(revision, Units::With);
        return parameters ? substitute(expression, *parameters) : RequirementFormula{REQUIREMENT_error_unreadable};
    } catch (const std::exception& exception) {
        return {Error::Severe::Convert(exception).askCode()};
    }
}

}  // namespace

RequirementFormula GetDesignRequirementFormula(const DesignRequirementRevision& revision) {
    const auto parameters = CollectRequirementParameters(revision, Units::Without);
    if (!parameters) return {REQUIREMENT_error_unreadable};
    if (parameters->size() > 1) return {REQUIREMENT_error_several_open_parameters};
    if (parameters->empty() || !parameters->front().value) return {REQUIREMENT_error_no_open_parameter};
    return {0, *parameters->front().value, parameters->front().type};
}

RequirementFormula GetValidationRequirementFormula(const ValidationRequirementRevision& revision) {
    const auto [result, element] = resolve<ValidationExpression>(revision, "expressionRef");
    if (result.HasError()) {
        ERROR_lprintf("Load Expression ERROR: %s\n", result.GetMessage().GetUTF8());
        return {REQUIREMENT_error_unreadable};
    }
    if (!element) {
        ERROR_lprintf("validationExpression Load Error: Unexpected object type returned\n");
        return {REQUIREMENT_error_unreadable};
    }
    const UString expression = dravo_to_ustring(element->GetExpression());
    if (const int error = ExpressionServices::IsValidSyntax(expression)) {
        ERROR_lprintf("Syntax error in requirement formula: %s\n", expression.utf8_str());
        return {error};
    }
    RequirementFormula formula = rewrite(expression, revision);
    if (formula.error) ERROR_lprintf("Encounter a problem to parse requirement formula = %s\n", expression.utf8_str());
    formula.checkingLevel = checkingLevelOf(revision);
    return formula;
}

UString formulaErrorText(int error, const String& source) {
    const std::string text = ERROR_decode(error);
    if (source.IsEmpty()) return text.c_str();
    return UString::format("%s\n%s: %s", text.c_str(), nat110("Requirement Source").c_str(), source.GetUTF8());
}

}  // namespace KQR::Dravo
