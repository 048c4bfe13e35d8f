#include "kqhost/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>

#include "kqhost/stream.h"
#include "kqhost/text.h"
#include "system/operating_system.h"

using KQR::OS::toPath;
using KQR::OS::toUtf8;

namespace {

struct FileType {
    const char* extension;
    int number;
};

constexpr FileType fileTypes[] = {
    {"prt", 2},       {"txt", 4},   {"cgm", 94},  {"xml", 100},     {"dravo", 101},      {"zjt_txt", 110}, {"z_t", 110},
    {"zjt_bin", 111}, {"z_b", 111}, {"yrn", 112}, {"qn", 113},      {"stp", 120},        {"step", 120},    {"ifc", 121},
    {"3mf", 122},     {"obj", 123}, {"prc", 124}, {"catpart", 125}, {"catproduct", 126},
};

namespace fs = std::filesystem;

int statusOf(bool succeeded) { return succeeded ? 0 : -std::max(errno, 1); }

/// The system would end the process for a write past the file-size limit, so such a write fails instead.
bool staysWithinSizeLimit(std::FILE* file, std::size_t size) {
    const std::uint64_t limit = KQR::OS::fileSizeLimit();
    if (limit == std::numeric_limits<std::uint64_t>::max()) return true;
    const long end = std::ftell(file);
    return end < 0 || static_cast<std::uint64_t>(end) + size <= limit;
}

/// Appends the bytes of the file at `source`, and answers a status.
int copyInto(std::FILE* copy, std::string_view source) {
    using KQR::System::CFI::IStream;
    const std::unique_ptr<IStream, void (*)(IStream*)> stream{
        KQR::System::CFI::OpenFileStream(std::string{source}.c_str()), [](IStream* opened) { opened->Release(); }};
    if (!stream) return -ENOENT;
    char chunk[1 << 14];
    for (int size; (size = stream->Read(chunk, sizeof chunk)) != 0;) {
        if (size < 0) return -EIO;
        if (const int status = fm1203(copy, static_cast<std::size_t>(size), chunk)) return status;
    }
    return 0;
}

/// Gives the finished file at `temporary` the name `target` as well, unless something has that name already.
int linkWithoutReplacing(const fs::path& temporary, const fs::path& target) {
    std::error_code failure;
    fs::create_hard_link(temporary, target, failure);
    std::error_code absent;
    if (failure && failure != std::errc::file_exists && !fs::exists(fs::symlink_status(target, absent))) {
        // A file system without hard links still renames, which would replace what appears there meanwhile.
        fs::rename(temporary, target, failure);
    }
    return failure ? -std::max(failure.value(), 1) : 0;
}

}  // namespace

CFI_filespec CFI_split_filespec(std::string_view path) {
    const std::filesystem::path whole = toPath(path);
    return {toUtf8(whole.parent_path()), toUtf8(whole.filename())};
}

std::string CFI_merge_filespec(std::string_view directory, std::string_view name) {
    return toUtf8(toPath(directory) / toPath(name));
}

std::string CFI_ask_directory(std::string_view path) {
    std::error_code noWorkingDirectory;
    return toUtf8(std::filesystem::absolute(toPath(path), noWorkingDirectory).parent_path());
}

std::string CFI_ask_temporary_directory() {
    std::error_code none;
    return toUtf8(std::filesystem::temp_directory_path(none));
}

std::string CFI_remove_extension(std::string_view path) { return toUtf8(toPath(path).replace_extension()); }

std::string CFI_replace_invalid_characters(std::string_view name) {
    constexpr std::string_view reserved = R"(/\:*?"<>|)";
    const auto isInvalid = [reserved](char character) {
        return static_cast<unsigned char>(character) < ' ' || reserved.find(character) != reserved.npos;
    };
    std::string valid{name};
    std::replace_if(valid.begin(), valid.end(), isInvalid, '_');
    return valid;
}

std::string CFI_create_unique_filename() {
    std::random_device random;
    return KQR::UString::format("kq%08x%08x%08x", random(), random(), random()).utf8_str();
}

int CFI_get_file_type_from_extension(const char* extension) {
    if (extension && *extension == '.') ++extension;
    for (const FileType& type : fileTypes) {
        if (STR_compare_i(type.extension, extension) == 0) return type.number;
    }
    return 0;
}

bool CFI_is_file(std::string_view path) {
    std::error_code unreadable;
    return std::filesystem::is_regular_file(toPath(path), unreadable);
}

int CFI_copy_file(std::string_view source, std::string_view target) {
    const fs::path whole = toPath(target);
    const fs::path temporary = whole.parent_path() / ("." + CFI_create_unique_filename() + ".tmp");
    std::FILE* copy = nullptr;
    if (const int status = CFI_open_file(toUtf8(temporary), &copy)) return status;
    int status = copyInto(copy, source);
    if (status == 0 && !KQR::OS::syncFile(copy)) status = statusOf(false);
    const int closed = CFI_close_file(copy);
    if (status == 0) status = closed;
    std::error_code noMatter;
    if (status == 0) {
        const fs::perms permissions = fs::status(toPath(source), noMatter).permissions();
        if (permissions != fs::perms::unknown) fs::permissions(temporary, permissions, noMatter);
        status = linkWithoutReplacing(temporary, whole);
    }
    fs::remove(temporary, noMatter);
    return status;
}

int CFI_delete_file(std::string_view path) {
    std::error_code failure;
    if (std::filesystem::remove(toPath(path), failure)) return 0;
    return failure ? -failure.value() : -ENOENT;
}

int CFI_open_file(std::string_view path, std::FILE** file, CFI_access access) {
    *file = KQR::OS::createFile(toPath(path), access == CFI_access::OwnerOnly);
    return statusOf(*file != nullptr);
}

int fm1203(std::FILE* file, std::size_t size, const void* bytes) {
    if (!staysWithinSizeLimit(file, size)) return -EFBIG;
    return statusOf(std::fwrite(bytes, 1, size, file) == size);
}

int CFI_close_file(std::FILE* file) { return statusOf(std::fclose(file) == 0); }

int KQR::System::SYSS_fprintf(std::FILE* file, const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    return fm1203(file, text.size(), text.data());
}
