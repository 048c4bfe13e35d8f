/*
 * Walks an object and all below it, and checks each field of each class against the text or the
 * references that the object holds. Problems do not stop the walk; they gather as warnings in one
 * result, which is returned at the end. Plain values are judged by their text, references by
 * whether their ids lead anywhere.
 */
#include <algorithm>

#include "base/text.h"
#include "dravo_api/Object.h"
#include "model/fieldText.h"
#include "model/links.h"
#include "model/values.h"
#include "model/walk.h"

namespace dravo_api {

using namespace detail;

namespace {

bool isValid(const FieldInfo& field, std::string_view text) {
    const auto& allowed = field.GetAllowedValues();
    // A list of allowed values decides alone; type and length are then not looked at.
    if (!allowed.empty()) return std::ranges::find(allowed, text, &String::View) != allowed.end();
    const auto count = countValues(field, text);
    // A length of 0 accepts any count. With length 3, "1 2" in a numeric array counts 2 and fails,
    // as does malformed text, which has no count.
    return count && (field.GetLength() == 0 || *count == static_cast<std::size_t>(field.GetLength()));
}

void report(const Object& object, std::string_view finding, Result& findings) {
    const auto id = object.GetId();
    const auto name = id.IsEmpty() ? object.GetElementName() : object.GetElementName() + " \"" + id + "\"";
    findings.AddError(Error{ErrorCodeInvalid, concat(name.View(), ": ", finding), SeverityWarning});
}

void validateField(const Object& object, int index, Result& findings) {
    const auto& field = object.GetClassDescriptor()->GetFields()[index];
    const auto name = field.GetName().View();
    if (field.IsRequired() && !object.HasField(name, field.GetCategory())) {
        report(object, concat("the required ", name, " is missing"), findings);
    }
    const auto text = values::find(*object.GetImplementation(), field.IsContent() ? values::contentKey : index);
    // An absent optional field is valid, and an absent required one has been reported above.
    if (!text) return;
    if (!field.IsReference()) {
        if (!isValid(field, *text)) report(object, concat("\"", *text, "\" is not a valid value of ", name), findings);
        return;
    }
    ReferenceField references{object, index};
    for (const auto& link : references.links()) {
        // Only these two kinds rest on an id within the document; a link out of it is not
        // followed.
        const bool namesAnId = link.kind == Link::Kind::Named || link.kind == Link::Kind::Stranded;
        if (namesAnId && !references.targetOf(link)) {
            report(object, concat(name, " refers to the absent id \"", link.text, "\""), findings);
        }
    }
}

}  // namespace

Result Object::Validate() const {
    Result findings;
    forEachInSubtree(*this, [&](const Object& object) {
        for (int index = 0; index < std::ssize(object.GetClassDescriptor()->GetFields()); ++index) {
            validateField(object, index, findings);
        }
    });
    return findings;
}

}  // namespace dravo_api
