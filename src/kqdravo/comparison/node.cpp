/*
 * Reads an object's name and label once, at construction, and answers the questions by which nodes
 * are paired and shown. The label comes from the one application reference that
 * `chosenApplicationRef` picks for the kind of object. Load state is not stored but read from the
 * object's user data on each call.
 */
#include "comparison/node.h"

#include <algorithm>

#include "dravo60/dravo60.h"
#include "kqhost/data_manager.h"
#include "support/text.h"

namespace KQR::Dravo::Comparison {
namespace {

using dravo_api::Cast;
using dravo_api::Object;
using dravo_api::String;

// The first reference of the preferred application wins. Only an instance falls back to the
// authoring application, and then to the last such reference; other objects without a preferred
// one get null and so no label.
const dravo60::ApplicationRef* chosenApplicationRef(const dravo60::DescriptionObject& object, const char* application) {
    const bool isInstance = object.IsSubClass(dravo60::dravoClassInstance);
    const bool isManaged = isInstance || (DataManager::IsActive() && object.IsSubClass(dravo60::dravoClassOccurrence));
    const char* preferred = isManaged ? managingApplication : application;

    const dravo60::ApplicationRef* fallback = nullptr;
    for (int index = 0; const dravo60::ApplicationRef* reference = object.GetApplicationRef(index); ++index) {
        const String name = reference->GetApplication();
        if (name == preferred) return reference;
        if (isInstance && name == authoringApplication) fallback = reference;
    }
    return fallback;
}

bool saysUnloaded(const Object* child) {
    const auto* userData = Cast<dravo60::UserData>(child);
    for (int index = 0; const dravo60::UserValue* value = userData->GetUserValue(index); ++index) {
        // The first LoadState entry decides, and later ones are not read.
        if (value->GetTitle() == "LoadState") return value->GetValue() == "Unloaded";
    }
    return false;
}

std::string_view orUnknown(const std::optional<String>& text) { return text ? text->View() : "Unknown"; }

}  // namespace

Node::Node(Object& object, const char* application) : object_{&object} {
    const auto* described = Cast<dravo60::DescriptionObject>(&object);
    if (!described) return;
    // An empty name that was set is kept as an empty string, while an unset one stays none and is
    // shown as "Unknown".
    if (String name = described->GetName(); !name.IsEmpty() || described->HasName()) name_ = std::move(name);
    if (const auto* reference = chosenApplicationRef(*described, application)) label_ = reference->GetLabel();
}

std::string Node::shownId() const { return printable(object_->GetId().View()); }

std::string Node::description() const {
    constexpr std::string_view nameTitle = " Name: ";
    constexpr std::string_view labelTitle = " ApplicationRef: ";
    std::string text;
    text.reserve(nameTitle.size() + orUnknown(name_).size() + labelTitle.size() + orUnknown(label_).size());
    text.append(nameTitle);
    appendPrintable(text, orUnknown(name_));
    text.append(labelTitle);
    appendPrintable(text, orUnknown(label_));
    return text;
}

bool Node::isLoaded() const {
    dravo_api::Array<Object*> userData;
    object_->GetElementsByClass("UserData", userData);
    // An object without user data counts as loaded.
    return std::none_of(userData.begin(), userData.end(), saysUnloaded);
}

bool Node::isNameComparable() const { return object_->IsSubClass(dravo60::dravoClassOccurrence) || !isLoaded(); }

}  // namespace KQR::Dravo::Comparison
