/*
 * Gives access by index to children and reference lists through SDK calls that handle them whole.
 * Reads copy the list into a local array and pick from it; changes edit that copy and store it
 * again, so nothing reaches the object until SetAttributeValue. Entries joins the read and the
 * index test for most of the reference functions, while appending skips the read.
 */
#include <algorithm>
#include <iterator>
#include <utility>

#include "schema_lists.h"

namespace schema_runtime::lists {

namespace {

using dravo_api::Array;
using dravo_api::Configuration;
using dravo_api::Error;
using dravo_api::ErrorCodeBadIndex;
using dravo_api::Key;
using dravo_api::Object;
using dravo_api::Reference;
using dravo_api::Result;
using dravo_api::String;

template <class List>
bool isIndexOf(const List& list, int index) {
    // std::ssize is signed, so the comparison does not turn a negative index into a huge one. An
    // empty list accepts no index.
    return index >= 0 && index < std::ssize(list);
}

// Gathers all the children on every call, so a loop that fetches them one by one by index takes
// time that grows with the square of their number.
Array<Object*> childrenOf(const Object& owner, Key field) {
    Array<Object*> children;
    owner.GetElementsByField(field, children);
    return children;
}

/// A list of references as it was read, with the Result of reading it.
struct Entries {
    Entries(const Object& object, Key name) : read{object.GetAttributeValue(name, list)} {}

    /// The read's Result, with code 16 when `index` is out of range.
    Result checked(int index) const {
        // Works on a copy, so `read` keeps the plain outcome of the read. With three entries, 0 to
        // 2 pass, and -1 and 3 add the error to whatever the read reported.
        Result result = read;
        if (!isIndexOf(list, index)) result.AddError(Error{ErrorCodeBadIndex});
        return result;
    }

    // Must stay declared before `read`: members are initialized in this order, and the initializer
    // of `read` fills `list`.
    Array<Reference> list;
    Result read;
};

// Stops at the first match, so a duplicate further on is not seen. The outcome of the read is not
// looked at; a list left empty gives -1.
template <class Matches>
int findFirst(const Object& object, Key name, Matches matches) {
    const Entries entries{object, name};
    const auto found = std::ranges::find_if(entries.list, matches);
    return found == entries.list.end() ? -1 : static_cast<int>(found - entries.list.begin());
}

}  // namespace

int countChildren(const Object& owner, Key field) { return static_cast<int>(childrenOf(owner, field).size()); }

Object* childAt(const Object& owner, Key field, int index) {
    const Array<Object*> children = childrenOf(owner, field);
    return isIndexOf(children, index) ? children[index] : nullptr;
}

int countEntries(const Object& object, Key name) { return static_cast<int>(Entries{object, name}.list.size()); }

Result readEntry(const Object& object, Key name, int index, Reference& entry) {
    const Entries entries{object, name};
    Result result = entries.checked(index);
    if (result.Ok()) entry = entries.list[index];
    return result;
}

/// Resolving one entry resolves them all, and the failure of any fails it.
Result resolveEntry(const Object& object, Key name, int index, Reference& entry, Configuration* configuration) {
    Array<Reference> list;
    Result result = object.ResolveAttributeValue(name, list, configuration);
    if (result.HasError()) return result;
    if (!isIndexOf(list, index)) return Result{ErrorCodeBadIndex};
    // The list is a local copy about to be dropped, so its entry can be moved out.
    entry = std::move(list[index]);
    return result;
}

/// Without reading the list, so that a list of n references is built in n steps and not n squared.
Result appendEntry(Object& object, Key name, const Reference& entry) { return object.AddAttributeValue(name, entry); }

Result writeEntry(Object& object, Key name, int index, const Reference& entry) {
    Entries entries{object, name};
    // Returns before anything is stored, so a failed read cannot overwrite the stored list with a
    // partial or empty one.
    if (Result checked = entries.checked(index); checked.HasError()) return checked;
    entries.list[index] = entry;
    return object.SetAttributeValue(name, entries.list);
}

Result removeEntry(Object& object, Key name, int index) {
    Entries entries{object, name};
    if (Result checked = entries.checked(index); checked.HasError()) return checked;
    // Removing index 1 from a, b, c leaves a, c, so c is now at 1. Removing the sole entry stores
    // an empty list and does not reset the attribute.
    entries.list.erase(entries.list.begin() + index);
    return object.SetAttributeValue(name, entries.list);
}

int findEntry(const Object& object, Key name, const String& text) {
    return findFirst(object, name, [&](const Reference& entry) { return entry.GetString() == text; });
}

int findEntry(const Object& object, Key name, const Object& target) {
    // Compares addresses, so another object with equal content does not match. The list is read
    // without asking the SDK to resolve it.
    return findFirst(object, name, [&](const Reference& entry) { return entry.GetHandle().GetObject() == &target; });
}

}  // namespace schema_runtime::lists
