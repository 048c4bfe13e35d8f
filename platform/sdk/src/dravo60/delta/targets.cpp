/*
 * Finds the object of the document behind each external reference of a delta. The names asked for
 * are entered into a table first, then a single walk over the document fills in the objects that
 * bear them, and at last each reference is resolved from the table. Missing and ambiguous names
 * are thus noticed only in the last step, after the whole document has been seen. Its result leads
 * the planner from an operation to its target.
 */
#include "dravo60/delta/targets.h"

#include <map>
#include <string>
#include <utility>

#include "model/walk.h"

namespace dravo60::delta {
namespace {

using namespace dravo_api;

// For 10 references the table is prepared for 40 labels.
constexpr std::size_t bucketsPerLabel = 4;

struct Candidate {
    Object* object = nullptr;
    bool isAmbiguous = false;
};

/// By application and version, where the empty version stands for any.
using CandidatesOfLabel = std::map<std::pair<String, String>, Candidate>;
using Candidates = std::unordered_map<std::string, CandidatesOfLabel>;

std::string labelOf(const ApplicationRef& name) { return std::string{name.GetLabel().View()}; }

// Creates the entry when it is missing. The first round uses this to ask for a name, and the last
// round gets the same entry back with what the search found.
Candidate& candidateFor(const ApplicationRef& name, Candidates& candidates) {
    return candidates[labelOf(name)][{name.GetApplication(), name.GetVersion()}];
}

// Only the first application reference counts; further ones are ignored.
const ApplicationRef& nameOf(const ExternalReference& reference) {
    const auto* name = reference.GetApplicationRef(0);
    if (!name) refuse("The external reference \"" + reference.GetId() + "\" has no application reference");
    return *name;
}

void offer(CandidatesOfLabel& candidates, const CandidatesOfLabel::key_type& key, Object& object) {
    const auto found = candidates.find(key);
    if (found == candidates.end()) return;
    auto& candidate = found->second;
    // Meeting the same object again is harmless, as when it bears two versions of one application
    // and any version will do. A second object makes the candidate ambiguous for good, whatever
    // comes later.
    candidate.isAmbiguous = candidate.isAmbiguous || (candidate.object && candidate.object != &object);
    candidate.object = &object;
}

void search(Object& document, Candidates& candidates) {
    detail::forEachInSubtree(document, [&](Object& object) {
        const auto* name = Cast<ApplicationRef>(&object);
        // A name counts only when it belongs to a DescriptionObject, which is then the object
        // found.
        auto* owner = name ? Cast<DescriptionObject>(object.GetOwner()) : nullptr;
        const auto wanted = owner ? candidates.find(labelOf(*name)) : candidates.end();
        if (wanted == candidates.end()) return;
        // Each name is offered under its own version and under the one that stands for any,
        // because a delta may ask either way. Keys that nobody asked for are dropped by offer.
        offer(wanted->second, {name->GetApplication(), name->GetVersion()}, *owner);
        offer(wanted->second, {name->GetApplication(), ""}, *owner);
    });
}

// A transform of the object's own goes before one that it shares by reference.
Object* transformOf(const Object& object) {
    for (auto* child = detail::firstChildOf(object); child; child = detail::nextSiblingOf(*child)) {
        if (Cast<Transform>(child)) return child;
    }
    Reference shared;
    object.GetAttributeValue("transformRef", shared);
    return Cast<Transform>(shared.GetHandle().GetObject());
}

Object* targetOf(const ExternalReference& reference, Candidates& candidates) {
    const auto& name = nameOf(reference);
    const auto& [object, isAmbiguous] = candidateFor(name, candidates);
    const auto quotedLabel = [&] { return "\"" + name.GetLabel() + "\""; };
    if (!object) refuse("No object has the application reference " + quotedLabel());
    if (isAmbiguous) refuse("Several objects have the application reference " + quotedLabel());

    const String select = reference.GetSelect();
    if (select.IsEmpty()) return object;
    // This is the only selection understood; any other text is refused below rather than ignored.
    auto* selected = select == "Transform[1]" ? transformOf(*object) : nullptr;
    if (!selected) refuse("\"" + select + "\" selects nothing of " + quotedLabel());
    return selected;
}

}  // namespace

Targets findTargets(const DRAVODelta& delta, Object& document) {
    Array<ExternalReference*> references;
    delta.GetExternalReferences(references);
    Candidates candidates;
    // Most labels of a document are not asked for, and in a sparse table they are turned away at an empty bucket.
    candidates.reserve(bucketsPerLabel * references.size());
    // All names must be entered before the search, which passes over labels that are not in the
    // table.
    for (const auto* reference : references) candidateFor(nameOf(*reference), candidates);
    search(document, candidates);

    Targets targets;
    for (const auto* reference : references) targets.emplace(reference, targetOf(*reference, candidates));
    return targets;
}

}  // namespace dravo60::delta
