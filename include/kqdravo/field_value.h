#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kqdravo/export.h"
#include "kqhost/memory.h"
#include "kqhost/text.h"

namespace dravo_api {
class Object;
}

namespace dravo60 {
class eUserValueDataType;
}

namespace KQR::Dravo {

/// One typed value: a bool, an int, a double, a string, or an array of bools, ints or doubles. It starts unset.
/// Asking for what it does not hold reports an assertion and answers false, zero, null, the empty text or "UNSET".
/// A pointer that it answers is valid until it is set again or deleted. Number texts never depend on the locale.
class IFieldValue {
public:
    virtual ~IFieldValue() = default;

    virtual bool IsSet() const = 0;
    virtual bool IsBool() const = 0;
    virtual bool IsInt() const = 0;
    virtual bool IsDouble() const = 0;
    virtual bool IsString() const = 0;
    virtual bool IsBoolArray(int count) const = 0;
    virtual bool IsBoolArray() const = 0;
    virtual bool IsIntArray(int count) const = 0;
    virtual bool IsIntArray() const = 0;
    virtual bool IsDoubleArray(int count) const = 0;
    virtual bool IsDoubleArray() const = 0;
    /// Any three doubles are both a point and a vector.
    virtual bool IsPoint() const = 0;
    virtual bool IsVector() const = 0;

    /// "BOOL", "INT", "DOUBLE", "STRING", "BOOLARRAY", "INTARRAY" or "DOUBLEARRAY".
    virtual const char* GetTypeName() const = 0;
    /// The number of an array's elements; 1 for any other value.
    virtual int GetLength() const = 0;
    /// Writes the type and the value to the host log.
    virtual void Print() const = 0;

    virtual bool GetBool() const = 0;
    virtual int GetInt() const = 0;
    virtual double GetDouble() const = 0;
    /// In UTF-8.
    virtual const char* GetString() const = 0;
    virtual UString GetUString() const = 0;
    /// The forms with a parameter answer the number of elements.
    virtual int GetBoolArray(const bool*& elements) const = 0;
    virtual const bool* GetBoolArray() const = 0;
    virtual int GetIntArray(const int*& elements) const = 0;
    virtual const int* GetIntArray() const = 0;
    virtual int GetDoubleArray(const double*& elements) const = 0;
    virtual const double* GetDoubleArray() const = 0;
    virtual std::array<double, 3> GetPoint() const = 0;
    virtual std::array<double, 3> GetVector() const = 0;

    /// For display: blanks between elements, and six digits of a double.
    virtual UString ToString() const = 0;

    virtual void Unset() = 0;
    virtual void SetIntArray(const std::vector<int>& elements) = 0;
    virtual void SetDoubleArray(const std::vector<double>& elements) = 0;
    virtual void SetBoolArray(const std::vector<bool>& elements) = 0;
    virtual void SetPoint(const double point[3]) = 0;
    virtual void SetVector(const double vector[3]) = 0;
    virtual void SetString(const UString& text) = 0;
    /// A negative count throws std::length_error.
    virtual void SetDoubleArray(int count, const double* elements) = 0;
    virtual void SetIntArray(int count, const int* elements) = 0;
    virtual void SetBoolArray(int count, const bool* elements) = 0;
    virtual void SetString(const char* utf8) = 0;
    /// A NaN unsets the value.
    virtual void SetDouble(double value) = 0;
    virtual void SetInt(int value) = 0;
    virtual void SetBool(bool value) = 0;

    /// Read an array, cut at the first character of `separators` that occurs in the text; without one, or with null
    /// separators, a single value. A text that cannot be read unsets the value.
    virtual void SetBoolFromString(const UString& text, const char* separators) = 0;
    virtual void SetBoolFromString(const char* text, const char* separators) = 0;
    virtual void SetDoubleFromString(const UString& text, const char* separators) = 0;
    virtual void SetDoubleFromString(const char* text, const char* separators) = 0;
    virtual void SetIntFromString(const UString& text, const char* separators) = 0;
    virtual void SetIntFromString(const char* text, const char* separators) = 0;

    /// Reads this string as the kind that the string `type` names, in any case: "real", "reals", "int", "ints",
    /// "boolean" or "string". The caller deletes the new value; null after an assertion.
    virtual IFieldValue* ConvertTo(const IFieldValue* type) const = 0;
};

/// What a set FieldValue holds: the library's own, one class for each kind of value.
class FieldValueImpl;

/// How many digits the text of a double has: six, or as many more as it takes to read back as the same number.
enum class Digits;

/// The library's field value. It lives in the host's memory; whoever receives one deletes it through either class.
class KQDRAVO_API FieldValue final : public IFieldValue, public Memory::CppMemory {
public:
    /// Unset.
    FieldValue();
    ~FieldValue() override;
    FieldValue(const FieldValue&) = delete;
    FieldValue& operator=(const FieldValue&) = delete;

