/*
 * Runs DRAVO_parse_zw_requirements on stored and generated documents and checks the nodes it puts
 * below parent, the attributes it hands to the callback, its return code and its log. The callback
 * keeps a record of its calls in the node itself, so that order, repeats and null values can be
 * compared as text. Generated documents are put together from occurrence and revision and go
 * through parseContent, which starts with an empty parent and log, while parse alone keeps both
 * from call to call. With formulaMode set, results arrive as attributes of parent and not as child
 * nodes.
 */
#include "kqdravo/requirements.h"

#include "dravo60/dravo60.h"
#include "kqhost/expression.h"
#include "kqhost/messages.h"
#include "kqhost/model.h"
#include "kqhost/part.h"
#include "testing/module.h"

namespace {

using namespace KQR::Dravo;
using namespace kqtest;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// The host's callback. It also lists the calls for each node, in order, as the attribute "calls".
int setAttribute(const char* value, const char* name, XMLP_node_s* node) {
    // The record so far is read first and then written back longer. A null value is noted as
    // "null", which keeps it apart from an empty one: "ProjID=null; " against "ItemNumber=; ".
    const char* earlier = XMLP_ask_attribute(node, "calls");
    const std::string calls = std::string{earlier ? earlier : ""} + name + "=" + (value ? value : "null") + "; ";
    XMLP_set_attribute(node, "calls", calls.c_str());
    XMLP_set_attribute(node, name, value);
    return 1;
}

// An absent attribute and an empty one both read as "", so a test that must tell them apart has to
// look at the calls.
std::string attribute(const XMLP_node_s* node, const char* name) {
    const char* value = XMLP_ask_attribute(node, name);
    return value ? value : "";
}

std::string callsOf(const XMLP_node_s* node) { return XMLP_ask_kind(node) + ": " + attribute(node, "calls"); }

/// The names of the nodes below `node`, as in "a(b c)".
std::string outline(const XMLP_node_s* node) {
    std::string text;
    for (const XMLP_node_s* child : XMLP_ask_children(node)) {
        // An empty text from below decides that no brackets are written: d alone gives "d", while
        // b with the child d gives "b(d)".
        const std::string below = outline(child);
        text += (text.empty() ? "" : " ") + attribute(child, "Name") + (below.empty() ? "" : "(" + below + ")");
    }
    return text;
}

/// An occurrence without a revision, named after its id.
std::string occurrence(const std::string& id, const std::string& children = "") {
    // `children` holds ids parted by spaces and without '#', as in "b c". An id in it need not
    // exist in the document.
    return "<Occurrence id='" + id + "' occurrenceRefs='" + children + "'><ApplicationRef label='" + id +
           "'/></Occurrence>";
}

/// Revision A of the item R-1, with the id "r" and the parameters "p0", "p1" and so on, unless `names` names them.
std::string revision(const std::string& element, const std::vector<std::string>& parameters,
                     const std::vector<std::string>& names = {}) {
    std::string references;
    std::string content = "<Structure id='s' catalogueId='R-1'/>";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string id = "p" + std::to_string(i);
        // Each id brings its own leading space, so two parameters give " #p0 #p1".
        references += " #" + id;
        const std::string& name = i < names.size() ? names[i] : id;
        content += "<ValidationParameter id='" + id + "' name='" + name + "' " + parameters[i] + "/>";
    }
    // Without parameters the attribute is left out altogether. The parser tells that from an empty
    // one: in formula mode a missing attribute gives 3263012, but parameterRefs='' gives 3263014.
    if (!references.empty()) references = " parameterRefs='" + references + "'";
    // `element` goes in as it stands and may therefore bring further attributes, as
    // "ValidationRequirementRevision expressionRef='#e'" does.
    return content + "<" + element + " id='r' revision='A' masterRef='#s'" + references + "/>";
}

// The record of a single error call. It fits where the source is named with its revision, "R-1/A";
// a requirement below another occurrence is named "R-1" alone.
std::string errorCall(int code) { return "Error=" + ERROR_decode(code) + "\nRequirement Source: R-1/A; "; }

class Requirements : public ModuleTest {
protected:
    Requirements() {
        const tag_t part = KQR::Model::createPart("/parts/gearbox.prt");
        CONTEXT_set_work_part_quiet(part);
        // Both units have the number 17 and differ in the argument before it, so the label 17 in a
        // document is not enough to choose one. The measure has to decide: thermalConductance must
        // lead to "W/K".
        KQR::Model::addUnit(part, 0, 17, "m");
        KQR::Model::addUnit(part, 21, 17, "W/K");
    }

