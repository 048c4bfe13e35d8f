/*
 * Times two operations on generated assemblies: visiting each instance for its references, and
 * creating occurrences from instances. Both benchmarks load a new document with the clock paused,
 * so loading stays out of their figures. The static ratios at the end then tie those figures to
 * limits that are checked after the run.
 */
#include <benchmark/benchmark.h>

#include "assembly.h"
#include "kqdravo/assembly.h"
#include "kqdravo/object.h"
#include "kqdravo/object_metadata.h"
#include "kqhost/memory.h"
#include "ratio.h"

namespace kqbench {
namespace {

using dravo_api::Object;

// Counts an instance only if both its application reference and its part reference resolve. The
// count goes through `answered`, which must point to an int; other objects are passed over and the
// traversal goes on.
dravo_api::dravoTraverseResult askInstance(Object* object, void* answered) {
    if (DRAVO_object_is(object, "Instance")) {
        KQR::Dravo::ApplicationRef name;
        DRAVO_part_ref_s part;
        DRAVO_object_resolve_partRef(object, &part);
        if (DRAVO_object_ask_application_ref(object, &name) && part.resolvedObject) ++*static_cast<int*>(answered);
    }
    return dravo_api::dravoTraverseContinue;
}

/// Each visit is the first to its document, which has then resolved nothing yet.
void visitInstances(benchmark::State& state) {
    const auto instances = static_cast<int>(state.range(0));
    const auto path = assemblyFile(instances);
    OpenDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        // Lets go of the old document first, so that two large ones are not held during the load.
        document.reset();
        document = load(path);
        state.ResumeTiming();
        int answered = 0;
        DRAVO_object_traverse(DRAVO_document_resolve_id(document.get(), "def"), askInstance, &answered);
        // A wrong count becomes a benchmark error, so an incomplete visit cannot pass as a fast
        // one.
        if (answered != instances) state.SkipWithError("not every instance answered");
    }
}

void createOccurrences(benchmark::State& state) {
    const auto path = assemblyFile(static_cast<int>(state.range(0)));
    OpenDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        document.reset();
        document = load(path);
        Object* product = DRAVO_document_resolve_id(document.get(), "def");
        Object* graph = DRAVO_document_resolve_id(document.get(), "graph");
        Object** instances = nullptr;
        const int count = DRAVO_object_ask_child_elements_of_type(graph, "Instance", &instances);
        state.ResumeTiming();
        // Freeing both arrays is part of the timed work. The call takes its first instance from
        // the array, so the graph must have at least one.
        SM_free(DRAVO_object_create_occs_from_instances(instances[0], instances, count, product));
        SM_free(instances);
    }
}

BENCHMARK(visitInstances)->Arg(largeAssembly);
BENCHMARK(createOccurrences)->Arg(smallAssembly)->Arg(largeAssembly);

// The names must match the report exactly, or the target is skipped. The limit of 15 leaves room
// for overhead above linear growth: 4 ms for 20,000 instances allows 60 ms for 200,000, while
// quadratic growth would need about 400 ms.
const Ratio ratios[] = {
    {"Application and part reference of 200,000 instances / load", "visitInstances/200000", "loadOnly/200000", 2},
    {"Occurrences from instances, ten times as many", "createOccurrences/200000", "createOccurrences/20000", 15},
};

}  // namespace
}  // namespace kqbench
