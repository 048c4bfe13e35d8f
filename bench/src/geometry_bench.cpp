#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "assembly.h"
#include "dravo60/dravo60.h"
#include "dravo_api/Configuration.h"
#include "kqdravo/representation.h"
#include "kqhost/model.h"
#include "ratio.h"

namespace kqbench {
namespace {

int sizeOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

/// `count` lines of `pattern`, each with its index in place of every '%'.
std::string numberedLines(int count, std::string_view pattern) {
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

std::string writePart(const std::string& representations) {
    return folder().write("part.dravo", R"(<Document xmlns="https://dravo.example/Schemas/DRAVOSchema">
        <Material id="red" ambient="1 0 0"/><ProductDef><ProductRevisionView>)" +
                                            representations + "</ProductRevisionView></ProductDef></Document>");
}

OpenDocument importFile(const std::string& path) {
    dravo_api::Configuration configuration;
    configuration.Set("format", "ZJ");
    return load(path, &configuration);
}

/// Loads the document, asks each representation of its part for its bodies, and closes it.
void readGeometry(benchmark::State& state, const std::string& path, std::size_t expectedEntities) {
    const OpenDocument document = load(path);
    dravo_api::Array<dravo60::Representation*> representations;
    dravo_api::Cast<dravo60::Document>(document.get())
        ->GetProductDef(0)
        ->GetPart(0)
        ->GetRepresentations(representations);
    const KQR::Dravo::ZJBodyInput input{.applyMaterials = true};
    KQR::Dravo::ZJBodyOutput output;
    for (auto* representation : representations) DRAVO_representation_zj_ask_bodies(representation, &input, &output);
    if (output.bodies.size() != expectedEntities) state.SkipWithError("some entities were not found");
}

/// A coloured representation for each body of one file.
std::string writeSharedFile(int count) {
    writeBodies(count);
    return writePart(numberedLines(count, R"xml(
        <Representation format="ZJ" location="bodies.z_t#DRAVO(ZJ-doc/body[@index='%'])">
          <EntityMaterial materialRef="red">
            <LocatorRef locationRef="bodies.z_t#DRAVO(ZJ-doc/body[@index='%']/face)"/>
          </EntityMaterial>
        </Representation>)xml"));
}

void bodiesOfOneFile(benchmark::State& state) {
    const std::string path = writeSharedFile(sizeOf(state));
    for (auto _ : state) readGeometry(state, path, sizeOf(state));
}

void receivesOfOneFile(benchmark::State& state) {
    const std::string path = writeSharedFile(sizeOf(state));
    const std::size_t before = KQR::Model::receiveCount();
    for (auto _ : state) readGeometry(state, path, sizeOf(state));
    state.counters["figure"] = static_cast<double>(KQR::Model::receiveCount() - before);
}

void facesOfOneBody(benchmark::State& state) {
    folder().write("faces.z_t", "T\nbody b\n" + numberedLines(sizeOf(state), "face %") + "end\n");
    const std::string path = writePart("<Representation format='ZJ' location='faces.z_t#DRAVO(ZJ-doc/body/face)'/>");
    for (auto _ : state) readGeometry(state, path, sizeOf(state));
}

/// Colours each face of a body on its own, while the file is also open as an imported document.
void colouredFaces(benchmark::State& state) {
    const std::string file = folder().write("faces.z_t", "T\nbody b\n" + numberedLines(sizeOf(state), "face %") +
                                                             numberedLines(sizeOf(state), "body b%") + "end\n");
    const std::string path = writePart(
        R"xml(<Representation format="ZJ" location="faces.z_t#DRAVO(ZJ-doc/body[@index='0'])">
                <EntityMaterial materialRef="red">)xml" +
        numberedLines(sizeOf(state),
                      R"xml(<LocatorRef locationRef="faces.z_t#DRAVO(ZJ-doc/body[@index='0']/face[@id='%'])"/>)xml") +
        "</EntityMaterial></Representation>");
    const OpenDocument imported = importFile(file);
    // Or else each locator would log that it cannot colour the document that is registered for the file.
    DRAVO_document_close(nullptr);
    for (auto _ : state) readGeometry(state, path, 1);
}

void importAndClose(benchmark::State& state) {
    const std::string path = writeBodies(sizeOf(state));
    for (auto _ : state) importFile(path);
}

BENCHMARK(receivesOfOneFile)->Arg(1)->Arg(1'000)->Iterations(1);
BENCHMARK(bodiesOfOneFile)->Arg(1'000)->Arg(10'000);
BENCHMARK(facesOfOneBody)->Arg(10'000)->Arg(100'000);
BENCHMARK(colouredFaces)->Arg(2'000)->Arg(20'000);
BENCHMARK(importAndClose)->Arg(2'000)->Arg(20'000);

const Ratio ratios[] = {
    {"Receives of one file, for 1,000 representations / for one", "receivesOfOneFile/1000", "receivesOfOneFile/1", 1},
    {"A coloured representation for each body of a file, ten times as many", "bodiesOfOneFile/10000",
     "bodiesOfOneFile/1000", 15},
    {"body/face, ten times the faces", "facesOfOneBody/100000", "facesOfOneBody/10000", 15},
    {"A colour for each face of a body, ten times the faces", "colouredFaces/20000", "colouredFaces/2000", 15},
    {"Import and close, ten times the bodies", "importAndClose/20000", "importAndClose/2000", 15},
};

}  // namespace
}  // namespace kqbench
