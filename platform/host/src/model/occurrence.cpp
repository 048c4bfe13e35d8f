#include "kqhost/occurrence.h"

#include "model/objects.h"

using namespace KQR::Model;

bool OCC_is_occurrence(tag_t tag) { return KQR::OM::TagToTypedPointer<Occurrence>(tag) != nullptr; }

bool OCC_is_part_occurrence(tag_t tag) { return KQR::OM::TagToTypedPointer<PartOccurrence>(tag) != nullptr; }

tag_t OCC_ask_prototype_of_occ(tag_t occurrence) { return get<Occurrence>(occurrence).prototype; }

tag_t OCC_ask_part_occurrence(tag_t occurrence) { return get<Occurrence>(occurrence).partOccurrence; }
