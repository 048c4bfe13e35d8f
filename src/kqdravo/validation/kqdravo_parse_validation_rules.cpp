#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "dravo_validation60/dravo_validation60.h"
#include "kqdravo/validation.h"
#include "kqhost/log.h"
#include "objects/resolved.h"
#include "support/checks.h"
#include "support/children.h"
#include "support/enum_codes.h"
#include "support/errors.h"
#include "support/host_memory.h"
#include "support/plain_load.h"
#include "support/slots.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using namespace dravo60;
using namespace dravo_validation60;
using dravo_api::Array;
using dravo_api::Cast;
using dravo_api::Object;
using dravo_api::Result;

const EnumCode<eUserValueDataType, ValidationValueType> valueTypes[] = {
    {eUserValueDataTypeInt, ValidationValueType::Int},
    {eUserValueDataTypeInts, ValidationValueType::Ints},
    {eUserValueDataTypeReal, ValidationValueType::Real},
    {eUserValueDataTypeReals, ValidationValueType::Reals},
    {eUserValueDataTypeBoolean, ValidationValueType::Boolean},
    {eUserValueDataTypeBooleans, ValidationValueType::Booleans},
    {eUserValueDataTypeString, ValidationValueType::String},
    {eUserValueDataTypeReference, ValidationValueType::Reference},
    {eUserValueDataTypeEnum, ValidationValueType::Enum},
    {eUserValueDataTypeList, ValidationValueType::List},
    {eUserValueDataTypeDateTime, ValidationValueType::DateTime},
};

const EnumCode<ePropertyFilterOperationEnum, CheckerParameterOperator> operators[] = {
    {ePropertyFilterOperationEnumEqual, CheckerParameterOperator::Equal},
    {ePropertyFilterOperationEnumRegularExpression, CheckerParameterOperator::RegularExpression},
    {ePropertyFilterOperationEnumNotEqual, CheckerParameterOperator::NotEqual},
    {ePropertyFilterOperationEnumLessThan, CheckerParameterOperator::LessThan},
    {ePropertyFilterOperationEnumLessThanOrEqual, CheckerParameterOperator::LessThanOrEqual},
    {ePropertyFilterOperationEnumGreaterThan, CheckerParameterOperator::GreaterThan},
    {ePropertyFilterOperationEnumGreaterThanOrEqual, CheckerParameterOperator::GreaterThanOrEqual},
    {ePropertyFilterOperationEnumBegins, CheckerParameterOperator::Begins},
    {ePropertyFilterOperationEnumContains, CheckerParameterOperator::Contains},
};

ValidationValueType ToValidationValueType(const eUserValueDataType& type) {
    return codeOf(type, valueTypes, ValidationValueType::String);
}

CheckerParameterOperator ToCheckerParameterOperator(const ePropertyFilterOperationEnum& operation) {
    return codeOf(operation, operators, CheckerParameterOperator::Equal);
}

template <class Record>
void fillValues(Record& record, const UserList& list) {
    record.valueType = ToValidationValueType(list.GetType());
    Array<UserListElement*> items;
    list.GetItems(items);
    HostArray<char*> values{items.size()};
    record.values = values.release();
    record.valueCount = values.size();
    for (std::size_t i = 0; i < items.size(); ++i) record.values[i] = SM_string_copy(items[i]->GetValue());
}

void FillValidationEventRecord(ValidationEventRecord& record, const ValidationEvent& event) {
    if (event.HasEventClass()) record.eventClass = SM_string_copy(event.GetEventClass());
    record.exclude = event.GetExclude() != 0;
    if (event.HasApplyTo()) record.applyTo = SM_string_copy(event.GetApplyTo());
    if (event.HasApplication()) record.application = SM_string_copy(event.GetApplication());
    if (const UserList* list = event.GetValueList()) fillValues(record, *list);
}

void FillValidationTargetRecord(ValidationTargetRecord& record, const Target& target) {
    if (target.HasTargetType()) record.targetType = SM_string_copy(target.GetTargetType());
    fillValues(record, target);
}

void FillCheckerParameterRecord(CheckerParameterRecord& record, const CheckerParameter& parameter) {
    if (parameter.HasName()) record.name = SM_string_copy(parameter.GetName());
    if (parameter.HasValue()) record.value = SM_string_copy(parameter.GetValue());
    record.operatorCode = ToCheckerParameterOperator(parameter.GetOperator());
}

/// Leaves the slot null for an object of another class. The record is stored first, so that the caller can release it
/// when filling it raises.
template <class Record, class Element>
void fillSlot(Record*& slot, const Object* object, void (*fill)(Record&, const Element&)) {
    const Element* element = Cast<Element>(object);
    if (!element) return;
    slot = new Record;
    fill(*slot, *element);
}

