#pragma once

#include <optional>
#include <string_view>

#include "dravo_api/ClassDescriptor.h"
#include "dravo_api/Result.h"

namespace dravo_api::detail {

/// How many values of the field's type the text holds; none when it is malformed. Any text is one value of a field
/// that holds neither numbers nor logicals.
std::optional<std::size_t> countValues(const FieldInfo& field, std::string_view text);

Result notSet(std::string_view name);
Result noSuchAttribute(const ClassDescriptor& type, std::string_view name);

}  // namespace dravo_api::detail
