/*
 * Checks how shapes look once the host has them: the colours that a document's materials give to
 * faces, and the facet bodies built from triangle strips. Both fixtures load a small document and
 * ask its representation, then inspect what appeared in the kernel or in the facet body. The facet
 * tests also depend on settings outside the document, namely the chosen facet body type, the work
 * part and its unit scale, which have to be set before asking.
 */
#include <cmath>

#include "kqhost/facet.h"
#include "kqhost/tri_strip_set.h"
#include "representations/representation_fixture.h"

namespace {

using namespace kqtest;
using testing::ElementsAre;
using testing::IsEmpty;
using Rgb = std::array<double, 3>;

class Materials : public RepresentationTest {
protected:
    // The location stands in double quotes because locations such as body/face[@name='first']
    // contain single ones.
    static std::string material(const std::string& id, const std::string& location) {
        return "<EntityMaterial materialRef='" + id + "'><EntityRef/><LocatorRef locationRef=\"" + location +
               "\"/></EntityMaterial>";
    }

    // Offers a Material with an ambient colour and alpha, a Colour with an ambient colour, and a
    // Material with a diffuse colour only. The last one colours no face.
    void loadColoured(const std::string& materials) {
        loadPart(zj("rep", "parts.z_t", materials), "Korvane",
                 R"(<Material id="red" ambient="1 0 0" alpha="0.25"/><Colour id="blue" ambient="0 0 1"/>
                    <Material id="dull" diffuse="0 1 0"/>)");
    }

    static std::vector<int> colouredFaces() {
        // Looks at all faces in the kernel, whichever document they came from, so a colour left
        // over from another document shows up too.
        std::vector<int> faces = KQR::Model::kernelEntities(kernel::faceClass);
        std::erase_if(faces, [](int face) { return !KQR::Model::colourOf(face); });
        return faces;
    }

    const ZJBodyInput withMaterials{.applyMaterials = true};
};

// Of these six materials two have an effect. The locator for id 17 fits the faces "top" and
// "skin", and only "top" turns red. An absolute path to the loaded file works as well, but a
// locator that finds a body, or one into a file that is not loaded, colours nothing.
TEST_F(Materials, ColourTheFirstFaceThatEachLocatorFindsInALoadedFile) {
    folder.write("unloaded.z_t", looseBodies);
    loadColoured(
        material("absent", inParts("body/face[@name='first']")) + material("red", inParts("body/face[@id='17']")) +
        material("blue", folder.path(inParts("body/face[@name='second']"))) + material("dull", inParts("body/face")) +
        material("red", bodyAt(1)) + material("red", "unloaded.z_t#DRAVO(ZJ-doc/body/face)"));
    // The first call leaves applyMaterials at its default and the second sets it but forbids
    // resolving. Neither may colour a face.
    ask(rep());
    ask(rep(), {.resolveExternalRefs = false, .applyMaterials = true});
    EXPECT_THAT(colouredFaces(), IsEmpty());

    const std::vector<int> bodies = ask(rep(), withMaterials).bodies;
    const std::vector<int> faces = colouredFaces();
    ASSERT_THAT(kernelNames(faces), ElementsAre("top", "second"));
    EXPECT_EQ(KQR::Model::colourOf(faces[0]), (Rgb{1, 0, 0}));
    // Translucency is the reverse of alpha: 1 - 0.25 = 0.75.
    EXPECT_EQ(KQR::Model::translucencyOf(faces[0]), 0.75);
    EXPECT_EQ(KQR::Model::colourOf(faces[1]), (Rgb{0, 0, 1}));
    EXPECT_EQ(KQR::Model::colourOf(bodies[1]), std::nullopt);
    // Following the locators must not bring further bodies into the kernel, such as those of
    // unloaded.z_t.
    EXPECT_EQ(KQR::Model::kernelEntities(kernel::bodyClass), bodies);
    EXPECT_THAT(log.assertions(), ElementsAre("Always condition false: nullptr != pObj"));
}

TEST_F(Materials, OfADocumentStayWithItsOwnBodiesAlsoAfterAnotherIsClosed) {
    loadColoured(material("red", inParts("body/face[@name='top']")));
    // Kept here because rep() answers for the second document after the next load.
    auto* first = rep();
    loadColoured(material("blue", inParts("body/face[@name='top']")));
    ask(first, withMaterials);
    // The second document uses the same file but is asked without materials, so the one coloured
    // face belongs to the first.
    ask(rep());
    ASSERT_THAT(kernelNames(colouredFaces()), ElementsAre("top"));

    // Closing takes the first document's bodies away with their colours. The second must still be
    // able to colour its own "top" afterwards, in blue.
    close(dravo_api::Cast<dravo60::Document>(first->GetDocument()));
    EXPECT_THAT(colouredFaces(), IsEmpty());
    ask(rep(), withMaterials);
    ASSERT_THAT(kernelNames(colouredFaces()), ElementsAre("top"));
    EXPECT_EQ(KQR::Model::colourOf(colouredFaces()[0]), (Rgb{0, 0, 1}));
}

class Facets : public RepresentationTest {
protected:
    using Options = KQR::Dravo::ConfigurationOptions3MF;
    using Triangle = std::vector<FACET_vector_t>;

