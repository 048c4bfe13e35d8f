/*
 * Reads, sets, resolves and removes ID references, held in an attribute either singly or as a
 * list. Targets travel as a Handle through the URI functions, and the setters and adders reduce
 * the Result to whether it was Ok. IDs read from a list come without their leading character,
 * which withoutMark takes off.
 */
#include "dravo60/dravo60.h"
#include "dravo_api/binding/attributes.h"
#include "dravo_api/binding/references.h"

namespace dravo_api::binding {

namespace {

using dravo60::IdObject;

/// An ID reference resolves only to an IdObject.
IdObject* targetOf(const Handle& handle) { return static_cast<IdObject*>(handle.GetObject()); }

// An entry "#a" gives "a"; an empty one is returned as it is, since it has no first character to
// drop.
String withoutMark(const String& entry) { return entry.IsEmpty() ? entry : String{entry.View().substr(1)}; }

}  // namespace

String idOf(const Object& object, Key name) { return valueOf<Reference>(object, name).GetString(); }

int setId(Object& object, Key name, const String& id) { return object.SetAttributeValue(name, id).Ok(); }

int setRef(Object& object, Key name, IdObject* target) {
    // A null target clears the attribute, whereas the list forms below refuse it with 0.
    return (target ? setURI(object, name, Handle{target}) : object.ResetAttributeValue(name)).Ok();
}

IdObject* resolveRef(const Object& object, Key name, Configuration* configuration) {
    Handle handle;
    return resolveURI(object, name, handle, configuration).Ok() ? targetOf(handle) : nullptr;
}

int addId(Object& object, Key name, const String& id) { return addURI(object, name, id).Ok(); }

int addRef(Object& object, Key name, IdObject* target) { return target && addURI(object, name, Handle{target}).Ok(); }

String idOf(const Object& object, Key name, int index) { return withoutMark(entryText(object, name, index)); }

void appendIds(const Object& object, Key name, Array<String>& ids) {
    for (const Reference& entry : valueOf<Array<Reference>>(object, name)) {
        ids.push_back(withoutMark(entry.GetString()));
    }
}

int setId(Object& object, Key name, int index, const String& id) { return setURI(object, name, index, id).Ok(); }

int setRef(Object& object, Key name, int index, IdObject* target) {
    return target && setURI(object, name, index, Handle{target}).Ok();
}

void removeRef(Object& object, Key name, int index) {
    if (deleteEntry(object, name, index).GetCode() == ErrorCodeBadIndex) throw Exception{ErrorCodeBadIndex};
}

void removeRef(Object& object, Key name, const String& text) {
    Reference entry;
    // Ends at the first entry with this text, so later duplicates stay. With three entries and no
    // match it ends at 3, where there is no entry to get.
    int index = 0;
    while (object.GetReference(name, index, entry).Ok() && entry.GetString() != text) ++index;
    object.RemoveReference(name, index);
}

void removeRef(Object& object, Key name, IdObject* target) {
    if (target) object.RemoveReference(name, object.FindReference(name, *target));
}

IdObject* resolveRef(const Object& object, Key name, int index, Configuration* configuration, Resolve scope) {
    Handle handle;
    // On failure resolveURI leaves handle as constructed, so the Result is not needed here.
    resolveURI(object, name, index, handle, configuration, scope);
    return targetOf(handle);
}

void appendTargets(const Object& object, Key name, Array<IdObject*>& targets, Configuration* configuration) {
    Array<Reference> list;
    object.ResolveAttributeValue(name, list, configuration);
    // One target is added per entry, so that the positions in targets follow those in the list.
    for (const Reference& entry : list) targets.push_back(targetOf(entry.GetHandle()));
}

}  // namespace dravo_api::binding
