/*
 * Holds one value, single or array, behind the common base FieldValueImpl, whose kind is fixed at
 * construction. Text comes in through FromText, which goes by way of readElement to the reader for
 * the element type; an empty optional from there leads to an unset object, not to an exception.
 * Text goes out through formatElement, whose overload follows from the element type. The two
 * templates keep the unset state differently: a scalar has an empty optional, an array a null
 * pointer.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "kqhost/log.h"
#include "kqhost/memory.h"
#include "kqhost/text.h"
#include "support/text.h"

namespace dravo60 {
class eUserValueDataType;
}

namespace KQR::Dravo {

enum class ValueKind { Bool, Int, Double, String, BoolArray, IntArray, DoubleArray };

enum class Digits { Six, Exact };

UString formatElement(bool value, Digits digits);
UString formatElement(int value, Digits digits);
UString formatElement(double value, Digits digits);
// A string is its own text, so the digits play no part. The parameter is there so that
// FieldValueImplScalar can use one call for each element type.
inline UString formatElement(const UString& value, Digits) { return value; }

/// Each gives none for null and for a text that is no such value. A text that is no bool is reported too.
std::optional<bool> readBoolElement(const char* text);
std::optional<int> readIntElement(const char* text);
std::optional<double> readDoubleElement(const char* text);

// The choice falls at compile time, and a T other than bool and int ends at the double reader, so
// this serves those three element types only. The text "12" goes to readIntElement for int, and to
// readDoubleElement for double.
template <class T>
std::optional<T> readElement(const char* text) {
    if constexpr (std::is_same_v<T, bool>) {
        return readBoolElement(text);
    } else if constexpr (std::is_same_v<T, int>) {
        return readIntElement(text);
    } else {
        return readDoubleElement(text);
    }
}

/// Reports that a value of `kind` was asked of another.
void reportWrongKind(ValueKind kind);

/// What a FieldValue holds. It never changes, and is unset when what it was made from is no value.
class FieldValueImpl : public Memory::CppMemory {
public:
    // Virtual, so that deleting through the base also frees what the derived value holds.
    virtual ~FieldValueImpl() = default;

    ValueKind GetKind() const { return kind_; }
    const char* GetTypeName() const;
    const dravo60::eUserValueDataType& GetUserValueDataType() const;

    virtual bool IsSet() const = 0;
    virtual int GetLength() const = 0;
    virtual UString ToString(Digits digits) const = 0;
    virtual void Print() const = 0;

protected:
    explicit FieldValueImpl(ValueKind kind) : kind_{kind} {}

private:
    ValueKind kind_;
};

template <class T, ValueKind Kind>
class FieldValueImplScalar final : public FieldValueImpl {
public:
    using Element = T;
    static constexpr ValueKind kind = Kind;

    explicit FieldValueImplScalar(std::optional<T> value) : FieldValueImpl{Kind}, value_{std::move(value)} {}

    static auto FromText(const char* text) { return std::make_unique<FieldValueImplScalar>(readElement<T>(text)); }

    // The value must be set, since dereferencing an empty optional is undefined. ToString and
    // Print come through here, so they need IsSet first as well.
    const T& Get() const { return *value_; }

    bool IsSet() const override { return value_.has_value(); }
    // One even when unset, whereas an unset array has length 0. The length is therefore no
    // substitute for IsSet.
    int GetLength() const override { return 1; }
    UString ToString(Digits digits) const override { return formatElement(Get(), digits); }
    void Print() const override { ERROR_lprintf("%s", printable(ToString(Digits::Six).utf8_view()).c_str()); }

private:
    std::optional<T> value_;
};

/// The pieces of an array's text.
std::vector<UString> splitElements(const UString& text, char separator);

template <class T, ValueKind Kind>
class FieldValueImplArray final : public FieldValueImpl {
public:
    using Element = T;
    static constexpr ValueKind kind = Kind;

    /// Unset.
    FieldValueImplArray() : FieldValueImpl{Kind} {}

    /// `elements` is any sequence of values that convert to T.
    template <class Sequence>
    explicit FieldValueImplArray(const Sequence& elements)
        : FieldValueImpl{Kind}, count_{elements.size()}, elements_{std::make_unique<T[]>(count_)} {
        // count_ sizes the allocation, so it must stay declared ahead of elements_: members are
        // initialized in declaration order. An empty sequence still gets a non-null pointer from
        // make_unique, so it makes an array that is set and has length 0.
        std::copy(elements.begin(), elements.end(), elements_.get());
    }

    // All or nothing: for int and the pieces "1", "x", "3", the reader gives none at "x", the
    // result is unset, and "3" is not read. If the split gives no pieces at all, the array is set
    // and empty.
    static auto FromText(const UString& text, char separator) {
        std::vector<T> elements;
        for (const UString& piece : splitElements(text, separator)) {
            const std::optional<T> element = readElement<T>(piece.utf8_str());
            if (!element) return std::make_unique<FieldValueImplArray>();
            elements.push_back(*element);
        }
        return std::make_unique<FieldValueImplArray>(elements);
    }

    // An unset array gives a null pointer with count 0, which is an empty span. ToString and Print
    // then loop zero times, so unlike the scalar's they need no IsSet before them.
    std::span<const T> Get() const { return {elements_.get(), count_}; }

    bool IsSet() const override { return elements_ != nullptr; }
    int GetLength() const override { return static_cast<int>(count_); }

    // The elements are joined by a blank, whatever separator FromText was given: 1, 2, 3 gives "1
    // 2 3".
    UString ToString(Digits digits) const override {
        UString text;
        for (const T element : Get()) {
            if (!text.empty()) text += " ";
            text += formatElement(element, digits);
        }
        return text;
    }

    // A blank follows each element, the last one too: 1 and 2 print as "Length: 2; 1 2 ".
    void Print() const override {
        ERROR_lprintf("Length: %d; ", GetLength());
        for (const T element : Get()) ERROR_lprintf("%s ", formatElement(element, Digits::Six).utf8_str());
    }

private:
    std::size_t count_ = 0;
    /// No std::vector, which cannot hand out its bools as an array.
    std::unique_ptr<T[]> elements_;
};

using FieldValueImplBool = FieldValueImplScalar<bool, ValueKind::Bool>;
using FieldValueImplInt = FieldValueImplScalar<int, ValueKind::Int>;
using FieldValueImplDouble = FieldValueImplScalar<double, ValueKind::Double>;
using FieldValueImplString = FieldValueImplScalar<UString, ValueKind::String>;
using FieldValueImplBoolArray = FieldValueImplArray<bool, ValueKind::BoolArray>;
using FieldValueImplIntArray = FieldValueImplArray<int, ValueKind::IntArray>;
using FieldValueImplDoubleArray = FieldValueImplArray<double, ValueKind::DoubleArray>;

}  // namespace KQR::Dravo