    ~Requirements() override {
        // The fixture owns the node tree. Only the current parent is left to free here, since
        // parseContent frees each one that it replaces.
        XMLP_free(parent);
        KQR::Model::reset();
    }

    int parse(const std::string& file, std::vector<RequirementRoot> roots = {}) {
        std::vector<RequirementRoot*> pointers;
        // `roots` is a copy that lives until the parser has returned and no longer grows, so
        // pointers to its elements stay valid.
        for (RequirementRoot& root : roots) pointers.push_back(&root);
        // A count of -1 asks for formula mode, whatever roots were given. A count of 0 is an
        // ordinary run in which no root was asked for.
        const int count = formulaMode ? -1 : static_cast<int>(roots.size());
        RequirementParseContext context{file.c_str(), parent, &status, setAttribute, count, pointers.data()};
        return DRAVO_parse_zw_requirements(&context);
    }

    /// Starts with an empty parent and log.
    int parseContent(const std::string& roots, const std::string& content) {
        // The new node is stored in parent before the old tree is freed, so parent never points to
        // freed memory. Node pointers that a test took from the earlier tree are invalid from here
        // on.
        XMLP_free(std::exchange(parent, XMLP_create_node("Root")));
        log.clear();
        return parse(
            folder.write("requirements.xml", documentText("<Header traverseRootRefs='" + roots + "'/>" + content)));
    }

    // Read anew at each parse, so a test can switch it between two calls.
    bool formulaMode = false;
    XMLP_node_s* parent = XMLP_create_node("Root");
    XMLP_load_status_t status{true};
};

TEST_F(Requirements, EachNodeIsGivenItsAttributesInOrder) {
    // These numbers come back as ItemNumber below. The item spec-item is not added, and its
    // ItemNumber is expected to be empty.
    KQR::Model::addItem("mass-item", "000417");
    KQR::Model::addItem("note-rev", "000900");
    // While this token lives, the log also gets the "+++" entries for the start and end of a root.
    const ScopedDebugToken tracing{"DRAVO_parse_zw_requirements"};

    ASSERT_EQ(parse(dataFile("requirements.dravo"), {{"spec-item", true}}), 0) << log.text();

    EXPECT_FALSE(status.failed);
    // The lines below index into these nodes, so a wrong tree has to stop the test here.
    ASSERT_EQ(outline(parent), "SPEC-1(REQ-2 REQ-9) DOC-3/C");
    const auto tops = XMLP_ask_children(parent);
    // Revision is handed over twice for this node. The finished attribute would show only the last
    // call, whereas the record shows both and where they stood.
    EXPECT_EQ(callsOf(tops[0]),
              "Project: Name=SPEC-1; ROIN=spec-item; Revision=A; ItemRevUID=spec-rev; ItemID=spec-item; ItemNumber=; "
              "ItemName=Gearbox requirements; IsItem=ItemConfigRev; SourceType=DatrovaRequirement; ProjID=SPEC-1; "
              "Revision=A; ConfiguredRevision=A; Source=spec-item; subType=RequirementSpec; ");
    // The literal is split after \xB6 because a hex escape takes in all hex digits that follow it,
    // and the "c" of "chstens" is one.
    EXPECT_EQ(callsOf(XMLP_ask_children(tops[0])[0]),
              "Requirement: Name=REQ-2; ROIN=mass-item; Revision=B; ItemRevUID=mass-rev; ItemID=mass-item; "
              "ItemNumber=000417; ItemName=REQ-2; IsItem=ItemConfigRev; SourceType=DatrovaRequirement; ProjID=SPEC-1; "
              "Revision=B; ConfiguredRevision=B; Source=spec-item; subType=Validation Requirement Revision; Unit=kg; "
              "Date=2031-07-04; Owner=Okafor; Max=5; Set=1,3; Text=H\xC3\xB6"
              "chstens 5 m; Compare=Formula; "
              "Formula=[expression] * 2 <= (5[m]) && \"actual\" != \"m\"; ValueType=Number; CheckingLevel=Warning; ");
    EXPECT_EQ(callsOf(XMLP_ask_children(tops[0])[1]),
              "Requirement: Name=REQ-9; Revision=???; ConfiguredRevision=???; IsItem=ItemNoConfigRev; "
              "SourceType=DatrovaRequirement; subType=???; Source=spec-item; ");
    // This root was not asked for, so it stands as a revision: its name ends in "/C", ItemID is
    // empty and ProjID is handed over as null.
    EXPECT_EQ(callsOf(tops[1]),
              "UnrecoginizedType: Name=DOC-3/C; ROIN=note-rev; Revision=C; ItemRevUID=note-rev; ItemID=; "
              "ItemNumber=000900; ItemName=Notes; IsItem=ItemRevision; SourceType=DatrovaRequirement; ProjID=null; "
              "Revision=C; Source=note-rev; ");
    EXPECT_THAT(log.lines(),
                ElementsAre("it is a unconfiged revison.\n", "\n+++ DRAVO_parse_zw_requirements start, No.0 root",
                            "\n+++ DRAVO_parse_zw_requirements end",
                            "First occurrence object is not found in document header. Try First StructureRevision\n"));
}

