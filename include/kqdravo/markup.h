#pragma once

#include "kqdravo/export.h"
#include "kqdravo/markup_records.h"
#include "kqhost/text.h"

namespace dravo_api {
class Object;
}

extern "C" {

/// Reads the markup file at the URI `file` into `collection`, which must be empty. All that it then points to is the
/// caller's. Only the markups that a group refers to are read, once for each reference.
///
/// Answers 0; or else, after a log line and with the collection untouched, the SDK's code for a failed load, or -1 when
/// the document holds anything but one Markups element. The document stays with the SDK, and the key "format" of the
/// active configuration stays "DRAVO".
KQDRAVO_API int DRAVO_parse_markup(const KQR::UString* file, KQR::DravoMarkup::MarkupCollection* collection);

/// Adds `collection` to the document `target` as one Markups element; saving the document is up to the caller. A null
/// collection adds nothing, and neither does a markup of an unknown type.
///
/// Answers 0; or else, with `target` untouched, the SDK's code, or -1 when a group or a markup is null or groups are
/// nested deeper than a file can hold.
KQDRAVO_API int DRAVO_save_markup(dravo_api::Object* target, const KQR::DravoMarkup::MarkupCollection* collection);
}