    Facets() {
        CONTEXT_set_work_part_quiet(part);
        loadPart("<Representation id='rep'/>", "3MF");
    }

    // The options are handed over through the configuration call and apply to whatever is asked
    // afterwards, so this has to come before the shape is converted.
    static void choose(Options::FacetBodyType type) {
        Options options;
        options.facetBodyType = type;
        DRAVO_configuration_get(&options, KQR::Dravo::AuthorCode3MF);
    }

    // The handle holds the address of the shape itself, so the shape has to live until the
    // representation has been asked.
    std::vector<tag_t> facetBodiesOf(QnkEntity& shape) {
        give("rep", {&shape}, "QN");
        return ask(rep()).facetBodies;
    }

    // Returns the host's own facet body, not a copy. If none was made, at(0) throws and the test
    // fails.
    const KQR::FACET_topology& convert() {
        choose(Options::FacetBodyType::HostFacets);
        return *KQR::OM::TagToTypedPointer<KQR::FACET_topology>(facetBodiesOf(set).at(0));
    }

    // Replaces vertex numbers by positions, so the comparison does not depend on how the vertices
    // are numbered.
    static std::vector<Triangle> trianglesOf(const KQR::FACET_topology& body) {
        std::vector<Triangle> triangles;
        for (const auto& facet : body.GetFacets()) {
            Triangle& triangle = triangles.emplace_back();
            for (const auto& corner : facet) triangle.push_back(body.GetVertices().at(corner.vertex));
        }
        return triangles;
    }

    // Initialised before the constructor body runs, which then makes it the work part.
    const tag_t part = KQR::Model::createPart(folder.path("work.prt"));
    QnkTriStripSet set;
};

TEST_F(Facets, StripsBecomeTrianglesOfOneOrientationAtThePartsScale) {
    KQR::Model::setUnitScale(part, 1000);
    KQR::Settings::setColour(5, {1, 0, 0});
    KQR::Settings::setColour(6, {1, 1, 0});
    set.color = {0.9f, 0.2f, 0.1f};
    // A strip of n vertices gives n - 2 triangles, here 3 and 1. Every second triangle swaps its
    // last two corners to keep the orientation: the second one takes vertices 1, 3 and 2 of the
    // strip, counted from 0.
    set.strips = {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}}, {}},
                  {{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {}}};
    const KQR::FACET_topology& body = convert();
    EXPECT_THAT(trianglesOf(body), ElementsAre(Triangle{{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}},
                                               Triangle{{1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}},
                                               Triangle{{0, 1000, 0}, {1000, 1000, 0}, {0, 2000, 0}},
                                               Triangle{{0, 0, 0}, {0, 1000, 0}, {0, 0, 1000}}));
    // The strips have 5 + 3 vertices, but two positions of the second already occur in the first,
    // which leaves 6.
    EXPECT_EQ(body.GetVertices().size(), 6u);
    EXPECT_EQ(body.GetFacets()[3][2].normal, FACET_vector_t{});
    // Of the two colours set above, 5 is nearer to (0.9, 0.2, 0.1) than 6, whose green is 1.
    EXPECT_EQ(body.GetColor(), 5);
    EXPECT_TRUE(body.IsComplete());
    EXPECT_EQ(PART_ask_part_of_object(body.GetTag()), part);
    EXPECT_TRUE(log.empty());
}

