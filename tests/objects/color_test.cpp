/*
 * Tests colour data that is read from a document, filled by a host or applied to entities of the
 * kernel. The fixture loads one small document whose elements range from complete to unreadable,
 * and colorOf fetches one by id and owns the result. setIn and coloursOf reduce it to a few
 * letters and number triples, which keeps the comparisons short. A last test covers a host's own
 * subclass of SingleColor.
 */
#include "objects/object_fixture.h"
#include "testing/geometry.h"

namespace {

using namespace kqtest;
using KQR::Dravo::IColorData;
using OwnedColor = std::unique_ptr<IColorData>;
using Rgb = std::array<double, 3>;

/// Ambient, diffuse, specular and emissive.
std::vector<Rgb> coloursOf(const IColorData& color) {
    // Starts from 9, a value no sample uses, so a getter that leaves its argument untouched is
    // noticed.
    std::vector<Rgb> colours(4, {9, 9, 9});
    color.GetAmbient(colours[0].data());
    color.GetDiffuse(colours[1].data());
    color.GetSpecular(colours[2].data());
    color.GetEmissive(colours[3].data());
    return colours;
}

/// The first letters of what is set.
std::string setIn(const IColorData& color) {
    // A complete colour gives "ADSEst". The small s for shininess keeps it apart from the capital
    // S for specular.
    return std::string{color.HasAmbient() ? "A" : ""} + (color.HasDiffuse() ? "D" : "") +
           (color.HasSpecular() ? "S" : "") + (color.HasEmissive() ? "E" : "") + (color.HasShininess() ? "s" : "") +
           (color.HasTransparency() ? "t" : "");
}

class Colors : public ModuleTest {
protected:
    OwnedColor colorOf(const char* id) {
        IColorData* color = nullptr;
        EXPECT_TRUE(DRAVO_object_get_color(byId(id), &color)) << id;
        return OwnedColor{color};
    }

