/*
 * Merges an export report and an import report into one output file and checks what comes out,
 * both in that file and in the two reports that went in. The fixture's helper writes a numbered
 * file and loads it again, so most tests judge the saved form. A successful merge moves the two
 * translations out of their reports, which is why a test that merges repeatedly loads new ones. A
 * merge that cannot save has to put everything back, and the last three tests compare the sources
 * for that.
 */
#include "dravo_report60/dravo_report60.h"
#include "kqdravo/report.h"
#include "kqhost/machine.h"
#include "testing/child_process.h"
#include "testing/module.h"

namespace {

using namespace dravo_report60;
using namespace kqtest;
using dravo_api::Object;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string textOf(const dravo_api::EnumBase& value) { return value.ToString().GetUTF8(); }

// Reads just the first message of the information and puts its severity in front, as in "severe:
// Export of data from Bexa was incomplete", so that one comparison covers both.
std::string sentenceOf(const Information& information) {
    dravo_api::String sentence;
    information.GetMessage(0)->GetContent(sentence);
    return textOf(information.GetSeverity()) + ": " + sentence.GetUTF8();
}

// Copies the text out, because the String that holds it ends with this function. The result is a
// snapshot that later changes to the object do not touch.
std::string xmlOf(const Object* object) {
    dravo_api::String text;
    object->GetXML(text);
    return std::string{text.GetUTF8()};
}

/// What the entry of a status refers to, with null for what leads nowhere.
std::vector<Object*> targetsOf(const MigrationStatus* status, int entry = 0) {
    // The targets keep the order in which the attribute lists them, so callers can compare them
    // with ElementsAre.
    dravo_api::Array<dravo_api::Reference> references;
    status->GetInformation(entry)->GetAttributeValue("informationRefs", references);
    std::vector<Object*> targets;
    for (const auto& reference : references) targets.push_back(reference.GetHandle().GetObject());
    return targets;
}

class Merge : public ModuleTest {
protected:
    // Wraps the given children in one Migration. Unprefixed elements fall into the report's own
    // namespace, while the prefix x puts an element such as x:Export into a foreign one.
    MigrationReport* report(const std::string& migration) {
        return loadText<MigrationReport>(
            R"(<MigrationReport xmlns="https://dravo.example/Schemas/ReportXMLSchema" xmlns:x="https://elsewhere.example">)"
            "<Migration>" +
            migration + "</Migration></MigrationReport>");
    }

    /// Uses the ids of migration_report.xml, for other things.
    MigrationReport* clashingImport() {
        // The reference "#id4" must lead to this Output even after a merge with a report in which
        // id4 is something else.
        return report(R"(<Import id="id3"><Output id="id4" itemName="gearbox.prt"/>
                           <Status id="id2" transitionStatus="complete" operationStatus="success">
                             <Information id="id1" severity="information" informationRefs="#id4"/>
                           </Status></Import>)");
    }

    // Counts up before naming the file, so the first merge of a test writes merged1.xml. Tests
    // that read the files by name rely on this numbering, and an added merge would shift it.
    MigrationReport* merge(Object* exported, Object* imported, const char* stylesheet = nullptr) {
        const std::string output = folder.path("merged" + std::to_string(++merges_) + ".xml");
        DRAVO_merge_mig_reports(exported, imported, stylesheet, &appInfo, output.c_str());
        return loadFile<MigrationReport>(output);
    }

