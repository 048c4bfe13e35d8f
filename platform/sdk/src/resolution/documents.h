#pragma once

#include <string_view>

#include "dravo_api/Object.h"

namespace dravo_api::detail {

/// Asks the resolver. Without a `holder` the question is about a call with that configuration.
bool isAllowed(const Pointer& pointer, const Object* holder, Configuration* configuration);

/// The document that is registered at an absolute pointer, or else is loaded from it. Null after a failure. The
/// document of `holder`, or else the resolver, holds it, if the SDK loaded it for a reference.
Object* referredDocument(const Pointer& file, const Object* holder, Result& result);

Result absentId(std::string_view id);

}  // namespace dravo_api::detail
