/*
 * Checks which file name, component name and object an Instance's part reference is resolved to,
 * and which bad references raise an error. Most tests build a small document around one Part, set
 * its author, link an Instance to the Part and compare the filled `part` record. The author
 * matters because the naming rules differ with the system a document came from. `part` belongs to
 * the fixture, so it can be examined after the call that filled it.
 */
#include "dravo60/dravo60.h"
#include "kqdravo/assembly.h"
#include "testing/module.h"

namespace {

using namespace kqtest;
using dravo_api::Object;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class PartRef : public ModuleTest {
protected:
    /// Loads "box.dravo" anew with `view` and an instance of it, and answers the instance.
    dravo60::Instance* instanceOf(const std::string& view, const char* author = "VZ 12", const std::string& more = "") {
        DRAVO_document_close(nullptr);
        const std::string content =
            more + "<ProductDef><InstanceGraph>" + view + "<Instance id='use'/></InstanceGraph></ProductDef>";
        auto* document = loadFile(folder.write("box.dravo", documentText(content)));
        document->SetAuthor(author);
        auto* instance = byId<dravo60::Instance>("use");
        // Links by object instead of by an id in the text, so a view may leave its Part without an
        // id.
        instance->SetPartURI(dravo_api::Handle{document->GetProductDef(0)->GetInstanceGraph(0)->GetPart(0)});
        return instance;
    }

    // Goes in through `more`, ahead of the product definition, as user data of the document
    // itself.
    static std::string recordedSource(const std::string& uri) {
        return "<UserData type='KQDRAVO_INTERNAL'><UserValue title='URI' value='" + uri + "'/></UserData>";
    }

    /// Fills `part`, which starts with stale values.
    std::string fileOf(Object* instance) {
        // Every field gets a value that no test expects back, so one that the call forgets to set
        // shows up. `reserved` is the exception: it must come through untouched.
        part = {this, true, "stale", instance, "stale"};
        DRAVO_object_resolve_partRef(instance, &part);
        EXPECT_EQ(part.reserved, this);
        return part.fileSpec.utf8_str();
    }

    DRAVO_part_ref_s part;
};

TEST_F(PartRef, APartInsideTheDocumentGetsAFileBesideIt) {
    // The usual result is the part's name, "_", its id and the document's extension: "gear" and
    // "p" give "gear_p.dravo". Blank names and the names "solid", "assembly" and "sheet" count as
    // none, and the document's own name "box" takes their place. Slashes and colons become "_".
    // Some authors, such as STEP, leave the id out unless the legacy variable is set, and the
    // unique variable puts "box_" in front of a real name.
    const struct {
        const char* view;
        const char* file;
        const char* author = "VZ 12";
        const char* variable = "KQII_UNRELATED";
    } cases[] = {
        {"<Part id='p' name='gear'/>", "gear_p.dravo"},
        {"<Part id='p' name=' a/b: c#1 '/>", "a_b_ c#1_p.dravo"},
        {"<Part id='p' name='gear.prt'/>", "gear.prt_p.dravo"},
        {"<Part id='p' name='lib/gear.clay'/>", "lib_gear.clay_p.dravo"},
        {"<Part id='p'/>", "box_p.dravo"},
        {"<Part id='p' name=' \t '/>", "box_p.dravo"},
        {"<Part id='p' name='  '/>", "box.dravo", "STEP"},
        {"<Part id='p' name='solid'/>", "box_p.dravo"},
        {"<Part id='p' name='assembly'/>", "box_p.dravo"},
        {"<Part id='p' name='sheet'/>", "box_p.dravo", "VZ", "KQII_INTEROP_UNIQUE_FILENAME"},
        {"<Part id='p' name='gear'/>", "box_gear_p.dravo", "VZ", "KQII_INTEROP_UNIQUE_FILENAME"},
        {"<Part id='p' name='gear'/>", "gear_p.dravo", "3MF"},
        {"<Part id='p' name='gear'/>", "gear.dravo", "STEP"},
        {"<Part id='p' name='gear'/>", "gear.dravo", "CATV5"},
        {"<Part id='p' name='gear'/>", "gear.dravo", "IFC"},
        {"<Part id='p' name='gear'/>", "gear.dravo", "Wavefront OBJ Adapter"},
        {"<Part id='p' name='gear'/>", "gear_p.dravo", "STEP", "KQII_INTEROP_LEGACY_FILENAME"},
        {"<Part id='/../../x' name='gear'/>", "gear__.._.._x.dravo"},
    };
    for (const auto& [view, file, author, variable] : cases) {
        // Set anew for each case and undone at its end. Cases that do not depend on a variable set
        // an unrelated one, so that all run the same way.
        const ScopedVariable set{variable, "1"};
        EXPECT_EQ(fileOf(instanceOf(view, author)), folder.path(file)) << view << author;
        EXPECT_FALSE(part.isExternal);
        EXPECT_TRUE(part.componentName.empty());
        EXPECT_NE(dravo_api::Cast<dravo60::Part>(part.resolvedObject), nullptr);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(PartRef, ARecordedSourceNamesTheFileButNeverMovesIt) {
    // The extension follows the part's type, not the source: a CATProduct source with a Solid
    // gives "car.CATPart", while an Assembly keeps CATProduct. The source's base name serves only
    // where the part has no name, and its folder is ignored.
    const struct {
        const char* source;
        const char* view;
        const char* file;
    } cases[] = {
        {"/elsewhere/car.CATProduct", "<Part id='p' type='Solid'/>", "car.CATPart"},
        {"/elsewhere/car.CATProduct", "<Part id='p' type='Assembly' name='axle'/>", "axle.CATProduct"},
        {"../car.catproduct2", "<Part id='p' name='wheel'/>", "wheel.CATPart"},
        {"car", "<Part id='p' name='.'/>", "_.."},
    };
    for (const auto& [source, view, file] : cases) {
        EXPECT_EQ(fileOf(instanceOf(view, "CATV5", recordedSource(source))), folder.path(file));
    }
}

TEST_F(PartRef, EachDocumentKeepsItsFolderWhenAnotherIsClosed) {
    Object* first = instanceOf("<Part id='p' name='gear'/>");
    // The other document lies in another folder and ends in ".xml", and the answer takes over
    // both. Closing it must not take away what is remembered for the first.
    auto* other = loadFile(folder.write("lib/axle.xml", documentText("<Part id='p'/><Instance id='i' partRef='#p'/>")));
    EXPECT_EQ(fileOf(byId("i")), folder.path("lib/axle_p.xml"));
    close(other);
    EXPECT_EQ(fileOf(first), folder.path("gear_p.dravo"));
}

// Unlike "lib/gear.clay" above, whose slash is replaced, this name is answered unchanged, without
// an id or the document's folder. It still does not count as external.
TEST_F(PartRef, ANameThatIsAPathOfAKnownTypeIsTheFile) {
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    EXPECT_EQ(fileOf(instanceOf("<Part id='p' name='/lib/gear.PRT'/>")), "/lib/gear.PRT");
    EXPECT_FALSE(part.isExternal);
    EXPECT_THAT(log.text(), HasSubstr("String \"/lib/gear.PRT\" is a valid filespec.\n"));
}

TEST_F(PartRef, OnlyAStepDocumentHasEmbeddedFiles) {
    // A location is used only if the author is STEP and it has no fragment. In all other cases the
    // name falls back to the document's. The second Representation, "b.stp", is never chosen, even
    // when the first has no location.
    const struct {
        const char* author;
        std::string location;
        std::string file;
    } cases[] = {
        {"STEP", "location='gear.stp'", "gear.stp"},
        {"STEP", "location='gear.stp#body'", folder.path("box.dravo")},
        {"STEP", "", folder.path("box.dravo")},
        {"IFC", "location='gear.stp'", folder.path("box.dravo")},
    };
    for (const auto& [author, location, file] : cases) {
        const std::string view = "<Part><Representation " + location + "/><Representation location='b.stp'/></Part>";
        EXPECT_EQ(fileOf(instanceOf(view, author)), file);
        // External exactly where the embedded file is answered.
        EXPECT_EQ(part.isExternal, file == "gear.stp");
    }
}

TEST_F(PartRef, AReferenceToAnotherFileIsAnsweredAsItIsWritten) {
    folder.write("lib/gear.dravo", documentText("<Part id='p' name='Spur gear'/>"));
    load("<Instance id='far' partRef='lib/gear.dravo#p'/><Instance id='foreign' partRef='gear.clay'/>");
    // The answer is the reference's text, still relative and with its fragment, although the file
    // was opened to find the Part. A file that cannot be read as a document leaves the object null
    // without raising.
    EXPECT_EQ(fileOf(byId("far")), "lib/gear.dravo#p");
    EXPECT_TRUE(part.isExternal);
    EXPECT_STREQ(dravo_api::Cast<dravo60::Part>(part.resolvedObject)->GetName(), "Spur gear");
    EXPECT_EQ(fileOf(byId("foreign")), "gear.clay");
    EXPECT_EQ(part.resolvedObject, nullptr);
}

TEST_F(PartRef, AFeatureNodeNamesItsComponentAfterTheInstance) {
    // The user data titled "FeatureNode" marks the Part as a feature. Its file is still named
    // after the Part, "rib", but the component takes the Instance's name.
    dravo60::Instance* instance = instanceOf(R"(<Part id="p" name="rib">
        <UserData type="Hidden_Metadata"><UserValue title="FeatureNode" value="1"/></UserData></Part>)");
    EXPECT_EQ(fileOf(instance), folder.path("rib_p.dravo"));
    // For a nameless Instance the component falls back to the path built from the document's name
    // and the part's id.
    EXPECT_EQ(part.componentName.utf8_view(), folder.path("box_p.dravo"));
    EXPECT_THAT(log.text(), StartsWith("This Instance object does not have a name\nInstance (Id = use)"));

    instance->SetName("Left rib");
    EXPECT_EQ(fileOf(instance), folder.path("rib_p.dravo"));
    EXPECT_EQ(part.componentName.utf8_view(), "Left rib");
    // The log covers both calls, so a single entry shows that the named Instance added none.
    EXPECT_THAT(log.assertions(), ElementsAre("DRAVO_object_resolve_partRef(): Returning string \"" +
                                              folder.path("box_p.dravo") + "\" because the Instance has no name."));
}

TEST_F(PartRef, OnlyAMissingReferenceIsSurvived) {
    load(R"(<Instance id="bare"/><Instance id="lost" partRef="#absent"/><Instance id="astray" partRef="#rim"/>
            <Circle id="rim"/>)");
    EXPECT_EQ(fileOf(byId("bare")), "UnknownComponentPart");
    // Without a partRef the call returns normally, with a placeholder file name, no object and an
    // empty component name in place of the stale values.
    EXPECT_THAT(part, testing::FieldsAre(this, false, testing::_, nullptr, KQR::UString{}));
    EXPECT_THAT(log.text(), StartsWith("Instance passed to DRAVO_object_resolve_partRef does not have a partRef\n"));

    // Each of these raises an error, so `fileOf` never gets to its own check. A reference that
    // leads nowhere or to the wrong type is fatal, whereas one that is absent is not.
    const std::pair<Object*, const char*> fatal[] = {
        {nullptr, "DRAVO_object_resolve_partRef passed an inappropriate object - object is NULL"},
        {byId("rim"), "DRAVO_object_resolve_partRef passed an inappropriate object\nCircle"},
        {byId("lost"), "Cannot resolve Instance partRef attribute\nInstance (Id = lost)"},
        {byId("astray"), "DRAVO_object_resolve_partRef passed an Instance that resolves an unexpected object\nCircle"},
    };
    for (const auto& bad : fatal) EXPECT_THAT(raisedText([&] { fileOf(bad.first); }), StartsWith(bad.second));
}

}  // namespace
