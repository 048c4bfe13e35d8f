// An object's attributes and content, as text and as typed values.

#include <algorithm>

#include "base/formats.h"
#include "base/numbers.h"
#include "dravo_api/Object.h"
#include "model/Extras.h"
#include "model/children.h"
#include "model/fieldText.h"
#include "model/values.h"

namespace dravo_api {

using namespace detail;

namespace {

// Content has no attribute name of its own, so messages about it use this one.
constexpr std::string_view contentName = "Content";
constexpr std::string_view descriptionName = "description";

// On failure `value` stays as it was, which the getters pass on to their callers.
template <class T, class U>
bool assignIfAny(std::optional<U> parsed, T& value) {
    if (parsed) value = std::move(*parsed);
    return parsed.has_value();
}

// Succeeds for exactly `length` numbers. With a length of 3, "1 0 0.5" takes the short way twice
// and parseReal() once; "1 2" ends with a count of 2 and fails, and a fourth number fails as soon
// as it is met.
template <std::size_t length>
std::optional<std::array<double, length>> parseReals(std::string_view text) {
    std::array<double, length> reals{};
    std::size_t count = 0;
    bool wellFormed = true;
    forEachPiece(text, isBlankOrComma, [&](std::string_view piece) {
        if (!wellFormed) return;
        // Most elements of most matrices are a single digit, which is not worth a call.
        if (count < length && piece.size() == 1 && piece[0] >= '0' && piece[0] <= '9') {
            reals[count++] = piece[0] - '0';
            return;
        }
        // The count is tested before the element is touched, so surplus numbers cannot write past
        // the array.
        wellFormed = count < length && assignIfAny(parseReal(piece), reals[count++]);
    });
    return wellFormed && count == length ? std::optional{reals} : std::nullopt;
}

/// Turns a field's text into values and back. Only its ints depend on the field, as they may be logicals.
class Codec {
public:
    // The field may be null, as for a foreign attribute; ints are then plain numbers.
    explicit Codec(const FieldInfo* field) : isLogical_{field && field->GetClass() == dravoClassLogical} {}

    bool parse(std::string_view text, String& value) const { return assignIfAny(std::optional{text}, value); }
    bool parse(std::string_view text, int& value) const { return assignIfAny(intParser()(text), value); }
    bool parse(std::string_view text, double& value) const { return assignIfAny(parseReal(text), value); }
    bool parse(std::string_view text, Array<int>& list) const {
        return assignIfAny(parseList(text, intParser()), list);
    }
    bool parse(std::string_view text, Array<double>& list) const {
        return assignIfAny(parseList(text, parseReal), list);
    }
    bool parse(std::string_view text, Transf& value) const { return assignIfAny(parseReals<16>(text), value.elements); }
    bool parse(std::string_view text, Vector& value) const {
        const auto reals = parseReals<3>(text);
        // Filled once all three numbers are known, so a malformed text leaves no half-written
        // vector.
        if (reals) value = {(*reals)[0], (*reals)[1], (*reals)[2]};
        return reals.has_value();
    }

    // A view into `value`, so it must be used while that string lives.
    std::string_view format(const String& value) const { return value.View(); }
    std::string format(std::span<const int> list) const {
        return formatList(list, isLogical_ ? appendLogical : appendInt);
    }
    std::string format(std::span<const double> list) const { return formatList(list, appendReal); }
    // Single values are written as lists of one, so both forms share the same rules for logicals
    // and reals.
    std::string format(int value) const { return format(std::span{&value, 1}); }
    std::string format(double value) const { return format(std::span{&value, 1}); }
    std::string format(const Transf& value) const { return format(value.elements); }
    std::string format(const Vector& value) const { return format(std::array{value.x, value.y, value.z}); }

private:
    Parser<int> intParser() const { return isLogical_ ? parseLogical : parseInt; }

