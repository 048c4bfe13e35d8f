// A delta is applied in two passes. The first finds, copies and checks all that the second needs, which cannot fail.

#include <optional>
#include <unordered_set>

#include "dravo60/delta/FieldChange.h"
#include "dravo60/delta/payload.h"
#include "dravo60/delta/targets.h"
#include "model/Copier.h"
#include "model/walk.h"

namespace dravo60::delta {
namespace {

using namespace dravo_api;
using namespace dravo_api::detail;

enum class Action { Add, Delete, Replace, ChangeField, MergeUserData };

// One operation made ready for the second pass. The payload is filled for Add, Replace and
// MergeUserData, the change for ChangeField, and a Delete needs neither.
struct Step {
    const DeltaOperation* operation;
    Action action;
    /// Only the target of a deletion can be gone when its turn comes.
    WeakObject target;
    Payload payload{};
    std::optional<FieldChange> change{};
};

// Refuses a class of operation that it does not know, so that the plan fails before the document
// is touched.
Action actionOf(const DeltaOperation& operation) {
    if (Cast<DeltaAdd>(&operation)) return Action::Add;
    if (Cast<DeltaDelete>(&operation)) return Action::Delete;
    if (Cast<DeltaReplace>(&operation)) return Action::Replace;
    const auto* modify = Cast<DeltaModify>(&operation);
    if (!modify) refuse("There is no operation \"" + operation.GetClassName() + "\"");
    // Every other kind of modification goes to FieldChange, whose constructor refuses those it
    // does not know.
    return modify->GetOp() == eDeltaModifyOpTypeModifyUserData ? Action::MergeUserData : Action::ChangeField;
}

// Runs the first pass. It reads the document but changes nothing in it, and the finished steps
// keep no pointer to the planner, which may go once plan has returned.
class Planner {
public:
    Planner(const DRAVODelta& delta, Object& document)
        : delta_{delta}, document_{document}, targets_{findTargets(delta, document)} {
        // A reference inside the delta to one of its external references thereby leads to the real
        // object in the document once it is copied.
        for (const auto& [reference, target] : targets_) copier_.substitute(*reference, *target);
    }

    std::vector<Step> plan() {
        std::vector<Step> steps;
        for (const auto* child = firstChildOf(delta_); child; child = nextSiblingOf(*child)) {
            if (const auto* operation = Cast<DeltaOperation>(child)) steps.push_back(prepare(*operation));
        }
        // This waits until every payload is copied, because an object of one operation may refer
        // to an object that a later operation brings.
        copier_.remapReferences();
        // The checks run in the order of the operations, since removed_ must hold just what the
        // earlier ones take away.
        for (auto& step : steps) check(step);
        return steps;
    }

private:
    Step prepare(const DeltaOperation& operation) {
        Step step{&operation, actionOf(operation), WeakObject{targetOf(operation)}};
        // These two bring no objects along. The change of a field is built later, in check.
        if (step.action == Action::Delete || step.action == Action::ChangeField) return step;
        for (const auto* child = firstChildOf(operation); child; child = nextSiblingOf(*child)) {
            step.payload.push_back(copier_.copy(*child));
        }
        return step;
    }

    const Object* targetOf(const DeltaOperation& operation) const {
        Handle reference;
        operation.GetTargetURI(reference);
        const auto found = targets_.find(reference.GetObject());
        if (found == targets_.end()) {
            refuse("The target \"" + operation.GetTargetURI() + "\" is no external reference of the delta");
        }
        return found->second;
    }

    void check(Step& step) {
        // Nothing has been deleted during planning, so the weak pointer still leads to its object.
        const Object& target = *step.target.Get();
        // A deletion is exempt: if its target has gone with an earlier one, perform skips it.
        if (step.action != Action::Delete && isRemoved(target)) {
            refuse("The target \"" + step.operation->GetTargetURI() + "\" is removed by an earlier operation");
        }
        switch (step.action) {
            // An addition also displaces children, those in a field for one child, so it shares
            // the bookkeeping of Replace.
            case Action::Add: checkAddable(step.payload, target); [[fallthrough]];
            case Action::Replace:
                for (const auto* child : displacedBy(step.payload, target, step.action == Action::Replace)) {
                    removed_.insert(child);
                }
                break;
            case Action::Delete:
                if (&target == &document_) refuse("A delta cannot delete the document");
                removed_.insert(&target);
                break;
            // The copies exist by now, so ids among the new values can be turned into their
            // counterparts.
            case Action::ChangeField: step.change.emplace(*Cast<DeltaModify>(step.operation), target, copier_); break;
            case Action::MergeUserData: break;
        }
    }

    // Whatever is removed takes its subtree along, so a removed owner at any height counts.
    bool isRemoved(const Object& target) const {
        const Object* object = &target;
        while (object && !removed_.contains(object)) object = object->GetOwner();
        return object != nullptr;
    }

    const DRAVODelta& delta_;
    const Object& document_;
    Targets targets_;
    Copier copier_;
    std::unordered_set<const Object*> removed_;
};

void perform(Step& step) {
    Object* target = step.target.Get();
    if (!target) return;
    switch (step.action) {
        case Action::Add: return addPayload(std::move(step.payload), *target);
        case Action::Delete: return delete target;
        case Action::Replace: return replaceByPayload(std::move(step.payload), *target);
        case Action::ChangeField: return step.change->apply(*target);
        case Action::MergeUserData: return mergeUserData(std::move(step.payload), *target);
    }
}

}  // namespace
}  // namespace dravo60::delta

dravo_api::Result dravo60::DRAVODelta::Apply(dravo_api::Object* document) const {
    using dravo_api::detail::rootOf;
    std::vector<delta::Step> steps;
    try {
        // Equal roots mean that the delta lies in the very document it should change, which could
        // then alter or delete the delta while it is read.
        if (!document || &rootOf(*document) == &rootOf(*this)) {
            delta::refuse("A delta needs another document to apply to");
        }
        steps = delta::Planner{*this, *document}.plan();
    } catch (const dravo_api::Exception& refusal) {
        // Only planning can end here, so a failed Result means that no operation has been
        // performed.
        return dravo_api::Result{refusal.GetCode(), refusal.GetMessage()};
    }
    for (auto& step : steps) delta::perform(step);
    return {};
}
