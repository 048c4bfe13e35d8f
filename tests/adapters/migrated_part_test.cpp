/*
 * Walks paths below a migrated pump assembly and compares a text description of what is found, or
 * the exact error. A path is worked off one component at a time, each starting from what the one
 * before it found, and an occurrence entered on the way stays attached to the later answers. Most
 * tests go through URIs by way of find, expectFound and expectErrors; recordOf serves where the
 * tags themselves matter. The last tests send LOCATE and DESTROY to an adapter directly, including
 * derived adapters that replace single steps of the walk.
 */
#include "adapters/data_management_fixture.h"
#include "dravo_api/Adapter.h"
#include "kqdravo/adapters.h"

namespace {

using namespace KQR::Model;
using namespace dravo_api;
using testing::Contains;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pointwise;

struct Case {
    // The path is relative to the pump. The other text is the whole description, or for
    // expectErrors the message without its prefix; an empty description means that nothing was
    // found and no error arose.
    std::string path;
    std::string expected;
};

class MigratedPart : public kqtest::DataManagementTest {
protected:
    // pumpLevels leaves its bracket open, and the one added here closes the URI.
    static std::string inPump(const std::string& path) { return std::string{pumpLevels} + "/" + path + ")"; }

    std::string find(const std::string& path) { return resolve(inPump(path)); }

    void expectFound(std::initializer_list<Case> cases) {
        for (const auto& [path, expected] : cases) EXPECT_EQ(find(path), expected) << path;
    }

    void expectErrors(std::initializer_list<Case> cases) {
        for (const auto& [path, message] : cases) EXPECT_EQ(find(path), "error: KQVZMIGPRTAdapter: " + message) << path;
    }

    // Gives the raw record for tests that compare tags or positions. When nothing resolves, the
    // check fails but the test goes on with an empty record.
    DRAVO_handle_record_s recordOf(const std::string& path) {
        DRAVO_handle_record_s record{};
        EXPECT_TRUE(DRAVO_object_resolve_uri(inPump(path).c_str(), &record)) << path;
        return record;
    }

