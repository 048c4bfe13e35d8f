#include "model/objects.h"

#include "kqhost/error.h"
#include "kqhost/part.h"

const KQR::OM::ClassId PART_partClassId{"part", TAG_dm_part};
const KQR::OM::ClassId SET_setClassId{"set", TAG_dm_entities};

namespace KQR::Model {
namespace {

constexpr OM::ClassId entityPartClass{"entity part", TAG_dm_entities};
constexpr OM::ClassId occurrencePartClass{"occurrence part", TAG_dm_occurrences};
constexpr OM::ClassId instanceClass{"instance", TAG_dm_occurrences};
constexpr OM::ClassId occurrenceClass{"occurrence", TAG_dm_occurrences};
constexpr OM::ClassId partOccurrenceClass{"part occurrence", TAG_dm_occurrences, &occurrenceClass};
constexpr OM::ClassId solidClass{"solid", TAG_dm_entities};
constexpr OM::ClassId featureClass{"feature", TAG_dm_features};
constexpr OM::ClassId arrangementClass{"arrangement", TAG_dm_occurrences};
constexpr OM::ClassId constraintClass{"constraint", TAG_dm_occurrences};
constexpr OM::ClassId datumClass{"datum", TAG_dm_entities};
const OM::ClassId groupClass{"group", TAG_dm_entities, &SET_setClassId};

}  // namespace

Part::Part() : TaggedObject{PART_partClassId} {}
EntityPart::EntityPart() : TaggedObject{entityPartClass} {}
OccurrencePart::OccurrencePart() : OCC_part{occurrencePartClass} {}
Arrangement::Arrangement() : CONFG_configuration{arrangementClass} {}
Constraint::Constraint() : TaggedObject{constraintClass} {}
Instance::Instance() : TaggedObject{instanceClass} {}
Occurrence::Occurrence() : TaggedObject{occurrenceClass} {}
PartOccurrence::PartOccurrence() : Occurrence{partOccurrenceClass} { partOccurrence = GetTag(); }
Solid::Solid() : TaggedObject{solidClass} {}
Feature::Feature() : TaggedObject{featureClass} {}
Datum::Datum(tag_t maker) : TaggedObject{datumClass}, feature{maker} {}
Group::Group() : TaggedObject{groupClass} {}

State& state() {
    // Never destroyed: it holds handlers and loaders whose code may be unloaded before this library is.
    static State& instance = *new State;
    return instance;
}

void raiseInvalidTag(tag_t tag) { ERROR_raise(TAG_error_invalid, "Tag %u names no object of the class needed", tag); }

Entry& entryOf(tag_t tag) {
    const auto found = state().entries.find(tag);
    if (found == state().entries.end()) raiseInvalidTag(tag);
    return found->second;
}

std::vector<tag_t> living(std::vector<tag_t> tags) {
    std::erase_if(tags, [](tag_t tag) { return !TAG_allocated_tag(tag); });
    return tags;
}

void countChange(Part& part) {
    static std::uint64_t changes = 0;
    part.changeCount = ++changes;
}

void adopt(Part& part, std::unique_ptr<OM::TaggedObject> object) {
    const tag_t tag = object->GetTag();
    part.objects.push_back(tag);
    if (dynamic_cast<const Feature*>(object.get())) part.features.push_back(tag);
    if (dynamic_cast<const Group*>(object.get())) part.groups.push_back(tag);
    countChange(part);
    state().entries.emplace(tag, Entry{std::move(object), &part, static_cast<unsigned>(part.objects.size())});
}

}  // namespace KQR::Model
