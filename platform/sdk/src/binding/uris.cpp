#include <utility>

#include "dravo_api/binding/references.h"

namespace dravo_api::binding {

namespace {

bool inRange(int index, const Array<Reference>& list) { return index >= 0 && std::cmp_less(index, list.size()); }

template <class Change>
Result changeEntry(Object& object, Key name, int index, Change change) {
    Array<Reference> list;
    Result result = object.GetAttributeValue(name, list);
    if (!inRange(index, list)) {
        result.AddError(Error{ErrorCodeBadIndex});
        return result;
    }
    change(list, list.begin() + index);
    return object.SetAttributeValue(name, list);
}

Result replaceEntry(Object& object, Key name, int index, const Reference& reference) {
    return changeEntry(object, name, index, [&](auto& /*list*/, auto entry) { *entry = reference; });
}

Result resolveWithList(const Object& object, Key name, int index, Reference& entry, Configuration* configuration) {
    Array<Reference> list;
    if (Result result = object.ResolveAttributeValue(name, list, configuration); result.HasError()) return result;
    if (!inRange(index, list)) return Result{ErrorCodeBadIndex};
    entry = std::move(list[index]);
    return {};
}

}  // namespace

Result getURI(const Object& object, Key name, Handle& handle) {
    Reference reference;
    Result result = object.GetAttributeValue(name, reference);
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
    return replaceEntry(object, name, index, Reference{uri});
}

Result setURI(Object& object, Key name, int index, const Handle& handle) {
    return replaceEntry(object, name, index, Reference{handle});
}

Result deleteEntry(Object& object, Key name, int index) {
    return changeEntry(object, name, index, [](auto& list, auto entry) { list.erase(entry); });
}

Result resolveURI(const Object& object, Key name, int index, Handle& handle, Configuration* configuration,
                  Resolve scope) {
    Reference entry;
    Result result = scope == Resolve::Entry ? object.ResolveReference(name, index, entry, configuration)
                                            : resolveWithList(object, name, index, entry, configuration);
    if (result.Ok()) handle = entry.GetHandle();
    return result;
}

}  // namespace dravo_api::binding
