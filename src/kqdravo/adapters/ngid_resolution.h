#pragma once

#include "kqhost/tag.h"

namespace dravo60 {
class ExternalReference;
}

// Each function answers NULL_TAG for a reference that leads to no part occurrence. The part of one that it does answer
// need not be loaded.

namespace KQR::Dravo {

/// Whether there is a work part to resolve in. Reports that there is none.
bool NGIDCheckWorkPart();

/// Follows the threads of the NGID text down from the work part, in data-manager mode only.
tag_t NGIDResolveByThreads(const dravo60::ExternalReference& reference);

/// By threads, or else through the host's NGID maps.
tag_t NGIDGetPartOcc(const dravo60::ExternalReference& reference);

/// The first occurrence of `instance`, which may be NULL_TAG, in the root part. Raises when it has been deleted.
tag_t partOccurrenceInRootPart(tag_t instance);

}  // namespace KQR::Dravo
