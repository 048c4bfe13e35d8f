#pragma once

#include <memory>

#include "dravo_api/Object.h"
#include "resolution/Registration.h"

namespace dravo_api::detail {

struct Resolution {
    Result result;
    /// Empty after a failure or a refusal.
    Array<Handle> handles;
    /// The handles as a representation keeps them; only made when asked for.
    std::shared_ptr<Registration> kept;
};

/// Follows a URI that leaves its document. `holder` is null when no object has the reference.
Resolution resolveExternal(const String& uri, const Object* holder, Configuration* configuration, bool keep = false);

}  // namespace dravo_api::detail
