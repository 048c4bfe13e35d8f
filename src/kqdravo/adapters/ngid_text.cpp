#include "adapters/ngid_text.h"

namespace KQR::Dravo {
namespace {

constexpr std::string_view recordMarker = "$$NGID";
constexpr std::string_view chainMarker = "$$NGID<chain>";
constexpr std::string_view concatMarker = "$$NGID<concat>";
constexpr std::string_view fieldSeparator = "\\0";
constexpr std::size_t none = std::string_view::npos;

/// `text` from `position` on; empty for a search that found nothing.
std::string_view from(std::string_view text, std::size_t position) {
    return position == none ? std::string_view{} : text.substr(position);
}

/// `text`, which starts with `marker`, up to the next one.
std::string_view upToNext(std::string_view text, std::string_view marker) {
    return text.substr(0, text.find(marker, 1));
}

std::string_view TrimSpaces(std::string_view text) {
    text = from(text, text.find_first_not_of(' '));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

void NGIDSplitFields(std::string_view record, NGIDValues& values) {
    while (!(record = from(record, record.find(fieldSeparator))).empty()) {
        record.remove_prefix(fieldSeparator.size());
        const std::string_view value = TrimSpaces(record.substr(0, record.find(fieldSeparator)));
        if (!value.empty()) values.emplace_back(value);
    }
}

bool CollectNGIDKeyValues(std::string_view key, std::string_view chain, NGIDValues& values) {
    if (!NGIDCollectValues(key, upToNext(chain, recordMarker), values)) return false;
    NGIDCollectValues(NGIDKey::nodeName, from(chain, chain.find(concatMarker)), values);
    return true;
}

}  // namespace

bool NGIDCollectValues(std::string_view key, std::string_view text, NGIDValues& values) {
    bool matched = false;
    while (!(text = from(text, text.find(recordMarker))).empty()) {
        std::string_view record = upToNext(text, recordMarker);
        record = record.substr(0, record.find('\n'));
        text.remove_prefix(record.size());
        // A record that ends the text counts only when no earlier one matched: stored references resolve by this.
        if (text.empty() && matched) break;
        if (record.find(key) == none) continue;
        NGIDSplitFields(record, values);
        matched = true;
    }
    return matched;
}

NGIDValues NGIDValuesOf(std::string_view key, std::string_view text) {
    NGIDValues values;
    NGIDCollectValues(key, text, values);
    return values;
}

bool NGIDHasChainThenConcat(std::string_view text) {
    return from(text, text.rfind(chainMarker)).find(concatMarker) != none;
}

bool NGIDKeyAfterLastConcat(std::string_view key, std::string_view text) {
    return from(text, text.rfind(concatMarker)).find(key) != none;
}

NGIDValues ParseNativeNGIDValue(std::string_view text) {
    NGIDValues values;
    while (values.empty() && !(text = from(text, text.find(chainMarker))).empty()) {
        const std::string_view chain = upToNext(text, chainMarker);
        text.remove_prefix(chain.size());
        if (!CollectNGIDKeyValues(NGIDKey::cadInstance, chain, values)) {
            CollectNGIDKeyValues(NGIDKey::nodeName, chain, values);
        }
    }
    return values;
}

}  // namespace KQR::Dravo
