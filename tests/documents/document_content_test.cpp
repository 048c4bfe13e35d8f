/*
 * Checks the functions that look up or add content in a loaded document. Most tests build a small
 * document whose part view carries the reference attributes of the case, ask for the object these
 * lead to, and compare its id. Null results are turned into "none", so tables can hold plain text.
 */
#include "dravo60/dravo60.h"
#include "testing/module.h"

namespace {

using namespace kqtest;

class DocumentContent : public ModuleTest {
protected:
    // The attributes go into the tag unchanged. References such as "#first" lead to the three
    // elements beside the part: one plain instance and two annotation groups.
    dravo60::Document* loadPart(const std::string& attributes) {
        return load("<ProductDef><ProductRevisionView " + attributes + R"(/></ProductDef>
                     <GDEInstance id="plain"/> <Ann3DInstanceGroup id="first"/> <Ann3DInstanceGroup id="second"/>)");
    }

    static std::string idOf(const dravo_api::Object* object) { return object ? object->GetId().GetUTF8() : "none"; }
};

// Later references are no substitute for the first: "#absent #first" finds nothing although
// "first" exists, and so does a first reference into a missing file.
TEST_F(DocumentContent, OnlyTheFirstGroupAndGeometryReferenceCount) {
    const struct {
        const char *attributes, *group, *geometry;
    } cases[] = {
        {R"(ann3DGroupRefs="#first #second" geometryRefs="#plain #first")", "first", "plain"},
        {R"(ann3DGroupRefs="#absent #first" geometryRefs="missing.dravo#a #first")", "none", "none"},
        {"", "none", "none"},
    };
    for (const auto& [attributes, group, geometry] : cases) {
        auto* document = loadPart(attributes);
        EXPECT_EQ(idOf(DRAVO_document_ask_3d_annotation_group(document)), group) << attributes;
        EXPECT_EQ(idOf(DRAVO_document_ask_construction_geometry(document)), geometry) << attributes;
    }
    // A document without any part must answer null too.
    EXPECT_EQ(DRAVO_document_ask_3d_annotation_group(load("")), nullptr);
}

// Unlike the lookups above, this one passes over objects of another type: "#plain #second #first"
// gives "second". A reference that leads nowhere stops it, so "#plain #absent #first" gives
// "none".
TEST_F(DocumentContent, TheSearchForAnInstanceGroupEndsAtABrokenReference) {
    const std::pair<std::string, const char*> cases[] = {
        {"#plain #second #first", "second"}, {"#plain #absent #first", "none"}, {"#plain", "none"}, {"", "none"}};
    for (const auto& [references, found] : cases) {
        auto* document = loadPart("gdeInstanceRefs=\"" + references + "\"");
        EXPECT_EQ(idOf(DRAVO_document_ask_3d_ann_instance_group(document)), found) << references;
    }
}

TEST_F(DocumentContent, AnExternalReferenceIsSavedWithItsApplicationReference) {
    auto* document = load("");
    auto* reference = DRAVO_document_add_external_ref(document, "Korvane", "GB-100", "A");
    // The new reference is attached to the document itself, as its first attribute.
    EXPECT_EQ(document->GetAttribOwner(0), reference);
    EXPECT_EQ(DRAVO_document_base_ask_next_id(), 0) << "ids are the SDK's to give";
    DRAVO_document_save_with_config(document, folder.path("copy.dravo").c_str(), nullptr);
    EXPECT_THAT(folder.read("copy.dravo"),
                testing::HasSubstr(R"(<ApplicationRef application="Korvane" label="GB-100" version="A"/>)"));
}

// E4 would begin a longer UTF-8 sequence, but the text ends there. The lookup answers null and
// logs the byte in escaped form, whereas the properly encoded id is found.
TEST_F(DocumentContent, AnIdThatIsMalformedTextIsLoggedAndNotFound) {
    auto* document = load(R"(<ProductDef id="Räder"/>)");
    EXPECT_EQ(DRAVO_document_resolve_id(document, "Räder"), document->GetProductDef(0));
    EXPECT_EQ(DRAVO_document_resolve_id(document, "R\xE4"), nullptr);
    EXPECT_EQ(log.text(), "DRAVO_from_locale() passed string \"R\\xE4\" not properly translated.\n");
}

}  // namespace
