/*
 * Times how references in a document are resolved to objects of the host model, by label path or
 * by thread id. `addBolts` gives the model its bolts and writes a document with one reference to
 * each. `resolveAll` loads that document and resolves each reference once per iteration. The two
 * benchmarks differ only in the text of the reference, which they pass in as a function.
 */
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "assembly.h"
#include "kqdravo/reference.h"
#include "ratio.h"
#include "testing/migrated_assembly.h"

namespace kqbench {
namespace {

/// Gives the pump that many more bolts, and writes a document with one reference to each.
std::string addBolts(kqtest::MigratedAssembly& host, int count, std::string (*referenceTo)(const std::string& name)) {
    std::ostringstream text;
    text << R"(<Document xmlns="https://dravo.example/Schemas/DRAVOSchema" schemaVersion="6.0">)";
    for (int index = 0; index < count; ++index) {
        const std::string name = "bolt" + std::to_string(index);
        const KQR::Model::Component bolt = KQR::Model::addComponent(host.pump, host.bolt);
        // Each bolt gets both a label on its part occurrence and a thread on its instance, so
        // either kind of reference finds its target.
        host.withText(bolt.partOccurrence, "KQII_IOP_BEXA_LABEL", name.c_str());
        KQR::Model::setIdentity(bolt.instance, {.instanceThread = name});
        // In a raw string `\0` stays a backslash and a zero; it is not a null character.
        text << R"(<ExternalReference id="ngid-)" << name << R"(" NGID="$$NGID=__PLM_INST_TH_UID\0)" << name << R"("/>)"
             << R"(<LocatorRef id=")" << name << R"(" locationRef=")" << referenceTo(name) << R"("/>)";
    }
    return folder().write("bolts.dravo", text.str() + "</Document>");
}

void resolveAll(benchmark::State& state, std::string (*referenceTo)(const std::string& name)) {
    const auto count = static_cast<int>(state.range(0));
    // Declared before the document, so the model outlives it: the document is closed first.
    kqtest::MigratedAssembly host;
    const OpenDocument document = load(addBolts(host, count, referenceTo));
    for (auto _ : state) {
        for (int index = 0; index < count; ++index) {
            // The id belongs to the `LocatorRef`, so index 7 finds the holder "bolt7".
            auto* holder = DRAVO_document_resolve_id(document.get(), ("bolt" + std::to_string(index)).c_str());
            DRAVO_handle_record_s record;
            if (!DRAVO_object_resolve_attribute(holder, "locationRef", &record)) {
                return state.SkipWithError("Not found");
            }
            // The record belongs to the caller once it is resolved, so each successful pass frees
            // its own.
            DRAVO_free_handle(&record);
        }
    }
}

void resolveByLabel(benchmark::State& state) {
    resolveAll(state, [](const std::string& name) {
        return std::string{kqtest::MigratedAssembly::pumpLevels} + "/OCC[@id='" + name + "']/WIREFRAME[@id='L1'])";
    });
}

void resolveByThread(benchmark::State& state) {
    // For bolt7 the path goes through "ngid-bolt7", the id of the `ExternalReference` that
    // `addBolts` writes for the same bolt.
    resolveAll(state, [](const std::string& name) {
        return "#DRAVO(DRAVO-doc/ngid-" + name + "/NGID-doc/VZTag-doc/face[@id='7'])";
    });
}

// A second iteration would find the labels remembered.
BENCHMARK(resolveByLabel)->Arg(smallAssembly)->Arg(largeAssembly)->Iterations(1);
BENCHMARK(resolveByThread)->Arg(smallAssembly)->Arg(largeAssembly)->Iterations(1);

const Ratio ratios[] = {
    {"References by label, ten times as many", "resolveByLabel/200000", "resolveByLabel/20000", 20},
    {"References by thread, ten times as many", "resolveByThread/200000", "resolveByThread/20000", 20},
};

}  // namespace
}  // namespace kqbench
