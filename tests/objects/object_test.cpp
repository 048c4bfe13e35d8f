/*
 * Checks the calls that work on objects of any class: finding out their class, owner and children,
 * moving, renaming and deleting them, and describing, marking, printing and walking them. The
 * fixture loads one product with an assembly view, a part and an instance that refers to the part,
 * and lookups by id give the tests their objects. Edits that must fail are framed by two XML
 * snapshots of the document, and the log tells which refusals are noted, asserted or silent.
 */
#include "objects/object_fixture.h"

namespace {

using namespace kqtest;
using Ids = std::vector<std::string>;

class Objects : public ModuleTest {
protected:
    // Takes over the array and frees it, but not the objects in it. It also holds the calls to one
    // rule: the array is null exactly when the count is zero. An object without an id is listed as
    // the null marker text.
    static Ids takeIds(int count, Object** objects) {
        EXPECT_EQ(objects == nullptr, count == 0);
        Ids ids;
        for (int index = 0; index < count; ++index) ids.push_back(attributeText(objects[index], "id"));
        SM_free(objects);
        return ids;
    }

    static Ids childrenOf(Object* owner) {
        // Starts as a non-null pointer on purpose. With no children the call has to set it to
        // null, or the check in takeIds fails.
        Object** children = &owner;
        const int count = DRAVO_object_ask_child_elements(owner, &children);
        return takeIds(count, children);
    }

