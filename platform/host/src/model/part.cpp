#include "kqhost/part.h"

#include <charconv>
#include <filesystem>
#include <utility>

#include "model/objects.h"

using namespace KQR::Model;

namespace {

constexpr std::string_view partSuffix = ".prt";
constexpr std::string_view fileScheme = "file://";

std::filesystem::path pathOf(std::string_view utf8) { return std::u8string{utf8.begin(), utf8.end()}; }

std::string genericText(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

std::string withoutSuffix(std::string name) {
    if (name.ends_with(partSuffix)) name.resize(name.size() - partSuffix.size());
    return name;
}

std::string escaped(std::string_view path, std::string_view reserved) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (const char character : path) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte <= ' ' || reserved.find(character) != std::string_view::npos) {
            text += {'%', digits[byte / 16], digits[byte % 16]};
        } else {
            text += character;
        }
    }
    return text;
}

std::string unescaped(std::string_view text) {
    std::string path;
    while (!text.empty()) {
        unsigned char byte = 0;
        const bool isEscape = text.size() >= 3 && text[0] == '%' &&
                              std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        path += isEscape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return path;
}

bool loadFully(Part& part) {
    if (part.state == LoadState::Full) return true;
    if (part.loader && !part.loader(part.GetTag())) return false;
    part.state = LoadState::Full;
    return true;
}

tag_t partOrNull(tag_t tag) { return tag == NULL_TAG ? tag : get<Part>(tag).GetTag(); }

}  // namespace

std::string KQR::Model::partKey(std::string_view fileName) {
    return withoutSuffix(genericText(pathOf(fileName).lexically_normal()));
}

tag_t PART_ask_part_of_object(tag_t object) { return entryOf(object).part->GetTag(); }

std::uint64_t PART_ask_change_count(tag_t part) { return get<Part>(part).changeCount; }

tag_t PART_ask_occ_part_of_part(tag_t part) { return get<Part>(part).occPart; }

tag_t PART_ask_rm_part_of_part(tag_t part) { return get<Part>(part).rmPart; }

void PART_ask_rw_scale_factors(tag_t part, double* toKernel, double* fromKernel) {
    *fromKernel = get<Part>(part).unitScale;
    *toKernel = 1 / *fromKernel;
}

std::string PART_ask_filename_of_part(tag_t part) { return get<Part>(part).fileName; }

std::string PART_get_part_file_spec(tag_t part) {
    const std::string& fileName = get<Part>(part).fileName;
    return state().dataManagerMode ? fileName : withoutSuffix(fileName);
}

std::string PART_add_suffix(std::string_view fileSpec) { return std::string{fileSpec}.append(partSuffix); }

std::string PART_ask_uri_for_filename(std::string_view fileName, std::string_view fragment) {
    const std::filesystem::path path = pathOf(fileName);
    const std::string text = genericText(path);
    // In a relative URI a colon would end a scheme.
    if (!path.is_absolute()) return escaped(text, "%#?:").append(fragment);
    return std::string{fileScheme}
        .append(text.starts_with('/') ? "" : "/")
        .append(escaped(text, "%#?"))
        .append(fragment);
}

std::string PART_ask_ext_uri_data(std::string_view location) {
    if (!location.starts_with(fileScheme)) return std::string{location};
    const std::string path = unescaped(location.substr(fileScheme.size()));
    const bool driveFollows = !path.empty() && pathOf(path.substr(1)).has_root_name();
    return driveFollows ? path.substr(1) : path;
}

tag_t PART_ask_part_of_filename(std::string_view fileName) {
    const auto found = state().partsByKey.find(partKey(fileName));
    return found == state().partsByKey.end() ? NULL_TAG : found->second;
}

bool PART_is_part_loaded(std::string_view fileName) { return TAG_ask_tag_loaded(PART_ask_part_of_filename(fileName)); }

bool PART_partially_loaded(tag_t part) { return get<Part>(part).state == LoadState::Partial; }

bool PART_is_part_fully_loaded(tag_t part) { return get<Part>(part).state == LoadState::Full; }

tag_t PART_load(std::string_view fileName, PART_load_status_t* status) {
    const tag_t part = PART_ask_part_of_filename(fileName);
    if (part != NULL_TAG && loadFully(get<Part>(part))) return part;
    status->failed = true;
    return NULL_TAG;
}

void PART_load_part_of_tag(tag_t object, PART_load_status_t* status) {
    if (!loadFully(*entryOf(object).part)) status->failed = true;
}

void PART_ensure_parts_fully_loaded(std::span<const tag_t> parts, PART_load_status_t* status) {
    for (const tag_t part : parts) PART_load_part_of_tag(part, status);
}

bool PART_is_vz_interop() { return state().interopMode; }

bool PART_is_qy_assembly() { return state().qyAssemblyMode; }

tag_t CONTEXT_ask_work_part() { return state().workPart; }

tag_t CONTEXT_ask_root_part() { return state().rootPart; }

tag_t KQR::Part::Context::GetActiveWorkPartTag() {
    return state().activeWorkPart != NULL_TAG ? state().activeWorkPart : state().workPart;
}

void CONTEXT_set_work_part_quiet(tag_t part) { state().workPart = partOrNull(part); }

void CONTEXT_set_root_part_quiet(tag_t part) { state().rootPart = partOrNull(part); }

bool UPDATE_lock() { return std::exchange(state().updateLocked, true); }

void UPDATE_set_lock_state(bool locked) { state().updateLocked = locked; }
