#include "values/Dravo_FieldValue.h"

#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "dravo60/dravo60.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/text.h"

namespace KQR::Dravo {
namespace {

using ImplOwner = std::unique_ptr<FieldValueImpl>;

constexpr const char* unsetText = "UNSET";

bool expectSet(const FieldValue& value) { return always(value.IsSet(), "IsSet ( )"); }

/// What `value` holds; null, after a report, when that is no Impl.
template <class Impl>
const Impl* expect(const FieldValue& value) {
    const Impl* held = As<Impl>(value);
    if (expectSet(value) && !held) reportWrongKind(Impl::kind);
    return held;
}

template <class Impl>
typename Impl::Element scalarOf(const FieldValue& value) {
    const Impl* held = expect<Impl>(value);
    return held ? held->Get() : typename Impl::Element{};
}

template <class Impl>
const typename Impl::Element* elementsOf(const FieldValue& value) {
    const Impl* held = expect<Impl>(value);
    return held ? held->Get().data() : nullptr;
}

template <class Impl>
int askElements(const FieldValue& value, const typename Impl::Element*& elements, const char* expectation) {
    const Impl* held = As<Impl>(value);
    elements = held ? held->Get().data() : nullptr;
    return always(held != nullptr, expectation) ? held->GetLength() : 0;
}

std::array<double, 3> tripleOf(const FieldValue& value, const char* expectation) {
    if (!always(value.IsDoubleArray(3), expectation)) return {};
    const double* elements = value.GetDoubleArray();
    return {elements[0], elements[1], elements[2]};
}

template <class T>
std::span<const T> spanOf(int count, const T* elements) {
    if (count < 0) throw std::length_error{std::is_same_v<T, bool> ? "vector<bool> too long" : "vector<T> too long"};
    return {elements, static_cast<std::size_t>(count)};
}

std::optional<char> findSeparator(const char* text, const char* separators) {
    if (!text || !separators) return std::nullopt;
    for (const char separator : std::string_view{separators}) {
        if (std::strchr(text, separator)) return separator;
    }
    return std::nullopt;
}

template <class Scalar, class Array>
ImplOwner readScalarOrArray(const char* text, const char* separators) {
    if (const std::optional<char> separator = findSeparator(text, separators)) return Array::FromText(text, *separator);
    return Scalar::FromText(text);
}

struct Conversion {
    const char* typeName;
    ImplOwner (*read)(const char* text);
};

constexpr Conversion conversions[] = {
    {"real", [](const char* text) -> ImplOwner { return FieldValueImplDouble::FromText(text); }},
    {"reals", [](const char* text) -> ImplOwner { return FieldValueImplDoubleArray::FromText(text, ' '); }},
    {"int", [](const char* text) -> ImplOwner { return FieldValueImplInt::FromText(text); }},
    {"ints", [](const char* text) -> ImplOwner { return FieldValueImplIntArray::FromText(text, ' '); }},
    {"boolean", [](const char* text) -> ImplOwner { return FieldValueImplBool::FromText(text); }},
    {"string", [](const char* text) -> ImplOwner { return std::make_unique<FieldValueImplString>(text); }},
};

const Conversion* findConversion(const char* typeName) {
    for (const Conversion& conversion : conversions) {
        if (equalsIgnoringCase(conversion.typeName, typeName)) return &conversion;
    }
    ERROR_assertion_failed("The specified type \"%s\" is currently unrecognized", printable(typeName).c_str());
    return nullptr;
}

void reportMissingValue(const FieldValueImpl* value) {
    if (value) {
        ERROR_assertion_failed("Attempt to set FieldValue with unset value of type %s", value->GetTypeName());
    } else {
        ERROR_assertion_failed("Attempt to set FieldValue with nullptr value");
    }
}

}  // namespace

FieldValue::FieldValue() = default;
FieldValue::~FieldValue() = default;

bool FieldValue::IsBool() const { return As<FieldValueImplBool>(*this); }
bool FieldValue::IsInt() const { return As<FieldValueImplInt>(*this); }
bool FieldValue::IsDouble() const { return As<FieldValueImplDouble>(*this); }
bool FieldValue::IsString() const { return As<FieldValueImplString>(*this); }
bool FieldValue::IsBoolArray() const { return As<FieldValueImplBoolArray>(*this); }
bool FieldValue::IsIntArray() const { return As<FieldValueImplIntArray>(*this); }
bool FieldValue::IsDoubleArray() const { return As<FieldValueImplDoubleArray>(*this); }

UString FieldValue::ToString() const { return ToString(Digits::Six); }

void FieldValue::Unset() { value_.reset(); }

const char* FieldValue::GetTypeName() const { return expectSet(*this) ? value_->GetTypeName() : unsetText; }

int FieldValue::GetLength() const { return expectSet(*this) ? value_->GetLength() : 0; }

UString FieldValue::ToString(Digits digits) const { return expectSet(*this) ? value_->ToString(digits) : unsetText; }

const dravo60::eUserValueDataType& FieldValue::GetUserValueDataType() const {
    return expectSet(*this) ? value_->GetUserValueDataType() : dravo60::eUserValueDataTypeUnset;
}

void FieldValue::Print() const {
    if (!IsSet()) {
        ERROR_lprintf("KQR::Dravo::FieldValue: Unset\n");
        return;
    }
    ERROR_lprintf("KQR::Dravo::FieldValue: Type: %s; Value: ", GetTypeName());
    value_->Print();
    ERROR_lprintf("\n");
}

bool FieldValue::GetBool() const { return scalarOf<FieldValueImplBool>(*this); }

int FieldValue::GetInt() const { return scalarOf<FieldValueImplInt>(*this); }

double FieldValue::GetDouble() const { return scalarOf<FieldValueImplDouble>(*this); }

UString FieldValue::GetUString() const { return scalarOf<FieldValueImplString>(*this); }

const char* FieldValue::GetString() const {
    const auto* held = expect<FieldValueImplString>(*this);
    return held ? held->Get().utf8_str() : nullptr;
}

const bool* FieldValue::GetBoolArray() const { return elementsOf<FieldValueImplBoolArray>(*this); }

const int* FieldValue::GetIntArray() const { return elementsOf<FieldValueImplIntArray>(*this); }

const double* FieldValue::GetDoubleArray() const { return elementsOf<FieldValueImplDoubleArray>(*this); }

int FieldValue::GetBoolArray(const bool*& elements) const {
    return askElements<FieldValueImplBoolArray>(*this, elements, "IsSet ( ) && m_value->IsBoolArray ( )");
}

int FieldValue::GetIntArray(const int*& elements) const {
    return askElements<FieldValueImplIntArray>(*this, elements, "IsSet ( ) && m_value->IsIntArray ( )");
}

int FieldValue::GetDoubleArray(const double*& elements) const {
    return askElements<FieldValueImplDoubleArray>(*this, elements, "IsSet ( ) && m_value->IsDoubleArray ( )");
}

std::array<double, 3> FieldValue::GetPoint() const { return tripleOf(*this, "IsSet ( ) && m_value->IsPoint ( )"); }

std::array<double, 3> FieldValue::GetVector() const { return tripleOf(*this, "IsSet ( ) && m_value->IsVector ( )"); }

void FieldValue::SetValue(bool strict, std::unique_ptr<FieldValueImpl> value) {
    Unset();
    if (value && value->IsSet()) {
        value_ = std::move(value);
    } else if (strict) {
        reportMissingValue(value.get());
    }
}

void FieldValue::SetBool(bool value) { SetValue(false, std::make_unique<FieldValueImplBool>(value)); }

void FieldValue::SetInt(int value) { SetValue(false, std::make_unique<FieldValueImplInt>(value)); }

void FieldValue::SetDouble(double value) {
    SetValue(false, std::isnan(value) ? nullptr : std::make_unique<FieldValueImplDouble>(value));
}

void FieldValue::SetString(const UString& text) { SetValue(false, std::make_unique<FieldValueImplString>(text)); }

void FieldValue::SetBoolArray(const std::vector<bool>& elements) {
    SetValue(false, std::make_unique<FieldValueImplBoolArray>(elements));
}

void FieldValue::SetIntArray(const std::vector<int>& elements) {
    SetValue(false, std::make_unique<FieldValueImplIntArray>(elements));
}

void FieldValue::SetDoubleArray(const std::vector<double>& elements) {
    SetValue(false, std::make_unique<FieldValueImplDoubleArray>(elements));
}

void FieldValue::SetBoolArray(int count, const bool* elements) {
    SetValue(false, std::make_unique<FieldValueImplBoolArray>(spanOf(count, elements)));
}

void FieldValue::SetIntArray(int count, const int* elements) {
    SetValue(false, std::make_unique<FieldValueImplIntArray>(spanOf(count, elements)));
}

void FieldValue::SetDoubleArray(int count, const double* elements) {
    SetValue(false, std::make_unique<FieldValueImplDoubleArray>(spanOf(count, elements)));
}

void FieldValue::SetBoolFromString(const char* text, const char* separators) {
    SetValue(false, readScalarOrArray<FieldValueImplBool, FieldValueImplBoolArray>(text, separators));
}

void FieldValue::SetIntFromString(const char* text, const char* separators) {
    SetValue(false, readScalarOrArray<FieldValueImplInt, FieldValueImplIntArray>(text, separators));
}

void FieldValue::SetDoubleFromString(const char* text, const char* separators) {
    SetValue(false, readScalarOrArray<FieldValueImplDouble, FieldValueImplDoubleArray>(text, separators));
}

void FieldValue::SetBoolFromString(const UString& text, const char* separators) {
    SetBoolFromString(text.utf8_str(), separators);
}

void FieldValue::SetIntFromString(const UString& text, const char* separators) {
    SetIntFromString(text.utf8_str(), separators);
}

void FieldValue::SetDoubleFromString(const UString& text, const char* separators) {
    SetDoubleFromString(text.utf8_str(), separators);
}

IFieldValue* FieldValue::ConvertTo(const IFieldValue* type) const {
    if (!always(IsString(), "IsString ( )") || !always(type && type->IsString(), "type->IsString ( )")) return nullptr;
    const Conversion* conversion = findConversion(type->GetString());
    if (!conversion) return nullptr;
    auto converted = std::make_unique<FieldValue>();
    converted->SetValue(true, conversion->read(GetString()));
    return converted->IsSet() ? converted.release() : nullptr;
}

}  // namespace KQR::Dravo

KQR::Dravo::IFieldValue* DRAVO_get_field_value() try {
    return new KQR::Dravo::FieldValue;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
