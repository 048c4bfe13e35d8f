#pragma once

#include <optional>
#include <span>
#include <vector>

#include "kqdravo/zj_rep_handle.h"

namespace KQR::Dravo {

/// The path of a "ZJ" level's control string; none when a component is malformed.
std::optional<ZJRepHandle::Path> parseEntityPath(const dravo_api::String& control);

/// The kernel entities that one component selects in `tags`, each once. `context` is for the attribute handlers.
std::vector<int> EvaluateComponent(std::span<const int> tags, const DRAVO_zj_uri_component_s& component,
                                   const ZJRepContext* context);

}  // namespace KQR::Dravo
