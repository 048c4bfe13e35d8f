/*
 * Merges deltas into documents and compares the outcome with the same change made by hand in the
 * document's text. Deltas are put together as XML by `external`, `modify` and `operation`, or
 * built with the DRAVO_delta functions. Their operations aim at external references inside the
 * delta, which in turn find objects of the document by application label. Both sides of a
 * comparison are loaded and written out again, so quoting and attribute order do not matter. A
 * delta that cannot be applied has to leave the document as it was and log one reason.
 */
#include "kqdravo/delta.h"

#include <memory>

#include "dravo60/dravo60.h"
#include "kqdravo/compare.h"
#include "testing/gearbox.h"
#include "testing/module.h"

namespace {

using dravo60::DRAVODelta;
using kqtest::Edits;
using kqtest::gearbox;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Sixteen numbers for a Transform. The fourth is 0.5 where the gearbox's own transform has 0.048,
// which makes the change easy to trace.
const std::string shifted = "1 0 0 0.5 0 1 0 0 0 0 1 0 0 0 0 1";

std::string external(const std::string& id, const std::string& label, const std::string& attributes = "") {
    // Label and attributes are pasted in unescaped. One failing case uses this to end the label
    // early and slip in a version attribute.
    return "<ExternalReference id='" + id + "' " + attributes + "><ApplicationRef application='Korvane' label='" +
           label + "'/></ExternalReference>";
}

std::string modify(const std::string& target, const std::string& op, const std::string& attribute,
                   const std::string& values = "") {
    // An empty attribute name aims at the content of the element, for instance the numbers of a
    // Transform.
    return "<DeltaModify targetRef='#" + target + "' op='" + op + "' attributeName='" + attribute + "' values='" +
           values + "'/>";
}

std::string operation(const std::string& name, const std::string& target, const std::string& content = "") {
    // The target is the id of an external reference in the delta, not the id of an object in the
    // document.
    return "<Delta" + name + " targetRef='#" + target + "'>" + content + "</Delta" + name + ">";
}

std::string xmlOf(const dravo_api::Object* object) {
    dravo_api::String xml;
    EXPECT_TRUE(object->GetXML(xml).Ok());
    return std::string{xml.View()};
}

std::string between(const std::string& text, const std::string& first, const std::string& last) {
    // Cuts from the first `first` to the end of the nearest `last` after it, both included. For
    // "p[x]q" with "[" and "]", the start is 1 and the end marker is at 3, so 3 + 1 - 1 = 3
    // characters give "[x]". Both markers must occur in the text.
    const std::size_t start = text.find(first);
    return text.substr(start, text.find(last, start) + last.size() - start);
}

class Delta : public kqtest::ModuleTest {
protected:
    /// With external references to the gearbox's assembly, part, instances, transform, view and shown occurrence.
    DRAVODelta* loadDelta(const std::string& operations) {
        // The ids are short names for use in operations. I2 and T share the label GB-100/2, and
        // the select of T picks the first Transform of that instance. The prefix v is declared
        // here so that a test can put vendor markup inside an operation.
        return loadText<DRAVODelta>(
            "<DRAVODelta xmlns='https://dravo.example/Schemas/DRAVOSchema' xmlns:v='urn:vendor'>" +
            external("A", "GB-100") + external("P", "SG-24") + external("I1", "GB-100/1") + external("I2", "GB-100/2") +
            external("T", "GB-100/2", "select='Transform[1]'") + external("V", "GB-100/view") +
            external("O", "GB-100/view/1") + operations + "</DRAVODelta>");
    }

    /// The XML of `document` after a merge, once the delta is gone.
    std::string merged(const std::string& operations, const std::string& document = gearbox()) {
        auto* target = loadText(document);
        auto* delta = loadDelta(operations);
        // A merge may not alter its source, so the delta is compared with its state before.
        const std::string deltaBefore = xmlOf(delta);
        EXPECT_TRUE(DRAVO_delta_merge(delta, target)) << testing::PrintToString(log.notes());
        EXPECT_EQ(xmlOf(delta), deltaBefore);
        // Closed before the document is written out, so merged content that still leaned on
        // objects of the delta would show.
        close(delta);
        return xmlOf(target);
    }

