/*
 * Turns URI and ID reference calls on an object's attributes into SDK attribute operations, with
 * Reference carrying the value between text, Handle and storage. Calls for a single value go
 * straight to the object, while calls with an index go through the lists functions, which read the
 * stored list afresh. The URI functions mostly hand back the Result; the ID reference functions
 * build on them or on lists and reduce it to an int, a null or an exception. Nothing is kept
 * between calls, so an index holds just until the list changes.
 */
#include "dravo60/dravo60.h"
#include "schema_runtime.h"

namespace schema_runtime {

namespace {

using dravo60::IdObject;
using dravo_api::Reference;

/// An ID reference resolves only to an IdObject.
IdObject* targetOf(const Handle& handle) { return static_cast<IdObject*>(handle.GetObject()); }

// Drops the first character without testing what it is: "#a1" gives "a1". An empty entry has none
// to drop and is returned as it is.
String withoutMark(const String& entry) { return entry.IsEmpty() ? entry : String{entry.View().substr(1)}; }

bool isIndexOf(const Object& object, Key name, int index) {
    return index >= 0 && index < lists::countEntries(object, name);
}

}  // namespace

Result getURI(const Object& object, Key name, Handle& handle) {
    Reference reference;
    Result result = object.GetAttributeValue(name, reference);
    // Copied whatever the result, so that a handle the caller passed in from earlier use does not
    // survive a failed read.
    handle = reference.GetHandle();
    return result;
}

Result setURI(Object& object, Key name, const Handle& handle) {
    return object.SetAttributeValue(name, Reference{handle});
}

Result resolveURI(const Object& object, Key name, Handle& handle, Configuration* configuration) {
    Reference reference;
    Result result = object.ResolveAttributeValue(name, reference, configuration);
    handle = reference.GetHandle();
    return result;
}

int countEntries(const Object& object, Key name) { return lists::countEntries(object, name); }

String entryText(const Object& object, Key name, int index) {
    Reference entry;
    // A negative index is refused before the list is read. Any other error of the read is thrown
    // with the same code as a bad index.
    if (index < 0 || lists::readEntry(object, name, index, entry).HasError()) {
        throw dravo_api::Exception{dravo_api::ErrorCodeBadIndex};
    }
    return entry.GetString();
}

Result addURI(Object& object, Key name, const String& uri) { return lists::appendEntry(object, name, Reference{uri}); }

Result addURI(Object& object, Key name, const Handle& handle) {
    return lists::appendEntry(object, name, Reference{handle});
}

Result getURI(const Object& object, Key name, int index, Handle& handle) {
    Reference entry;
    Result result = lists::readEntry(object, name, index, entry);
    if (result.Ok()) handle = entry.GetHandle();
    return result;
}

Result setURI(Object& object, Key name, int index, const String& uri) {
    return lists::writeEntry(object, name, index, Reference{uri});
}

Result setURI(Object& object, Key name, int index, const Handle& handle) {
    return lists::writeEntry(object, name, index, Reference{handle});
}

Result deleteEntry(Object& object, Key name, int index) { return lists::removeEntry(object, name, index); }

Result resolveURI(const Object& object, Key name, int index, Handle& handle, Configuration* configuration) {
    Reference entry;
    Result result = lists::resolveEntry(object, name, index, entry, configuration);
    if (result.Ok()) handle = entry.GetHandle();
    return result;
}

// Returns the stored text as it stands, whereas the overload with an index drops the first
// character.
String idOf(const Object& object, Key name) { return valueOf<Reference>(object, name).GetString(); }

int setId(Object& object, Key name, const String& id) { return object.SetAttributeValue(name, id).Ok(); }

// Null resets the attribute here, but the overload with an index answers 0 for null and leaves the
// entry in place.
int setRef(Object& object, Key name, IdObject* target) {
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
    // Adds to what `ids` already holds. An empty entry still adds an empty id, so the new ids keep
    // the order and number of the entries.
    for (const Reference& entry : valueOf<Array<Reference>>(object, name)) {
        ids.push_back(withoutMark(entry.GetString()));
    }
}

int setId(Object& object, Key name, int index, const String& id) { return setURI(object, name, index, id).Ok(); }

int setRef(Object& object, Key name, int index, IdObject* target) {
    return target && setURI(object, name, index, Handle{target}).Ok();
}

void removeRef(Object& object, Key name, int index) {
    // Tested here because the Result of removeEntry is dropped below, and a bad index would
    // otherwise pass silently. With three entries, 2 is removed and 3 throws.
    if (!isIndexOf(object, name, index)) throw dravo_api::Exception{dravo_api::ErrorCodeBadIndex};
    lists::removeEntry(object, name, index);
}

// Compares the whole stored text, mark included: an entry stored as "#a1" is found by "#a1" and
// not by "a1".
void removeRef(Object& object, Key name, const String& text) {
    if (const int index = lists::findEntry(object, name, text); index >= 0) lists::removeEntry(object, name, index);
}

void removeRef(Object& object, Key name, IdObject* target) {
    // The search takes a reference to the target, so null must be turned away before it is
    // dereferenced.
    if (!target) return;
    if (const int index = lists::findEntry(object, name, *target); index >= 0) lists::removeEntry(object, name, index);
}

IdObject* resolveRef(const Object& object, Key name, int index, Configuration* configuration) {
    Handle handle;
    // The Result can be ignored because a failure leaves `handle` as it was made, empty, and that
    // gives null.
    resolveURI(object, name, index, handle, configuration);
    return targetOf(handle);
}

void appendTargets(const Object& object, Key name, Array<IdObject*>& targets, Configuration* configuration) {
    Array<Reference> list;
    object.ResolveAttributeValue(name, list, configuration);
    // Adds one pointer for each entry of the list, without clearing `targets` first; callers must
    // expect nulls among them.
    for (const Reference& entry : list) targets.push_back(targetOf(entry.GetHandle()));
}

}  // namespace schema_runtime
