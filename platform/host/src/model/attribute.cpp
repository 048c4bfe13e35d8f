#include "kqhost/attribute.h"

#include <utility>

#include "model/objects.h"

namespace KQR {

std::optional<Attr::Attr> Attr::GetUserAttribute(tag_t object, const Desc& descriptor) {
    const auto& attributes = Model::state().attributes;
    const auto ofObject = attributes.find(object);
    if (ofObject == attributes.end()) return std::nullopt;
    const auto found = ofObject->second.find(descriptor.title);
    if (found == ofObject->second.end()) return std::nullopt;
    if (descriptor.type == Type::String && !std::holds_alternative<UString>(found->second.value)) return std::nullopt;
    return found->second;
}

void Model::setAttribute(tag_t object, const UString& title, Attr::Attr attribute) {
    countChange(*entryOf(object).part);
    state().attributes[object][title] = std::move(attribute);
}

}  // namespace KQR
