/*
 * Checks what the library's functions do when a pointer argument is null. In each test
 * outcomesWithNull makes the calls while the braced list of rows is evaluated, from top to bottom,
 * and expectRows compares the recorded outcomes with the expected ones afterwards. The
 * NullArguments fixture supplies valid arguments: a loaded gearbox document, objects looked up by
 * id, and a delta. Rows share these objects and the output variables of their test, so a change
 * made by one call is there for the calls below it, and the order of rows can matter. Functions
 * that take a context structure are also tested with its pointer members nulled in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "callers/call_table.h"
#include "dravo60/dravo60.h"
#include "kqdravo/kqdravo.h"
#include "testing/gearbox.h"
#include "testing/markups.h"
#include "testing/module.h"

// Each row calls a function once for each of its pointer parameters, with null in that one and valid arguments in all
// others, and lists the outcomes in the order of those parameters: what its header says of null, or
// errorUnexpectedNull.

using namespace kqtest;
using KQR::Dravo::IFieldValue;

namespace {

// The calls have already been made when a Row exists; function is only the text for the failure
// message. Both vectors need one entry for each pointer parameter, so a function that takes an
// object, a flag and two output pointers has three entries in each.
struct Row {
    const char* function;
    std::vector<Outcome> outcomes;
    std::vector<Outcome> expected;
};

// EXPECT_EQ does not end the test, so one run reports each row that differs. Whole vectors are
// compared, so a missing or extra outcome fails a row just as a wrong one does.
void expectRows(const std::vector<Row>& rows) {
    for (const auto& [function, outcomes, expected] : rows) EXPECT_EQ(outcomes, expected) << function;
}

// Ignores its user data, which fits the plain return that the DRAVO_object_traverse row expects
// when that argument is null. Answering continue lets the walk go on instead of ending it at the
// first object.
dravo_api::dravoTraverseResult visitNothing(dravo_api::Object*, void*) { return dravo_api::dravoTraverseContinue; }

/// Calls `function` and deletes the object that it makes, answering whether there was one.
template <auto function>
struct Deleting;

// The parameter types are deduced from the function itself, so call has the same parameters in the
// same order, and outcomesWithNull finds the same pointers to replace. The result becomes a bool,
// which is why rows that go through Deleting expect answersTrue where a direct call would give
// answersObject.
template <class R, class... P, R (*function)(P...)>
struct Deleting<function> {
    static bool call(P... arguments) {
        dravo_api::Object* made = function(arguments...);
        // Runs for a null result too, which the DRAVO_object_delete row expects to return plainly.
        // The answer after it only compares the pointer with null and does not read the deleted
        // object.
        DRAVO_object_delete(made);
        return made != nullptr;
    }
};

// A handler that claims success with no entities and sets both outputs, so its caller finds a
// defined count and array. The registration row hands it over only together with a null name,
// because the other call of that row puts null in its place; the row therefore never registers it
// under "colour".
bool matchNothing(const char*, const int*, int, const KQR::Dravo::ZJRepContext*, int* outCount, int** outEntities) {
    *outCount = 0;
    *outEntities = nullptr;
    return true;
}

// The valid arguments for the rows. googletest constructs a new fixture object for each TEST_F, so
// a test may alter or detach these objects without the next test finding them changed.
class NullArguments : public ModuleTest {
protected:
    // The default member initializers have run before this body, so failed has its value and
    // fieldValue its object when the last statements use them. The document is loaded ahead of the
    // lookups by id.
    NullArguments() {
        document = loadText(gearbox());
        part = byId("gearbox");
        instance = byId("input");
        occurrence = byId("shown");
        view = byId("view");
        transform = byId("offset");
        representation = byId<dravo60::Representation>("gear-body");
        userData = DRAVO_object_ask_first_child_of_type(byId("gear"), "UserData");
        // Has to come before the next two statements, because reference and modify are both
        // created from this delta.
        delta = DRAVO_document_create_delta("Korvane", "tests");
        reference = DRAVO_delta_add_external_ref(delta, "Korvane", "GB-100", "A");
        modify = DRAVO_delta_add_modify(delta);
        text = TEXT_create_string_quiet("text", &failed);
        fieldValue->SetString("text");
    }

    // Releases delta and text, which the constructor created. reference and modify were added to
    // the delta, so they get no delete of their own, and fieldValue is released by its unique_ptr.
    ~NullArguments() override {
        DRAVO_object_delete(delta);
        TEXT_free(text);
    }

    dravo60::Document* document;
    dravo_api::Object* part;
    dravo_api::Object* instance;
    dravo_api::Object* occurrence;
    dravo_api::Object* view;
    dravo_api::Object* transform;
    dravo60::Representation* representation;
    dravo_api::Object* userData;
    dravo60::DRAVODelta* delta;
    dravo60::ExternalReference* reference;
    dravo60::DeltaModify* modify;
    bool failed = false;
    TEXT_s* text;
    KQR::UString utext{"text"};
    // Rows receive the raw pointer from get(), so ownership stays with the fixture. The two setter
    // rows use the value only in calls where the object or the attribute name is null.
    std::unique_ptr<IFieldValue> fieldValue{DRAVO_get_field_value()};
};

TEST_F(NullArguments, ObjectFunctions) {
    KQR::UString description;
    dravo_api::Object** children = nullptr;
    TEXT_s* xml = nullptr;
    // Only pointer parameters yield an outcome: DRAVO_object_display gets a flag, part and a text
    // but lists two, while DRAVO_object_traverse lists three because the callback and the user
    // data are pointers as well. The DRAVO_object_delete row starts from a typed null, so no
    // object of the fixture is put at stake.
    expectRows({
        {"DRAVO_object_ask_class_name", outcomesWithNull(DRAVO_object_ask_class_name, part), {raises}},
        {"DRAVO_object_ask_element_name", outcomesWithNull(DRAVO_object_ask_element_name, part), {raises}},
        {"DRAVO_object_ask_description", outcomesWithNull(DRAVO_object_ask_description, part), {answersNull}},
        {"DRAVO_object_ask_description_ustring",
         outcomesWithNull(DRAVO_object_ask_description_ustring, part, &description),
         {answersFalse, raises}},
        {"DRAVO_object_set_description",
         outcomesWithNull(DRAVO_object_set_description, part, "d"),
         {answersFalse, answersFalse}},
        {"DRAVO_object_set_description_ustring",
         outcomesWithNull(DRAVO_object_set_description_ustring, part, &utext),
         {answersFalse, answersFalse}},
        {"DRAVO_object_set_id", outcomesWithNull(DRAVO_object_set_id, part, "newid"), {fatal(errorInternal), returns}},
        {"DRAVO_object_ask_owner", outcomesWithNull(DRAVO_object_ask_owner, part), {raises}},
        {"DRAVO_object_ask_document", outcomesWithNull(DRAVO_object_ask_document, part), {raises}},
        {"DRAVO_object_ask_root_base_document", outcomesWithNull(DRAVO_object_ask_root_base_document, part), {raises}},
        {"DRAVO_object_ask_child_elements",
         outcomesWithNull(DRAVO_object_ask_child_elements, part, &children),
         {raises, "answers 1"}},
        {"DRAVO_object_ask_child_elements_of_type",
         outcomesWithNull(DRAVO_object_ask_child_elements_of_type, part, "ApplicationRef", &children),
         {raises, answersZero, "answers 1"}},
        {"DRAVO_object_ask_first_child_of_type",
         outcomesWithNull(DRAVO_object_ask_first_child_of_type, part, "ApplicationRef"),
         {raises, answersNull}},
        {"DRAVO_object_set_owner", outcomesWithNull(DRAVO_object_set_owner, transform, part), {raises, returns}},
        {"DRAVO_object_set_child_element",
         outcomesWithNull(DRAVO_object_set_child_element, part, "UserData"),
         {raises, answersNull}},
        {"DRAVO_object_delete",
         outcomesWithNull(DRAVO_object_delete, static_cast<dravo_api::Object*>(nullptr)),
         {returns}},
        {"DRAVO_object_is", outcomesWithNull(DRAVO_object_is, part, "ProductRevisionView"), {raises, answersFalse}},
        {"DRAVO_object_is_attribute_defined",
         outcomesWithNull(DRAVO_object_is_attribute_defined, part, "name"),
         {raises, answersFalse}},
        {"DRAVO_object_is_assembly", outcomesWithNull(DRAVO_object_is_assembly, part), {answersFalse}},
        {"DRAVO_object_is_marked",
         outcomesWithNull(DRAVO_object_is_marked, part, DRAVO_marker_composite_curve),
         {answersFalse}},
        {"DRAVO_object_display", outcomesWithNull(DRAVO_object_display, false, part, "text"), {returns, returns}},
        {"DRAVO_object_ask_xml_buffer",
         outcomesWithNull(DRAVO_object_ask_xml_buffer, transform, &xml),
         {raises, raises}},
        {"DRAVO_object_escape_string_utf8",
         outcomesWithNull(DRAVO_object_escape_string_utf8, "a b", 0u),
         {answersObject}},
        {"DRAVO_object_unescape_string_utf8",
         outcomesWithNull(DRAVO_object_unescape_string_utf8, "a%20b", 0u),
         {answersObject}},
        {"DRAVO_object_traverse",
         outcomesWithNull(DRAVO_object_traverse, part, visitNothing, this),
         {raises, raises, returns}},
    });
    // The calls that get a valid place for children or xml have null for another argument, and are
    // expected to raise or to answer zero. The calls expected to answer 1 are those without a
    // place to write to. Both variables start as null, so these releases never see an
    // indeterminate pointer.
    SM_free(children);
    TEXT_free(xml);
    // One call of the DRAVO_object_set_owner row passes transform with a null owner and is
    // expected to return. If that leaves transform without an owner, no parent will delete it, so
    // the test does; otherwise it is left to its owner. This waits until the end because the
    // DRAVO_object_ask_xml_buffer row still uses transform.
    if (!transform->GetOwner()) DRAVO_object_delete(transform);
}

TEST_F(NullArguments, TextAndValueFunctions) {
    KQR::UString value;
    DRAVO_content_value_s* content = nullptr;
    IFieldValue* read = nullptr;
    KQR::Dravo::INameToAttributeValueMap* map = nullptr;
    // The kind of text decides the number of outcomes: DRAVO_object_set_attribute_utf8 takes text
    // as a pointer and lists three, while DRAVO_object_set_attribute_ustring takes utext as an
    // object and lists two. A null object differs as well: it is fatal for the string and utf8
    // setters but answers false for the ustring one.
    expectRows({
        {"DRAVO_object_ask_attribute_string",
         outcomesWithNull(DRAVO_object_ask_attribute_string, part, "name"),
         {raises, answersNull}},
        {"DRAVO_object_ask_attribute_ustring",
         outcomesWithNull(DRAVO_object_ask_attribute_ustring, part, "name", &value),
         {raises, answersFalse, raises}},
        {"DRAVO_object_set_attribute_string",
         outcomesWithNull(DRAVO_object_set_attribute_string, part, "name", "n"),
         {fatal(errorUnexpectedNull), answersFalse, answersFalse}},
        {"DRAVO_object_set_attribute_utf8",
         outcomesWithNull(DRAVO_object_set_attribute_utf8, part, "name", text),
         {fatal(errorUnexpectedNull), answersFalse, answersFalse}},
        {"DRAVO_object_set_attribute_ustring",
         outcomesWithNull(DRAVO_object_set_attribute_ustring, part, "name", utext),
         {answersFalse, answersFalse}},
        {"DRAVO_object_add_attribute_reference",
         outcomesWithNull(DRAVO_object_add_attribute_reference, part, "instanceRefs", instance),
         {raises, answersFalse, answersFalse}},
        {"DRAVO_object_ask_content_utf8", outcomesWithNull(DRAVO_object_ask_content_utf8, transform), {raises}},
        {"DRAVO_object_set_content_string",
         outcomesWithNull(DRAVO_object_set_content_string, part, "c"),
         {raises, answersFalse}},
        {"DRAVO_object_set_content_utf8",
         outcomesWithNull(DRAVO_object_set_content_utf8, part, text),
         {raises, answersFalse}},
        {"DRAVO_object_ask_value_from_content",
         outcomesWithNull(DRAVO_object_ask_value_from_content, "1 2", true, &content),
         {returns, raises}},
        {"DRAVO_object_free_value", outcomesWithNull(DRAVO_object_free_value, content), {returns}},
        {"DRAVO_object_get_attribute_field_value",
         outcomesWithNull(DRAVO_object_get_attribute_field_value, part, "name", &read),
         {answersFalse, answersFalse, answersFalse}},
        {"DRAVO_object_set_attribute_field_value",
         outcomesWithNull(DRAVO_object_set_attribute_field_value, part, "name", fieldValue.get()),
         {answersFalse, answersFalse, answersFalse}},
        {"DRAVO_object_get_content_field_value",
         outcomesWithNull(DRAVO_object_get_content_field_value, transform, &read),
         {answersFalse, answersFalse}},
        {"DRAVO_object_set_content_field_value",
         outcomesWithNull(DRAVO_object_set_content_field_value, part, fieldValue.get()),
         {answersFalse, answersFalse}},
        {"DRAVO_object_get_attributes",
         outcomesWithNull(DRAVO_object_get_attributes, part, &map),
         {answersFalse, answersFalse}},
    });
    // The DRAVO_object_free_value row puts null in the place of content, so it does not release it
    // and this call is still needed. A valid &content went only to the call whose string is null,
    // which is expected to return.
    DRAVO_object_free_value(content);
    // Deleting a null pointer does nothing, so this and the next line also hold when the calls
    // that answer false have left read and map as they were.
    delete read;
    delete map;
}

TEST_F(NullArguments, GeometryAndMetadataFunctions) {
    // Arrays decay to pointers when passed, so matrix counts as a pointer argument, and so do the
    // four arrays of the bounding box: with part, DRAVO_object_ask_bounding_box lists five
    // outcomes.
    double matrix[4][4];
    KQR::Math::TransformMatrix placement;
    double scale = 0;
    double low[3], high[3], centre[3], halfWidths[3];
    DRAVO_mass_properties_s properties;
    KQR::Dravo::ApplicationRef applicationRef;
    std::vector<KQR::Dravo::ApplicationRef> applicationRefs;
    std::vector<KQR::Dravo::UserValue> userValues;
    tag_t tag = NULL_TAG;
    KQR::Dravo::IColorData* color = nullptr;
    // Stays owned by the test: DRAVO_object_set_color gets this colour only in the call whose
    // object is null, and gets null in the call that has part.
    std::unique_ptr<KQR::Dravo::IColorData> newColor{DRAVO_get_color_data()};
    // In the DRAVO_object_get_transform row the flag has no outcome; a null object answers 4, a
    // null placement raises and a null scale answers 0. Outputs are not treated alike across the
    // rows: the application reference and user value functions still answer true without one,
    // while DRAVO_object_ask_mass_properties raises.
    expectRows({
        {"DRAVO_object_ask_transform",
         outcomesWithNull(DRAVO_object_ask_transform, transform, matrix),
         {answersFalse, raises}},
        {"DRAVO_object_get_transform",
         outcomesWithNull(DRAVO_object_get_transform, transform, true, &placement, &scale),
         {"answers 4", raises, answersZero}},
        {"DRAVO_object_ask_bounding_box",
         outcomesWithNull(DRAVO_object_ask_bounding_box, part, low, high, centre, halfWidths),
         {answersFalse, raises, raises, raises, raises}},
        {"DRAVO_object_ask_mass_properties",
         outcomesWithNull(DRAVO_object_ask_mass_properties, part, &properties),
         {answersFalse, raises}},
        {"DRAVO_object_ask_application_ref",
         outcomesWithNull(DRAVO_object_ask_application_ref, part, &applicationRef),
         {answersFalse, answersTrue}},
        {"DRAVO_object_ask_application_refs",
         outcomesWithNull(DRAVO_object_ask_application_refs, part, &applicationRefs),
         {answersFalse, answersTrue}},
        {"DRAVO_object_get_uservalues",
         outcomesWithNull(DRAVO_object_get_uservalues, userData, "Catalogue", &userValues),
         {answersFalse, answersTrue, answersTrue}},
        {"DRAVO_object_delete_uservalue", outcomesWithNull(DRAVO_object_delete_uservalue, userData, 5), {returns}},
        {"DRAVO_object_set_tag",
         outcomesWithNull(DRAVO_object_set_tag, part, DRAVO_tag_created_object, 7u),
         {answersFalse}},
        {"DRAVO_object_get_tag",
         outcomesWithNull(DRAVO_object_get_tag, part, DRAVO_tag_created_object, &tag),
         {answersFalse, answersFalse}},
        {"DRAVO_object_get_color",
         outcomesWithNull(DRAVO_object_get_color, part, &color),
         {answersFalse, answersFalse}},
        {"DRAVO_object_set_color",
         outcomesWithNull(DRAVO_object_set_color, part, newColor.get()),
         {answersFalse, answersFalse}},
    });
    delete color;
}

TEST_F(NullArguments, DocumentFunctions) {
    bool wasCached = false;
    dravo_api::Configuration configuration;
    const std::string uri = folder.path("document1.dravo");
    const std::string saved = folder.path("saved.dravo");
    const char* const uris[] = {"#gearbox"};
    char* author = nullptr;
    const DRAVO_compare_options_s compareOptions;
    // Some of these calls do real work, since null is accepted: document1.dravo is loaded without
    // a configuration and without wasCached, and saving without a configuration returns. The two
    // close rows start from a typed null, so document stays open for the rows after them. The last
    // row compares document with itself, so a call without options can be expected to answer true.
    expectRows({
        {"DRAVO_document_load_with_config",
         outcomesWithNull(DRAVO_document_load_with_config, uri.c_str(), &configuration, &wasCached),
         {fatal(errorInternal), answersObject, answersObject}},
        {"DRAVO_document_save_with_config",
         outcomesWithNull(DRAVO_document_save_with_config, document, saved.c_str(), &configuration),
         {fatal(errorInternal), "raises 640151", returns}},
        {"DRAVO_document_close",
         outcomesWithNull(DRAVO_document_close, static_cast<dravo60::DocumentBase*>(nullptr)),
         {returns}},
        {"DRAVO_document_close_no_delete",
         outcomesWithNull(DRAVO_document_close_no_delete, static_cast<dravo60::DocumentBase*>(nullptr)),
         {returns}},
        {"DRAVO_document_delete_bodies", outcomesWithNull(DRAVO_document_delete_bodies, document), {returns}},
        {"DRAVO_document_set_allowed_uri_for_load",
         outcomesWithNull(DRAVO_document_set_allowed_uri_for_load, uris, 1),
         {returns}},
        {"DRAVO_document_ask_3d_annotation_group",
         outcomesWithNull(DRAVO_document_ask_3d_annotation_group, document),
         {answersNull}},
        {"DRAVO_document_ask_construction_geometry",
         outcomesWithNull(DRAVO_document_ask_construction_geometry, document),
         {answersNull}},
        {"DRAVO_document_ask_3d_ann_instance_group",
         outcomesWithNull(DRAVO_document_ask_3d_ann_instance_group, document),
         {answersNull}},
        {"DRAVO_document_add_external_ref",
         outcomesWithNull(DRAVO_document_add_external_ref, document, "Korvane", "GB-100", "A"),
         {answersNull, answersObject, answersObject, answersObject}},
        {"DRAVO_document_resolve_id",
         outcomesWithNull(DRAVO_document_resolve_id, document, "gearbox"),
         {answersNull, answersNull}},
        {"DRAVO_document_ask_author",
         outcomesWithNull(DRAVO_document_ask_author, document, &author),
         {answersZero, "answers 2"}},
        {"DRAVO_document_ask_part", outcomesWithNull(DRAVO_document_ask_part, document), {answersNull}},
        {"DRAVO_document_ask_uri", outcomesWithNull(DRAVO_document_ask_uri, document), {answersNull}},
        {"DRAVO_compare_product_structure",
         outcomesWithNull(DRAVO_compare_product_structure, document, document, &compareOptions),
         {answersFalse, answersFalse, answersTrue}},
    });
    // This takes no document, so what it clears is not tied to the fixture. Clearing it keeps the
    // DRAVO_document_set_allowed_uri_for_load row from affecting tests that run later in the
    // process.
    DRAVO_document_clear_allowed_uri();
    SM_free(author);
}

// DRAVO_delta_add_occurrence gets modify for two parameters, each nulled in its own call. Its text
// is the 4 by 4 identity matrix written as sixteen numbers, which makes three outcomes in that
// row.
TEST_F(NullArguments, DeltaFunctions) {
    const std::string saved = folder.path("delta.dravo");
    // The add functions that are called directly either answer null for a missing delta or add to
    // delta, which the fixture deletes. Those wrapped in Deleting make an object even when the
    // parent is null, as answersTrue in their first place shows, so no parent would release it. A
    // new function that behaves like this needs the wrapper too.
    expectRows({
        {"DRAVO_document_create_delta",
         outcomesWithNull(Deleting<DRAVO_document_create_delta>::call, "Korvane", "tests"),
         {answersTrue, answersTrue}},
        {"DRAVO_delta_add_add", outcomesWithNull(DRAVO_delta_add_add, delta), {answersNull}},
        {"DRAVO_delta_add_delete", outcomesWithNull(DRAVO_delta_add_delete, delta), {answersNull}},
        {"DRAVO_delta_add_modify", outcomesWithNull(DRAVO_delta_add_modify, delta), {answersNull}},
        {"DRAVO_delta_add_replace", outcomesWithNull(DRAVO_delta_add_replace, delta), {answersNull}},
        {"DRAVO_delta_add_external_ref",
         outcomesWithNull(DRAVO_delta_add_external_ref, delta, "Korvane", "GB-100", "A"),
         {answersNull, answersObject, answersObject, answersObject}},
        {"DRAVO_delta_add_transform_ref", outcomesWithNull(DRAVO_delta_add_transform_ref, reference), {returns}},
        {"DRAVO_delta_add_instance_to_add",
         outcomesWithNull(Deleting<DRAVO_delta_add_instance_to_add>::call, modify),
         {answersTrue}},
        {"DRAVO_delta_add_prod_rev_view_to_add",
         outcomesWithNull(Deleting<DRAVO_delta_add_prod_rev_view_to_add>::call, modify),
         {answersTrue}},
        {"DRAVO_delta_add_product_revision_to_add",
         outcomesWithNull(Deleting<DRAVO_delta_add_product_revision_to_add>::call, modify, "Korvane", "GB-100", "A"),
         {answersTrue, answersTrue, answersTrue, answersTrue}},
        {"DRAVO_delta_add_occurrence",
         outcomesWithNull(Deleting<DRAVO_delta_add_occurrence>::call, modify, modify,
                          "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"),
         {answersTrue, answersTrue, answersTrue}},
        {"DRAVO_delta_add_user_value",
         outcomesWithNull(Deleting<DRAVO_delta_add_user_value>::call, modify, "t", "v"),
         {answersTrue, answersTrue, answersTrue}},
        {"DRAVO_delta_modify_add_user_data",
         outcomesWithNull(Deleting<DRAVO_delta_modify_add_user_data>::call, modify, "T"),
         {answersTrue, answersTrue}},
        {"DRAVO_delta_replace_add_user_data",
         outcomesWithNull(Deleting<DRAVO_delta_replace_add_user_data>::call, modify, "T"),
         {answersTrue, answersTrue}},
        {"DRAVO_object_add_user_data",
         outcomesWithNull(Deleting<DRAVO_object_add_user_data>::call, modify, "n", "T"),
         {answersTrue, answersTrue, answersTrue}},
        {"DRAVO_delta_modify_set_op", outcomesWithNull(DRAVO_delta_modify_set_op, modify, 1), {returns}},
        {"DRAVO_delta_modify_set_values",
         outcomesWithNull(DRAVO_delta_modify_set_values, modify, "1"),
         {returns, returns}},
        {"DRAVO_delta_ask_num_modifies", outcomesWithNull(DRAVO_delta_ask_num_modifies, delta), {answersZero}},
        {"DRAVO_delta_ask_modify", outcomesWithNull(DRAVO_delta_ask_modify, delta, 0), {answersNull}},
        {"DRAVO_delta_merge", outcomesWithNull(DRAVO_delta_merge, delta, document), {answersFalse, answersFalse}},
        {"DRAVO_delta_save", outcomesWithNull(DRAVO_delta_save, delta, saved.c_str()), {returns, returns}},
    });
}

TEST_F(NullArguments, ReferenceFunctions) {
    // A file path, then # and an id: the target is the element gear inside document1.dravo in the
    // test's folder.
    const std::string target = folder.path("document1.dravo") + "#gear";
    // The functions disagree on the order of the two outputs:
    // DRAVO_object_resolve_attribute_for_handles takes records before count,
    // DRAVO_resolve_uri_for_handles takes count first. The expected outcomes follow the order of
    // the function in question.
    DRAVO_handle_record_s* records = nullptr;
    int count = 0;
    // Kept apart from records and count because the substitution row expects true when its third
    // argument, "ZJ=ZJ", is null. Both outputs are valid in that call, so it can fill them, and
    // the cleanup needs an array and a count that belong together.
    DRAVO_handle_record_s* substituted = nullptr;
    int substitutedCount = 0;
    // The braces give the members defined values, so DRAVO_free_handle can be given the record at
    // the end even when no call has filled it.
    DRAVO_handle_record_s record{};
    dravo_api::Object** objects = nullptr;
    dravo60::IdObject** lights = nullptr;
    dravo60::Representation** representations = nullptr;
    std::vector<KQR::UString> values;
    DRAVO_part_ref_s partRef;
    dravo_api::Object* const instances[] = {instance};
    // A count keeps its value when the array beside it is null. DRAVO_free_handle_array gets 1
    // with a null array and is expected to return, while DRAVO_object_create_occs_from_instances
    // gets 1 with null instances and is expected to raise.
    expectRows({
        {"DRAVO_object_resolve_attribute_for_handles",
         outcomesWithNull(DRAVO_object_resolve_attribute_for_handles, instance, "partRef", &records, &count),
         {answersFalse, answersFalse, raises, raises}},
        {"DRAVO_object_resolve_attribute_with_substitution",
         outcomesWithNull(DRAVO_object_resolve_attribute_with_substitution, instance, "partRef", "ZJ=ZJ", &substituted,
                          &substitutedCount),
         {answersFalse, answersFalse, answersTrue, raises, raises}},
        {"DRAVO_object_resolve_attribute",
         outcomesWithNull(DRAVO_object_resolve_attribute, instance, "partRef", &record),
         {answersFalse, answersFalse, raises}},
        {"DRAVO_resolve_uri_for_handles",
         outcomesWithNull(DRAVO_resolve_uri_for_handles, target.c_str(), &count, &records),
         {answersFalse, raises, raises}},
        {"DRAVO_object_resolve_uri",
         outcomesWithNull(DRAVO_object_resolve_uri, target.c_str(), &record),
         {answersFalse, raises}},
        {"DRAVO_object_lookup_uri_for_loaded_handles",
         outcomesWithNull(DRAVO_object_lookup_uri_for_loaded_handles, target.c_str(), &count, &records),
         {answersFalse, raises, raises}},
        {"DRAVO_free_handle", outcomesWithNull(DRAVO_free_handle, &record), {returns}},
        {"DRAVO_free_handle_array", outcomesWithNull(DRAVO_free_handle_array, 1, records), {returns}},
        {"DRAVO_object_resolve_viewRef", outcomesWithNull(DRAVO_object_resolve_viewRef, view, true), {answersNull}},
        {"DRAVO_object_resolve_ann3dInstancedRef",
         outcomesWithNull(DRAVO_object_resolve_ann3dInstancedRef, part, true),
         {answersNull}},
        {"DRAVO_object_resolve_gdeInstancedRefs",
         outcomesWithNull(DRAVO_object_resolve_gdeInstancedRefs, part, &objects),
         {answersZero, answersZero}},
        {"DRAVO_object_resolve_lightSourceRefs",
         outcomesWithNull(DRAVO_object_resolve_lightSourceRefs, part, &lights),
         {answersZero, answersZero}},
        {"DRAVO_part_ask_all_representations",
         outcomesWithNull(DRAVO_part_ask_all_representations, byId("gear"), &representations),
         {answersZero, "answers 1"}},
        {"DRAVO_object_ask_occ_last_instance_ref_uri",
         outcomesWithNull(DRAVO_object_ask_occ_last_instance_ref_uri, occurrence),
         {answersNull}},
        {"DRAVO_object_get_partOcc", outcomesWithNull(DRAVO_object_get_partOcc, reference), {answersZero}},
        {"DRAVO_object_parse_native_ngid_value",
         outcomesWithNull(DRAVO_object_parse_native_ngid_value, reference, &values),
         {answersFalse, answersFalse}},
        {"DRAVO_ask_dravo_pointer_of_subFileId",
         outcomesWithNull(DRAVO_ask_dravo_pointer_of_subFileId, 1u, "FACE", 2u),
         {answersObject}},
        {"DRAVO_object_resolve_partRef",
         outcomesWithNull(DRAVO_object_resolve_partRef, instance, &partRef),
         {fatal(errorInternal), raises}},
        {"DRAVO_object_create_occs_from_instances",
         outcomesWithNull(DRAVO_object_create_occs_from_instances, instance, instances, 1, byId("def")),
         {answersNull, raises, answersNull}},
    });
    // The rows for the two free functions passed null in place of their pointers, so the array and
    // the record still have to be released here.
    DRAVO_free_handle_array(substitutedCount, substituted);
    DRAVO_free_handle(&record);
    SM_free(representations);
}

TEST_F(NullArguments, RepresentationFunctions) {
    dravo60::Representation** representations = nullptr;
    // This flag and skipped are required outputs: DRAVO_document_ask_loadable_zj_representations
    // is expected to raise when either is null, whereas a null document or a null place for the
    // array answers zero.
    bool markMissing = false;
    bool skipped = false;
    const KQR::Dravo::ZJBodyInput input;
    KQR::Dravo::ZJBodyOutput output;
    // One slot that holds no body. The slot itself is valid memory, so the null examined by the
    // DRAVO_representation_set_external_ref row is that of the array and not of its element.
    void* const bodies[] = {nullptr};
    const KQR::Dravo::ZJRepHandle handle;
    const KQR::Dravo::ZJRepContext context;
    int* entities = nullptr;
    // The default constructed handle and context count as valid arguments. In the rows that use
    // them a null handle raises, while a null context or a null place for the entities answers
    // zero.
    expectRows({
        {"DRAVO_document_ask_zj_representation",
         outcomesWithNull(DRAVO_document_ask_zj_representation, document),
         {answersNull}},
        {"DRAVO_document_ask_yrn_representation",
         outcomesWithNull(DRAVO_document_ask_yrn_representation, document),
         {answersNull}},
        {"DRAVO_document_ask_cgm_representation",
         outcomesWithNull(DRAVO_document_ask_cgm_representation, document, &representations),
         {answersZero, answersZero}},
        {"DRAVO_document_ask_loadable_zj_representations",
         outcomesWithNull(DRAVO_document_ask_loadable_zj_representations, document, &representations, &markMissing,
                          &skipped),
         {answersZero, answersZero, raises, raises}},
        {"DRAVO_object_is_VZ_loadable", outcomesWithNull(DRAVO_object_is_VZ_loadable, representation), {answersFalse}},
        {"DRAVO_representation_zj_ask_bodies",
         outcomesWithNull(DRAVO_representation_zj_ask_bodies, representation, &input, &output),
         {raises, raises, raises}},
        {"DRAVO_representation_set_external_ref",
         outcomesWithNull(DRAVO_representation_set_external_ref, representation, bodies, 1, "ZJ"),
         {returns, returns, returns}},
        {"DRAVO_representation_ask_external_ref_doc",
         outcomesWithNull(DRAVO_representation_ask_external_ref_doc, representation),
         {answersNull}},
        {"DRAVO_representation_load_cgm_data",
         outcomesWithNull(DRAVO_representation_load_cgm_data, representation),
         {raises}},
        {"DRAVO_representation_yrn_ask_root_doc_node",
         outcomesWithNull(DRAVO_representation_yrn_ask_root_doc_node, representation),
         {raises}},
        {"DRAVO_zj_rep_handle_ask_entities",
         outcomesWithNull(DRAVO_zj_rep_handle_ask_entities, &handle, &entities),
         {raises, answersZero}},
        {"DRAVO_zj_rep_handle_ask_entities_in_context",
         outcomesWithNull(DRAVO_zj_rep_handle_ask_entities_in_context, &handle, &context, &entities),
         {raises, answersZero, answersZero}},
        {"DRAVO_zj_rep_handle_ask_entity", outcomesWithNull(DRAVO_zj_rep_handle_ask_entity, &handle), {raises}},
        {"DRAVO_register_zj_rep_attribute_handler",
         outcomesWithNull(DRAVO_register_zj_rep_attribute_handler, "colour", matchNothing),
         {returns, returns}},
        {"DRAVO_remove_zj_rep_attribute_handler",
         outcomesWithNull(DRAVO_remove_zj_rep_attribute_handler, "colour"),
         {returns}},
    });
    SM_free(representations);
    SM_free(entities);
}

TEST_F(NullArguments, ConfigurationFunctions) {
    // DRAVO_configuration_set answers an object when just the value is null, so that call can
    // change the configuration it is given. A local one keeps the change out of other tests.
    dravo_api::Configuration configuration;
    // DRAVO_configuration_get_options_base runs first, as an argument. Its result is the sole
    // pointer in each of the two rows that use it, so neither call receives it: both get null, and
    // the 5 of DRAVO_configuration_get stays as it is.
    expectRows({
        {"DRAVO_configuration_get",
         outcomesWithNull(DRAVO_configuration_get, DRAVO_configuration_get_options_base(5), 5),
         {answersObject}},
        {"DRAVO_configuration_set_options_base",
         outcomesWithNull(DRAVO_configuration_set_options_base, DRAVO_configuration_get_options_base(5)),
         {returns}},
        {"DRAVO_configuration_set",
         outcomesWithNull(DRAVO_configuration_set, &configuration, "a/b", "c"),
         {answersNull, answersNull, answersObject}},
    });
}

TEST_F(NullArguments, AuxiliaryDocumentFunctions) {
    const KQR::UString markupFile{dataFile("markups.dravo").c_str()};
    OwnedMarkups markups;
    const KQR::DravoMarkup::MarkupCollection empty;
    // Each of the two reports is passed to four of the five DRAVO_merge_mig_reports calls, so it
    // has to outlive them and is deleted by the test after the last row.
    dravo_api::Object* exported = DRAVO_migration_report_create();
    dravo_api::Object* imported = DRAVO_migration_report_create();
    const KQR::Dravo::MigrationReportAppInfo appInfo;
    const std::string merged = folder.path("merged.xml");
    const std::string stylesheet = folder.write("style.xsl", "<xsl/>");
    // Merging returns when a report or the stylesheet is null, but raises without appInfo or the
    // path of the result. The two parser rows pass a null context as a whole; null members inside
    // a context are left to ParseContextMembers.
    expectRows({
        {"DRAVO_parse_markup", outcomesWithNull(DRAVO_parse_markup, &markupFile, &markups), {raises, raises}},
        {"DRAVO_save_markup", outcomesWithNull(DRAVO_save_markup, document, &empty), {raises, answersZero}},
        {"DRAVO_merge_mig_reports",
         outcomesWithNull(DRAVO_merge_mig_reports, exported, imported, stylesheet.c_str(), &appInfo, merged.c_str()),
         {returns, returns, returns, raises, raises}},
        {"DRAVO_parse_zw_requirements",
         outcomesWithNull(DRAVO_parse_zw_requirements, static_cast<KQR::Dravo::RequirementParseContext*>(nullptr)),
         {raises}},
        {"DRAVO_parse_validation_rules",
         outcomesWithNull(DRAVO_parse_validation_rules, static_cast<KQR::Dravo::ValidationRuleContext*>(nullptr)),
         {raises}},
    });
    DRAVO_object_delete(exported);
    DRAVO_object_delete(imported);
}

}  // namespace

namespace {

// Answers 0 for any attribute and touches nothing, so it adds no effect of its own to the calls in
// which another member is null.
int ignoreAttribute(const char*, const char*, XMLP_node_s*) { return 0; }

/// Each context member that is a pointer, left null in turn.
template <class Context, class Parse, class... Members>
std::vector<Outcome> outcomesWithNullMember(const Context& valid, Parse parse, Members Context::*... members) {
    std::vector<Outcome> outcomes;
    // Generic because the members differ in pointer type. The fold over the comma operator below
    // calls it from left to right, so the outcomes come in the order in which the members are
    // named, and the expected list must keep that order.
    const auto nullAt = [&](auto member) {
        // A fresh copy brings back the member that the call before had nulled, so each call sees
        // one null. The pointers in the copy still lead to the same node and status, so changes
        // made through them carry over to the next call.
        Context context = valid;
        context.*member = nullptr;
        outcomes.push_back(outcomeOf([&] { return parse(&context); }));
    };
    (nullAt(members), ...);
    return outcomes;
}

TEST_F(NullArguments, ParseContextMembers) {
    using namespace KQR::Dravo;
    // Needs a name because requirementContext keeps the pointer from c_str() until its last call;
    // a temporary string would be gone after the declaration.
    const std::string requirements = dataFile("requirements.dravo");
    RequirementRoot top{"top", true};
    RequirementRoot note{"note", false};
    RequirementRoot* roots[] = {&top, &note};
    XMLP_node_s* parent = XMLP_create_node("Root");
    XMLP_load_status_t status;
    // The 2 is the length of roots and not a pointer, so six values give five outcomes. It stays 2
    // when roots is null: the parser is told of two roots without having an array, and is expected
    // to raise.
    const RequirementParseContext requirementContext{requirements.c_str(), parent, &status, ignoreAttribute, 2, roots};
    const std::string rules = dataFile("validation_rules.dravo");
    ValidationRuleContext ruleContext;
    // The other members keep what default construction gives them. fileName is also the one member
    // that its row sets to null, hence the single outcome.
    ruleContext.fileName = rules.c_str();
    // A null file is answered with a status instead of a raise. The first row builds its text from
    // REQUIREMENT_error_load and so follows that constant if its value changes, while the second
    // states 517 outright. A null parent or loadStatus still answers zero.
    expectRows({
        {"RequirementParseContext",
         outcomesWithNullMember(requirementContext, DRAVO_parse_zw_requirements, &RequirementParseContext::file,
                                &RequirementParseContext::parent, &RequirementParseContext::loadStatus,
                                &RequirementParseContext::callback, &RequirementParseContext::roots),
         {"answers " + std::to_string(REQUIREMENT_error_load), answersZero, answersZero, raises, raises}},
        {"ValidationRuleContext",
         outcomesWithNullMember(ruleContext, DRAVO_parse_validation_rules, &ValidationRuleContext::fileName),
         {"answers 517"}},
    });
    // The contexts only borrowed this node, so the test that created it frees it, after the last
    // parser call.
    XMLP_free(parent);
}

}  // namespace