/// One of a rule's two lists of references.
template <class Record, class Element>
struct ReferenceList {
    const char* field;
    const char* nameWhenUnresolved;
    const char* nameWhenMissing;
    void (*fill)(Record&, const Element&);
};

constexpr ReferenceList<ValidationEventRecord, ValidationEvent> eventList{
    "eventRefs", "validation event", "Validation Event", FillValidationEventRecord};
constexpr ReferenceList<CheckerParameterRecord, CheckerParameter> parameterList{
    "parameterRefs", "validation parameter", "Validation parameter", FillCheckerParameterRecord};

template <class Record, class Element>
int fillReferences(const ValidationRule& rule, const ReferenceList<Record, Element>& list, Record**& slots,
                   std::int32_t& count) {
    const ResolvedList<Object> references{rule, list.field};
    const int size = references.size();
    if (size == 0) return 0;
    slots = static_cast<Record**>(::operator new(sizeof(Record*) * static_cast<std::size_t>(size)));
    std::uninitialized_value_construct_n(slots, size);
    count = size;

    for (int i = 0; i < size; ++i) {
        const auto [result, object] = references[i];
        if (result.HasError()) {
            ERROR_lprintf("Validation Rule Load Error: Fail to load the %s object due to %s.\n",
                          list.nameWhenUnresolved, printable(result.GetMessage().View()).c_str());
            return result.GetCode();
        }
        if (!object) {
            ERROR_lprintf("Validation Rule Load Error: %s object is not found.\n", list.nameWhenMissing);
            return errorValidationObjectMissing;
        }
        fillSlot(slots[i], object, list.fill);
    }
    return 0;
}

int FillValidationRuleRecord(ValidationRuleRecord& record, const ValidationRule& rule) {
    record.id = SM_string_copy(rule.GetId());
    record.checker = SM_string_copy(rule.GetChecker());
    if (rule.HasCheckerVersion()) record.checkerVersion = SM_string_copy(rule.GetCheckerVersion());
    record.mandated = rule.GetMandated() != 0;
    fillSlot(record.target, rule.GetTarget(), FillValidationTargetRecord);
    if (const int error = fillReferences(rule, eventList, record.events, record.eventCount)) return error;
    return fillReferences(rule, parameterList, record.parameters, record.parameterCount);
}

/// The children of that class, and those that only bear its name.
Array<Object*> collect(const Object& root, const char* name) {
    Array<Object*> elements;
    if (const Result listed = root.GetElements(elements); listed.HasError()) {
        ERROR_lprintf("Validation Rule Load Error: Fail to load child elements due to %s\n",
                      printable(listed.GetMessage().View()).c_str());
        return {};
    }
    std::erase_if(elements, [name](const Object* element) { return !isOfType(*element, name); });
    return elements;
}

Array<Object*> CollectValidationRules(const Object& root) { return collect(root, "ValidationRule"); }
Array<Object*> CollectValidationEvents(const Object& root) { return collect(root, "ValidationEvent"); }

int readRules(const Object& root, ValidationRuleContext& context) {
    const Array<Object*> elements = CollectValidationRules(root);
    allocateSlots(elements.size(), context.rules, context.ruleCount);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto* rule = Cast<ValidationRule>(elements[i]);
        if (!rule) continue;
        context.rules[i] = new ValidationRuleRecord;
        if (const int error = FillValidationRuleRecord(*context.rules[i], *rule)) return error;
    }
    return 0;
}

void readEvents(const Object& root, ValidationRuleContext& context) {
    const Array<Object*> elements = CollectValidationEvents(root);
    allocateSlots(elements.size(), context.events, context.eventCount);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        fillSlot(context.events[i], elements[i], FillValidationEventRecord);
    }
}

}  // namespace
}  // namespace KQR::Dravo

int DRAVO_parse_validation_rules(KQR::Dravo::ValidationRuleContext* context) try {
    using namespace KQR::Dravo;
    requireArgument(context, "context");
    const auto [result, root] = loadDravoRoot(DRAVO_from_locale(context->fileName));
    if (result.HasError()) {
        ERROR_lprintf("Validation Rule Load Error: Fail to load the file %s due to %s\n",
                      printable(context->fileName ? context->fileName : "").c_str(),
                      printable(result.GetMessage().View()).c_str());
        return result.GetCode();
    }
    if (!root) return 0;
    const int error = readRules(*root, *context);
    readEvents(*root, *context);
    return error;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
