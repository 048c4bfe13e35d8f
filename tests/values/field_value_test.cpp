#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>

#include "testing/field_values.h"
#include "testing/log_capture.h"
#include "testing/scoped_settings.h"

namespace {

using namespace kqtest;
using testing::ElementsAre;
using testing::IsEmpty;

std::string kindsOf(const IFieldValue& value) {
    const std::pair<bool, const char*> answers[] = {
        {value.IsBool(), "bool "},           {value.IsInt(), "int "},
        {value.IsDouble(), "double "},       {value.IsString(), "string "},
        {value.IsBoolArray(), "bools "},     {value.IsBoolArray(2), "2 bools "},
        {value.IsIntArray(), "ints "},       {value.IsIntArray(2), "2 ints "},
        {value.IsDoubleArray(), "doubles "}, {value.IsDoubleArray(2), "2 doubles "},
        {value.IsPoint(), "point "},         {value.IsVector(), "vector "},
    };
    std::string kinds;
    for (const auto& [holds, kind] : answers) kinds += holds ? kind : "";
    return kinds;
}

TEST(FieldValue, EachKindKnowsItselfAndPrints) {
    const struct {
        OwnedValue value;
        const char* kinds;
        int length;
        const char* text;
        const char* printed;
    } cases[] = {
        {valueOf(false), "bool ", 1, "BOOL false", "BOOL; Value: false"},
        {valueOf(-7), "int ", 1, "INT -7", "INT; Value: -7"},
        {valueOf(1234567.8), "double ", 1, "DOUBLE 1.23457e+06", "DOUBLE; Value: 1.23457e+06"},
        {valueOf(""), "string ", 1, "STRING ", "STRING; Value: "},
        {valueOf("100%s"), "string ", 1, "STRING 100%s", "STRING; Value: 100%s"},
        {boolsOf({true, false}), "bools 2 bools ", 2, "BOOLARRAY true false",
         "BOOLARRAY; Value: Length: 2; true false "},
        {intsOf({4, 5}), "ints 2 ints ", 2, "INTARRAY 4 5", "INTARRAY; Value: Length: 2; 4 5 "},
        {intsOf({}), "ints ", 0, "INTARRAY ", "INTARRAY; Value: Length: 0; "},
        {doublesOf({1e-5, 0}), "doubles 2 doubles ", 2, "DOUBLEARRAY 1e-05 0",
         "DOUBLEARRAY; Value: Length: 2; 1e-05 0 "},
        {doublesOf({1, 2.5, 1 / 3.}), "doubles point vector ", 3, "DOUBLEARRAY 1 2.5 0.333333",
         "DOUBLEARRAY; Value: Length: 3; 1 2.5 0.333333 "},
    };
    for (const auto& [value, kinds, length, text, printed] : cases) {
        const LogCapture log;
        EXPECT_EQ(shown(value), text);
        EXPECT_EQ(kindsOf(*value), kinds) << text;
        EXPECT_EQ(value->GetLength(), length) << text;
        value->Print();
        EXPECT_EQ(log.text(), std::string{"KQR::Dravo::FieldValue: Type: "} + printed + "\n");
        EXPECT_THAT(log.assertions(), IsEmpty());
    }
}

TEST(FieldValue, GivesBackWhatItWasGivenEvenItsOwnElements) {
    const OwnedValue value = boolsOf({true, false, true});
    value->SetBoolArray(2, value->GetBoolArray() + 1);
    const bool* bools = nullptr;
    ASSERT_EQ(value->GetBoolArray(bools), 2);
    EXPECT_THAT(std::vector(bools, bools + 2), ElementsAre(false, true));
    EXPECT_EQ(value->GetBoolArray(), bools);

    const int given[] = {3, -4};
    value->SetIntArray(2, given);
    const int* ints = nullptr;
    ASSERT_EQ(value->GetIntArray(ints), 2);
    EXPECT_THAT(std::vector(ints, ints + 2), ElementsAre(3, -4));

    const double point[] = {0.1, 0.2, 0.3};
    value->SetPoint(point);
    value->SetVector(value->GetDoubleArray());
    EXPECT_THAT(value->GetPoint(), ElementsAre(0.1, 0.2, 0.3));
    EXPECT_EQ(value->GetVector(), value->GetPoint());

    value->SetString("Zahnräder");
    value->SetString(value->GetString() + 4);
    EXPECT_STREQ(value->GetUString().utf8_str(), "räder");

    EXPECT_THROW(value->SetBoolArray(-1, bools), std::length_error);
    EXPECT_THROW(value->SetDoubleArray(-1, point), std::length_error);
    value->SetDouble(std::nan(""));
    EXPECT_FALSE(value->IsSet());
}

TEST(FieldValue, AWrongQuestionIsReportedAndGetsANeutralAnswer) {
    using Value = const IFieldValue&;
    const std::string isSet = "Always condition false: IsSet ( )";
    const auto countsNothing = []<class T>(Value value, int (IFieldValue::*get)(const T*&) const) {
        const T stale{};
        const T* elements = &stale;
        return (value.*get)(elements) == 0 && !elements;
    };
    const struct {
        std::function<bool(Value)> isNeutral;
        std::string ofAnotherKind;
    } cases[] = {
        {[](Value value) { return !value.GetBool(); }, "This is not a bool value"},
        {[](Value value) { return value.GetInt() == 0; }, "This is not an int value"},
        {[](Value value) { return !value.GetString(); }, "This is not a string value"},
        {[](Value value) { return value.GetUString().empty(); }, "This is not a string value"},
        {[](Value value) { return !value.GetBoolArray(); }, "This is not a bool array value"},
        {[](Value value) { return !value.GetIntArray(); }, "This is not an int array value"},
        {[](Value value) { return !value.GetDoubleArray(); }, "This is not a double array value"},
        {[&](Value value) { return countsNothing(value, &IFieldValue::GetBoolArray); },
         isSet + " && m_value->IsBoolArray ( )"},
        {[&](Value value) { return countsNothing(value, &IFieldValue::GetIntArray); },
         isSet + " && m_value->IsIntArray ( )"},
        {[&](Value value) { return countsNothing(value, &IFieldValue::GetDoubleArray); },
         isSet + " && m_value->IsDoubleArray ( )"},
        {[](Value value) { return value.GetPoint() == std::array<double, 3>{}; }, isSet + " && m_value->IsPoint ( )"},
        {[](Value value) { return value.GetVector() == std::array<double, 3>{}; }, isSet + " && m_value->IsVector ( )"},
    };
    const OwnedValue unset{DRAVO_get_field_value()};
    for (const auto& [isNeutral, report] : cases) {
        const LogCapture log;
        EXPECT_TRUE(isNeutral(*valueOf(2.5))) << report;
        EXPECT_TRUE(isNeutral(*unset)) << report;
        EXPECT_THAT(log.assertions(), ElementsAre(report, report.starts_with(isSet) ? report : isSet));
    }

    const LogCapture log;
    EXPECT_EQ(valueOf(2)->GetDouble(), 0);
    EXPECT_EQ(kindsOf(*unset), "");
    EXPECT_STREQ(unset->GetTypeName(), "UNSET");
    EXPECT_STREQ(unset->ToString().utf8_str(), "UNSET");
    EXPECT_EQ(unset->GetLength(), 0);
    unset->Print();
    EXPECT_THAT(log.assertions(), ElementsAre("This is not a double value", isSet, isSet, isSet));
    EXPECT_EQ(log.text(), "KQR::Dravo::FieldValue: Unset\n");
}

TEST(FieldValue, TextIsCutAtTheFirstSeparatorThatOccurs) {
    using Setter = void (IFieldValue::*)(const char*, const char*);
    const Setter asBool = &IFieldValue::SetBoolFromString;
    const Setter asInt = &IFieldValue::SetIntFromString;
    const Setter asDouble = &IFieldValue::SetDoubleFromString;
    const struct {
        Setter set;
        const char* text;
        const char* separators;
        const char* value;
        LogCapture::Texts reports{};
    } cases[] = {
        {asInt, "1;2;3", ";,", "INTARRAY 1 2 3"},
        {asInt, "7", ";,", "INT 7"},
        {asInt, "7", nullptr, "INT 7"},
        {asInt, "7;", ";", "INTARRAY 7", {"vectorValues.size ( ) > 1"}},
        {asInt, "1,2 3", " ,", "unset"},
        {asInt, "3000000000", "", "unset"},
        {asInt, nullptr, " ", "unset"},
        {asDouble, "1,2.5", " ,", "DOUBLEARRAY 1 2.5"},
        {asDouble, "-1e3", " ,", "DOUBLE -1000"},
        {asDouble, "nan", "", "unset"},
        {asBool, "TRUE", "", "BOOL true"},
        {asBool, "False true", " ", "BOOLARRAY false true"},
        {asBool, nullptr, "", "unset"},
        {asBool, "true yes no", " ", "unset", {"The string \"yes\" cannot be determined to be a bool"}},
    };
    const ScopedCheckingLevel checking;
    for (const auto& [set, text, separators, expected, reports] : cases) {
        const LogCapture log;
        const OwnedValue value = valueOf("earlier");
        (*value.*set)(text, separators);
        EXPECT_EQ(shown(value), expected) << text;
        EXPECT_EQ(log.assertions(), reports) << text;
    }
}

TEST(FieldValue, AStringConvertsToTheKindThatAnotherNames) {
    const struct {
        OwnedValue text;
        OwnedValue type;
        const char* converted;
        LogCapture::Texts reports{};
    } cases[] = {
        {valueOf("1 2 3"), valueOf("Reals"), "DOUBLEARRAY 1 2 3"},
        {valueOf("2.5"), valueOf("real"), "DOUBLE 2.5"},
        {valueOf("4"), valueOf("INT"), "INT 4"},
        {valueOf("4"), valueOf("ints"), "INTARRAY 4"},
        {valueOf("True"), valueOf("boolean"), "BOOL true"},
        {valueOf(""), valueOf("string"), "STRING "},
        {valueOf("abc"), valueOf("real"), "null", {"Attempt to set FieldValue with unset value of type DOUBLE"}},
        {valueOf("1 b"), valueOf("ints"), "null", {"Attempt to set FieldValue with unset value of type INTARRAY"}},
        {valueOf("1"), valueOf("date"), "null", {"The specified type \"date\" is currently unrecognized"}},
        {valueOf(1), valueOf("int"), "null", {"Always condition false: IsString ( )"}},
        {valueOf("1"), valueOf(1), "null", {"Always condition false: type->IsString ( )"}},
        {valueOf("1"), nullptr, "null", {"Always condition false: type->IsString ( )"}},
    };
    for (const auto& [text, type, converted, reports] : cases) {
        const LogCapture log;
        EXPECT_EQ(shown(OwnedValue{text->ConvertTo(type.get())}), converted) << shown(text) << " as " << shown(type);
        EXPECT_EQ(log.assertions(), reports);
    }
}

}  // namespace
