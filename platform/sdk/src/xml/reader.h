#pragma once

#include <memory>

#include "dravo_api/Object.h"

namespace dravo_api::detail {

Result fileNotFound();

/// The document in the file at `path`, or null. What is wrong is added to `result`, which a document can survive.
std::unique_ptr<Object> readDocument(const String& path, Result& result);

}  // namespace dravo_api::detail
