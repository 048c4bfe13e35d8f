/*
 * Times three ways of changing a large assembly: deleting its instances, replacing them, and
 * moving them to another document. Each is a function with the signature `Edit`, and `editing`
 * runs it on a newly loaded document, as an edit uses its document up. Only the edit is timed, not
 * the loading.
 */
#include <benchmark/benchmark.h>

#include "assembly.h"
#include "dravo60/dravo60.h"
#include "ratio.h"

namespace kqbench {
namespace {

using namespace dravo60;
using dravo_api::Cast;

using Edit = void (*)(InstanceGraph& graph, ProductRevisionView& assembly);

// Removing from the front is the hard case: in a plain array each deletion would shift all the
// instances that remain.
void deleteByIndex(InstanceGraph& graph, ProductRevisionView&) {
    while (graph.NumberOfInstances() > 0) graph.DeleteInstance(0);
}

/// Each step reads the list that the step before has changed.
void replaceListed(InstanceGraph& graph, ProductRevisionView& assembly) {
    // The length is read once. Each step removes the first reference and appends a new one, so the
    // list never runs empty and cannot end the loop itself.
    for (int left = assembly.NumberOfInstanceRefs(); left > 0; --left) {
        delete assembly.ResolveInstanceRef(0);
        assembly.AddInstanceRef(graph.AddInstance());
    }
}

void moveToAnotherDocument(InstanceGraph& graph, ProductRevisionView& assembly) {
    // Destroyed with the moved instances when the function returns, which is still within the
    // timed part.
    Document other;
    auto* destination = other.AddProductDef()->AddInstanceGraph();
    // Ends when no instance is left and the lookup at index -1 gives null. This relies on
    // `AddInstance` taking the instance out of its old graph.
    while (auto* instance = graph.GetInstance(graph.NumberOfInstances() - 1)) {
        assembly.RemoveInstanceRef(instance);
        destination->AddInstance(instance);
    }
}

template <Edit edit>
void editing(benchmark::State& state) {
    const auto path = assemblyFile(static_cast<int>(state.range(0)));
    OpenDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        // Closes the edited document before the same path is loaded again.
        document.reset();
        document = load(path);
        state.ResumeTiming();
        edit(*Cast<InstanceGraph>(document->ResolveId("graph")),
             *Cast<ProductRevisionView>(document->ResolveId("gearbox")));
    }
}

// The explicit name replaces the template's, and the ratios refer to it.
BENCHMARK(editing<deleteByIndex>)->Name("deleteByIndex")->Arg(smallAssembly)->Arg(largeAssembly);
BENCHMARK(editing<replaceListed>)->Name("replaceListed")->Arg(smallAssembly)->Arg(largeAssembly);
BENCHMARK(editing<moveToAnotherDocument>)->Name("moveInstances")->Arg(smallAssembly)->Arg(largeAssembly);

const Ratio ratios[] = {
    {"Deleting instances by index, ten times as many", "deleteByIndex/200000", "deleteByIndex/20000", 20},
    {"Replacing listed instances, ten times as many", "replaceListed/200000", "replaceListed/20000", 20},
    {"Moving instances to another document, ten times as many", "moveInstances/200000", "moveInstances/20000", 20},
};

}  // namespace
}  // namespace kqbench
