#pragma once

// What the generated accessors do, written once for every binding. Each library that holds bindings compiles this
// runtime into itself and exports none of it. It reaches objects only through the SDK's field operations by key.

#include <initializer_list>

#include "dravo_api/ClassDescriptor.h"
#include "dravo_api/EnumBase.h"
#include "dravo_api/LinkNode.h"
#include "dravo_api/Object.h"
#include "schema_lists.h"

namespace dravo60 {
class IdObject;
}

namespace schema_runtime {

using dravo_api::Array;
using dravo_api::Configuration;
using dravo_api::EnumBase;
using dravo_api::Handle;
using dravo_api::Key;
using dravo_api::Object;
using dravo_api::Result;
using dravo_api::String;

/// @name Classes

struct SchemaInfo {
    const char* version;
    const char* namespaceURI;
    const char* namespacePrefix;
};

struct ClassInfo {
    const char* name;
    const char* schemaName;
    const char* base;
    const char* equivalence;
    dravo_api::ClassDescriptor::MakeFunction make;
};

/// A null text is one that the field does not have.
struct FieldRow {
    const char* name;
    int type;
    const char* classKey = nullptr;
    int length = 1;
    const char* const* allowedValues = nullptr;
    const char* defaultValue = nullptr;
    bool required = false;
};

/// Null when the SDK's allocator has run out.
template <class T>
Object* make() {
    return new T;
}

/// The work of a class's LinkNode callback: describes the class and stores its id. Answers 0 for a null context.
int registerClass(void* context, short& classId, const SchemaInfo& schema, const ClassInfo& info,
                  std::initializer_list<FieldRow> fields);

/// For an owner constructor: attaches `object` to `owner` unless that is null. When the SDK refuses, `reset` (the
/// object's InitData, which only its class may call) makes it a plain object again, and Exception with code 2 and the
/// SDK's message is thrown.
void attach(Object& object, Object* owner, void (Object::*reset)(short));

/// @name Attributes

/// Whether the object itself holds a value. A default does not count.
int hasAttribute(const Object& object, Key name);
Result resetAttribute(Object& object, Key name);

/// The value or its default; 0 or the empty text when there is neither, or the value is malformed.
template <class T>
T valueOf(const Object& object, Key name) {
    T value{};
    object.GetAttributeValue(name, value);
    return value;
}

template <class T>
Result getValue(const Object& object, Key name, T& value) {
    return object.GetAttributeValue(name, value);
}

template <class T>
Result setValue(Object& object, Key name, const T& value) {
    return object.SetAttributeValue(name, value);
}

Result setEnumerated(Object& object, Key name, const EnumBase& value);

/// Fills as many of the `length` places as there are stored reals, and leaves the others alone. `values` may be null.
Result getReals(const Object& object, Key name, double* values, int length);
/// A null `values` stores the empty list.
Result setReals(Object& object, Key name, const double* values, int length);

/// @name Child elements
///
/// A field holds only objects of its class, so they convert without a test. A child belongs to its owner.

/// Null when the child cannot be made.
Object* makeChild(Object& owner, Key field, Key classKey);

template <class T>
T* addChild(Object& owner, Key field, Key classKey) {
    return static_cast<T*>(makeChild(owner, field, classKey));
}

/// Null when the field has its child already.
template <class T>
T* addOnlyChild(Object& owner, Key field, Key classKey) {
    return owner.HasField(field, dravo_api::dravoFieldCategoryElement) ? nullptr : addChild<T>(owner, field, classKey);
}

/// Fails with code 2 for a null child.
Result attachChild(Object& owner, Key field, Object* child);

/// Null for an index out of range.
template <class T>
T* child(const Object& owner, Key field, int index) {
    return static_cast<T*>(lists::childAt(owner, field, index));
}

int countChildren(const Object& owner, Key field);

/// Replaces what `children` holds.
template <class T>
void getChildren(const Object& owner, Key field, Array<T*>& children) {
    Array<Object*> all;
    owner.GetElementsByField(field, all);
    children.clear();
    children.reserve(all.size());
    for (Object* each : all) children.push_back(static_cast<T*>(each));
}

/// Throws Exception with code 16 for an index out of range.
void deleteChild(Object& owner, Key field, int index);
/// Does nothing for an object that is no child of `owner`.
void deleteChild(Object& owner, Key field, Object* child);
void deleteChildren(Object& owner, Key field);

/// @name One URI
///
/// A failure empties `handle`.

Result getURI(const Object& object, Key name, Handle& handle);
Result setURI(Object& object, Key name, const Handle& handle);
Result resolveURI(const Object& object, Key name, Handle& handle, Configuration* configuration);

/// @name Lists of URIs
///
/// An index out of range gives code 16, which is thrown where there is no Result. A failure leaves `handle` alone.

int countEntries(const Object& object, Key name);
String entryText(const Object& object, Key name, int index);
Result addURI(Object& object, Key name, const String& uri);
Result addURI(Object& object, Key name, const Handle& handle);
Result getURI(const Object& object, Key name, int index, Handle& handle);
Result setURI(Object& object, Key name, int index, const String& uri);
Result setURI(Object& object, Key name, int index, const Handle& handle);
Result deleteEntry(Object& object, Key name, int index);
Result resolveURI(const Object& object, Key name, int index, Handle& handle, Configuration* configuration);

/// @name One ID reference
///
/// An int is 1 for success. A null target takes the reference away; one that cannot be resolved is null.

String idOf(const Object& object, Key name);
int setId(Object& object, Key name, const String& id);
int setRef(Object& object, Key name, dravo60::IdObject* target);
dravo60::IdObject* resolveRef(const Object& object, Key name, Configuration* configuration);

/// @name Lists of ID references
///
/// An int is 1 for success, and 0 for a null target or an index out of range. A target that cannot be resolved is
/// null. An entry's text is "#id"; its id is that text without the mark.

int addId(Object& object, Key name, const String& id);
int addRef(Object& object, Key name, dravo60::IdObject* target);
/// Throws Exception with code 16 for an index out of range.
String idOf(const Object& object, Key name, int index);
void appendIds(const Object& object, Key name, Array<String>& ids);
int setId(Object& object, Key name, int index, const String& id);
int setRef(Object& object, Key name, int index, dravo60::IdObject* target);
/// Throws Exception with code 16 for an index out of range.
void removeRef(Object& object, Key name, int index);
/// Remove the first entry that matches, if any.
void removeRef(Object& object, Key name, const String& text);
void removeRef(Object& object, Key name, dravo60::IdObject* target);
dravo60::IdObject* resolveRef(const Object& object, Key name, int index, Configuration* configuration);
void appendTargets(const Object& object, Key name, Array<dravo60::IdObject*>& targets, Configuration* configuration);

/// @name Enumerations
///
/// What a generated enumeration does with the state that EnumBase keeps for it: an entry of its table, or null and a
/// text outside the table. A table starts with "unset" and ends with a null. Texts are compared exactly. A null text,
/// and an empty String, mean "unset"; an empty text is outside every table.

using EnumTable = const char* const*;

void initEnum(EnumBase& target, EnumTable table, const char* text);
void initEnum(EnumBase& target, EnumTable table, const String& text);
/// Answer 0, and change nothing, for a text outside the table.
int setEnum(EnumBase& target, EnumTable table, const char* text);
/// Sets `target` through its own Set of a text, so that a class derived from an enumeration hears every Set; an empty
/// String reaches it as null.
int setEnum(EnumBase& target, const String& text);
/// Sets `target` through its own Set. A text outside the table throws Exception with code 2 and changes nothing.
void assignEnum(EnumBase& target, const char* text, const char* className);
void assignEnum(EnumBase& target, const String& text, const char* className);
/// Whether both hold the same entry, or the same text outside the table.
int sameEnum(const EnumBase& a, const EnumBase& b);

}  // namespace schema_runtime
