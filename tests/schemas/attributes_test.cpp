/*
 * Checks how the generated schema classes read, store and unset their attributes, and how
 * enumerated values treat text inside and outside their table. The Attributes tests work on
 * objects made on the spot or loaded from a short document, and look at both the value and the
 * returned code. The Enumeration tests need no document and cover the routes by which a text gets
 * in: construction, Set and assignment, which differ in what they accept.
 */
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "schemas/schema_test.h"

namespace {

using namespace dravo_kzw_mig60;
using dravo_api::Array;
using dravo_api::String;
using dravo_api::Vector;
using testing::ElementsAre;
using Attributes = kqtest::SchemaTest;

TEST_F(Attributes, ScalarsAreSetTestedAndUnset) {
    DesignGroup group;
    MigConstraint constraint;
    EXPECT_TRUE(group.SetNumber(-7).Ok());
    EXPECT_TRUE(group.SetIsVisible(0).Ok());
    EXPECT_TRUE(constraint.SetValue(0.1).Ok());
    EXPECT_TRUE(constraint.SetPreText("Ø ").Ok());
    // An empty text still counts as set, which the check of HasPostText below relies on.
    EXPECT_TRUE(constraint.SetPostText("").Ok());

    EXPECT_EQ(group.GetNumber(), -7);
    EXPECT_EQ(group.GetIsVisible(), 0);
    EXPECT_EQ(constraint.GetValue(), 0.1);
    EXPECT_EQ(constraint.GetPreText(), "Ø ");
    EXPECT_TRUE(group.HasIsVisible());
    EXPECT_TRUE(constraint.HasPostText());

    EXPECT_TRUE(group.UnsetIsVisible().Ok());
    EXPECT_FALSE(group.HasIsVisible());
    // The value was 0 until it was unset, so 1 can only come from the default.
    EXPECT_EQ(group.GetIsVisible(), 1) << "the default";
}

TEST_F(Attributes, AbsentAndMalformedScalarsReadAsNothing) {
    // The getters report no error: text that is not a number, and an attribute that is absent,
    // both read as 0 or as an empty text.
    load(R"(<MigConstraint id="c" value="many" isParallel="perhaps"/>)");
    const auto* constraint = byId<MigConstraint>("c");
    EXPECT_EQ(constraint->GetValue(), 0);
    EXPECT_EQ(constraint->GetIsParallel(), 0);
    EXPECT_EQ(constraint->GetTolerance(), 0);
    EXPECT_EQ(constraint->GetExpression(), "");
}

TEST_F(Attributes, VectorsAndOpenListsAreExchangedWhole) {
    MigDisplayOptions options;
    Vector vector;
    EXPECT_TRUE(options.GetAxisC3DClipPoint(vector).Ok());
    EXPECT_EQ(vector, (Vector{0, 0, 1})) << "the default";
    options.SetAxisC3DClipPoint({1, 2, 3});
    options.GetAxisC3DClipPoint(vector);
    EXPECT_EQ(vector, (Vector{1, 2, 3}));

    MigConstraintConfigData data;
    Array<double> values;
    // An open list without a value answers with code 2, unlike the vector above, which has a
    // default and succeeds.
    EXPECT_EQ(data.GetValues(values).GetCode(), 2);
    data.SetValues({1, 2, 3, 4, 5.5});
    data.GetValues(values);
    EXPECT_THAT(values, ElementsAre(1, 2, 3, 4, 5.5));
}

TEST_F(Attributes, AFixedListNeverFillsMoreThanItsLength) {
    using Buffer = std::array<double, 4>;
    // A colour has three numbers, and the buffer has a fourth cell. The 9s show which cells were
    // written: six numbers fill only three cells, two numbers leave the third as it was, and "1
    // red 3" writes nothing, not even the 1.
    const struct {
        std::string attribute;
        int code;
        Buffer expected;
    } cases[] = {
        {R"(colour="1 2 3")", 0, {1, 2, 3, 9}},
        {R"(colour="1 2 3 4 5 6")", 0, {1, 2, 3, 9}},
        {R"(colour="1 2")", 0, {1, 2, 9, 9}},
        {R"(colour="1 red 3")", 2, {9, 9, 9, 9}},
        {"", 2, {9, 9, 9, 9}},
    };
    for (const auto& [attribute, code, expected] : cases) {
        load(R"(<ModelFeature id="f" )" + attribute + "/>");
        Buffer buffer{9, 9, 9, 9};
        EXPECT_EQ(byId<ModelFeature>("f")->GetColour(buffer.data()).GetCode(), code) << attribute;
        EXPECT_EQ(buffer, expected) << attribute;
        // A null buffer is accepted and gives the same code as a real one.
        EXPECT_EQ(byId<ModelFeature>("f")->GetColour(nullptr).GetCode(), code) << attribute;
    }
}

TEST_F(Attributes, AFixedListStoresItsLengthOrNothing) {
    ModelFeature feature;
    // The 7 lies beyond the length of the list and must not appear in the stored text.
    const double colour[] = {0.5, 0.25, 1, 7};
    String text;
    feature.SetColour(colour);
    feature.GetAttributeValue("colour", text);
    EXPECT_EQ(text, "0.5 0.25 1");
    feature.SetColour(nullptr);
    feature.GetAttributeValue("colour", text);
    EXPECT_EQ(text, "");
}

TEST_F(Attributes, AnEnumeratedValueIsReadWrittenAndKeptEvenOutsideItsTable) {
    const auto* document = load(R"(<OutObject id="o" type="blob"/><MaterialDefinition id="m"/>)");
    EXPECT_EQ(byId<OutObject>("o")->GetStatus(), eOutObjectStatusTypeUnset);
    EXPECT_EQ(byId<MaterialDefinition>("m")->GetUnits(), dravo60::eMassPropertyUnitTypeKilogramsMetres);
    EXPECT_TRUE(byId<OutObject>("o")->SetStatus(eOutObjectStatusTypeNew).Ok());

    reload(*document);
    // The objects are looked up again because those fetched before the reload belong to the
    // earlier document. "blob" is not in the table and still has to survive the round trip.
    EXPECT_EQ(byId<OutObject>("o")->GetStatus(), eOutObjectStatusTypeNew);
    EXPECT_EQ(byId<OutObject>("o")->GetType().ToString(), "blob");
}

TEST(Enumeration, EqualityFollowsTheText) {
    const struct {
        eLineFontType a;
        eLineFontType b;
        bool equal;
    } cases[] = {
        {std::string{"centerline"}.c_str(), eLineFontTypeCenterline, true},
        {String{"dotDash"}, eLineFontTypeDotDash, true},
        {eLineFontType{}, eLineFontTypeUnset, true},
        {String{}, "unset", true},
        {"", eLineFontTypeUnset, false},
        {"centerLine", eLineFontTypeCenterline, false},
        {eLineFontTypeDashed, eLineFontTypeDotted, false},
        {"wavy", "wavy", true},
        {"wavy", "zigzag", false},
    };
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(a == b, equal) << a.ToString().View();
        EXPECT_EQ(b != a, !equal) << a.ToString().View();
    }
}

