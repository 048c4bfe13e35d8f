#pragma once

#include "dravo60/dravo60.h"
#include "kqdravo/reference.h"

namespace kqfuzz {

/// Asks all that a host can ask of the document and of each object in it, and releases the answers.
void askEverything(dravo60::DocumentBase& document);

/// Looks at what the records lead to, and releases them.
void consume(DRAVO_handle_record_s* records, int count);
void consume(DRAVO_handle_record_s& record);

}  // namespace kqfuzz
