/*
 * Gives the host plain functions for a Dravo object: its names, description, id, class, markers
 * and XML. They mostly check their arguments, cast to the class that holds the data and convert
 * text on the way in or out. DRAVO_object_display is the shared way to describe an object, either
 * in the log or in a fatal error. Each exported body is a function try block that hands
 * std::bad_alloc to raiseOutOfMemory, which must not return, since the handlers supply no result.
 */
#include <new>

#include "dravo60/dravo60.h"
#include "kqdravo/object.h"
#include "objects/kqdravo_document_query.h"
#include "objects/outputs.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/text.h"
#include "values/kqdravo_userdata.h"

using dravo_api::Cast;
using dravo_api::Object;
using dravo_api::String;

namespace KQR::Dravo {
namespace {

// The pairs are static because callers get a reference to them. A kind that matches no case is
// reported and then yields the unknown pair.
const UserValue& GetUserValue(DRAVO_marker_kind kind) {
    static const UserValue compositeCurve{"CompositeCurve", "1"};
    static const UserValue featureNode{"FeatureNode", "1"};
    static const UserValue unknown{"Unknown", "Unknown"};
    switch (kind) {
        case DRAVO_marker_composite_curve: return compositeCurve;
        case DRAVO_marker_feature_node: return featureNode;
    }
    ERROR_assertion_failed("GetUserValue() passed unrecognized type %d", kind);
    return unknown;
}

UString describe(const Object& object) {
    // The cast gives null for a document of another class, which ask_document_uri answers with
    // empty text.
    const String uri = ask_document_uri(Cast<dravo60::Document>(object.GetDocument()));
    return UString::format("%s (Id = %s) in Document \"%s\"", object.GetClassName().GetUTF8(),
                           printable(object.GetId().View()).c_str(), printable(textOr(uri, "with no URI")).c_str());
}

// Either argument may be null. With an object and no text the message is the description alone,
// which DRAVO_object_is_assembly makes use of.
UString composeMessage(const Object* object, const char* text) {
    if (!object) return text ? UString::format("%s - object is NULL", text) : "The object is NULL";
    return text ? UString::format("%s\n%s", text, describe(*object).utf8_str()) : describe(*object);
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

char* DRAVO_object_ask_class_name(Object* object) try {
    requireArgument(object, "object");
    return SM_string_copy_persistent(object->GetClassName());
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

char* DRAVO_object_ask_element_name(Object* object) try {
    requireArgument(object, "object");
    return DRAVO_to_locale(object->GetElementName());
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

char* DRAVO_object_ask_description(Object* object) try {
    if (!object) return nullptr;
    const auto* described = Cast<dravo60::DescriptionObject>(object);
    // A DescriptionObject has a description of its own, which is preferred.
    // DRAVO_object_set_description_ustring makes the same choice, so the text it writes is the
    // text read here; the two must change together.
    return copyUnlessEmpty(described ? described->GetDescription() : object->GetObjectDescription());
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_ask_description_ustring(Object* object, KQR::UString* description) try {
    requireArgument(description, "description");
    // Goes through the char version, so the choice between the two descriptions is made in one
    // place.
    return takeText(HostText{DRAVO_object_ask_description(object)}, *description);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_description(Object* object, const char* description) try {
    const KQR::UString text = KQR::UString::from_locale(description);
    return DRAVO_object_set_description_ustring(object, &text);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_description_ustring(Object* object, const KQR::UString* description) try {
    // Empty text is refused, so this function can't be used to clear a description.
    if (!object || !description || description->empty()) return false;
    const String text = dravo_from_ustring(*description);
    if (auto* described = Cast<dravo60::DescriptionObject>(object)) {
        return succeeded(described->SetDescription(text), "SetDescription");
    }
    return succeeded(object->SetObjectDescription(text), "SetObjectDescription");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_object_set_id(Object* object, const char* id) try {
    auto* identified = Cast<dravo60::IdObject>(object);
    // The pointer is used straight after, so this line relies on ERROR_internal not coming back.
    if (!identified) ERROR_internal("Specified object is not a sub class of IdObject");
    identified->SetId(DRAVO_from_locale(id));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_is(Object* object, const char* className) try {
    requireArgument(object, "object");
    return object->IsSubClass(dravo_api::Key{DRAVO_from_locale(className)});
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_is_attribute_defined(Object* object, const char* name) try {
    requireArgument(object, "object");
    // The category limits the search to attributes, so a field of another category with the same
    // name doesn't count.
    return object->HasField(DRAVO_from_locale(name), dravo_api::dravoFieldCategoryAttribute);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_is_assembly(Object* object) try {
    if (!always(object != nullptr, "object != nullptr")) return false;
    if (const auto* view = Cast<dravo60::ProductRevisionView>(object)) return view->IsAssembly();
    // Describes the object in the log before the assertion, whose fixed text doesn't say which
    // object it was.
    DRAVO_object_display(false, object, nullptr);
    ERROR_assertion_failed("The object passed to DRAVO_object_is_assembly() is invalid.");
    return false;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_is_marked(Object* object, DRAVO_marker_kind kind) try {
    const auto* owner = Cast<dravo60::AttribOwner>(object);
    // The && keeps a null owner from being dereferenced, so an object that is no AttribOwner gives
    // false.
    return always(owner != nullptr, "pAttribOwner != nullptr") &&
           HasUserValue(*owner, "Hidden_Metadata", GetUserValue(kind));
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_object_display(bool fatal, const Object* object, const char* text) try {
    const KQR::UString message = composeMessage(object, text);
    // The message is passed as an argument and not as the format, because an id or URI may contain
    // a percent sign.
    if (fatal) ERROR_internal("%s", message.utf8_str());
    ERROR_lprintf("%s\n", message.utf8_str());
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_object_ask_xml_buffer(Object* object, TEXT_s** xml) try {
    requireArgument(object, "object");
    requireArgument(xml, "xml");
    *xml = nullptr;
    String text;
    const dravo_api::Result result = object->GetXML(text);
    // The output is already null at this point, so a failed read and an empty text both leave the
    // caller with null; the failure is also noted.
    if (result.HasError()) {
        ERROR_note("Failed to Get Dravo for object: %s \n", printable(messageOr(result, "NULL")).c_str());
    } else if (!text.IsEmpty()) {
        bool isMalformed = false;
        *xml = TEXT_create_string_quiet(text, &isMalformed);
    }
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

char* DRAVO_object_escape_string_utf8(const char* text, unsigned mode) try {
    String escaped;
    dravo_api::Pointer::EscapeString(DRAVO_from_locale(text), escaped, mode);
    return SM_string_copy_persistent(escaped);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

// Takes the same steps as DRAVO_object_escape_string_utf8 in the other direction; in both, mode is
// passed to the library as given.
char* DRAVO_object_unescape_string_utf8(const char* text, unsigned mode) try {
    String unescaped;
    dravo_api::Pointer::UnescapeString(DRAVO_from_locale(text), unescaped, mode);
    return SM_string_copy_persistent(unescaped);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
