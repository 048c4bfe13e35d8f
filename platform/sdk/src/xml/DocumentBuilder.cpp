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

bool isLaterVersion(std::string_view version) {
    version = trimmed(version);
    unsigned major = 0;
    const auto error = std::from_chars(version.data(), version.data() + version.size(), major).ec;
    return error == std::errc::result_out_of_range || major > latestMajorVersion;
}

std::pair<std::string_view, std::string_view> splitName(std::string_view name) {
    const auto colon = name.find(':');
    if (colon == name.npos) return {{}, name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

[[noreturn]] void badName(std::string_view name) {
    throw Exception{ErrorCodeIllFormed, concat("the name ", name, " has no declared namespace prefix")};
}

}  // namespace

void DocumentBuilder::startElement(std::string_view name, const char** attributes) {
    attributes_.clear();
    for (; *attributes; attributes += 2) attributes_.push_back({attributes[0], attributes[1]});
    if (depth_ == deepestNesting) throw Exception{ErrorCodeIllFormed, "elements are nested too deeply"};
    takeText(false);
    const auto namespaceMark = namespaces_.mark();
    const bool hasPrefixes = bindNamespaces();
    const auto* type = hasPrefixes ? declaredType() : nullptr;
    const auto resolved = resolve(name, false);
    const auto placement = place(resolved, type);
    if (depth_ == 0) checkRoot(name, placement.type);

    auto& element = open(resolved, placement);
    element.namespaceMark = namespaceMark;
    for (const auto& attribute : attributes_) addAttribute(element, attribute, type && !element.isUnknown);
}

void DocumentBuilder::endElement() {
    takeText(true);
    auto& element = elements_[--depth_];
    auto& data = *element.object->GetImplementation();
    if (!element.content.empty()) element.values.add(values::contentKey, element.content);
    element.values.moveTo(data);
    element.content.clear();
    namespaces_.rewind(element.namespaceMark);
}

std::unique_ptr<Object> DocumentBuilder::finish(Result& warnings) {
    auto& tree = Tree::of(*root_);
    tree.stylesheets = std::move(stylesheets_);
    for (const auto* second : tree.enterAll(ids_)) {
        warnings.AddError(
            Error{ErrorCodeInvalid, concat("The id \"", idOf(*second), "\" stands twice"), SeverityWarning});
    }
    return std::move(root_);
}

/// Answers whether any attribute has a prefix.
bool DocumentBuilder::bindNamespaces() {
    bool hasPrefixes = false;
    for (const auto& [name, value] : attributes_) {
        const auto [prefix, local] = splitName(name);
        hasPrefixes = hasPrefixes || !prefix.empty();
        if (name == declarationPrefix) namespaces_.bind("", value);
        if (prefix != declarationPrefix) continue;
        if (local.empty() || local == declarationPrefix || value.empty()) badName(name);
        namespaces_.bind(local, value);
    }
    return hasPrefixes;
}

void DocumentBuilder::checkRoot(std::string_view name, const ClassDescriptor* type) const {
    if (!type || !type->IsDocument() || !type->CanMake()) {
        throw Exception{ErrorCodeIllFormed, concat("the root element ", name, " is no document")};
    }
    const auto version = std::ranges::find(attributes_, "schemaVersion", &Attribute::name);
    if (version != attributes_.end() && isLaterVersion(version->value)) {
        throw Exception{ErrorCodeVersionMismatch, "Version Mismatch"};
    }
}

DocumentBuilder::Name DocumentBuilder::resolve(std::string_view name, bool isAttribute) const {
    static const std::string noNamespace;
    const auto [prefix, local] = splitName(name);
    const bool isInNone = isAttribute && (prefix.empty() || prefix == declarationPrefix);
    const auto* uri = isInNone ? &noNamespace : namespaces_.find(prefix);
    if (!uri || local.empty() || name.front() == ':' || (!prefix.empty() && local.find(':') != local.npos))
        badName(name);
    return {uri, prefix, local};
}

const ClassDescriptor* DocumentBuilder::declaredType() const {
    for (const auto& [name, value] : attributes_) {
        if (!resolve(name, true).isSchemaType()) continue;
        const auto [prefix, local] = splitName(trimmed(value));
        const auto* uri = namespaces_.find(prefix);
        return uri ? ClassRegistry::get().findBySchemaName(*uri, local) : nullptr;
    }
    return nullptr;
}

Placement DocumentBuilder::place(const Name& name, const ClassDescriptor* type) {
    const auto* owner = depth_ == 0 ? nullptr : elements_[depth_ - 1].object->GetClassDescriptor();
    if (!owner || type) return placeElement(owner, *name.namespaceURI, name.local, type);

    if (std::ssize(placements_) <= owner->GetClass()) placements_.resize(owner->GetClass() + 1);
    auto& known = placements_[owner->GetClass()];
    for (const auto& [namespaceURI, local, placement] : known) {
        if (namespaceURI == name.namespaceURI && local == name.local) return placement;
    }
    const auto placement = placeElement(owner, *name.namespaceURI, name.local, nullptr);
    if (placement.type) known.push_back({name.namespaceURI, std::string{name.local}, placement});
    return placement;
}

DocumentBuilder::OpenElement& DocumentBuilder::open(const Name& name, Placement placement) {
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

    if (depth_ == elements_.size()) elements_.emplace_back();
    auto& element = elements_[depth_++];
    element.object = &object;
    element.isUnknown = isUnknown;
    return element;
}

void DocumentBuilder::addAttribute(OpenElement& element, const Attribute& attribute, bool isTyped) {
    const auto [name, value] = attribute;
    const auto& type = *element.object->GetClassDescriptor();
    if (const int field = type.FindField(name, dravoFieldCategoryAttribute); field >= 0) {
        if (field == type.GetIdField() && !value.empty()) ids_.emplace_back(value, *element.object);
        return element.values.add(field, value);
    }
    const auto resolved = resolve(name, true);
    // The writer derives these two from the element's name and class.
    if (name == declarationPrefix || (isTyped && resolved.isSchemaType())) return;
    auto& foreign = extrasOf(*element.object).foreignAttributes;
    foreign.push_back({resolved.keep(), std::string{value}});
    if (!resolved.isSchemaType()) return;
    // An unknown type must keep its namespace wherever the element is written.
    const auto prefix = splitName(trimmed(value)).first;
    if (const auto* uri = namespaces_.find(prefix)) {
        foreign.push_back({{"", std::string{declarationPrefix}, std::string{prefix}}, *uri});
    }
}

/// An unknown element keeps all its text where it stands. In a known one, blanks between children are only layout.
void DocumentBuilder::takeText(bool isAtEnd) {
    if (text_.empty()) return;
    auto& element = elements_[depth_ - 1];
    const auto* firstChild = firstChildOf(*element.object);
    if (element.isUnknown && firstChild) {
        values::set(*firstChild->GetImplementation()->previous->GetImplementation(), values::tailKey, text_);
    } else if (element.isUnknown || !std::ranges::all_of(text_, isBlank) ||
               (isAtEnd && !firstChild && element.object->GetClassDescriptor()->GetContentField() >= 0)) {
        element.content += text_;
    }
    text_.clear();
}

}  // namespace dravo_api::detail
