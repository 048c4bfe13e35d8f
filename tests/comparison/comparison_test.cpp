/*
 * Compares pairs of small generated documents and checks both the answer and the lines of the
 * report. Most tests edit the gearbox text or build an assembly of instances and pass two texts to
 * same, which loads them, clears the log and compares. The log is shared state: findings filters
 * what the latest comparison wrote, so it has to be read before the next one. The report calls the
 * documents Doc1 and Doc2 by argument order, and many tests swap the arguments to cover both
 * sides. ChildMatching runs tables of such pairs to pin down which children are matched with
 * which.
 */
#include <cstdio>

#include "dravo60/dravo60.h"
#include "kqdravo/compare.h"
#include "kqhost/model.h"
#include "testing/child_process.h"
#include "testing/gearbox.h"
#include "testing/module.h"

namespace {

using kqtest::Edits;
using kqtest::gearbox;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

// The values are bits, so that a test case can name the modes that notice its change: Both is 1 |
// 2. A comparison runs with a single mode; same would treat Both as a comparison by name.
enum Mode { ByLabel = 1, ByName = 2, Both = 3 };

// Frames the list of unmatched objects. It has 85 dashes, unlike the separators of the whole
// report, which have 100.
const std::string rule = std::string(85, '-') + "\n";
const std::string unloaded = R"(<UserData><UserValue title="LoadState" value="Unloaded"/></UserData>)";

// The text goes into a single-quoted attribute without escaping, so it must not contain an
// apostrophe or markup characters.
std::string label(const std::string& text, const std::string& application = "Korvane") {
    return "<ApplicationRef application='" + application + "' label='" + text + "'/>";
}

// Writes a 4x4 matrix row by row, with x at [0][3] and z at [2][3]: moved(-1, 3) gives "1 0 0 -1 0
// 1 0 0 0 0 1 3 0 0 0 1". The first element is text so that a test can pass "NaN" or change the
// rotation.
std::string moved(double x, double z = 0, const std::string& firstElement = "1") {
    return "<Transform>" + firstElement + " 0 0 " + testing::PrintToString(x) + " 0 1 0 0 0 0 1 " +
           testing::PrintToString(z) + " 0 0 0 1</Transform>";
}

// The content is raw markup placed inside the instance, usually labels and a transform. Its
// default lets a child be written as just {"A"}.
struct Child {
    std::string name;
    std::string content{};
};

/// An assembly "top" with the instances i0, i1 and so on of one part. An empty name is left out.
std::string assembly(const std::vector<Child>& children) {
    std::string ids;
    std::string instances;
    for (int index = 0; const auto& [name, content] : children) {
        // The ids follow the position in the list, so a finding about (Doc1/i2) means the third
        // child of the first document, whatever its name or label.
        const std::string id = "i" + std::to_string(index++);
        ids += id + " ";
        instances += "<Instance id='" + id + "' partRef='#leaf'" + (name.empty() ? "" : " name='" + name + "'") + ">" +
                     content + "</Instance>";
    }
    // The part "top" carries the label T and the shared part "leaf" the label L. Tests replace
    // exactly these label texts, so they have to be produced by label here as well.
    return kqtest::documentText("<ProductDef><InstanceGraph><ProductRevisionView id='top' instanceRefs='" + ids + "'>" +
                                label("T") + "</ProductRevisionView><ProductRevisionView id='leaf'>" + label("L") +
                                "</ProductRevisionView>" + instances + "</InstanceGraph></ProductDef>");
}

class Comparison : public kqtest::ModuleTest {
protected:
    // One test switches the data manager mode on; the reset keeps that setting from reaching the
    // tests after it.
    ~Comparison() override { KQR::Model::reset(); }

    bool same(const std::string& first, const std::string& second, Mode mode = ByLabel) {
        auto* document1 = loadText(first);
        auto* document2 = loadText(second);
        // Cleared only after both loads, so that nothing written while loading passes for a
        // finding.
        log.clear();
        // Leaves the report file at its default. Tests that want one call the comparison
        // themselves.
        const DRAVO_compare_options_s options{.useApplicationRefs = mode == ByLabel};
        return DRAVO_compare_product_structure(document1, document2, &options);
    }

