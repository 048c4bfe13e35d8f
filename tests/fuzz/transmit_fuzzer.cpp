// The input is a transmit file.

#include <string>

#include "fuzz/questions.h"
#include "fuzz/sandbox.h"
#include "kqdravo/compare.h"
#include "testing/geometry.h"

using namespace kqfuzz;

namespace {

// reset() runs cleanUp on a loaded document, so the kernel is inspected after the close. If the
// load raised, there is nothing to close, and the kernel must be empty all the same.
void requireCleanClose(const std::string& path) {
    load(path, "ZJ").reset();
    for (const int entityClass : {kernel::bodyClass, kernel::assemblyClass, kernel::faceClass}) {
        require(KQR::Model::kernelEntities(entityClass).empty(), "an import leaves nothing in the kernel once closed");
    }
}

/// Answers the document as it was saved.
std::string exercise(const OpenDocument& document) {
    if (!document) return {};
    askEverything(*document);
    DRAVO_compare_product_structure(document.get(), document.get(), nullptr);
    return savedText(*document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kqtest::FreshHost host;
    const std::string path = folder().write("input.z_t", textOf(data, size));
    requireCleanClose(path);
    // The temporary document is closed at the end of this statement, after its text has been
    // taken.
    const std::string saved = exercise(load(path, "ZJ"));
    // Needed when the load raised: no deleter ran, yet referenced objects may have been loaded.
    cleanUp();
    if (saved.empty()) return 0;
    const std::string again = exercise(load(folder().write("imported.dravo", saved)));
    require(again == saved, "an imported document loads, and is saved as it is");
    return 0;
}
