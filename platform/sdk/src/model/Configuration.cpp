/*
 * Keeps settings as a tree of named nodes, each with a value and a payload, reached by keys whose
 * parts are separated by slashes. Set creates the nodes that a key lacks, while Get only looks.
 * Names and values are stored as attributes of ordinary objects, so the tree uses the same
 * ownership as the rest of the model. Each ConfigurationRef enters itself into one shared list for
 * as long as it lives, and the youngest with a living configuration supplies the active one.
 */
#include "dravo_api/Configuration.h"

#include <algorithm>
#include <new>
#include <vector>

#include "base/immortal.h"
#include "base/text.h"
#include "model/walk.h"
#include "registry/ClassRegistry.h"

namespace dravo_api {
namespace {

bool isKeySeparator(char c) { return c == '/'; }

String attributeOf(const Object& node, const char* name) {
    String text;
    node.GetAttributeValue(name, text);
    return text;
}

Configuration* addNode(Configuration& owner, std::string_view name) {
    auto* node = new Configuration;
    if (!node) throw std::bad_alloc{};
    node->SetOwner(&owner);
    node->SetAttributeValue("name", name);
    return node;
}

// Holds plain pointers, which stay valid because the destructor of each reference takes its own
// out.
auto& activeRefs() { return detail::immortal<std::vector<const ConfigurationRef*>>(); }

}  // namespace

Configuration::Configuration() { InitData(ClassRegistry::configurationClass); }

// On an empty tree, "a/b" creates a and below it b, and only b gets the value. Setting a key again
// overwrites both its value and its payload. The payload is kept as a bare pointer and not freed
// here.
Configuration* Configuration::Set(Key key, const String& value, void* payload) {
    auto* node = this;
    detail::forEachPiece(key, isKeySeparator, [&](std::string_view name) {
        auto* existing = node->child(name);
        node = existing ? existing : addNode(*node, name);
    });
    // A key without any part names no node, and the root itself takes no value this way.
    if (node == this) return nullptr;
    node->SetAttributeValue("value", value);
    node->payload_ = payload;
    return node;
}

Configuration* Configuration::Get(Key key) const {
    const auto* node = this;
    // After the first missing name the node stays null through the remaining ones.
    detail::forEachPiece(key, isKeySeparator,
                         [&](std::string_view name) { node = node ? node->child(name) : nullptr; });
    return node == this ? nullptr : const_cast<Configuration*>(node);
}

String Configuration::GetName() const { return attributeOf(*this, "name"); }

String Configuration::GetValue() const { return attributeOf(*this, "value"); }

String Configuration::GetValue(Key key) const {
    const auto* node = Get(key);
    return node ? node->GetValue() : String{};
}

Configuration* Configuration::child(std::string_view name) const {
    for (auto* object = detail::firstChildOf(*this); object; object = detail::nextSiblingOf(*object)) {
        // The class is checked first, as the cast below depends on it. Of children with equal
        // names the first wins.
        if (object->Is(ClassRegistry::configurationClass) && attributeOf(*object, "name").View() == name) {
            return static_cast<Configuration*>(object);
        }
    }
    return nullptr;
}

ConfigurationRef::ConfigurationRef(Configuration* configuration) : configuration_{configuration} {
    activeRefs().push_back(this);
}

// Erasing by pointer rather than popping the last lets references end in any order.
ConfigurationRef::~ConfigurationRef() { std::erase(activeRefs(), this); }

Configuration* ConfigurationRef::GetActiveConfiguration() {
    const auto youngest = std::find_if(activeRefs().rbegin(), activeRefs().rend(),
                                       [](const auto* ref) { return ref->configuration_.Get() != nullptr; });
    // The result is never null: without a living configuration, callers share one fallback object,
    // so what one of them sets there the others see.
    if (youngest == activeRefs().rend()) return &detail::immortal<Configuration>();
    return static_cast<Configuration*>((*youngest)->configuration_.Get());
}

}  // namespace dravo_api
