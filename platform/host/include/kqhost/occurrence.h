#pragma once

#include "kqhost/export.h"
#include "kqhost/tag.h"

/// Whether `tag` is an occurrence of a part or of an object in one. False for a tag that names nothing.
KQHOST_API bool OCC_is_occurrence(tag_t tag);
KQHOST_API bool OCC_is_part_occurrence(tag_t tag);

/// What the occurrence shows: a part for a part occurrence, else an object of that part.
KQHOST_API tag_t OCC_ask_prototype_of_occ(tag_t occurrence);

/// The part occurrence through which an object is seen; a part occurrence answers itself.
KQHOST_API tag_t OCC_ask_part_occurrence(tag_t occurrence);
