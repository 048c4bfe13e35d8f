#include "kqhost/messages.h"

#include <map>
#include <string>
#include <utility>

#include "kqhost/error.h"
#include "kqhost/expression.h"
#include "kqhost/requirement.h"

using KQR::System::L10N::Message;

namespace {

constexpr Message hostMessages[] = {
    {errorInternal, "Internal error"},
    {errorUnexpectedNull, "Unexpected null pointer"},
    {errorOutOfMemory, "Out of memory"},
    {errorNoWriteAccess, "No write access"},
    {errorFileNotFound, "File not found"},
    {errorNewerVersion, "The file was written by a newer version"},
    {EXP_error_syntax, "Syntax error in the formula"},
    {EXP_error_too_long, "The formula is too long"},
    {REQUIREMENT_error_load, "The requirement document cannot be loaded"},
    {REQUIREMENT_error_unreadable, "The requirement's parameters or expression cannot be read"},
    {REQUIREMENT_error_several_open_parameters, "The requirement has more than one parameter without a value"},
    {REQUIREMENT_error_no_open_parameter, "The requirement has no parameter without a value"},
};

auto& libraries() {
    static std::map<std::string, std::span<const Message>, std::less<>> byName{{"libkqhost", hostMessages}};
    return byName;
}

auto& translations() {
    static std::map<std::string, std::string, std::less<>> byText;
    return byText;
}

}  // namespace

namespace KQR::System::L10N {

LibraryRegistrant::LibraryRegistrant(const char* library, std::span<const Message> messages) : library_{library} {
    libraries()[library_] = messages;
}

LibraryRegistrant::~LibraryRegistrant() { libraries().erase(library_); }

void AddTranslation(std::string text, std::string translation) {
    translations()[std::move(text)] = std::move(translation);
}

}  // namespace KQR::System::L10N

std::string nat110(const char* text) {
    const auto found = translations().find(text);
    return found == translations().end() ? text : found->second;
}

std::string ERROR_decode(int code) {
    for (const auto& [library, messages] : libraries()) {
        for (const Message& message : messages) {
            if (message.code == code) return message.text;
        }
    }
    return "Error " + std::to_string(code);
}
