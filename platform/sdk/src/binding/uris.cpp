/*
 * Moves URIs and handles in and out of reference attributes. The functions wrap what they are
 * given in a Reference, or unwrap one that Object has filled in, and mostly answer with Object's
 * own Result. The forms with an index work on one entry of a list, the others on the attribute as
 * a whole.
 */
#include <utility>

#include "dravo_api/binding/references.h"

namespace dravo_api::binding {

namespace {

// Resolves the whole list and then picks one entry, so index counts in the resolved list, and an
// error in resolving is answered before a bad index.
Result resolveWithList(const Object& object, Key name, int index, Reference& entry, Configuration* configuration) {
    Array<Reference> list;
    if (Result result = object.ResolveAttributeValue(name, list, configuration); result.HasError()) return result;
    // std::ssize is signed, which keeps the comparison with index free of a conversion to
    // unsigned.
    if (index < 0 || index >= std::ssize(list)) return Result{ErrorCodeBadIndex};
    entry = std::move(list[index]);
    return {};
}

}  // namespace

Result getURI(const Object& object, Key name, Handle& handle) {
    Reference reference;
    Result result = object.GetAttributeValue(name, reference);
    // Set even on failure, when it takes what the Reference holds; the forms with an index leave
    // handle alone instead.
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

int countEntries(const Object& object, Key name) { return object.NumberOfReferences(name); }

String entryText(const Object& object, Key name, int index) {
    Reference entry;
    // Whatever the error was, the caller sees ErrorCodeBadIndex.
    if (object.GetReference(name, index, entry).HasError()) throw Exception{ErrorCodeBadIndex};
    return entry.GetString();
}

Result addURI(Object& object, Key name, const String& uri) { return object.AddAttributeValue(name, Reference{uri}); }

Result addURI(Object& object, Key name, const Handle& handle) {
    return object.AddAttributeValue(name, Reference{handle});
}

Result getURI(const Object& object, Key name, int index, Handle& handle) {
    Reference entry;
    Result result = object.GetReference(name, index, entry);
    if (result.Ok()) handle = entry.GetHandle();
    return result;
}

Result setURI(Object& object, Key name, int index, const String& uri) {
    return object.SetReference(name, index, Reference{uri});
}

Result setURI(Object& object, Key name, int index, const Handle& handle) {
    return object.SetReference(name, index, Reference{handle});
}

Result deleteEntry(Object& object, Key name, int index) { return object.RemoveReference(name, index); }

Result resolveURI(const Object& object, Key name, int index, Handle& handle, Configuration* configuration,
                  Resolve scope) {
    Reference entry;
    // Resolve::Entry resolves just the one asked for; any other scope goes through the whole list.
    Result result = scope == Resolve::Entry ? object.ResolveReference(name, index, entry, configuration)
                                            : resolveWithList(object, name, index, entry, configuration);
    if (result.Ok()) handle = entry.GetHandle();
    return result;
}

}  // namespace dravo_api::binding
