#include "kqhost/data_manager.h"

#include "kqhost/part.h"
#include "model/objects.h"

namespace KQR::DataManager {
namespace {

constexpr std::string_view commandLinePrefix = "@DB/";

}  // namespace

bool IsActive() { return Model::state().dataManagerMode; }

std::string AskCommandLineName(std::string_view fileName) { return std::string{commandLinePrefix}.append(fileName); }

std::optional<std::string> DecodeCommandLineName(std::string_view commandLineName) {
    if (!commandLineName.starts_with(commandLinePrefix) || commandLineName == commandLinePrefix) return std::nullopt;
    return std::string{commandLineName.substr(commandLinePrefix.size())};
}

bool FileExists(std::string_view fileName) { return PART_ask_part_of_filename(fileName) != NULL_TAG; }

}  // namespace KQR::DataManager
