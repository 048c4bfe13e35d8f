#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kqhost/assembly.h"
#include "kqhost/entity.h"
#include "kqhost/migration.h"
#include "kqhost/model.h"
#include "kqhost/tag.h"
#include "kqhost/undo.h"
#include "kqhost/unit.h"
#include "kqhost/visualisation.h"

namespace KQR::Model {

/// An index keeps the tag of an object that is removed.
template <class Key>
using Index = std::map<Key, tag_t, std::less<>>;

/// NULL_TAG for a key that the index lacks.
template <class Key, class Wanted>
tag_t tagIn(const Index<Key>& index, const Wanted& key) {
    const auto found = index.find(key);
    return found == index.end() ? NULL_TAG : found->second;
}

struct VisualisationIds final : KQR::Part::QnReferenceManager {
    OM::TaggedObject* LookupVzObjectFromQnRef(std::string_view key, int id) const override;

    Index<std::pair<std::string, int>> objects;
};

struct Part final : OM::TaggedObject {
    Part();

    std::string fileName;
    LoadState state = LoadState::Full;
    PartLoader loader;
    double unitScale = 1;
    /// By measure and id.
    std::map<std::pair<int, std::uint32_t>, KQR::Part::Unit::Type> units;

    /// Everything in the part, itself included; an object's sub-file id is its index plus 1.
    std::vector<tag_t> objects;
    std::vector<tag_t> features;
    std::vector<tag_t> groups;
    int bodyCount = 0;
    std::uint64_t changeCount = 0;

    tag_t rmPart = NULL_TAG;
    tag_t occPart = NULL_TAG;
    tag_t rootOccurrence = NULL_TAG;

    ThreadPaths unresolvedThreads;
    VisualisationIds visualisationIds;
    std::vector<tag_t> migratedBodies;
    Index<std::string> geometryByLabel;
    std::map<tag_t, std::string> geometryTypes;
};

/// Stands for the entities of a part.
struct EntityPart final : OM::TaggedObject {
    EntityPart();
};

/// Stands for the instances and occurrences of a part.
struct OccurrencePart final : OCC_part {
    OccurrencePart();

    tag_t FindPartOccurrence(ThreadKind kind, std::span<const std::string> threads) const override;
    std::vector<const CONFG_configuration*> GetArrangements() const override;

    std::vector<tag_t> instances;
    std::vector<tag_t> arrangements;
    Index<std::pair<ThreadKind, std::string>> instancesByThread;
    Index<std::string> constraintsByMigrationId;
};

struct Arrangement final : CONFG_configuration {
    Arrangement();

    const std::string& GetName() const override { return name; }
    tag_t GetOccPart() const override;
    std::vector<tag_t> GetPartOccurrences() const override;

    std::string name;
    std::vector<tag_t> partOccurrences;
};

struct Constraint final : OM::TaggedObject {
    Constraint();
};

struct Instance final : OM::TaggedObject {
    Instance();

    tag_t child = NULL_TAG;
    Index<tag_t> occurrencesByParent;  ///< In whatever assembly.
};

struct Occurrence : OM::TaggedObject {
    Occurrence();
    explicit Occurrence(const OM::ClassId& classId) : TaggedObject{classId} {}

    int GetEntityType() const override { return RM_ask_entity_type(prototype); }
    int GetEntitySubtype() const override { return RM_ask_entity_subtype(prototype); }

    tag_t prototype = NULL_TAG;
    tag_t partOccurrence = NULL_TAG;
};

struct PartOccurrence final : Occurrence {
    PartOccurrence();

    tag_t instance = NULL_TAG;  ///< NULL_TAG at the root.
    tag_t parent = NULL_TAG;    ///< NULL_TAG at the root.
    std::vector<tag_t> children;
    bool promoted = false;
};

struct Solid final : OM::TaggedObject {
    Solid();

    int GetEntityType() const override { return RM_solid_type; }
    int GetEntitySubtype() const override { return subtype; }

    int subtype = RM_body_subtype;
    int kernelEntity = 0;
    tag_t body = NULL_TAG;
    int bodyId = 0;
};

struct Feature : OM::TaggedObject {
    Feature();

    int GetEntityType() const override { return RM_feature_type; }

    std::string name;
    std::vector<tag_t> solids;
};

struct DatumSystemFeature final : Feature {
    DATUM_CSYS_components_t components{};
};

/// A datum coordinate system, or one of its components.
struct Datum final : OM::TaggedObject {
    explicit Datum(tag_t maker);

    tag_t feature;
};

struct Group final : OM::TaggedObject {
    Group();
};

/// What the host knows of every object, whatever its class.
struct Entry {
    std::unique_ptr<OM::TaggedObject> object;
    Part* part;
    unsigned subFileId;
};

struct State {
    std::unordered_map<tag_t, Entry> entries;
    std::unordered_map<std::string, tag_t> partsByKey;
    std::unordered_map<int, tag_t> solidsByKernelTag;
    std::vector<std::unique_ptr<Undo::Handler>> undoHandlers;
    std::map<std::string, std::string, std::less<>> itemNumbers;

    std::unordered_map<tag_t, std::map<UString, Attr::Attr>> attributes;
    PART_bexa_attr_map_t migratedTitles;
    Index<std::pair<std::string, std::string>> instancesByNGID;
    Index<std::string> instancesByNodeName;
    Index<std::string> partsByNodeName;

    tag_t lastTag = NULL_TAG;
    tag_t workPart = NULL_TAG;
    tag_t activeWorkPart = NULL_TAG;
    tag_t rootPart = NULL_TAG;
    bool updateLocked = false;
    bool dataManagerMode = false;
    bool interopMode = false;
    bool qyAssemblyMode = false;
};

State& state();

[[noreturn]] void raiseInvalidTag(tag_t tag);

/// These two raise TAG_error_invalid.
Entry& entryOf(tag_t tag);

template <class T>
T& get(tag_t tag) {
    T* object = OM::TagToTypedPointer<T>(tag);
    if (!object) raiseInvalidTag(tag);
    return *object;
}

/// Makes the part's change count grow. One count serves all parts and outlives a reset of the model, so a part that
/// gets the tag of an earlier one never answers a count that the earlier one did.
void countChange(Part& part);

void adopt(Part& part, std::unique_ptr<OM::TaggedObject> object);

/// Makes an object in `part`.
template <class T, class... Arguments>
T& add(Part& part, Arguments&&... arguments) {
    auto owner = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T& object = *owner;
    adopt(part, std::move(owner));
    return object;
}

/// `tags` without those of removed objects.
std::vector<tag_t> living(std::vector<tag_t> tags);

/// The same for every spelling of a part file's name, with or without its suffix.
std::string partKey(std::string_view fileName);

}  // namespace KQR::Model
