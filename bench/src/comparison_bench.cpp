/*
 * Times the comparison of two equal assemblies and the merging of a delta into one. Loading,
 * renaming and building the delta happen before the timed loops. The comparisons differ in whether
 * children are matched by label or by name, and in how well names and labels tell the children
 * apart. The ratios set the results against `loadOnly` from the document benchmarks and against
 * the same work on a tenth of the children.
 */
#include <benchmark/benchmark.h>

#include "assembly.h"
#include "dravo60/dravo60.h"
#include "kqdravo/compare.h"
#include "kqdravo/delta.h"
#include "kqhost/log.h"
#include "ratio.h"

namespace kqbench {
namespace {

// In the last case the instances keep their application references, but under another application
// than "Korvane".
enum class Children { Distinct, SameName, SameNameWithoutLabels };

// Both documents of a comparison get the same edits, so they stay equal in each of the three
// cases.
OpenDocument loadAssembly(const benchmark::State& state, int copy, Children children) {
    auto document = load(assemblyFile(static_cast<int>(state.range(0)), copy));
    if (children == Children::Distinct) return document;
    dravo_api::Array<dravo60::Instance*> instances;
    // "graph" is the id that `writeAssembly` gives the instance graph.
    dravo_api::Cast<dravo60::InstanceGraph>(document->ResolveId("graph"))->GetInstances(instances);
    for (auto* instance : instances) {
        instance->SetName("Gear");
        // Index 0 exists for each instance, since the generated file gives each one application
        // reference.
        if (children == Children::SameNameWithoutLabels) instance->GetApplicationRef(0)->SetApplication("Other");
    }
    return document;
}

void compare(benchmark::State& state, bool byLabel, Children children) {
    const auto first = loadAssembly(state, 0, children);
    const auto second = loadAssembly(state, 1, children);
    const DRAVO_compare_options_s options{.useApplicationRefs = byLabel};
    // Messages are dropped during the loop, so that logging does not count as comparing. The call
    // hands back the sink that was set before, which is restored after the loop.
    auto sink = KQR::System::SetLogSink([](KQR::System::LogChannel, std::string_view) {});
    for (auto _ : state) {
        // The files have the same content, so any reported difference is an error.
        if (!DRAVO_compare_product_structure(first.get(), second.get(), &options)) state.SkipWithError("they differ");
    }
    KQR::System::SetLogSink(std::move(sink));
}

/// Moves every tenth instance.
void mergeDelta(benchmark::State& state) {
    const auto document = loadAssembly(state, 0, Children::Distinct);
    dravo60::DRAVODelta delta;
    // 200,000 instances give 20,000 operations, the number that the ratio below names.
    for (int instance = 0; instance < state.range(0); instance += 10) {
        // Builds the label that `writeInstance` gave the instance, such as "GB-100/30".
        auto* target =
            DRAVO_delta_add_external_ref(&delta, "Korvane", ("GB-100/" + std::to_string(instance)).c_str(), "");
        DRAVO_delta_add_transform_ref(target);
        auto* modify = DRAVO_delta_add_modify(&delta);
        modify->SetTargetURI(dravo_api::Handle{target});
        DRAVO_delta_modify_set_values(modify, "1 0 0 0 0 1 0 0.5 0 0 1 0 0 0 0 1");
    }
    // The delta is built once and merged into the same document in each iteration.
    for (auto _ : state) {
        if (!DRAVO_delta_merge(&delta, document.get())) state.SkipWithError("the delta does not apply");
    }
}

void bothSizes(benchmark::internal::Benchmark* benchmark) { benchmark->Arg(smallAssembly)->Arg(largeAssembly); }

// The second argument becomes part of the name, as in "compare/labels/200000", by which the ratios
// find the result.
BENCHMARK_CAPTURE(compare, labels, true, Children::Distinct)->Apply(bothSizes);
BENCHMARK_CAPTURE(compare, names, false, Children::Distinct)->Apply(bothSizes);
BENCHMARK_CAPTURE(compare, labelsOfNamesakes, true, Children::SameName)->Apply(bothSizes);
BENCHMARK_CAPTURE(compare, namesakes, false, Children::SameName)->Apply(bothSizes);
BENCHMARK_CAPTURE(compare, bareNamesakes, false, Children::SameNameWithoutLabels)->Apply(bothSizes);
BENCHMARK(mergeDelta)->Apply(bothSizes);

const Ratio ratios[] = {
    {"Comparison by label / load", "compare/labels/200000", "loadOnly/200000", 2},
    {"Comparison by name / load", "compare/names/200000", "loadOnly/200000", 2},
    {"Comparison by label, ten times the children", "compare/labels/200000", "compare/labels/20000", 15},
    {"  all of one name", "compare/labelsOfNamesakes/200000", "compare/labelsOfNamesakes/20000", 15},
    {"Comparison by name, ten times the children", "compare/names/200000", "compare/names/20000", 15},
    {"  all of one name", "compare/namesakes/200000", "compare/namesakes/20000", 15},
    {"  all of one name and without labels", "compare/bareNamesakes/200000", "compare/bareNamesakes/20000", 15},
    {"Merge of 20,000 operations / load", "mergeDelta/200000", "loadOnly/200000", 1},
};

}  // namespace
}  // namespace kqbench