TEST_F(Requirements, ARootThatWasNotAskedForStandsAsARevisionAndReplacesItsEarlierNode) {
    const struct {
        RequirementRoot root;
        // If the root was asked for by its revision uid, its children take that uid as their
        // source. In the other two cases the child names its own item, mass-item.
        const char* childSource;
        // A null uid is printed as nothing, which leaves the two spaces in a row in the third
        // message.
        std::vector<std::string> notes;
    } cases[] = {
        {{"spec-rev", false}, "spec-rev", {}},
        {{"other", true}, "mass-item", {"The input Item uid other does not match with the No.0 root's uid spec-item"}},
        {{nullptr, false}, "mass-item", {"The input ItremRev uid  does not match with the No.0 root's uid spec-rev"}},
    };
    for (const auto& [root, childSource, notes] : cases) {
        log.clear();
        // parse does not renew parent, so the nodes of the case before are still there. If they
        // were added to and not replaced, the second case would find four top nodes where two are
        // expected.
        ASSERT_EQ(parse(dataFile("requirements.dravo"), {root}), 0);
        ASSERT_EQ(outline(parent), "SPEC-1/A(REQ-2 REQ-9) DOC-3/C");
        const XMLP_node_s* project = XMLP_ask_children(parent)[0];
        EXPECT_THAT(callsOf(project),
                    testing::EndsWith("; Revision=A; Source=spec-rev; subType=RequirementSpec Revision; "));
        EXPECT_EQ(attribute(XMLP_ask_children(project)[0], "Source"), childSource);
        EXPECT_EQ(log.notes(), notes);
    }
}

TEST_F(Requirements, AFaultyOccurrenceIsLeftOutWithAllBelowIt) {
    // A revision without a master, or without its revision letter, is dropped without any message,
    // so for those two cases only the tree shows the fault.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Requirement Load Error: Fail to load Product Revision object.\n"},
        {"<Person id='r'/>", "Requirement Load Error: Unexpected object type returned\n"},
        {"<StructureRevision id='r' revision='A'/>", ""},
        {"<StructureRevision id='r' masterRef='#s'/>", ""},
        {"<StructureRevision id='r' revision='A' masterRef='#s'><AssociatedForm role='VALM_master_form' "
         "formRef='#absent'/>"
         "</StructureRevision>",
         "Requirement Load Error: Fail to get Form. \n"},
    };
    for (const auto& [faulty, line] : cases) {
        // The occurrence "below" is sound in itself and is missing from the result only because
        // "bad", which lists it, fails. The run as a whole still returns 0.
        EXPECT_EQ(parseContent("#bad #good",
                               "<Occurrence id='bad' instancedRef='#r' occurrenceRefs='below'/>"
                               "<Structure id='s' catalogueId='R-1'/>" +
                                   faulty + occurrence("below") + occurrence("good")),
                  0);
        EXPECT_EQ(outline(parent), "good");
        // The entry about an unconfigured revision stands once, for "good". Had "below" been read,
        // there would be a second.
        EXPECT_EQ(log.text(), line + "it is a unconfiged revison.\n");
    }
}

