#pragma once

#include <memory>

#include "kqdravo/field_value.h"
#include "kqhost/memory.h"
#include "values/Dravo_FieldValueImpl.h"

namespace KQR::Dravo {

class FieldValue final : public IFieldValue, public Memory::CppMemory {
public:
    bool IsSet() const override { return value_ != nullptr; }
    bool IsBool() const override { return As<FieldValueImplBool>(); }
    bool IsInt() const override { return As<FieldValueImplInt>(); }
    bool IsDouble() const override { return As<FieldValueImplDouble>(); }
    bool IsString() const override { return As<FieldValueImplString>(); }
    bool IsBoolArray(int count) const override { return IsBoolArray() && GetLength() == count; }
    bool IsBoolArray() const override { return As<FieldValueImplBoolArray>(); }
    bool IsIntArray(int count) const override { return IsIntArray() && GetLength() == count; }
    bool IsIntArray() const override { return As<FieldValueImplIntArray>(); }
    bool IsDoubleArray(int count) const override { return IsDoubleArray() && GetLength() == count; }
    bool IsDoubleArray() const override { return As<FieldValueImplDoubleArray>(); }
    bool IsPoint() const override { return IsDoubleArray(3); }
    bool IsVector() const override { return IsDoubleArray(3); }

    const char* GetTypeName() const override;
    int GetLength() const override;
    void Print() const override;

    bool GetBool() const override;
    int GetInt() const override;
    double GetDouble() const override;
    const char* GetString() const override;
    UString GetUString() const override;
    int GetBoolArray(const bool*& elements) const override;
    const bool* GetBoolArray() const override;
    int GetIntArray(const int*& elements) const override;
    const int* GetIntArray() const override;
    int GetDoubleArray(const double*& elements) const override;
    const double* GetDoubleArray() const override;
    std::array<double, 3> GetPoint() const override;
    std::array<double, 3> GetVector() const override;
    UString ToString() const override { return ToString(Digits::Six); }

    void Unset() override { value_.reset(); }
    void SetIntArray(const std::vector<int>& elements) override;
    void SetDoubleArray(const std::vector<double>& elements) override;
    void SetBoolArray(const std::vector<bool>& elements) override;
    void SetPoint(const double point[3]) override { SetDoubleArray(3, point); }
    void SetVector(const double vector[3]) override { SetDoubleArray(3, vector); }
    void SetString(const UString& text) override;
    void SetDoubleArray(int count, const double* elements) override;
    void SetIntArray(int count, const int* elements) override;
    void SetBoolArray(int count, const bool* elements) override;
    void SetString(const char* utf8) override { SetString(UString{utf8}); }
    void SetDouble(double value) override;
    void SetInt(int value) override;
    void SetBool(bool value) override;

    void SetBoolFromString(const UString& text, const char* separators) override;
    void SetBoolFromString(const char* text, const char* separators) override;
    void SetDoubleFromString(const UString& text, const char* separators) override;
    void SetDoubleFromString(const char* text, const char* separators) override;
    void SetIntFromString(const UString& text, const char* separators) override;
    void SetIntFromString(const char* text, const char* separators) override;

    IFieldValue* ConvertTo(const IFieldValue* type) const override;

    UString ToString(Digits digits) const;
    const dravo60::eUserValueDataType& GetUserValueDataType() const;

    /// A `value` that is null or unset leaves this one unset, which `strict` has reported.
    void SetValue(bool strict, std::unique_ptr<FieldValueImpl> value);

    /// What it holds, or null when that is no Impl.
    template <class Impl>
    const Impl* As() const {
        return IsSet() && value_->GetKind() == Impl::kind ? static_cast<const Impl*>(value_.get()) : nullptr;
    }

private:
    /// Null or set.
    std::unique_ptr<FieldValueImpl> value_;
};

}  // namespace KQR::Dravo
