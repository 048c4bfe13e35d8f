#include "kqhost/lifecycle.h"

#include <string>
#include <vector>

#include "kqhost/files.h"
#include "kqhost/log.h"
#include "system/operating_system.h"

namespace {

std::vector<void (*)()> terminationFunctions;
std::vector<std::string> searchDirectories;

std::string locateLibrary(const char* name) {
    const std::string file = KQR::OS::libraryFileName(name);
    for (const std::string& directory : searchDirectories) {
        const std::string path = CFI_merge_filespec(directory, file);
        if (CFI_is_file(path)) return path;
    }
    return file;
}

}  // namespace

void SYS_register_termination_fn(void (*function)()) { terminationFunctions.push_back(function); }

void SYS_terminate() {
    while (!terminationFunctions.empty()) {
        const auto function = terminationFunctions.back();
        terminationFunctions.pop_back();
        function();
    }
}

LDR_image_s* LDR_load_image(const char* name) {
    void* library = KQR::OS::loadLibrary(KQR::OS::toPath(locateLibrary(name)));
    if (!library) ERROR_note("Cannot load the library %s: %s", name, KQR::OS::loadFailure().c_str());
    return static_cast<LDR_image_s*>(library);
}

void* LDR_find_symbol(LDR_image_s* image, const char* symbol) {
    return image ? KQR::OS::findSymbol(image, symbol) : nullptr;
}

void LDR_add_search_directory(const char* directory) { searchDirectories.emplace_back(directory); }