    bool IsSet() const override { return value_ != nullptr; }
    bool IsBool() const override;
    bool IsInt() const override;
    bool IsDouble() const override;
    bool IsString() const override;
    bool IsBoolArray(int count) const override { return IsBoolArray() && GetLength() == count; }
    bool IsBoolArray() const override;
    bool IsIntArray(int count) const override { return IsIntArray() && GetLength() == count; }
    bool IsIntArray() const override;
    bool IsDoubleArray(int count) const override { return IsDoubleArray() && GetLength() == count; }
    bool IsDoubleArray() const override;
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
    UString ToString() const override;

    void Unset() override;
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

    /// The data type under which a user value stores this value: "unset", after an assertion, while it is unset.
    virtual const dravo60::eUserValueDataType& GetUserValueDataType() const;

    UString ToString(Digits digits) const;

    /// Replaces the value. A `value` that is null or unset leaves this one unset, which `strict` reports.
    void SetValue(bool strict, std::unique_ptr<FieldValueImpl> value);

    /// Null or set.
    const FieldValueImpl* GetImpl() const { return value_.get(); }

private:
    std::unique_ptr<FieldValueImpl> value_;
};

/// The attributes of an object by their names. It owns its values.
class INameToAttributeValueMap {
public:
    virtual ~INameToAttributeValueMap() = default;

    /// `value` is null when the name is absent.
    virtual bool Find(const UString& name, IFieldValue*& value) const = 0;
    virtual bool Find(const char* name, IFieldValue*& value) const = 0;
    virtual int GetCount() const = 0;
    /// Replaces `keys` with the names, in no particular order, and answers their number.
    virtual int GetKeys(std::vector<UString>& keys) const = 0;
};

/// The library's map. It lives in the host's memory; whoever receives one deletes it through either class.
class KQDRAVO_API NameToAttributeValueMap final : public INameToAttributeValueMap, public Memory::CppMemory {
public:
    bool Find(const UString& name, IFieldValue*& value) const override;
    bool Find(const char* name, IFieldValue*& value) const override { return Find(UString{name}, value); }
    int GetCount() const override { return static_cast<int>(values_.size()); }
    int GetKeys(std::vector<UString>& keys) const override;

    /// Takes `value`, which may be null. A name that the map has already is reported, and its old value deleted.
    void Add(const UString& name, FieldValue* value);

private:
    struct Hash {
        std::size_t operator()(const UString& name) const { return name.hash_value(); }
    };

    std::unordered_map<UString, std::unique_ptr<FieldValue>, Hash> values_;
};

}  // namespace KQR::Dravo

// A null object, name or value gives false.
extern "C" {

/// A new unset value, which the caller deletes.
KQDRAVO_API KQR::Dravo::IFieldValue* DRAVO_get_field_value();

/// The attribute's value, or else its default, as the kind that the schema gives it; the "value" of a UserValue or a
/// GeneralAttribute as the kind that its "type" declares. The caller deletes it. False and null when there is none.
KQDRAVO_API bool DRAVO_object_get_attribute_field_value(dravo_api::Object* object, const char* name,
                                                        KQR::Dravo::IFieldValue** value);

/// `value` must come from this library and be of the attribute's kind; else it is reported and nothing changes. A text
/// attribute takes any kind; all but a string also set its declared type, and are reported where it has none.
/// An array takes a single element too, and the length of a vector or a matrix is not checked.
KQDRAVO_API bool DRAVO_object_set_attribute_field_value(dravo_api::Object* object, const char* name,
                                                        const KQR::Dravo::IFieldValue* value);

/// The same for the content of the object's element.
KQDRAVO_API bool DRAVO_object_get_content_field_value(dravo_api::Object* object, KQR::Dravo::IFieldValue** value);
KQDRAVO_API bool DRAVO_object_set_content_field_value(dravo_api::Object* object, const KQR::Dravo::IFieldValue* value);

/// Every attribute that has a value or a default. The caller deletes the map. False and null when there is none.
KQDRAVO_API bool DRAVO_object_get_attributes(dravo_api::Object* object, KQR::Dravo::INameToAttributeValueMap** map);
}
