/*
 * Reads and writes attributes and content as text, converting between the host's encodings and the
 * SDK's String. Names, and values passed as plain attribute strings, come in the locale's
 * encoding, while TEXT_s values are taken as UTF-8. The setters share SetAttributeValue and
 * setContent, which note an SDK failure and answer false. The char* getters return copies that
 * belong to the caller.
 */
#include <new>

#include "kqdravo/object.h"
#include "kqdravo/object_text.h"
#include "objects/outputs.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/text.h"

using dravo_api::Object;
using dravo_api::String;

namespace KQR::Dravo {
namespace {

bool SetAttributeValue(Object* object, const String& name, const String& value) {
    // The next statement dereferences `object`, so this call must not return.
    if (!object) ERROR_severe(errorUnexpectedNull, "SetAttributeValue() cannot accept a NULL pointer");
    const dravo_api::Result result = object->SetAttributeValue(name, value);
    if (result.Ok()) return true;
    // The object is displayed first and the note then adds the SDK's message with name and value,
    // so the two belong together in the log.
    DRAVO_object_display(false, object, "SetAttributeValue() has failed on this object");
    ERROR_note("object->SetAttributeValue() returned: \"%s\"\n\tname:  \"%s\"\n\tvalue: \"%s\"",
               printable(messageOr(result, "No Error message")).c_str(), printable(name.View()).c_str(),
               printable(value.View()).c_str());
    return false;
}

// Both content setters end here; succeeded() notes a failure, so they need only pass the answer
// on.
bool setContent(Object& object, const String& content) {
    return succeeded(object.SetContent(content), "object->SetContent");
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

char* DRAVO_object_ask_attribute_string(Object* object, const char* name) try {
    requireArgument(object, "object");
    // The SDK reads an absent attribute as its default.
    String value;
    object->GetAttributeValue(DRAVO_from_locale(name), value);
    // An attribute that is absent without a default and one that is set to the empty text both
    // come back as null.
    return copyUnlessEmpty(value);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_ask_attribute_ustring(Object* object, const char* name, KQR::UString* value) try {
    requireArgument(object, "object");
    requireArgument(value, "value");
    // HostText takes over the copy from the function above. A null copy leaves `value` without
    // text and answers false, so an empty attribute counts as having no value.
    return takeText(HostText{DRAVO_object_ask_attribute_string(object, name)}, *value);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_attribute_string(Object* object, const char* name, const char* value) try {
    // A null `value` is a quiet false and touches nothing. A null object with a value, however,
    // gets as far as the severe error in SetAttributeValue.
    return value && SetAttributeValue(object, DRAVO_from_locale(name), DRAVO_from_locale(value));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_attribute_utf8(Object* object, const char* name, const TEXT_s* value) try {
    // Only the name goes through the locale conversion; the value is already UTF-8.
    return value && SetAttributeValue(object, DRAVO_from_locale(name), TEXT_ask_utf8(value));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_attribute_ustring(Object* object, const char* name, const KQR::UString& value) try {
    // A null object or name is a quiet false here and does not reach the severe error.
    return object && name && SetAttributeValue(object, DRAVO_from_locale(name), dravo_from_ustring(value));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_add_attribute_reference(Object* object, const char* name, Object* target) try {
    requireArgument(object, "object");
    // The SDK stores a link and not the object, so the pointer is wrapped as a Handle inside a
    // Reference.
    const dravo_api::Reference reference{dravo_api::Handle{target}};
    const String attribute = DRAVO_from_locale(name);
    const dravo_api::Result result = object->AddAttributeValue(attribute, reference);
    if (result.HasError()) {
        ERROR_note("object->AddAttributeValue returned: %s for attrbute %s \n",
                   printable(messageOr(result, "NULL")).c_str(), printable(attribute.View()).c_str());
    }
    return result.Ok();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

char* DRAVO_object_ask_content_utf8(Object* object) try {
    requireArgument(object, "object");
    String content;
    object->GetContent(content);
    // Empty content is copied like any other, without the step to null that copyUnlessEmpty makes
    // for attributes.
    return SM_string_copy_persistent(content);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_content_string(Object* object, const char* content) try {
    requireArgument(object, "object");
    return content && setContent(*object, content);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_content_utf8(Object* object, const TEXT_s* content) try {
    requireArgument(object, "object");
    return content && setContent(*object, TEXT_ask_utf8(content));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
