#include "kqhost/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>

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

int statusOf(bool succeeded) { return succeeded ? 0 : -std::max(errno, 1); }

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
    std::error_code failure;
    std::filesystem::copy_file(toPath(source), toPath(target), failure);
    return -failure.value();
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
    return statusOf(std::fwrite(bytes, 1, size, file) == size);
}

int CFI_close_file(std::FILE* file) { return statusOf(std::fclose(file) == 0); }

int KQR::System::SYSS_fprintf(std::FILE* file, const char* format, ...) {
    KQ_FORMAT_ARGUMENTS(text, format);
    return fm1203(file, text.size(), text.data());
}
