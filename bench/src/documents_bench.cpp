/*
 * Times loading, closing and saving an assembly and sets this against libxml2 on the same file.
 * Loops in this process measure the repeated work. What depends on a fresh process, such as
 * start-up and peak memory, is left to the probe program, whose printed number goes into the
 * counter "figure". The ratios at the end pair these results by benchmark name.
 */
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <string>

#include "assembly.h"
#include "dravo60/dravo60.h"
#include "kqdravo/document_query.h"
#include "kqdravo/reference.h"
#include "peer.h"
#include "ratio.h"

namespace kqbench {
namespace {

// The first call for a size writes the file, so the benchmarks call it before their timed loops.
std::string assemblyOf(const benchmark::State& state) { return assemblyFile(static_cast<int>(state.range(0))); }

void loadAndClose(benchmark::State& state) {
    const auto path = assemblyOf(state);
    // The returned document is a temporary that is closed at the end of the statement, so closing
    // is timed too.
    for (auto _ : state) load(path);
}

void loadOnly(benchmark::State& state) {
    const auto path = assemblyOf(state);
    for (auto _ : state) {
        auto document = load(path);
        state.PauseTiming();
        // Closes the document while the clock stands. Left to the end of the scope, the closing
        // would fall after `ResumeTiming` and be counted.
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

/// What no load can be faster than: libxml2's SAX2 push parser, as the SDK sets it, with handlers that do nothing.
void libxml2Sax2(benchmark::State& state) {
    // The text is in memory before the loop, so parsing is timed without reading the file.
    const auto text = kqtest::readFile(assemblyOf(state));
    constexpr std::size_t chunkSize = 256 * 1024;
    xmlSAXHandler handlers{};
    // libxml2 calls the namespace-aware element handlers only if this mark is set. The handlers
    // left null are skipped, and no tree is built.
    handlers.initialized = XML_SAX2_MAGIC;
    handlers.startElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                                 const xmlChar**) {};
    handlers.endElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*) {};
    handlers.characters = [](void*, const xmlChar*, int) {};
    for (auto _ : state) {
        // A parser context serves one document, so each iteration makes its own.
        const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser{
            xmlCreatePushParserCtxt(&handlers, nullptr, nullptr, 0, nullptr), xmlFreeParserCtxt};
        xmlCtxtUseOptions(parser.get(), XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_HUGE);
        // `substr` shortens the last piece: 600,000 bytes are passed as 262,144, 262,144 and
        // 75,712.
        for (std::size_t start = 0; start < text.size(); start += chunkSize) {
            const auto chunk = std::string_view{text}.substr(start, chunkSize);
            xmlParseChunk(parser.get(), chunk.data(), static_cast<int>(chunk.size()), 0);
        }
        // The empty final chunk ends the document. Its result also reports a fatal error from an
        // earlier chunk, which is why the loop above need not look at each one.
        if (xmlParseChunk(parser.get(), nullptr, 0, 1) != 0) state.SkipWithError("libxml2 refuses the assembly");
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
        // `KQ_PROBE` is a string literal that is joined with its neighbours. The single quotes
        // keep a path with spaces together in the shell.
        auto* output = popen(("'" KQ_PROBE "' " + arguments).c_str(), "r");
        // Reads the number straight into the counter, so a further iteration would replace it.
        const bool hasAnswered = output && std::fscanf(output, "%lf", &state.counters["figure"].value) == 1;
        // `pclose` comes before the test of the answer, so an open pipe is closed even if nothing
        // could be read. It also waits for the probe, which returns a non-zero code when it fails.
        if (!output || pclose(output) != 0 || !hasAnswered) state.SkipWithError("the probe failed");
    }
}

// The file is written here if need be, so the probe only reads it. The path comes last: "time
// dravo" yields three arguments for the probe, "resolve" yields two.
void inFreshProcess(benchmark::State& state, const std::string& command) {
    probe(state, command + " '" + assemblyFile(largeAssembly) + "'");
}

void startUp(benchmark::State& state) { probe(state, "start"); }

/// In kB, as the probe counts.
void recordsOfInstances(benchmark::State& state) {
    const auto document = load(assemblyFile(largeAssembly));
    for (auto _ : state) {
        DRAVO_handle_record_s* records = nullptr;
        int count = 0;
        DRAVO_object_resolve_attribute_for_handles(DRAVO_document_ask_part(document.get()), "instanceRefs", &records,
                                                   &count);
        DRAVO_free_handle_array(count, records);
        // The size of the record array alone, without anything the records refer to. The cast
        // comes first, so the division by 1024 keeps its fraction.
        state.counters["figure"] = static_cast<double>(count) * sizeof(DRAVO_handle_record_s) / 1024;
    }
}

BENCHMARK(loadAndClose)->Arg(smallAssembly)->Arg(largeAssembly);
BENCHMARK(loadOnly)->Arg(smallAssembly)->Arg(largeAssembly);
BENCHMARK(libxml2)->Arg(largeAssembly);
BENCHMARK(save)->Arg(smallAssembly)->Arg(largeAssembly);
BENCHMARK(libxml2Sax2)->Arg(largeAssembly);
// One run of the probe gives the whole figure. The time of the benchmark itself would include
// starting the process.
BENCHMARK_CAPTURE(inFreshProcess, time, "time dravo")->Iterations(1);
BENCHMARK_CAPTURE(inFreshProcess, timeOfLibxml2, "time libxml2")->Iterations(1);
BENCHMARK_CAPTURE(inFreshProcess, memory, "memory dravo")->Iterations(1);
BENCHMARK_CAPTURE(inFreshProcess, memoryOfLibxml2, "memory libxml2")->Iterations(1);
BENCHMARK(startUp)->Iterations(1);
BENCHMARK_CAPTURE(inFreshProcess, memoryOfResolving, "resolve")->Iterations(1);
BENCHMARK_CAPTURE(inFreshProcess, memoryOfResolvingAgain, "resolveAgain")->Iterations(1);
BENCHMARK(recordsOfInstances)->Iterations(1);

const Ratio ratios[] = {
    {"Load and close of 200,000 instances / libxml2, in a fresh process", "inFreshProcess/time",
     "inFreshProcess/timeOfLibxml2", 0.45},
    {"  repeated in one process", "loadAndClose/200000", "libxml2/200000", 0.8},
    {"  peak memory", "inFreshProcess/memory", "inFreshProcess/memoryOfLibxml2", 0.3},
    {"  what no load can pass: libxml2's SAX2 parser with empty handlers", "libxml2Sax2/200000", "libxml2/200000",
     0.45},
    {"Save / load", "save/200000", "loadOnly/200000", 1},
    {"Save / libxml2", "save/200000", "libxml2/200000", 0.25},
    {"Load and close, ten times the instances", "loadAndClose/200000", "loadAndClose/20000", 15},
    {"Save, ten times the instances", "save/200000", "save/20000", 15},
    {"Start-up / load of 20,000 instances", "startUp", "loadOnly/20000", 0.1},
    {"Peak memory of resolving 200,000 instances, which reads their list / their records",
     "inFreshProcess/memoryOfResolving", "recordsOfInstances", 3.5},
    {"  once the list is read", "inFreshProcess/memoryOfResolvingAgain", "recordsOfInstances", 2},
};

}  // namespace
}  // namespace kqbench
