/*
 * Builds the formula text that the host needs for a requirement, together with an error code, a
 * log and a checking level. A design requirement yields the value of its single parameter. A
 * validation requirement takes its expression, replaces the names of the parameters that have
 * values, and marks the one without a value as "[expression]" for the host to fill. Errors are
 * returned in the RequirementFormula and not thrown, and the log lines wait there until tell
 * prints them. FormulaCache keeps each validation result for later requests.
 */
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
#include "objects/resolved.h"
#include "requirements/measures.h"
#include "requirements/name_substitution.h"
#include "support/children.h"
#include "support/enum_codes.h"
#include "support/host_memory.h"
#include "support/text.h"

namespace KQR::Dravo {

using namespace dravo60;
using dravo_api::String;

namespace {

// A parameter without a value is an open one: the place in the formula where the host puts its own
// expression. This differs from a parameter whose value is an empty text.
struct RequirementParameter {
    UString name;
    const char* type;
    std::optional<UString> value{};
};

using Parameters = std::vector<RequirementParameter>;
using Log = std::vector<std::string>;

enum class Units { Without, With };

// Value types that are not listed have no counterpart here, and make the whole parameter list
// unreadable.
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
        // The first label made up of digits decides. If it is too large for an int the answer is
        // 0, and later references are not tried.
        return STR_to_int(label, &id) ? static_cast<std::uint32_t>(id) : 0;
    }
    return 0;
}

/// Empty when the work part does not know the parameter's unit.
std::string unitSymbolOf(const ValidationParameter& parameter) {
    const Part::Unit::MeasureRef measure = GetMeasureOfEnum(parameter.GetMeasure());
    // The unit reference is resolved just when the measure is known, since the lookup below needs
    // both.
    const Unit* unit = measure == Part::Unit::noMeasure ? nullptr : resolve<Unit>(parameter, "unitRef").object;
    const auto* type = unit ? Part::Unit::GetTypeWithId(CONTEXT_ask_work_part(), measure, idOf(*unit)) : nullptr;
    return type ? type->GetSymbol() : "";
}

/// The parameter's value as it stands in a formula.
UString valueOf(const ValidationParameter& parameter, Units units) {
    const String value = parameter.GetValue();
    const eUserValueDataType type = parameter.GetType();
    // A string gets quotes unless it already contains one: abc becomes "abc", while a value that
    // has a quote in it goes into the formula unchanged.
    if (type == eUserValueDataTypeString && value.Find("\"") < 0) {
        const HostText quoted{DRAVO_to_locale(String::Format("\"%s\"", value.GetUTF8()))};
        return UString::from_locale(quoted.get());
    }
    const bool isNumber = type == eUserValueDataTypeReal || type == eUserValueDataTypeInt;
    const std::string symbol = isNumber && units == Units::With ? unitSymbolOf(parameter) : "";
    // A real value of 2.5 with the symbol mm becomes (2.5[mm]), where the brackets keep number and
    // unit together among the operators around them. Without a symbol the bare value is used.
    return symbol.empty() ? dravo_to_ustring(value) : UString::format("(%s[%s])", value.GetUTF8(), symbol.c_str());
}

std::optional<RequirementParameter> readParameter(const Resolved<ValidationParameter>& reference, Units units,
                                                  Log& log) {
    const auto& [result, element] = reference;
    if (result.HasError()) {
        log.push_back(
            String::Format("Load ValidationParameter ERROR: %s\n", printable(result.GetMessage().View()).c_str())
                .GetUTF8());
        return std::nullopt;
    }
    if (!element) {
        log.emplace_back("ValidationParameter Load Error: Unexpected object type returned\n");
        return std::nullopt;
    }
    const char* type = codeOf(element->GetType(), parameterTypes, static_cast<const char*>(nullptr));
    // An unsupported type is the one failure here that leaves no line in the log.
    if (!type) return std::nullopt;
    RequirementParameter parameter{dravo_to_ustring(element->GetName()), type};
    if (element->HasValue()) parameter.value = valueOf(*element, units);
    return parameter;
}

