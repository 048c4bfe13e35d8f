/*
 * Checks text going in and out of objects, as attributes or as element content, in the string
 * forms the library offers. The second half tests the conversion of a content text into a typed
 * value record, which needs no document. Reading tells an absent attribute from a defined one, bad
 * input must leave the document's XML as it was, and the record helper prints a value with its
 * kind so that one table can cover the conversion rules.
 */
#include <sstream>

#include "objects/object_fixture.h"

namespace {

using namespace kqtest;

class ObjectText : public ModuleTest {
protected:
    dravo60::Document* document = load(R"(
        <ProductDef id="def"><ProductView id="view"><Occurrence id="top" name=""/></ProductView></ProductDef>
        <Transform id="move"/>)");
    Object* top = byId("top");
};

TEST_F(ObjectText, AnAbsentAttributeReadsAsItsDefaultOrAsNull) {
    EXPECT_EQ(attributeText(top, "visible"), "true");
    // The default is readable although the attribute was not written in the file, so reading a
    // value does not show that it is defined.
    EXPECT_FALSE(DRAVO_object_is_attribute_defined(top, "visible"));
    // An empty name is defined, yet reading it below reports no text, just like a missing or
    // unknown one.
    EXPECT_TRUE(DRAVO_object_is_attribute_defined(top, "name"));
    for (const char* name : {"name", "description", "nonsense"}) {
        KQR::UString text = "stale";
        EXPECT_FALSE(DRAVO_object_ask_attribute_ustring(top, name, &text)) << name;
        EXPECT_TRUE(text.empty());
    }
    EXPECT_EQ(takeText(DRAVO_object_ask_content_utf8(byId("move"))), "");
    EXPECT_TRUE(log.empty());
}

TEST_F(ObjectText, EveryFormOfTextCanBeWritten) {
    const char* matrix = "1 0 0 5 0 1 0 0 0 0 1 0 0 0 0 1";
    bool failed = false;
    // The deleter frees the text at the end of the test. The same text is used for an attribute
    // and for the content.
    const std::unique_ptr<TEXT_s, decltype(&TEXT_free)> text{TEXT_create_string_quiet(matrix, &failed), TEXT_free};
    EXPECT_TRUE(DRAVO_object_set_attribute_string(top, "visible", "false"));
    EXPECT_TRUE(DRAVO_object_set_attribute_ustring(top, "name", "Räder"));
    EXPECT_TRUE(DRAVO_object_set_attribute_utf8(top, "description", text.get()));
    EXPECT_TRUE(DRAVO_object_set_content_utf8(byId("move"), text.get()));

    EXPECT_EQ(attributeText(top, "visible"), "false");
    EXPECT_EQ(attributeText(top, "description"), matrix);
    EXPECT_EQ(takeText(DRAVO_object_ask_content_utf8(byId("move"))), matrix);
    KQR::UString name;
    EXPECT_TRUE(DRAVO_object_ask_attribute_ustring(top, "name", &name));
    EXPECT_STREQ(name.utf8_str(), "Räder");
}

TEST_F(ObjectText, BadInputChangesNothing) {
    const std::string before = xmlOf(document);
    EXPECT_FALSE(DRAVO_object_set_attribute_string(top, "name", nullptr));
    EXPECT_FALSE(DRAVO_object_set_attribute_utf8(top, "name", nullptr));
    EXPECT_FALSE(DRAVO_object_set_attribute_ustring(top, nullptr, "x"));
    EXPECT_FALSE(DRAVO_object_set_attribute_ustring(nullptr, "name", "x"));
    EXPECT_FALSE(DRAVO_object_set_content_string(byId("move"), nullptr));
    EXPECT_FALSE(DRAVO_object_set_content_utf8(byId("move"), nullptr));
    // The plain string form raises an error for a null object, whereas the other form above
    // returns false.
    EXPECT_EQ(raisedCode([] { DRAVO_object_set_attribute_string(nullptr, "name", "x"); }), 68);
    EXPECT_TRUE(log.empty());

    // Unlike the null arguments, these are refused by the object itself: an attribute it does not
    // have, content it cannot hold, and a reference in a field meant for text. Such refusals do
    // leave notes.
    EXPECT_FALSE(DRAVO_object_set_attribute_string(top, "colour", "red"));
    EXPECT_FALSE(DRAVO_object_set_content_string(top, "text"));
    EXPECT_FALSE(DRAVO_object_add_attribute_reference(top, "name", byId("move")));
    EXPECT_THAT(log.text(), StartsWith("SetAttributeValue() has failed on this object\nOccurrence (Id = top)"));
    EXPECT_THAT(log.notes(),
                ElementsAre(testing::EndsWith("\"\n\tname:  \"colour\"\n\tvalue: \"red\""),
                            StartsWith("object->SetContent returned: "), testing::EndsWith(" for attrbute name \n")));
    EXPECT_EQ(xmlOf(document), before);
}

// Prints the kind and the elements of a record. A single value is treated as a list of one through
// its address, so its count must be 1. Ten digits of precision keep 3000000000 from being printed
// with an exponent.
std::string shown(const DRAVO_content_value_s& record) {
    std::ostringstream text;
    text.precision(10);
    const auto list = [&](const char* kind, const auto* elements) {
        text << kind;
        for (int index = 0; index < record.count; ++index) text << ' ' << elements[index];
    };
    // The text pointer is read for the string kind alone, and null is replaced because it must not
    // be streamed.
    const char* string = record.kind == DRAVO_content_string && record.value.text ? record.value.text : "<null>";
    switch (record.kind) {
        case DRAVO_content_int: list("int", &record.value.intValue); break;
        case DRAVO_content_int_list: list("ints", record.value.ints); break;
        case DRAVO_content_double: list("double", &record.value.doubleValue); break;
        case DRAVO_content_double_list: list("doubles", record.value.doubles); break;
        case DRAVO_content_bool: list("bool", &record.value.boolValue); break;
        case DRAVO_content_bool_list: list("bools", record.value.bools); break;
        case DRAVO_content_string: list("string", &string); break;
    }
    return text.str();
}

// The kinds are tried from narrow to wide. Integers must fit 32 bits, so -2147483649 turns its
// whole list into doubles, and a number too large for a double makes the text a string. A blank
// after 7 makes a list of one. A comma alone separates elements, but a comma with a blank makes a
// string, as does mixing kinds.
TEST(ContentValue, KindFollowsTheText) {
    const struct {
        const char* content;
        const char* value;
        // Cases without a third entry allow integers. When they are not allowed, -12 is read as a
        // double.
        bool intsAllowed = true;
    } cases[] = {
        {"-12", "int -12"},
        {"\n+12", "int 12"},
        {"-12", "double -12", false},
        {"1 2  3", "ints 1 2 3"},
        {"1 2 3", "doubles 1 2 3", false},
        {"1,2.5", "doubles 1 2.5"},
        {"1, 2", "string 1, 2"},
        {"7 ", "ints 7"},
        {" ", "ints"},
        {"", "int 0"},
        {"", "string <null>", false},
        {"TRUE", "bool 1"},
        {"true,False", "bools 1 0"},
        {"true 1", "string true 1"},
        {"2147483647 -2147483648", "ints 2147483647 -2147483648"},
        {"3000000000", "double 3000000000"},
        {"1 -2147483649", "doubles 1 -2147483649"},
        {"-0x1.8p1", "double -3"},
        {"inf", "double inf"},
        {"nan", "string nan"},
        {"1e999", "string 1e999"},
        {"+-1", "string +-1"},
        {"12mm", "string 12mm"},
    };
    for (const auto& [content, expected, intsAllowed] : cases) {
        DRAVO_content_value_s* value = nullptr;
        DRAVO_object_ask_value_from_content(content, intsAllowed, &value);
        EXPECT_EQ(shown(*value), expected) << content;
        DRAVO_object_free_value(value);
    }
    // Null is accepted, so callers need not test the record before freeing it.
    DRAVO_object_free_value(nullptr);
}

}  // namespace
