#pragma once

#include "kqdravo/export.h"
#include "kqhost/text.h"

namespace dravo_api {
class Object;
}

namespace dravo60 {
class Occurrence;
}

/// The part that an instance places.
struct DRAVO_part_ref_s {
    /// The host's own; never touched.
    void* reserved = nullptr;
    /// Whether the part lies outside the document, in the file `fileSpec`.
    bool isExternal = false;
    KQR::UString fileSpec{};
    /// What the part reference leads to, if that is an object of a document. One in another file lives as long as a
    /// document that refers into that file is open.
    dravo_api::Object* resolvedObject = nullptr;
    /// Empty unless the part is marked as a feature node.
    KQR::UString componentName{};
};

extern "C" {

/// Tells which part file an Instance uses. A part inside the document gets its own name if that is the path of a file
/// of a known type, and else a generated file name in the document's folder, which the variables
/// KQII_INTEROP_UNIQUE_FILENAME and KQII_INTEROP_LEGACY_FILENAME make start with the document's name and end with the
/// part's id. An instance without a part reference gets "UnknownComponentPart". A reference into another file is marked
/// external and gets that reference as its file, with the object that it leads to, or null when it leads to none, as to
/// kernel bodies. Raises a fatal error for anything but an Instance, for a reference that cannot be resolved, and for
/// one into the document that leads to no part.
KQDRAVO_API void DRAVO_object_resolve_partRef(dravo_api::Object* instance, DRAVO_part_ref_s* part);

/// Adds a ProductView to `productDef`, with an occurrence of the Instance `root` and below it one of each of
/// `instances`. Answers those in the same order, null for an entry that is no Instance, in an array to be freed with
/// SM_free. Null, after an assertion and without a change, for a wrong `root` or `productDef`.
KQDRAVO_API dravo60::Occurrence** DRAVO_object_create_occs_from_instances(dravo_api::Object* root,
                                                                          dravo_api::Object* const* instances,
                                                                          int count, dravo_api::Object* productDef);
}