/// None when the list is absent or one of them cannot be read.
std::optional<Parameters> CollectRequirementParameters(const DesignRequirementRevision& revision, Units units,
                                                       Log& log) {
    if (!revision.HasParameterURIs()) return std::nullopt;
    Parameters parameters;
    const ResolvedList<ValidationParameter> references{revision, "parameterRefs"};
    for (int i = 0; i < references.size(); ++i) {
        auto parameter = readParameter(references[i], units, log);
        // One unreadable parameter gives up the whole list, as a formula with some of its names
        // unreplaced would be of no use. What was logged so far stays in the caller's log.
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
    // A message of another kind gives no level, and the host gets null.
    return nullptr;
}

RequirementFormula substitute(const UString& expression, const Parameters& parameters) {
    const auto isOpen = [](const RequirementParameter& parameter) { return !parameter.value; };
    // Exactly one parameter must be open. None and several are told apart by their error codes,
    // and the second search starts behind the first find.
    const auto open = std::ranges::find_if(parameters, isOpen);
    if (open == parameters.end()) return {REQUIREMENT_error_no_open_parameter};
    if (std::any_of(open + 1, parameters.end(), isOpen)) return {REQUIREMENT_error_several_open_parameters};

    NameSubstitution formula{expression.utf8_view()};
    bool fits = true;
    for (const RequirementParameter& parameter : parameters) {
        // Once a replacement does not fit, the remaining ones are skipped and the result is the
        // error for a too long expression.
        if (parameter.value) fits = fits && formula.replace(parameter.name.utf8_view(), parameter.value->utf8_view());
    }
    // With width = (5[mm]) and limit open, "width < limit" becomes "(5[mm]) < [expression]". The
    // open name is replaced last, and its type is returned as the type that the host's expression
    // must have.
    if (!(fits && formula.replace(open->name.utf8_view(), "[expression]"))) return {EXP_error_too_long};
    return {0, UString{std::string_view{formula.formula()}}, open->type};
}

RequirementFormula rewrite(const UString& expression, const ValidationRequirementRevision& revision) {
    // Lives outside the try block, so that lines written before an exception still reach the
    // formula.
    Log log;
    RequirementFormula formula;
    try {
        const auto parameters = CollectRequirementParameters(revision, Units::With, log);
        formula = parameters ? substitute(expression, *parameters) : RequirementFormula{REQUIREMENT_error_unreadable};
    } catch (const std::exception& exception) {
        // An exception is reduced to its error code, which keeps the promise that a formula is
        // always returned. The partly built one is replaced.
        formula = {Error::Severe::Convert(exception).askCode()};
    }
    formula.log = std::move(log);
    return formula;
}

RequirementFormula failure(int error, std::string line) { return {error, {}, nullptr, nullptr, {std::move(line)}}; }

RequirementFormula onlyValueOf(const std::optional<Parameters>& parameters) {
    if (!parameters) return {REQUIREMENT_error_unreadable};
    // More than one parameter is refused even if all have values, because nothing tells which of
    // them is meant. An empty list and a single parameter without a value share one error.
    if (parameters->size() > 1) return {REQUIREMENT_error_several_open_parameters};
    if (parameters->empty() || !parameters->front().value) return {REQUIREMENT_error_no_open_parameter};
    return {0, *parameters->front().value, parameters->front().type};
}

}  // namespace

void RequirementFormula::tell() const {
    for (const std::string& line : log) ERROR_lprintf("%s", line.c_str());
}

RequirementFormula GetDesignRequirementFormula(const DesignRequirementRevision& revision) {
    Log log;
    // Units are left out, so a length of 2.5 comes back as 2.5 and not as (2.5[mm]).
    RequirementFormula formula = onlyValueOf(CollectRequirementParameters(revision, Units::Without, log));
    formula.log = std::move(log);
    return formula;
}

RequirementFormula GetValidationRequirementFormula(const ValidationRequirementRevision& revision) {
    const auto [result, element] = resolve<ValidationExpression>(revision, "expressionRef");
    if (result.HasError()) {
        return failure(
            REQUIREMENT_error_unreadable,
            String::Format("Load Expression ERROR: %s\n", printable(result.GetMessage().View()).c_str()).GetUTF8());
    }
    if (!element) {
        return failure(REQUIREMENT_error_unreadable,
                       "validationExpression Load Error: Unexpected object type returned\n");
    }
    const UString expression = dravo_to_ustring(element->GetExpression());
    // The syntax is checked on the expression as it was written, before names are replaced. This
    // return and the two above it leave the checking level null.
    if (const int error = ExpressionServices::IsValidSyntax(expression)) {
        return failure(error, UString::format("Syntax error in requirement formula: %s\n",
                                              printable(expression.utf8_view()).c_str())
                                  .utf8_str());
    }
    RequirementFormula formula = rewrite(expression, revision);
    if (formula.error) {
        // Added behind the lines from reading the parameters, so the log gives the cause first and
        // the affected formula after it.
        formula.log.emplace_back(UString::format("Encounter a problem to parse requirement formula = %s\n",
                                                 printable(expression.utf8_view()).c_str())
                                     .utf8_str());
    }
    // Set after rewrite, which returns a new formula, and set even if that failed.
    formula.checkingLevel = checkingLevelOf(revision);
    return formula;
}

const RequirementFormula& FormulaCache::of(const ValidationRequirementRevision& revision) {
    // The key is the address of the revision, not its content. A revision must therefore outlive
    // its entry and not change after the first request, or an old formula is returned.
    auto found = formulas_.find(&revision);
    if (found == formulas_.end()) found = formulas_.emplace(&revision, GetValidationRequirementFormula(revision)).first;
    // Printed at every request, including those answered from the cache. Failed formulas are
    // cached as well, so their messages appear again without a new attempt.
    found->second.tell();
    return found->second;
}

UString formulaErrorText(int error, const String& source) {
    const std::string text = ERROR_decode(error);
    // Without a source the error text stands alone, so that no label is shown with nothing behind
    // it.
    if (source.IsEmpty()) return text.c_str();
    return UString::format("%s\n%s: %s", text.c_str(), nat110("Requirement Source").c_str(), source.GetUTF8());
}

}  // namespace KQR::Dravo
