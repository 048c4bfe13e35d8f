#pragma once

#include <cstdint>
#include <vector>

#include "kqdravo/export.h"
#include "kqhost/tag.h"
#include "kqhost/text.h"

namespace dravo_api {
class Object;
}

namespace dravo60 {
class IdObject;
class Representation;
}  // namespace dravo60

/// What the data of a handle record is.
enum DRAVO_handle_kind : int {
    DRAVO_handle_other = 0,        ///< Data of any other format; the document's, except for a CGM path or a YRN tree.
    DRAVO_handle_object = 1,       ///< A dravo_api::Object.
    DRAVO_handle_zj = 2,           ///< A KQR::Dravo::ZJRepHandle, which the record owns.
    DRAVO_handle_tag = 3,          ///< A host tag, in `tag`.
    DRAVO_handle_attribute = 4,    ///< A KQR::Dravo::VZAttribute, which the record owns.
    DRAVO_handle_host_object = 5,  ///< A KQR::OM::TaggedObject, or null.
    DRAVO_handle_taken = 6,        ///< Has gone to another record.
};

/// One thing that a reference leads to. The reserved members are the host's own.
struct DRAVO_handle_record_s {
    void* reserved1;
    DRAVO_handle_kind kind;
    union {
        void* data;
        tag_t tag;
    };
    /// Whether `occurrenceTag` is the part occurrence that holds the entity.
    bool hasOccurrence;
    void* reserved2;
    tag_t occurrenceTag;
    std::uint32_t reserved3;
    /// For DRAVO_handle_zj, the part in whose context the kernel entities live.
    tag_t contextPartTag;
};

/// What DRAVO_ask_dravo_pointer_of_tag makes a reference to.
enum DRAVO_pointer_type : int {
    DRAVO_pointer_to_kernel_entity = 0,  ///< The kernel entity under a solid body, face or edge.
    DRAVO_pointer_to_object = 1,         ///< A part, an occurrence or any other host object.
};

/// How such a reference names the part's file. In data-manager mode the last two are one.
enum DRAVO_pointer_flags : int {
    DRAVO_pointer_transient = 0,  ///< Not at all, so that it resolves in the work part; but a part is always named.
    DRAVO_pointer_absolute = 1,
    DRAVO_pointer_relative = 2,  ///< Without its directory.
};

