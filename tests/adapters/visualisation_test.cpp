#include "adapters/data_management_fixture.h"
#include "kqdravo/adapters.h"

namespace {

using namespace KQR::Model;
using dravo_adapter::VZTagDOCAdapter;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using Texts = std::vector<std::string>;

std::string record(const std::string& head, const Texts& values) {
    std::string text = "$$NGID" + head;
    for (const std::string& value : values) text += "\\0" + value;
    return text;
}

std::string cloneStable(const Texts& ids) { return record("<chain>=__PLM_CLONE_STABLE_INST_UID", ids); }
std::string threads(const Texts& ids) { return record("<chain>=__PLM_INST_TH_UID", ids); }
std::string elements(const Texts& ids) { return record("<chain>=__PLM_MODELELEMENT_CSID", ids); }
std::string subsets(const Texts& ids) { return record("=__PLM_SUBSET_CSID", ids); }
std::string cadInstances(const Texts& ids) { return record("<chain>=__CAD_INST_UID", ids); }
std::string nodes(const Texts& names) { return record("<concat>=QN_PROP_NAME", names); }

struct Case {
    std::string text;
    std::string expected;
};

class Ngid : public kqtest::DataManagementTest {
protected:
    std::string occurrenceOf(const std::string& ngid) { return nameOf(DRAVO_object_get_partOcc(locator("", ngid))); }

    /// Through the levels that a visualisation reference has.
    std::string find(const std::string& path, const std::string& ngid) {
        return resolve(locator("#DRAVO(DRAVO-doc/ext/NGID-doc/VZTag-doc/" + path + ")", ngid));
    }

