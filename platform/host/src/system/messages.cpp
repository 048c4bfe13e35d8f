#include "kqhost/messages.h"

#include <map>
#include <string>

#include "kqhost/error.h"

using KQR::System::L10N::Message;

namespace {

constexpr Message hostMessages[] = {
    {errorInternal, "Internal error"},     {errorUnexpectedNull, "Unexpected null pointer"},
    {errorOutOfMemory, "Out of memory"},   {errorNoWriteAccess, "No write access"},
    {errorFileNotFound, "File not found"}, {errorNewerVersion, "The file was written by a newer version"},
};

auto& libraries() {
    static std::map<std::string, std::span<const Message>, std::less<>> byName{{"libkqhost", hostMessages}};
    return byName;
}

}  // namespace

namespace KQR::System::L10N {

LibraryRegistrant::LibraryRegistrant(const char* library, std::span<const Message> messages) : library_{library} {
    libraries()[library_] = messages;
}

LibraryRegistrant::~LibraryRegistrant() { libraries().erase(library_); }

}  // namespace KQR::System::L10N

std::string ERROR_decode(int code) {
    for (const auto& [library, messages] : libraries()) {
        for (const Message& message : messages) {
            if (message.code == code) return message.text;
        }
    }
    return "Error " + std::to_string(code);
}
