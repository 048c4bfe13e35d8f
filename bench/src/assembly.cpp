/*
 * Generates the assemblies that the benchmarks load and keeps them in one scratch folder.
 * `assemblyFile` writes a file when its name is first asked for and then hands out the same path.
 * The document is streamed in order: the root with its list of instance ids, then the parts, then
 * the instances with their transforms. The pieces refer to each other by id alone, so the
 * numbering in the three writers has to agree.
 */
#include "assembly.h"

#include <filesystem>
#include <fstream>

namespace kqbench {
namespace {

constexpr int instancesOfAPart = 10;

// The second raw string needs the delimiter `xml`, because the text itself contains `)"` after the
// body index.
void writePart(std::ostream& file, int part) {
    file << R"(      <ProductRevisionView id="part)" << part << R"(" name="Spur gear )" << part << R"(" type="Solid">
        <ApplicationRef application="Korvane" label="SG-)"
         << part << R"(" version="C"/>
        <UserData type="Catalogue">
          <UserValue title="teeth" type="int" value="24"/>
          <UserValue title="mass" type="real" value="0.3125"/>
          <UserValue title="material" type="string" value="16MnCr5"/>
        </UserData>
        <Representation id="body)"
         << part << R"(" format="ZJ" location="gear)" << part << R"xml(.z_t#DRAVO(ZJ-doc/body[@index='0'])"/>
      </ProductRevisionView>
)xml";
}

// Instance 37 refers to part 3, as the division drops the remainder, and to transform t37, whose
// fourth value is 37 * 0.048 = 1.776.
void writeInstance(std::ostream& file, int instance) {
    file << R"(      <Instance id="i)" << instance << R"(" name="Gear )" << instance << R"(" partRef="#part)"
         << instance / instancesOfAPart << R"(" transformRef="t)" << instance << R"(">
        <ApplicationRef application="Korvane" label="GB-100/)"
         << instance << R"("/>
      </Instance>
      <Transform id="t)"
         << instance << R"(">1 0 0 )" << instance * 0.048 << " 0 1 0 0 0 0 1 0 0 0 0 1</Transform>\n";
}

void writeAssembly(std::ostream& file, int instances) {
    file << R"(<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="https://dravo.example/Schemas/DRAVOSchema" schemaVersion="6.0" author="Korvane 6">
  <ProductDef id="def" name="Gearbox">
    <InstanceGraph id="graph" rootRefs="gearbox">
      <ProductRevisionView id="gearbox" name="Gearbox" type="Assembly" instanceRefs=")";
    for (int instance = 0; instance < instances; ++instance) file << (instance ? " i" : "i") << instance;
    file << R"(">
        <ApplicationRef application="Korvane" label="GB-100" version="A"/>
      </ProductRevisionView>
)";
    // Rounds up, so that each `partRef` has its part: 25 instances give parts 0, 1 and 2.
    for (int part = 0; part * instancesOfAPart < instances; ++part) writePart(file, part);
    for (int instance = 0; instance < instances; ++instance) writeInstance(file, instance);
    file << "    </InstanceGraph>\n  </ProductDef>\n</Document>\n";
}

}  // namespace

const kqtest::TemporaryFolder& folder() {
    static const kqtest::TemporaryFolder scratch;
    return scratch;
}

// `copy` changes the name but not the content, so copies 0 and 1 are equal files under different
// paths.
std::string assemblyFile(int instances, int copy) {
    auto path = folder().path("assembly-" + std::to_string(instances) + "-" + std::to_string(copy) + ".dravo");
    if (!std::filesystem::exists(kqtest::toPath(path))) {
        // The stream is closed at the end of this block, so the file is complete before the caller
        // gets the path.
        std::ofstream file{kqtest::toPath(path), std::ios::binary};
        writeAssembly(file, instances);
    }
    return path;
}

}  // namespace kqbench
