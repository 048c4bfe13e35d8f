#include "kqhost/tag.h"

#include <charconv>
#include <iterator>

#include "kqhost/part.h"
#include "model/objects.h"

using namespace KQR::Model;

namespace {

constexpr const char* dataManagerNames[] = {"", "PT", "RM", "OC", "CM"};
constexpr char handleSeparator = '|';

std::string fileTextSuffix(TAG_dm_t dataManager) { return {' ', *TAG_ask_name_of_dm(dataManager)}; }

}  // namespace

namespace KQR::OM {

bool IsSubClass(const ClassId& derived, const ClassId& base) {
    return &derived == &base || (derived.base && IsSubClass(*derived.base, base));
}

TaggedObject::TaggedObject(const ClassId& classId) : classId_{classId}, tag_{++state().lastTag} {}

}  // namespace KQR::OM

KQR::OM::TaggedObject* TAG_ask_pointer_of_tag(tag_t tag) {
    const auto found = state().entries.find(tag);
    return found == state().entries.end() ? nullptr : found->second.object.get();
}

bool TAG_ask_tag_loaded(tag_t tag) {
    return TAG_ask_pointer_of_tag(tag) && entryOf(tag).part->state != LoadState::Unloaded;
}

std::string OM_ask_debug_object_name_of_tag(tag_t tag) {
    const KQR::OM::TaggedObject* object = TAG_ask_pointer_of_tag(tag);
    return std::string{object ? object->GetClassId().name : "no object"} + ' ' + std::to_string(tag);
}

unsigned TAG_ask_sub_file_id_of_tag(tag_t tag) { return entryOf(tag).subFileId; }

TAG_dm_t TAG_ask_dm_of_tag(tag_t tag) { return entryOf(tag).object->GetClassId().dataManager; }

const char* TAG_ask_name_of_dm(TAG_dm_t dataManager) {
    return dataManager < std::size(dataManagerNames) ? dataManagerNames[dataManager] : "";
}

TAG_dm_t TAG_ask_dm_of_name(std::string_view name) {
    for (std::size_t index = 0; index < std::size(dataManagerNames); ++index) {
        if (name == dataManagerNames[index]) return static_cast<TAG_dm_t>(index);
    }
    return TAG_dm_none;
}

std::string TAG_ask_handle_of_tag(tag_t tag) {
    const Entry& entry = entryOf(tag);
    const TAG_dm_t dataManager = TAG_ask_dm_of_tag(tag);
    return TAG_compose_handle({dataManager, entry.part->fileName + fileTextSuffix(dataManager), entry.subFileId});
}

std::string TAG_compose_handle(const TAG_handle_parts_t& parts) {
    return std::string{TAG_ask_name_of_dm(parts.dataManager)} + handleSeparator + parts.fileText + handleSeparator +
           std::to_string(parts.subFileId);
}

TAG_handle_parts_t TAG_decompose_handle(std::string_view handle) {
    const std::size_t first = handle.find(handleSeparator);
    const std::size_t last = handle.rfind(handleSeparator);
    if (first == last) return {};
    unsigned subFileId = 0;
    const char* end = handle.data() + handle.size();
    if (std::from_chars(handle.data() + last + 1, end, subFileId).ptr != end) return {};
    const std::string fileText{handle.substr(first + 1, last - first - 1)};
    return {TAG_ask_dm_of_name(handle.substr(0, first)), fileText, subFileId};
}

tag_t TAG_ask_tag_of_handle_tol(std::string_view handle) {
    const auto [dataManager, fileText, subFileId] = TAG_decompose_handle(handle);
    const std::string suffix = fileTextSuffix(dataManager);
    if (!fileText.ends_with(suffix)) return NULL_TAG;
    const tag_t partTag = PART_ask_part_of_filename(fileText.substr(0, fileText.size() - suffix.size()));
    if (!TAG_ask_tag_loaded(partTag)) return NULL_TAG;
    const std::vector<tag_t>& objects = get<Part>(partTag).objects;
    if (subFileId == 0 || subFileId > objects.size()) return NULL_TAG;
    const tag_t tag = objects[subFileId - 1];
    return TAG_ask_pointer_of_tag(tag) && TAG_ask_dm_of_tag(tag) == dataManager ? tag : NULL_TAG;
}
