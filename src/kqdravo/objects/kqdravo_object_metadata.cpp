/*
 * Reads application references and user values from an object, and keeps host tags on it as
 * internal user values. Each function casts the generic object to the SDK type that can hold the
 * data and answers false if the cast or the lookup finds nothing. Several output pointers may be
 * null, which turns the call into a question whether the data exists. A tag is stored as decimal
 * text under a title chosen by its kind, so writing and reading depend on the same titles and
 * number format.
 */
#include <new>
#include <optional>

#include "dravo60/dravo60.h"
#include "kqdravo/object.h"
#include "kqdravo/object_metadata.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/literals.h"
#include "support/text.h"
#include "values/kqdravo_userdata.h"

using dravo_api::Cast;
using dravo_api::Object;

namespace KQR::Dravo {
namespace {

void FillApplicationRef(const dravo60::ApplicationRef& source, ApplicationRef& record) {
    record.application = dravo_to_ustring(source.GetApplication());
    record.label = dravo_to_ustring(source.GetLabel());
    record.version = dravo_to_ustring(source.GetVersion());
}

/// The user data of that type that `object` has, or is.
std::vector<dravo60::UserData*> userDataOf(Object* object, const char* type) {
    // An AttribOwner answers with its own list even when that is empty; only an object that is no
    // owner is tested for being user data itself.
    if (const auto* owner = Cast<dravo60::AttribOwner>(object)) return FindAllUserData(*owner, type);
    auto* userData = Cast<dravo60::UserData>(object);
    if (userData && IsUserDataOfType(*userData, type)) return {userData};
    return {};
}

// The title is the key under which a tag is stored and found again. Changing one of these strings
// makes tags already written under it unreachable.
const char* GetUserValueTitle(DRAVO_tag_kind kind) {
    switch (kind) {
        case DRAVO_tag_created_object: return "CREATED_OBJECT";
        case DRAVO_tag_feature_group: return "FEATURE_GROUP";
    }
    ERROR_assertion_failed("GetUserValueTitle() passed unrecognized type %d", kind);
    return "UNKNOWN_TYPE";
}

/// Null, after a report that names `caller`, for an object that can hold no tags.
dravo60::AttribOwner* asTagOwner(Object* object, const char* caller) {
    if (!always(object != nullptr, "nullptr != object")) return nullptr;
    if (auto* owner = Cast<dravo60::AttribOwner>(object)) return owner;
    DRAVO_object_display(false, object, "This object is not an AttribOwner");
    ERROR_assertion_failed("The wrong type of object passed to %s()", caller);
    return nullptr;
}

}  // namespace
}  // namespace KQR::Dravo

using namespace KQR::Dravo;

bool DRAVO_object_ask_application_ref(Object* object, ApplicationRef* reference) try {
    const auto* described = Cast<dravo60::DescriptionObject>(object);
    const dravo60::ApplicationRef* first = described ? described->GetApplicationRef(0) : nullptr;
    // Only the reference at index 0 is read, and a null `reference` merely skips the copy.
    if (first && reference) FillApplicationRef(*first, *reference);
    return first != nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_ask_application_refs(Object* object, std::vector<ApplicationRef>* references) try {
    const auto* described = Cast<dravo60::DescriptionObject>(object);
    const int count = described ? described->NumberOfApplicationRefs() : 0;
    // Without references the caller's vector is left as it was, not emptied.
    if (count == 0) return false;
    if (!references) return true;
    // The vector is replaced and not extended: one that came in with five entries leaves with two
    // if the object has two references.
    references->resize(count);
    for (int index = 0; index < count; ++index) {
        FillApplicationRef(*described->GetApplicationRef(index), (*references)[index]);
    }
    return true;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_get_uservalues(Object* object, const char* type, std::vector<UserValue>* values) try {
    const std::vector<dravo60::UserData*> matches = userDataOf(object, type);
    if (values) {
        for (const dravo60::UserData* userData : matches) CollectUserValues(*userData, *values);
    }
    // Tells whether matching user data exists, not whether any values were collected from it, so
    // true can go with an empty `values`.
    return !matches.empty();
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

void DRAVO_object_delete_uservalue(Object* userData, int index) try {
    auto* holder = Cast<dravo60::UserData>(userData);
    if (always(holder != nullptr, "pUserData != nullptr")) holder->DeleteUserValue(index);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_tag(Object* object, DRAVO_tag_kind kind, tag_t tag) try {
    dravo60::AttribOwner* owner = asTagOwner(object, "DRAVO_object_set_tag");
    // Tag 42 is stored as the text "42", which DRAVO_object_get_tag parses back.
    return owner && SetInternalUserValue(owner, {GetUserValueTitle(kind), KQR::UString::format("%u", tag)});
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_get_tag(Object* object, DRAVO_tag_kind kind, tag_t* tag) try {
    const dravo60::AttribOwner* owner = asTagOwner(object, "DRAVO_object_get_tag");
    if (!owner) return false;
    UserValue stored{GetUserValueTitle(kind)};
    const bool isFound = GetInternalUserValue(owner, stored);
    // With a null `tag` the stored text is not parsed, so a malformed one still counts as found.
    if (!tag) return isFound;
    const std::optional<tag_t> number = numberLiteral<tag_t>(stored.value.utf8_view());
    *tag = number.value_or(NULL_TAG);
    // isFound comes first, so a tag that is simply absent does not fail the number check. A stored
    // "42" gives 42 and true; a stored "abc" gives NULL_TAG and false.
    return isFound && always(number.has_value(), "STR_to_int ( userValue.GetValueString ( ), 10, &temp )");
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
