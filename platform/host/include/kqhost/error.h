#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "kqhost/export.h"
#include "kqhost/log.h"

// The host's own error codes.
constexpr int errorInternal = 66;
constexpr int errorUnexpectedNull = 68;
constexpr int errorOutOfMemory = 903;
constexpr int errorNoWriteAccess = 640151;
constexpr int errorFileNotFound = 641128;
constexpr int errorNewerVersion = 641147;

namespace KQR::Error {

/// A raised host error. `what` is the text that it was raised with, or else the text of its code.
class KQHOST_API Exception : public std::runtime_error {
public:
    enum class Kind { Recoverable, Fatal };

    Exception(int code, const std::string& message, Kind kind = Kind::Recoverable);

    int askCode() const { return code_; }

    /// Whether the error is fatal, so that even a caller who must finish its work passes it on.
    bool ShouldRethrow() const { return kind_ == Kind::Fatal; }

    /// Writes the code and the text as a note.
    void Report() const;

    [[noreturn]] void Rethrow() const { throw *this; }

private:
    int code_;
    Kind kind_;
};

struct KQHOST_API Severe {
    /// `exception` itself when it is a host error; else errorOutOfMemory or errorInternal with its text.
    static Exception Convert(const std::exception& exception);
};

}  // namespace KQR::Error

/// Raises `code`, with a text or without.
[[noreturn]] KQHOST_API void ERROR_raise(int code, const char* format, ...) KQ_PRINTF(2, 3);
[[noreturn]] KQHOST_API void ERROR_exception(int code);

/// Raises a fatal error: errorInternal, or `code`.
[[noreturn]] KQHOST_API void ERROR_internal(const char* format, ...) KQ_PRINTF(1, 2);
[[noreturn]] KQHOST_API void ERROR_severe(int code, const char* format, ...) KQ_PRINTF(2, 3);

/// The text of `code` in the registered message libraries, or else one that gives the number.
KQHOST_API std::string ERROR_decode(int code);
