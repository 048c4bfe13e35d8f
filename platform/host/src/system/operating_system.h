#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

/// Everything that the host asks of the operating system beyond the standard library.
namespace KQR::OS {

inline std::filesystem::path toPath(std::string_view utf8) { return std::u8string{utf8.begin(), utf8.end()}; }

inline std::string toUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

struct Machine {
    std::string node;
    std::string system;
    std::string version;
};

Machine describeMachine();
std::string userName();
std::tm localTime(std::time_t time);

/// A null `value` unsets the variable.
void setVariable(const char* name, const char* value);

/// A new file, open for writing bytes; null, with errno set, when it exists or cannot be made.
std::FILE* createFile(const std::filesystem::path& path, bool ownerOnly);

/// The size that no file may pass, or the largest number when there is no limit.
std::uint64_t fileSizeLimit();

/// Puts all that was written to `file` on the disk.
bool syncFile(std::FILE* file);

std::string libraryFileName(const std::string& name);

/// Null when it fails; loadFailure then gives the reason.
void* loadLibrary(const std::filesystem::path& file);
std::string loadFailure();
void* findSymbol(void* library, const char* symbol);

}  // namespace KQR::OS