TEST(Enumeration, OnlyATextOfTheTableCanBeSetOrAssigned) {
    // Construction takes a text from outside the table, while Set refuses it with 0 and assignment
    // throws. A refused text leaves the value as it was, hence "animation" at the end.
    eMotionType type{"wobble"};
    EXPECT_EQ(type.Set(String{"animation"}), 1);
    EXPECT_EQ(type.Set("wobble"), 0);
    EXPECT_EQ(type.Set(""), 0);
    EXPECT_EQ(kqtest::thrownCode([&] { type = String{"Animation"}; }), 2);
    // The percent sign must come back unchanged in the message, so the text may not be used as a
    // format.
    EXPECT_THAT([&] { type = "100%s"; },
                testing::ThrowsMessage<dravo_api::Exception>(testing::StrEq("100%s is not a valid eMotionType")));
    EXPECT_EQ(type, eMotionTypeAnimation);

    type = nullptr;
    EXPECT_EQ(type, eMotionTypeUnset);
    EXPECT_NE(dravoFieldEnumMigConstraintSubType, dravoFieldEnumMigConstraintStatusType);
}

// All that an enumeration holds is its base's.
static_assert(sizeof(eMotionType) == sizeof(dravo_api::EnumBase) &&
              std::is_base_of_v<dravo_api::EnumBase, eMotionType>);

TEST(Enumeration, AnEmptyStringIsUnsetWhereverItIsGiven) {
    eMotionType set{"animation"};
    eMotionType assigned{"animation"};
    // An empty String is accepted as unset, whereas Set("") with a plain literal is refused.
    EXPECT_EQ(set.Set(String{}), 1);
    EXPECT_EQ(kqtest::thrownCode([&] { assigned = String{}; }), 0);
    for (const eMotionType& type : {set, assigned, eMotionType{String{}}}) EXPECT_EQ(type, eMotionTypeUnset);
}

/// A host's own enumeration, which hears each text that it is set to.
class HeardMotion : public eMotionType {
public:
    using eMotionType::Set;

    // Declaring this overload would hide the others of the base; the using-declaration above keeps
    // them callable on this class.
    int Set(const char* text) override {
        heard.emplace_back(text ? text : "null");
        return eMotionType::Set(text);
    }

    std::vector<std::string> heard;
};

TEST(Enumeration, ATextGivenAsAStringReachesTheSetOfAClassDerivedFromIt) {
    HeardMotion motion;
    // Assignments through this reference use the base's operators and still have to arrive at the
    // override.
    eMotionType& type = motion;
    EXPECT_EQ(motion.Set(String{"animation"}), 1);
    EXPECT_EQ(type, eMotionTypeAnimation);
    EXPECT_EQ(motion.Set(String{"Animation"}), 0);
    EXPECT_EQ(kqtest::thrownCode([&] { type = String{"wobble"}; }), 2);
    EXPECT_EQ(type, eMotionTypeAnimation);
    EXPECT_EQ(motion.Set(String{}), 1);
    EXPECT_EQ(type, eMotionTypeUnset);
    // Refused texts are heard as well, since the override notes them before the base decides. The
    // empty String arrives as a null pointer, which the base takes as unset.
    EXPECT_THAT(motion.heard, ElementsAre("animation", "Animation", "wobble", "null"));
}

}  // namespace
