/*
 * Checks attributes and content passed as typed field values, not as text. A test class adds the
 * field kinds that the schema lacks and is registered before the tests run. Most tests build
 * objects in an empty document, set values through the small helpers and read them back, in one
 * case after saving and loading. The others feed in absent, malformed or mismatching data and
 * check that the output becomes null or the document stays unchanged, with the reason in the log.
 */
#include <map>

#include "dravo_api/LinkNode.h"
#include "objects/object_fixture.h"
#include "testing/comma_locale.h"
#include "testing/field_values.h"

namespace {

using namespace kqtest;

/// Has the kinds of field that no class of the base schema has.
class Gauge : public dravo60::AttribOwner {
public:
    // Uses the class number that describe stores, so an object made before registration would
    // carry the unregistered number.
    Gauge() { InitData(classId); }

    // Called by the library to fill in the class description. The number it has assigned is copied
    // into the static member, and the context is given the address of that member, which must
    // therefore outlive the call.
    static int describe(void* registration) {
        auto& context = *static_cast<dravo_api::ClassRegistrationContext*>(registration);
        classId = context.descriptor->GetClass();
        context.classId = &classId;
        dravo_api::ClassDescriptor& gauge = *context.descriptor;
        gauge.SetName("Gauge");
        gauge.SetSchemaName("Gauge");
        gauge.SetNamespace(dravo_api::coreNamespaceURI, "");
        gauge.SetBaseClass("AttribOwner");
        gauge.SetMakeFunction([]() -> Object* { return new Gauge; });
        // This field stands for the text inside the element, while the others are attributes. A
        // length of 1 means a single value and 0 a list of any length. Lamps has no default, so it
        // is absent until set, whereas count, steps and limit can be read without being written.
        addField(gauge, "Content", dravo_api::dravoFieldInt, 0, nullptr);
        addField(gauge, "count", dravo_api::dravoFieldInt, 1, "1");
        addField(gauge, "steps", dravo_api::dravoFieldInt, 0, "2,4");
        addField(gauge, "lamps", dravo_api::dravoFieldLogical, 0, nullptr);
        addField(gauge, "limit", dravo_api::dravoFieldDouble, 1, "2.5");
        return 1;
    }

private:
    static void addField(dravo_api::ClassDescriptor& gauge, const char* name, int type, int length,
                         const char* preset) {
        gauge.RegisterField(name, type);
        gauge.SetFieldLength(name, length);
        if (preset) gauge.SetFieldDefault(name, preset);
    }

    static inline short classId = dravo_api::dravoClassUnregistered;
};

// No test names this object. Constructing it is what puts describe among the classes the library
// registers, so removing it would make the Gauge elements unknown.
const dravo_api::LinkNode gaugeLink{Gauge::describe, dravo_api::LinkNodeClassDescriptor};

using Attributes = std::map<std::string, std::string>;

// Collects the attributes of an object as printed values by name. The map is handed over by the
// call and deleted here at the end. When the call gives no map, the result is empty.
Attributes attributesOf(Object* object) {
    KQR::Dravo::INameToAttributeValueMap* answer = nullptr;
    if (!DRAVO_object_get_attributes(object, &answer)) return {};
    const std::unique_ptr<KQR::Dravo::INameToAttributeValueMap> map{answer};
    // The twenty blank names must be replaced by the real ones. Any left over would appear as an
    // extra key in the result and fail the comparison.
    std::vector<KQR::UString> names(20);
    EXPECT_EQ(map->GetKeys(names), map->GetCount());
    Attributes attributes;
    IFieldValue* value = nullptr;
    for (const KQR::UString& name : names) attributes[name.utf8_str()] = map->Find(name, value) ? shown(value) : "lost";
    // The pointer still holds the last value found, so this shows that a failed search resets it
    // to null.
    EXPECT_FALSE(map->Find("nonsense", value));
    EXPECT_EQ(value, nullptr);
    return attributes;
}

class TypedFields : public ModuleTest {
protected:
    // Appends a child element and names it when an id is given. The owner keeps the child, so the
    // returned pointer is not to be deleted.
    static Object* add(Object* owner, const char* element, const char* id = nullptr) {
        Object* child = DRAVO_object_set_child_element(owner, element);
        if (id) DRAVO_object_set_id(child, id);
        return child;
    }

    // The value is just lent to the call. The caller still owns it afterwards and may set it on a
    // second object.
    static void set(Object* object, const char* name, const OwnedValue& value) {
        EXPECT_TRUE(DRAVO_object_set_attribute_field_value(object, name, value.get())) << name;
    }

    // Writes the built document to a file and loads it again. Lookups by id then find the loaded
    // copies, while pointers obtained during building still belong to the old document.
    void saveAndLoad() {
        const std::string path = folder.path("built.dravo");
        DRAVO_document_save_with_config(static_cast<dravo60::Document*>(built.get()), path.c_str(), nullptr);
        loadFile(path);
    }

