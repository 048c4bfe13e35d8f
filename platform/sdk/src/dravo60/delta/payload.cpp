/*
 * Places the objects that an operation brings along into the document. Adding and replacing first
 * delete the children that displacedBy picks and then hand each object to its new owner. The
 * planner calls displacedBy too, to foresee those deletions, so both passes must go by the same
 * choice. User data is merged value by value instead, by title. Instances and views meant for a
 * view are put into the graph that owns the view, which is why checkAddable has to pass before
 * addPayload runs.
 */
#include "dravo60/delta/payload.h"

#include <map>
#include <set>
#include <tuple>

#include "dravo60/delta/targets.h"
#include "model/Extras.h"
#include "model/placement.h"
#include "model/walk.h"

namespace dravo60::delta {
namespace {

using namespace dravo_api;
using namespace dravo_api::detail;

/// The class of an object, where each name of an unknown element counts as one.
using Sort = std::tuple<short, std::string_view, std::string_view>;

// The names are views into the object, so a Sort must not outlive it. An object without a foreign
// name is told apart by its class alone.
Sort sortOf(const Object& object) {
    const short classId = object.GetClassDescriptor()->GetClass();
    const auto* name = foreignNameOf(object);
    return name ? Sort{classId, name->namespaceURI, name->local} : Sort{classId, "", ""};
}

/// The field of `owner` for one child that `object` would go to, or -1.
int singleFieldFor(const Object& object, const Object& owner) {
    const auto& type = *owner.GetClassDescriptor();
    const int field = foreignNameOf(object) ? -1 : fittingField(type, *object.GetClassDescriptor());
    return field >= 0 && type.GetFields()[field].GetType() == dravoFieldElement ? field : -1;
}

// A view does not hold instances or other views as children; they belong beside it in its graph.
bool entersGraph(const Object& object, const Object& target) {
    return Cast<StructureRevisionView>(&target) && (Cast<Instance>(&object) || Cast<StructureRevisionView>(&object));
}

// The unique pointer lets go only after the owner is set, and from then on the object belongs to
// that owner.
Object& attach(std::unique_ptr<Object> object, Object& owner) {
    object->SetOwner(&owner);
    return *object.release();
}

void makeWayFor(const Payload& payload, const Object& target, bool replacing) {
    // The list is complete before the first deletion, so the walk over the siblings never steps on
    // a deleted child.
    for (const auto* child : displacedBy(payload, target, replacing)) delete child;
}

UserData* userDataOfType(const Object& owner, const String& type) {
    for (auto* child = firstChildOf(owner); child; child = nextSiblingOf(*child)) {
        auto* data = Cast<UserData>(child);
        if (data && data->GetType() == type) return data;
    }
    return nullptr;
}

void supersede(UserValue*& slot, UserValue& value) {
    const bool inheritsType =
        slot->HasField("type", dravoFieldCategoryAttribute) && !value.HasField("type", dravoFieldCategoryAttribute);
    // The type must be taken over before the next line deletes the old value.
    if (inheritsType) value.SetAttributeValue("type", slot->GetType().ToString());
    delete std::exchange(slot, &value);
}

void mergeValues(const UserData& source, UserData& destination) {
    Array<UserValue*> merged;
    destination.GetUserValues(merged);
    std::map<String, std::size_t> positions;
    // Of several values with the same title, emplace keeps the position of the first, so that is
    // the one to be replaced.
    for (std::size_t index = 0; index < merged.size(); ++index) positions.emplace(merged[index]->GetTitle(), index);

    Array<UserValue*> incoming;
    source.GetUserValues(incoming);
    for (auto* value : incoming) {
        // The size is read before the push, so it is the index that a new value gets. With titles
        // A and B in place, an incoming B replaces index 1 and an incoming C is noted at 2 and
        // appended there. A title that comes in twice ends with its later value.
        const auto [position, isNew] = positions.emplace(value->GetTitle(), merged.size());
        isNew ? merged.push_back(value) : supersede(merged[position->second], *value);
    }
    // Each becomes the last child in its turn, so a new value ends up where the old one stood.
    for (auto* value : merged) value->SetOwner(&destination);
}

}  // namespace

std::vector<Object*> displacedBy(const Payload& payload, const Object& target, bool replacing) {
    std::set<Sort> sorts;
    std::set<int> fields;
    for (const auto& object : payload) {
        if (replacing) sorts.insert(sortOf(*object));
        if (const int field = singleFieldFor(*object, target); field >= 0) fields.insert(field);
    }
    std::vector<Object*> displaced;
    // An empty payload displaces nothing, even when replacing.
    if (sorts.empty() && fields.empty()) return displaced;
    for (auto* child = firstChildOf(target); child; child = nextSiblingOf(*child)) {
        if (sorts.contains(sortOf(*child)) || fields.contains(child->GetImplementation()->field)) {
            displaced.push_back(child);
        }
    }
    return displaced;
}

void checkAddable(const Payload& payload, const Object& target) {
    // Inside a graph everything can be placed. Elsewhere only instances and views aimed at a view
    // are refused, for lack of a graph to take them.
    if (Cast<InstanceGraph>(target.GetOwner())) return;
    for (const auto& object : payload) {
        if (entersGraph(*object, target)) refuse("The view \"" + target.GetId() + "\" lies in no instance graph");
    }
}

void addPayload(Payload payload, Object& target) {
    makeWayFor(payload, target, false);
    auto* view = Cast<StructureRevisionView>(&target);
    for (auto& object : payload) {
        // The owner exists here, because checkAddable has refused such objects for a view outside
        // a graph.
        auto& owner = entersGraph(*object, target) ? *target.GetOwner() : target;
        auto* instance = Cast<Instance>(&attach(std::move(object), owner));
        // The instance now lies in the graph, so the view needs a reference to show it.
        if (view && instance) view->AddInstanceRef(instance);
    }
}

void replaceByPayload(Payload payload, Object& target) {
    makeWayFor(payload, target, true);
    for (auto& object : payload) attach(std::move(object), target);
}

void mergeUserData(Payload payload, Object& target) {
    for (auto& object : payload) {
        const auto* data = Cast<UserData>(object.get());
        // Anything else stays in the payload and is freed with it.
        if (!data) continue;
        // Of two incoming user data of one type, the second finds the first already attached and
        // is merged into it.
        if (auto* existing = userDataOfType(target, data->GetType())) {
            mergeValues(*data, *existing);
        } else {
            attach(std::move(object), target);
        }
    }
}

}  // namespace dravo60::delta