    Texts nativeValues(const std::string& ngid) {
        locator("", ngid);
        std::vector<KQR::UString> values{"kept"};
        const bool found = DRAVO_object_parse_native_ngid_value(byId("ext"), &values);
        EXPECT_EQ(found, values.size() > 1);
        Texts texts;
        for (std::size_t index = 1; index < values.size(); ++index) texts.emplace_back(values[index].utf8_view());
        return texts;
    }
};

TEST_F(Ngid, ThreadsLeadDownFromTheWorkPart) {
    const Case cases[] = {
        {cloneStable({"cs-B3"}), "B3, ShankFace"},
        {threads({" th-FL ", "  ", "th-B2"}), "B2, ShankFace"},
        {"ignored" + cloneStable({"cs-FL"}) + cloneStable({"cs-B1"}) + "\n", "B1, ShankFace"},
        {cloneStable({"cs-FL"}) + cloneStable({"cs-B1"}) + cloneStable({"a last record is left out"}), "B1, ShankFace"},
        {threads({"th-B3"}) + cloneStable({"cs-FL", "cs-B1"}), "B1, ShankFace"},
        {cloneStable({}) + threads({"th-B3"}), ""},
        {cloneStable({"th-B3"}), ""},
        {threads({"th-B1"}), ""},
        {"__PLM_INST_TH_UID\\0th-B3", ""},
        {"$$NGID__PLM_INST_TH_UID\n\\0th-B3", ""},
        {"$$NGID$$NGID\\0\\", ""},
        {"", ""},
    };
    for (const auto& [ngid, expected] : cases) EXPECT_EQ(find("face[@id='7']", ngid), expected) << ngid;

    setDataManagerMode(false);
    EXPECT_EQ(find("face[@id='7']", cloneStable({"cs-B3"})), "");
}

TEST_F(Ngid, TheWorkPartLearnsWhichThreadsLeadToNoLoadedPart) {
    const Component seal = addComponent(pump, createPart("seal/A", LoadState::Unloaded));
    setIdentity(seal.instance, {.instanceThread = "th-S"});
    named("S", seal.partOccurrence);
    const kqtest::ScopedDebugToken tracing{"NGID"};

    EXPECT_EQ(occurrenceOf(threads({"th-S"})), "S");
    EXPECT_THAT(log.text(), HasSubstr("*\nNGID Adapter unable to resolve partOcc for the following:\n"
                                      "    PartName = pump/A\n"));
    EXPECT_EQ(find("face[@id='7']", threads({"th-S"})), "");
    EXPECT_THAT(unresolvedThreadsOf(pump), ElementsAre(Pair(Texts{"th-S"}, KQR::ThreadKind::Instance)));

    PART_load_status_t status;
    PART_load("seal/A", &status);
    EXPECT_EQ(occurrenceOf(threads({"th-S"})), "S");
    EXPECT_THAT(unresolvedThreadsOf(pump), IsEmpty());
}

TEST_F(Ngid, OutsideDataManagerModeTheMapsAnswer) {
    setDataManagerMode(false);
    setIdentity(tagOf("B2 instance"), {"cs-B1", "th-B2", "spares", "me-B1"});
    const Case cases[] = {
        {subsets({"spares", "all"}) + elements({"me-FL", "me-B1"}), "B1"},
        {subsets({"spares"}) + elements({"me-B1"}) + threads({"th-B3"}), "B2"},
        {subsets({"unknown"}) + elements({"me-FL"}), "FL"},
        {elements({"unknown"}) + threads({"th-B3"}), "B3"},
        {cloneStable({"cs-FL", "cs-B1"}) + threads({"th-FL", "th-B1"}), "B1"},
        {cloneStable({"cs-FL"}) + threads({"th-B3"}), "FL"},
        {cloneStable({"unknown"}) + threads({"th-B3"}), "B3"},
        {threads({"th-B3"}) + nodes({"node-FL", "node-B1"}), "B1"},
        {threads({"th-B3"}) + nodes({"unknown"}), "0"},
        {nodes({"node-B1"}) + threads({"th-B3"}), "B3"},
        {"$$NGID", "0"},
    };
    for (const auto& [ngid, expected] : cases) EXPECT_EQ(occurrenceOf(ngid), expected) << ngid;
}

TEST_F(Ngid, ADeletedInstanceIsPassedOver) {
    setDataManagerMode(false);
    remove(tagOf("B1 instance"));
    EXPECT_EQ(occurrenceOf(elements({"me-B1"}) + threads({"th-B3"})), "B3");
    EXPECT_THAT(log.lines(), ElementsAre("Error: Invalid instance tag\n"));
    EXPECT_EQ(occurrenceOf(threads({"th-B1"})), "0");
    EXPECT_EQ(resolve("#DRAVO(VZTag-doc/part[@name='node-B1']/type[@id='QN'])"), "");
}

TEST_F(Ngid, AnOccurrenceNeedsAReferenceAndAWorkPart) {
    EXPECT_EQ(occurrenceOf(threads({"th-FL", "th-B2"})), "B2 in flange");
    load(R"(<ExternalReference id="ext" NGID="$$NGID=__PLM_INST_TH_UID\0th-B3"/>)"
         R"(<LocatorRef id="lost" contextRef="#absent"/><LocatorRef id="odd" contextRef="#lost"/>)");
    EXPECT_EQ(DRAVO_object_get_partOcc(byId("ext")), tagOf("B3"));
    for (const char* id : {"lost", "odd"}) EXPECT_EQ(DRAVO_object_get_partOcc(byId(id)), NULL_TAG);
    EXPECT_EQ(DRAVO_object_get_partOcc(nullptr), NULL_TAG);
    EXPECT_THAT(log.assertions(), ElementsAre(HasSubstr("h.IsObject ( )")));

    CONTEXT_set_work_part_quiet(NULL_TAG);
    EXPECT_EQ(DRAVO_object_get_partOcc(byId("ext")), NULL_TAG);
    EXPECT_EQ(log.assertions().back(), "No work part when trying to ResolvePartOcc");
}

TEST_F(Ngid, TheNativeValuesAreThoseOfTheFirstChainThatHasAny) {
    EXPECT_THAT(nativeValues(cadInstances({"a"})), IsEmpty());
    setDataManagerMode(false);
    const std::pair<std::string, Texts> cases[] = {
        {cadInstances({"a", " b "}) + cadInstances({"c"}), {"a", "b"}},
        {threads({"t"}) + nodes({"lost"}) + cadInstances({"c"}) + nodes({"n"}), {"c", "n"}},
        {record("<chain>=QN_PROP_NAME", {"m"}) + nodes({"n"}), {"m", "n"}},
        {cadInstances({}) + cadInstances({"c"}), {"c"}},
        {record("=__CAD_INST_UID", {"a"}), {}},
        {"$$NGID<chain>", {}},
    };
    for (const auto& [ngid, values] : cases) EXPECT_EQ(nativeValues(ngid), values) << ngid;
}

using VZTag = Ngid;

TEST_F(VZTag, InAnOccurrenceItTakesOneComponent) {
    const Case cases[] = {
        {"face[@id=' +7mm']", "B3, ShankFace"},
        {"group[@id='1']", "B3, fasteners"},
        {"body[@id='1']/face[@id='7']", ""},
        {"edge[@id='7']", "error: VZTagDOCAdapter: Could not resolve prototype in LocateObjects"},
        {"face[@id='4294967303']", "error: VZTagDOCAdapter: Could not resolve prototype in LocateObjects"},
        {"face", "error: VZTagDOCAdapter: Could not obtain secondaryKey from component string"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(find(path, threads({"th-B3"})), expected) << path;
}

TEST_F(VZTag, WithoutAnOccurrenceItStartsFromANode) {
    setVisualisationId(tagOf("Shank"), "type", 0);
    const Case cases[] = {
        {"part[@name='bolt']/face[@id='7']", "0, ShankFace"},
        {"part[@name='bolt']//body[@id='2']/face[@id='7']", "0, ShankFace"},
        {"part[@name='node-B2']/type[@id='qn']", "0, B2"},
        {"part[@name='bolt']/face[@id='8']", ""},
        {"part[@name='nut']/face[@id='7']", ""},
        {"part[@name='bolt']/group[@id='1']", ""},
        {"part[@name='bolt']/type[@id='other']", ""},
        {"type[@id='QN']", ""},
        {"part[@name='bolt']/body/face[@id='7']",
         "error: VZTagDOCAdapter: Could not obtain primaryKey from component string"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(resolve("#DRAVO(VZTag-doc/" + path + ")"), expected) << path;
}

TEST_F(VZTag, StandsInForAnotherFormatWithThePartThatTheContextNames) {
    setDataManagerMode(false);
    const std::string levels = "#DRAVO(DRAVO-doc/ext/NGID-doc/QN-doc/";
    const auto substituted = [&](const std::string& path, const std::string& instance) {
        return resolve(locator(levels + path + ")", cadInstances({"pump.asm", instance}) + threads({"th-B2"})),
                       "QN=VZTag");
    };
    EXPECT_EQ(substituted("face[@id='7']", "bolt.part;1;0:"), "0 for B2, ShankFace for B2");
    EXPECT_EQ(substituted("face[@id='7']", "bolt.asm;2"), "0 for B2, ShankFace for B2");
    EXPECT_EQ(substituted("part[@name='bolt']/face[@id='7']", "nut.part"), "0 for B2, ShankFace for B2");
    EXPECT_EQ(substituted("face[@id='7']", "nut.part"), "");
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST_F(VZTag, ThePartInfoDoesNotOutliveAResolutionThatRaises) {
    const std::string refused = folder.write("refused.prt", "");
    KQR::Model::createPart(refused, KQR::Model::LoadState::Unloaded, [](tag_t) -> bool { ERROR_exception(4711); });
    dravo_api::Object* raising = locator(refused + "#DRAVO(KQPrt-doc/ZJ-doc)", cadInstances({"bolt"}));
    EXPECT_EQ(kqtest::raisedCode([&] { resolve(raising, "QN=VZTag"); }), 4711);
    EXPECT_EQ(resolve("#DRAVO(VZTag-doc/face[@id='7'])"), "");

    VZTagDOCAdapter::NGIDSetPartInfo("bolt");
    EXPECT_EQ(resolve("#DRAVO(VZTag-doc/face[@id='7'])"), "0, ShankFace");
    EXPECT_TRUE(VZTagDOCAdapter::NGIDGetPartInfo().empty());
}

}  // namespace