    // The two groups under the box hold marker values, but just the first has the hidden type,
    // which the marker test depends on. The part has no description, whereas the instance has one.
    dravo60::Document* document = load(R"(
        <ProductDef id="def">
          <InstanceGraph id="graph">
            <ProductRevisionView id="box" type="Assembly">
              <UserData id="hidden" type="Hidden_Metadata"><UserValue title="FeatureNode" type="int" value="1"/></UserData>
              <UserData id="open"><UserValue title="CompositeCurve" value="1"/></UserData>
            </ProductRevisionView>
            <Part id="gear" type="Solid"><MassProperties id="mass"><Mass>2</Mass></MassProperties></Part>
            <Instance id="input" partRef="#gear" description="Ritzel Ø24"/>
          </InstanceGraph>
        </ProductDef>)");
};

TEST_F(Objects, KnowTheirClassAndPlace) {
    Object* mass = DRAVO_object_ask_first_child_of_type(byId("mass"), "Mass");
    // The element name is what the file says, while the class name is the type behind it, and the
    // two need not agree.
    EXPECT_EQ(takeText(DRAVO_object_ask_element_name(mass)), "Mass");
    EXPECT_EQ(takeText(DRAVO_object_ask_class_name(mass)), "ScalarMassProperty");
    EXPECT_EQ(DRAVO_object_ask_owner(mass), byId("mass"));
    EXPECT_EQ(DRAVO_object_ask_document(mass), document);
    EXPECT_EQ(DRAVO_object_ask_root_base_document(mass), document);
    // A part is also a view because its class derives from it, but a plain view is not a part.
    EXPECT_TRUE(DRAVO_object_is(byId("gear"), "ProductRevisionView"));
    EXPECT_FALSE(DRAVO_object_is(byId("box"), "Part"));
    EXPECT_EQ(childrenOf(byId("graph")), (Ids{"box", "gear", "input"}));
    EXPECT_EQ(childrenOf(byId("input")), Ids{});
}

TEST_F(Objects, ChildrenMatchByElementClassOrBaseClass) {
    // Exact spelling also matches base classes, so ProductRevisionView finds the box and the part
    // derived from it. In other letter cases just the object's own element or class name matches,
    // so productrevisionview finds the box alone.
    const struct {
        const char* owner;
        const char* type;
        Ids ids;
    } cases[] = {
        {"graph", "ProductRevisionView", {"box", "gear"}},
        {"graph", "productrevisionview", {"box"}},
        {"graph", "INSTANCE", {"input"}},
        {"graph", "AttribOwner", {"box", "gear", "input"}},
        {"graph", "Transform", {}},
        {"graph", "", {}},
        {"mass", "mass", {"<null>"}},
        {"mass", "scalarmassproperty", {"<null>"}},
    };
    for (const auto& [owner, type, ids] : cases) {
        SCOPED_TRACE(type);
        Object** children = nullptr;
        const int count = DRAVO_object_ask_child_elements_of_type(byId(owner), type, &children);
        EXPECT_EQ(DRAVO_object_ask_first_child_of_type(byId(owner), type), count ? children[0] : nullptr);
        // Without an output array the call still counts the matches.
        EXPECT_EQ(DRAVO_object_ask_child_elements_of_type(byId(owner), type, nullptr), count);
        EXPECT_EQ(takeIds(count, children), ids);
    }
}

TEST_F(Objects, AMovedOneGivesUpATakenIdAndKeepsItsReferences) {
    Object* graph = byId("graph");
    Object* gear = byId("gear");
    Object* input = byId("input");
    // Setting the owner it already has is not a no-op: the part goes to the end of the list.
    DRAVO_object_set_owner(gear, graph);
    EXPECT_EQ(childrenOf(graph), (Ids{"box", "input", "gear"}));

    load(R"(<ProductDef id="gear"/>)");
    Object* resident = byId("gear");
    // The moved graph brings along a part whose id is already used in the new document. The object
    // that was there keeps the id, the part gets another one, and the reference in the instance is
    // rewritten to match.
    DRAVO_object_set_owner(graph, resident);
    EXPECT_EQ(byId("gear"), resident);
    // The reference reads as a hash sign followed by the id, so the first character is dropped
    // before the lookup.
    EXPECT_EQ(byId(attributeText(input, "partRef").substr(1)), gear);

    // A part can be detached first and deleted afterwards, while the instance is deleted in place.
    // Deleting null does nothing and logs nothing.
    DRAVO_object_set_owner(gear, nullptr);
    DRAVO_object_delete(gear);
    DRAVO_object_delete(input);
    DRAVO_object_delete(nullptr);
    EXPECT_EQ(childrenOf(graph), Ids{"box"});
    EXPECT_TRUE(log.empty());
}

TEST_F(Objects, ARefusedEditIsNotedAndChangesNothing) {
    const std::string before = xmlOf(document);
    // The part lies below the definition, so this move would close a loop in the tree.
    DRAVO_object_set_owner(byId("def"), byId("gear"));
    EXPECT_EQ(DRAVO_object_set_child_element(byId("def"), "Nonsense"), nullptr);
    EXPECT_THAT(log.notes(), ElementsAre(StartsWith("SetOwner returned: "), StartsWith("AddChildElement returned: ")));

    // The id is already taken by the view, so the part must keep its own, as the final snapshot
    // shows.
    DRAVO_object_set_id(byId("gear"), "box");
    // A mass has no id at all, and null is treated in the same way: both raise an error, unlike
    // the refused edits above, which return.
    for (Object* object : {DRAVO_object_ask_first_child_of_type(byId("mass"), "Mass"), static_cast<Object*>(nullptr)}) {
        EXPECT_EQ(raisedText([&] { DRAVO_object_set_id(object, "x"); }),
                  "Specified object is not a sub class of IdObject");
    }
    EXPECT_FALSE(DRAVO_object_set_description(byId("input"), ""));
    EXPECT_FALSE(DRAVO_object_set_description(nullptr, "text"));
    EXPECT_EQ(xmlOf(document), before);
}

TEST_F(Objects, AnyOfThemCanBeDescribed) {
    EXPECT_EQ(takeText(DRAVO_object_ask_description(byId("input"))), "Ritzel Ø24");
    EXPECT_EQ(DRAVO_object_ask_description(nullptr), nullptr);
    for (Object* object : {byId("gear"), DRAVO_object_ask_first_child_of_type(byId("mass"), "Mass")}) {
        // A missing description must clear the old text as well as return false.
        KQR::UString description = "stale";
        EXPECT_FALSE(DRAVO_object_ask_description_ustring(object, &description));
        EXPECT_TRUE(description.empty());
        EXPECT_TRUE(DRAVO_object_set_description(object, "gehärtet"));
        EXPECT_TRUE(DRAVO_object_ask_description_ustring(object, &description));
        EXPECT_STREQ(description.utf8_str(), "gehärtet");
    }
}

// A marker needs two things: a user value with the right title that is not 0, and an enclosing
// group of the hidden type. The open group gains its effect once its type is changed and loses it
// again when the value is set to 0.
TEST_F(Objects, OnlyHiddenMetadataMarksThem) {
    EXPECT_TRUE(DRAVO_object_is_marked(byId("box"), DRAVO_marker_feature_node));
    EXPECT_FALSE(DRAVO_object_is_marked(byId("box"), DRAVO_marker_composite_curve));
    EXPECT_FALSE(DRAVO_object_is_marked(byId("gear"), DRAVO_marker_feature_node));
    byId<dravo60::UserData>("open")->SetType("Hidden_Metadata");
    EXPECT_TRUE(DRAVO_object_is_marked(byId("box"), DRAVO_marker_composite_curve));
    byId<dravo60::UserData>("open")->GetUserValue(0)->SetValue("0");
    EXPECT_FALSE(DRAVO_object_is_marked(byId("box"), DRAVO_marker_composite_curve));
    EXPECT_TRUE(log.empty());

    EXPECT_FALSE(DRAVO_object_is_marked(byId("box"), DRAVO_marker_kind{2}));
    // The group holds the marker value but cannot own attributes, so asking it directly is a
    // misuse and gives an assertion, not a plain no.
    EXPECT_FALSE(DRAVO_object_is_marked(byId("hidden"), DRAVO_marker_feature_node));
    EXPECT_THAT(log.assertions(),
                ElementsAre("GetUserValue() passed unrecognized type 2", failedCheck("pAttribOwner != nullptr")));
}

TEST_F(Objects, OnlyAViewCanBeAnAssembly) {
    EXPECT_TRUE(DRAVO_object_is_assembly(byId("box")));
    // A part is a view, so a false answer is valid and silent. Null and an instance are not views
    // and are reported.
    EXPECT_FALSE(DRAVO_object_is_assembly(byId("gear")));
    EXPECT_FALSE(DRAVO_object_is_assembly(nullptr));
    EXPECT_FALSE(DRAVO_object_is_assembly(byId("input")));
    EXPECT_THAT(log.text(), StartsWith("Instance (Id = input)"));
    EXPECT_THAT(log.assertions(), ElementsAre(failedCheck("object != nullptr"),
                                              "The object passed to DRAVO_object_is_assembly() is invalid."));
}

TEST_F(Objects, AMessageNamesClassIdAndDocument) {
    // This document is not loaded by the fixture, so the owning pointer has to delete it.
    const OwnedObject unsaved{DRAVO_document_create()};
    const std::string gear = "Part (Id = gear) in Document \"" + folder.path("document1.dravo") + "\"";
    // The percent sign in the first text must come out as typed, which would fail if the text were
    // used as a format string.
    const struct {
        Object* object;
        const char* text;
        std::string message;
    } cases[] = {
        {byId("gear"), "100%s", "100%s\n" + gear},
        {byId("gear"), nullptr, gear},
        {unsaved.get(), nullptr, "Document (Id = ) in Document \"with no URI\""},
        {nullptr, "Look", "Look - object is NULL"},
        {nullptr, nullptr, "The object is NULL"},
    };
    for (const auto& shown : cases) {
        log.clear();
        DRAVO_object_display(false, shown.object, shown.text);
        // The first call writes to the log and the second raises the same message. The log must
        // then hold a single copy, so raising does not log as well.
        EXPECT_EQ(raisedText([&] { DRAVO_object_display(true, shown.object, shown.text); }), shown.message);
        EXPECT_EQ(log.text(), shown.message + "\n");
    }
}

TEST_F(Objects, GiveTheirXmlUnlessItCannotBeWritten) {
    EXPECT_THAT(xmlOf(byId("gear")), testing::AllOf(StartsWith("<Part "), HasSubstr("<Mass>2</Mass>")));
    // The bell character is not allowed in XML, so writing the part fails although setting the
    // description did not.
    DRAVO_object_set_description(byId("gear"), "bell \a");
    EXPECT_EQ(xmlOf(byId("gear")), "<null>");
    EXPECT_THAT(log.notes(), ElementsAre(StartsWith("Failed to Get Dravo for object: ")));
}

TEST_F(Objects, TextIsEscapedInTheCallersMode) {
    // The first mode touches blanks alone, leaving the percent sign and the umlaut. The second
    // writes the umlaut as its two UTF-8 bytes, C3 and BC, and the percent sign as 25.
    EXPECT_EQ(takeText(DRAVO_object_escape_string_utf8("a ü%", dravo_api::EscapeBlanks)), "a%20ü%");
    EXPECT_EQ(takeText(DRAVO_object_escape_string_utf8("a ü%", dravo_api::EscapeAll)), "a%20%C3%BC%25");
    EXPECT_EQ(takeText(DRAVO_object_unescape_string_utf8("a%20%C3%BC%25", dravo_api::EscapeAll)), "a ü%");
}

TEST_F(Objects, AWalkObeysTheHostAndStaysInTheDocument) {
    // The instance refers to a part in another document, which the walk must not enter. Parents
    // come before their children.
    load(R"(<ProductDef id="a"><InstanceGraph id="b"><Instance id="c" partRef="document1.dravo#gear"/></InstanceGraph>
            <ProductView id="skip"><Occurrence id="d"/></ProductView><ProductView id="stop"/><ProductView id="e"/>
            </ProductDef>)");
    // The lambda captures nothing, so it can be passed as a plain function pointer, and the list
    // travels through the untyped argument. Skipping leaves out d but goes on to the next sibling,
    // whereas stopping ends the walk before e.
    const auto visit = [](Object* object, void* ids) {
        const std::string id = static_cast<Ids*>(ids)->emplace_back(attributeText(object, "id"));
        if (id == "skip") return dravo_api::dravoTraverseSkipChildren;
        return id == "stop" ? dravo_api::dravoTraverseStop : dravo_api::dravoTraverseContinue;
    };
    Ids visited;
    DRAVO_object_traverse(byId("a"), visit, &visited);
    EXPECT_EQ(visited, (Ids{"a", "b", "c", "skip", "stop"}));
}

}  // namespace