    // Starts empty for every test and is deleted through the library. Tests that load a file of
    // their own leave it unused.
    const OwnedObject built{DRAVO_document_create()};
};

TEST_F(TypedFields, ADocumentBuiltFromNothingReadsBackWithItsDefaults) {
    // These numbers are hard to write exactly: 0.1 + 0.2 needs seventeen digits, 1e-300 is tiny,
    // and a third has no finite form. They are later compared for equality, so losing one digit in
    // the file would fail the test.
    const std::vector<double> matrix{1, 0, 0, 0.1 + 0.2, 0, 1, 0, 1e-300, 0, 0, 1, 1 / 3., 0, 0, 0, 1};
    Object* gauge = add(built.get(), "Gauge", "gauge");
    set(gauge, "name", valueOf("<Prüf & \"Meß\">"));
    set(gauge, "count", valueOf(-3));
    set(gauge, "lamps", boolsOf({true, false, true}));
    EXPECT_TRUE(DRAVO_object_set_content_field_value(gauge, intsOf({7, 8}).get()));
    EXPECT_TRUE(DRAVO_object_set_content_field_value(add(built.get(), "Transform", "move"), doublesOf(matrix).get()));
    set(add(built.get(), "Circle", "rim"), "origin", doublesOf({1, 2, 3.5}));
    Object* product = add(built.get(), "ProductDef", "def");
    set(product, "revision", valueOf(2 / 3.));
    Object* view = add(product, "ProductView");
    set(add(view, "Occurrence", "hidden"), "visible", valueOf(false));
    Object* instance = add(add(product, "InstanceGraph"), "Instance");
    // The instance was added without an id. A reference needs one, so the object must have
    // received it by the time the file is loaded, which the lookup through the reference checks at
    // the end.
    EXPECT_TRUE(DRAVO_object_add_attribute_reference(add(view, "Occurrence", "shown"), "instanceRefs", instance));

    saveAndLoad();

    // Steps and limit were not set and come from their defaults, and the name has passed through
    // XML escaping. The content is not among the attributes.
    EXPECT_EQ(attributesOf(byId("gauge")), (Attributes{{"id", "STRING gauge"},
                                                       {"name", "STRING <Prüf & \"Meß\">"},
                                                       {"count", "INT -3"},
                                                       {"lamps", "BOOLARRAY true false true"},
                                                       {"steps", "INTARRAY 2 4"},
                                                       {"limit", "DOUBLE 2.5"}}));
    EXPECT_EQ(shown(contentValue(byId("gauge"))), "INTARRAY 7 8");
    const OwnedValue content = contentValue(byId("move"));
    // Must stop the test on failure, since the next line reads sixteen numbers from the array.
    ASSERT_TRUE(content->IsDoubleArray(16));
    EXPECT_EQ(std::vector(content->GetDoubleArray(), content->GetDoubleArray() + 16), matrix);
    EXPECT_EQ(shown(attributeValue(byId("rim"), "origin")), "DOUBLEARRAY 1 2 3.5");
    EXPECT_EQ(attributeValue(byId("def"), "revision")->GetDouble(), 2 / 3.);
    EXPECT_EQ(shown(attributeValue(byId("hidden"), "visible")), "BOOL false");
    EXPECT_EQ(shown(attributeValue(byId("shown"), "visible")), "BOOL true");
    // The text starts with a hash sign, which is skipped to get the bare id.
    EXPECT_TRUE(DRAVO_object_is(byId(attributeValue(byId("shown"), "instanceRefs")->GetString() + 1), "Instance"));
    EXPECT_TRUE(log.empty());
}

// These two elements have no fixed value type, so setting a value also writes the name of its kind
// next to it, and reading uses that name to restore the kind. Without it, the string 1 2 would
// come back as a list of integers.
TEST_F(TypedFields, AFreeFormValueKeepsItsKindAndEveryDigit) {
    const struct {
        OwnedValue value;
        const char* type;
        const char* text;
    } cases[] = {
        {valueOf(true), "boolean", "true"},
        {valueOf(24), "int", "24"},
        {valueOf("1 2"), "string", "1 2"},
        {boolsOf({false, true}), "booleans", "false true"},
        {intsOf({1, -2, 3}), "ints", "1 -2 3"},
        {valueOf(100000.0), "real", "100000"},
        {valueOf(1e6), "real", "1e+06"},
        {valueOf(1234567.0), "real", "1234567"},
        {doublesOf({0.1, 0.1 + 0.2, 25.400001}), "reals", "0.1 0.30000000000000004 25.400001"},
    };
    Object* userData = add(built.get(), "UserData");
    for (const auto& [value, type, text] : cases) {
        for (Object* holder : {add(userData, "UserValue"), add(built.get(), "GeneralAttribute")}) {
            set(holder, "value", value);
            EXPECT_EQ(attributeText(holder, "type"), type);
            // The text is checked separately because the printed form in the next comparison
            // rounds numbers. A real is written with as few digits as restore it: 1234567 needs
            // seven, and 0.1 + 0.2 needs seventeen.
            EXPECT_EQ(attributeText(holder, "value"), text);
            EXPECT_EQ(shown(attributeValue(holder, "value")), shown(value));
        }
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(TypedFields, NumberTextsIgnoreADecimalCommaInTheLocale) {
    // Has to live until the end of the test, because writing and reading numbers must both happen
    // while the locale uses a comma.
    const CommaLocale locale;
    Object* attribute = add(built.get(), "GeneralAttribute");
    set(attribute, "value", doublesOf({0.5, 25.400001}));
    EXPECT_EQ(attributeText(attribute, "value"), "0.5 25.400001");
    // The 25.4 comes from the rounding of the printing helper. The stored text checked above has
    // kept the full 25.400001.
    EXPECT_EQ(shown(attributeValue(attribute, "value")), "DOUBLEARRAY 0.5 25.4");

    DRAVO_content_value_s* content = nullptr;
    // A conversion that followed the locale would stop at the point and not see a number here.
    DRAVO_object_ask_value_from_content("2.5", true, &content);
    EXPECT_EQ(content->kind, DRAVO_content_double);
    EXPECT_EQ(content->value.doubleValue, 2.5);
    DRAVO_object_free_value(content);
}

TEST_F(TypedFields, WhatIsAbsentOrMalformedGivesNoValue) {
    load(R"(<Gauge id="gauge" name="" count="many">1 x</Gauge><Circle id="rim" radius="nan" origin="1 nan 3"/>
            <GeneralAttribute id="teeth" type="int" value="2.5"/><Transform id="move"><Bound/></Transform>)");
    // The first three are absent, empty or unknown. The others hold text that does not fit the
    // type, such as 2.5 for an int or a list with one bad element, which spoils the whole list.
    const std::pair<const char*, const char*> attributes[] = {
        {"gauge", "lamps"}, {"gauge", "name"}, {"gauge", "nonsense"}, {"teeth", "value"},
        {"gauge", "count"}, {"rim", "radius"}, {"rim", "origin"},
    };
    for (const auto& [id, name] : attributes) {
        // The output starts with a valid value that the test still owns. The call must set the
        // pointer to null without deleting the value, or it would be deleted twice.
        const OwnedValue stale = valueOf(1);
        IFieldValue* value = stale.get();
        EXPECT_FALSE(DRAVO_object_get_attribute_field_value(byId(id), name, &value)) << name;
        EXPECT_EQ(value, nullptr);
    }
    EXPECT_THAT(log.assertions(),
                testing::Contains(failedCheck("object->GetAttributeValue ( attrName, value ).Ok ( )")));

    log.clear();
    // The gauge has content with a bad element, while the circle and the transform have no content
    // to convert. Having none is silent, so a single report is expected for the three.
    for (const char* id : {"gauge", "rim", "move"}) EXPECT_EQ(shown(contentValue(byId(id))), "null") << id;
    EXPECT_THAT(log.assertions(), ElementsAre(failedCheck("object->GetContent ( value ).Ok ( )")));
    EXPECT_THAT(attributesOf(DRAVO_object_ask_first_child_of_type(byId("move"), "Bound")), IsEmpty());
}

TEST_F(TypedFields, AValueOfTheWrongKindIsReportedAndChangesNothing) {
    const auto mismatch = [](const std::string& field, const std::string& type) {
        return "Attempting to set the " + field + " field with a KQR::Dravo::FieldValue of type " + type;
    };
    // A field with a fixed type takes no other kind, even where a conversion would lose nothing,
    // as with 2.0 for an int. An unset value is refused too, though the report differs between an
    // int and a text field. The id fails for another reason: the transform already uses it.
    const struct {
        const char* name;
        OwnedValue value;
        std::string report;
    } cases[] = {
        {"count", valueOf(2.0), mismatch("\"count\" int", "DOUBLE")},
        {"count", intsOf({1, 2}), mismatch("\"count\" int", "INTARRAY")},
        {"limit", valueOf("3.5"), mismatch("\"limit\" double", "STRING")},
        {"lamps", intsOf({1, 0}), mismatch("\"lamps\" bool", "INTARRAY")},
        {"count", OwnedValue{DRAVO_get_field_value()}, mismatch("\"count\" int", "UNSET")},
        {"name", OwnedValue{DRAVO_get_field_value()}, failedCheck("IsSet ( )")},
        {"id", valueOf("move"), failedCheck("object->SetAttributeValue ( attrName, value ).Ok ( )")},
        {"name", nullptr, failedCheck("nullptr != value")},
        {nullptr, valueOf(1), failedCheck("nullptr != name")},
    };
    Object* document = load(R"(<Gauge id="gauge" name="Dial" count="2"/><Transform id="move"/>)");
    const std::string before = xmlOf(document);
    for (const auto& [name, value, report] : cases) {
        // Without this, a report from an earlier case could satisfy the check for the current one.
        log.clear();
        EXPECT_FALSE(DRAVO_object_set_attribute_field_value(byId("gauge"), name, value.get())) << report;
        EXPECT_THAT(log.assertions(), testing::Contains(report));
    }
    EXPECT_FALSE(DRAVO_object_set_attribute_field_value(byId("gauge"), "nonsense", valueOf(1).get()));
    EXPECT_FALSE(DRAVO_object_set_content_field_value(document, valueOf(1).get()));
    // Two integers cannot fill a transform, which takes sixteen numbers.
    EXPECT_FALSE(DRAVO_object_set_content_field_value(byId("move"), intsOf({1, 2}).get()));
    EXPECT_EQ(xmlOf(document), before);
}

TEST_F(TypedFields, NullArgumentsAreReported) {
    IFieldValue* value = nullptr;
    // The object is checked before anything else, and each faulty call leaves exactly one report,
    // in the order of the calls.
    EXPECT_FALSE(DRAVO_object_get_attribute_field_value(nullptr, "name", &value));
    EXPECT_FALSE(DRAVO_object_get_content_field_value(nullptr, &value));
    EXPECT_FALSE(DRAVO_object_set_content_field_value(built.get(), nullptr));
    EXPECT_FALSE(DRAVO_object_get_attributes(built.get(), nullptr));
    EXPECT_THAT(log.assertions(), ElementsAre(failedCheck("nullptr != object"), failedCheck("nullptr != object"),
                                              failedCheck("nullptr != value"), failedCheck("nullptr != map")));
}

// A text field is the exception to the strict matching of kinds: the number is written as text and
// the call succeeds, but the object and the value are reported. The attribute keeps all nine
// digits, whereas the log shows the value rounded to six.
TEST_F(TypedFields, ANumberInAPlainTextFieldIsWrittenAndReported) {
    set(built.get(), "name", valueOf(0.123456789));
    EXPECT_EQ(attributeText(built.get(), "name"), "0.123456789");
    EXPECT_THAT(log.text(), testing::AllOf(StartsWith("This object involved in field type/data mismatch\n"),
                                           testing::EndsWith("Type: DOUBLE; Value: 0.123457\n")));
    EXPECT_THAT(log.assertions(), ElementsAre("Set a formatted string to the \"name\" string field with a "
                                              "KQR::Dravo::FieldValue of type DOUBLE"));
}

TEST_F(TypedFields, TheTraceTellsWhereEachValueCameFrom) {
    Object* gauge = add(built.get(), "Gauge", "g");
    const std::string processing = "() processing...\nGauge (Id = g) in Document \"with no URI\"\n";
    // Created after the gauge so that building it leaves no trace, and kept to the end so that the
    // four calls below are traced.
    const ScopedDebugToken tracing{"KQDRAVO_attributes"};
    // The value is dropped at once, since just the trace matters. This one comes from the default,
    // so the trace says default, while the content set further down is shown as explicit.
    attributeValue(gauge, "limit");
    attributeValue(gauge, "lamps");
    // The trace shows both the value passed in and the field as it stands afterwards, so a
    // conversion between the two would be visible.
    DRAVO_object_set_content_field_value(gauge, intsOf({7, 8}).get());
    contentValue(gauge);
    EXPECT_EQ(log.text(),
              "DRAVO_object_get_attribute" + processing +
                  "\tLooking for attribute with name \"limit\" - found on object with this data:\n"
                  "\t\tType: \"dravoFieldDouble\", Value(default): \"2.5\"\n"
                  "\t\tConverted to a KQR::Dravo::FieldValue: Type: DOUBLE, Length: 1.\n"
                  "DRAVO_object_get_attribute" +
                  processing +
                  "\tLooking for attribute with name \"lamps\" - not found on object\n"
                  "DRAVO_object_set_content" +
                  processing +
                  "\t\tThe KQR::Dravo::FieldValue used to set: Type: INTARRAY, Length: 2.\n"
                  "\t\tNew field value: Type: \"dravoFieldContentElement(dravoClassInteger)\", Value: \"7 8\"\n"
                  "DRAVO_object_get_content" +
                  processing +
                  "\tContent found on object with this data:\n"
                  "\t\tType: \"dravoFieldContentElement(dravoClassInteger)\", Value(explicit): \"7 8\"\n"
                  "\t\tConverted to a KQR::Dravo::FieldValue: Type: INTARRAY, Length: 2.\n");
}

}  // namespace
