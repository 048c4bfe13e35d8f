/*
 * Converts between the fields of an SDK object and FieldValue. The type in the FieldInfo selects
 * one of four element types, and that selects either the numeric templates or the text path. Text
 * fields are special: a user value or general attribute can declare that its text stands for
 * numbers, so reading parses by the declared type and writing sets it along with the text.
 * ReadFieldValue takes the object's own value first and the default second, and both directions
 * end with a dump to the trace.
 */
#include "objects/typed_fields.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "dravo60/dravo60.h"
#include "kqdravo/object.h"
#include "objects/field_trace.h"
#include "support/checks.h"
#include "support/enum_codes.h"
#include "support/text.h"
#include "support/trace.h"

using dravo_api::Array;
using dravo_api::Cast;
using dravo_api::FieldInfo;
using dravo_api::Object;
using dravo_api::String;

namespace KQR::Dravo {
namespace {

// What a single element is, whether or not the field is a list. Text also serves for field types
// that have no case of their own.
enum class ElementType { Bool, Int, Double, Text };

struct ValueType {
    ElementType element;
    bool isArray;
};

// Either character separates list elements, so "1 2" and "1,2" both split in two. Passed only for
// lists; a scalar is parsed with null separators.
constexpr const char* arraySeparators = " ,";
// The one field name whose text can have a type declared by its object.
constexpr const char* declaredField = "value";

ElementType elementTypeOfContent(short valueClass) {
    switch (valueClass) {
        case dravo_api::dravoClassLogical: return ElementType::Bool;
        case dravo_api::dravoClassInteger: return ElementType::Int;
        case dravo_api::dravoClassDouble: return ElementType::Double;
        default: return ElementType::Text;
    }
}

ElementType elementTypeOf(const FieldInfo& field) {
    switch (field.GetType()) {
        case dravo_api::dravoFieldLogical: return ElementType::Bool;
        case dravo_api::dravoFieldInt: return ElementType::Int;
        case dravo_api::dravoFieldDouble:
        case dravo_api::dravoFieldMatrix:
        case dravo_api::dravoFieldVector: return ElementType::Double;
        // This type says only that the field is content, so the value class has to tell what the
        // content holds.
        case dravo_api::dravoFieldContentElement: return elementTypeOfContent(field.GetClass());
        default: return ElementType::Text;
    }
}

// Both conditions must hold: the field has the name above, and the object is a UserValue or a
// GeneralAttribute. Otherwise the result is a value-initialised type. SetDeclaredValueType applies
// the same two conditions and must stay in step.
dravo60::eUserValueDataType GetDeclaredValueType(const Object& object, const FieldInfo& field) {
    if (field.GetName() != declaredField) return {};
    if (const auto* userValue = Cast<dravo60::UserValue>(&object)) return userValue->GetType();
    if (const auto* attribute = Cast<dravo60::GeneralAttribute>(&object)) return attribute->GetType();
    return {};
}

/// False when the field has no declared type.
bool SetDeclaredValueType(Object& object, const FieldInfo& field, const dravo60::eUserValueDataType& type) {
    if (field.GetName() != declaredField) return false;
    if (auto* userValue = Cast<dravo60::UserValue>(&object)) return userValue->SetType(type).Ok();
    if (auto* attribute = Cast<dravo60::GeneralAttribute>(&object)) return attribute->SetType(type).Ok();
    return false;
}

// Decides how text is to be parsed. The text "42" of a user value declared as an int is read as
// the int 42 and not as a string. A type from the table also settles whether the text is a list;
// the field's own IsArray counts only when the table has no match.
ValueType typeOfTextField(const Object& object, const FieldInfo& field) {
    const EnumCode<dravo60::eUserValueDataType, ValueType> types[] = {
        {dravo60::eUserValueDataTypeBoolean, {ElementType::Bool, false}},
        {dravo60::eUserValueDataTypeBooleans, {ElementType::Bool, true}},
        {dravo60::eUserValueDataTypeInt, {ElementType::Int, false}},
        {dravo60::eUserValueDataTypeInts, {ElementType::Int, true}},
        {dravo60::eUserValueDataTypeReal, {ElementType::Double, false}},
        {dravo60::eUserValueDataTypeReals, {ElementType::Double, true}},
    };
    return codeOf(GetDeclaredValueType(object, field), types, {ElementType::Text, field.IsArray()});
}

// Content is read without a name and an attribute by its name. A failed read gives nullopt, so
// that callers cannot mistake the initial T{} for a value that was read.
template <class T>
std::optional<T> GetFieldValue(const Object& object, const FieldInfo& field) {
    T value{};
    const bool isRead = field.IsContent() ? always(object.GetContent(value).Ok(), "object->GetContent ( value ).Ok ( )")
                                          : always(object.GetAttributeValue(field.GetName(), value).Ok(),
                                                   "object->GetAttributeValue ( attrName, value ).Ok ( )");
    return isRead ? std::optional{std::move(value)} : std::nullopt;
}

template <class T>
bool SetFieldValue(Object& object, const FieldInfo& field, const T& value) {
    if (field.IsContent()) return always(object.SetContent(value).Ok(), "object->SetContent ( value ).Ok ( )");
    return always(object.SetAttributeValue(field.GetName(), value).Ok(),
                  "object->SetAttributeValue ( attrName, value ).Ok ( )");
}

void FillFieldValueFromText(ValueType type, const char* text, FieldValue& value) {
    const char* separators = type.isArray ? arraySeparators : nullptr;
    switch (type.element) {
        case ElementType::Bool: return value.SetBoolFromString(text, separators);
        case ElementType::Int: return value.SetIntFromString(text, separators);
        case ElementType::Double: return value.SetDoubleFromString(text, separators);
        case ElementType::Text:
            // A list of strings is reported and leaves `value` unset, which ReadFieldValue turns
            // into null.
            if (type.isArray)
                return ERROR_assertion_failed("Field with value \"%s\" is an array of strings",
                                              printable(text).c_str());
            return value.SetString(text);
    }
}

/// The type in which the SDK reads and writes the elements.
template <class Scalar>
using StoredType = std::conditional_t<std::is_same_v<Scalar, FieldValueImplBool>, int, typename Scalar::Element>;

// Reads in the stored type and converts to the element type of the FieldValue; booleans travel as
// int. When the read fails or a number is NaN, `value` stays unset.
template <class Scalar, class List>
void readNumbers(const Object& object, const FieldInfo& field, FieldValue& value) {
    using Stored = StoredType<Scalar>;
    // An int is never NaN, so this test can only reject doubles.
    const auto isNumber = [](Stored number) { return !std::isnan(number); };
    if (field.IsArray()) {
        const auto numbers = GetFieldValue<Array<Stored>>(object, field);
        // One NaN discards the whole list: {1, NaN, 3} yields no value, not a list of two.
        if (numbers && std::ranges::all_of(*numbers, isNumber)) value.SetValue(false, std::make_unique<List>(*numbers));
    } else if (const auto number = GetFieldValue<Stored>(object, field); number && isNumber(*number)) {
        value.SetValue(false, std::make_unique<Scalar>(static_cast<typename Scalar::Element>(*number)));
    }
}

void readText(const Object& object, const FieldInfo& field, FieldValue& value) {
    const std::optional<String> text = GetFieldValue<String>(object, field);
    // Empty text counts as no value, even for a field that is present on the object.
    if (text && !text->IsEmpty()) FillFieldValueFromText(typeOfTextField(object, field), *text, value);
}

void ReadExplicitFieldValue(const Object& object, const FieldInfo& field, FieldValue& value) {
    switch (elementTypeOf(field)) {
        case ElementType::Bool: return readNumbers<FieldValueImplBool, FieldValueImplBoolArray>(object, field, value);
        case ElementType::Int: return readNumbers<FieldValueImplInt, FieldValueImplIntArray>(object, field, value);
        case ElementType::Double:
            return readNumbers<FieldValueImplDouble, FieldValueImplDoubleArray>(object, field, value);
        case ElementType::Text: return readText(object, field, value);
    }
}

void displayMismatch(const Object& object, const FieldValue& value) {
    DRAVO_object_display(false, &object, "This object involved in field type/data mismatch");
    value.Print();
}

void ReportFieldMismatch(const Object& object, const FieldInfo& field, const char* target, const FieldValue& value) {
    // Shows the object and the value before the assertion is raised, so the log has the context
    // ahead of the message.
    displayMismatch(object, value);
    ERROR_assertion_failed("Attempting to set the \"%s\" %s field with a KQR::Dravo::FieldValue of type %s",
                           printable(field.GetName().View()).c_str(), target, value.GetTypeName());
}

// A list is written only to an array field, while a scalar is written to either kind. A value that
// fits neither case is reported and nothing is written.
template <class Scalar, class List>
bool writeNumbers(Object& object, const FieldInfo& field, const char* target, const FieldValue& value) {
    using Stored = StoredType<Scalar>;
    if (const List* list = As<List>(value); list && field.IsArray()) {
        // The elements are copied into the stored type, so the booleans {true, false} reach the
        // SDK as {1, 0}.
        const auto elements = list->Get();
        return SetFieldValue(object, field, Array<Stored>(elements.begin(), elements.end()));
    }
    // Stored is named explicitly because deduction would take the scalar's own type, and a boolean
    // would then not go out as int.
    if (const Scalar* scalar = As<Scalar>(value)) return SetFieldValue<Stored>(object, field, scalar->Get());
    ReportFieldMismatch(object, field, target, value);
    return false;
}

bool writeText(Object& object, const FieldInfo& field, const FieldValue& value) {
    // Refused before anything is written, in line with reading, where a list of strings is not
    // supported either.
    if (field.IsArray()) {
        ERROR_assertion_failed("Field with name \"%s\" is an array of strings",
                               printable(field.GetName().View()).c_str());
        return false;
    }
    if (!always(value.IsSet(), "IsSet ( )")) return false;
    // The value goes out as text whatever its type: the int 42 becomes "42", and the declared type
    // set next lets typeOfTextField read it back as an int.
    const bool isWritten = SetFieldValue(object, field, dravo_from_ustring(value.ToString(Digits::Exact)));
    // A string needs no declaration and skips this. If the type cannot be declared, that is
    // reported, but the answer still tells only whether the text was written.
    if (!value.IsString() && !SetDeclaredValueType(object, field, value.GetUserValueDataType())) {
        displayMismatch(object, value);
        ERROR_assertion_failed(
            "Set a formatted string to the \"%s\" string field with a KQR::Dravo::FieldValue of type %s",
            printable(field.GetName().View()).c_str(), value.GetTypeName());
    }
    return isWritten;
}

bool writeByType(Object& object, const FieldInfo& field, const FieldValue& value) {
    switch (elementTypeOf(field)) {
        case ElementType::Bool:
            return writeNumbers<FieldValueImplBool, FieldValueImplBoolArray>(object, field, "bool", value);
        case ElementType::Int:
            return writeNumbers<FieldValueImplInt, FieldValueImplIntArray>(object, field, "int", value);
        case ElementType::Double:
            return writeNumbers<FieldValueImplDouble, FieldValueImplDoubleArray>(object, field, "double", value);
        default: return writeText(object, field, value);
    }
}

}  // namespace

// Returns null when no usable value results. HasField alone picks the source, so a value that is
// present but unreadable, such as NaN or empty text, does not fall back to the default.
std::unique_ptr<FieldValue> ReadFieldValue(const Object& object, const FieldInfo& field) {
    auto value = std::make_unique<FieldValue>();
    if (object.HasField(field.GetName(), field.GetCategory())) {
        ReadExplicitFieldValue(object, field, *value);
        DumpExplicitFieldValue(object, field, *value);
    } else if (field.HasDefaultValue()) {
        // The default belongs to the class and not to the object, so it is parsed by the field's
        // own type, without asking for a declared one.
        FillFieldValueFromText({elementTypeOf(field), field.IsArray()}, field.GetDefaultValue(), *value);
        DumpDefaultFieldValue(field, *value);
    } else {
        trace(token::attributes, " - not found on object\n");
    }
    // An unset FieldValue is freed here, so callers need only test for null and not call IsSet.
    return value->IsSet() ? std::move(value) : nullptr;
}

bool WriteFieldValue(Object& object, const FieldInfo& field, const FieldValue& value) {
    const bool isWritten = writeByType(object, field, value);
    // Runs after a failed write too, so the trace also shows values that were refused.
    DumpWrittenFieldValue(object, field, value, isWritten);
    return isWritten;
}

}  // namespace KQR::Dravo
