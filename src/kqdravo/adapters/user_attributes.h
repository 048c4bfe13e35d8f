#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "kqhost/attribute.h"

namespace KQR::Dravo {

/// The attributes in which a migration keeps the ids that the older product gave to an object.
namespace migratedId {
constexpr const char* item = "KQII_DATA_MIG_ITEM_ID";
constexpr const char* revision = "KQII_DATA_MIG_ITEM_VERSION_ID";
constexpr const char* label = "KQII_IOP_BEXA_LABEL";
constexpr const char* flatBrep = "KQII_FLAT_BREP_LABEL";
constexpr const char* feature = "KQII_MIG_BEXA_FEAT_ID";
constexpr const char* group = "KQII_DATA_MIG_ENT_ID";
}  // namespace migratedId

/// None when the object has no string attribute of that title.
inline std::optional<UString> stringAttribute(tag_t object, const char* title) {
    std::optional<Attr::Attr> attribute = Attr::GetUserAttribute(object, {title, Attr::Type::String});
    if (!attribute) return std::nullopt;
    return std::get<UString>(std::move(attribute->value));
}

inline bool hasAttribute(tag_t object, const char* title, std::string_view value) {
    const std::optional<UString> actual = stringAttribute(object, title);
    return actual && actual->utf8_view() == value;
}

}  // namespace KQR::Dravo
