#pragma once

#include <unordered_map>

#include "dravo60/dravo60.h"

namespace dravo60::delta {

using Targets = std::unordered_map<const dravo_api::Object*, dravo_api::Object*>;

/// What each external reference of the delta stands for in `document`, found in one pass over it. Throws Exception for
/// one that stands for nothing, or for several objects.
Targets findTargets(const DRAVODelta& delta, dravo_api::Object& document);

[[noreturn]] inline void refuse(dravo_api::String reason) {
    throw dravo_api::Exception{dravo_api::ErrorCodeFailed, std::move(reason)};
}

}  // namespace dravo60::delta
