// The SDK's own bindings reach one entry of a list in constant time, through the indexes that it keeps of children and
// references, where the schema runtime would read and write whole lists.

#include "schema_lists.h"

namespace schema_runtime::lists {

using dravo_api::Configuration;
using dravo_api::Key;
using dravo_api::Object;
using dravo_api::Reference;
using dravo_api::Result;
using dravo_api::String;

int countChildren(const Object& owner, Key field) { return owner.NumberOfElements(field); }

Object* childAt(const Object& owner, Key field, int index) { return owner.GetElement(field, index); }

int countEntries(const Object& object, Key name) { return object.NumberOfReferences(name); }

Result readEntry(const Object& object, Key name, int index, Reference& entry) {
    return object.GetReference(name, index, entry);
}

/// Resolves that entry alone.
Result resolveEntry(const Object& object, Key name, int index, Reference& entry, Configuration* configuration) {
    return object.ResolveReference(name, index, entry, configuration);
}

Result appendEntry(Object& object, Key name, const Reference& entry) { return object.AddAttributeValue(name, entry); }

Result writeEntry(Object& object, Key name, int index, const Reference& entry) {
    return object.SetReference(name, index, entry);
}

Result removeEntry(Object& object, Key name, int index) { return object.RemoveReference(name, index); }

int findEntry(const Object& object, Key name, const String& text) {
    Reference entry;
    for (int index = 0; object.GetReference(name, index, entry).Ok(); ++index) {
        if (entry.GetString() == text) return index;
    }
    return -1;
}

int findEntry(const Object& object, Key name, const Object& target) { return object.FindReference(name, target); }

}  // namespace schema_runtime::lists
