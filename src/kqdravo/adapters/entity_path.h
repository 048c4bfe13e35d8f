#pragma once

#include <optional>
#include <vector>

#include "kqdravo/zj_rep_handle.h"

namespace KQR::Dravo {

/// The path of a "ZJ" level's control string; none when a component is malformed.
std::optional<ZJRepHandle::Path> parseEntityPath(const dravo_api::String& control);

struct PathStart {
    std::vector<int> entities;
    /// For the parts of a transmit stream, their bodies as they were received. A leading body[@index] then takes
    /// constant time, and names the same body after others are deleted.
    std::optional<std::vector<int>> bodies;
};

/// The kernel entities that `path` selects, each once. `context` is for the attribute handlers.
std::vector<int> evaluatePath(const ZJRepHandle::Path& path, const PathStart& start, const ZJRepContext* context);

}  // namespace KQR::Dravo
