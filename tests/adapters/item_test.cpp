/*
 * Resolves `ZW-doc` item references to parts and compares the names of the parts found, an empty
 * text meaning none. A reference gives either an item id with its revision, matched against the
 * ids on a work part or against a mapping file, or a data manager name that begins with @DB, which
 * may load the part. The tests fix which source answers first, what is remembered between calls,
 * and that failures end as notes.
 */
#include "adapters/data_management_fixture.h"

namespace {

using namespace KQR::Model;
using testing::ElementsAre;
using testing::IsEmpty;

class Item : public kqtest::DataManagementTest {
protected:
    std::string partOf(const std::string& control) { return resolve("#DRAVO(ZW-doc/" + control + "/VZMGPRT-doc)"); }

    void setMapFile(const std::string& text) {
        KQR::Settings::gateway().itemToPartMapFile = folder.write("map.txt", text).c_str();
    }
};

TEST_F(Item, IsAWorkPartThatCarriesItsIds) {
    withText(withText(bolt, "KQII_DATA_MIG_ITEM_ID", "B-9"), "KQII_DATA_MIG_ITEM_VERSION_ID", "c");
    // The file maps P-1 to flange, yet the cases below expect pump, which shows that a part
    // carrying the ids goes before the file.
    setMapFile("iguid=P-1 vguid=A part=@DB/flange/A\n");
    EXPECT_EQ(partOf("item=B-9/rev=c"), "");

    setActiveWorkPart(bolt);
    // Keys may come in any letter case and order, and the last ITEM replaces an earlier one.
    // Values must match exactly, and an item without a revision finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"item=B-9/rev=c", "bolt"}, {"Eng/item=P-1/rev=A", "pump"}, {"REV=A/Item=other/ITEM=P-1", "pump"},
        {"item=p-1/rev=A", ""},     {"item=P-1/rev=c", ""},         {"item=P-1", ""},
    };
    for (const auto& [control, part] : cases) EXPECT_EQ(partOf(control), part) << control;
    EXPECT_EQ(resolve("#DRAVO(ZW-doc/item=B-9/rev=c/KQPrt-doc)"), "bolt");
}

TEST_F(Item, IsFoundInTheMappingFile) {
    using namespace std::string_literals;
    // The s suffix keeps the text from ending at the zero byte. Incomplete lines are skipped, and
    // so is the one whose part cannot be found, so F-1 gives flange from the next line and not
    // bolt. The last two lines keep a_b with c apart from a with b_c.
    setMapFile("# written by the migration\n\0\xff vguid=\n"s + std::string(100000, 'x') +
               "\niguid=F-1\n"
               "iguid=F-1 vguid=1\n"
               "iguid=F-1 vguid=1 part=@DB/gone/A\n"
               "iguid=F-1 vguid=1 part=@DB/flange/A \t\r\n"
               "iguid=F-1 vguid=1 part=@DB/bolt/A\n"
               "iguid= F-2 vguid=1 part=@DB/bolt/A\n"
               "iguid=a_b vguid=c part=@DB/bolt/A\n"
               "iguid=avguid=b_cpart=@DB/flange/A");
    const std::pair<const char*, const char*> cases[] = {
        {"item=F-1/rev=1", "flange"}, {"item=f-1/rev=1", ""},     {"item=F-1/rev=2", ""},
        {"item=F-2/rev=1", ""},       {"item=a_b/rev=c", "bolt"}, {"item=a/rev=b_c", "flange"},
    };
    for (const auto& [control, part] : cases) EXPECT_EQ(partOf(control), part) << control;

    KQR::Settings::gateway().itemToPartMapFile = folder.path("missing.txt").c_str();
    EXPECT_EQ(partOf("item=F-1/rev=1"), "flange") << "what was found once is remembered";
    EXPECT_EQ(partOf("item=F-3/rev=1"), "");
    KQR::Settings::gateway().itemToPartMapFile = folder.path().c_str();
    EXPECT_EQ(partOf("item=F-3/rev=1"), "");
    EXPECT_THAT(log.notes(), IsEmpty());
}

TEST_F(Item, WithoutThePreferenceTheFirstValueOfTheVariableNamesTheFile) {
    const char* variable = "KQII_MIG_VZ_GUID_PART_MAP";
    const kqtest::ScopedVariable first{
        variable, folder.write("first.txt", "iguid=E vguid=1 part=@DB/bolt/A\niguid=E vguid=2 part=@DB/bolt/A\n")};
    EXPECT_EQ(partOf("item=E/rev=1"), "bolt");
    const kqtest::ScopedVariable second{variable, folder.write("second.txt", "iguid=E vguid=2 part=@DB/flange/A\n")};
    // This pair was not asked for before, so bolt comes from the first file being kept, not from a
    // remembered answer; second.txt would give flange.
    EXPECT_EQ(partOf("item=E/rev=2"), "bolt");
}

TEST_F(Item, ItsDataManagerNameLoadsThePartOnceUnderTheUpdateLock) {
    int lockedLoads = 0;
    // The running count is also the loader's result: a load under the lock returns 1, which means
    // success, while one without it would return 0 and fail.
    named("valve",
          createPart("valve/B", LoadState::Unloaded, [&](tag_t) { return (lockedLoads += isUpdateLocked()); }));
    EXPECT_EQ(partOf("Eng/cli=@DB/valve/B"), "valve");
    EXPECT_EQ(partOf("item=P-1/rev=A/@DB/valve/B"), "valve");
    EXPECT_EQ(lockedLoads, 1);
    EXPECT_FALSE(isUpdateLocked());
}

TEST_F(Item, OutsideDataManagerModeItsFileMustExist) {
    setDataManagerMode(false);
    const std::string path = folder.path("seal.prt");
    named("seal", createPart(path, LoadState::Unloaded));
    // The part exists in the model but its file is not on disk yet, and in this mode that is not
    // enough.
    EXPECT_EQ(partOf("@DB/" + path), "");
    folder.write("seal.prt", "");
    EXPECT_EQ(partOf("@DB/" + path), "seal");
}

TEST_F(Item, APartThatDoesNotLoadIsOnlyNoted) {
    createPart("refused", LoadState::Unloaded, [](tag_t) { return false; });
    createPart("raising", LoadState::Unloaded, [](tag_t) -> bool { ERROR_exception(errorNewerVersion); });
    const std::pair<const char*, const char*> cases[] = {{"@DB/refused", "Failed to load part refused \n"},
                                                         {"@DB/raising", "Failed to load part raising \n"},
                                                         {"cli=@DBx", "Failed to decode part @DBx \n"}};
    for (const auto& [control, note] : cases) {
        EXPECT_EQ(partOf(control), "");
        EXPECT_THAT(log.notes(), ElementsAre(note));
        EXPECT_FALSE(isUpdateLocked());
    }
}

}  // namespace