    // Some messages quote the tag of an object, which is known just at run time, so it is looked
    // up by name.
    std::string number(const std::string& name) const { return std::to_string(tagOf(name)); }
};

TEST_F(MigratedPart, EachComponentFindsItsObject) {
    // The id of an arrangement matches in any letter case, unlike that of an occurrence. The label
    // L1 means a different curve in the pump and in the bolt, so the part entered last decides. A
    // feature label may stand for several objects, as F1 in B1 does. The pump itself has no F1,
    // and the walk then ends without an error and without looking at the rest of the path.
    expectFound({
        {"OCC[@id='FL']", "FL"},
        {"occ[@label='FL']/OCC[@id='B2']", "B2"},
        {"INST[@id='B3']", "B3 instance"},
        {"INST[@id='B3']/OCC[@id='B1']", "B1"},
        {"ARRNG[@id='STRIPPED']", "stripped"},
        {"ARRNG[@id='Stripped']/OCC[@id='B3']", "B3"},
        {"ARRNG[@id='Open']/OCC[@id='B2']", "B2"},
        {"ARRNG[@id='Open']/INST[@id='FL']", "FL instance"},
        {"WIREFRAME[@id='L1']", "promotedAxis"},
        {"OCC[@id='B1']/WIREFRAME[@id='L1']", "axis in B1"},
        {"OCC[@id='B3']/WIREFRAME[@id='L1']", "promotedAxis in B3"},
        {"OCC[@id='B3']/REFGEOM[@id='A1']", "rim in B3"},
        {"OCC[@id='B1']/FEATURE[@id='F1']", "thread, chamfer"},
        {"FEATURE[@id='F1']/never examined", ""},
        {"ATTR[@id='MATL']", "pump.Material=bronze"},
        {"OCC[@id='B1']/FEATURE[@id='F1']/ATTR[@id='Pitch']", "thread.Pitch=1.5"},
        {"GROUP[@id='G2']", "outlet"},
        {"CONSTR[@id='C1']", "mate"},
        {"OCC[@id='FL']/CONSTR[@id='C2']", "boltCircle"},
    });
}

TEST_F(MigratedPart, ADatumSystemGivesItsComponents) {
    const std::string seat = "OCC[@id='B2']/REFGEOM[@id='CS1']/";
    // One axis is taken away to show that a missing component gives an empty answer while the
    // others are still found.
    remove(tagOf("y"));
    // Component names match in any letter case. After `origin` the path can go on to `zaxis` of
    // the same datum system. Reached through a feature instead of REFGEOM, the answer comes
    // without the occurrence.
    expectFound({{seat + "origin", "origin in B2"},
                 {seat + "XYPlane", "xy in B2"},
                 {seat + "yzplane", "yz in B2"},
                 {seat + "zxplane", "zx in B2"},
                 {seat + "xaxis", "x in B2"},
                 {seat + "yaxis", ""},
                 {seat + "origin/zaxis", "z in B2"},
                 {"OCC[@id='B2']/FEATURE[@id='F2']/zaxis", "z"}});
}

TEST_F(MigratedPart, ItsBodiesLeadOnToKernelEntities) {
    // `Flat` asks for a different set of bodies: B1 gives Shank and Blank without it, and just
    // Blank with it. The pump has no flat bodies, which is an empty answer and not an error. B3
    // shows bodies of the pump without `Flat` and of the bolt with it.
    expectFound({
        {"MIGRATE/MAPZJ/ZJ-doc/body", "Housing Cut of pump"},
        {"OCC[@id='B1']/migrate/mapzj/ZJ-doc/body", "Shank Blank of bolt in B1"},
        {"OCC[@id='B2']/MIGRATE/MAPZJ/ZJ-doc/body[@index='0']/face[@id='7']", "ShankFace of bolt in B2"},
        {"OCC[@id='B1']/MIGRATE/MAPZJ/Flat/ZJ-doc/body", "Blank of bolt in B1"},
        {"OCC[@id='B3']/MIGRATE/MAPZJ/ZJ-doc/body/face", "CutFace of pump in B3"},
        {"OCC[@id='B3']/MIGRATE/MAPZJ/Flat/ZJ-doc/body", "Blank of bolt in B3"},
        {"MIGRATE/MAPZJ/Flat", ""},
        {"MIGRATE/MAPZJ", "kind 0, kind 0"},
    });
    // Looking into the bolt must not leave another part as work part or root part.
    EXPECT_EQ(CONTEXT_ask_work_part(), pump);
    EXPECT_EQ(CONTEXT_ask_root_part(), pump);
}

TEST_F(MigratedPart, AComponentIsLoadedWhenThePathEntersIt) {
    // The body is made by the loader itself, so finding Ring later proves that the load took
    // place.
    const tag_t seal = named("seal", createPart("seal/A", LoadState::Unloaded,
                                                [&](tag_t part) { return addBody(part, "Ring") != NULL_TAG; }));
    const tag_t broken =
        createPart("broken/A", LoadState::Partial, [](tag_t) -> bool { ERROR_exception(errorInternal); });
    withText(named("S", addComponent(pump, seal).partOccurrence), "KQII_IOP_BEXA_LABEL", "S");
    withText(addComponent(pump, broken).partOccurrence, "KQII_IOP_BEXA_LABEL", "X");

    // Naming the occurrence does not load its part; a further component below it does.
    EXPECT_EQ(find("OCC[@id='S']"), "S");
    EXPECT_EQ(loadStateOf(seal), LoadState::Unloaded);
    EXPECT_EQ(find("OCC[@id='S']/MIGRATE/MAPZJ/ZJ-doc/body"), "Ring of seal in S");
    expectErrors({{"OCC[@id='X']/FEATURE[@id='F1']", "Exception occurred while trying to fully load part"}});
    EXPECT_FALSE(isUpdateLocked());
    // Entered as a part of its own, without an occurrence, the broken part fails in the same way.
    // The error raised by the loader becomes a message and does not leave resolve.
    EXPECT_EQ(resolve("#DRAVO(ZW-doc/@DB/broken/A/VZMGPRT-doc/CONSTR[@id='C1'])"),
              "error: KQVZMIGPRTAdapter: Exception occurred while trying to fully load part");
}

TEST_F(MigratedPart, AFaultyPathSaysWhereItStopped) {
    // The message names the component where the walk stopped, so `MIGRATE/Flat` is reported as
    // MIGRATE because MAPZJ has to follow it. Two slashes in a row make an empty component, which
    // is an error as well. An instance is neither a part nor an occurrence, so nothing can be
    // looked up below it, though an OCC can follow it. The two spaces after `id:` in some texts
    // are part of what is compared.
    expectErrors({
        {"Migrate", "Incomplete context provided: Migrate"},
        {"MIGRATE/Flat", "Incomplete context provided: MIGRATE"},
        {"OCC", "Unable to locate ID in context component: OCC"},
        {"OCC[@id='B1']//origin", "Unable to locate ID in context component: "},
        {"OCCC[@id='B1']", "Unsupported context encountered: OCCC[@id='B1']"},
        {"ATTR[@id='MATL']/origin", "Unsupported format for parent handle: VZ_ATTR"},
        {"MIGRATE/MAPZJ/origin", "Unsupported format for parent handle: ZJBODY"},
        {"OCC[@id='b1']", "Unable to locate Part tag for OCC with id:  b1"},
        {"INST[@id='B1']", "Unable to locate Part tag for INST with id:  B1"},
        {"ARRNG[@id='Stripped']/OCC[@id='B1']", "Unable to locate Part OCC tag with id:  B1"},
        {"ARRNG[@id='Shut']", "Unable to locate arrangement with ID: Shut"},
        {"GROUP[@id='G1']/OCC[@id='B1']", "Unsupported object type. Cannot get OCC part"},
        {"INST[@id='B3']/WIREFRAME[@id='L1']", "Objects that are not parts or occurrences are not supported"},
        {"WIREFRAME[@id='A1']", "Unable to locate construction geometry with ID: A1"},
        {"GROUP[@id='G3']", "Unable to locate group with ID: G3"},
        {"CONSTR[@id='C3']", "Unable to locate constraint with ID: C3"},
        {"ATTR[@id='Pitch']", "Unable to locate attribute Pitch on entity with tag: " + number("pump")},
        {"OCC[@id='FL']/MIGRATE/MAPZJ/ZJ-doc/body", "Unable to locate migrated geometry"},
        {"OCC[@id='B1']/FEATURE[@id='F1']/origin",
         "Resolution to the components of entities that are not of type datum csys feature is not supported: " +
             number("thread")},
    });
}

TEST_F(MigratedPart, ADamagedPartIsAnErrorAndLeavesTheHostAsItWas) {
    // The bolt keeps its record of migrated geometry while one of the bodies is gone, so the
    // search breaks off in the middle.
    remove(tagOf("Blank"));
    expectErrors({{"OCC[@id='B1']/MIGRATE/MAPZJ", "An error occurred while looking for migrated geometry in part:"}});
    // The error that the caller sees ends at `part:`, and the tag of the part appears in the log
    // note alone.
    EXPECT_THAT(log.notes(),
                Contains("An error occurred while looking for migrated geometry in part: " + number("bolt")));
    // The search failed halfway, and both parts must still be set back to the pump.
    EXPECT_EQ(CONTEXT_ask_work_part(), pump);
    EXPECT_EQ(CONTEXT_ask_root_part(), pump);

    // Here the failure is reported as a label that was not found, and the log alone tells that
    // there was an exception.
    remove(tagOf("rim"));
    expectErrors({{"OCC[@id='B1']/REFGEOM[@id='A1']", "Unable to locate construction geometry with ID: A1"}});
    EXPECT_THAT(log.notes(), Contains("Exception while looking for geometry with label A1"));
}

TEST_F(MigratedPart, ALabelIsFollowedToWhereItIsNow) {
    EXPECT_EQ(find("OCC[@id='B1']"), "B1");
    // Two occurrences now carry the label B1. The one found before still answers, and B3 is no
    // longer a valid label.
    withText(tagOf("B3"), "KQII_IOP_BEXA_LABEL", "B1");
    EXPECT_EQ(find("OCC[@id='B1']"), "B1");
    expectErrors({{"OCC[@id='B3']", "Unable to locate Part tag for OCC with id:  B3"}});
    // This takes the first B1 away with it, so the next lookup must not return the remembered tag
    // but search again and come to B3.
    remove(tagOf("FL instance"));
    EXPECT_EQ(find("OCC[@id='B1']"), "B3");
    // A failed lookup is not remembered: the same label is found as soon as an occurrence carries
    // it.
    expectErrors({{"OCC[@id='new']", "Unable to locate Part tag for OCC with id:  new"}});
    withText(tagOf("B3"), "KQII_IOP_BEXA_LABEL", "new");
    EXPECT_EQ(find("OCC[@id='new']"), "B3");
}

TEST_F(MigratedPart, AnInstanceOrAnArrangedOccurrenceGivenALabelLaterAnswersBeforeTheOneFoundFirst) {
    EXPECT_EQ(find("INST[@id='B3']"), "B3 instance");
    EXPECT_EQ(find("ARRNG[@id='Stripped']/OCC[@id='B3']"), "B3");
    // FL and B3 now share the label, and FL answers although B3 was found first. This is the
    // opposite of a plain OCC lookup, where the earlier find wins.
    withText(tagOf("FL instance"), "KQII_IOP_BEXA_LABEL", "B3");
    withText(tagOf("FL"), "KQII_IOP_BEXA_LABEL", "B3");
    EXPECT_EQ(find("INST[@id='B3']"), "FL instance");
    EXPECT_EQ(find("ARRNG[@id='Stripped']/OCC[@id='B3']"), "FL");
}

TEST_F(MigratedPart, PromotedGeometryThatIsOnlyAnOccurrenceIsPassedOver) {
    const kqtest::ScopedCheckingLevel checking;
    // Adds a second candidate for A1 below B3 that exists just as an occurrence. The search must
    // skip it, which leaves an assertion in the log, and still come to the rim.
    asGeometry(addOccurrence(tagOf("B3"), tagOf("rim")), "A1");
    EXPECT_EQ(find("OCC[@id='B3']/REFGEOM[@id='A1']"), "rim in B3");
    EXPECT_THAT(log.assertions(), ElementsAre("false"));
}

TEST_F(MigratedPart, AConnectorIsMadeOnceWhereItsHelpPointSays) {
    const struct {
        std::string curve, point;
        // The bolt takes the coordinates in thousandths and moves a help point onto its curve. For
        // the line, 700,0,500 becomes 0.7, 0, 0.5 and lands at 0, 0, 0.5. For the circle, -6000
        // 8000 0 becomes -6, 8, 0 at distance 10 from the axis and is drawn in to radius 5 at the
        // height of the circle, giving -3, 4, 2. A center point takes the centre of the curve, and
        // without a curve the help point is used as it is.
        EVC_position_t position;
    } cases[] = {
        {"WIREFRAME[@id='L1']/", "PT[@id='a'][@help='700,0,500']", {0, 0, 0.5}},
        {"WIREFRAME[@id='A1']/", "PT[@id='b'][@other='1'][@HELP='-6000 8000 0']", {-3, 4, 2}},
        {"WIREFRAME[@id='A1']/", "PT[@id='c'][@center='0,0,0']", {0, 0, 2}},
        {"", "PT[@id='d'][@help='1000,2000,3000']", {1, 2, 3}},
    };
    // The numbers may be parted by commas or spaces, the attribute name may be in capitals, and an
    // unknown attribute is passed over.
    for (const auto& [curve, point, position] : cases) {
        const DRAVO_handle_record_s made = recordOf("OCC[@id='B1']/" + curve + point);
        EXPECT_THAT(positionOf(made.tag), Pointwise(DoubleNear(1e-12), position)) << point;
        // The connector is made in the bolt itself, and the occurrence is kept beside it in the
        // record. B2 shows the same bolt, so the same path through it must find this connector and
        // not make another.
        EXPECT_EQ(made.occurrenceTag, tagOf("B1"));
        EXPECT_EQ(PART_ask_part_of_object(made.tag), bolt);
        EXPECT_EQ(geometryTypeOf(made.tag), "WFConnector");
        EXPECT_EQ(recordOf("OCC[@id='B2']/" + curve + point).tag, made.tag);
    }
}

TEST_F(MigratedPart, AConnectorNextToTheEndOfItsCurveIsOnIt) {
    // The line runs from 0 to 1, and the pump takes the numbers unscaled, unlike the bolt. A point
    // 1e-11 from an end is moved onto the end, while one 1e-9 away stays where it is. The
    // comparison is exact, because a tolerance would hide the difference.
    const std::pair<std::string, double> cases[] = {
        {"0.00000000001", 0}, {"0.99999999999", 1}, {"0.999999999", 0.999999999}};
    for (const auto& [height, expected] : cases) {
        EXPECT_EQ(positionOf(recordOf("WIREFRAME[@id='L1']/PT[@help='0,0," + height + "']").tag)[2], expected);
    }
}

TEST_F(MigratedPart, AConnectorThatCannotBeMadeIsAnError) {
    // Both ends of this line are the same point, so it can be found by its label but no point can
    // be placed on it.
    asGeometry(addLine(pump, {{1, 1, 1}, {1, 1, 1}}), "dot");
    // A connector needs a help or center attribute with three numbers, and a wrong center is
    // reported with the text for help points too. Behind another component, that one must be a
    // curve, which the group inlet is not, and a center point needs a curve that has a centre.
    expectErrors({
        {"PT[@id='p']", "Failed to create a smart point for WFConnector ID: p"},
        {"PT[@id='p'][@help='1,2']", "The Help point information is incomplete:1,2"},
        {"PT[@center='1,2,x']", "The Help point information is incomplete:1,2,x"},
        {"GROUP[@id='G1']/PT[@help='1,2,3']", "Unable to create a curve pointer for given curve: " + number("inlet")},
        {"WIREFRAME[@id='L1']/PT[@center='1,2,3']",
         "Center point connectors are supported only for circles,arcs and conics"},
        {"WIREFRAME[@id='dot']/PT[@help='1,2,3']",
         "The following error occurred while creating a smart point:" + ERROR_decode(EVC_error_invalid_parameter)},
    });
}

TEST_F(MigratedPart, EachAnswerHasItsOwnAttributeWhichOutlivesTheDocument) {
    auto* document = load(R"(<LocatorRef id="r" locationRef=")" + inPump("ATTR[@id='MATL']") + R"("/>)");
    DRAVO_handle_record_s first;
    DRAVO_handle_record_s second;
    // Resolving the same attribute twice must give two separate objects, or freeing the first
    // would take the data away from the second.
    ASSERT_TRUE(DRAVO_object_resolve_attribute(byId("r"), "locationRef", &first));
    ASSERT_TRUE(DRAVO_object_resolve_attribute(byId("r"), "locationRef", &second));
    DRAVO_free_handle(&first);
    EXPECT_EQ(first.data, nullptr);
    close(document);
    // The second answer is read after its twin has been freed and the document closed, so it
    // depends on neither.
    EXPECT_EQ(describe(second), "pump.Material=bronze");
    DRAVO_free_handle(&second);
}

TEST_F(MigratedPart, AKernelLevelBehindSomethingElseIsAnErrorAndLeaksNothing) {
    // These errors lack the prefix of the adapter, because they come from the kernel level, which
    // cannot use the format of the handle passed to it.
    expectFound({
        {"ATTR[@id='MATL']/ZJ-doc/body", "error: Unrecognized handle format VZ_ATTR"},
        {"OCC[@id='B1']/WIREFRAME[@id='L1']/ZJ-doc/body", "error: Unrecognized handle format OCC_TAG"},
    });
}

/// What only a translator's own requests can show: the SDK sends each adapter one LOCATE, with an empty result.
TEST_F(MigratedPart, AnAdapterKeepsItsOccurrenceAndItsCallersErrors) {
    const std::unique_ptr<Plugin> adapter{PluginDescriptor::GetInstance(PluginTypeAdapter, "VZMGPRT")};
    // The tag is stored in the pointer itself, so the handle owns no memory.
    const Array<Handle> part{Handle{reinterpret_cast<void*>(std::uintptr_t{pump}), "TAG"}};
    Array<Handle> located;
    Result result{ErrorCodeFailed, "earlier"};
    // One adapter gets the three paths in turn, with the pump as the start of each. The first
    // enters B1, and the second, though it names no occurrence, must still answer with an OCC_TAG.
    // The third fails and adds its error to the one that the caller had put in.
    for (const String path : {"OCC[@id='B1']", "WIREFRAME[@id='L1']", "GROUP[@id='G3']"}) {
        adapter->Process(&PluginProcessData{DRAVO_OP_ADAPTER_LOCATE}
                              .Set(PluginDataResult, &result)
                              .Set(PluginDataHandles, &part)
                              .Set(PluginDataControlString, &path)
                              .Set(PluginDataLocatedHandles, &located));
    }
    ASSERT_EQ(located.size(), 2u);
    EXPECT_EQ(located[1].GetFormat(), "OCC_TAG");
    EXPECT_EQ(result.GetMessage(), "earlier");
    EXPECT_EQ(result.GetErrors().size(), 2u);
    // The located handles go back to the adapter that made them, since it knows how to release
    // their data.
    adapter->Process(&PluginProcessData{DRAVO_OP_ADAPTER_DESTROY}.Set(PluginDataLocatedHandles, &located));
}

/// A host's own adapter that answers features itself, with what they start from, and finds no migrated bodies.
class AdapterOfItsOwn : public dravo_adapter::KQVZMIGPRTAdapter {
public:
    // Records the calls in order, so that the test sees which steps were handed to the overrides
    // and with which values.
    std::vector<std::string> asked;

private:
    // `current` is the object that the path has reached so far, here the occurrence and not its
    // part. The returned handle holds that tag as its pointer value.
    Result processForFeatureTag(tag_t current, const String& id, dravo_adapter::Handles& handles) override {
        asked.push_back("feature " + std::to_string(current) + " " + id.GetUTF8());
        handles.emplace_back(reinterpret_cast<void*>(std::uintptr_t{current}), "TAG");
        return {};
    }