    dravo60::Document* document = load(R"(
        <Material id="brass" ambient="1 0.5 0" diffuse="0 1 0" specular="0 0 1" emissive="1 1 0" alpha="0.25" shininess="8"/>
        <Colour id="matt" diffuse="0 1 0"/><Colour id="red" ambient="1 0 0"/><Colour id="glass" alpha="0"/>
        <Colour id="faulty" ambient="red" emissive="1 1 1" alpha="half"/><Part id="gear"/>)");
};

TEST_F(Colors, AreReadFromAMaterialAndCanBeUnset) {
    const OwnedColor brass = colorOf("brass");
    EXPECT_EQ(setIn(*brass), "ADSEst");
    EXPECT_THAT(coloursOf(*brass), ElementsAre(Rgb{1, 0.5, 0}, Rgb{0, 1, 0}, Rgb{0, 0, 1}, Rgb{1, 1, 0}));
    // The file stores opacity: an alpha of 0.25 gives a transparency of 1 - 0.25 = 0.75, and the
    // alpha of 0 in "glass" gives 1.
    EXPECT_EQ(brass->GetTransparency(), 0.75);
    EXPECT_EQ(brass->GetShininess(), 8);

    // Follows the order of the letters in setIn, so each step removes the first one left. Any
    // other change would mean that an Unset call touched more than its own value.
    const std::pair<void (IColorData::*)(), const char*> steps[] = {
        {&IColorData::UnsetAmbient, "DSEst"}, {&IColorData::UnsetDiffuse, "SEst"}, {&IColorData::UnsetSpecular, "Est"},
        {&IColorData::UnsetEmissive, "st"},   {&IColorData::UnsetShininess, "t"},  {&IColorData::UnsetTransparency, ""},
    };
    for (const auto& [unset, left] : steps) {
        (*brass.*unset)();
        EXPECT_EQ(setIn(*brass), left);
    }
    // Unset colours read as zeros: the getters still write, replacing the nines.
    EXPECT_THAT(coloursOf(*brass), testing::Each(Rgb{}));
    EXPECT_EQ(brass->GetTransparency(), 0);
}

TEST_F(Colors, WhatCannotBeReadStaysUnset) {
    EXPECT_EQ(setIn(*OwnedColor{DRAVO_get_color_data()}), "");
    EXPECT_EQ(setIn(*colorOf("matt")), "D");
    // Attributes that are merely absent log nothing. This has to be checked before "faulty" is
    // read, which adds a line.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(setIn(*colorOf("faulty")), "E");
    // The unreadable ambient colour is reported, the unreadable alpha is not, and the valid
    // emissive colour is kept.
    EXPECT_THAT(log.lines(), ElementsAre(StartsWith("GetAmbient() returned: \"")));
}

TEST_F(Colors, AHostFillsColorDataOfItsOwn) {
    const OwnedColor color{DRAVO_get_color_data()};
    // Shininess alone gives nothing to apply to an entity, while transparency does.
    color->SetShininess(0.5);
    EXPECT_FALSE(color->HasApplicableData());
    color->SetTransparency(0.25);
    EXPECT_TRUE(color->HasApplicableData());
    EXPECT_EQ(color->GetShininess(), 0.5);
    EXPECT_EQ(color->GetTransparency(), 0.25);
}

// An empty optional means that the face must stay without that property. "matt" sets only a
// diffuse colour, so nothing is applied and both calls return false.
TEST_F(Colors, OnlyAmbientAndTransparencyReachAFace) {
    const struct {
        const char* id;
        std::optional<Rgb> colour;
        std::optional<double> translucency;
    } cases[] = {{"brass", Rgb{1, 0.5, 0}, 0.75}, {"red", Rgb{1, 0, 0}, {}}, {"glass", {}, 1}, {"matt", {}, {}}};
    for (const auto& [id, colour, translucency] : cases) {
        SCOPED_TRACE(id);
        // A new host for each case, so that no colour from the one before remains on the face.
        const Gearbox host{folder};
        const OwnedColor color = colorOf(id);
        EXPECT_EQ(color->HasApplicableData(), colour || translucency);
        EXPECT_EQ(color->ApplyToEntity(host.kernelFace), colour || translucency);
        EXPECT_EQ(KQR::Model::colourOf(host.kernelFace), colour);
        EXPECT_EQ(KQR::Model::translucencyOf(host.kernelFace), translucency);
        // An edge is refused even when the face has just accepted the same colour.
        EXPECT_FALSE(color->ApplyToEntity(host.kernelEdge));
    }
}

TEST_F(Colors, WrongObjectsAreReportedAndNothingIsEverWritten) {
    const std::string before = xmlOf(document);
    const OwnedColor brass = colorOf("brass");
    // Points at a valid colour at first, so the null below shows that a failed call resets it.
    // brass remains the owner.
    IColorData* color = brass.get();
    EXPECT_FALSE(DRAVO_object_get_color(byId("gear"), &color));
    EXPECT_EQ(color, nullptr);
    EXPECT_FALSE(DRAVO_object_get_color(nullptr, &color));
    EXPECT_FALSE(DRAVO_object_get_color(byId("red"), nullptr));
    EXPECT_FALSE(DRAVO_object_set_color(byId("red"), nullptr));
    EXPECT_FALSE(DRAVO_object_set_color(byId("gear"), brass.get()));
    EXPECT_FALSE(DRAVO_object_set_color(byId("red"), brass.get()));
    // One entry for each of the six calls above, in their order.
    EXPECT_THAT(log.assertions(),
                ElementsAre("DRAVO_object_get_color() passed an invalid object", failedCheck("nullptr != object"),
                            failedCheck("nullptr != color"), failedCheck("nullptr != color"),
                            "DRAVO_object_set_color() passed an invalid object",
                            "DRAVO_object_set_color() still needs to be implemented"));
    EXPECT_THAT(log.text(), StartsWith("Invalid object for DRAVO_object_get_color()...\nPart (Id = gear)"));
    EXPECT_EQ(xmlOf(document), before);
}

/// A host's own colour, which tells when it is destroyed.
class HostColour : public KQR::Dravo::SingleColor {
public:
    explicit HostColour(bool& destroyed) : destroyed_{destroyed} {}
    ~HostColour() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(SingleColour, AHostsOwnColourIsDeletedThroughIt) {
    EXPECT_TRUE(std::has_virtual_destructor_v<KQR::Dravo::SingleColor>);
    bool destroyed = false;
    // The pointer has the base type, so reset() deletes through SingleColor. Only a virtual
    // destructor makes that reach ~HostColour and set the flag.
    std::unique_ptr<KQR::Dravo::SingleColor> colour = std::make_unique<HostColour>(destroyed);
    colour.reset();
    EXPECT_TRUE(destroyed);
}

}  // namespace
