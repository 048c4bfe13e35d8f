/*
 * Checks what a load reports, raises and dumps, using a scripted gear.stp whose lines tell the
 * test adapter what to give. An error line holds a code, a severity and an optional text. The
 * fixture installs the adapter, and loadWith() writes the script, loads it and answers the raised
 * code, so that a test can then compare the log or the folder. The dump tests use the same fixture
 * under another name and look at the .xml files left beside the source.
 */
#include "dravo60/dravo60.h"
#include "testing/child_process.h"
#include "testing/translator.h"

namespace {

using namespace kqtest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Every copy ends in a newline, so results can be joined with further script lines: times(2, "a")
// is "a\na\n". A count of 0 gives an empty string.
std::string times(int count, const std::string& line) {
    std::string lines;
    while (count-- > 0) lines += line + "\n";
    return lines;
}

class LoadDiagnostics : public TranslatorTest {
protected:
    LoadDiagnostics() { install("dravoAdapterSTEP"); }

    /// Loads a document that comes with `errors`, and answers the code that this raises.
    int loadWith(const std::string& errors) {
        // The script keeps its name from call to call, so the map must forget the earlier document
        // first. The log is cleared after that, which leaves nothing from the close in it.
        DRAVO_document_close(nullptr);
        log.clear();
        folder.write("gear.stp", "document\n" + errors);
        return raisedCode([this] { translateFile("STEP", source); });
    }

    // Counts entries rather than line breaks, because one report may hold a second, indented line
    // with the source path.
    auto reportedLines() const {
        return std::ranges::count_if(log.lines(), testing::Matches(HasSubstr(" - DRAVO SDK ")));
    }

