#pragma once

#include "dravo_api/Object.h"

namespace dravo_api::detail {

/// Replaces the file at `path` with one whose root is `root`. A `stylesheet` takes the place of the document's own.
Result writeDocument(const Object& root, const String& path, const String& stylesheet);

}  // namespace dravo_api::detail
