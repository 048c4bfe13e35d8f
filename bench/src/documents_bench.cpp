#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "assembly.h"
#include "peer.h"
#include "ratio.h"

namespace kqbench {
namespace {

std::string assemblyOf(const benchmark::State& state) { return assemblyFile(static_cast<int>(state.range(0))); }

void loadAndClose(benchmark::State& state) {
    const auto path = assemblyOf(state);
    for (auto _ : state) load(path);
}

void loadOnly(benchmark::State& state) {
    const auto path = assemblyOf(state);
    for (auto _ : state) {
        auto document = load(path);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

void libxml2(benchmark::State& state) {
    const auto path = assemblyOf(state);
    for (auto _ : state) {
        if (!readWithLibxml2(path.c_str())) state.SkipWithError("libxml2 cannot read the assembly");
    }
}

/// Its CPU time leaves out the wait for the disk.
void save(benchmark::State& state) {
    const auto document = load(assemblyOf(state));
    const auto target = folder().path("saved.dravo");
    for (auto _ : state) DRAVO_document_save_with_config(document.get(), target.c_str(), nullptr);
}

void probe(benchmark::State& state, const std::string& arguments) {
    for (auto _ : state) {
        auto* output = popen(("'" KQ_PROBE "' " + arguments).c_str(), "r");
        const bool hasAnswered = output && std::fscanf(output, "%lf", &state.counters["figure"].value) == 1;
        if (!output || pclose(output) != 0 || !hasAnswered) state.SkipWithError("the probe failed");
    }
}

void peakMemory(benchmark::State& state) { probe(state, "dravo '" + assemblyFile(largeAssembly) + "'"); }

void peakMemoryOfLibxml2(benchmark::State& state) { probe(state, "libxml2 '" + assemblyFile(largeAssembly) + "'"); }

void startUp(benchmark::State& state) { probe(state, "start"); }

BENCHMARK(loadAndClose)->Arg(smallAssembly)->Arg(largeAssembly);
BENCHMARK(loadOnly)->Arg(smallAssembly)->Arg(largeAssembly);
BENCHMARK(libxml2)->Arg(largeAssembly);
BENCHMARK(save)->Arg(smallAssembly)->Arg(largeAssembly);
BENCHMARK(peakMemory)->Iterations(1);
BENCHMARK(peakMemoryOfLibxml2)->Iterations(1);
BENCHMARK(startUp)->Iterations(1);

const Ratio ratios[] = {
    {"Load and close of 200,000 instances / libxml2", "loadAndClose/200000", "libxml2/200000", 0.6},
    {"Peak memory of that / libxml2", "peakMemory", "peakMemoryOfLibxml2", 0.4},
    {"Save / load", "save/200000", "loadOnly/200000", 1},
    {"Load and close, ten times the instances", "loadAndClose/200000", "loadAndClose/20000", 15},
    {"Save, ten times the instances", "save/200000", "save/20000", 15},
    {"Start-up / load of 20,000 instances", "startUp", "loadOnly/20000", 0.1},
};

}  // namespace
}  // namespace kqbench
