/*
 * Prints what typed field reads and writes do, and stays silent unless the attributes token is
 * traced. The Dump functions show the raw text of a field beside the FieldValue that belongs to
 * it, so a conversion that went wrong can be seen. The text is either the field's default or what
 * currentText reads from the object. The token is tested before anything else, so an untraced call
 * reads nothing from the object and formats no text.
 */
#include "objects/field_trace.h"

#include <optional>

#include "kqdravo/field_value.h"
#include "kqdravo/object.h"
#include "support/checks.h"
#include "support/text.h"
#include "support/trace.h"

using dravo_api::FieldInfo;
using dravo_api::Object;
using dravo_api::String;

namespace KQR::Dravo {
namespace {

UString GetContentClassName(int valueClass) {
    switch (valueClass) {
        case dravo_api::dravoClassGenericObject: return "dravoClassGenericObject";
        case dravo_api::dravoClassLogical: return "dravoClassLogical";
        case dravo_api::dravoClassString: return "dravoClassString";
        case dravo_api::dravoClassDouble: return "dravoClassDouble";
        case dravo_api::dravoClassInteger: return "dravoClassInteger";
        // An unlisted class keeps its number in the text, so the trace still tells one from
        // another.
        default: return UString::format("Unknown Class Type(%d)", valueClass);
    }
}

// A content element also shows the class of its content, as in
// dravoFieldContentElement(dravoClassDouble); an unlisted type shows its number.
UString GetFieldTypeName(const FieldInfo& field) {
    switch (field.GetType()) {
        case dravo_api::dravoFieldLogical: return "dravoFieldLogical";
        case dravo_api::dravoFieldInt: return "dravoFieldInt";
        case dravo_api::dravoFieldDouble: return "dravoFieldDouble";
        case dravo_api::dravoFieldString: return "dravoFieldString";
        case dravo_api::dravoFieldMatrix: return "dravoFieldMatrix";
        case dravo_api::dravoFieldVector: return "dravoFieldVector";
        case dravo_api::dravoFieldContentElement:
            return UString::format("dravoFieldContentElement(%s)", GetContentClassName(field.GetClass()).utf8_str());
        default: return UString::format("Unknown Field Type(%d)", field.GetType());
    }
}

const char* GetFieldOriginText(const FieldInfo& field) {
    return field.IsContent() ? "\tContent found on object with this data:" : " - found on object with this data:";
}

// None when the text can't be read. A failed attribute read goes through always(), while a failed
// content read is passed over here; in both cases the callers leave out the text.
std::optional<String> currentText(const Object& object, const FieldInfo& field) {
    String text;
    const bool isRead = field.IsContent()
                            ? object.GetContent(text).Ok()
                            : always(object.GetAttributeValue(field.GetName(), text).Ok(),
                                     "object->GetAttributeValue ( attrInfo.GetName ( ), fieldValue ).Ok ( )");
    return isRead ? std::optional{text} : std::nullopt;
}

void DumpFieldValue(const FieldInfo& field, const String& text, const char* source, const IFieldValue& value) {
    ERROR_lprintf("%s\n\t\tType: \"%s\", Value(%s): \"%s\"\n", GetFieldOriginText(field),
                  GetFieldTypeName(field).utf8_str(), source, printable(text.View()).c_str());
    // The raw text is printed before this test, so a value that couldn't be converted still shows
    // what was found.
    if (value.IsSet()) {
        ERROR_lprintf("\t\tConverted to a KQR::Dravo::FieldValue: Type: %s, Length: %d.\n", value.GetTypeName(),
                      value.GetLength());
    } else {
        ERROR_lprintf("\t\tCould not be converted to a KQR::Dravo::FieldValue.\n");
    }
}

}  // namespace

void traceProcessing(const Object& object, const char* caller) {
    if (!isTracing(token::attributes)) return;
    DRAVO_object_display(false, &object, UString::format("%s() processing...", caller).utf8_str());
}

void DumpDefaultFieldValue(const FieldInfo& field, const IFieldValue& value) {
    // The default comes from the field itself, so no object is read.
    if (isTracing(token::attributes)) DumpFieldValue(field, field.GetDefaultValue(), "default", value);
}

void DumpExplicitFieldValue(const Object& object, const FieldInfo& field, const IFieldValue& value) {
    if (!isTracing(token::attributes)) return;
    if (const std::optional<String> text = currentText(object, field)) DumpFieldValue(field, *text, "explicit", value);
}

// Prints the value that was passed in, then reads the field again, so the trace shows what the
// object holds after the write. After a failed write there is no second read, because the text
// found would not come from this value.
void DumpWrittenFieldValue(const Object& object, const FieldInfo& field, const IFieldValue& value, bool isWritten) {
    if (!isTracing(token::attributes)) return;
    ERROR_lprintf("\t\tThe KQR::Dravo::FieldValue used to set: Type: %s, Length: %d.\n", value.GetTypeName(),
                  value.GetLength());
    const UString type = GetFieldTypeName(field);
    if (!isWritten) {
        ERROR_lprintf("\t\tThe field value was not set: Type: \"%s\"\n", type.utf8_str());
    } else if (const std::optional<String> text = currentText(object, field)) {
        ERROR_lprintf("\t\tNew field value: Type: \"%s\", Value: \"%s\"\n", type.utf8_str(),
                      printable(text->View()).c_str());
    }
}

}  // namespace KQR::Dravo
