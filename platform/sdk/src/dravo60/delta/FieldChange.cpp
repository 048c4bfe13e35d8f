/*
 * Turns one DeltaModify into a change of a single field and later carries it out. The constructor
 * does all the work that can be refused: it finds the field, checks the kind of change against it,
 * and parses the values as references or counts them. What it keeps is enough for apply, which no
 * longer needs the operation or the copier. From there the path splits: plain values are edited as
 * text in the object's data, references through the object's attribute methods.
 */
#include "dravo60/delta/FieldChange.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "base/numbers.h"
#include "dravo60/delta/targets.h"
#include "model/children.h"
#include "model/fieldText.h"
#include "model/links.h"
#include "model/values.h"

namespace dravo60::delta {
namespace {

using namespace dravo_api;
using namespace dravo_api::detail;

const FieldInfo& fieldAt(const Object& object, int field) { return object.GetClassDescriptor()->GetFields()[field]; }

// An operation without an attribute name means the content of the target. The negative index is
// caught before the field is used to look anything up.
int fieldOf(const DeltaModify& operation, const ClassDescriptor& type) {
    const String name = operation.GetAttributeName();
    const int field = name.IsEmpty() ? type.GetContentField() : type.FindField(name, dravoFieldCategoryAttribute);
    if (field < 0) {
        refuse(name.IsEmpty() ? type.GetName() + " has no content" : noSuchAttribute(type, name.View()).GetMessage());
    }
    // References are found by id, so a changed one could cut them off.
    if (field == type.GetIdField()) refuse("A delta cannot change an id");
    return field;
}

// References say themselves whether they are a list; for other fields a length of 0 means any
// number of values.
bool isList(const FieldInfo& field) { return field.IsReference() ? field.IsReferenceList() : field.GetLength() == 0; }

// No count means that the text does not fit the field's type. A list takes any count, while a
// field of length 3 refuses a text that counts 2.
void checkValues(const FieldInfo& field, const String& values) {
    const auto count = countValues(field, values.View());
    if (count && (isList(field) || std::cmp_equal(*count, field.GetLength()))) return;
    refuse("\"" + values + "\" is not a valid value of " + field.GetName());
}

Array<Reference> referencesIn(const DeltaModify& operation, const Object& target, int field, const Copier& copier) {
    // The field's type decides how the text falls apart, and which entries are ids.
    const auto scratch = makeObject(*target.GetClassDescriptor());
    if (!scratch) refuse(target.GetClassName() + " cannot be made");
    ReferenceField entries{*scratch, field};
    entries.assignText(operation.GetValues().View());

    Array<Reference> references;
    for (const Link& link : entries.links()) {
        // An id is looked up in the delta first. If it is found there, its object must have been
        // copied or be an external reference with a target, or counterpartOf throws.
        const auto* inDelta = link.kind == Link::Kind::Named ? operation.ResolveId(link.text) : nullptr;
        references.push_back(inDelta ? Reference{Handle{&copier.counterpartOf(*inDelta)}} : entries.toReference(link));
    }
    return references;
}

/// Numbers are equal however they are spelt.
std::variant<double, std::string_view> valueOf(std::string_view text) {
    const auto number = parseReal(text);
    // NaN compares false with everything, which would break the order of the set, so it is
    // compared as text.
    if (number && !std::isnan(*number)) return *number;
    return text;
}

// Drops each piece that equals an unwanted one and keeps the spelling of the others, joined by
// single blanks. Taking "2" from "1, 2.0, 3" leaves "1 3", since both spellings give the number 2.
std::string without(std::string_view list, std::string_view unwanted) {
    std::set<decltype(valueOf(""))> removed;
    forEachPiece(unwanted, isBlankOrComma, [&](std::string_view piece) { removed.insert(valueOf(piece)); });
    std::string rest;
    forEachPiece(list, isBlankOrComma, [&](std::string_view piece) {
        if (!removed.contains(valueOf(piece))) rest.append(rest.empty() ? "" : " ").append(piece);
    });
    return rest;
}

void removeReferences(Object& holder, const String& name, const Array<Reference>& unwanted) {
    std::set<String> texts;
    for (const auto& reference : unwanted) {
        // The loop ends at the first removal that fails, so an object that is listed several times
        // loses all its entries.
        if (const auto* object = reference.GetHandle().GetObject()) {
            while (holder.RemoveReference(name, holder.FindReference(name, *object)).Ok()) continue;
        } else {
            texts.insert(reference.GetString());
        }
    }
    // Going from the end keeps the indices still to be visited valid after a removal. Without
    // texts to look for, the loop does not run.
    for (int index = texts.empty() ? 0 : holder.NumberOfReferences(name); index-- > 0;) {
        Reference entry;
        holder.GetReference(name, index, entry);
        if (texts.contains(entry.GetString())) holder.RemoveReference(name, index);
    }
    if (holder.NumberOfReferences(name) == 0) holder.ResetAttributeValue(name);
}

}  // namespace

FieldChange::FieldChange(const DeltaModify& operation, const Object& target, const Copier& copier)
    : kind_{kindOf(operation)},
      field_{fieldOf(operation, *target.GetClassDescriptor())},
      values_{operation.GetValues()} {
    // A deletion needs the field alone; its values are neither checked nor used.
    if (kind_ == Kind::Delete) return;
    const auto& field = fieldAt(target, field_);
    // Adding and removing work on single entries, which only a list has.
    if (kind_ != Kind::Replace && !isList(field)) refuse(field.GetName() + " is no list");
    if (field.IsReference()) {
        references_ = referencesIn(operation, target, field_, copier);
    } else {
        checkValues(field, values_);
    }
}

void FieldChange::apply(Object& target) const {
    fieldAt(target, field_).IsReference() ? applyToReferences(target) : applyToValues(target);
}

FieldChange::Kind FieldChange::kindOf(const DeltaModify& operation) {
    const auto op = operation.GetOp();
    if (op == eDeltaModifyOpTypeReplace) return Kind::Replace;
    if (op == eDeltaModifyOpTypeAdd) return Kind::Add;
    if (op == eDeltaModifyOpTypeRemove) return Kind::Remove;
    if (op == eDeltaModifyOpTypeDelete) return Kind::Delete;
    refuse("There is no operation \"" + op.ToString() + "\"");
}

void FieldChange::applyToValues(Object& target) const {
    auto& data = *target.GetImplementation();
    // Content is stored under a key of its own rather than under the index of its field.
    const int key = fieldAt(target, field_).IsContent() ? values::contentKey : field_;
    const auto old = values::find(data, key);
    switch (kind_) {
        case Kind::Replace: return values::set(data, key, values_.View());
        // With "1 2" in place, adding "3" gives "1 2 3". When there was no value, trimmed takes
        // off the leading blank.
        case Kind::Add: return values::set(data, key, trimmed(concat(old.value_or(""), " ", values_.View())));
        // A value that is not set stays so.
        case Kind::Remove: return old ? values::set(data, key, without(*old, values_.View())) : void();
        case Kind::Delete: return values::set(data, key, std::nullopt);
    }
}

void FieldChange::applyToReferences(Object& target) const {
    const String& name = fieldAt(target, field_).GetName();
    if (kind_ == Kind::Remove) return removeReferences(target, name, references_);
    // Replace and Delete both start from a cleared attribute. Delete has no references to add, so
    // for it this is the whole change.
    if (kind_ != Kind::Add) target.ResetAttributeValue(name);
    // An entry whose object an earlier operation has deleted is refused, and so left out.
    for (const auto& reference : references_) target.AddAttributeValue(name, reference);
}

}  // namespace dravo60::delta
