#include <cstdio>
#include <string>
#include <utility>

#include "adapters/frame.h"
#include "kqhost/environment.h"
#include "kqhost/files.h"
#include "kqhost/memory.h"
#include "support/handles.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;

AdapterType type{.format = "CGM", .description = "CGM Format", .fileExtensions = "cgm", .locateNeedsControl = false};
AdapterType bexaType{
    .format = "BexaCGM", .description = "Bexa CGM Format", .fileExtensions = "cgm", .locateNeedsControl = false};
const PluginLink<KQCGMAdapter, type> link;
const PluginLink<KQBexaCGMAdapter, bexaType> bexaLink;

std::string temporaryDirectory() {
    static std::string configured;
    if (configured.empty()) {
        if (const char* value = ENV_translate_variable("KQII_TMP_DIR")) configured = value;
    }
    return configured.empty() ? CFI_ask_temporary_directory() : configured;
}

std::string MakeUniqueCGMFileName() {
    return CFI_merge_filespec(temporaryDirectory(), CFI_create_unique_filename() + ".cgm");
}

/// Answers 0, or the status of the read or write that failed.
int copy(KQR::System::CFI::IStream& stream, std::FILE* file) {
    char chunk[streamChunkSize];
    for (;;) {
        const int size = stream.Read(chunk, streamChunkSize);
        if (size <= 0) return size;
        if (const int status = fm1203(file, static_cast<std::size_t>(size), chunk)) return status;
    }
}

/// A new file, which is deleted again unless it is finished.
class UnfinishedFile {
public:
    UnfinishedFile(std::string path, std::FILE* file) : path_{std::move(path)}, file_{file} {}
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;

    ~UnfinishedFile() {
        if (file_) CFI_close_file(file_);
        if (!isFinished_) CFI_delete_file(path_);
    }

    /// Answers 0, or the status of what failed.
    int finishWith(KQR::System::CFI::IStream& stream) {
        if (const int status = copy(stream, file_)) return status;
        const int status = CFI_close_file(std::exchange(file_, nullptr));
        isFinished_ = status == 0;
        return status;
    }

private:
    std::string path_;
    std::FILE* file_;
    bool isFinished_ = false;
};

Result writeFile(const std::string& path, KQR::System::CFI::IStream& stream) {
    std::FILE* file = nullptr;
    if (const int status = CFI_open_file(path, &file, CFI_access::OwnerOnly)) {
        return Error{status, "Unable to create unique CGM file"};
    }
    const int status = UnfinishedFile{path, file}.finishWith(stream);
    return status == 0 ? Result{} : Error{status, "Error occurred while writing CGM file"};
}

}  // namespace

KQCGMAdapter::KQCGMAdapter() : KQAdapter{type} {}

PluginDescriptor* KQCGMAdapter::GetStaticPluginDescriptor() { return type.descriptor; }

void KQCGMAdapter::LoadHandles(Handles& output, Result& result) {
    const Stream stream = EnclosingLevel{*this, result}.getStream();
    if (!stream) return;
    const std::string path = MakeUniqueCGMFileName();
    result.Merge(writeFile(path, *stream));
    if (result.Ok()) output.emplace_back(SM_string_copy(path.c_str()), handleFormat::cgm);
}

void KQCGMAdapter::LocateObjects(const Handles& inputs, const String&, Handles& output, Result&) {
    if (!inputs.empty()) output.emplace_back(inputs.front().GetData(), handleFormat::cgm);
}

KQBexaCGMAdapter::KQBexaCGMAdapter() : KQCGMAdapter{bexaType} {}

PluginDescriptor* KQBexaCGMAdapter::GetStaticPluginDescriptor() { return bexaType.descriptor; }

}  // namespace dravo_adapter
