#pragma once

#include "dravo_api/Object.h"
#include "kqdravo/export.h"
#include "kqhost/text.h"

// A null object raises errorUnexpectedNull unless its function says what null gives. Texts that are passed in are in
// the host's locale; texts and arrays that are handed out are the caller's, who frees them with SM_free.

/// What hidden metadata can say of an object.
enum DRAVO_marker_kind : int { DRAVO_marker_composite_curve = 0, DRAVO_marker_feature_node = 1 };

using DRAVO_traverse_fn = dravo_api::dravoTraverseResult (*)(dravo_api::Object* object, void* userData);

extern "C" {

/// In UTF-8.
KQDRAVO_API char* DRAVO_object_ask_class_name(dravo_api::Object* object);

/// In the host's locale; null when it cannot be converted.
KQDRAVO_API char* DRAVO_object_ask_element_name(dravo_api::Object* object);

/// In UTF-8; null for a null object and for an empty description.
KQDRAVO_API char* DRAVO_object_ask_description(dravo_api::Object* object);
KQDRAVO_API bool DRAVO_object_ask_description_ustring(dravo_api::Object* object, KQR::UString* description);

/// False, changing nothing, for a null object and for an empty or null text.
KQDRAVO_API bool DRAVO_object_set_description(dravo_api::Object* object, const char* description);
KQDRAVO_API bool DRAVO_object_set_description_ustring(dravo_api::Object* object, const KQR::UString* description);

/// An id that the document has already is not taken, nor one that starts with "DRAVO(", which a reference to it would
/// read as levels. Raises a fatal error for null and for a class without ids.
KQDRAVO_API void DRAVO_object_set_id(dravo_api::Object* object, const char* id);

KQDRAVO_API dravo_api::Object* DRAVO_object_ask_owner(dravo_api::Object* object);

/// The nearest and the outermost document around the object, or null.
KQDRAVO_API dravo_api::Object* DRAVO_object_ask_document(dravo_api::Object* object);
KQDRAVO_API dravo_api::Object* DRAVO_object_ask_root_base_document(dravo_api::Object* object);

/// Answers the number of children; `*children` is null when there are none. With null for `children` it only counts.
KQDRAVO_API int DRAVO_object_ask_child_elements(dravo_api::Object* object, dravo_api::Object*** children);

/// The children whose element or class has the name `type`, in any case, or whose class derives from the class of
/// exactly that name. With null for `children` it only counts.
KQDRAVO_API int DRAVO_object_ask_child_elements_of_type(dravo_api::Object* object, const char* type,
                                                        dravo_api::Object*** children);
KQDRAVO_API dravo_api::Object* DRAVO_object_ask_first_child_of_type(dravo_api::Object* object, const char* type);

/// Moves the object, changing ids that its new document has already. A null owner makes it the caller's.
KQDRAVO_API void DRAVO_object_set_owner(dravo_api::Object* object, dravo_api::Object* owner);

/// Adds the child that an element of that name would be in a file. Null, after a note, for an unknown name.
KQDRAVO_API dravo_api::Object* DRAVO_object_set_child_element(dravo_api::Object* object, const char* elementName);

/// Deletes the object with its children. Accepts null.
KQDRAVO_API void DRAVO_object_delete(dravo_api::Object* object);

/// Whether the object's class is the named one or derives from it.
KQDRAVO_API bool DRAVO_object_is(dravo_api::Object* object, const char* className);

/// Whether the object itself holds the attribute; a default does not count.
KQDRAVO_API bool DRAVO_object_is_attribute_defined(dravo_api::Object* object, const char* name);

/// False, after an assertion, for null and for anything but a ProductRevisionView.
KQDRAVO_API bool DRAVO_object_is_assembly(dravo_api::Object* object);

/// False, after an assertion, for null and for anything but an AttribOwner.
KQDRAVO_API bool DRAVO_object_is_marked(dravo_api::Object* object, DRAVO_marker_kind kind);

/// Logs `text` with the object's class, id and document, or raises that message as a fatal error. Both may be null.
KQDRAVO_API void DRAVO_object_display(bool fatal, const dravo_api::Object* object, const char* text);

/// The object's element as it would be saved, to be freed with TEXT_free. Null, after a note, when that fails.
KQDRAVO_API void DRAVO_object_ask_xml_buffer(dravo_api::Object* object, TEXT_s** xml);

/// Write and read "%XX", answering UTF-8. `mode` is a sum of dravo_api::EscapeMode values.
KQDRAVO_API char* DRAVO_object_escape_string_utf8(const char* text, unsigned mode);
KQDRAVO_API char* DRAVO_object_unescape_string_utf8(const char* text, unsigned mode);

/// Calls `visit` for `root` and all below it, in document order, as its answers direct, and gives it `userData`, which
/// may be null. Other documents are not entered.
KQDRAVO_API void DRAVO_object_traverse(dravo_api::Object* root, DRAVO_traverse_fn visit, void* userData);
}
