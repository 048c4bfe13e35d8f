#pragma once

#include <string>
#include <string_view>
#include <vector>

// An NGID text is a sequence of records. Each starts with "$$NGID", and its fields are separated by a backslash and a
// zero. The first field names the record's key; the others are its values.

namespace KQR::Dravo {

namespace NGIDKey {
constexpr std::string_view cloneStableThread = "__PLM_CLONE_STABLE_INST_UID";
constexpr std::string_view instanceThread = "__PLM_INST_TH_UID";
constexpr std::string_view modelElement = "__PLM_MODELELEMENT_CSID";
constexpr std::string_view subset = "__PLM_SUBSET_CSID";
constexpr std::string_view nodeName = "QN_PROP_NAME";
constexpr std::string_view cadInstance = "__CAD_INST_UID";
}  // namespace NGIDKey

using NGIDValues = std::vector<std::string>;

/// Appends the values of the records that contain `key` anywhere, and answers whether there is such a record.
bool NGIDCollectValues(std::string_view key, std::string_view text, NGIDValues& values);

NGIDValues NGIDValuesOf(std::string_view key, std::string_view text);

/// Whether the last chain marker is followed by a concat marker.
bool NGIDHasChainThenConcat(std::string_view text);
bool NGIDKeyAfterLastConcat(std::string_view key, std::string_view text);

/// The instance ids, or else the node names, of the first chain that has any, with the node names concatenated to it.
NGIDValues ParseNativeNGIDValue(std::string_view text);

}  // namespace KQR::Dravo