    bool isLogical_;
};

Result malformed(std::string_view name, std::string_view text) {
    return Result{ErrorCodeFailed, concat("\"", text, "\" is not a valid value of ", name)};
}

int attributeField(const Object& object, Key name) {
    return object.GetClassDescriptor()->FindField(name, dravoFieldCategoryAttribute);
}

// Turns the negative index of a failed lookup into null, so that callers have one thing to test.
const FieldInfo* fieldAt(const Object& object, int index) {
    return index < 0 ? nullptr : &object.GetClassDescriptor()->GetFields()[index];
}

const FieldInfo* contentField(const Object& object) {
    return fieldAt(object, object.GetClassDescriptor()->GetContentField());
}

// An attribute with a prefix is not found by its local name alone. The pointer leads into the
// vector of attributes and is valid until that changes.
ForeignAttribute* findForeignAttribute(const Object& object, std::string_view name) {
    auto* extras = findExtras(object);
    if (!extras) return nullptr;
    const auto found = std::ranges::find_if(extras->foreignAttributes, [&](const ForeignAttribute& attribute) {
        return attribute.name.prefix.empty() && attribute.name.local == name;
    });
    return found == extras->foreignAttributes.end() ? nullptr : &*found;
}

// The object's own text goes first, then the default of the field, and with neither the answer is
// that the value is not set. A text that is present but malformed is an error and does not fall
// back to the default.
template <class T>
Result decode(const FieldInfo* field, std::string_view name, std::optional<std::string_view> text, T& value) {
    if (!text && field && field->HasDefaultValue()) text = field->GetDefaultValue().View();
    if (!text) return notSet(name);
    return Codec{field}.parse(*text, value) ? Result{} : malformed(name, *text);
}

template <class T>
Result readAttribute(const Object& object, Key name, T& value) {
    const int index = attributeField(object, name);
    const auto* field = fieldAt(object, index);
    // An attribute outside the class has no field, hence no default, and its ints are not read as
    // logicals.
    if (!field) {
        const auto* foreign = findForeignAttribute(object, name);
        return foreign ? decode(field, name, foreign->value, value) : notSet(name);
    }
    if (field->IsReference()) {
        ReferenceField references{object, index};
        // With links, the block of values keeps just the attribute's place, so the text is made
        // from them. A reference kept as plain text is read below like any other value.
        if (!references.isPlainText()) return decode(field, name, references.text(), value);
    }
    return decode(field, name, values::find(*object.GetImplementation(), index), value);
}

template <class T>
Result readContent(const Object& object, T& value) {
    const auto* field = contentField(object);
    return decode(field, contentName, values::find(*object.GetImplementation(), values::contentKey), value);
}

Result writeId(Object& object, std::string_view id) {
    // Behind the '#' of a URI, such an id would be taken for the levels of a reference to something else.
    if (id.starts_with(levelsStart.substr(1))) {
        return Result{ErrorCodeFailed, concat("The id \"", id, "\" cannot be referred to, as it starts like levels")};
    }
    auto& tree = Tree::of(object);
    auto* holder = tree.holderOf(id);
    // Three cases: a free id is simply taken; an id that another object was given by a caller is
    // refused with a warning, and this object keeps its old one; a generated id is freed by giving
    // its holder another, before the rename below.
    if (holder && holder != &object) {
        // The caller cannot know which ids the SDK has made up, so those give way.
        if (!holder->GetImplementation()->hasGeneratedId) {
            return Result{ErrorCodeInvalid, concat("The id \"", id, "\" is taken"), SeverityWarning};
        }
        tree.generateId(*holder);
    }
    // An object that already has this id needs no rename, but its id now counts as chosen by the
    // caller and no longer gives way.
    if (holder != &object) tree.rename(object, id);
    object.GetImplementation()->hasGeneratedId = false;
    return {};
}

// `index` must be that of an existing field. The text is checked before the ways part, so a
// malformed one leaves the old value in place. Ids go through the tree, because its index reads
// them from the objects and would lose one that changed unnoticed. References go through
// ReferenceField, which looks after their links.
Result writeAttributeText(Object& object, int index, std::string_view text) {
    const auto& field = *fieldAt(object, index);
    if (!countValues(field, text)) return malformed(field.GetName().View(), text);
    if (index == object.GetClassDescriptor()->GetIdField()) return writeId(object, text);
    if (field.IsReference()) {
        ReferenceField{object, index}.assignText(text);
    } else {
        values::set(*object.GetImplementation(), index, text);
    }
    return {};
}

// Typed values are turned into text and then take the same way as a string, with the same check.
// On a logical field an int is therefore written as a logical. Unlike reading, this does not reach
// foreign attributes: a name that the class lacks is an error.
template <class T>
Result writeAttribute(Object& object, Key name, const T& value) {
    const int index = attributeField(object, name);
    if (index < 0) return noSuchAttribute(*object.GetClassDescriptor(), name);
    return writeAttributeText(object, index, Codec{fieldAt(object, index)}.format(value));
}

Result writeContentText(Object& object, std::string_view text) {
    const auto* field = contentField(object);
    // An unknown element has no field for content but may still hold some, and its text is stored
    // without a check.
    if (!field && !foreignNameOf(object)) return Result{ErrorCodeFailed, object.GetClassName() + " has no content"};
    if (field && !text.empty() && !countValues(*field, text)) return malformed(contentName, text);
    // An empty text removes the content, so HasContent() is false afterwards.
    values::set(*object.GetImplementation(), values::contentKey, text.empty() ? std::nullopt : std::optional{text});
    return {};
}

template <class T>
Result writeContent(Object& object, const T& value) {
    return writeContentText(object, Codec{contentField(object)}.format(value));
}

}  // namespace

// Tells whether the object itself has something there. A default does not count, so
// GetAttributeValue() can succeed for an attribute that is absent here. For an element field, at
// least one child is needed.
bool Object::HasField(Key name, int categories) const {
    const int index = data_.descriptor->FindField(name, categories);
    const auto* field = fieldAt(*this, index);
    // Foreign attributes have no field of the class, so they are looked for when the lookup fails,
    // provided that attributes were asked for.
    if (!field) return (categories & dravoFieldCategoryAttribute) && findForeignAttribute(*this, name);
    if (field->IsElement()) return countChildren(*this, index) > 0;
    if (field->IsContent()) return HasContent();
    return field->IsReference() ? ReferenceField{*this, index}.isPresent() : values::find(data_, index).has_value();
}

Result Object::GetAttributeValue(Key name, String& value) const { return readAttribute(*this, name, value); }
Result Object::GetAttributeValue(Key name, int& value) const { return readAttribute(*this, name, value); }
Result Object::GetAttributeValue(Key name, double& value) const { return readAttribute(*this, name, value); }
Result Object::GetAttributeValue(Key name, Array<int>& value) const { return readAttribute(*this, name, value); }
Result Object::GetAttributeValue(Key name, Array<double>& value) const { return readAttribute(*this, name, value); }
Result Object::GetAttributeValue(Key name, Vector& value) const { return readAttribute(*this, name, value); }

Result Object::SetAttributeValue(Key name, const String& value) { return writeAttribute(*this, name, value); }
Result Object::SetAttributeValue(Key name, int value) { return writeAttribute(*this, name, value); }
Result Object::SetAttributeValue(Key name, double value) { return writeAttribute(*this, name, value); }
Result Object::SetAttributeValue(Key name, const Array<int>& value) { return writeAttribute(*this, name, value); }
Result Object::SetAttributeValue(Key name, const Array<double>& value) { return writeAttribute(*this, name, value); }
Result Object::SetAttributeValue(Key name, const Vector& value) { return writeAttribute(*this, name, value); }

Result Object::ResetAttributeValue(Key name) {
    const int index = attributeField(*this, name);
    if (index < 0) return noSuchAttribute(*data_.descriptor, name);
    // The id takes the same way as when it is set, so that the tree learns of the change.
    if (index == data_.descriptor->GetIdField()) return writeId(*this, "");
    if (fieldAt(*this, index)->IsReference()) {
        ReferenceField{*this, index}.erase();
    } else {
        values::set(data_, index, std::nullopt);
    }
    return {};
}

bool Object::HasContent() const { return values::find(data_, values::contentKey).has_value(); }

Result Object::GetContent(String& value) const { return readContent(*this, value); }
Result Object::GetContent(int& value) const { return readContent(*this, value); }
Result Object::GetContent(double& value) const { return readContent(*this, value); }
Result Object::GetContent(Array<int>& value) const { return readContent(*this, value); }
Result Object::GetContent(Array<double>& value) const { return readContent(*this, value); }
// Needs exactly 16 numbers; with fewer or more, the matrix is left unchanged and the result is an
// error.
Result Object::GetContent(Transf& value) const { return readContent(*this, value); }

Result Object::SetContent(const String& value) { return writeContent(*this, value); }
Result Object::SetContent(int value) { return writeContent(*this, value); }
Result Object::SetContent(double value) { return writeContent(*this, value); }
Result Object::SetContent(const Array<int>& value) { return writeContent(*this, value); }
Result Object::SetContent(const Array<double>& value) { return writeContent(*this, value); }
Result Object::SetContent(const Transf& value) { return writeContent(*this, value); }

String Object::GetObjectDescription() const {
    String description;
    // The result can be ignored, because a failed read leaves the string empty.
    GetAttributeValue(descriptionName, description);
    return description;
}

Result Object::SetObjectDescription(const String& description) {
    // A class without such an attribute gets a foreign one instead, which SetAttributeValue()
    // would refuse to make.
    if (attributeField(*this, descriptionName) >= 0) return SetAttributeValue(descriptionName, description);
    auto* attribute = findForeignAttribute(*this, descriptionName);
    if (!attribute) attribute = &extrasOf(*this).foreignAttributes.emplace_back();
    // With no prefix set, the next findForeignAttribute() finds this entry again, so a second call
    // replaces the text and adds no duplicate.
    attribute->name.local = descriptionName;
    attribute->value = description.View();
    return {};
}

}  // namespace dravo_api
