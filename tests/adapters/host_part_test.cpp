/*
 * Resolves `KQPrt-doc` URIs against a small gearbox assembly and compares the tags, kernel names
 * or error texts that come back. The helpers spell control strings from live tags, and tagsOf
 * flattens both handle formats into one list that can be compared. A URI that starts with a file
 * name opens that part, while one without falls to the work part, here the gearbox assembly. Since
 * resolving may load parts, several tests also watch the loader callback, the update lock and the
 * log.
 */
#include "adapters/adapter_fixture.h"

namespace {

using namespace kqtest;
using KQR::Model::LoadState;
using testing::ElementsAre;
using testing::IsEmpty;

std::string occ(tag_t occurrence) {
    return "occ[@id='" + std::to_string(TAG_ask_sub_file_id_of_tag(occurrence)) + "']";
}

// The id joins the dm name and the sub-file id with an underscore, so dm RM and id 999 give
// `handle[@id='RM_999']`. An id with a second underscore, such as RM_5_6, is refused.
std::string handle(tag_t object) {
    return std::string{"handle[@id='"} + TAG_ask_name_of_dm(TAG_ask_dm_of_tag(object)) + "_" +
           std::to_string(TAG_ask_sub_file_id_of_tag(object)) + "']";
}

/// The tag of a "TAG" handle, or the two of an "OCC_TAG" handle, for each handle.
std::vector<tag_t> tagsOf(const Resolution& found) {
    std::vector<tag_t> tags;
    for (const dravo_api::Handle& each : found.handles) {
        // The formats keep their data differently. OCC_TAG points to two tags, the object and then
        // its occurrence; otherwise the pointer value is itself the tag and must not be
        // dereferenced.
        if (each.GetFormat() == "OCC_TAG") {
            const auto* pair = static_cast<const tag_t*>(each.GetData());
            tags.insert(tags.end(), pair, pair + 2);
        } else {
            tags.push_back(static_cast<tag_t>(reinterpret_cast<std::uintptr_t>(each.GetData())));
        }
    }
    return tags;
}

class HostPart : public AdapterTest {
protected:
    Resolution inWorkPart(const std::string& control) { return resolve("#DRAVO(KQPrt-doc/" + control + ")"); }

