/*
 * Checks the descriptive data attached to a part: application references, user values and the
 * numeric tags that are stored as user values. The tests share one loaded document and read it
 * through calls that differ in how they treat the output, since references replace what the list
 * held and user values are added behind it. The tag tests go through the same user value calls to
 * see how a tag is stored. Failures are told apart by the log, where a merely missing item stays
 * silent and a misuse leaves an assertion.
 */
#include "objects/object_fixture.h"

namespace {

using namespace kqtest;
using namespace KQR::Dravo;

class Metadata : public ModuleTest {
protected:
    // The parts cover the gaps a reader must handle: a reference with just a label, a user value
    // with neither title nor value, one without a title, and a second group that has no type or
    // name.
    dravo60::Document* document = load(R"(
        <Part id="gear">
          <ApplicationRef application="Korvane" label="SG-24" version="C"/><ApplicationRef label="old"/>
          <UserData id="catalogue" type="Catalogue" name="Sheet 1">
            <UserValue title="teeth" type="int" value="24"/><UserValue/><UserValue value="untitled"/>
          </UserData>
          <GeneralAttribute value="no user value"/>
          <UserData><UserValue title="note"/></UserData>
        </Part>
        <Part id="bare"/>)");
    // Declared after the document because members are initialised in order and the lookup needs
    // the loaded file.
    Object* gear = byId("gear");
};

TEST_F(Metadata, ApplicationReferencesReplaceWhatTheOutputHeld) {
    const ApplicationRef first{"Korvane", "SG-24", "C"};
    ApplicationRef one;
    // Three entries are put in so that a call which appended, or overwrote just the first two,
    // would leave the wrong length.
    std::vector<ApplicationRef> all(3, first);
    EXPECT_TRUE(DRAVO_object_ask_application_ref(gear, &one));
    EXPECT_TRUE(DRAVO_object_ask_application_refs(gear, &all));
    // A null output is allowed and turns the call into a question whether there is a reference.
    EXPECT_TRUE(DRAVO_object_ask_application_ref(gear, nullptr));
    EXPECT_TRUE(DRAVO_object_ask_application_refs(gear, nullptr));
    Object* undescribed = DRAVO_object_ask_first_child_of_type(gear, "ApplicationRef");
    // The second object is itself a reference, not an owner of one. The failed calls must leave
    // both outputs as the successful calls filled them, which is checked after the loop.
    for (Object* without : {byId("bare"), undescribed, static_cast<Object*>(nullptr)}) {
        EXPECT_FALSE(DRAVO_object_ask_application_ref(without, &one));
        EXPECT_FALSE(DRAVO_object_ask_application_refs(without, &all));
    }
    EXPECT_EQ(one, first);
    EXPECT_THAT(all, ElementsAre(first, ApplicationRef{"", "old", ""}));
}

TEST_F(Metadata, UserValuesOfTheAskedTypeAreAppended) {
    const UserValue earlier{"earlier"};
    // The third field is the name of the enclosing group, not its type. The entry without title
    // and value yields nothing, so the expected lists go straight from teeth to untitled.
    const UserValue teeth{"teeth", "24", "Sheet 1", UserValueTypeCodeInt};
    const UserValue untitled{"", "untitled", "Sheet 1", UserValueTypeCodeString};
    // The type argument selects groups by exact spelling, so catalogue in lower case finds
    // nothing, and null accepts any group. The object may be the owner of the groups or a group
    // itself.
    const struct {
        Object* object;
        const char* type;
        std::vector<UserValue> values;
    } cases[] = {
        {gear, nullptr, {earlier, teeth, untitled, {"note", "", "", UserValueTypeCodeString}}},
        {gear, "Catalogue", {earlier, teeth, untitled}},
        {gear, "catalogue", {earlier}},
        {gear, "", {earlier}},
        {byId("catalogue"), "Catalogue", {earlier, teeth, untitled}},
        {byId("catalogue"), "Other", {earlier}},
        {byId("bare"), nullptr, {earlier}},
        {nullptr, nullptr, {earlier}},
    };
    for (const auto& [object, type, expected] : cases) {
        std::vector values{earlier};
        // The list already holds one entry, so a size above one means that something was found.
        // The answer must be the same when no list is given.
        EXPECT_EQ(DRAVO_object_get_uservalues(object, type, &values), expected.size() > 1) << type;
        EXPECT_EQ(DRAVO_object_get_uservalues(object, type, nullptr), expected.size() > 1) << type;
        EXPECT_EQ(values, expected) << type;
    }
}

TEST_F(Metadata, EachDataTypeHasItsCode) {
    std::string userData = R"(<UserData id="all">)";
    for (const char* type : {"boolean", "booleans", "dateTime", "enum", "int", "ints", "list", "reference", "real",
                             "reals", "string", "unset", "quaternion"}) {
        userData += std::string{R"(<UserValue title="t" type=")"} + type + "\"/>";
    }
    load(userData + "</UserData>");
    std::vector<UserValue> values;
    DRAVO_object_get_uservalues(byId("all"), nullptr, &values);
    std::vector<int> codes;
    for (const UserValue& value : values) codes.push_back(value.typeCode);
    // The codes follow the order of the names above, 0 for boolean up to 11 for unset. The unknown
    // name falls back to string, hence the second 10, and leaves the assertion checked below.
    EXPECT_THAT(codes, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10));
    EXPECT_THAT(log.assertions(),
                ElementsAre("Unrecognized eUserValueDataType \"quaternion\" encountered; setting to STRING"));
}

