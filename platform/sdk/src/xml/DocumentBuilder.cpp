/*
 * Builds a tree of objects from the start tags, end tags and text of an XML parse. A start tag
 * first settles the text collected before it and binds its namespaces, because the declared type
 * of the element depends on them; then it finds the element's place, makes the object and sorts
 * the attributes into fields and foreign ones. Field values gather in the open element's slot and
 * move into the object at its end tag. After the root is closed, finish enters the ids and gives
 * the tree away.
 */
#include "xml/DocumentBuilder.h"

#include <algorithm>
#include <charconv>

#include "base/text.h"
#include "model/children.h"
#include "model/walk.h"
#include "registry/ClassRegistry.h"

namespace dravo_api::detail {
namespace {

constexpr unsigned latestMajorVersion = 6;
/// A declaration takes a prefix and a URI; an attribute takes a local name, prefix, URI, and its value's start and end.
constexpr std::size_t declarationSize = 2;
constexpr std::size_t attributeSize = 5;
// One shared array, because place compares names by address: two names without a namespace match
// only if both point here.
constexpr char none[] = "";

const char* text(const XmlByte* bytes) { return reinterpret_cast<const char*>(bytes); }
const char* textOrNone(const XmlByte* bytes) { return bytes ? text(bytes) : none; }

// Only the leading integer counts: "6.1" gives 6 and passes, "7.0" gives 7 and is later. Text
// without a number leaves major at 0 and passes, while a number too large for unsigned counts as
// later.
bool isLaterVersion(std::string_view version) {
    version = trimmed(version);
    unsigned major = 0;
    const auto error = std::from_chars(version.data(), version.data() + version.size(), major).ec;
    return error == std::errc::result_out_of_range || major > latestMajorVersion;
}

// "a:b" gives "a" and "b"; "b" gives an empty prefix and "b". Both parts are views into the
// argument.
std::pair<std::string_view, std::string_view> splitName(std::string_view name) {
    const auto colon = name.find(':');
    if (colon == name.npos) return {{}, name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

std::string qualifiedName(const XmlByte* prefix, const XmlByte* local) {
    return prefix ? concat(text(prefix), ":", text(local)) : std::string{text(local)};
}

/// The parser refuses such a name before it is handed over, but a name without its namespace must never pass.
void checkPrefix(const XmlByte* prefix, const XmlByte* local, const XmlByte* namespaceURI) {
    if (!prefix || namespaceURI) return;
    throw Exception{ErrorCodeIllFormed,
                    concat("the name ", qualifiedName(prefix, local), " has no declared namespace prefix")};
}

/// Calls `visit(local, prefix, namespaceURI, value)` for each attribute of the tag that is no declaration.
template <class Visit>
void forEachAttribute(const StartTag& tag, Visit visit) {
    for (auto at = tag.attributes.begin(); at != tag.attributes.end(); at += attributeSize) {
        // The value ends where at[4] points, not at a null byte, so its length must come from the
        // two pointers.
        visit(at[0], at[1], at[2], std::string_view{text(at[3]), static_cast<std::size_t>(at[4] - at[3])});
    }
}

}  // namespace

void DocumentBuilder::startElement(const StartTag& tag) {
    // The root opens at depth 0, so 1000 elements may be open at once and the next one is refused.
    if (depth_ == deepestNesting) throw Exception{ErrorCodeIllFormed, "elements are nested too deeply"};
    checkPrefix(tag.prefix, tag.local, tag.namespaceURI);
    // The text belongs to the element that is still innermost, so it must be taken before open
    // raises depth_ and appends a child.
    takeText(false);
    // Taken before the tag's own declarations are bound, so that endElement undoes these too.
    const auto namespaceMark = namespaces_.mark();
    bindNamespaces(tag);
    const auto* type = declaredType(tag);
    const Name name{textOrNone(tag.namespaceURI), textOrNone(tag.prefix), text(tag.local)};
    const auto placement = place(name, type);
    if (depth_ == 0) checkRoot(tag, placement.type);

    auto& element = open(name, placement);
    element.namespaceMark = namespaceMark;
    // The type attribute may be dropped only if it named a class and that class was made;
    // otherwise it is kept as a foreign attribute.
    addAttributes(element, tag, type && !element.isUnknown);
}

void DocumentBuilder::endElement() {
    // Must come before depth_ is lowered, since takeText finds the element by it.
    takeText(true);
    auto& element = elements_[--depth_];
    auto& data = *element.object->GetImplementation();
    if (!element.content.empty()) element.values.add(values::contentKey, element.content);
    element.values.moveTo(data);
    // The next element at this depth reuses the slot and would otherwise begin with this text.
    element.content.clear();
    namespaces_.rewind(element.namespaceMark);
}

std::unique_ptr<Object> DocumentBuilder::finish(Result& warnings) {
    auto& tree = Tree::of(*root_);
    tree.stylesheets = std::move(stylesheets_);
    // A repeated id costs a warning, not the document: the tree is still returned.
    for (const auto* second : tree.enterAll(ids_)) {
        warnings.AddError(
            Error{ErrorCodeInvalid, concat("The id \"", idOf(*second), "\" stands twice"), SeverityWarning});
    }
    return std::move(root_);
}

void DocumentBuilder::bindNamespaces(const StartTag& tag) {
    for (auto at = tag.declarations.begin(); at != tag.declarations.end(); at += declarationSize) {
        namespaces_.bind(textOrNone(at[0]), text(at[1]));
    }
}

void DocumentBuilder::checkRoot(const StartTag& tag, const ClassDescriptor* type) const {
    if (!type || !type->IsDocument() || !type->CanMake()) {
        throw Exception{ErrorCodeIllFormed,
                        concat("the root element ", qualifiedName(tag.prefix, tag.local), " is no document")};
    }
    bool isLater = false;
    forEachAttribute(tag, [&](const XmlByte* local, const XmlByte* prefix, const XmlByte*, std::string_view value) {
        isLater = isLater || (!prefix && std::string_view{text(local)} == "schemaVersion" && isLaterVersion(value));
    });
    if (isLater) throw Exception{ErrorCodeVersionMismatch, "Version Mismatch"};
}

// Resolves a value such as "p:Thing" by looking up p among the bindings in force, which already
// include this tag's own. With an unbound prefix or an unknown name the result is null, and the
// element is placed by its name alone.
const ClassDescriptor* DocumentBuilder::declaredType(const StartTag& tag) const {
    const ClassDescriptor* type = nullptr;
    bool isFound = false;
    forEachAttribute(tag, [&](const XmlByte* local, const XmlByte* prefix, const XmlByte* uri, std::string_view value) {
        if (isFound || !prefix || !Name{textOrNone(uri), none, text(local)}.isSchemaType()) return;
        isFound = true;
        const auto [valuePrefix, valueLocal] = splitName(trimmed(value));
        const auto* valueURI = namespaces_.find(valuePrefix);
        type = valueURI ? ClassRegistry::get().findBySchemaName(*valueURI, valueLocal) : nullptr;
    });
    return type;
}

Placement DocumentBuilder::place(const Name& name, const ClassDescriptor* type) {
    const auto* owner = depth_ == 0 ? nullptr : elements_[depth_ - 1].object->GetClassDescriptor();
    // A declared type holds for this one element, so its placement must not enter the cache, which
    // is keyed by owner class and name only.
    if (!owner || type) return placeElement(owner, name.namespaceURI, name.local, type);

    if (std::ssize(placements_) <= owner->GetClass()) placements_.resize(owner->GetClass() + 1);
    auto& known = placements_[owner->GetClass()];
    for (const auto& [namespaceURI, local, placement] : known) {
        // Names are interned, so comparing addresses is enough. The cache keeps the parser's
        // pointers, which ties a builder to a single parse.
        if (namespaceURI == name.namespaceURI && local == name.local) return placement;
    }
    const auto placement = placeElement(owner, name.namespaceURI, name.local, nullptr);
    if (placement.type) known.push_back({name.namespaceURI, name.local, placement});
    return placement;
}

DocumentBuilder::OpenElement& DocumentBuilder::open(const Name& name, Placement placement) {
    // A name without a class, or with one that cannot be made, becomes a plain object in no field
    // (-1). Its own name is then kept in the extras, as the class no longer tells it.
    const bool isUnknown = !placement.type || !placement.type->CanMake();
    if (isUnknown) placement = {ClassDescriptor::Find(ClassRegistry::objectClass), -1};
    auto made = makeObject(*placement.type);
    auto& object = *made;
    if (depth_ == 0) {
        root_ = std::move(made);
    } else {
        appendChild(*elements_[depth_ - 1].object, *made.release(), placement.field);
    }
    if (isUnknown) extrasOf(object).foreignName = std::make_unique<XmlName>(name.keep());

    // Slots are added only when the nesting goes deeper than before. Growing the vector can move
    // them, so a reference to an OpenElement must not be used after the next open.
    if (depth_ == elements_.size()) elements_.emplace_back();
    auto& element = elements_[depth_++];
    element.object = &object;
    element.isUnknown = isUnknown;
    return element;
}

void DocumentBuilder::addAttributes(OpenElement& element, const StartTag& tag, bool isTyped) {
    // The writer derives the default namespace from the element's name and class, but a prefix may be used in a value.
    for (auto at = tag.declarations.begin(); at != tag.declarations.end(); at += declarationSize) {
        if (!at[0]) continue;
        // A declaration of prefix p with URI u becomes an attribute with prefix "xmlns", local
        // name "p" and value "u".
        extrasOf(*element.object)
            .foreignAttributes.push_back({{"", std::string{declarationPrefix}, text(at[0])}, text(at[1])});
    }
    auto& object = *element.object;
    const auto& type = *object.GetClassDescriptor();
    forEachAttribute(tag, [&](const XmlByte* local, const XmlByte* prefix, const XmlByte* uri, std::string_view value) {
        // Only a name without a prefix can be a field. Everything else, including an unprefixed
        // name the class does not know, is kept as foreign.
        if (const int field = prefix ? -1 : attributeField(type, text(local)); field >= 0) {
            if (field == type.GetIdField() && !value.empty()) ids_.emplace_back(value, object);
            return element.values.add(field, value);
        }
        checkPrefix(prefix, local, uri);
        addForeign(element, {{textOrNone(uri), textOrNone(prefix), text(local)}, value}, isTyped);
    });
}

// Works like the cache in place, by address and class id. A miss is not remembered, so FindField
// runs again for each unknown name.
int DocumentBuilder::attributeField(const ClassDescriptor& type, const char* local) {
    if (std::ssize(fields_) <= type.GetClass()) fields_.resize(type.GetClass() + 1);
    auto& known = fields_[type.GetClass()];
    for (const auto& [name, field] : known) {
        if (name == local) return field;
    }
    const int field = type.FindField(local, dravoFieldCategoryAttribute);
    if (field >= 0) known.push_back({local, field});
    return field;
}

void DocumentBuilder::addForeign(OpenElement& element, const Attribute& attribute, bool isTyped) {
    const auto& [name, value] = attribute;
    // The writer derives the type from the element's class.
    if (isTyped && name.isSchemaType()) return;
    auto& foreign = extrasOf(*element.object).foreignAttributes;
    foreign.push_back({name.keep(), std::string{value}});
    if (!name.isSchemaType()) return;
    // An unknown type must keep its namespace wherever the element is written.
    const auto prefix = splitName(trimmed(value)).first;
    // For the value "p:Thing" this adds the declaration of p; an unbound prefix adds nothing.
    if (const auto* uri = namespaces_.find(prefix)) {
        foreign.push_back({{"", std::string{declarationPrefix}, std::string{prefix}}, *uri});
    }
}

/// An unknown element keeps all its text where it stands. In a known one, blanks between children are only layout.
void DocumentBuilder::takeText(bool isAtEnd) {
    if (text_.empty()) return;
    // Needs an open element whenever text has been collected, since depth_ - 1 is its slot.
    auto& element = elements_[depth_ - 1];
    const auto& object = *element.object;
    if (element.isUnknown) {
        // In <a>x<b/>y</a> with a unknown, x becomes the content of a and y the tail of b. The
        // previous link of the first child leads to the last one.
        if (const auto* firstChild = firstChildOf(object)) {
            values::set(*firstChild->GetImplementation()->previous->GetImplementation(), values::tailKey, text_);
            return text_.clear();
        }
    } else if (std::ranges::all_of(text_, isBlank) &&
               (!isAtEnd || object.GetClassDescriptor()->GetContentField() < 0 || firstChildOf(object))) {
        // Blanks survive only at the end tag of a childless element whose class has a content
        // field.
        return text_.clear();
    }
    // Text around children is joined in a known element: "ab", a child, then "cd" gives "abcd".
    // The swap spares a copy for the first piece.
    if (element.content.empty()) {
        element.content.swap(text_);
    } else {
        element.content += text_;
    }
    text_.clear();
}

}  // namespace dravo_api::detail