    const std::string source = folder.path("gear.stp");
};

// Severities 1 and 2 print as warnings, 0 and 3 as errors. An error without text becomes
// "Unknown", and code 17 with a text adds the source path. The "100%s" must come out unchanged, so
// texts may not serve as format strings. Valid UTF-8 is kept, while control characters and the
// stray byte FF are escaped.
TEST_F(LoadDiagnostics, ErrorsArePrintedBySeverity) {
    EXPECT_EQ(loadWith("error 5 1 One\nerror 5 2 100%s\nerror 5 0 Zero\nerror 17 3\nerror 17 3 Odd\n"
                       "error 5 1 R\xC3\xA4"
                       "der\tand \x1B[1m\xFF\r"),
              0);
    EXPECT_THAT(
        log.lines(),
        ElementsAre("dravo_api::Load() - DRAVO SDK Warning: One \n", "dravo_api::Load() - DRAVO SDK Warning: 100%s \n",
                    "dravo_api::Load() - DRAVO SDK Error: Zero \n", "dravo_api::Load() - DRAVO SDK Error: Unknown \n",
                    "dravo_api::Load() - DRAVO SDK Error: Odd\n\t\"" + source + "\" \n",
                    "dravo_api::Load() - DRAVO SDK Warning: R\xC3\xA4"
                    "der\\x09and \\x1B[1m\\xFF\\x0D \n"));
}

// Version errors, code 17, don't use up the limit of ten, but they are no longer printed once it
// has been exceeded. So 10 plain and 3 version errors give 13 lines, whereas 15 plain and 3
// version errors give 10.
TEST_F(LoadDiagnostics, TenErrorsArePrintedNotCountingVersionErrors) {
    const std::string plain = "error 5 2 Plain", version = "error 17 2 Version";
    const std::pair<std::string, int> cases[] = {
        {times(12, plain), 10},
        {times(3, version) + times(15, plain), 13},
        {times(10, plain) + times(3, version), 13},
        {times(15, plain) + times(3, version), 10},
    };
    for (const auto& [errors, printed] : cases) {
        EXPECT_EQ(loadWith(errors), 0);
        EXPECT_EQ(reportedLines(), printed) << errors;
    }
    // Tracing lifts the limit, so all 12 are printed.
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    loadWith(times(12, plain));
    EXPECT_EQ(reportedLines(), 12);
}

// Code 903 outranks 641147, then 640151, then 641128, whatever the order of the lines. The text
// matters too: code 517 with "Lost" raises nothing, and a code 17 with an unrelated text cancels
// an earlier "File Not Found", while one without text does not.
TEST_F(LoadDiagnostics, TheGravestErrorIsRaised) {
    const std::string notFound = "error 517 3 File Not Found\n", noAccess = "error 2 3 Denied\n";
    // Eleven plain errors pass the print limit. After them a denied access is still raised, but a
    // missing file or a version mismatch is not.
    const std::string newer = "error 17 3 Version Mismatch\n", unprinted = times(11, "error 5 2 Plain");
    const std::pair<std::string, int> cases[] = {
        {notFound + noAccess + newer + "error 3 3", 903},
        {notFound + noAccess + newer, 641147},
        {notFound + noAccess, 640151},
        {notFound, 641128},
        {"error 517 3 Lost", 0},
        {"error 17 3 Cannot open " + source, 641128},
        {notFound + "error 17 3 Something else", 0},
        {notFound + "error 17 3", 641128},
        {unprinted + noAccess, 640151},
        {unprinted + notFound + newer, 0},
        {"error 5 2 Plain\nerror 4 3 Not the first", 0},
    };
    for (const auto& [errors, code] : cases) EXPECT_EQ(loadWith(errors), code) << errors;
}

// The dangling reference alone stays unreported. One warning from the load is enough to have the
// document validated, which then reports the reference as well.
TEST_F(LoadDiagnostics, OnlyADocumentThatCameWithErrorsIsValidated) {
    EXPECT_EQ(loadWith("dangling"), 0);
    EXPECT_THAT(log.lines(), IsEmpty());
    EXPECT_EQ(loadWith("dangling\nerror 5 2 Plain"), 0);
    EXPECT_THAT(
        log.lines(),
        ElementsAre(HasSubstr("Plain"),
                    StartsWith("dravo60::DocumentBase::Validate() after dravo_api::Load() - DRAVO SDK Warning")));
}

using Dumps = LoadDiagnostics;

// The token is set during both loads, but a.dravo is loaded before the switch to Development and
// so gets no dump.
TEST_F(Dumps, TheDebugTokenWorksOnlyInDevelopment) {
    const ScopedDebugToken dumping{"KQDRAVO_output_xml"};
    loadFile(folder.write("a.dravo", documentText("")));
    RTENV_set_env(RunEnvironment::Development);
    loadFile(folder.write("b.dravo", documentText("")));
    RTENV_set_env(RunEnvironment::Production);
    EXPECT_THAT(folder.files(), ElementsAre("a.dravo", "b.dravo", "b_dravo.xml"));
    EXPECT_EQ(log.text(), "Filename for .xml output is \"" + folder.path("b_dravo.xml") + "\"\n");
}

// The variable needs no Development environment. A fragment naming RootDef counts as none, and
// another name follows a "!" in place of the extension. Slashes and colons in it become
// underscores, so "a/../../out:side" cannot lead out of the folder.
TEST_F(Dumps, AreNamedAfterTheSourceAndStayInItsFolder) {
    const ScopedVariable dumping{"KQII_TALVIN_ADAPTER_TEST", "1"};
    const std::pair<const char*, std::string> cases[] = {
        {"", "gear_stp"},
        {"#DRAVO(STEP-doc/RootDef)", "gear_stp"},
        {"#DRAVO(STEP-doc/Flange)", "gear!Flange"},
        {"#DRAVO(STEP-doc/a/../../out:side)", "gear!a_.._.._out_side"},
    };
    for (const auto& [fragment, stem] : cases) {
        // A new folder for each case lets the whole file list be compared.
        const TemporaryFolder place;
        translateFile("STEP", place.write("in/gear.stp", "document Tiny") + fragment);
        const std::string dump = "in/" + stem + ".xml", settings = "in/" + stem + "_Configuration.xml";
        EXPECT_THAT(place.files(), testing::UnorderedElementsAre("in/gear.stp", dump, settings));
        EXPECT_THAT(place.read(dump), HasSubstr("author=\"Tiny\""));
        EXPECT_THAT(place.read(settings), HasSubstr("STEP"));
    }
}

TEST_F(Dumps, ABlockedNameHasOneFallbackAndThenTheLoadFails) {
    const ScopedVariable dumping{"KQII_TALVIN_ADAPTER_TEST", "1"};
    // Writing a file below gear_stp.xml makes that name a folder, so the dump cannot be created
    // there.
    folder.write("gear_stp.xml/blocked", "");
    EXPECT_EQ(loadWith(""), 0);
    EXPECT_THAT(folder.read("QRM_stp.xml"), HasSubstr("<Document"));

    // The fallback file must go before a folder can take its name.
    std::filesystem::remove(toPath(folder.path("QRM_stp.xml")));
    folder.write("QRM_stp.xml/blocked", "");
    const ScopedDebugToken tracing{"KQDRAVO_load"};
    EXPECT_EQ(loadWith(""), 640151);
    EXPECT_THAT(log.text(), HasSubstr("removed from the map and deleted"));
}

#ifndef _WIN32
// The script of a few bytes fits within the limit of 100, but the dump does not. The failed write
// must leave neither a partial .xml nor a temporary file.
TEST_F(Dumps, OnePastTheFileSizeLimitFailsTheLoadAndLeavesNoFile) {
    const ScopedVariable dumping{"KQII_TALVIN_ADAPTER_TEST", "1"};
    const auto loading = [&] {
        limitFileSize(100);
        EXPECT_EQ(loadWith(""), 640151);
        EXPECT_THAT(log.text(), HasSubstr("File too large"));
    };
    // The limit is set inside a child process, so it cannot hinder this one, which inspects the
    // folder afterwards.
    EXPECT_EQ(inChildProcess(loading), "exited 0");
    EXPECT_THAT(folder.files(), testing::Each(testing::Not(testing::EndsWith(".xml"))));
    EXPECT_THAT(folder.files(), testing::Each(testing::Not(testing::EndsWith(".tmp"))));
}
#endif

}  // namespace
