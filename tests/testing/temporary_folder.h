#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "kqhost/environment.h"
#include "kqhost/files.h"

namespace kqtest {

inline std::filesystem::path toPath(std::string_view utf8) { return std::u8string{utf8.begin(), utf8.end()}; }

inline std::string toUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

/// The bytes of the file at `path`; none when it is missing.
inline std::string readFile(std::string_view path) {
    std::ifstream file{toPath(path), std::ios::binary};
    return {std::istreambuf_iterator<char>{file}, {}};
}

/// The path of a file in tests/data.
inline std::string dataFile(std::string_view name) { return CFI_merge_filespec(KQ_TEST_DATA, name); }

/// A new folder that is removed with all that it holds. Names and paths are UTF-8.
class TemporaryFolder {
public:
    TemporaryFolder() { std::filesystem::create_directory(root_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string path() const { return toUtf8(root_); }
    std::string path(std::string_view name) const { return toUtf8(root_ / toPath(name)); }

    /// Writes the file, making the folders in `name`, and answers its path.
    std::string write(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path file = root_ / toPath(name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream{file, std::ios::binary} << bytes;
        return toUtf8(file);
    }

    std::string read(std::string_view name) const { return readFile(path(name)); }

    /// The files in and below the folder, relative to it and sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator{root_}) {
            if (entry.is_regular_file()) names.push_back(toUtf8(entry.path().lexically_relative(root_)));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root_ = std::filesystem::temp_directory_path() / CFI_create_unique_filename();
};

/// The folder that KQII_TMP_DIR names, emptied. The library keeps the first folder that it is given there for the life
/// of the process, so every test of a program that has the library write temporary files shares this one.
inline const TemporaryFolder& emptiedTemporaryFiles() {
    static const TemporaryFolder shared;
    ENV_set_variable("KQII_TMP_DIR", shared.path().c_str());
    for (const auto& entry : std::filesystem::directory_iterator{toPath(shared.path())}) {
        std::filesystem::remove_all(entry.path());
    }
    return shared;
}

}  // namespace kqtest
