#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The SDK's dealings with the operating system. Paths are UTF-8.
namespace dravo_api::detail::os {

constexpr bool isPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

/// The position of the first separator from `start` on, or npos.
constexpr std::size_t findSeparator(std::string_view path, std::size_t start = 0) {
    for (auto position = start; position < path.size(); ++position) {
        if (isPathSeparator(path[position])) return position;
    }
    return path.npos;
}

/// The position of the last separator, or npos.
constexpr std::size_t findLastSeparator(std::string_view path) {
    for (auto position = path.size(); position > 0; --position) {
        if (isPathSeparator(path[position - 1])) return position - 1;
    }
    return path.npos;
}

bool isAbsolute(std::string_view path);

/// `path` against `folder`, or against the working folder when that is empty, without "." and "..".
std::string absolutePath(std::string_view path, std::string_view folder = {});

bool isFile(std::string_view path);

/// The value of the process's environment variable of that name; empty when it has none.
std::string environmentVariable(const char* name);

/// `size` bytes at a multiple of `alignment`, a power of two, which the system may map with large pages. Throws
/// std::bad_alloc.
void* mapPages(std::size_t size, std::size_t alignment);
/// Takes what mapPages answered, and the same arguments.
void unmapPages(void* pages, std::size_t size, std::size_t alignment) noexcept;

/// Writes a file beside its target, and puts it in the target's place only when all of it is on the disk. Unless
/// commit succeeds, the target stays as it was and nothing is left behind. Failures throw std::system_error.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string_view target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace dravo_api::detail::os
