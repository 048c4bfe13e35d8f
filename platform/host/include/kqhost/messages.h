#pragma once

#include <span>
#include <string>

#include "kqhost/export.h"

namespace KQR::System::L10N {

struct Message {
    int code;
    const char* text;
};

/// Gives ERROR_decode the texts of a library's error codes for as long as it lives. The arguments must live as long.
class KQHOST_API LibraryRegistrant {
public:
    LibraryRegistrant(const char* library, std::span<const Message> messages);
    LibraryRegistrant(const LibraryRegistrant&) = delete;
    LibraryRegistrant& operator=(const LibraryRegistrant&) = delete;
    ~LibraryRegistrant();

private:
    const char* library_;
};

/// Makes nat110 answer `translation` for `text`.
KQHOST_API void AddTranslation(std::string text, std::string translation);

}  // namespace KQR::System::L10N

/// `text` in the user's language, or as it is when there is no translation.
KQHOST_API std::string nat110(const char* text);