    const Gearbox host{folder};
    const std::string gearFile = folder.path("gear.prt");
};

TEST_F(HostPart, ALevelNamesAPartAnOccurrenceOrAnObject) {
    // An occurrence alone fills both places of its pair, while an object behind one is followed by
    // that occurrence. For `prom`, substr(3) turns `occ[@id='5']` into `[@id='5']`, so the same id
    // serves under another level name, and the object is then given as faceOccurrence rather than
    // face.
    const std::pair<std::string, std::vector<tag_t>> cases[] = {
        {"#DRAVO(KQPrt-doc)", {host.assembly}},
        {gearFile, {host.gear}},
        {gearFile + "#DRAVO(KQPrt-doc/" + handle(host.feature) + ")", {host.feature}},
        {"#DRAVO(KQPrt-doc/" + occ(host.gearOccurrence) + ")", {host.gearOccurrence, host.gearOccurrence}},
        {"#DRAVO(KQPrt-doc/" + occ(host.gearOccurrence) + "/" + handle(host.face) + ")",
         {host.face, host.gearOccurrence}},
        {"#DRAVO(KQPrt-doc/prom" + occ(host.gearOccurrence).substr(3) + "/" + handle(host.faceOccurrence) + ")",
         {host.faceOccurrence, host.gearOccurrence}},
        // The ZJ level passes these on, and must release them as what they are.
        {gearFile + "#DRAVO(KQPrt-doc/ZJ-doc)", {host.gear}},
        {"#DRAVO(KQPrt-doc/" + occ(host.gearOccurrence) + "/ZJ-doc)", {host.gearOccurrence, host.gearOccurrence}},
    };
    for (const auto& [uri, tags] : cases) EXPECT_EQ(tagsOf(resolve(uri)), tags) << uri;
    EXPECT_TRUE(log.empty());
}

TEST_F(HostPart, ABodyCarriesItsPartAndItsOccurrenceToTheEntitiesInIt) {
    const std::string body = "ZJ/B" + std::to_string(host.body);
    // The starts leave the bracket open for the loop to close. After `transient`, in either letter
    // case, B and P carry the tags of a body and an occurrence; without it, B1 is a body id within
    // the part.
    const std::pair<std::string, tag_t> cases[] = {
        {gearFile + "#DRAVO(KQPrt-doc/transient/" + body, NULL_TAG},
        {gearFile + "#DRAVO(KQPrt-doc/TRANSIENT/P" + std::to_string(host.gearOccurrence) + "/" + body,
         host.gearOccurrence},
        {gearFile + "#DRAVO(KQPrt-doc/ZJ/B1", NULL_TAG},
    };
    for (const auto& [start, expectedOccurrence] : cases) {
        const Resolution found = resolve(start + "/ZJ-doc/body/face[@id='8'])");
        ASSERT_THAT(found.names(), ElementsAre("bore")) << start;
        tag_t occurrence = NULL_TAG;
        EXPECT_EQ(found.record().getOccurrence(&occurrence), expectedOccurrence != NULL_TAG);
        EXPECT_EQ(occurrence, expectedOccurrence);
        EXPECT_EQ(found.record().getPartTag(), host.gear);
    }
}

TEST_F(HostPart, ABodyIdIsLookedUpInTheOccurrencesPartAndMayMatchNothing) {
    EXPECT_THAT(inWorkPart(occ(host.gearOccurrence) + "/ZJ/B1/ZJ-doc/body").names(), ElementsAre("Gear"));
    // B2 is well formed but matches no body of the gear, so the answer is empty without an error.
    // A malformed id such as `ZJ/7` is an error instead.
    const Resolution found = inWorkPart(occ(host.gearOccurrence) + "/ZJ/B2");
    EXPECT_THAT(found.formats(), IsEmpty());
    EXPECT_THAT(found.errors(), IsEmpty());
}

TEST_F(HostPart, InInteroperabilityModeTheKernelLevelAsksItForAStreamWhichItHasNot) {
    KQR::Model::setInteropMode(true);
    const Resolution found = inWorkPart("transient/ZJ/B" + std::to_string(host.body) + "/ZJ-doc/body");
    EXPECT_THAT(found.formats(), IsEmpty());
    EXPECT_THAT(found.errors(), IsEmpty());
}

TEST_F(HostPart, ABadControlStringGetsItsErrors) {
    const auto quoting = [](const char* message) {
        // The inner lambda copies the message pointer, which stays valid because the messages are
        // string literals. badBody("7") gives `Unsupported body ID string: "7"`.
        return [=](const std::string& component) { return std::string{message} + ": \"" + component + '"'; };
    };
    const auto badBody = quoting("Unsupported body ID string");
    const auto badOccurrence = quoting("Invalid OCC ID string");
    const auto unresolved = quoting("Unable to resolve reference to VZ entity");
    const std::string face = "B" + std::to_string(host.face);
    const std::string noPartOccurrence = std::to_string(TAG_ask_sub_file_id_of_tag(host.faceOccurrence));

    // Errors are compared whole and in order. A path that ends before its body id is reported with
    // nothing between the quotes, as for `transient`. In `occ[@id='a/b']` the slash inside the
    // quotes does not split the component, and the id, not being a number, is looked up as 0,
    // which gives two errors.
    const std::pair<std::string, Texts> cases[] = {
        {"transient", {badBody("")}},
        {"transient/P" + std::to_string(host.gearOccurrence), {badBody("")}},
        {"ZJ", {badBody("")}},
        {"ZJ/7", {badBody("7")}},
        {"transient/ZJ/B999999", {badBody("B999999")}},
        {"transient/ZJ/" + face, {badBody(face)}},
        {"transient/P999999/ZJ/B1", {badOccurrence("P999999")}},
        {"occ[@name='1']", {badOccurrence("occ[@name='1']")}},
        {"occ[@id='1", {badOccurrence("occ[@id='1")}},
        {"occ[@id='a/b']", {"Failed to resolve part occ for sub file ID: 0", badOccurrence("occ[@id='a/b']")}},
        {occ(host.faceOccurrence),
         {"Failed to resolve part occ for sub file ID: " + noPartOccurrence, badOccurrence(occ(host.faceOccurrence))}},
        {"handle", {"Unable to locate ID in context component: \"handle\"", unresolved("handle")}},
        {"handle[@id='RM_5_6']",
         {"There should be 2 components for ID: \"handle[@id='RM_5_6']\"", unresolved("handle[@id='RM_5_6']")}},
        {"handle[@id='RM_999']", {unresolved("handle[@id='RM_999']")}},
        {occ(host.gearOccurrence) + "/feature[@id='3']", {unresolved("feature[@id='3']")}},
    };
    // The pair is taken by value, because the prefix is inserted into the texts and the table is
    // const.
    for (auto [control, errors] : cases) {
        for (std::string& error : errors) error.insert(0, "KQPrtAdapter: ");
        const Resolution found = inWorkPart(control);
        EXPECT_EQ(found.errors(), errors) << control;
        EXPECT_THAT(found.formats(), IsEmpty()) << control;
    }
}

TEST_F(HostPart, APartFileIsLoadedOnceUnderTheUpdateLock) {
    std::vector<bool> lockedAtLoad;
    // The folder name holds a space and a #, the character that also begins a control string, so
    // the path is resolved through PART_ask_uri_for_filename and not as it stands.
    const std::string file = folder.write("odd #1/shaft.prt", "");
    const tag_t shaft = KQR::Model::createPart(file, LoadState::Unloaded, [&](tag_t) {
        lockedAtLoad.push_back(KQR::Model::isUpdateLocked());
        return true;
    });
    // The loader adds an entry at each load, so a single `true` shows that the lock was held and
    // that the second round loaded nothing.
    for (int i = 0; i < 2; ++i) EXPECT_THAT(tagsOf(resolve(PART_ask_uri_for_filename(file))), ElementsAre(shaft));
    EXPECT_THAT(lockedAtLoad, ElementsAre(true));
    EXPECT_FALSE(KQR::Model::isUpdateLocked());
}

TEST_F(HostPart, APartFileThatDoesNotLoadIsReported) {
    const std::string refused = folder.write("refused.prt", "");
    // The first path has no file, the second a file without a part behind it. Both give the same
    // error, but the log notes just the second.
    for (const std::string& file : {folder.path("missing.prt"), refused}) {
        EXPECT_THAT(resolve(file).errors(),
                    ElementsAre("KQPrtAdapter: Failed to load VZ part for URI: \"" + file + '"'));
    }
    EXPECT_THAT(log.notes(), ElementsAre("Failed to load part " + refused + " \n"));

    // Unlike a load that merely fails, an error raised by the loader leaves resolve with its code,
    // and the lock must be released on that way too.
    KQR::Model::createPart(refused, LoadState::Unloaded, [](tag_t) -> bool { ERROR_exception(4711); });
    EXPECT_EQ(raisedCode([&] { resolve(refused); }), 4711);
    EXPECT_FALSE(KQR::Model::isUpdateLocked());
}

TEST_F(HostPart, ThePartOfAnOccurrenceIsLoadedFullyBeforeItIsSearched) {
    struct Case {
        LoadState state;
        KQR::Model::PartLoader loader;
        Texts errors;
    };
    const Case cases[] = {
        {LoadState::Unloaded, {}, {}},
        {LoadState::Partial, {}, {}},
        {LoadState::Unloaded, [](tag_t) { return false; }, {"KQPrtAdapter: Failed to fully load part"}},
        {LoadState::Partial,
         [](tag_t) -> bool { throw 1; },
         {"KQPrtAdapter: Exception occurred while trying to fully load part"}},
    };
    for (const auto& [state, loader, errors] : cases) {
        const tag_t shaft = KQR::Model::createPart(folder.path("shaft.prt"), state, loader);
        // The feature is added before the part is fully loaded, so its handle can be spelled in
        // advance; the search reaches it when the load succeeds.
        const tag_t keyway = KQR::Model::addFeature(shaft, "Keyway");
        const tag_t occurrence = KQR::Model::addComponent(host.assembly, shaft).partOccurrence;

        const Resolution found = inWorkPart(occ(occurrence) + "/" + handle(keyway));
        EXPECT_EQ(found.errors(), errors);
        EXPECT_EQ(found.handles.size(), errors.empty() ? 1u : 0u);
        EXPECT_EQ(KQR::Model::loadStateOf(shaft), errors.empty() ? LoadState::Full : state);
        EXPECT_FALSE(KQR::Model::isUpdateLocked());
    }
}

TEST_F(HostPart, WithoutAWorkPartALevelWithoutAFileNamesNothing) {
    CONTEXT_set_work_part_quiet(NULL_TAG);
    EXPECT_THAT(resolve("#DRAVO(KQPrt-doc)").formats(), IsEmpty());
    EXPECT_THAT(log.assertions(), ElementsAre("Always condition false: partTag != ((tag_t)0)"));
}

}  // namespace