    // Success without a handle means that there are no migrated bodies, so the walk ends with an
    // empty answer. An occurrence of 0 says that the part was entered directly.
    Result locateMigratedBrep(tag_t part, tag_t occurrence, dravo_adapter::Handles&, bool flat) override {
        asked.push_back("bodies " + std::to_string(part) + " " + std::to_string(occurrence) + (flat ? " flat" : ""));
        return {};
    }
};

TEST_F(MigratedPart, AnAdapterOfItsOwnTakesOverComponentsAndWhatTheyAskOnTheirWay) {
    const struct {
        std::string path;
        std::size_t located;
        std::string asked;
    } cases[] = {
        {"OCC[@id='B1']/FEATURE[@id='F1']", 1, "feature " + number("B1") + " F1"},
        {"MIGRATE/MAPZJ/Flat", 0, "bodies " + number("pump") + " 0 flat"},
    };
    for (const auto& [text, count, asked] : cases) {
        // A new adapter for each case keeps the records apart and carries no occurrence over from
        // the case before.
        AdapterOfItsOwn adapter;
        const Array<Handle> part{Handle{reinterpret_cast<void*>(std::uintptr_t{pump}), "TAG"}};
        Array<Handle> located;
        Result result;
        // The request holds the address of the path, so it needs a variable that lives until
        // Process has returned.
        const String path = text;
        adapter.Process(&PluginProcessData{DRAVO_OP_ADAPTER_LOCATE}
                             .Set(PluginDataResult, &result)
                             .Set(PluginDataHandles, &part)
                             .Set(PluginDataControlString, &path)
                             .Set(PluginDataLocatedHandles, &located));
        EXPECT_EQ(located.size(), count) << text;
        EXPECT_THAT(adapter.asked, ElementsAre(asked)) << text;
        adapter.Process(&PluginProcessData{DRAVO_OP_ADAPTER_DESTROY}.Set(PluginDataLocatedHandles, &located));
    }
}

/// A host's own adapter that walks a path in its own way and releases what it answered itself.
class WalkOfItsOwn : public dravo_adapter::KQVZMIGPRTAdapter {
public:
    std::vector<std::string> heard;

private:
    Result processControlStringComponents(Array<String>& components, dravo_adapter::Handles& handles) override {
        std::string walk = "walk";
        // Takes the components off the front until none is left, which tells the caller that the
        // whole path has been dealt with.
        for (; !components.empty(); components.erase(components.begin())) walk.append(" ").append(components[0]);
        heard.push_back(walk);
        // The list arrives with the start handle in it, so front() is valid. The copy makes two
        // handles, both for the same tag.
        handles.push_back(handles.front());
        return {};
    }