    /// The last report, without the lines that only say how far it has come.
    Lines findings() const {
        Lines lines = log.lines();
        // Headings and verdicts such as "\n Instance Graph Comparison: PASSED \n" begin with a
        // line break, so they go, and equal documents leave an empty list. The progress text is
        // searched for anywhere in the line, because the one for product views lacks the
        // "Information: " in front.
        std::erase_if(lines, [](const std::string& line) {
            return line.starts_with("\n") || line.find("Traversing down") != std::string::npos;
        });
        return lines;
    }
};

TEST_F(Comparison, WritesOneReportToTheListingTheLogAndTheFile) {
    // Binary mode keeps line breaks as they are, so the file can be compared byte for byte with
    // the log.
    const DRAVO_compare_options_s options{.reportFile = std::fopen(folder.path("report").c_str(), "wb")};
    // The id "100%s" would be taken for a conversion if the finished text served as a format
    // string. It has to come out unchanged in the line about the ProductDef.
    EXPECT_TRUE(
        DRAVO_compare_product_structure(loadText(gearbox()), loadText(gearbox({{"\"def\"", "\"100%s\""}})), &options));
    // The stream buffers its output, so the file is complete only once it is closed.
    std::fclose(options.reportFile);

    const std::string separator = "\n" + std::string(100, '-') + "\n\n";
    // The first node has no space before its parenthesis and the second has one, and the blank
    // before the line break is missing for occurrences. The lines are compared exactly, so these
    // differences must stay.
    const auto part = [](const std::string& text) {
        return "Information: Traversing down from PRV(Doc1/" + text + " and PRV (Doc2/" + text + " \n";
    };
    const auto occurrence = [](const std::string& text) {
        return "Information: Traversing down from Occurrence( Doc1/" + text + " and Occurrence (Doc2/" + text + "\n";
    };
    // The gear appears twice because both instances in the gearbox lead to it, and a part is
    // visited once for each instance.
    EXPECT_EQ(
        log.lines(),
        (Lines{"\n************************ PRODUCT STRUCTURE COMPARISON REPORT "
               "******************************************\n\n",
               separator, "Information: Traversing down from ProductDef (Doc1/def) and ProductDef (Doc2/100%s) \n",
               "\n *** Start Comparing Instance Graphs ***\n", part("gearbox)  Name: Gearbox ApplicationRef: GB-100"),
               part("gear)  Name: Spur gear ApplicationRef: SG-24"),
               part("gear)  Name: Spur gear ApplicationRef: SG-24"), "\n Instance Graph Comparison: PASSED \n",
               "\n *** Start Comparing Product Views ***\n",
               "Traversing down from ProductView (Doc1/view) and ProductView (Doc2/view) \n",
               occurrence("top)  Name: Gearbox ApplicationRef: Unknown"),
               occurrence("shown)  Name: Input gear ApplicationRef: GB-100/view/1"),
               occurrence("hidden)  Name: Output gear ApplicationRef: GB-100/view/2"),
               "\n Product View Comparison: PASSED \n", separator,
               "\n************************ DONE ******************************************\n\n"}));
    EXPECT_EQ(log.listing(), log.lines());
    EXPECT_EQ(folder.read("report"), log.text());
}

#ifndef _WIN32
TEST_F(Comparison, AReportFileAtTheFileSizeLimitGetsTheLinesThatFit) {
    auto* original = loadText(gearbox());
    auto* copy = loadText(gearbox());
    const auto comparing = [&] {
        // The limit applies to the whole process, which is why this runs in a child. The documents
        // are loaded beforehand, outside the limit.
        kqtest::limitFileSize(500);
        const DRAVO_compare_options_s options{.reportFile = std::fopen(folder.path("report").c_str(), "wb")};
        EXPECT_TRUE(DRAVO_compare_product_structure(original, copy, &options));
        std::fclose(options.reportFile);
        const std::string report = folder.read("report");
        // The file may stop short of the limit when the next line does not fit, yet well over half
        // of the 500 bytes must arrive. Together with the check below, it must be an unbroken
        // beginning of the log.
        EXPECT_THAT(report.size(), testing::AllOf(testing::Gt(300u), testing::Le(500u)));
        EXPECT_THAT(log.text(), testing::StartsWith(report));
    };
    // Writing past the limit sends SIGXFSZ, which by default ends a process. A normal exit shows
    // that the comparison got through it.
    EXPECT_EQ(kqtest::inChildProcess(comparing), "exited 0");
}
#endif

TEST_F(Comparison, LeavesTheListingWindowAsItWas) {
    EXPECT_TRUE(same(gearbox(), gearbox()));
    EXPECT_TRUE(BASE_LISTWIN_is_listdev_closed());
    BASE_LISTWIN_open_device();
    EXPECT_TRUE(same(gearbox(), gearbox()));
    EXPECT_FALSE(BASE_LISTWIN_is_listdev_closed());
    BASE_LISTWIN_close_device();
}

TEST_F(Comparison, GoesByLabelsWithoutOptions) {
    auto* original = loadText(gearbox());
    // A changed name goes unnoticed here and a changed label does not in the next line, which
    // together show that null options mean a comparison by label.
    EXPECT_TRUE(DRAVO_compare_product_structure(original, loadText(gearbox({{"Spur gear", "Cog"}})), nullptr));
    EXPECT_FALSE(DRAVO_compare_product_structure(original, loadText(gearbox({{"SG-24", "SG-25"}})), nullptr));
    EXPECT_FALSE(DRAVO_compare_product_structure(original, nullptr, nullptr));
}

TEST_F(Comparison, OverlooksWhatDoesNotChangeTheProduct) {
    // Both lists of references may change their order. 0.04800000005 is off by 5e-11, within the
    // tolerance of 1e-10. A transform may stand in the instance instead of being referred to, and
    // visibility may be spelled out. The root may be left out, or be an instance of the part
    // listed after a reference that leads nowhere.
    const Edits cases[] = {
        {{"input output", "output input"}, {"shown hidden", "hidden shown"}},
        {{"0.048", "0.04800000005"}},
        {{R"(transformRef="offset">)", ">" + moved(0.048)}},
        {{R"(instanceRefs="#input")", R"(instanceRefs="#input" visible="true")"}},
        {{R"(rootRefs="gearbox")", ""}},
        {{R"(rootRefs="gearbox">)", R"(rootRefs="nowhere root"><Instance id="root" partRef="#gearbox"/>)"}},
    };
    for (const Edits& edits : cases) {
        for (const Mode mode : {ByLabel, ByName}) {
            EXPECT_TRUE(same(gearbox(), gearbox(edits), mode)) << edits[0].second;
            EXPECT_THAT(findings(), IsEmpty());
        }
    }
}

TEST_F(Comparison, ReportsOneChangedThingInTheModesThatLookAtIt) {
    const std::string output = "output)  Name: Output gear ApplicationRef: GB-100/2";
    const std::string hidden = "hidden)  Name: Output gear ApplicationRef: GB-100/view/2";
    // Both gears are instances of one part, so a difference in that part is reported at each of
    // its two visits.
    const auto twice = [](const char* line) { return Lines{line, line}; };
    const struct {
        Edits edits;
        // A mask of the modes in which the change must be found. In any other mode the same edit
        // must give a true answer and no findings.
        Mode modes;
        // Differences are first minus second. In the first case [0][0] goes from 1 to 0.5 and
        // gives 0.5, while [1][3] goes from 0 to 2e-10 and gives -2e-10, just beyond the tolerance
        // of 1e-10.
        Lines lines;
    } cases[] = {
        {{{"0.048 0 1 0 0", "0.048 0 1 0 2e-10"}, {">1 0 0", ">0.5 0 0"}},
         Both,
         {"Warning: Mismatched transforms. \n XFORM1[0][0] and XFORM2[0][0] differ by 0.5 (tolerance=1e-10) \n"
          "XFORM1[1][3] and XFORM2[1][3] differ by -2e-10 (tolerance=1e-10) \n",
          "Error: The instance transforms for (Doc1/" + output + " and (Doc2/" + output + " are not identical \n"}},
        {{{"Solid", "Sheet"}},
         Both,
         twice(
             "Error: The type attributes for PRV(Doc1/gear) and PRV (Doc2/gear) are not identical: Solid vs Sheet\n")},
        {{{"\"GB-100\"", "\"GB-200\""}},
         ByLabel,
         {"Error: The nodes (Doc1/gearbox) and (Doc2/gearbox) have mismatched ApplicationRefs: GB-100 vs GB-200\n"}},
        {{{R"("Korvane" label="SG-24")", R"("Other" label="SG-24")"}},
         ByLabel,
         twice("Error: The nodes (Doc1/gear) and (Doc2/gear) have no common ApplicationRefs and are not unloaded. \n")},
        {{{"Spur gear", "Cog"}},
         ByName,
         twice("Error: The name attributes for PRV(Doc1/gear) and PRV (Doc2/gear) are not identical Spur gear vs Cog "
               "\n")},
        {{{"visible=\"false\">", ">" + moved(1)}},
         Both,
         {"Warning: Mismatched transforms. \n XFORM1[0][3] and XFORM2[0][3] differ by -1 (tolerance=1e-10) \n",
          "Error: The occurrence transforms for (Doc1/" + hidden + " and (Doc2/" + hidden + " are not identical \n",
          "Error: Occurrence (Doc1/hidden) and Occurrence (Doc2/hidden) have mismatched visibility states: false vs "
          "true\n"}},
        {{{"#output", "#input #output"}},
         Both,
         {"Error: Occurrence (Doc1/hidden) and Occurrence (Doc2/hidden) have mismatched number of instance refs: 1 vs "
          "2\n"}},
        {{{"id=\"shown\"", "id='shown' occurrenceRefs='hidden'"}},
         Both,
         {"Error: Occurrence (Doc1/shown) and Occurrence (Doc2/shown) have mismatched child occurrences: 0 vs 1\n"}},
        {{{"</ProductDef>", "<ProductView/></ProductDef>"}},
         Both,
         {"Error: ProductDef(Doc1/def) and ProductDef (Doc2/def) have mismatched number of ProductViews: 1 vs 2 \n"}},
    };
    for (const auto& [edits, modes, lines] : cases) {
        for (const Mode mode : {ByLabel, ByName}) {
            SCOPED_TRACE(edits[0].second + (mode == ByName ? " by name" : " by label"));
            // For a change marked ByLabel, 1 & 1 is set and the documents must differ; by name 1 &
            // 2 is 0 and they must count as the same.
            EXPECT_EQ(same(gearbox(), gearbox(edits), mode), !(modes & mode));
            EXPECT_EQ(findings(), modes & mode ? lines : Lines{});
        }
    }
}

TEST_F(Comparison, ReportsAMissingInstanceAndThenSkipsTheViews) {
    // The shorter document comes first by label and second by name, so the count is checked in
    // both directions. By label the leftovers are listed between rules, by name there is one line
    // for the missing child.
    const std::string lacking = gearbox({{"input output", "input"}});
    const std::string parent = "/gearbox)  Name: Gearbox ApplicationRef: GB-100";
    const std::string counts = "Error: PRV(Doc1/gearbox) and PRV (Doc2/gearbox) have mismatched number of instances: ";

    EXPECT_FALSE(same(lacking, gearbox(), ByLabel));
    EXPECT_THAT(
        findings(),
        ElementsAre(
            counts + "1 vs 2 \n",
            "Error: The following referenced objects for (Doc2" + parent + " did not find a corresponding match: \n",
            rule, "\t (Doc2/output)  Name: Output gear ApplicationRef: GB-100/2 Type: Instance \n", rule));

    EXPECT_FALSE(same(gearbox(), lacking, ByName));
    EXPECT_THAT(
        findings(),
        ElementsAre(counts + "2 vs 1 \n",
                    "Error: (Doc1" + parent +
                        " has a child with name: Output gear that did not find a corresponding map in Doc2 \n"));
    EXPECT_THAT(log.lines(), Contains("\n Instance Graph Comparison: FAILED \n"));
    // The views refer to instances, and their comparison must not even begin once the instance
    // graphs have failed.
    EXPECT_THAT(log.text(), Not(HasSubstr("Product View")));
}

TEST_F(Comparison, FindsAnOccurrenceOfAnotherInstance) {
    for (const Mode mode : {ByLabel, ByName}) {
        // The occurrence still has one instance reference, so the counts agree and only the
        // instance it leads to tells the two apart.
        EXPECT_FALSE(same(gearbox(), gearbox({{"#output", "#input"}}), mode));
        EXPECT_THAT(log.lines(), Contains("\n Product View Comparison: FAILED \n"));
    }
}

TEST_F(Comparison, NamesTheDocumentWhoseStructureIsMissingOrLeadsNowhere) {
    // The N is replaced by 1 or 2, depending on which argument is damaged. It works because no
    // line holds another capital N. Renamed elements change both their tags so that the text stays
    // well formed, and "offset" stands for a reference that finds an object of the wrong kind, in
    // contrast to "nowhere", which finds none.
    const std::pair<Edits, const char*> cases[] = {
        {{{"<ProductDef ", "<productdef "}, {"</ProductDef", "</productdef"}}, "Document N is missing a ProductDef \n"},
        {{{"<InstanceGraph", "<Other"}, {"</InstanceGraph", "</Other"}},
         "Error: Document N is missing an InstanceGraph \n"},
        {{{"rootRefs=\"gearbox", "rootRefs=\"nowhere"}}, "Error: Document N is missing a ProductRevisionView \n"},
        {{{"rootRefs=\"gearbox", "rootRefs=\"offset"}}, "Error: Document N is missing a ProductRevisionView \n"},
        {{{"#gear", "#offset"}, {"#gear", "#nowhere"}},
         "Error: SDK error Invalid resolution of PartRef for instance (DocN/input) \n"},
        {{{"Ref=\"top", "Ref=\"gear"}}, "Error: Failed to resolve RootOccurrence for (DocN/view) \n"},
        {{{"#input", "#nowhere"}}, "Error: SDK Error - Failed to resolve Instance URI for Occurrence (DocN/shown) \n"},
    };
    for (const auto& [edits, line] : cases) {
        EXPECT_FALSE(same(gearbox(edits), gearbox()));
        EXPECT_THAT(findings(), ElementsAre(kqtest::edited(line, {{"N", "1"}})));
        EXPECT_FALSE(same(gearbox(), gearbox(edits)));
        EXPECT_THAT(findings(), ElementsAre(kqtest::edited(line, {{"N", "2"}})));
    }
    // The bad reference is now the second in its list, behind one that resolves, so a list must be
    // checked beyond its first entry.
    EXPECT_FALSE(same(gearbox(), gearbox({{"shown hidden", "shown gear"}})));
    EXPECT_FALSE(same(gearbox(), gearbox({{"input output", "input offset"}})));
}

TEST_F(Comparison, TakesDocumentsWithoutStructure) {
    // Equal counts are not enough: without any ProductDef the answer is false, although both
    // documents have 0. An empty ProductDef, below, is accepted with a remark.
    const std::string empty = kqtest::documentText("");
    EXPECT_FALSE(same(empty, empty));
    EXPECT_THAT(findings(), ElementsAre("Mismatched ProductDef information 0 vs 0 \n"));

    const std::string bare = kqtest::documentText("<ProductDef/>");
    EXPECT_TRUE(same(bare, bare));
    EXPECT_THAT(findings(),
                ElementsAre("Information: The documents do not contain any assembly structure for comparisons."));

    const Edits secondDef{{"</Document>", "<ProductDef/></Document>"}};
    EXPECT_FALSE(same(gearbox(), gearbox(secondDef)));
    EXPECT_THAT(findings(), ElementsAre("Mismatched ProductDef information 1 vs 2 \n"));
    // Both documents now have two definitions. The first pair differs in its type and the second
    // is empty; both findings must appear, so the comparison goes on after a failed pair, and the
    // answer stays false.
    EXPECT_FALSE(same(gearbox(secondDef), gearbox({secondDef[0], {"Assembly", "Solid"}})));
    EXPECT_THAT(findings(), ElementsAre(HasSubstr("type attributes"), HasSubstr("any assembly structure")));
}

TEST_F(Comparison, NotANumberDiffersFromEveryNumber) {
    // Comparisons with NaN are false, so a bare test for a difference above the tolerance would
    // let it through. It must differ from a number in either order of the arguments, yet equal
    // another NaN.
    const std::string broken = assembly({{"A", label("1") + moved(0, 0, "NaN")}});
    const std::string sound = assembly({{"A", label("1") + moved(0)}});
    EXPECT_FALSE(same(broken, sound));
    EXPECT_FALSE(same(sound, broken));
    EXPECT_TRUE(same(broken, broken));
}

TEST_F(Comparison, StopsAtAStructureThatContainsItself) {
    // The gear instance now leads back to the gearbox, and further down an occurrence lists its
    // own ancestor. A plain descent would never return, and even identical documents must get a
    // false answer.
    const std::string assembly = gearbox({{"#gear", "#gearbox"}});
    EXPECT_FALSE(same(assembly, assembly));
    EXPECT_THAT(findings(), ElementsAre("Error: The nodes (Doc1/gearbox) and (Doc2/gearbox) contain themselves \n"));

    const std::string view = gearbox({{"id=\"hidden\"", "id='hidden' occurrenceRefs='top'"}});
    EXPECT_FALSE(same(view, view, ByName));
    EXPECT_THAT(findings(), ElementsAre("Error: The nodes (Doc1/top) and (Doc2/top) contain themselves \n"));
}

TEST_F(Comparison, StopsBelowAThousandLevels) {
    const auto chain = [](int levels) {
        std::string occurrences;
        for (int level = 1; level <= levels; ++level) {
            // The last level refers to nothing. chain(2) gives o1 with a reference to o2 and o2
            // with an empty list, so the number of levels is the depth of the deepest occurrence.
            const std::string next = level < levels ? "o" + std::to_string(level + 1) : "";
            occurrences +=
                "<Occurrence name='link' id='o" + std::to_string(level) + "' occurrenceRefs='" + next + "'/>";
        }
        return gearbox({{"Ref=\"top\">", "Ref='o1'>" + occurrences}});
    };
    EXPECT_TRUE(same(chain(1000), chain(1000), ByName));
    EXPECT_FALSE(same(chain(1001), chain(1001), ByName));
    EXPECT_THAT(findings(),
                ElementsAre("Error: The nodes (Doc1/o1001) and (Doc2/o1001) lie more than 1000 levels deep \n"));
}

TEST_F(Comparison, FinishesAStructureThatDoublesAtEveryLevel) {
    constexpr int levels = 24;
    // The instance "last" is listed after a0, and its name z sorts after a. The difference in its
    // part thus comes to light only when the doubling structure has been dealt with.
    std::string parts = "<Part id='top' instanceRefs='a0 last'/><Instance id='last' name='z' partRef='#end'/>";
    for (int level = 0; level < levels; ++level) {
        const std::string here = std::to_string(level), next = std::to_string(level + 1);
        // Both instances of a level lead to the same part, and that part holds both instances of
        // the next. The paths double each time: p1 is reached by 2 and p22 by 2^22, over four
        // million.
        const std::string children = level + 1 < levels ? "a" + next + " b" + next : "";
        parts += "<Part id='p" + here + "' instanceRefs='" + children + "'/>";
        for (const std::string name : {"a", "b"}) {
            parts += "<Instance id='" + name + here + "' name='" + name + "' partRef='#p" + here + "'/>";
        }
    }
    const auto endingIn = [&](const std::string& name) {
        return kqtest::documentText("<ProductDef><InstanceGraph>" + parts + "<Part id='end' name='" + name +
                                    "'/></InstanceGraph></ProductDef>");
    };
    EXPECT_FALSE(same(endingIn("nut"), endingIn("bolt"), ByName));
    // The report names this pair exactly 1000 times instead of once per path, while the single
    // real difference behind it must still be reported.
    EXPECT_THAT(log.lines(), Contains(HasSubstr("PRV(Doc1/p22)")).Times(1000));
    EXPECT_THAT(findings(), Contains(HasSubstr("Error")).Times(1));
    EXPECT_THAT(findings().back(), HasSubstr("not identical nut vs bolt"));
}

TEST_F(Comparison, AssumesThatAnUnloadedPartWithoutLabelIsTheSame) {
    const std::string text = assembly({{"A", label("1")}});
    // The leaf loses its label and gains the unloaded mark, so nothing is left to compare it by.
    // The answer stays true, with one warning that has a line break inside.
    EXPECT_TRUE(same(text, kqtest::edited(text, {{label("L"), unloaded}})));
    EXPECT_THAT(findings(),
                ElementsAre("Warning: The nodes (Doc1/leaf) and (Doc2/leaf) have no common ApplicationRefs but one of "
                            "them has an unloaded \nstate and so they are being assumed to be identical. \n"));
}

TEST_F(Comparison, PrefersTheDataManagersLabelsWhereItIsInvolved) {
    // The authored label T agrees in both documents and the managed ones differ, 1 against 2, so
    // the answer shows which kind was used. The author in lower case leaves the authored label in
    // charge; the longer author text brings the managed ones in.
    const auto withPartLabel = [](const char* managed, const char* author) {
        return kqtest::edited(assembly({}), {{label("T"), label("T") + label(managed, "Datrova")},
                                             {"schemaVersion", std::string{author} + " schemaVersion"}});
    };
    EXPECT_TRUE(same(withPartLabel("1", ""), withPartLabel("2", "author='datrova'")));
    EXPECT_FALSE(same(withPartLabel("1", ""), withPartLabel("2", "author='The Datrova exporter'")));

    // Here the managed labels agree and the authored ones differ, since the authored label is
    // replaced by the visibility word. The differing visibility is noticed only if the managed
    // label pairs the two occurrences, which is expected once the data manager mode is on.
    const auto withOccurrenceLabel = [](const char* managed, const char* visible) {
        return gearbox({{"visible=\"false\">", std::string{"visible='"} + visible + "'>" + label(managed, "Datrova")},
                        {"GB-100/view/2", visible}});
    };
    EXPECT_TRUE(same(withOccurrenceLabel("1", "false"), withOccurrenceLabel("1", "true")));
    KQR::Model::setDataManagerMode(true);
    EXPECT_FALSE(same(withOccurrenceLabel("1", "false"), withOccurrenceLabel("1", "true")));
}

struct MatchingCase {
    const char* name;
    std::vector<Child> first;
    std::vector<Child> second;
    /// A piece of each line of the findings.
    Lines findings;
};

class ChildMatching : public Comparison {
protected:
    // An empty list of findings also stands for a true answer. A pair that counts as the same but
    // still draws a warning therefore cannot be put in these tables.
    void check(const MatchingCase& test, Mode mode) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(same(assembly(test.first), assembly(test.second), mode), test.findings.empty());
        std::vector<testing::Matcher<std::string>> pieces;
        for (const std::string& piece : test.findings) pieces.push_back(HasSubstr(piece));
        // Number and order of the lines must fit as well, with one piece for each line. The order
        // is what shows how the children were sorted.
        EXPECT_THAT(findings(), ElementsAreArray(pieces));
    }
};

// In the first case the managed label 1 wins over x and y on one side. The other side has no
// managed label, so its last authored one counts, again 1, and the label w of another application
// is passed over. In the second case 5 against 7 goes unseen, because the later child with the
// same label replaces the earlier one.
TEST_F(ChildMatching, ByLabel) {
    // Children are taken in the order of their labels, not of the list. With one unloaded namesake
    // for two children, the child labelled 1 gets it although it comes second, and the one
    // labelled 2 is left over. In the last case the shortest label comes first, then the endings
    // -1 and -2, then P/2, which gives i3, i2, i0, i1.
    const MatchingCase cases[] = {
        {"the first managed label counts, else the last authored one",
         {{"", label("x") + label("1", "Datrova") + label("y", "Datrova")}},
         {{"", label("z") + label("1") + label("w", "Other")}},
         {}},
        {"only the last of a repeated label is compared",
         {{"", label("1") + moved(5)}, {"", label("1") + moved(1)}},
         {{"", label("1") + moved(7)}, {"", label("1") + moved(1)}},
         {}},
        {"a loaded instance needs a label",
         {{"A", label("1")}},
         {{"A", label("")}},
         {"Error: Failed to find ApplicationRef for object (Doc2/i0) and name comparison is not supported for it  \n"}},
        {"an unloaded namesake stands in, uncompared", {{"A", label("1") + moved(1)}}, {{"A", unloaded}}, {}},
        {"it stands in only once",
         {{"A", label("2")}, {"A", label("1")}},
         {{"A", unloaded}, {"B", unloaded}},
         {"objects for (Doc1/top)", rule, "(Doc1/i0)  Name: A ApplicationRef: 2", rule}},
        {"only the first document's leftovers are listed, by label, and the pairs are still compared",
         {{"", label("3")}, {"A", label("2")}, {"", label("1") + moved(1)}},
         {{"", label("1")}, {"A", label("4")}, {"", label("5")}},
         {"objects for (Doc1/top)", rule, "(Doc1/i1)", "(Doc1/i0)  Name: Unknown", rule, "Mismatched", "(Doc1/i2)"}},
        {"labels are ordered by all their bytes, also far past the beginning that they share",
         {{"", label("P/1-ABCDEFGH-2")},
          {"", label("P/2")},
          {"", label("P/1-ABCDEFGH-1")},
          {"", label("P/1-ABCDEFGH")}},
         {{"", label("Q1")}, {"", label("Q2")}, {"", label("Q3")}, {"", label("Q4")}},
         {"objects for (Doc1/top)", rule, "(Doc1/i3)", "(Doc1/i2)", "(Doc1/i0)", "(Doc1/i1)", rule}},
    };
    for (const MatchingCase& test : cases) check(test, ByLabel);
}

// Namesakes pair by label first and the rest by transform. In the fourth case i0 meets the other
// document's i1 through label 1, giving 1 - 2 = -1, and the remaining two give 2 - 1 = 1. Pairing
// by transform alone would have found no difference.
TEST_F(ChildMatching, ByName) {
    // In the third case the translations 0 and 4e-6 are close enough for the rotation to decide
    // the pairs, but not for the comparison, whose tolerance is 1e-10. So equal rotations meet and
    // differ by 4e-06 and -4e-06, with the rotation -1 reported first.
    const MatchingCase cases[] = {
        {"children without a name are not compared", {{"", moved(1)}}, {{"", moved(2)}}, {}},
        {"namesakes pair by translation",
         {{"A", moved(0, 2)}, {"A", moved(0, 1)}, {"A", moved(-1, 3)}},
         {{"A", moved(0, 1)}, {"A", moved(-1, 3)}, {"A", moved(0, 2)}},
         {}},
        {"and by rotation where the translations nearly agree",
         {{"A", moved(0, 0, "1")}, {"A", moved(4e-6, 0, "-1")}},
         {{"A", moved(4e-6, 0, "1")}, {"A", moved(0, 0, "-1")}},
         {"[0][3] differ by 4e-06", "(Doc1/i1)", "[0][3] differ by -4e-06", "(Doc1/i0)"}},
        {"labels pair before transforms",
         {{"A", label("1") + moved(1)}, {"A", label("2") + moved(2)}},
         {{"A", label("3") + moved(1)}, {"A", label("1") + moved(2)}},
         {"differ by -1 ", "(Doc1/i0)", "differ by 1 ", "(Doc1/i1)"}},
        {"groups of different sizes stay unpaired, and the others are compared",
         {{"A"}, {"A"}, {"B", moved(1)}, {"D"}},
         {{"A"}, {"B"}, {"C"}, {"C"}},
         {"Error: (Doc1/top)  Name: Unknown ApplicationRef: T has 2 children with name A where as (Doc2/top)  Name: "
          "Unknown ApplicationRef: T has 1 children \n",
          "name: D that did not find a corresponding map in Doc2",
          "Error: (Doc2/top)  Name: Unknown ApplicationRef: T has a child with name: C that did not find a "
          "corresponding map in Doc1 \n",
          "Mismatched", "(Doc1/i2)"}},
    };
    for (const MatchingCase& test : cases) check(test, ByName);
}

TEST_F(ChildMatching, PairsNamesakesWithARepeatedLabelAndReportsItWhenChecking) {
    const std::string text = assembly({{"A", label("1") + moved(1)}, {"A", label("1") + moved(2)}});
    // Has to live through the comparisons below, since the repeated label is recorded as an
    // assertion while this object exists.
    const kqtest::ScopedCheckingLevel checking;
    // Both children of the first document carry label 1. The one at 2 must meet the labelled child
    // at 2, which leaves the two at 1 for each other; the other choice would report differences.
    EXPECT_TRUE(same(text, assembly({{"A", moved(1)}, {"A", label("1") + moved(2)}}), ByName));
    EXPECT_THAT(log.assertions(), ElementsAre("appRefLabelToObjectMap.count(label) == 0"));
    // The unlabelled child now lies at 3 and its remaining partner at 1, so the pair left over
    // after the labels has to be compared as well.
    EXPECT_FALSE(same(text, assembly({{"A", moved(3)}, {"A", label("1") + moved(2)}}), ByName));
}

TEST_F(ChildMatching, PairsEveryNamesakeWhenTheirOrderIsNotTransitive) {
    std::vector<Child> crowd;
    for (int index = 0; index < 200; ++index) {
        // Positions lie on a grid of 11 by 13 steps of 6e-6, in mixed order; index 1 gives x = 4
        // steps and z = 1 step. Being nearly equal does not carry over: neighbours may pass as
        // equal while the ends of a row do not. From index 143 on positions repeat, so exact
        // duplicates occur too.
        crowd.push_back({"A", moved(index * 37 % 11 * 6e-6, index * 53 % 13 * 6e-6)});
    }
    EXPECT_TRUE(same(assembly(crowd), assembly(crowd), ByName));
    // The shared part is visited once for each matched pair, so 200 visits prove that no child was
    // dropped.
    EXPECT_THAT(log.lines(), Contains(HasSubstr("PRV(Doc1/leaf)")).Times(200));
}

}  // namespace
