#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kqhost/entity.h"
#include "kqhost/model.h"
#include "kqhost/tag.h"
#include "kqhost/undo.h"

namespace KQR::Model {

struct Part final : OM::TaggedObject {
    Part();

    std::string fileName;
    LoadState state = LoadState::Full;
    PartLoader loader;
    double unitScale = 1;

    /// Everything in the part, itself included; an object's sub-file id is its index plus 1.
    std::vector<tag_t> objects;
    int bodyCount = 0;

    tag_t rmPart = NULL_TAG;
    tag_t occPart = NULL_TAG;
    tag_t rootOccurrence = NULL_TAG;
};

/// Stands for the entities of a part.
struct EntityPart final : OM::TaggedObject {
    EntityPart();
};

/// Stands for the instances and occurrences of a part.
struct OccurrencePart final : OM::TaggedObject {
    OccurrencePart();

    std::vector<tag_t> instances;
};

struct Instance final : OM::TaggedObject {
    Instance();

    tag_t child = NULL_TAG;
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
    std::vector<tag_t> children;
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

struct Feature final : OM::TaggedObject {
    Feature();

    int GetEntityType() const override { return RM_feature_type; }

    std::string name;
    std::vector<tag_t> solids;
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

    tag_t workPart = NULL_TAG;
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

void adopt(Part& part, std::unique_ptr<OM::TaggedObject> object);

/// Makes an object in `part`.
template <class T, class... Arguments>
T& add(Part& part, Arguments&&... arguments) {
    auto owner = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T& object = *owner;
    adopt(part, std::move(owner));
    return object;
}

/// The same for every spelling of a part file's name, with or without its suffix.
std::string partKey(std::string_view fileName);

}  // namespace KQR::Model