TEST_F(Requirements, BadDocumentsFailInBothModes) {
    const std::string missing = folder.path("missing.xml");
    const std::pair<std::string, std::string> cases[] = {
        {missing, "File Not Found\nRequirement Load Error: Fail to load the file " + missing + ".\n"},
        {dataFile("migration_report.xml"), "Unexpected object type returned.\n"},
        {folder.write("astray.xml", documentText("<Header traverseRootRefs='#absent'/>")),
         "Fail to load the first occurrence object.\n"},
    };
    for (const bool mode : {false, true}) {
        formulaMode = mode;
        for (const auto& [file, lines] : cases) {
            log.clear();
            // All three failures give the same code, so only the log tells them apart.
            EXPECT_EQ(parse(file), 3263011);
            EXPECT_EQ(log.text(), "Requirement Load Error: " + lines);
        }
        // A document that loads but yields no requirement counts as a success. As parent has been
        // the same node through all these runs, the empty result also shows that the failures
        // before it left nothing there.
        EXPECT_EQ(parse(dataFile("gearbox.dravo")), 0);
        EXPECT_EQ(callsOf(parent) + outline(parent), "Root: ");
    }
}

TEST_F(Requirements, TheDocumentIsDeletedAfterAFailureToo) {
    // The roots are taken in order: "kept" gets its node, "other" is skipped because of its type,
    // and "absent" ends the run with an error. The node made before the error stays.
    EXPECT_EQ(parseContent("#kept #other #absent", occurrence("kept") + "<Person id='other'/>"), 3263011);
    EXPECT_EQ(outline(parent), "kept");
    EXPECT_THAT(log.text(), HasSubstr("Unexpected object type returned, skip it\n"));

    // A document that was left with the SDK would be answered again.
    loadFile(folder.write("requirements.xml", documentText("<Person id='newer'/>")));
    EXPECT_NO_THROW(byId("newer"));
}

TEST_F(Requirements, ACircleIsCutButASharedOccurrenceStandsBelowEachParent) {
    // The occurrence d names a and itself. On the path a, b, d both already stand above or at d,
    // so both are cut. Reached through c, d is not a repeat on its own path and gets a second
    // node.
    EXPECT_EQ(parseContent(
                  "#a", occurrence("a", "b c") + occurrence("b", "d") + occurrence("c", "d") + occurrence("d", "a d")),
              0);
    EXPECT_EQ(outline(parent), "a(b(d) c(d))");
    EXPECT_THAT(log.text(), HasSubstr("Occurrence a lies below itself"));
}

