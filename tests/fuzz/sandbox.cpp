/*
 * Confines the libraries to the files of one temporary folder and clears away what each document
 * leaves behind. Opens arrive at the replacement of the host's function at the end, which turns
 * down paths outside the folder and records the others. load counts the documents it hands out.
 * Their deleter, cleanUp, looks up the objects loaded from the recorded paths and deletes them
 * once the count is back at zero. The first call of folder() sets all this up, so a path must come
 * from there before anything is loaded.
 */
#include "fuzz/sandbox.h"

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <utility>

#include "dravo_api/Configuration.h"
#include "dravo_api/URIResolver.h"
#include "kqdravo/kqdravo.h"
#include "kqhost/environment.h"
#include "kqhost/error.h"
#include "kqhost/log.h"
#include "kqhost/stream.h"
#include "testing/gearbox.h"
#include "testing/geometry.h"

using namespace dravo_api;
using kqtest::TemporaryFolder;

namespace kqfuzz {
namespace {

std::set<std::string> openedFiles;
// Handles gathered at each close and kept until no document is open.
Array<Handle> loadedFromThem;
int openDocuments = 0;

void fill(const TemporaryFolder& target) {
    // A delta needs a list of numbers to add to and take from.
    const std::string curve = "<PolyLine points='0 0 0 1 2 3'><ApplicationRef label='path'/></PolyLine>";
    target.write("gearbox.dravo", kqtest::gearbox({{"</ProductDef>", "</ProductDef>" + curve}}));
    for (const char* name : {"drive.z_t", "housing.z_t"}) {
        target.write(name, kqtest::readFile(CFI_merge_filespec(KQ_EXAMPLE_DATA, name)));
    }
    target.write("gear.z_t", kqtest::looseBodies);
    target.write("cart.z_t", kqtest::cartAssembly);
    target.write("sheet.cgm", "BEGMF");
    target.write("notes.yrn", "<Notes><Note by='Okafor'>Deburr</Note></Notes>");
    target.write("parts.map", "iguid=B-1 vguid=A part=@DB/bolt/A\n");
}

struct Sandbox {
    Sandbox() {
        fill(files);
        // The files and variables are in place before the module starts.
        ENV_set_variable("KQII_TMP_DIR", files.path().c_str());
        ENV_set_variable("KQII_MIG_VZ_GUID_PART_MAP", files.path("parts.map").c_str());
        KQR::System::SetLogSink([](KQR::System::LogChannel, std::string_view) {});
        DRAVO_init_module();
    }

    TemporaryFolder files;
};

// Normalising first resolves "..", so "<folder>/../x" does not pass. The added slash keeps out a
// sibling whose name merely begins with the folder's.
bool isInFolder(const char* path) {
    return kqtest::toUtf8(kqtest::toPath(path).lexically_normal()).starts_with(folder().path() + '/');
}

bool wrapsAnotherException(const KQR::Error::Exception& error) {
    return (error.askCode() == errorInternal && !error.ShouldRethrow()) || error.askCode() == errorOutOfMemory ||
           std::string_view{error.what()}.starts_with("Exception occurred");
}

}  // namespace

const TemporaryFolder& folder() {
    static const Sandbox sandbox;
    return sandbox.files;
}

void require(bool holds, std::string_view promise) {
    if (holds) return;
    std::cerr << "Broken promise: " << promise << '\n';
    std::abort();
}

void mayRaise(const std::function<void()>& call, std::string_view text) {
    try {
        call();
    } catch (const KQR::Error::Exception& error) {
        // The default empty text is a prefix of every message, so then only the check for wrapped
        // exceptions decides.
        if (wrapsAnotherException(error) || !std::string_view{error.what()}.starts_with(text)) throw;
    }
}

void cleanUp(dravo60::DocumentBase* document) {
    // The resolver forgets them at the close.
    for (const std::string& path : openedFiles) {
        const URIResolverRef resolver;
        resolver->FindObjects(Pointer::FromPath(path.c_str()), loadedFromThem);
    }
    DRAVO_document_close(document);
    // A unique_ptr never calls its deleter for null, so null comes only from a direct call, which
    // must not change the count.
    if (document) --openDocuments;
    // With two documents open, the first close takes the count from 2 to 1 and returns here. The
    // second reaches 0 and deletes what both left.
    if (openDocuments > 0) return;
    openedFiles.clear();
    // The exchange empties the shared list before the first deletion, and the loop keeps the old
    // handles alive until it ends.
    for (const Handle& handle : std::exchange(loadedFromThem, {})) DRAVO_object_delete(handle.GetObject());
}

OpenDocument load(const std::string& path, const char* format) {
    Configuration configuration;
    configuration.Set("format", format);
    OpenDocument document{nullptr, cleanUp};
    bool wasCached = false;
    mayRaise([&] { document.reset(DRAVO_document_load_with_config(path.c_str(), &configuration, &wasCached)); });
    // A load that raised leaves the pointer null and is not counted. The paths it opened stay
    // recorded until the next cleanUp.
    if (document) ++openDocuments;
    return document;
}

std::string savedText(dravo60::DocumentBase& document) {
    const std::string path = folder().path("saved.dravo");
    std::string text;
    // If the save raises, the text stays empty, which requireRoundTrip takes as nothing to check.
    mayRaise([&] {
        DRAVO_document_save_with_config(&document, path.c_str(), nullptr);
        text = kqtest::readFile(path);
    });
    CFI_delete_file(path);
    return text;
}

void requireRoundTrip(const std::string& saved) {
    if (saved.empty()) return;
    const std::string path = folder().write("again.dravo", saved);
    const OpenDocument document = load(path);
    CFI_delete_file(path);
    require(document != nullptr, "a saved document loads\n" + saved);
    const std::string again = savedText(*document);
    require(again == saved, "a saved document is saved as it is\n" + saved + again);
}

}  // namespace kqfuzz

/// A reference can name any path. The libraries open every file that they read with this function of the host's, and
/// the dynamic linker prefers the program's own definition.
KQR::System::CFI::IStream* KQR::System::CFI::OpenFileStream(const char* path) {
    // RTLD_NEXT skips this definition and finds the following one, the host's. dlsym knows only
    // mangled names, hence the spelling.
    static const auto hostFunction =
        reinterpret_cast<decltype(&OpenFileStream)>(dlsym(RTLD_NEXT, "_ZN3KQR6System3CFI14OpenFileStreamEPKc"));
    if (!kqfuzz::isInFolder(path)) return nullptr;
    kqfuzz::openedFiles.insert(path);
    return hostFunction(path);
}

extern "C" __attribute__((visibility("default"))) int LLVMFuzzerInitialize(int*, char***) {
    using namespace kqfuzz;
    // Checks both directions before the first input: a replacement that refused everything would
    // fail here, and one that was bypassed would fail on the next line.
    require(load(folder().path("gearbox.dravo")) != nullptr, "a file in the folder can be read");
    require(load(kqtest::dataFile("gearbox.dravo")) == nullptr, "no file outside the folder can be read");
    return 0;
}
