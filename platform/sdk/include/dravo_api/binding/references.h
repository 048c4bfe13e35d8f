#pragma once

#include "dravo_api/Object.h"

namespace dravo60 {
class IdObject;
}

/// What the generated accessors of URIs and ID references do.
namespace dravo_api::binding {

/// What is resolved when one entry of a list is asked for.
enum class Resolve {
    Entry,
    List,  ///< The failure of any entry fails the call.
};

/// @name One URI
///
/// A failure empties `handle`.

DRAVO_SDK_API Result getURI(const Object& object, Key name, Handle& handle);
DRAVO_SDK_API Result setURI(Object& object, Key name, const Handle& handle);
DRAVO_SDK_API Result resolveURI(const Object& object, Key name, Handle& handle, Configuration* configuration);

/// @name Lists of URIs
///
/// An index out of range gives code 16, which is thrown where there is no Result. A failure leaves `handle` alone.

DRAVO_SDK_API int countEntries(const Object& object, Key name);
DRAVO_SDK_API String entryText(const Object& object, Key name, int index);
DRAVO_SDK_API Result addURI(Object& object, Key name, const String& uri);
DRAVO_SDK_API Result addURI(Object& object, Key name, const Handle& handle);
DRAVO_SDK_API Result getURI(const Object& object, Key name, int index, Handle& handle);
DRAVO_SDK_API Result setURI(Object& object, Key name, int index, const String& uri);
DRAVO_SDK_API Result setURI(Object& object, Key name, int index, const Handle& handle);
DRAVO_SDK_API Result deleteEntry(Object& object, Key name, int index);
DRAVO_SDK_API Result resolveURI(const Object& object, Key name, int index, Handle& handle, Configuration* configuration,
                                Resolve scope);

/// @name One ID reference
///
/// An int is 1 for success. A null target takes the reference away; one that cannot be resolved is null.

DRAVO_SDK_API String idOf(const Object& object, Key name);
DRAVO_SDK_API int setId(Object& object, Key name, const String& id);
DRAVO_SDK_API int setRef(Object& object, Key name, dravo60::IdObject* target);
DRAVO_SDK_API dravo60::IdObject* resolveRef(const Object& object, Key name, Configuration* configuration);

/// @name Lists of ID references
///
/// An int is 1 for success, and 0 for a null target or an index out of range. A target that cannot be resolved is null.

DRAVO_SDK_API int addId(Object& object, Key name, const String& id);
DRAVO_SDK_API int addRef(Object& object, Key name, dravo60::IdObject* target);
/// Throws Exception with code 16 for an index out of range.
DRAVO_SDK_API String idOf(const Object& object, Key name, int index);
DRAVO_SDK_API void appendIds(const Object& object, Key name, Array<String>& ids);
DRAVO_SDK_API int setId(Object& object, Key name, int index, const String& id);
DRAVO_SDK_API int setRef(Object& object, Key name, int index, dravo60::IdObject* target);
/// Throws Exception with code 16 for an index out of range.
DRAVO_SDK_API void removeRef(Object& object, Key name, int index);
/// Remove the first entry that matches, if any. An entry's text is "#id".
DRAVO_SDK_API void removeRef(Object& object, Key name, const String& text);
DRAVO_SDK_API void removeRef(Object& object, Key name, dravo60::IdObject* target);
DRAVO_SDK_API dravo60::IdObject* resolveRef(const Object& object, Key name, int index, Configuration* configuration,
                                            Resolve scope);
DRAVO_SDK_API void appendTargets(const Object& object, Key name, Array<dravo60::IdObject*>& targets,
                                 Configuration* configuration);

}  // namespace dravo_api::binding
