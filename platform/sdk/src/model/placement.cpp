#include "model/placement.h"

#include <optional>
#include <tuple>

#include "registry/ClassRegistry.h"

namespace dravo_api::detail {
namespace {

std::optional<int> stepsToBase(const ClassDescriptor& derived, const ClassDescriptor* base) {
    int steps = 0;
    for (const auto* current = &derived; current; current = current->GetBase(), ++steps) {
        if (current == base) return steps;
    }
    return std::nullopt;
}

/// A schema may declare a child's element itself, or refer to the one of the child's schema.
int fieldNamed(const ClassDescriptor& owner, std::string_view namespaceURI, std::string_view local) {
    const int index = owner.FindField(local, dravoFieldCategoryElement);
    if (index < 0) return -1;
    const auto& field = owner.GetFields()[index];
    const bool inNamespace = field.GetDeclaringClass()->GetNamespaceURI().View() == namespaceURI ||
                             field.GetElementClass()->GetNamespaceURI().View() == namespaceURI;
    return inNamespace && field.GetName().View() == local ? index : -1;
}

ElementName nameOfField(const FieldInfo& field) {
    const bool isClassName = field.GetName() == field.GetElementClass()->GetName();
    return {isClassName ? field.GetElementClass() : field.GetDeclaringClass(), field.GetName().View()};
}

}  // namespace

int fittingField(const ClassDescriptor& owner, const ClassDescriptor& child) {
    int best = -1;
    std::tuple<int, bool, int> bestRank;
    for (int index = 0; index < std::ssize(owner.GetFields()); ++index) {
        const auto& field = owner.GetFields()[index];
        const auto steps = field.IsElement() ? stepsToBase(child, field.GetElementClass()) : std::nullopt;
        if (!steps) continue;
        const bool hasRoleName = field.GetName() != field.GetElementClass()->GetName();
        const std::tuple rank{*steps, hasRoleName, stepsToBase(owner, field.GetDeclaringClass()).value_or(0)};
        if (best < 0 || rank < bestRank) std::tie(best, bestRank) = std::tie(index, rank);
    }
    return best;
}

Placement placeElement(const ClassDescriptor* owner, std::string_view namespaceURI, std::string_view local,
                       const ClassDescriptor* declaredType) {
    const int field = owner ? fieldNamed(*owner, namespaceURI, local) : -1;
    const auto* named =
        field >= 0 ? owner->GetFields()[field].GetElementClass() : ClassRegistry::get().findByName(namespaceURI, local);
    if (!named || (declaredType && !declaredType->IsSubClass(named->GetClass()))) return {};
    const auto* type = declaredType ? declaredType : named;
    return {type, field >= 0 || !owner ? field : fittingField(*owner, *type)};
}

ElementName nameElement(const ClassDescriptor* owner, const Placement& placement) {
    const auto& type = *placement.type;
    const auto* field = placement.field < 0 ? nullptr : &owner->GetFields()[placement.field];
    if (field && field->GetElementClass() == &type) return nameOfField(*field);
    ElementName name{&type, type.GetName().View()};
    if (placeElement(owner, type.GetNamespaceURI().View(), name.local, nullptr) == placement) return name;
    if (field) name = nameOfField(*field);
    name.needsType = true;
    return name;
}

}  // namespace dravo_api::detail
