#include <algorithm>
#include <compare>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/frame.h"
#include "adapters/user_attributes.h"
#include "kqhost/data_manager.h"
#include "kqhost/environment.h"
#include "kqhost/files.h"
#include "kqhost/log.h"
#include "kqhost/part.h"
#include "kqhost/preferences.h"
#include "support/handles.h"
#include "support/parts.h"
#include "support/text.h"

namespace dravo_adapter {
namespace {

using namespace dravo_api;
using namespace KQR::Dravo;

AdapterType type{.format = "ZW", .description = "Datrova Item", .locateNeedsInputs = false};
const PluginLink<KQZWDOCAdapter, type> link;

constexpr std::string_view partSpecMarker = "@DB";
constexpr std::size_t none = std::string_view::npos;

struct ItemRevision {
    std::string item;
    std::string revision;

    friend std::strong_ordering operator<=>(const ItemRevision&, const ItemRevision&) = default;
};

/// The part specs that the mapping file has given, each of which has loaded once.
std::map<ItemRevision, std::string> ItemRevisionPartCache;

ItemRevision parseItemRevision(const String& control) {
    constexpr std::string_view itemMarker = "ITEM=";
    constexpr std::string_view revisionMarker = "REV=";
    ItemRevision ids;
    for (const String& component : control.Split("/")) {
        const std::string upperCase = STR_copy_uc(component.View());
        if (upperCase.find(itemMarker) != none) {
            ids.item = component.View().substr(itemMarker.size());
        } else if (upperCase.find(revisionMarker) != none) {
            ids.revision = component.View().substr(revisionMarker.size());
        }
    }
    return ids;
}

tag_t loadQuietly(const std::string& fileName) {
    try {
        return loadPartFile(fileName);
    } catch (...) {
        noteFailedLoad(fileName);
        return NULL_TAG;
    }
}

tag_t partOfFile(const std::string& fileName) {
    const bool exists = KQR::DataManager::IsActive() ? KQR::DataManager::FileExists(fileName) : CFI_is_file(fileName);
    if (!exists) return NULL_TAG;
    return PART_is_part_loaded(fileName) ? PART_ask_part_of_filename(fileName) : loadQuietly(fileName);
}

tag_t LoadPartFromSpec(const std::string& spec) {
    try {
        if (const auto fileName = KQR::DataManager::DecodeCommandLineName(spec)) return partOfFile(*fileName);
        ERROR_note("Failed to decode part %s \n", printable(spec).c_str());
    } catch (...) {
        ERROR_note("Caught an exception while loading %s", printable(spec).c_str());
    }
    return NULL_TAG;
}

bool PartMatchesItemRevision(tag_t part, const ItemRevision& ids) {
    return hasAttribute(part, migratedId::item, ids.item) && hasAttribute(part, migratedId::revision, ids.revision);
}

KQR::UString mapFilePath() {
    const KQR::UString& preferred = KQR::Preferences::SessionVZGateway().itemToPartMapFile;
    if (!preferred.empty()) return preferred;
    static const KQR::UString fromEnvironment = ENV_translate_variable("KQII_MIG_VZ_GUID_PART_MAP");
    return fromEnvironment;
}

std::string readMapFile() {
    const Stream file{KQR::System::CFI::OpenFileStream(mapFilePath().utf8_str())};
    return file ? readAll(*file) : std::string{};
}

std::optional<std::string_view> ExtractMapFileValue(std::string_view line, std::string_view marker,
                                                    std::string_view endMarker = {}) {
    const std::size_t start = line.find(marker);
    if (start == none) return std::nullopt;
    std::string_view value = line.substr(start + marker.size());
    if (!endMarker.empty()) value = value.substr(0, value.find(endMarker));
    return value.substr(0, value.find_last_not_of(" \t\v\f\r") + 1);
}

std::optional<std::string> specInLine(std::string_view line, const ItemRevision& ids) {
    if (ExtractMapFileValue(line, "iguid=", "vguid=") != ids.item) return std::nullopt;
    if (ExtractMapFileValue(line, "vguid=", "part=") != ids.revision) return std::nullopt;
    return std::optional<std::string>{ExtractMapFileValue(line, "part=")};
}

tag_t partInMapFile(const ItemRevision& ids) {
    const std::string text = readMapFile();
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        const auto spec = specInLine(std::string_view{text}.substr(start, end - start), ids);
        if (const tag_t part = spec ? LoadPartFromSpec(*spec) : NULL_TAG) {
            ItemRevisionPartCache[ids] = *spec;
            return part;
        }
    }
    return NULL_TAG;
}

tag_t FindPartOfItemRevision(const ItemRevision& ids) {
    using namespace KQR::Part::Context;
    if (ids.item.empty() || ids.revision.empty()) return NULL_TAG;
    if (const auto cached = ItemRevisionPartCache.find(ids); cached != ItemRevisionPartCache.end()) {
        return LoadPartFromSpec(cached->second);
    }
    for (const tag_t part : {GetActiveWorkPartTag(), GetCoreWorkPartTag()}) {
        if (PartMatchesItemRevision(part, ids)) return part;
    }
    return partInMapFile(ids);
}

}  // namespace

KQZWDOCAdapter::KQZWDOCAdapter() : KQAdapter{type} {}

PluginDescriptor* KQZWDOCAdapter::GetStaticPluginDescriptor() { return type.descriptor; }

void KQZWDOCAdapter::LocateObjects(const Handles&, const String& control, Handles& output, Result&) {
    if (control.IsEmpty()) return;
    const std::size_t spec = control.View().find(partSpecMarker);
    output.push_back(VZTagToHandle(spec == none ? FindPartOfItemRevision(parseItemRevision(control))
                                                : LoadPartFromSpec(std::string{control.View().substr(spec)})));
}

}  // namespace dravo_adapter
