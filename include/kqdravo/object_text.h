#pragma once

#include "kqdravo/export.h"
#include "kqhost/text.h"

namespace dravo_api {
class Object;
}

// Attributes and content as plain text. Names and plain texts that are passed in are in the host's locale. A null
// object raises errorUnexpectedNull unless its function says what null gives.

enum DRAVO_content_kind : int {
    DRAVO_content_int = 0,
    DRAVO_content_int_list = 1,
    DRAVO_content_double = 2,
    DRAVO_content_double_list = 3,
    DRAVO_content_bool = 4,
    DRAVO_content_bool_list = 5,
    DRAVO_content_string = 6,
};

/// A text, read as the kind of value that it looks like.
struct DRAVO_content_value_s {
    DRAVO_content_kind kind;
    union {
        int intValue;
        int* ints;
        double doubleValue;
        double* doubles;
        bool boolValue;
        bool* bools;
        /// In the host's locale; null for the empty text.
        char* text;
    } value;
    /// The number of a list's elements; 1 for the other kinds.
    int count;
};

extern "C" {

/// The attribute's text, or else its default, in UTF-8, to be freed with SM_free. Null when that is empty.
KQDRAVO_API char* DRAVO_object_ask_attribute_string(dravo_api::Object* object, const char* name);
KQDRAVO_API bool DRAVO_object_ask_attribute_ustring(dravo_api::Object* object, const char* name, KQR::UString* value);

/// False for a null value and, after a note, for one that the object refuses. A null object raises a fatal error.
KQDRAVO_API bool DRAVO_object_set_attribute_string(dravo_api::Object* object, const char* name, const char* value);
KQDRAVO_API bool DRAVO_object_set_attribute_utf8(dravo_api::Object* object, const char* name, const TEXT_s* value);

/// The same, but a null object or name gives false.
KQDRAVO_API bool DRAVO_object_set_attribute_ustring(dravo_api::Object* object, const char* name,
                                                    const KQR::UString& value);

/// Appends a reference to `target`, which needs no id yet, to a list of references. False for a null target.
KQDRAVO_API bool DRAVO_object_add_attribute_reference(dravo_api::Object* object, const char* name,
                                                      dravo_api::Object* target);

/// The character data of the object's element, to be freed with SM_free. Never null.
KQDRAVO_API char* DRAVO_object_ask_content_utf8(dravo_api::Object* object);

/// False for a null text and, after a note, for one that the object refuses.
KQDRAVO_API bool DRAVO_object_set_content_string(dravo_api::Object* object, const char* content);
KQDRAVO_API bool DRAVO_object_set_content_utf8(dravo_api::Object* object, const TEXT_s* content);

/// Reads `content` as the first of these that fits: ints of 32 bits (if allowed), doubles, bools, a string. It is a
/// list when it holds a blank, or else a comma. The empty text is the int 0. Release it with DRAVO_object_free_value.
KQDRAVO_API void DRAVO_object_ask_value_from_content(const char* content, bool intsAllowed,
                                                     DRAVO_content_value_s** value);

/// Accepts null.
KQDRAVO_API void DRAVO_object_free_value(DRAVO_content_value_s* value);
}
