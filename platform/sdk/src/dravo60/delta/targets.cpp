#include "dravo60/delta/targets.h"

#include <string>

#include "base/text.h"
#include "model/walk.h"

namespace dravo60::delta {
namespace {

using namespace dravo_api;

struct Candidate {
    Object* object = nullptr;
    bool isAmbiguous = false;
};

/// By the key of an application reference.
using Candidates = std::unordered_map<std::string, Candidate>;

/// No text of a document holds a zero byte.
std::string keyInAnyVersion(const ApplicationRef& name) {
    constexpr std::string_view separator{"\0", 1};
    return detail::concat(name.GetApplication().View(), separator, name.GetLabel().View(), separator);
}

std::string keyOf(const ApplicationRef& name) { return keyInAnyVersion(name).append(name.GetVersion().View()); }

const ApplicationRef& nameOf(const ExternalReference& reference) {
    const auto* name = reference.GetApplicationRef(0);
    if (!name) refuse("The external reference \"" + reference.GetId() + "\" has no application reference");
    return *name;
}

void offer(Candidates& candidates, const std::string& key, Object& object) {
    const auto found = candidates.find(key);
    if (found == candidates.end()) return;
    auto& candidate = found->second;
    candidate.isAmbiguous = candidate.isAmbiguous || (candidate.object && candidate.object != &object);
    candidate.object = &object;
}

void search(Object& document, Candidates& candidates) {
    detail::forEachInSubtree(document, [&](Object& object) {
        const auto* name = Cast<ApplicationRef>(&object);
        auto* owner = Cast<DescriptionObject>(object.GetOwner());
        if (!name || !owner) return;
        auto key = keyInAnyVersion(*name);
        offer(candidates, key, *owner);
        offer(candidates, key.append(name->GetVersion().View()), *owner);
    });
}

Object* transformOf(const Object& object) {
    for (auto* child = detail::firstChildOf(object); child; child = detail::nextSiblingOf(*child)) {
        if (Cast<Transform>(child)) return child;
    }
    Reference shared;
    object.GetAttributeValue("transformRef", shared);
    return Cast<Transform>(shared.GetHandle().GetObject());
}

Object* targetOf(const ExternalReference& reference, const Candidates& candidates) {
    const auto& name = nameOf(reference);
    const auto& [object, isAmbiguous] = candidates.at(keyOf(name));
    const auto quotedLabel = [&] { return "\"" + name.GetLabel() + "\""; };
    if (!object) refuse("No object has the application reference " + quotedLabel());
    if (isAmbiguous) refuse("Several objects have the application reference " + quotedLabel());

    const String select = reference.GetSelect();
    if (select.IsEmpty()) return object;
    auto* selected = select == "Transform[1]" ? transformOf(*object) : nullptr;
    if (!selected) refuse("\"" + select + "\" selects nothing of " + quotedLabel());
    return selected;
}

}  // namespace

Targets findTargets(const DRAVODelta& delta, Object& document) {
    Array<ExternalReference*> references;
    delta.GetExternalReferences(references);
    Candidates candidates;
    for (const auto* reference : references) candidates.try_emplace(keyOf(nameOf(*reference)));
    search(document, candidates);

    Targets targets;
    for (const auto* reference : references) targets.emplace(reference, targetOf(*reference, candidates));
    return targets;
}

}  // namespace dravo60::delta