    std::string editedByHand(const Edits& edits) { return xmlOf(loadText(gearbox(edits))); }
};

TEST_F(Delta, IsBuiltSavedLoadedAndMergedLikeAnEditByHand) {
    // The unique_ptr owns the delta. The pointers that the DRAVO_delta functions return below are
    // not freed by the test.
    const std::unique_ptr<DRAVODelta> delta{DRAVO_document_create_delta("Korvane 6", "test")};
    // Creates an external reference for the label and makes it the operation's target through a
    // handle. It is returned so that the caller can narrow it, as `move` does to reach the
    // transform of an instance.
    const auto aim = [&](auto* operation, const char* label, const char* version = "") {
        auto* reference = DRAVO_delta_add_external_ref(delta.get(), "Korvane", label, version);
        operation->SetTargetURI(dravo_api::Handle{reference});
        return reference;
    };
    const auto labelled = [](auto* object, const char* id, const char* label) {
        object->SetId(id);
        auto* reference = object->AddApplicationRef();
        reference->SetApplication("Korvane");
        reference->SetLabel(label);
        return object;
    };
    // The new instance leads to the new shaft by a handle. In the expected text, the assembly's
    // list of instances also gains "axle".
    auto* add = DRAVO_delta_add_add(delta.get());
    aim(add, "GB-100", "A");
    auto* shaft = labelled(DRAVO_delta_add_prod_rev_view_to_add(add), "shaft", "SH-1");
    labelled(DRAVO_delta_add_instance_to_add(add), "axle", "GB-100/3")->SetPartURI(dravo_api::Handle{shaft});

    // No operation is set and no attribute is named, so the values replace the content of the
    // selected Transform.
    auto* move = DRAVO_delta_add_modify(delta.get());
    DRAVO_delta_add_transform_ref(aim(move, "GB-100/2"));
    DRAVO_delta_modify_set_values(move, shifted.c_str());

    // Just the value is given. The entry keeps its type int, as the expected text shows.
    auto* retooth = DRAVO_delta_add_modify(delta.get());
    aim(retooth, "SG-24");
    DRAVO_delta_modify_set_op(retooth, DRAVO_delta_op_modify_user_data);
    DRAVO_delta_add_user_value(DRAVO_delta_modify_add_user_data(retooth, "Catalogue"), "teeth", "25");

    auto* replace = DRAVO_delta_add_replace(delta.get());
    aim(replace, "GB-100/1");
    DRAVO_delta_replace_add_user_data(replace, "Notes");
    aim(DRAVO_delta_add_delete(delta.get()), "GB-100/view/2");

    DRAVO_delta_save(delta.get(), folder.path("change.dravo").c_str());
    auto* loaded = loadFile<DRAVODelta>(folder.path("change.dravo"));
    // The two modifies are `move` and `retooth`, kept in the order in which they were added. An
    // index past the end, here 2, answers null.
    ASSERT_EQ(DRAVO_delta_ask_num_modifies(loaded), 2);
    EXPECT_EQ(DRAVO_delta_ask_modify(loaded, 0)->GetValues(), shifted.c_str());
    EXPECT_EQ(DRAVO_delta_ask_modify(loaded, 2), nullptr);

    auto* byHand = loadText(gearbox({
        {"input output", "input output axle"},
        {"</InstanceGraph>",
         "<ProductRevisionView id='shaft'><ApplicationRef application='Korvane' label='SH-1'/></ProductRevisionView>"
         "<ProductInstance id='axle' partRef='#shaft'><ApplicationRef application='Korvane' label='GB-100/3'/>"
         "</ProductInstance></InstanceGraph>"},
        {"0.048", "0.5"},
        {R"(type="int" value="24")", "value='25' type='int'"},
        {"</Instance>", "<UserData type='Notes'/></Instance>"},
        {between(gearbox(), "<Occurrence id=\"hidden\"", "</Occurrence>"), ""},
        {"shown hidden", "shown"},
    }));
    // The delta in memory and the one read back from disk are merged into a fresh document each
    // and must have the same effect.
    for (auto* source : {delta.get(), loaded}) {
        auto* document = loadText(gearbox());
        EXPECT_TRUE(DRAVO_delta_merge(source, document));
        EXPECT_EQ(xmlOf(document), xmlOf(byHand));
        EXPECT_TRUE(DRAVO_compare_product_structure(document, byHand, nullptr));
    }
    EXPECT_THAT(log.notes(), IsEmpty());
}

TEST_F(Delta, MakesObjectsUnderTheirOwners) {
    const std::unique_ptr<DRAVODelta> delta{DRAVO_document_create_delta(nullptr, nullptr)};
    auto* add = DRAVO_delta_add_add(delta.get());
    auto* replace = DRAVO_delta_add_replace(delta.get());
    DRAVO_delta_add_product_revision_to_add(add, "Datrova", "SH-1", "B");
    DRAVO_delta_add_occurrence(add, nullptr, shifted.c_str());
    // An occurrence goes under `add` in both calls. The object passed as second argument here
    // receives a Transform with the same numbers as well.
    DRAVO_delta_add_occurrence(add, replace, shifted.c_str());
    // The name comes before the type in the arguments, so "Maße" is the name and "Notes" the type.
    DRAVO_delta_add_user_value(DRAVO_object_add_user_data(add, "Maße", "Notes"), "Größe", "groß");
    DRAVO_delta_add_transform_ref(DRAVO_delta_add_external_ref(delta.get(), "Korvane", "GB-100", "A"));

    const std::string transform = "<Transform>" + shifted + "</Transform>";
    const std::string occurrence = "<Occurrence>" + transform + "</Occurrence>";
    EXPECT_EQ(
        xmlOf(delta.get()),
        xmlOf(loadText<DRAVODelta>(
            "<DRAVODelta xmlns='https://dravo.example/Schemas/DRAVOSchema'><DeltaAdd>"
            "<ProductRevision><ApplicationRef application='Datrova' label='SH-1' version='B'/></ProductRevision>" +
            occurrence + occurrence +
            "<UserData type='Notes' name='Maße'><UserValue title='Größe' value='groß'/></UserData></DeltaAdd>"
            "<DeltaReplace>" +
            transform +
            "</DeltaReplace><ExternalReference type='Transform' select='Transform[1]'>"
            "<ApplicationRef application='Korvane' label='GB-100' version='A'/></ExternalReference></DRAVODelta>")));
}

TEST_F(Delta, SetsOnlyKnownModifyOperations) {
    dravo60::DeltaModify operation;
    // The order matters, since one object takes the codes in turn. The codes -1 and 5 are unknown
    // and leave the operation as the row before set it: -1 still reads "Remove" after 2, and 5
    // still reads "ModifyUserData" after 4.
    const std::pair<int, const char*> cases[] = {{1, "Add"},           {0, "Replace"}, {2, "Remove"},
                                                 {-1, "Remove"},       {3, "Delete"},  {4, "ModifyUserData"},
                                                 {5, "ModifyUserData"}};
    for (const auto& [code, name] : cases) {
        DRAVO_delta_modify_set_op(&operation, code);
        EXPECT_EQ(operation.GetOp().ToString(), name) << code;
    }
}

TEST_F(Delta, OperationsHaveTheEffectOfEditsByHand) {
    // What deleting I1 must cut out. References to it go as well: "input output" becomes "output",
    // and the occurrence loses its instanceRefs. Deleting it twice has the same effect as deleting
    // it once.
    const std::string input = between(gearbox(), "<Instance id=\"input\"", "</Instance>");
    // A replace with user data drops what is there of that kind and puts in the new entries, so
    // this one makes way for two.
    const std::string catalogue = between(gearbox(), "<UserData", "</UserData>");
    // Of the two transforms added to I1 one after the other, just this later one remains.
    const std::string transform = "<Transform>" + shifted + "</Transform>";
    // References are translated to ids of the document: P becomes gear and T becomes offset. In
    // partRef this needs the hash, so "#A" turns into "#gearbox" but a bare "P" stays as it is.
    // The list "I2 input" mixes ids of both sides and gives "output input". An added instance goes
    // into the instance graph and is listed by its view, whereas added user data lies in the view
    // itself.
    const std::pair<std::string, Edits> cases[] = {
        {operation("Add", "A", "<Instance id='third' partRef='#P' transformRef='T'/><UserData/>"),
         {{"input output", "input output third"},
          {"</ProductRevisionView>", "<UserData/></ProductRevisionView>"},
          {"</InstanceGraph>", "<Instance id='third' partRef='#gear' transformRef='offset'/></InstanceGraph>"}}},
        // Ids that are taken change, and references follow, also from another operation.
        {operation("Add", "V", "<Occurrence id='top' instanceRefs='#I1 #output other.dravo#x'/>") +
             modify("O", "Add", "occurrenceRefs", "top hidden"),
         {{"</ProductView>", "<Occurrence id='id1' instanceRefs='#input #output other.dravo#x'/></ProductView>"},
          {"\"#input\"", "'#input' occurrenceRefs='id1 hidden'"}}},
        {operation("Add", "I1", "<Transform/>") + operation("Add", "I1", transform),
         {{"</Instance>", transform + "</Instance>"}}},
        {operation("Delete", "I1") + operation("Delete", "I1"),
         {{input, ""}, {"input output", "output"}, {"instanceRefs=\"#input\"", ""}}},
        {operation("Delete", "T"),
         {{between(gearbox(), "<Transform", "</Transform>"), ""}, {"transformRef=\"offset\"", ""}}},
        {operation("Replace", "P", "<UserData type='a'/><UserData type='b'/>"),
         {{catalogue, ""}, {"])\"/>", "])\"/><UserData type='a'/><UserData type='b'/>"}}},
        {modify("P", "Replace", "name", "Bevel gear"), {{"Spur gear", "Bevel gear"}}},
        {modify("P", "Delete", "type") + modify("I2", "Delete", "transformRef") + modify("T", "Delete", ""),
         {{"type=\"Solid\"", ""}, {"transformRef=\"offset\"", ""}, {"1 0 0 0.048 0 1 0 0 0 0 1 0 0 0 0 1", ""}}},
        {modify("I1", "Replace", "partRef", "#A"), {{"#gear", "#gearbox"}}},
        {modify("I1", "Replace", "partRef", "P"), {{"#gear", "P"}}},
        {modify("A", "Replace", "instanceRefs", "I2 input"), {{"input output", "output input"}}},
        {modify("A", "Remove", "instanceRefs", "I1 absent"), {{"input output", "output"}}},
        {modify("A", "Remove", "instanceRefs", "output"), {{"input output", "input"}}},
        {"<DeltaModify targetRef='#P' op='ModifyUserData'><UserData type='Catalogue'><UserValue title='hardened'/>"
         "<UserValue title='mass' type='string' value='light'/></UserData><UserData type='New'/></DeltaModify>",
         {{R"(type="real" value="0.3125")", "type='string' value='light'"},
          {"</UserData>", "<UserValue title='hardened'/></UserData>"},
          {"])\"/>", "])\"/><UserData type='New'/>"}}},
    };
    for (const auto& [operations, edits] : cases) EXPECT_EQ(merged(operations), editedByHand(edits)) << operations;
}

TEST_F(Delta, ChangesListsOfNumbersByValue) {
    const auto withLine = [](const std::string& points) {
        return Edits{{"</Document>", "<PolyLine points='" + points +
                                         "'><ApplicationRef application='Korvane' label='L'/></PolyLine></Document>"}};
    };
    // The list 1 2 3 first gains 4 and 5, then loses 2 and 4, which leaves 1 3 5. The text "2.0"
    // matches the 2, and a comma separates values as well as a space does.
    EXPECT_EQ(
        merged(external("L", "L") + modify("L", "Add", "points", "4 5") + modify("L", "Remove", "points", "2.0,4"),
               gearbox(withLine("1 2 3"))),
        editedByHand(withLine("1 3 5")));
}

TEST_F(Delta, CarriesUnknownMarkupOverAndReplacesItByName) {
    const std::string payload =
        "<UserData v:kind='v:secret' extra='1'><v:Note level='2'>before<v:Mark/>after</v:Note></UserData>";
    // In the delta, the prefix v is declared on the root. Moved into the document, the markup has
    // to bring that declaration along, so the expected text carries it.
    const auto declared = [](const std::string& xml) { return kqtest::edited(xml, {{" ", " xmlns:v='urn:vendor' "}}); };
    EXPECT_EQ(merged(operation("Add", "I1", payload)),
              editedByHand({{"</Instance>", declared(payload) + "</Instance>"}}));

    // Unknown elements are matched by name: the old Paint gives way to the new one, while Seal,
    // which the operation does not mention, is kept.
    const std::string xml = merged(operation("Replace", "I1", "<Paint>new</Paint>"),
                                   gearbox({{"</Instance>", "<Paint>old</Paint><Seal>kept</Seal></Instance>"}}));
    EXPECT_THAT(xml, AllOf(HasSubstr(">new</Paint>"), HasSubstr("<Seal>kept"), Not(HasSubstr("old"))));
}

TEST_F(Delta, ThatCannotBeAppliedChangesNothingAndAnswersFalse) {
    // A faulty external reference fails the merge even if no operation uses it, as the rows with a
    // reference alone show. Being removed by an earlier operation extends to what lay inside the
    // removed object: O is part of the view V, so deleting V or replacing its occurrences takes O
    // away too.
    const std::pair<std::string, const char*> cases[] = {
        {external("X", "absent") + operation("Delete", "X"), "No object has the application reference \"absent\""},
        {external("X", "GB-100' version='B"), "No object has the application reference \"GB-100\""},
        {external("X", "twin"), "Several objects have the application reference \"twin\""},
        {"<ExternalReference id='X'/>", "The external reference \"X\" has no application reference"},
        {external("X", "GB-100/1", "select='Transform[1]'"), "\"Transform[1]\" selects nothing of \"GB-100/1\""},
        {external("X", "GB-100/2", "select='Bound[1]'"), "\"Bound[1]\" selects nothing of \"GB-100/2\""},
        {operation("Delete", "gear"), "The target \"#gear\" is no external reference of the delta"},
        {operation("Delete", "V") + modify("O", "Delete", "name"),
         "The target \"#O\" is removed by an earlier operation"},
        {operation("Replace", "V", "<Occurrence/>") + operation("Add", "O"),
         "The target \"#O\" is removed by an earlier operation"},
        {external("X", "document") + operation("Delete", "X"), "A delta cannot delete the document"},
        {external("X", "loose") + operation("Add", "X", "<Instance/>"), "The view \"loose\" lies in no instance graph"},
        {"<Transform id='t'/>" + operation("Add", "A", "<Instance transformRef='t'/>"),
         "A reference leads to the Transform \"t\", which stays behind"},
        {modify("P", "Replace", "colour", "red"), "ProductRevisionView has no attribute colour"},
        {modify("P", "Replace", "", "text"), "ProductRevisionView has no content"},
        {modify("P", "Replace", "id", "input"), "A delta cannot change an id"},
        {modify("P", "Add", "name", "x"), "name is no list"},
        {modify("P", "Rename", "name", "x"), "There is no operation \"Rename\""},
        {modify("O", "Replace", "visible", "maybe"), "\"maybe\" is not a valid value of visible"},
        {modify("T", "Replace", "", "1 2 3"), "\"1 2 3\" is not a valid value of Content"},
    };
    const auto label = [](const std::string& text) {
        return "<ApplicationRef application='Korvane' label='" + text + "'/>";
    };
    // Gives the failing cases something to hit: a view outside the instance graph, a label on the
    // document itself, and the label "twin" on two objects.
    auto* document = loadText(gearbox({{"</ProductDef>", "<ProductRevisionView id='loose'>" + label("loose") +
                                                             label("twin") + "</ProductRevisionView></ProductDef>"},
                                       {"</Document>", label("document") + label("twin") + "</Document>"}}));
    const std::string before = xmlOf(document);
    // Valid operations come before the faulty one, so a merge that changed the document step by
    // step until the fault would leave a trace.
    const std::string sound = operation("Add", "A", "<Instance partRef='#P'/>") + operation("Delete", "I1");
    for (const auto& [faulty, reason] : cases) {
        auto* delta = loadDelta(sound + faulty);
        log.clear();
        EXPECT_FALSE(DRAVO_delta_merge(delta, document));
        EXPECT_THAT(log.notes(), ElementsAre(std::string{"delta->Apply returned: "} + reason + "\n"));
        EXPECT_EQ(xmlOf(document), before) << reason;
    }
    // Neither a missing target nor the delta itself is accepted as the document to merge into.
    auto* empty = loadText<DRAVODelta>("<DRAVODelta xmlns='https://dravo.example/Schemas/DRAVOSchema'/>");
    EXPECT_FALSE(DRAVO_delta_merge(empty, nullptr));
    EXPECT_FALSE(DRAVO_delta_merge(empty, empty));
}

TEST_F(Delta, NotesAFailedSaveWithoutRaising) {
    // The folder "missing" is not created, so the file cannot be written. The failure ends in the
    // log together with the path, and the function returns normally.
    const std::string path = folder.path("missing/change.dravo");
    DRAVO_delta_save(loadDelta(""), path.c_str());
    EXPECT_THAT(log.notes(), ElementsAre(AllOf(StartsWith("DRAVO SDK Error: "), HasSubstr(path))));
}

}  // namespace
