/*
 * Reads and writes the attributes and the content of an object as typed values for the host. The
 * entry points check their pointers, trace the call and look the field up in the object's class
 * descriptor; ReadFieldValue and WriteFieldValue then do the conversion. A value or map that is
 * read leaves its unique_ptr through release(), so the caller owns what arrives in the out
 * parameter. False means a refused argument, an unknown field or no value, and the trace tells
 * some of these apart.
 */
#include <new>

#include "kqdravo/field_value.h"
#include "objects/field_trace.h"
#include "objects/typed_fields.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/text.h"
#include "support/trace.h"
#include "values/Dravo_FieldValue.h"

using dravo_api::FieldInfo;
using dravo_api::Object;
using namespace KQR::Dravo;

namespace {

constexpr const char* noContents = "\tThere are no contents defined on this object.\n";

// The && chain stops at the first null, so a call with several null arguments fails on just one
// check.
bool expectArguments(const Object* object, const char* name, const void* value) {
    return always(object != nullptr, "nullptr != object") && always(name != nullptr, "nullptr != name") &&
           always(value != nullptr, "nullptr != value");
}

/// Null for the position -1, by which a class says that it has no such field.
const FieldInfo* fieldAt(const Object& object, int position) {
    // Position 0 is a real field, so the test is for a negative number and not for zero.
    return position < 0 ? nullptr : &object.GetClassDescriptor()->GetFields()[position];
}

const FieldInfo* findAttribute(const Object& object, const char* name) {
    // The host passes the name in the locale's encoding, and it has to be converted before the
    // descriptor can find it.
    const int position =
        object.GetClassDescriptor()->FindField(DRAVO_from_locale(name), dravo_api::dravoFieldCategoryAttribute);
    // An unknown name is only traced here. The null that follows makes both callers answer false,
    // through handOverValue or writeHostValue.
    if (position < 0) trace(token::attributes, " - This name is not defined as an attribute on this object.\n");
    return fieldAt(object, position);
}

const FieldInfo* GetContentFieldInfo(const Object& object) {
    return fieldAt(object, object.GetClassDescriptor()->GetContentField());
}

// `value` must be null on entry: without a field it is left alone, and the answer is simply
// whether it is non-null. An old pointer left in it would pass for a value that was read.
bool handOverValue(const Object& object, const FieldInfo* field, IFieldValue*& value) {
    if (field) value = ReadFieldValue(object, *field).release();
    return value != nullptr;
}

bool writeHostValue(Object& object, const FieldInfo* field, const IFieldValue* value) {
    // The host holds the interface, but WriteFieldValue needs the concrete FieldValue. Another
    // implementation of IFieldValue casts to null and is refused.
    const auto* internalValue = dynamic_cast<const FieldValue*>(value);
    return field && always(internalValue != nullptr, "nullptr != internalValue") &&
           WriteFieldValue(object, *field, *internalValue);
}

std::unique_ptr<NameToAttributeValueMap> readAttributes(const Object& object) {
    auto values = std::make_unique<NameToAttributeValueMap>();
    int attributeCount = 0;
    for (const FieldInfo& field : object.GetClassDescriptor()->GetFields()) {
        // The descriptor lists content and other fields too, and these must not enter the map.
        if (!field.IsAttribute()) continue;
        ++attributeCount;
        if (isTracing(token::attributes)) {
            trace(token::attributes, "\tAttribute %d with name \"%s\"", attributeCount,
                  printable(field.GetName().View()).c_str());
        }
        std::unique_ptr<FieldValue> value = ReadFieldValue(object, field);
        // A field with neither a value on the object nor a default reads as null and is left out,
        // so the map can hold fewer entries than attributeCount. With three attributes declared
        // and one set, and no defaults, it holds one.
        if (value) values->Add(dravo_to_ustring(field.GetName()), value.release());
    }
    // Counts what the class declares and not what was read, so an empty map can come back without
    // this message.
    if (attributeCount == 0) trace(token::attributes, "\tThere are no attributes defined on this object.\n");
    return values;
}

}  // namespace

bool DRAVO_object_get_attribute_field_value(Object* object, const char* name, IFieldValue** value) try {
    if (!expectArguments(object, name, value)) return false;
    traceProcessing(*object, "DRAVO_object_get_attribute");
    if (isTracing(token::attributes)) {
        trace(token::attributes, "\tLooking for attribute with name \"%s\"", printable(name).c_str());
    }
    *value = nullptr;
    return handOverValue(*object, findAttribute(*object, name), *value);
} catch (const std::bad_alloc&) {
    // This call must not return: running off the end of a function's catch handler is undefined
    // behaviour where the function has a value to return.
    raiseOutOfMemory();
}

bool DRAVO_object_set_attribute_field_value(Object* object, const char* name, const IFieldValue* value) try {
    if (!expectArguments(object, name, value)) return false;
    traceProcessing(*object, "DRAVO_object_set_attribute");
    if (isTracing(token::attributes)) {
        trace(token::attributes, "\tSetting the attribute with name \"%s\"\n", printable(name).c_str());
    }
    return writeHostValue(*object, findAttribute(*object, name), value);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_get_content_field_value(Object* object, IFieldValue** value) try {
    if (!always(object != nullptr, "nullptr != object")) return false;
    traceProcessing(*object, "DRAVO_object_get_content");
    // A null `value` does not end the call yet; it is checked further down, once the object is
    // known to have content.
    if (value) *value = nullptr;
    const FieldInfo* field = GetContentFieldInfo(*object);
    // HasField asks for content that is present on the object itself. A mere default is therefore
    // not returned here, whereas an attribute falls back to its default in ReadFieldValue.
    const bool hasContent = field && object->HasField(field->GetName(), dravo_api::dravoFieldCategoryContent);
    // The order matters: `*value` may be dereferenced only after the null check, and a null
    // pointer counts as an error only if there is content to return.
    const bool isRead =
        hasContent && always(value != nullptr, "nullptr != value") && handOverValue(*object, field, *value);
    if (!isRead) trace(token::attributes, noContents);
    return isRead;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_set_content_field_value(Object* object, const IFieldValue* value) try {
    if (!always(object != nullptr, "nullptr != object") || !always(value != nullptr, "nullptr != value")) return false;
    traceProcessing(*object, "DRAVO_object_set_content");
    const FieldInfo* field = GetContentFieldInfo(*object);
    // Only traces; writeHostValue tests the field first and answers false for null.
    if (!field) trace(token::attributes, noContents);
    return writeHostValue(*object, field, value);
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}

bool DRAVO_object_get_attributes(Object* object, INameToAttributeValueMap** map) try {
    if (!always(object != nullptr, "nullptr != object") || !always(map != nullptr, "nullptr != map")) return false;
    traceProcessing(*object, "DRAVO_object_get_attributes");
    *map = nullptr;
    // An empty map is destroyed at the end of this statement, so the caller gets null and false
    // and has nothing to free.
    if (auto values = readAttributes(*object); values->GetCount() > 0) *map = values.release();
    return *map != nullptr;
} catch (const std::bad_alloc&) {
    raiseOutOfMemory();
}