    void DeleteHandles(dravo_adapter::Handles& handles) override {
        // Writes down the size before clearing, so the test can tell the two lists apart. The list
        // must be emptied here, because the test expects to find both empty afterwards.
        heard.push_back("release " + std::to_string(handles.size()));
        handles.clear();
    }
};

TEST_F(MigratedPart, AnAdapterOfItsOwnWalksThePathAndReleasesTheHandles) {
    WalkOfItsOwn adapter;
    Array<Handle> loaded{Handle{reinterpret_cast<void*>(std::uintptr_t{pump}), "TAG"}};
    Array<Handle> located;
    Result result;
    const String path = "OCC[@id='B1']/FEATURE[@id='F1']";
    adapter.Process(&PluginProcessData{DRAVO_OP_ADAPTER_LOCATE}
                         .Set(PluginDataResult, &result)
                         .Set(PluginDataHandles, &loaded)
                         .Set(PluginDataControlString, &path)
                         .Set(PluginDataLocatedHandles, &located));
    EXPECT_TRUE(result.Ok());
    ASSERT_EQ(located.size(), 2u);
    EXPECT_EQ(located[1].GetData(), loaded[0].GetData());

    adapter.Process(&PluginProcessData{DRAVO_OP_ADAPTER_DESTROY}
                         .Set(PluginDataHandles, &loaded)
                         .Set(PluginDataLocatedHandles, &located));
    // A single DESTROY releases both lists through the override, first the loaded handles with one
    // entry and then the located ones with two.
    EXPECT_THAT(adapter.heard, ElementsAre("walk OCC[@id='B1'] FEATURE[@id='F1']", "release 1", "release 2"));
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(located.empty());
}

}  // namespace