TEST_F(Metadata, AUserValueIsDeletedByItsIndex) {
    DRAVO_object_delete_uservalue(byId("catalogue"), 0);
    // The group started with three values, so after the first deletion the valid indices are 0 and
    // 1, and 2 is past the end.
    EXPECT_THROW(DRAVO_object_delete_uservalue(byId("catalogue"), 2), dravo_api::Exception);
    // The gear owns groups but is not one, so the call is reported and deletes nothing.
    DRAVO_object_delete_uservalue(gear, 0);
    EXPECT_THAT(log.assertions(), ElementsAre(failedCheck("pUserData != nullptr")));
    std::vector<UserValue> values;
    DRAVO_object_get_uservalues(gear, "Catalogue", &values);
    EXPECT_THAT(values, ElementsAre(testing::Field(&UserValue::value, "untitled")));
}

TEST_F(Metadata, EveryTagComesBackFromASavedFile) {
    EXPECT_TRUE(DRAVO_object_set_tag(gear, DRAVO_tag_created_object, 7));
    // Both large tags lie above the signed 32-bit range. They must be written as unsigned
    // decimals, 2147483648 and 4294967295, and read back without a change of sign.
    EXPECT_TRUE(DRAVO_object_set_tag(gear, DRAVO_tag_feature_group, 0x80000000));
    EXPECT_TRUE(DRAVO_object_set_tag(gear, DRAVO_tag_created_object, 0xFFFFFFFF));
    EXPECT_THAT(log.assertions(), ElementsAre("A UserValue with the title \"CREATED_OBJECT\" already exists with the "
                                              "value \"7\".  The value will be overwritten to \"4294967295\""));
    DRAVO_document_save_with_config(document, folder.path("tagged.dravo").c_str(), nullptr);
    loadFile(folder.path("tagged.dravo"));

    tag_t tag = 0;
    // The gear member still points into the document loaded first, so the reloaded part has to be
    // looked up by its id.
    EXPECT_TRUE(DRAVO_object_get_tag(byId("gear"), DRAVO_tag_created_object, &tag));
    EXPECT_EQ(tag, 0xFFFFFFFF);
    EXPECT_TRUE(DRAVO_object_get_tag(byId("gear"), DRAVO_tag_feature_group, &tag));
    EXPECT_EQ(tag, 0x80000000);
    EXPECT_TRUE(DRAVO_object_get_tag(byId("gear"), DRAVO_tag_feature_group, nullptr));
    std::vector<UserValue> stored;
    DRAVO_object_get_uservalues(byId("gear"), "KQDRAVO_INTERNAL", &stored);
    EXPECT_THAT(stored, ElementsAre(UserValue{"CREATED_OBJECT", "4294967295", "", UserValueTypeCodeString},
                                    UserValue{"FEATURE_GROUP", "2147483648", "", UserValueTypeCodeString}));
}

// A tag counts when its group has the internal type and its value is a string holding an unsigned
// 32-bit number. Absence, a foreign group or another value type is silent, while text that fails
// to convert is reported. The last case is 2 to the power 32, one more than fits.
TEST_F(Metadata, ATagThatIsMissingOrNoNumberIsNull) {
    const LogCapture::Texts noNumber{failedCheck("STR_to_int ( userValue.GetValueString ( ), 10, &temp )")};
    const struct {
        std::string userDataType;
        std::string attributes;
        LogCapture::Texts reports{};
    } cases[] = {
        {"Foreign", R"(value="5")"},
        {"KQDRAVO_INTERNAL", R"(value="5" type="int")"},
        {"KQDRAVO_INTERNAL", ""},
        {"KQDRAVO_INTERNAL", R"(value="5x")", noNumber},
        {"KQDRAVO_INTERNAL", R"(value="4294967296")", noNumber},
    };
    for (const auto& [type, attributes, reports] : cases) {
        // The group sits directly in the document, so the document itself serves as the owner.
        Object* owner =
            load("<UserData type='" + type + "'><UserValue title='CREATED_OBJECT' " + attributes + "/></UserData>");
        log.clear();
        // The 9 shows that a failed read sets the output to the null tag and does not leave it
        // alone.
        tag_t tag = 9;
        EXPECT_FALSE(DRAVO_object_get_tag(owner, DRAVO_tag_created_object, &tag)) << attributes;
        EXPECT_EQ(tag, NULL_TAG);
        EXPECT_EQ(log.assertions(), reports);
    }
}

TEST_F(Metadata, AWrongOwnerOrKindOfTagIsReported) {
    const std::string before = xmlOf(document);
    EXPECT_FALSE(DRAVO_object_set_tag(nullptr, DRAVO_tag_created_object, 1));
    EXPECT_FALSE(DRAVO_object_set_tag(byId("catalogue"), DRAVO_tag_created_object, 1));
    // The owner and the kind are checked even when no output is wanted.
    EXPECT_FALSE(DRAVO_object_get_tag(byId("catalogue"), DRAVO_tag_created_object, nullptr));
    EXPECT_FALSE(DRAVO_object_get_tag(gear, DRAVO_tag_kind{2}, nullptr));
    EXPECT_THAT(log.text(), StartsWith("This object is not an AttribOwner\nUserData (Id = catalogue)"));
    EXPECT_THAT(log.assertions(), ElementsAre(failedCheck("nullptr != object"),
                                              "The wrong type of object passed to DRAVO_object_set_tag()",
                                              "The wrong type of object passed to DRAVO_object_get_tag()",
                                              "GetUserValueTitle() passed unrecognized type 2"));
    // Refused writes must not leave an empty group or value behind.
    EXPECT_EQ(xmlOf(document), before);
}

}  // namespace
