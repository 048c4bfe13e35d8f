#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "kqhost/export.h"

// Paths are UTF-8. A status is 0 for success, and else the system's error number, negated.

struct CFI_filespec {
    /// Empty when the path names none.
    std::string directory;
    /// With its extension; empty when the path ends in a separator.
    std::string name;
};

KQHOST_API CFI_filespec CFI_split_filespec(std::string_view path);

/// The path of `name` in `directory`; `name` itself when the directory is empty.
KQHOST_API std::string CFI_merge_filespec(std::string_view directory, std::string_view name);

/// The absolute path of the directory that holds `path`.
KQHOST_API std::string CFI_ask_directory(std::string_view path);

/// The system's folder for temporary files; empty when there is none.
KQHOST_API std::string CFI_ask_temporary_directory();

KQHOST_API std::string CFI_remove_extension(std::string_view path);

/// `name` with '_' for each character that a file name cannot hold on one of the host's platforms.
KQHOST_API std::string CFI_replace_invalid_characters(std::string_view name);

/// A random file name, without directory or extension.
KQHOST_API std::string CFI_create_unique_filename();

/// The host's number for the type of files with this extension (in any case, with or without the dot); 0 for none.
KQHOST_API int CFI_get_file_type_from_extension(const char* extension);

/// Whether a regular file is there.
KQHOST_API bool CFI_is_file(std::string_view path);

/// Answers a status. An existing `target` is a failure, and stays as it is; a failed copy leaves no file.
KQHOST_API int CFI_copy_file(std::string_view source, std::string_view target);

/// Answers a status.
KQHOST_API int CFI_delete_file(std::string_view path);

/// Who may read and write a new file. On Windows it takes the permissions of its folder either way.
enum class CFI_access { Usual, OwnerOnly };

/// Creates a file for writing and answers a status. An existing file is a failure, and stays as it is.
KQHOST_API int CFI_open_file(std::string_view path, std::FILE** file, CFI_access access = CFI_access::Usual);

/// Writes `size` bytes and answers a status. Bytes that would take the file past the system's limit of a file's size
/// are not written, and the status is -EFBIG.
KQHOST_API int fm1203(std::FILE* file, std::size_t size, const void* bytes);

/// Answers a status, which is the only report of a failure to write what was still buffered.
KQHOST_API int CFI_close_file(std::FILE* file);

namespace KQR::System {

/// Writes to a file that was opened by the host, whose C runtime need not be the caller's. Answers a status.
KQHOST_API int SYSS_fprintf(std::FILE* file, const char* format, ...) KQ_PRINTF(2, 3);

}  // namespace KQR::System
