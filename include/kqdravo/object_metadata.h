#pragma once

#include <vector>

#include "kqdravo/export.h"
#include "kqdravo/user_value.h"
#include "kqhost/tag.h"
#include "kqhost/text.h"

namespace dravo_api {
class Object;
}

namespace KQR::Dravo {

/// The name under which an application knows an object. What the document leaves out is empty.
struct ApplicationRef {
    UString application{};
    UString label{};
    UString version{};

    friend bool operator==(const ApplicationRef&, const ApplicationRef&) = default;
};

}  // namespace KQR::Dravo

/// An object holds one host tag of each kind.
enum DRAVO_tag_kind : int { DRAVO_tag_created_object = 0, DRAVO_tag_feature_group = 1 };

extern "C" {

/// The object's first application reference, or all of them. False, leaving the output alone, for null and for an
/// object that has none. A null output only asks whether there is one.
KQDRAVO_API bool DRAVO_object_ask_application_ref(dravo_api::Object* object, KQR::Dravo::ApplicationRef* reference);
KQDRAVO_API bool DRAVO_object_ask_application_refs(dravo_api::Object* object,
                                                   std::vector<KQR::Dravo::ApplicationRef>* references);

/// Appends the values of each UserData of exactly that type (of any for null) that the object is or has, and answers
/// whether there is such a UserData. `object` and `values` may be null.
KQDRAVO_API bool DRAVO_object_get_uservalues(dravo_api::Object* object, const char* type,
                                             std::vector<KQR::Dravo::UserValue>* values);

/// Anything but a UserData, and null, gets an assertion. An index out of range throws dravo_api::Exception.
KQDRAVO_API void DRAVO_object_delete_uservalue(dravo_api::Object* userData, int index);

/// Keeps a host tag in the document, to be saved with it. Replacing one is reported, and done. False, after an
/// assertion, for null and for anything but an AttribOwner.
KQDRAVO_API bool DRAVO_object_set_tag(dravo_api::Object* object, DRAVO_tag_kind kind, tag_t tag);

/// False and NULL_TAG when the AttribOwner holds no such tag; false, after an assertion, for null and for anything but
/// an AttribOwner. A null `tag` only asks whether it does.
KQDRAVO_API bool DRAVO_object_get_tag(dravo_api::Object* object, DRAVO_tag_kind kind, tag_t* tag);
}
