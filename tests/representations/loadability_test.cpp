/*
 * Decides which representations may be loaded, given the document's author, the reference set
 * mark, construction usage, visibility and the host's modes. The tests set the gateway settings
 * and model modes, load a small part and compare the direct queries with what an ask for bodies
 * really returns, so the two cannot drift apart. Those settings are shared state, which is why
 * loops over cases set them again in every round. The last tests cover how a document picks
 * representations by format and where it takes its mass from.
 */
#include <tuple>

#include "representations/representation_fixture.h"

namespace {

using namespace kqtest;
using testing::ElementsAre;
using testing::IsEmpty;

class Loadability : public RepresentationTest {
protected:
    // Takes over the array that a query allocated: the ids are read first, then the array is
    // freed, but not the representations in it. An empty result must come with a null array.
    static Names takeIds(int count, dravo60::Representation**& array) {
        Names ids;
        for (int index = 0; index < count; ++index) ids.emplace_back(array[index]->GetId().View());
        EXPECT_EQ(array == nullptr, count == 0);
        SM_free(array);
        return ids;
    }

    const std::string construction = userValue("usage", "construction");
};

// Mark and host matter only for some authors. A QY document marked EntirePart loads on a lenient
// host but reports the mark as missing, a VZ 9 document marked Main is refused without that
// report, and a STEP document loads whatever its mark.
TEST_F(Loadability, FollowsTheAuthorTheReferenceSetMarkAndTheHost) {
    enum Host { Lenient, RequiresMark, OnQYAssembly };
    const struct {
        const char* author;
        const char* refset;
        Host host;
        bool loadable;
        bool markMissing;
    } cases[] = {
        {"QY", "Main", OnQYAssembly, true, false},    {"QY", "EntirePart", Lenient, true, true},
        {"QY", "Other", RequiresMark, false, true},   {"QY", "Other", OnQYAssembly, false, true},
        {"VZ 9", "EntirePart", Lenient, true, false}, {"VZ 9", "Main", Lenient, false, false},
        {"STEP", "Other", OnQYAssembly, true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        KQR::Settings::gateway().requireRefsetMark = each.host == RequiresMark;
        KQR::Model::setQYAssemblyMode(each.host == OnQYAssembly);
        auto* document =
            loadPart(zj("rep", "", userValue("refset", each.refset) + compound("piece", bodyAt(0))), each.author);
        // The second flag follows from the first: something was skipped only if the mark was
        // missing and the host refused for that reason. For VZ 9 with Main both are false although
        // nothing loads.
        const auto expectedFlags = std::tuple(each.markMissing, each.markMissing && !each.loadable);

        EXPECT_EQ(DRAVO_object_is_VZ_loadable(rep()), each.loadable);
        // A compound has no mark of its own here and has to follow its representation.
        EXPECT_EQ(DRAVO_object_is_VZ_loadable(byId("piece")), each.loadable);

        dravo60::Representation** loadable = nullptr;
        // Both start as true, so a query that forgot to write them would fail the cases that
        // expect false.
        bool missing = true;
        bool skipped = true;
        const int count = DRAVO_document_ask_loadable_zj_representations(document, &loadable, &missing, &skipped);
        EXPECT_EQ(takeIds(count, loadable), each.loadable ? Names{"rep"} : Names{});
        EXPECT_EQ(std::tuple(missing, skipped), expectedFlags);

        const ZJBodyOutput output = ask(rep());
        EXPECT_EQ(output.bodies.size(), each.loadable ? 1u : 0u);
        EXPECT_EQ(std::tuple(output.refsetMarkMissing, output.refsetSkipped), expectedFlags);
    }
}

// A compound counts only in the ZJ format: the QN piece is refused although its representation is
// loadable. A document and a null object are answered with false.
TEST_F(Loadability, OnlyZJAndQNRepresentationsAndZJCompoundsHaveIt) {
    auto* document =
        loadPart(R"(<Representation id="qn" format="QN"><CompoundRep id="qn-piece" format="QN"/></Representation>
                                 <Representation id="cgm" format="CGM"/>)",
                 "VZ 9");
    EXPECT_TRUE(DRAVO_object_is_VZ_loadable(byId("qn")));
    for (dravo_api::Object* other : {byId("qn-piece"), byId("cgm"), static_cast<dravo_api::Object*>(document)}) {
        EXPECT_FALSE(DRAVO_object_is_VZ_loadable(other));
    }
    EXPECT_FALSE(DRAVO_object_is_VZ_loadable(nullptr));
}

TEST_F(Loadability, ConstructionGeometryNeedsThePreferenceAndNoQYAssembly) {
    loadPart(zj("rep", "", compound("guide", bodyAt(1), construction) + compound("solid", bodyAt(0))));
    for (const auto& [allowed, onQYAssembly, loads] :
         {std::tuple{false, false, false}, {true, false, true}, {true, true, false}}) {
        KQR::Settings::gateway().allowConstructionGeometry = allowed;
        KQR::Model::setQYAssemblyMode(onQYAssembly);
        const ZJBodyOutput output = ask(rep());
        EXPECT_EQ(kernelNames(output.bodies), (loads ? Names{"Foil", "Plate"} : Names{"Plate"}));
        // Construction geometry is reported as found even when it is left out, so a host can tell
        // the user that something was skipped.
        EXPECT_EQ(std::tuple(output.constructionFound, output.constructionSkipped), std::tuple(true, !loads));
    }
}

// "hidden" is reached only indirectly: the second group names "a", which refers to it. The
// reference to "absent" leads nowhere and must not stop the search. "shown" is named by that group
// as well, but is also reached through "b" with true, and it still loads.
TEST_F(Loadability, AHiddenCompoundIsLeftOutInInteroperabilityModeOnly) {
    loadPart(zj("rep", "", compound("hidden", bodyAt(0)) + compound("shown", bodyAt(1))) + R"(
        <RepresentationEntity id="a" entityRefs="#absent #hidden"/><RepresentationEntity id="b" entityRefs="#shown"/>
        <EntityPropertyGroup entityRefs="#b"><Visibility value="true"/></EntityPropertyGroup>
        <EntityPropertyGroup entityRefs="#shown #a"><LineDisplay/><Visibility value="false"/></EntityPropertyGroup>)");
    EXPECT_THAT(bodyNames(), ElementsAre("Plate", "Foil"));
    KQR::Model::setInteropMode(true);
    EXPECT_THAT(bodyNames(), ElementsAre("Foil"));
}

TEST_F(Loadability, ADocumentGivesItsPartsRepresentationsByFormat) {
    const auto of = [](const std::string& format, const std::string& id) {
        return "<Representation id='" + id + "' format='" + format + "'/>";
    };
    const auto drawings = [](dravo60::Document* document) {
        dravo60::Representation** array = nullptr;
        const int count = DRAVO_document_ask_cgm_representation(document, &array);
        return takeIds(count, array);
    };
    auto* full = loadPart(of("BexaCGM", "a") + of("CGM", "b") + of("ZJ", "c") + of("BexaYRN", "d") + of("ZJ", "e") +
                          of("CGM", "f"));
    EXPECT_EQ(DRAVO_document_ask_zj_representation(full), rep("c"));
    EXPECT_EQ(DRAVO_document_ask_yrn_representation(full), rep("d"));
    // Plain CGM wins over BexaCGM: "a" comes first in the document but is returned only when there
    // is no plain one, as in the next line.
    EXPECT_THAT(drawings(full), ElementsAre("b", "f"));
    EXPECT_THAT(drawings(loadPart(of("BexaCGM", "a"))), ElementsAre("a"));

    auto* withoutPart = load("");
    EXPECT_EQ(DRAVO_document_ask_zj_representation(withoutPart), nullptr);
    EXPECT_THAT(drawings(withoutPart), IsEmpty());
}

// In the first case the unmarked 1 and the construction 2 are passed over, so the piece's 3 comes
// before the 4 of "b". In the second a representation's own 5 beats that of its compound. In the
// third the 6 belongs to the part and to no representation, so nothing is found.
TEST_F(Loadability, ADocumentsMassIsTheFirstAmongWhatLoads) {
    const auto mass = [](int value) {
        return "<MassProperties><Mass>" + std::to_string(value) + "</Mass></MassProperties>";
    };
    const std::string marked = userValue("refset", "EntirePart");
    const std::string pieces = compound("guide", "", construction + mass(2)) + compound("piece", "", mass(3));
    const std::pair<std::string, double> cases[] = {
        {zj("unmarked", "", mass(1)) + zj("a", "", marked + pieces) + zj("b", "", marked + mass(4)), 3},
        {zj("a", "", marked + pieces + mass(5)), 5},
        {mass(6) + zj("a", "", marked), 0},
    };
    for (const auto& [content, expected] : cases) {
        DRAVO_mass_properties_s properties;
        EXPECT_EQ(DRAVO_object_ask_mass_properties(loadPart(content, "VZ 9"), &properties), expected != 0);
        // Checked also when the query returns false, so the mass must then be written as zero,
        // because the structure above is not initialised.
        EXPECT_EQ(properties.mass.value, expected);
    }
}

}  // namespace