TEST_F(Facets, ATriangleWithTwoCornersWithinRoundingIsDropped) {
    // The smallest float above 1. Corners this close count as one, whereas 1.00001 lies 84 such
    // steps away and keeps its triangle. The first three cases bring together a different pair of
    // corners each.
    const float next = std::nextafter(1.0f, 2.0f);
    const std::pair<std::vector<QnkTriStripSet::Triple>, std::size_t> cases[] = {
        {{{1, 1, 1}, {2, 1, 1}, {1, 1, 1}}, 0},
        {{{1, 1, 1}, {next, 1, 1}, {1, 2, 1}}, 0},
        {{{2, 1, 1}, {1, 1, 1}, {1, 1, next}}, 0},
        {{{1, 1, 1}, {1.00001f, 1, 1}, {1, 2, 1}}, 1},
        {{{1, 1, 1}, {2, 1, 1}}, 0},
    };
    for (const auto& [vertices, triangles] : cases) {
        set.strips = {{vertices, {}}};
        EXPECT_EQ(convert().GetFacets().size(), triangles) << testing::PrintToString(vertices);
    }
}

TEST_F(Facets, OnlyVerticesThatHaveTheirNormalAreTaken) {
    KQR::Model::setUnitScale(part, 2);
    set.normalBinding = QnkTriStripSet::NormalBinding::PerVertex;
    const QnkTriStripSet::Triple up{0, 0, 1};
    const QnkTriStripSet::Triple down{0, 0, -1};
    // The first strip has 4 vertices but 3 normals, the second 3 vertices but 4 normals. The
    // smaller number counts, so each gives one triangle, and each reports the mismatch once.
    set.strips = {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {up, up, up}},
                  {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {down, down, down, up}}};
    const KQR::FACET_topology& body = convert();
    ASSERT_EQ(body.GetFacets().size(), 2u);
    // The unit scale of 2 applies to positions. Normals keep their length.
    EXPECT_EQ(body.GetFacets()[0][2].normal, (FACET_vector_t{0, 0, 1}));
    EXPECT_EQ(body.GetFacets()[1][0].normal, (FACET_vector_t{0, 0, -1}));
    EXPECT_EQ(body.GetColor(), std::nullopt);
    EXPECT_EQ(log.assertions(), Names(2, "Always condition false: numNorms == numCoords"));
}

TEST_F(Facets, NeedTheOptionAShapeWithVerticesAndAWorkPart) {
    set.strips = {{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}}};
    choose(Options::FacetBodyType::KernelMesh);
    EXPECT_THAT(facetBodiesOf(set), IsEmpty());

    choose(Options::FacetBodyType::HostFacets);
    QnkEntity group;
    QnkTriStripSet empty;
    EXPECT_THAT(facetBodiesOf(group), IsEmpty());
    EXPECT_THAT(facetBodiesOf(empty), IsEmpty());
    CONTEXT_set_work_part_quiet(NULL_TAG);
    EXPECT_THAT(facetBodiesOf(set), IsEmpty());
    // Only the KernelMesh option is reported. A group, an empty strip set and a missing work part
    // quietly give no facet body.
    EXPECT_THAT(log.assertions(), ElementsAre("The facet body option RWM is not recognized."));
}

}  // namespace
