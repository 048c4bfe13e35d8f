#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "adapters/migrated_components.h"
#include "adapters/user_attributes.h"
#include "kqhost/assembly.h"
#include "kqhost/migration.h"
#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "support/errors.h"
#include "support/handles.h"
#include "support/parts.h"
#include "support/text.h"

namespace KQR::Dravo::Migrated {
namespace {

using dravo_api::String;
using Visitor = std::function<bool(tag_t)>;

void visitTreeOf(tag_t occPart, const Visitor& visit) {
    OCC_apply_to_part_occ_tree(OCC_ask_root_of_occ_part(occPart), visit);
}

void visitInstancesOf(tag_t occPart, const Visitor& visit) {
    std::size_t position = 0;
    while (const tag_t instance = OCC_cycle_instances_of_part(occPart, &position)) visit(instance);
}

/// How long a member that a search found answers for its label.
enum class Keeping {
    /// While it carries the label, as the one occurrence that a search remembers.
    WhileLabelled,
    /// Until the scope's part changes, since another member before it may have been given the label.
    WhileUnchanged,
};

/// Finds the first object with a label among the members of a scope. It remembers all labels that a search passes, or
/// else the references to the components of an assembly would take quadratic time.
class LabelIndex {
public:
    LabelIndex(void (*visitMembers)(tag_t scope, const Visitor&), Keeping keeping)
        : visitMembers_{visitMembers}, keeping_{keeping} {}

    tag_t find(tag_t scope, const String& label) {
        forgetDeletedScopes();
        Labels& labels = scopes_[scope];
        const tag_t remembered = labels.find(label);
        if (keeping_ == Keeping::WhileLabelled && hasAttribute(remembered, migratedId::label, label.View())) {
            return remembered;
        }
        const std::uint64_t changeCount = PART_ask_change_count(PART_ask_part_of_object(scope));
        if (labels.changeCount != changeCount) labels = {search(scope), changeCount};
        return labels.find(label);
    }

private:
    using Members = std::unordered_map<std::string, tag_t>;

    struct Labels {
        tag_t find(const String& label) const {
            const auto found = members.find(label.GetUTF8());
            return found == members.end() ? NULL_TAG : found->second;
        }

        Members members;
        /// Of the scope's part when it was searched. Until that changes, a label that was not met is not there.
        std::uint64_t changeCount = 0;
    };

    /// Only when the scopes have doubled, so that it takes constant time for each.
    void forgetDeletedScopes() {
        if (scopes_.size() < 2 * livingScopes_) return;
        std::erase_if(scopes_, [](const auto& entry) { return !TAG_allocated_tag(entry.first); });
        livingScopes_ = scopes_.size();
    }

    Members search(tag_t scope) const {
        Members members;
        visitMembers_(scope, [&](tag_t member) {
            const auto label = stringAttribute(member, migratedId::label);
            if (label) members.emplace(label->utf8_view(), member);
            return true;
        });
        return members;
    }

    void (*visitMembers_)(tag_t scope, const Visitor&);
    Keeping keeping_;
    std::unordered_map<tag_t, Labels> scopes_;
    std::size_t livingScopes_ = 0;
};

const CONFG_configuration* asArrangement(tag_t tag) { return OM::TagToTypedPointer<CONFG_configuration>(tag); }

void visitArrangement(tag_t arrangement, const Visitor& visit) {
    for (const tag_t partOccurrence : asArrangement(arrangement)->GetPartOccurrences()) {
        if (OCC_is_root_part_occ(partOccurrence)) {
            OCC_apply_to_part_occ_tree(partOccurrence, visit);
        } else {
            visit(partOccurrence);
        }
    }
}

LabelIndex occurrencesByLabel{visitTreeOf, Keeping::WhileLabelled};
LabelIndex arrangedOccurrencesByLabel{visitArrangement, Keeping::WhileUnchanged};
LabelIndex instancesByLabel{visitInstancesOf, Keeping::WhileUnchanged};

}  // namespace

tag_t askOccPartFromTag(const Step& step) {
    if (IsPart(step.current)) return PART_ask_occ_part_of_part(step.current);
    if (OCC_is_part_occurrence(step.current)) return OCC_ask_occ_part_of_part_occ(step.current);
    if (OCC_is_instance(step.current)) return OCC_ask_parent_of_instance(step.current);
    if (const auto* arrangement = asArrangement(step.current)) return arrangement->GetOccPart();
    addError(step.result, "KQVZMIGPRTAdapter: Unsupported object type. Cannot get OCC part");
    return NULL_TAG;
}

tag_t askPartOccTagFromArrng(const Step& step, const String& id) {
    const tag_t found = arrangedOccurrencesByLabel.find(step.current, id);
    if (!found) {
        addError(step.result, "KQVZMIGPRTAdapter: Unable to locate Part OCC tag with id:  %s",
                 printable(id.View()).c_str());
    }
    return found;
}

namespace {

tag_t findInOccPart(const Step& step, LabelIndex& index, const char* kind, const String& id) {
    const tag_t occPart = step.occPart();
    if (occPart == NULL_TAG) return NULL_TAG;
    const tag_t found = index.find(occPart, id);
    if (found) return found;
    addError(step.result, "KQVZMIGPRTAdapter: Unable to locate Part tag for %s with id:  %s", kind,
             printable(id.View()).c_str());
    return NULL_TAG;
}

OM::TaggedObject* findConstraint(tag_t occPart, const String& id) {
    if (OM::TaggedObject* own = OCC_find_constraint_by_migration_id(occPart, id.View())) return own;
    return TAG_ask_pointer_of_tag(OccRegFindConstraintByMigrationId(occPart, id.View()));
}

}  // namespace

tag_t processForPartOccTag(const Step& step, const String& id) {
    return asArrangement(step.current) ? step.arrangedPartOccurrence(id)
                                       : findInOccPart(step, occurrencesByLabel, "OCC", id);
}

tag_t processForInstPartTag(const Step& step, const String& id) {
    return findInOccPart(step, instancesByLabel, "INST", id);
}

tag_t processForArrngTag(const Step& step, const String& id) {
    const auto* occPart = OM::TagToTypedPointer<OCC_part>(step.occPart());
    if (!occPart) return NULL_TAG;
    for (const CONFG_configuration* arrangement : occPart->GetArrangements()) {
        if (equalsIgnoringCase(arrangement->GetName().c_str(), id)) return arrangement->GetTag();
    }
    addError(step.result, "KQVZMIGPRTAdapter: Unable to locate arrangement with ID: %s", printable(id.View()).c_str());
    return NULL_TAG;
}

void processForConstraint(const Step& step, const String& id) {
    const tag_t occPart = step.occPart();
    if (occPart == NULL_TAG || step.fullyLoadedPart() == NULL_TAG) return;
    if (OM::TaggedObject* constraint = findConstraint(occPart, id)) {
        step.found.handles.emplace_back(constraint, handleFormat::hostObject);
    } else {
        addError(step.result, "KQVZMIGPRTAdapter: Unable to locate constraint with ID: %s",
                 printable(id.View()).c_str());
    }
}

}  // namespace KQR::Dravo::Migrated