    KQR::Dravo::MigrationReportAppInfo appInfo;

private:
    int merges_ = 0;
};

// Runs all sixteen pairs of four export and four import outcomes. An abort counts against a side
// only if its transition is incomplete: partiallyFeatured with userAbort is still summed up as
// complete.
TEST_F(Merge, TheSummaryFollowsFromEachPairOfStatuses) {
    const struct {
        std::string status;
        const char* asExport;
        const char* asImport;
    } sides[] = {
        {"transitionStatus='partiallyFeatured' operationStatus='userAbort'",
         "information: Export of data from Bexa was complete", "information: Import of data into VZ was complete"},
        {"transitionStatus='complete' operationStatus='warnings'",
         "warning: Export of data from Bexa was complete but some warnings were reported",
         "warning: Import of data into VZ was complete but some warnings were reported"},
        {"transitionStatus='incomplete' operationStatus='warnings'", "severe: Export of data from Bexa was incomplete",
         "severe: Migration of data into VZ was incomplete"},
        {"transitionStatus='incomplete' operationStatus='userAbort'",
         "severe: Export of data from Bexa was incomplete due to an user abort",
         "severe: Migration of data into VZ was incomplete due to an user abort"},
    };
    // Rows follow the export and columns the import, both in the order of sides. The graver
    // outcome wins whichever side it is on: row 1, column 2 pairs complete warnings with
    // incomplete warnings and gives "incomplete failure", while an incomplete abort outweighs
    // everything else.
    const char* expected[4][4] = {
        {"complete success", "complete warnings", "incomplete failure", "incomplete userAbort"},
        {"complete warnings", "complete warnings", "incomplete failure", "incomplete userAbort"},
        {"incomplete failure", "incomplete failure", "incomplete failure", "incomplete userAbort"},
        {"incomplete userAbort", "incomplete userAbort", "incomplete userAbort", "incomplete userAbort"},
    };
    for (int e = 0; e < 4; ++e) {
        for (int i = 0; i < 4; ++i) {
            // Both reports are loaded anew for each pair, since the merge before took the
            // translations out of the last ones.
            MigrationReport* merged = merge(report("<Export><Status " + sides[e].status + "/></Export>"),
                                            report("<Import><Status " + sides[i].status + "/></Import>"));
            const MigrationStatus* status = merged->GetSummary()->GetStatus();
            EXPECT_EQ(textOf(status->GetTransitionStatus()) + " " + textOf(status->GetOperationStatus()),
                      expected[e][i]);
            // Stops the test here if the count differs, because the lines below index both
            // entries.
            ASSERT_EQ(status->NumberOfInformations(), 2);
            EXPECT_EQ(sentenceOf(*status->GetInformation(0)), sides[e].asExport);
            EXPECT_EQ(sentenceOf(*status->GetInformation(1)), sides[i].asImport);
            // The export's entry comes first and the import's second. Each refers to the status
            // inside the merged report, not to one in a source.
            EXPECT_THAT(targetsOf(status, 0), ElementsAre(merged->GetMigration(0)->GetExport()->GetStatus()));
            EXPECT_THAT(targetsOf(status, 1), ElementsAre(merged->GetMigration(0)->GetImport()->GetStatus()));
        }
    }
}

// Both reports use ids such as id4 for different things. One of each clashing pair has to be
// renamed together with the references to it, or a reference would lead into the other
// translation.
TEST_F(Merge, ClashingIdsAreChangedAndReferencesKeepTheirTargets) {
    MigrationReport* exported = loadFile<MigrationReport>(dataFile("migration_report.xml"));
    MigrationReport* imported = clashingImport();

    MigrationReport* merged = merge(exported, imported);

    EXPECT_EQ(log.text(), "") << "Loading reports an id that stands twice";
    const Translation* first = merged->GetMigration(0)->GetExport();
    const Translation* second = merged->GetMigration(0)->GetImport();
    EXPECT_THAT(targetsOf(first->GetStatus()), ElementsAre(first->GetInput()));
    EXPECT_THAT(targetsOf(second->GetStatus()), ElementsAre(second->GetOutput()));
    EXPECT_THAT(targetsOf(merged->GetSummary()->GetStatus(), 0), ElementsAre(first->GetStatus()));
    EXPECT_THAT(targetsOf(merged->GetSummary()->GetStatus(), 1), ElementsAre(second->GetStatus()));
    // The translations were moved rather than copied, so after a successful merge the sources no
    // longer have them.
    EXPECT_EQ(exported->GetMigration(0)->GetExport(), nullptr);
    EXPECT_EQ(imported->GetMigration(0)->GetImport(), nullptr);
}

// In the exported report id4 is a Session outside the Export and id1 does not occur, but the
// import brings elements with both ids. The references must end up leading nowhere instead of
// catching those newcomers.
TEST_F(Merge, AReferenceOutOfItsTranslationFindsNoOtherTarget) {
    MigrationReport* exported = report(R"(<Export><Status><Information informationRefs="#id4 #id1"/></Status></Export>
                                          <Session id="id4"/>)");

    MigrationReport* merged = merge(exported, clashingImport());

    EXPECT_THAT(targetsOf(merged->GetMigration(0)->GetExport()->GetStatus()), testing::Each(nullptr));
}

TEST_F(Merge, ASideWithoutTranslationOrStatusCountsAsComplete) {
    // This report is created here and not loaded through the fixture, so the test deletes it
    // itself.
    const std::unique_ptr<MigrationReport> empty{DRAVO_migration_report_create()};
    // The pairs are no report at all, a report without a migration beside a document of another
    // kind, elements in a foreign namespace, and an Import on the export side beside an Import
    // without a status. None of them yields a status to sum up, so the summary is a success with
    // no entries.
    const std::pair<Object*, Object*> cases[] = {
        {nullptr, nullptr},
        {empty.get(), load("<ProductDef/>")},
        {report("<x:Export><Status/></x:Export>"), report("<x:import/>")},
        {report("<Import><Status/></Import>"), report("<Import/>")},
    };
    for (const auto& [exported, imported] : cases) {
        MigrationReport* merged = merge(exported, imported);
        EXPECT_EQ(merged->GetMigration(0)->GetExport(), nullptr);
        const MigrationStatus* status = merged->GetSummary()->GetStatus();
        EXPECT_EQ(textOf(status->GetOperationStatus()), "success");
        EXPECT_EQ(status->NumberOfInformations(), 0);
    }
}

TEST_F(Merge, TheAuditHoldsWhatIsKnown) {
    // A null and an empty text are among the values, and the application in the audit then has no
    // description at all.
    appInfo = {nullptr, "00:12:30", "Korvane", "6.1", ""};

    const MigrationAudit* audit = merge(nullptr, nullptr)->GetSummary()->GetAudit();

    // Only the shape is compared, since the clock moves: a dot stands for any character and the
    // whole text has to match, which makes ten characters for the date and eight for the time.
    EXPECT_THAT(audit->GetDate().GetUTF8(), testing::MatchesRegex("....-..-.."));
    EXPECT_THAT(audit->GetTime().GetUTF8(), testing::MatchesRegex("..:..:.."));
    EXPECT_STREQ(audit->GetDuration(), "00:12:30");
    EXPECT_STREQ(audit->GetApplication(0)->GetName(), "Korvane");
    EXPECT_STREQ(audit->GetApplication(0)->GetVersion(), "6.1");
    EXPECT_FALSE(audit->GetApplication(0)->HasDescription());
    EXPECT_EQ(audit->GetHost()->GetUser().View(), MACH_ask_username());
    EXPECT_EQ(audit->GetHost()->GetMachine().View(), MACH_ask_nodename());
    EXPECT_EQ(audit->GetHost()->GetPlatform().View(), MACH_ask_os_name() + " " + MACH_ask_os_version());
}

TEST_F(Merge, TheStylesheetIsNamedAndCopiedUnlessOneIsThere) {
    // These four merges write merged1.xml to merged4.xml. The second stylesheet shares the name of
    // the first but has other content, the third does not exist and the fourth is an empty name.
    merge(nullptr, nullptr, folder.write("kit/style.xsl", "first").c_str());
    merge(nullptr, nullptr, folder.write("newer/style.xsl", "second").c_str());
    merge(nullptr, nullptr, folder.path("kit/missing.xsl").c_str());
    merge(nullptr, nullptr, "");

    // The copy beside the output came from the first merge, and the second left it alone. A
    // missing stylesheet is still named in the report although nothing could be copied.
    EXPECT_EQ(folder.read("style.xsl"), "first");
    EXPECT_THAT(folder.read("merged1.xml"), HasSubstr(R"(href="style.xsl")"));
    EXPECT_THAT(folder.read("merged3.xml"), HasSubstr(R"(href="missing.xsl")"));
    EXPECT_THAT(folder.files(), Not(testing::Contains("missing.xsl")));
    EXPECT_THAT(folder.read("merged4.xml"), Not(HasSubstr("xml-stylesheet")));
}

#ifndef _WIN32
TEST_F(Merge, AStylesheetTooLargeToCopyIsLoggedAndCopiedWholeByALaterMerge) {
    const std::string stylesheet = folder.write("kit/style.xsl", std::string(20'000, 's'));
    // The limit holds for a whole process, so this part runs in a child and the later merge in the
    // parent can write freely. The 20,000 bytes of the stylesheet exceed the 5,000 allowed, while
    // the merged report still fits.
    const auto mergeUnderALimit = [&] {
        limitFileSize(5'000);
        EXPECT_NE(merge(nullptr, nullptr, stylesheet.c_str()), nullptr);
        EXPECT_THAT(log.text(), HasSubstr("Cannot copy the stylesheet \"" + stylesheet + "\" to \"" +
                                          folder.path("style.xsl") + "\": File too large"));
    };
    EXPECT_EQ(inChildProcess(mergeUnderALimit), "exited 0");
    // No partial style.xsl may stay behind. Since a merge leaves an existing copy alone, a
    // truncated one would stop the later merge from copying the whole file.
    EXPECT_THAT(folder.files(), ElementsAre("kit/style.xsl", "merged1.xml"));

    merge(nullptr, nullptr, stylesheet.c_str());
    EXPECT_EQ(folder.read("style.xsl").size(), 20'000u);
}
#endif

TEST_F(Merge, TheOutputIsAPathOfAnyName) {
    // Writing a file creates the folder for the output. Read as a URI, its name would break at the
    // # and have %20 turned into a space, so this passes only if the output is taken as a plain
    // path.
    folder.write("C# 100%20/kept", "");
    DRAVO_merge_mig_reports(nullptr, nullptr, nullptr, &appInfo, folder.path("C# 100%20/merged.report").c_str());
    EXPECT_THAT(folder.read("C# 100%20/merged.report"), HasSubstr("Summary"));
}

TEST_F(Merge, AFailedSaveIsLoggedAndGivesTheTranslationsBack) {
    MigrationReport* exported = loadFile<MigrationReport>(dataFile("migration_report.xml"));
    MigrationReport* imported = clashingImport();
    const std::string output = folder.path("no/such/folder/merged.xml");

    // Called directly, because the helper would go on to load an output that does not exist.
    DRAVO_merge_mig_reports(exported, imported, nullptr, &appInfo, output.c_str());

    EXPECT_THAT(log.text(), testing::AllOf(HasSubstr("DRAVO SDK Error"), HasSubstr(output)));
    const Translation* first = exported->GetMigration(0)->GetExport();
    const Translation* second = imported->GetMigration(0)->GetImport();
    ASSERT_TRUE(first && second);
    // References from the rest of the report into the returned translation must resolve again, as
    // must those within a translation.
    EXPECT_THAT(targetsOf(exported->GetSummary()->GetStatus()), ElementsAre(first->GetStatus()));
    EXPECT_THAT(targetsOf(second->GetStatus()), ElementsAre(second->GetOutput()));
    // The same two reports can be merged once more, and both translations are found again, with
    // one summary entry for each.
    EXPECT_EQ(merge(exported, imported)->GetSummary()->GetStatus()->NumberOfInformations(), 2);
}

TEST_F(Merge, AFailedMergeGivesBothReportsBackAsTheyWere) {
    // The ids t1, t2 and t3 occur in both reports, so the merge has clashes to settle before the
    // save fails, and all of that has to be undone.
    MigrationReport* exported = report(R"(<Session id="s1"/><Export id="t1"><Input id="t2"/></Export>
                                          <Import id="t3"/><x:Note id="t4"/>)");
    MigrationReport* imported = report(R"(<Import id="t1"><Output id="t2"/><Status id="t3">
                                            <Information informationRefs="t2"/></Status></Import>)");
    const std::string before[] = {xmlOf(exported), xmlOf(imported)};

    DRAVO_merge_mig_reports(exported, imported, nullptr, &appInfo, folder.path("no/such/merged.xml").c_str());

    EXPECT_EQ(xmlOf(exported), before[0]);
    EXPECT_EQ(xmlOf(imported), before[1]);
    // The XML text cannot show whether looking up an id works again, so that is checked
    // separately.
    EXPECT_EQ(imported->ResolveId("t3"), imported->GetMigration(0)->GetImport()->GetStatus());
}

// Compares whole reports, so a translation that is put back at the end instead of between its
// neighbours counts as a failure. The import between two sessions is such a case.
TEST_F(Merge, AFailedMergePutsEveryChildBackInItsPlace) {
    const struct {
        const char* layout;
        const char* exported;
        const char* imported;
    } cases[] = {
        {"one of each", R"(<Export id="e"/><Import id="i1"/>)", R"(<Session id="s"/><Import id="i2"/>)"},
        {"two exports", R"(<Export id="a"><Status/></Export><Export id="b"/>)", R"(<Import id="c"/>)"},
        {"two imports", R"(<Export id="c"/>)", R"(<Import id="a"/><Import id="b"><Status/></Import>)"},
        {"an import between sessions", R"(<Session id="e1"/><Export id="e2"/><Session id="e3"/>)",
         R"(<Session id="s1"/><Import id="i"/><Session id="s2"/>)"},
        {"one report on both sides", R"(<Session id="s1"/><Export id="e"/><Import id="i"/><Session id="s2"/>)",
         nullptr},
    };
    for (const auto& [layout, exportedMigration, importedMigration] : cases) {
        MigrationReport* exported = report(exportedMigration);
        // A null import side stands for the same report on both sides, so export and import are
        // taken from one Migration and have to return to it.
        MigrationReport* imported = importedMigration ? report(importedMigration) : exported;
        const std::string before[] = {xmlOf(exported), xmlOf(imported)};

        DRAVO_merge_mig_reports(exported, imported, nullptr, &appInfo, folder.path("no/such/merged.xml").c_str());

        EXPECT_EQ(xmlOf(exported), before[0]) << layout;
        EXPECT_EQ(xmlOf(imported), before[1]) << layout;
        close(exported);
        // With one report on both sides there is just one to close.
        if (imported != exported) close(imported);
    }
}

}  // namespace