extern "C" {

/// Follows the object's reference attribute `name`. True when it leads to something; else, also for a null object,
/// `*records` is null and `*count` 0. Release the records with DRAVO_free_handle_array. A failure is reported, but an
/// absent attribute is not; running out of memory is a failure too. An object of another file that the reference
/// loaded lives as long as a document that refers into that file is open.
/// Kernel bodies that are received for it outlive the document, unless one of its representations names their file.
KQDRAVO_API bool DRAVO_object_resolve_attribute_for_handles(dravo_api::Object* object, const char* name,
                                                            DRAVO_handle_record_s** records, int* count);

/// The same, with levels of one format going to the adapter of another: `substitution` is "From=To". Records of tags
/// carry DRAVO_object_get_partOcc of the object, and a reference that leads nowhere without an error is not reported.
KQDRAVO_API bool DRAVO_object_resolve_attribute_with_substitution(dravo_api::Object* object, const char* name,
                                                                  const char* substitution,
                                                                  DRAVO_handle_record_s** records, int* count);

/// The first of those records, to be released with DRAVO_free_handle. `*record` is cleared first.
KQDRAVO_API bool DRAVO_object_resolve_attribute(dravo_api::Object* object, const char* name,
                                                DRAVO_handle_record_s* record);

/// Follows a reference that no document holds, and answers as DRAVO_object_resolve_attribute_for_handles does. A
/// failure is noted. Data that the records do not own lives until the next close of any document, and so do the kernel
/// bodies of a file that the records name neither themselves nor through a face, an edge or a vertex. But a YRN tree is
/// the caller's to destroy, and the bodies that the records name, which each call receives anew, are the caller's to
/// delete.
KQDRAVO_API bool DRAVO_resolve_uri_for_handles(const char* uri, int* count, DRAVO_handle_record_s** records);

/// The first of those records, to be released with DRAVO_free_handle. A `uri` that leads nowhere is tried again with
/// its blanks and special characters escaped. False leaves `*record` alone. Of the kernel bodies that either try
/// received, only those that the record names are the caller's; the rest go with the next close.
KQDRAVO_API bool DRAVO_object_resolve_uri(const char* uri, DRAVO_handle_record_s* record);

/// The records of what has been loaded from `uri` already, by any open document; nothing is loaded. A CGM path or a
/// YRN tree among them still belongs to whoever resolved it, who may have disposed of it. Kernel bodies among them that
/// a reference outside any document received are the caller's to delete from then on: no close deletes them.
KQDRAVO_API bool DRAVO_object_lookup_uri_for_loaded_handles(const char* uri, int* count,
                                                            DRAVO_handle_record_s** records);

/// Releases what the record owns, and not the record. A second call does nothing. Accepts null.
KQDRAVO_API void DRAVO_free_handle(DRAVO_handle_record_s* record);

/// Releases what the records own, and frees the array. Accepts null.
KQDRAVO_API void DRAVO_free_handle_array(int count, DRAVO_handle_record_s* records);

/// The display control or the view control of a ProductView. Null for any other object, and, after a note, for a
/// view that has no such reference.
KQDRAVO_API dravo60::IdObject* DRAVO_object_resolve_viewRef(dravo_api::Object* view, bool displayControl);

/// What an Ann3DInstance is an instance of, or with `preferDisplay` its display if it has one. Null for any other
/// object, and, after a note, when the reference does not resolve.
KQDRAVO_API dravo_api::Object* DRAVO_object_resolve_ann3dInstancedRef(dravo_api::Object* annotation,
                                                                      bool preferDisplay);

// The next three answer the length of an array, which the caller frees with SM_free. It is null when empty, as it is
// for null and for an object of another class. With null for the array they only count.

/// The instances of a GDE, without those that do not resolve.
KQDRAVO_API int DRAVO_object_resolve_gdeInstancedRefs(dravo_api::Object* gde, dravo_api::Object*** instances);

/// The light sources of a DisplayControl.
KQDRAVO_API int DRAVO_object_resolve_lightSourceRefs(dravo_api::Object* displayControl, dravo60::IdObject*** lights);

/// The representations that a ProductRevisionView holds, and then those that it refers to.
KQDRAVO_API int DRAVO_part_ask_all_representations(dravo_api::Object* part, dravo60::Representation*** representations);

/// The last instance reference of an Occurrence in UTF-8, to be freed with SM_free. Null when there is none, and for
/// null.
KQDRAVO_API char* DRAVO_object_ask_occ_last_instance_ref_uri(dravo_api::Object* occurrence);

/// The part occurrence that the NGID text of an ExternalReference names, or that of an EntityRef's context. NULL_TAG
/// when there is none, and for null; its part need not be loaded.
KQDRAVO_API tag_t DRAVO_object_get_partOcc(dravo_api::Object* object);

/// Appends the path of instance ids or node names in the NGID text of an ExternalReference, and answers whether there
/// is one; `values` may be null. False for null, and always in data-manager mode.
KQDRAVO_API bool DRAVO_object_parse_native_ngid_value(dravo_api::Object* object, std::vector<KQR::UString>* values);

/// The reference that resolves to a host object, to be freed with SM_free. `type` is a DRAVO_pointer_type and `flags` a
/// DRAVO_pointer_flags. Null when `tag` names nothing of that type.
KQDRAVO_API char* DRAVO_ask_dravo_pointer_of_tag(tag_t tag, int type, int flags);

/// The transient reference to an object of that kind in a part occurrence, both given by their sub-file ids. To be
/// freed with SM_free.
KQDRAVO_API char* DRAVO_ask_dravo_pointer_of_subFileId(unsigned occurrenceId, const char* kind, unsigned subFileId);
}
