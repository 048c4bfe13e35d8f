#pragma once

#include <string>

#include "dravo_api/Result.h"
#include "kqhost/tag.h"

namespace KQR::Dravo {

/// False for a tag that names nothing.
bool IsPart(tag_t tag);

/// The part that `tag` is, or that the occurrence `tag` shows, or with `owningPart` the part that holds it, after
/// loading it fully. NULL_TAG when `result` holds an error afterwards, an earlier one too.
/// `context` starts each message.
tag_t GetFullyLoadedPart(const char* context, tag_t tag, dravo_api::Result& result, bool owningPart = false);

/// Loads the rest of a partially loaded part, and adds an error when that fails.
void completePartialLoad(const char* context, tag_t part, dravo_api::Result& result);

/// Loads a part file under the update lock. NULL_TAG, after a note, when it does not load; it may also raise.
tag_t loadPartFile(const std::string& fileName);
void noteFailedLoad(const std::string& fileName);

/// Traces a line of the token for loading; the one "%s" of `format` stands for the debug name of `tag`.
void traceTag(const char* format, tag_t tag);

}  // namespace KQR::Dravo
