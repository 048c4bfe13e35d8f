/*
 * Times the writing and reading of markups and the parsing of requirements, each at two sizes that
 * differ by a factor of ten. The input is built before the timed loop, and each result is checked
 * inside it, so that a run that reads too little is reported as an error and not as a fast one.
 * The requirements come from generated XML in which ids tie occurrences, revisions and products
 * together. They are parsed into a tree below a new root node, which is freed in the same
 * iteration.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "assembly.h"
#include "dravo60/dravo60.h"
#include "dravo_api/URIResolver.h"
#include "kqdravo/markup.h"
#include "kqdravo/requirements.h"
#include "ratio.h"
#include "testing/markups.h"

namespace kqbench {
namespace {

using namespace KQR::DravoMarkup;

// The ratios below spell these numbers out in the benchmark names, so a change here has to be made
// there too.
constexpr int few = 2'000;
constexpr int many = 20'000;

/// One group of text markups, each with a view control.
void fill(MarkupCollection& collection, int count) {
    std::vector<MarkupBaseObject*> markups;
    for (int i = 0; i < count; ++i) {
        auto* markup = new TextMarkup;
        markup->text = SM_sprintf("Note %d", i);
        markup->viewControl =
            new MarkupViewControl{nullptr, new double[6]{1, 0, 0, 0, 0, 1}, new double[4]{0, 0, 4, 3}};
        markups.push_back(markup);
    }
    auto* group = new MarkupGroup;
    kqtest::setRecords(group->markups, group->markupCount, markups);
    kqtest::setRecords(collection.groups, collection.groupCount, {group});
}

// The document is new for each call, so repeated writes do not add to each other. Nothing is saved
// unless the conversion returned 0.
bool write(const MarkupCollection& collection, const std::string& path) {
    dravo60::Document document;
    return DRAVO_save_markup(&document, &collection) == 0 && document.Save(path).Ok();
}

/// Deletes the document that reading a markup file leaves with the SDK.
void forget(const std::string& path) {
    // `readMarkups` calls this in each iteration. Otherwise the documents left by earlier reads
    // would pile up while the later ones are timed.
    dravo_api::Array<dravo_api::Handle> handles;
    const dravo_api::URIResolverRef resolver;
    resolver->FindObjects(dravo_api::Pointer::FromPath(path), handles);
    for (const auto& handle : handles) delete handle.GetObject();
}

void writeMarkups(benchmark::State& state) {
    kqtest::OwnedMarkups collection;
    fill(collection, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!write(collection, folder().path("markups.xml"))) state.SkipWithError("the markups cannot be written");
    }
}

void readMarkups(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = folder().path("markups.xml");
    const KQR::UString file{path.c_str()};
    kqtest::OwnedMarkups written;
    fill(written, count);
    write(written, path);
    for (auto _ : state) {
        kqtest::OwnedMarkups read;
        // The return code is tested first, because the groups can be relied on only after a
        // successful parse. Looking at the last markup shows that the reader got through the whole
        // list.
        if (DRAVO_parse_markup(&file, &read) != 0 || !read.groups[0]->markups[count - 1]->viewControl) {
            state.SkipWithError("the markups cannot be read");
        }
        forget(path);
    }
}

/// One occurrence with that many requirements directly below it. `shared` is content of the document that holds the
/// occurrence "s", which then stands below each requirement.
std::string requirementsFile(int count, const std::string& shared = "") {
    const std::string below = shared.empty() ? "" : " occurrenceRefs='s'";
    std::string children;
    std::string content = shared;
    for (int i = 0; i < count; ++i) {
        children += " o" + std::to_string(i);
        // For i = 3 this gives occurrence o3 of revision r3, whose master is product p3 with the
        // id REQ-3. The arguments follow the order of the placeholders, with `below` third. `View`
        // points into the temporary string, which lives until the append is done.
        content += dravo_api::String::Format(
                       "<Occurrence id='o%d' instancedRef='#r%d'%s/><Product id='p%d' productId='REQ-%d'/>"
                       "<RequirementRevision id='r%d' revision='A' masterRef='#p%d'><ApplicationRef label='%d'/>"
                       "</RequirementRevision>",
                       i, i, below.c_str(), i, i, i, i, i)
                       .View();
    }
    // Each call uses the same file name, so a benchmark has to write its input before its own loop
    // and cannot keep a path from an earlier call.
    return folder().write(
        "requirements.xml",
        "<Document xmlns='https://dravo.example/Schemas/DRAVOSchema'><Header traverseRootRefs='#top'/>"
        "<Occurrence id='top' instancedRef='#r0' occurrenceRefs='" +
            children + "'/>" + content + "</Document>");
}

/// A validation requirement "v0 > v1 + v2 + ..." whose parameters but v0 have values, as the occurrence "s".
std::string validationRequirement(int parameters) {
    // Three parameters give "v0 > v1 + v2" and the references " #v0 #v1 #v2", with the values 1
    // and 2 for v1 and v2.
    std::string expression = "v0 >";
    std::string references;
    std::string content;
    for (int i = 0; i < parameters; ++i) {
        // The first term follows the comparison sign directly, the later ones a plus. With fewer
        // than two parameters the right side would stay empty.
        if (i > 0) expression += (i > 1 ? " + v" : " v") + std::to_string(i);
        references += " #v" + std::to_string(i);
        const std::string value = i > 0 ? " value='" + std::to_string(i) + "'" : "";
        content +=
            dravo_api::String::Format("<ValidationParameter id='v%d' name='v%d' type='int'%s/>", i, i, value.c_str())
                .View();
    }
    return content + "<ValidationExpression id='e' expression='" + expression +
           "'/><Structure id='m' catalogueId='VAL-1'/>"
           "<ValidationRequirementRevision id='vr' revision='A' masterRef='#m' expressionRef='#e' parameterRefs='" +
           references + "'><ApplicationRef label='val'/></ValidationRequirementRevision>" +
           "<Occurrence id='s' instancedRef='#vr'/>";
}

// The callback gets value, name and node, the reverse of the order that `XMLP_set_attribute`
// takes.
int setAttribute(const char* value, const char* name, XMLP_node_s* node) {
    XMLP_set_attribute(node, name, value);
    return 0;
}

void readRequirements(benchmark::State& state) {
    const std::string path = requirementsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The parser hangs its result below this root. The root's first child stands for the
        // occurrence "top", and its children are the requirements that are counted.
        KQR::Dravo::RequirementParseContext context{path.c_str(), XMLP_create_node("Root"), nullptr, setAttribute};
        if (DRAVO_parse_zw_requirements(&context) != 0 ||
            std::ssize(XMLP_ask_children(XMLP_ask_children(context.parent).at(0))) != state.range(0)) {
            state.SkipWithError("the requirements cannot be read");
        }
        // Also reached after an error, so a failed iteration does not keep its tree.
        XMLP_free(context.parent);
    }
}

/// The validation requirement of that many parameters below each of that many requirements.
void readSharedRequirement(benchmark::State& state, int parents, int parameters) {
    const std::string path = requirementsFile(parents, validationRequirement(parameters));
    // The formula is expected to hold values in place of names: 20 parameters end in " + 19", not
    // in " + v19". This needs at least three parameters, since with two there is no plus in the
    // expression.
    const std::string end = " + " + std::to_string(parameters - 1);
    for (auto _ : state) {
        KQR::Dravo::RequirementParseContext context{path.c_str(), XMLP_create_node("Root"), nullptr, setAttribute};
        const int code = DRAVO_parse_zw_requirements(&context);
        const auto below = XMLP_ask_children(XMLP_ask_children(context.parent).at(0));
        // Takes the first child of the last requirement, so the check covers the final repetition
        // of the shared one.
        const char* formula = XMLP_ask_attribute(XMLP_ask_children(below.at(below.size() - 1)).at(0), "Formula");
        if (code != 0 || std::ssize(below) != parents || !formula || !std::string_view{formula}.ends_with(end)) {
            state.SkipWithError("the requirements cannot be read");
        }
        XMLP_free(context.parent);
    }
}

// One parent and a growing formula, whereas `readSharedRequirements` keeps the formula at 20
// parameters and lets the number of parents grow.
void readRequirementParameters(benchmark::State& state) {
    readSharedRequirement(state, 1, static_cast<int>(state.range(0)));
}

void readSharedRequirements(benchmark::State& state) {
    readSharedRequirement(state, static_cast<int>(state.range(0)), 20);
}

BENCHMARK(writeMarkups)->Arg(few)->Arg(many);
BENCHMARK(readMarkups)->Arg(few)->Arg(many);
BENCHMARK(readRequirements)->Arg(few)->Arg(many);
BENCHMARK(readRequirementParameters)->Arg(few)->Arg(many);
// Halved to 1,000 and 10,000 parents, each of which repeats a requirement with 20 parameters.
BENCHMARK(readSharedRequirements)->Arg(few / 2)->Arg(many / 2);

// The rows refer to benchmarks by registered name and argument, as text. For ten times the input,
// linear work gives a quotient near 10 and quadratic work one near 100; 15 lies between them.
const Ratio ratios[] = {
    {"Writing ten times the markups", "writeMarkups/20000", "writeMarkups/2000", 15},
    {"Reading ten times the markups", "readMarkups/20000", "readMarkups/2000", 15},
    {"Reading ten times the requirements", "readRequirements/20000", "readRequirements/2000", 15},
    {"Ten times the parameters of one requirement", "readRequirementParameters/20000", "readRequirementParameters/2000",
     15},
    {"Ten times the repetitions of a shared requirement", "readSharedRequirements/10000", "readSharedRequirements/1000",
     15},
};

}  // namespace
}  // namespace kqbench
