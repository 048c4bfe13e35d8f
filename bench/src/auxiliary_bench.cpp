#include <benchmark/benchmark.h>

#include <string>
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

bool write(const MarkupCollection& collection, const std::string& path) {
    dravo60::Document document;
    return DRAVO_save_markup(&document, &collection) == 0 && document.Save(path).Ok();
}

/// Deletes the document that reading a markup file leaves with the SDK.
void forget(const std::string& path) {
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
        if (DRAVO_parse_markup(&file, &read) != 0 || !read.groups[0]->markups[count - 1]->viewControl) {
            state.SkipWithError("the markups cannot be read");
        }
        forget(path);
    }
}

/// One occurrence with that many requirements directly below it.
std::string requirementsFile(int count) {
    std::string children;
    std::string content;
    for (int i = 0; i < count; ++i) {
        children += " o" + std::to_string(i);
        content += dravo_api::String::Format(
                       "<Occurrence id='o%d' instancedRef='#r%d'/><Product id='p%d' productId='REQ-%d'/>"
                       "<RequirementRevision id='r%d' revision='A' masterRef='#p%d'><ApplicationRef label='%d'/>"
                       "</RequirementRevision>",
                       i, i, i, i, i, i, i)
                       .View();
    }
    return folder().write(
        "requirements.xml",
        "<Document xmlns='https://dravo.example/Schemas/DRAVOSchema'><Header traverseRootRefs='#top'/>"
        "<Occurrence id='top' instancedRef='#r0' occurrenceRefs='" +
            children + "'/>" + content + "</Document>");
}

int setAttribute(const char* value, const char* name, XMLP_node_s* node) {
    XMLP_set_attribute(node, name, value);
    return 0;
}

void readRequirements(benchmark::State& state) {
    const std::string path = requirementsFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        KQR::Dravo::RequirementParseContext context{path.c_str(), XMLP_create_node("Root"), nullptr, setAttribute};
        if (DRAVO_parse_zw_requirements(&context) != 0 ||
            std::ssize(XMLP_ask_children(XMLP_ask_children(context.parent).at(0))) != state.range(0)) {
            state.SkipWithError("the requirements cannot be read");
        }
        XMLP_free(context.parent);
    }
}

BENCHMARK(writeMarkups)->Arg(few)->Arg(many);
BENCHMARK(readMarkups)->Arg(few)->Arg(many);
BENCHMARK(readRequirements)->Arg(few)->Arg(many);

const Ratio ratios[] = {
    {"Writing ten times the markups", "writeMarkups/20000", "writeMarkups/2000", 15},
    {"Reading ten times the markups", "readMarkups/20000", "readMarkups/2000", 15},
    {"Reading ten times the requirements", "readRequirements/20000", "readRequirements/2000", 15},
};

}  // namespace
}  // namespace kqbench
