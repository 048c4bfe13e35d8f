#pragma once

// How the runtime reaches one entry of a list: of the children in a field, or of the references in an attribute.
// schema_lists.cpp reads and writes whole lists, and appends, with the operations that every SDK offers; a library
// whose SDK keeps lists of its own that it can index compiles its own definitions instead.

#include "dravo_api/Object.h"

namespace schema_runtime::lists {

int countChildren(const dravo_api::Object& owner, dravo_api::Key field);
/// Null for an index out of range.
dravo_api::Object* childAt(const dravo_api::Object& owner, dravo_api::Key field, int index);

/// An absent list has no entries.
int countEntries(const dravo_api::Object& object, dravo_api::Key name);

// Each Result holds what reading the list gave, and code 16 for an index out of range, which leaves the list and
// `entry` alone.

dravo_api::Result readEntry(const dravo_api::Object& object, dravo_api::Key name, int index,
                            dravo_api::Reference& entry);
/// Fails, and leaves `entry` alone, when the entry cannot be resolved. Whether the other entries are resolved too,
/// and their failures count, is the list's.
dravo_api::Result resolveEntry(const dravo_api::Object& object, dravo_api::Key name, int index,
                               dravo_api::Reference& entry, dravo_api::Configuration* configuration);
dravo_api::Result appendEntry(dravo_api::Object& object, dravo_api::Key name, const dravo_api::Reference& entry);
dravo_api::Result writeEntry(dravo_api::Object& object, dravo_api::Key name, int index,
                             const dravo_api::Reference& entry);
/// The later entries move down by one. Without its last entry, a list is still present.
dravo_api::Result removeEntry(dravo_api::Object& object, dravo_api::Key name, int index);

/// The index of the first entry with that text, or -1.
int findEntry(const dravo_api::Object& object, dravo_api::Key name, const dravo_api::String& text);
/// The index of the first entry that leads to `target`, or -1.
int findEntry(const dravo_api::Object& object, dravo_api::Key name, const dravo_api::Object& target);

}  // namespace schema_runtime::lists