TEST_F(Requirements, AChainEndsAThousandDeep) {
    std::string chain;
    // The last link names o5001, which does not exist, but the chain is cut long before that.
    for (int i = 1; i <= 5'000; ++i) chain += occurrence("o" + std::to_string(i), "o" + std::to_string(i + 1));
    EXPECT_EQ(parseContent("#o1", chain), 0);
    // The bracket that closes right after o1000 shows that this node has no children.
    EXPECT_THAT(outline(parent), HasSubstr("(o1000))"));
    EXPECT_THAT(log.text(), HasSubstr("Occurrence o1001 lies too deep"));
}

TEST_F(Requirements, SharingThatDoublesAtEachLevelComesToAnEnd) {
    std::string ladder;
    // Both occurrences of a level name both of the next, so the nodes double: 2 at level 1, 4 at
    // level 2, and 2^63 at level 63 if all were built. With only 64 levels, the limit of a
    // thousand on depth would not stop this.
    for (int i = 0; i < 64; ++i) {
        const std::string below = "a" + std::to_string(i + 1) + " b" + std::to_string(i + 1);
        ladder += occurrence("a" + std::to_string(i), below) + occurrence("b" + std::to_string(i), below);
    }
    EXPECT_EQ(parseContent("#a0", ladder), 0);
    EXPECT_THAT(log.text(), HasSubstr("is shared too often"));
    // b1 follows a1 below a0, so it shows that cutting the repeats deep inside one branch does not
    // cost its sibling near the top.
    EXPECT_EQ(attribute(XMLP_ask_children(XMLP_ask_children(parent).at(0)).at(1), "Name"), "b1");
}

TEST_F(Requirements, AValidationFormulaIsRewrittenOrReportedOnTheParent) {
    const std::string open = "type='int'";
    const std::string given = "type='boolean' value='true'";
    const std::string problem = "Encounter a problem to parse requirement formula = p0 > p1\n";
    // After p0, which is open, p1 is "p2+p2", p2 is "p3+p3" and so on up to p38, "p39+p39".
    // Written out, p1 would hold 2^38 copies of p39, so the rewriting has to give up on length.
    std::vector<std::string> doubling{open};
    for (int i = 2; i < 40; ++i) {
        const std::string next = "p" + std::to_string(i);
        doubling.push_back("type='int' value='" + next + "+" + next + "'");
    }
    // Exactly one parameter must be without a value: it becomes "[expression]", and its type gives
    // ValueType. None open gives 3263014 and two give 3263013, while no parameters at all, or one
    // of type dateTime, give 3263012. A value with a unit is put in brackets with the unit's name,
    // so 3 becomes "(3[W/K])".
    const struct {
        std::string expression;
        std::vector<std::string> parameters;
        std::string formula;
        // Zero stands for success, and then neither an error call nor a log entry is expected.
        int error = 0;
        std::string line{};
    } cases[] = {
        {"p0 > p1", {open}, "[expression] > p1"},
        {"p0 > p1", {given, open}, "true > [expression]"},
        {"p0 > p1", {open, "type='string' value='\"a\" + b'"}, "[expression] > \"a\" + b"},
        {"p0 > p1",
         {open, "type='real' value='3' measure='thermalConductance' unitRef='#u'"},
         "[expression] > (3[W/K])"},
        {"p0 > p1", {given}, "", 3263014, problem},
        {"p0 > p1", {given, given}, "", 3263014, problem},
        {"p0 > p1", {open, given, open}, "", 3263013, problem},
        {"p0 > p1", {}, "", 3263012, problem},
        {"p0 > p1", {open, "type='dateTime'"}, "", 3263012, problem},
        {"p0 > p1", doubling, "", EXP_error_too_long, problem},
        {"p0 >", {open}, "", EXP_error_syntax, "Syntax error in requirement formula: p0 >\n"},
    };
    for (const auto& [expression, parameters, formula, error, line] : cases) {
        // The parse returns 0 even when a formula fails. The error goes to parent, and the
        // requirement keeps its node, on which Formula and ValueType read as empty.
        EXPECT_EQ(parseContent("#o",
                               "<Occurrence id='o' instancedRef='#r'/><Unit id='u'><ApplicationRef label='17'/></Unit>"
                               "<ValidationExpression id='e' expression='" +
                                   expression + "'/>" +
                                   revision("ValidationRequirementRevision expressionRef='#e'", parameters)),
                  0);
        const XMLP_node_s* node = XMLP_ask_children(parent).at(0);
        EXPECT_EQ(attribute(node, "Formula"), formula);
        EXPECT_EQ(attribute(node, "ValueType"), error ? "" : "Integer");
        EXPECT_EQ(attribute(parent, "calls"), error ? errorCall(error) : "");
        EXPECT_EQ(log.text(), line);
    }
}

TEST_F(Requirements, EachParameterReplacesItsNameWhereItStandsWholeInTheFormulaSoFar) {
    // The value is put between single quotes, so it may hold double quotes, which two of the
    // tests' string values need in the same way.
    const auto value = [](const std::string& text) { return "type='int' value='" + text + "'"; };
    // A name is left alone inside quotes, inside square brackets and before a round bracket, even
    // after a space: "p1(p2)" becomes "p1(4)", "5[p1]" stays, and "p1[p2]" becomes "3[p2]". Spaces
    // at both ends of the formula are kept.
    const struct {
        std::string expression;
        // Values go in by the order of the parameters, each into the text as it then stands. With
        // p1 as "p2 * 2" and p2 as 7, p2 is still to come and gives "7 * 2"; with p2 as "p1 + 1",
        // p1 has had its turn and stays. A value that holds its own name is not expanded again.
        // The open parameter is found even in text that a later one brought in: "p1 > 0" turns
        // into "p0 * 2 > 0" and ends as "[expression] * 2 > 0".
        std::vector<std::string> parameters;
        std::string formula;
    } cases[] = {
        {"  p0+p1 * p2  ", {"type='int'", value("3"), value("4")}, "  [expression]+3 * 4  "},
        {"p1(p2) + \"p1\" + 5[p1] + p1[p2] + p1 (1) + p0",
         {"type='int'", value("3"), value("4")},
         "p1(4) + \"p1\" + 5[p1] + 3[p2] + p1 (1) + [expression]"},
        {"p0 > p1", {"type='int'", value("p2 * 2"), value("7")}, "[expression] > 7 * 2"},
        {"p0 > p2", {"type='int'", value("5"), value("p1 + 1")}, "[expression] > p1 + 1"},
        {"p0 > p1 + p1", {"type='int'", value("p1 + 1")}, "[expression] > p1 + 1 + p1 + 1"},
        {"p1 > 0", {"type='int'", value("p0 * 2")}, "[expression] * 2 > 0"},
        {"p0 > p1", {"type='int'", value("f p2"), value("(1)")}, "[expression] > f (1)"},
        {"p0 + p1 + p2", {"type='int'", "type='string' value='a\"b'", value("3")}, "[expression] + a\"b + p2"},
    };
    for (const auto& [expression, parameters, formula] : cases) {
        parseContent("#r", "<ValidationExpression id='e' expression='" + expression + "'/>" +
                               revision("ValidationRequirementRevision expressionRef='#e'", parameters));
        EXPECT_EQ(attribute(XMLP_ask_children(parent).at(0), "Formula"), formula) << expression;
    }
}

// Where a number ends is judged on the text after each replacement. With a as "1e", "a+2" becomes
// "1e+2", one number, so the parameter e finds no name to replace. In "a +2" the space ends the
// number after 1, e is a name of its own, and 5 takes its place: "15 +2".
TEST_F(Requirements, AValueThatLeavesANumberUnfinishedReadsOnIntoWhatFollowsIt) {
    // Each parameter but the last, "x", has a value.
    const struct {
        std::string expression;
        // The order of the pairs matters. In "a+b" the value of b arrives before e has its turn,
        // so "1e+2" is already complete by then. In the last case the exponent ends before the
        // dot, so e5 after it is a name again and gives "1e+2.9".
        std::vector<std::pair<std::string, std::string>> values;
        std::string formula;
    } cases[] = {
        {"a+2 > x", {{"a", "1e"}, {"e", "5"}}, "1e+2 > [expression]"},
        {"a-3 > x", {{"a", "2E"}, {"E", "5"}}, "2E-3 > [expression]"},
        {"a +2 > x", {{"a", "1e"}, {"e", "5"}}, "15 +2 > [expression]"},
        {"a+b > x", {{"a", "1e"}, {"b", "2"}, {"e", "5"}}, "1e+2 > [expression]"},
        {"a > x", {{"a", "1.b+2"}, {"b", "5e"}, {"e", "9"}}, "1.5e+2 > [expression]"},
        {"a > x", {{"a", "1b.e5"}, {"b", ""}, {"e5", "7"}}, "1.e5 > [expression]"},
        {"a+2.e5 > x", {{"a", "1e"}, {"e", "5"}, {"e5", "9"}}, "1e+2.9 > [expression]"},
    };
    for (const auto& [expression, values, formula] : cases) {
        std::vector<std::string> parameters;
        std::vector<std::string> names;
        for (const auto& [name, value] : values) {
            parameters.push_back("type='real' value='" + value + "'");
            names.push_back(name);
        }
        // The open parameter comes last and gives each formula the one "[expression]" that it
        // needs.
        parameters.emplace_back("type='real'");
        names.emplace_back("x");
        parseContent("#r", "<ValidationExpression id='e' expression='" + expression + "'/>" +
                               revision("ValidationRequirementRevision expressionRef='#e'", parameters, names));
        EXPECT_EQ(attribute(XMLP_ask_children(parent).at(0), "Formula"), formula) << expression;
    }
}

TEST_F(Requirements, ASharedRequirementGivesItsFormulaAndItsLogBelowEachParent) {
    // q is listed by both b and c, so one requirement is reached along two paths.
    const std::string tree =
        occurrence("a", "b c") + occurrence("b", "q") + occurrence("c", "q") +
        "<Occurrence id='q' instancedRef='#r'/><ValidationExpression id='e' expression='p0 > p1'/>";
    const std::string given = "type='int' value='2'";
    const std::string unconfigured = "it is a unconfiged revison.\n";

    parseContent("#a", tree + revision("ValidationRequirementRevision expressionRef='#e'", {"type='int'", given}));
    ASSERT_EQ(outline(parent), "a(b(R-1) c(R-1))");
    for (const XMLP_node_s* below : XMLP_ask_children(XMLP_ask_children(parent)[0])) {
        // The second place must get the rewritten formula too, not only the one that was reached
        // first.
        EXPECT_EQ(attribute(XMLP_ask_children(below).at(0), "Formula"), "[expression] > 2");
    }

    parseContent("#a", tree + revision("ValidationRequirementRevision expressionRef='#e'", {given, given}));
    // The source is "R-1" without its revision here, so errorCall, which expects "R-1/A", does not
    // fit.
    const std::string error = "Error=" + ERROR_decode(3263014) + "\nRequirement Source: R-1; ";
    EXPECT_EQ(attribute(parent, "calls"), error + error);
    const std::string problem = "Encounter a problem to parse requirement formula = p0 > p1\n";
    // The entries follow the walk, parents before children: a, then b and the problem below it,
    // then c and the same problem once more.
    EXPECT_THAT(log.lines(), ElementsAre(unconfigured, unconfigured, problem, unconfigured, problem));
}

TEST_F(Requirements, AnExpressionOrParameterThatCannotBeReadIsLogged) {
    // Each of the two references is tried once with an id that does not exist and once with an
    // object of the wrong type.
    const std::pair<std::string, std::string> cases[] = {
        {"expressionRef='#absent'", "Load Expression ERROR: "},
        {"expressionRef='#s'", "validationExpression Load Error: Unexpected object type returned\n"},
        {"expressionRef='#e' parameterRefs='#absent'", "Load ValidationParameter ERROR: "},
        {"expressionRef='#e' parameterRefs='#s'", "ValidationParameter Load Error: Unexpected object type returned\n"},
    };
    for (const auto& [references, line] : cases) {
        parseContent("#r", "<ValidationExpression id='e' expression='1'/>" +
                               revision("ValidationRequirementRevision " + references, {}));
        // Only the start is compared for the second entry, since text may follow after "ERROR: ".
        EXPECT_THAT(log.lines().at(1), StartsWith(line));
        // All four cases give the same code, so only the log says which reference was at fault.
        EXPECT_EQ(attribute(parent, "calls"), errorCall(3263012));
    }
}

// Here a parameter must have a value, whereas an ordinary formula needs one that is open. The
// value goes out without its unit, 5 and not "(5[m])", and a string goes out in quotes. A revision
// without a master has no source to name, so its error lacks that line.
TEST_F(Requirements, FormulaModeGivesTheValueOfTheOnlyParameter) {
    formulaMode = true;
    const std::string design = "DesignRequirementRevision";
    const std::string length = "type='real' value='5' measure='length' unitRef='#u'";
    const std::string unexpected = "Error=Requirement Load Error: Unexpected object type returned\n; ";
    const struct {
        std::string root;
        std::string content;
        int code;
        std::string calls;
    } cases[] = {
        {"#o", revision(design, {length}), 0, "Formula=5; ValueType=Number; "},
        {"#r", revision(design, {"type='string' value='steel'"}), 0, "Formula=\"steel\"; ValueType=String; "},
        {"#r", revision(design, {"type='real'"}), 3263014, errorCall(3263014)},
        {"#r", revision(design + " parameterRefs=''", {}), 3263014, errorCall(3263014)},
        {"#r", revision(design, {length, length, length}), 3263013, errorCall(3263013)},
        {"#r", "<DesignRequirementRevision id='r'/>", 3263012, "Error=" + ERROR_decode(3263012) + "; "},
        {"#o", revision("RequirementRevision", {}), 3263011, unexpected},
        {"#open", occurrence("open"), 3263011, unexpected},
        {"#o", "", 3263011, ""},
    };
    for (const auto& [root, content, code, calls] : cases) {
        EXPECT_EQ(parseContent(
                      root, "<Occurrence id='o' instancedRef='#r'/><Unit id='u'><ApplicationRef label='17'/></Unit>" +
                                content),
                  code)
            << content;
        EXPECT_EQ(attribute(parent, "calls"), calls);
        // Formula mode adds no nodes below parent, whether it succeeds or fails.
        EXPECT_THAT(XMLP_ask_children(parent), IsEmpty());
    }
}

TEST_F(Requirements, AnErrorNamesItsSourceInTheUsersLanguage) {
    formulaMode = true;
    KQR::System::L10N::AddTranslation("Requirement Source", "Quelle");
    parseContent("#r", revision("DesignRequirementRevision", {}));
    // Mapping the term to itself undoes the translation before the check, so tests that run later
    // find the English text.
    KQR::System::L10N::AddTranslation("Requirement Source", "Requirement Source");
    EXPECT_EQ(attribute(parent, "Error"), "The requirement's parameters or expression cannot be read\nQuelle: R-1/A");
}

}  // namespace
