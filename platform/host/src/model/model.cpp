#include "kqhost/model.h"

#include <utility>

#include "kernel/entities.h"
#include "kernel/errors.h"
#include "model/objects.h"

namespace KQR::Model {
namespace {

constexpr std::pair<int, int> subtypesByKernelClass[] = {{kernel::faceClass, RM_face_subtype},
                                                         {kernel::edgeClass, RM_edge_subtype},
                                                         {kernel::vertexClass, RM_vertex_subtype}};

void attach(PartOccurrence& occurrence, PartOccurrence& parent, Instance& instance) {
    occurrence.parent = parent.GetTag();
    occurrence.instance = instance.GetTag();
    parent.children.push_back(occurrence.GetTag());
    instance.occurrencesByParent[parent.GetTag()] = occurrence.GetTag();
}

/// An occurrence, in `assembly`, of the tree below `original`.
PartOccurrence& copyTree(Part& assembly, const PartOccurrence& original) {
    auto& copy = add<PartOccurrence>(assembly);
    copy.prototype = original.prototype;
    for (const tag_t tag : original.children) {
        const auto& child = get<PartOccurrence>(tag);
        attach(copyTree(assembly, child), copy, get<Instance>(child.instance));
    }
    return copy;
}

void removeOccurrencesOf(const Instance& instance) {
    while (!instance.occurrencesByParent.empty()) remove(instance.occurrencesByParent.begin()->second);
}

void detach(const PartOccurrence& occurrence) {
    std::erase(get<PartOccurrence>(occurrence.parent).children, occurrence.GetTag());
    get<Instance>(occurrence.instance).occurrencesByParent.erase(occurrence.parent);
    while (!occurrence.children.empty()) remove(occurrence.children.back());
}

Solid& addSolidOf(Part& part, int kernelEntity) {
    auto& solid = add<Solid>(part);
    solid.kernelEntity = kernelEntity;
    state().solidsByKernelTag[kernelEntity] = solid.GetTag();
    return solid;
}

void addTopologySolids(Part& part, tag_t body, const std::vector<int>& kernelEntities) {
    for (const int entity : kernelEntities) {
        for (const auto& [entityClass, subtype] : subtypesByKernelClass) {
            if (kernel::store().get(entity).entityClass != entityClass) continue;
            Solid& solid = addSolidOf(part, entity);
            solid.subtype = subtype;
            solid.body = body;
        }
    }
}

}  // namespace

void reset() {
    state() = {};
    kernel::store() = {};
}

tag_t createPart(std::string_view fileName, LoadState loadState, PartLoader loader) {
    auto owner = std::make_unique<Part>();
    Part& part = *owner;
    adopt(part, std::move(owner));
    part.fileName = fileName;
    part.state = loadState;
    part.loader = std::move(loader);
    part.rmPart = add<EntityPart>(part).GetTag();
    part.occPart = add<OccurrencePart>(part).GetTag();
    auto& root = add<PartOccurrence>(part);
    root.prototype = part.GetTag();
    part.rootOccurrence = root.GetTag();
    state().partsByKey[partKey(fileName)] = part.GetTag();
    return part.GetTag();
}

LoadState loadStateOf(tag_t part) { return get<Part>(part).state; }

void setUnitScale(tag_t part, double scale) { get<Part>(part).unitScale = scale; }

Component addComponent(tag_t assembly, tag_t child) {
    Part& parent = get<Part>(assembly);
    PartOccurrence& occurrence = copyTree(parent, get<PartOccurrence>(rootOccurrenceOf(child)));
    auto& instance = add<Instance>(parent);
    instance.child = child;
    attach(occurrence, get<PartOccurrence>(parent.rootOccurrence), instance);
    get<OccurrencePart>(parent.occPart).instances.push_back(instance.GetTag());
    return {instance.GetTag(), occurrence.GetTag()};
}

tag_t rootOccurrenceOf(tag_t part) { return get<Part>(part).rootOccurrence; }

std::vector<tag_t> childrenOf(tag_t partOccurrence) { return get<PartOccurrence>(partOccurrence).children; }

tag_t addOccurrence(tag_t partOccurrence, tag_t prototype) {
    if (entryOf(prototype).part->GetTag() != get<PartOccurrence>(partOccurrence).prototype) raiseInvalidTag(prototype);
    auto& occurrence = add<Occurrence>(*entryOf(partOccurrence).part);
    occurrence.prototype = prototype;
    occurrence.partOccurrence = partOccurrence;
    return occurrence.GetTag();
}

tag_t addSolid(tag_t partTag, int kernelBody) {
    Part& part = get<Part>(partTag);
    std::vector<int> dependents;
    if (kernel::guarded([&] { dependents = kernel::store().get<kernel::Body>(kernelBody).dependents(); })) {
        return NULL_TAG;
    }
    Solid& body = addSolidOf(part, kernelBody);
    body.body = body.GetTag();
    body.bodyId = ++part.bodyCount;
    addTopologySolids(part, body.GetTag(), dependents);
    return body.GetTag();
}

tag_t addFeature(tag_t part, std::string name, std::vector<tag_t> solids) {
    auto& feature = add<Feature>(get<Part>(part));
    feature.name = std::move(name);
    feature.solids = std::move(solids);
    return feature.GetTag();
}

void remove(tag_t object) {
    Part& part = *entryOf(object).part;
    if (object == part.GetTag() || object == part.rmPart || object == part.occPart) raiseInvalidTag(object);
    if (const auto* instance = OM::TagToTypedPointer<Instance>(object)) removeOccurrencesOf(*instance);
    if (const auto* occurrence = OM::TagToTypedPointer<PartOccurrence>(object)) detach(*occurrence);
    if (const auto* solid = OM::TagToTypedPointer<Solid>(object)) state().solidsByKernelTag.erase(solid->kernelEntity);
    state().attributes.erase(object);
    state().entries.erase(object);
    countChange(part);
}

void setActiveWorkPart(tag_t part) { state().activeWorkPart = part; }

void setDataManagerMode(bool active) { state().dataManagerMode = active; }

void setInteropMode(bool active) { state().interopMode = active; }

void setQYAssemblyMode(bool active) { state().qyAssemblyMode = active; }

bool isUpdateLocked() { return state().updateLocked; }

std::vector<int> receiveParts(std::string_view transmitText) {
    std::vector<int> parts;
    kernel::guarded([&] { parts = kernel::receive(transmitText, kernel::textFormat); });
    return parts;
}

void limitNewKernelEntities(int count) { kernel::store().tagLimit = kernel::store().nextTag() + count; }

std::size_t receiveCount() { return kernel::store().receiveCount; }

std::vector<int> kernelEntities(int entityClass) {
    std::vector<int> tags = kernel::store().tagsFrom(0);
    std::erase_if(tags, [&](int tag) { return kernel::store().get(tag).entityClass != entityClass; });
    return tags;
}

std::optional<std::array<double, 3>> colourOf(int kernelEntity) {
    const kernel::Entity* entity = kernel::store().find(kernelEntity);
    return entity ? entity->colour : std::nullopt;
}

std::optional<double> translucencyOf(int kernelEntity) {
    const kernel::Entity* entity = kernel::store().find(kernelEntity);
    return entity ? entity->translucency : std::nullopt;
}

}  // namespace KQR::Model
