/*
 * Times how documents get bodies and faces from transmit files, with and without colours. The
 * inputs are small text files, generated line by line, together with a document whose
 * representations point into them. Most benchmarks load such a document, ask each representation
 * for its entities and check the total. Others keep many documents open at once, or ask and delete
 * repeatedly, to show whether the cost grows with what is already there. Setup is kept out of the
 * timing, either by preceding the loop or by pausing the clock.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "assembly.h"
#include "dravo60/dravo60.h"
#include "dravo_api/Configuration.h"
#include "kqdravo/document.h"
#include "kqdravo/representation.h"
#include "kqhost/model.h"
#include "ratio.h"

namespace kqbench {
namespace {

int sizeOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

/// `count` lines of `pattern`, each with its index in place of every '%'.
std::string numberedLines(int count, std::string_view pattern) {
    // A pattern may span lines: "body b%\nface 1" with a count of 2 gives b0, face 1, b1, face 1.
    // As each '%' is replaced, a pattern cannot contain one as plain text.
    std::string text;
    for (int index = 0; index < count; ++index) {
        for (const char character : pattern) text += character == '%' ? std::to_string(index) : std::string{character};
        text += '\n';
    }
    return text;
}

std::string writeBodies(int count) {
    return folder().write("bodies.z_t", "T\n" + numberedLines(count, "body b% box=0,0,0,1,1,1\nface 1") + "end\n");
}

// The material "red" is defined here because the coloured representations refer to it by id. They
// all go into the single part that `askBodies` looks up. Documents with the default name share one
// path, so those that are to be open together need names of their own.
std::string writePart(const std::string& representations, const std::string& name = "part.dravo") {
    return folder().write(name, R"(<Document xmlns="https://dravo.example/Schemas/DRAVOSchema">
        <Material id="red" ambient="1 0 0"/><ProductDef><ProductRevisionView>)" +
                                    representations + "</ProductRevisionView></ProductDef></Document>");
}

// The format is set explicitly, so the transmit file itself is loaded as a document.
OpenDocument importFile(const std::string& path) {
    dravo_api::Configuration configuration;
    configuration.Set("format", "ZJ");
    return load(path, &configuration);
}

/// Asks each representation of the document's part for its bodies, with their colours.
void askBodies(benchmark::State& state, dravo60::DocumentBase* document, std::size_t expectedEntities) {
    dravo_api::Array<dravo60::Representation*> representations;
    dravo_api::Cast<dravo60::Document>(document)->GetProductDef(0)->GetPart(0)->GetRepresentations(representations);
    // Applying materials makes the colouring part of what is measured.
    const KQR::Dravo::ZJBodyInput input{.applyMaterials = true};
    KQR::Dravo::ZJBodyOutput output;
    // The same output is passed each time and gathers the entities of all representations, so the
    // total can be checked once after the loop.
    for (auto* representation : representations) DRAVO_representation_zj_ask_bodies(representation, &input, &output);
    // Entities can also be faces: a location that ends in "/face" is expected to give one entry
    // for each face.
    if (output.bodies.size() != expectedEntities) state.SkipWithError("some entities were not found");
}

/// Loads the document, asks each representation of its part for its bodies, and closes it.
void readGeometry(benchmark::State& state, const std::string& path, std::size_t expectedEntities) {
    // The temporary document lives until `askBodies` has returned and is then closed, so a
    // caller's timing covers both.
    askBodies(state, load(path).get(), expectedEntities);
}

/// A coloured representation for each of `count` bodies of `file`.
std::string writeColouredPart(int count, const std::string& file, const std::string& name = "part.dravo") {
    // Filled in two steps: `numberedLines` puts in the index, and the loop below puts in the file
    // name. Body 3 of "bodies.z_t" thus gets the location
    // "bodies.z_t#DRAVO(ZJ-doc/body[@index='3'])" and a colour for its faces.
    std::string representations = numberedLines(count, R"xml(
        <Representation format="ZJ" location="FILE#DRAVO(ZJ-doc/body[@index='%'])">
          <EntityMaterial materialRef="red">
            <LocatorRef locationRef="FILE#DRAVO(ZJ-doc/body[@index='%']/face)"/>
          </EntityMaterial>
        </Representation>)xml");
    // Each search starts again at the front, so `file` must not contain "FILE" itself, or the loop
    // would not end.
    for (std::size_t at; (at = representations.find("FILE")) != std::string::npos;)
        representations.replace(at, 4, file);
    return writePart(representations, name);
}

/// A coloured representation for each body of one file.
std::string writeSharedFile(int count) {
    writeBodies(count);
    return writeColouredPart(count, "bodies.z_t");
}

void bodiesOfOneFile(benchmark::State& state) {
    const std::string path = writeSharedFile(sizeOf(state));
    for (auto _ : state) readGeometry(state, path, sizeOf(state));
}

void receivesOfOneFile(benchmark::State& state) {
    const std::string path = writeSharedFile(sizeOf(state));
    // The counter runs on across benchmarks, so only the difference belongs to this one. With one
    // iteration it is the number of receives for a single reading of the document.
    const std::size_t before = KQR::Model::receiveCount();
    for (auto _ : state) readGeometry(state, path, sizeOf(state));
    state.counters["figure"] = static_cast<double>(KQR::Model::receiveCount() - before);
}

// One representation whose location selects all faces of the body, so a single request yields as
// many entities as there are faces.
void facesOfOneBody(benchmark::State& state) {
    folder().write("faces.z_t", "T\nbody b\n" + numberedLines(sizeOf(state), "face %") + "end\n");
    const std::string path = writePart("<Representation format='ZJ' location='faces.z_t#DRAVO(ZJ-doc/body/face)'/>");
    for (auto _ : state) readGeometry(state, path, sizeOf(state));
}

/// Colours each face of a body on its own, while the file is also open as an imported document.
void colouredFaces(benchmark::State& state) {
    // For a count of 2 the file holds body b with faces 0 and 1, followed by the bodies b0 and b1.
    // The additional bodies make the imported document grow along with the faces.
    const std::string file = folder().write("faces.z_t", "T\nbody b\n" + numberedLines(sizeOf(state), "face %") +
                                                             numberedLines(sizeOf(state), "body b%") + "end\n");
    const std::string path = writePart(
        R"xml(<Representation format="ZJ" location="faces.z_t#DRAVO(ZJ-doc/body[@index='0'])">
                <EntityMaterial materialRef="red">)xml" +
        numberedLines(sizeOf(state),
                      R"xml(<LocatorRef locationRef="faces.z_t#DRAVO(ZJ-doc/body[@index='0']/face[@id='%'])"/>)xml") +
        "</EntityMaterial></Representation>");
    // Held until the function returns, so the import stays open through all iterations.
    const OpenDocument imported = importFile(file);
    // Or else each locator would log that it cannot colour the document that is registered for the file.
    DRAVO_document_close(nullptr);
    // Only the body at index 0 is asked for, however many faces are coloured and bodies follow.
    for (auto _ : state) readGeometry(state, path, 1);
}

constexpr int bodiesOfEachDocument = 10;

/// Parts with a coloured representation for each body of a transmit file, which is one for all or one for each.
std::vector<std::string> writeDocumentsOfFiles(int count, bool shareOneFile) {
    // The prefixes keep the two cases apart in the common folder: sharing.z_t serves
    // sharing_part0.dravo and its successors, while owning0.z_t serves owning_part0.dravo alone.
    const std::string prefix = shareOneFile ? "sharing" : "owning";
    const std::string bodies = "T\n" + numberedLines(bodiesOfEachDocument, "body b% box=0,0,0,1,1,1\nface 1") + "end\n";
    std::vector<std::string> paths;
    for (int document = 0; document < count; ++document) {
        const std::string file = prefix + (shareOneFile ? "" : std::to_string(document)) + ".z_t";
        // A shared file is written for the first document only; the others just refer to it.
        if (!shareOneFile || document == 0) folder().write(file, bodies);
        paths.push_back(
            writeColouredPart(bodiesOfEachDocument, file, prefix + "_part" + std::to_string(document) + ".dravo"));
    }
    return paths;
}

enum class Step { asking, closing };

/// Opens each document and asks for its coloured bodies, then closes them all. Only the step `timed` counts.
void askAndClose(benchmark::State& state, bool shareOneFile, Step timed) {
    const std::vector<std::string> paths = writeDocumentsOfFiles(sizeOf(state), shareOneFile);
    // Expects a running clock and leaves it running, so the steps can follow each other whichever
    // of them is timed.
    const auto run = [&](Step step, const auto& work) {
        if (step != timed) state.PauseTiming();
        work();
        if (step != timed) state.ResumeTiming();
    };
    for (auto _ : state) {
        // Lives outside both steps: the documents have to stay open after the asking, so that the
        // closing meets all of them at once.
        std::vector<OpenDocument> documents;
        run(Step::asking, [&] {
            for (const std::string& path : paths) {
                // The document is stored first and then asked, so it is not closed when the
                // statement ends.
                askBodies(state, documents.emplace_back(load(path)).get(), bodiesOfEachDocument);
            }
        });
        // Closes all the documents here, so the vector's own destructor has nothing left to do
        // outside the chosen step.
        run(Step::closing, [&] { documents.clear(); });
    }
}

// With an argument of 4,000 each of these four handles 40,000 bodies in all, so sharing the
// transmit file is the only difference between a pair.
void askDocumentsOfOneFile(benchmark::State& state) { askAndClose(state, true, Step::asking); }
void askDocumentsOfOwnFiles(benchmark::State& state) { askAndClose(state, false, Step::asking); }
void closeDocumentsOfOneFile(benchmark::State& state) { askAndClose(state, true, Step::closing); }
void closeDocumentsOfOwnFiles(benchmark::State& state) { askAndClose(state, false, Step::closing); }

constexpr int cyclesMeasured = 100;

/// Asks a document of coloured representations for its bodies and deletes them, as often as the argument says before
/// the cycles that are measured.
void askAndDeleteBodies(benchmark::State& state) {
    // The file is the same small one for each argument, so only the number of earlier cycles
    // differs.
    const std::string path = writeSharedFile(bodiesOfEachDocument);
    for (auto _ : state) {
        state.PauseTiming();
        // Loaded anew in each iteration, so the number of cycles before the measured ones is
        // exact.
        OpenDocument document = load(path);
        const auto cycles = [&](int count) {
            for (int cycle = 0; cycle < count; ++cycle) {
                askBodies(state, document.get(), bodiesOfEachDocument);
                // Deleting the bodies makes the next cycle ask for them anew.
                DRAVO_document_delete_bodies(document.get());
            }
        };
        // With an argument of 900 the timed cycles are the 901st to the 1,000th; with 0 they are
        // the first 100.
        cycles(sizeOf(state));
        state.ResumeTiming();
        cycles(cyclesMeasured);
        state.PauseTiming();
        // Closed while the clock stands, so that the timing covers the cycles alone.
        document.reset();
        state.ResumeTiming();
    }
}

void importAndClose(benchmark::State& state) {
    const std::string path = writeBodies(sizeOf(state));
    // The result is dropped, so the document is closed at once and the closing is timed as well.
    for (auto _ : state) importFile(path);
}

BENCHMARK(receivesOfOneFile)->Arg(1)->Arg(1'000)->Iterations(1);
BENCHMARK(bodiesOfOneFile)->Arg(1'000)->Arg(10'000);
BENCHMARK(facesOfOneBody)->Arg(10'000)->Arg(100'000);
BENCHMARK(colouredFaces)->Arg(2'000)->Arg(20'000);
BENCHMARK(importAndClose)->Arg(2'000)->Arg(20'000);
// Each repetition is a single pass over all the documents. Three of them give a mean and a median
// instead of one reading.
BENCHMARK(askDocumentsOfOneFile)->Arg(400)->Arg(4'000)->Iterations(1)->Repetitions(3);
BENCHMARK(askDocumentsOfOwnFiles)->Arg(4'000)->Iterations(1)->Repetitions(3);
BENCHMARK(closeDocumentsOfOneFile)->Arg(400)->Arg(4'000)->Iterations(1)->Repetitions(3);
BENCHMARK(closeDocumentsOfOwnFiles)->Arg(4'000)->Iterations(1)->Repetitions(3);
BENCHMARK(askAndDeleteBodies)->Arg(0)->Arg(900)->Iterations(1)->Repetitions(3);

// The names must match the registrations above, including the argument. Where both sides do the
// same work, as in the last row, a cost that does not depend on earlier cycles gives a quotient
// near 1.
const Ratio ratios[] = {
    {"Receives of one file, for 1,000 representations / for one", "receivesOfOneFile/1000", "receivesOfOneFile/1", 1},
    {"A coloured representation for each body of a file, ten times as many", "bodiesOfOneFile/10000",
     "bodiesOfOneFile/1000", 15},
    {"body/face, ten times the faces", "facesOfOneBody/100000", "facesOfOneBody/10000", 15},
    {"A colour for each face of a body, ten times the faces", "colouredFaces/20000", "colouredFaces/2000", 15},
    {"Import and close, ten times the bodies", "importAndClose/20000", "importAndClose/2000", 15},
    {"Closing documents that share one transmit file / that have a file each", "closeDocumentsOfOneFile/4000",
     "closeDocumentsOfOwnFiles/4000", 1.5},
    {"Closing documents that share one transmit file, ten times as many", "closeDocumentsOfOneFile/4000",
     "closeDocumentsOfOneFile/400", 15},
    {"Opening and colouring documents that share one transmit file / that have a file each",
     "askDocumentsOfOneFile/4000", "askDocumentsOfOwnFiles/4000", 1.5},
    {"Opening and colouring documents that share one transmit file, ten times as many", "askDocumentsOfOneFile/4000",
     "askDocumentsOfOneFile/400", 15},
    {"Asking a document's coloured bodies and deleting them, the last 100 of 1,000 times / the first 100",
     "askAndDeleteBodies/900", "askAndDeleteBodies/0", 1.5},
};

}  // namespace
}  // namespace kqbench
