#include "registry/ClassRegistry.h"

#include <algorithm>

#include "base/immortal.h"
#include "dravo_api/Configuration.h"

namespace dravo_api {
namespace {

class PlainObject final : public Object {};

template <class Index>
const ClassDescriptor* findIn(const Index& index, std::string_view namespaceURI, std::string_view name) {
    const auto named = index.find(name);
    if (named == index.end()) return nullptr;
    const auto found = std::find_if(named->second.rbegin(), named->second.rend(), [&](const auto* candidate) {
        return candidate->GetNamespaceURI().View() == namespaceURI;
    });
    return found == named->second.rend() ? nullptr : *found;
}

}  // namespace

ClassRegistry::ClassRegistry() {
    addOwn("Object", []() -> Object* { return new PlainObject; }).linked_ = true;

    auto& configuration = addOwn("Configuration", []() -> Object* { return new Configuration; });
    configuration.RegisterField("name", dravoFieldString);
    configuration.RegisterField("value", dravoFieldString);
    configuration.RegisterField("Configuration", dravoFieldElementList);
    configuration.SetFieldClass("Configuration", "Configuration");
    link();
}

ClassRegistry& ClassRegistry::get() { return detail::immortal<ClassRegistry>(); }

void ClassRegistry::add(const LinkNode* source, LinkNode::Callback describe) {
    auto descriptor = makeDescriptor();
    ClassRegistrationContext context{.descriptor = descriptor.get()};
    if (describe(&context)) bySource_[source] = {&adopt(std::move(descriptor)), context.classId};
}

void ClassRegistry::link() {
    for (const auto& descriptor : classes_) link(*descriptor);
}

void ClassRegistry::withdraw(const LinkNode* source) {
    const auto entry = bySource_.extract(source);
    if (!entry) return;
    entry.mapped().descriptor->SetMakeFunction(nullptr);
    if (entry.mapped().classId) *entry.mapped().classId = dravoClassUnregistered;
}

const ClassDescriptor* ClassRegistry::findByKey(std::string_view key, const ClassDescriptor* user) const {
    if (const auto colon = key.rfind(':'); colon != key.npos) {
        return findByName(key.substr(0, colon), key.substr(colon + 1));
    }
    if (const auto* own = user ? findByName(user->GetNamespaceURI().View(), key) : nullptr) return own;
    if (const auto* core = findByName(coreNamespaceURI, key)) return core;
    const auto named = byName_.find(key);
    return named == byName_.end() ? nullptr : named->second.front();
}

const ClassDescriptor* ClassRegistry::findByName(std::string_view namespaceURI, std::string_view name) const {
    return findIn(byName_, namespaceURI, name);
}

const ClassDescriptor* ClassRegistry::findBySchemaName(std::string_view namespaceURI, std::string_view name) const {
    return findIn(bySchemaName_, namespaceURI, name);
}

std::unique_ptr<ClassDescriptor> ClassRegistry::makeDescriptor() const {
    return std::make_unique<ClassDescriptor>(static_cast<short>(classes_.size()));
}

ClassDescriptor& ClassRegistry::adopt(std::unique_ptr<ClassDescriptor> descriptor) {
    auto& adopted = *classes_.emplace_back(std::move(descriptor));
    byName_[adopted.GetName().View()].push_back(&adopted);
    bySchemaName_[adopted.GetSchemaName().View()].push_back(&adopted);
    return adopted;
}

ClassDescriptor& ClassRegistry::addOwn(const char* name, ClassDescriptor::MakeFunction make) {
    auto descriptor = makeDescriptor();
    descriptor->SetName(name);
    descriptor->SetSchemaName(String{name} + "Type");
    descriptor->SetNamespace(coreNamespaceURI, "");
    descriptor->SetMakeFunction(make);
    return adopt(std::move(descriptor));
}

void ClassRegistry::link(ClassDescriptor& descriptor) {
    if (std::exchange(descriptor.linked_, true)) return;
    const auto classOrObject = [&](const String& key) -> ClassDescriptor& {
        const auto* found = findByKey(key.View(), &descriptor);
        return *classes_[found ? found->GetClass() : objectClass];
    };
    for (auto& field : descriptor.fields_) {
        if (field.IsElement()) field.elementClass_ = &classOrObject(field.GetClassKey());
    }
    auto& base = classOrObject(descriptor.GetBaseClass());
    link(base);
    // Only in a circle of bases is a linked class still without one.
    descriptor.inherit(base.GetBase() ? base : *classes_[objectClass]);
}

}  // namespace dravo_api
