#pragma once

#include <memory>
#include <string>

#include "kqdravo/document.h"
#include "testing/temporary_folder.h"

namespace kqbench {

constexpr int largeAssembly = 200'000;
constexpr int smallAssembly = 20'000;

/// Where benchmarks write. It is removed at the end of the run.
const kqtest::TemporaryFolder& folder();

/// The path of an assembly of that many instances, each with an application reference and a transform, of a tenth as
/// many parts. The large one has about 60 MB. Each `copy` is a file of its own, written on first use.
std::string assemblyFile(int instances, int copy = 0);

struct CloseDocument {
    void operator()(dravo60::DocumentBase* document) const { DRAVO_document_close(document); }
};

using OpenDocument = std::unique_ptr<dravo60::DocumentBase, CloseDocument>;

inline OpenDocument load(const std::string& path, dravo_api::Configuration* configuration = nullptr) {
    bool wasCached = false;
    return OpenDocument{DRAVO_document_load_with_config(path.c_str(), configuration, &wasCached)};
}

}  // namespace kqbench
