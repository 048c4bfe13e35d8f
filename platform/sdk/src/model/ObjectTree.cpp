// An object's life, its owner and its children.

#include <algorithm>
#include <iterator>

#include "base/text.h"
#include "dravo_api/Object.h"
#include "model/Extras.h"
#include "model/children.h"
#include "model/placement.h"
#include "model/values.h"
#include "model/walk.h"
#include "model/weak.h"
#include "registry/ClassRegistry.h"

namespace dravo_api {

using namespace detail;

namespace {

// An object counts as within itself, and null is within nothing, so a null owner passes the check
// in move().
bool isWithin(const Object* object, const Object& top) {
    while (object && object != &top) object = object->GetOwner();
    return object != nullptr;
}

Result noSuchField(const Object& owner, std::string_view field) {
    return Result{ErrorCodeFailed, concat(owner.GetClassName().View(), " has no element ", field)};
}

// The ids depart while `top` is still linked, because the tree belongs to the root and is reached
// through the owners.
void leaveTree(Object& top) {
    if (auto* tree = Tree::find(top)) forEachInSubtree(top, [&](const Object& object) { tree->depart(object); });
    unlinkFromOwner(top);
}

/// Enters the ids of objects that have just come into a tree. Those that are taken change last, so that a generated id
/// is none that a later object brings along.
void enterTree(Object& top) {
    std::vector<IdIndex::Entry> entries;
    forEachInSubtree(top, [&](Object& object) {
        if (const auto id = idOf(object); !id.empty()) entries.emplace_back(id, object);
    });
    // Without ids there is nothing to enter, so no tree is asked for.
    if (entries.empty()) return;
    auto& tree = Tree::of(top);
    for (auto* clashing : tree.enterAll(entries)) tree.generateId(*clashing);
}

/// A root that gets an owner gives up its tree, but not what was resolved for it.
void dissolveTree(Object& root, const Object& newOwner) {
    auto* extras = findExtras(root);
    if (!extras || !extras->tree) return;
    // Taken out of the extras, the tree ends with this function, and its index with it. The ids
    // are entered again by enterTree() once the root is in its new place.
    const auto tree = std::move(extras->tree);
    if (!tree->holdings.empty()) std::ranges::move(tree->holdings, std::back_inserter(Tree::of(newOwner).holdings));
}

// The steps depend on their order. References are prepared while every object is still in its old
// place; then `top` leaves, is linked to the new owner, and at last enters its ids, so that they
// reach the tree it now belongs to. A `top` without an owner skips leaveTree() and gives up its
// whole tree instead. With a null `owner` it becomes a root, and its ids go into a tree of its
// own.
void moveAcrossTrees(Object& top, Object* owner, int field, Object* next) {
    forEachInSubtree(top, [&](const Object& object) {
        for (const int reference : referenceFieldsOf(object)) ReferenceField{object, reference}.prepareMove(owner);
    });
    if (top.GetOwner()) leaveTree(top);
    if (owner) {
        dissolveTree(top, *owner);
        insertChild(*owner, top, field, next);
    }
    enterTree(top);
}

/// Last among the owner's children, or before `next`.
Result move(Object& object, Object* owner, int field, Object* next = nullptr) {
    // A cycle of owners would keep every walk up to the root from ending.
    if (isWithin(owner, object)) return Result{ErrorCodeFailed, "An object cannot own itself or its owner"};
    // Within one tree no id comes or goes, so relinking is enough. An object without an owner that
    // is given none falls through both branches and succeeds unchanged.
    if (owner && &rootOf(*owner) == &rootOf(object)) {
        unlinkFromOwner(object);
        insertChild(*owner, object, field, next);
    } else if (owner || object.GetOwner()) {
        moveAcrossTrees(object, owner, field, next);
    }
    return {};
}

Result addNewChild(Object& owner, const Placement& placement, Object*& child) {
    child = makeObject(*placement.type).release();
    if (!child) return Result{ErrorCodeFailed, placement.type->GetName() + " cannot be made"};
    appendChild(owner, *child, placement.field);
    return {};
}

Result checkFits(const Object& owner, int field, Key name, const ClassDescriptor& type) {
    if (field < 0) return noSuchField(owner, name);
    // The test above has to come first, as a negative field would index outside the fields.
    const auto& info = owner.GetClassDescriptor()->GetFields()[field];
    if (type.IsSubClass(info.GetClass())) return {};
    return Result{ErrorCodeFailed, info.GetName() + " cannot hold a " + type.GetName()};
}

template <class Test>
Result collectChildren(const Object& owner, Array<Object*>& children, Test test) {
    children.clear();
    for (auto* child = firstChildOf(owner); child; child = nextSiblingOf(*child)) {
        if (test(*child)) children.push_back(child);
    }
    return {};
}

int elementField(const Object& owner, Key name) {
    return owner.GetClassDescriptor()->FindField(name, dravoFieldCategoryElement);
}

}  // namespace

Object::Object() { InitData(ClassRegistry::objectClass); }

// An owned object first takes its subtree's ids out of the tree, while its children are still
// attached. A root skips this, since its tree ends with it. The extras of a root hold that tree,
// so they outlast the descendants. The values go last, because ids are read from them.
Object::~Object() {
    if (data_.owner) leaveTree(*this);
    expireWeakObjects(data_);
    deleteDescendants(*this);
    delete data_.extras;
    values::clear(data_);
}

void Object::InitData(short classId) {
    static const auto& classes = ClassRegistry::get();
    const auto* descriptor = classes.find(classId);
    // An unknown class id falls back to the plain object class, so that the descriptor can be used
    // without a check.
    data_.descriptor = descriptor ? descriptor : classes.find(ClassRegistry::objectClass);
}

String Object::GetElementName() const {
    if (const auto* foreign = foreignNameOf(*this)) return foreign->local;
    // The name depends on the owner's class and the field as well as on the object's own class, so
    // it can change when the object moves.
    return nameElement(data_.owner ? data_.owner->data_.descriptor : nullptr, {data_.descriptor, data_.field}).local;
}

// The nearest document, which may be the object itself. For a part in document B that lies inside
// document A, this is B, while GetDocumentBaseRoot() goes on to the top and answers A.
Object* Object::GetDocument() const {
    auto* object = const_cast<Object*>(this);
    while (object && !object->data_.descriptor->IsDocument()) object = object->data_.owner;
    return object;
}

Object* Object::GetDocumentBaseRoot() const {
    Object* outermost = nullptr;
    for (auto* object = const_cast<Object*>(this); object; object = object->data_.owner) {
        if (object->data_.descriptor->IsDocument()) outermost = object;
    }
    return outermost;
}

Result Object::SetOwner(Object* owner) {
    // Without an owner, or for an unknown element, there is no field to look for, and -1 stands
    // for none.
    const bool fitsAField = owner && !foreignNameOf(*this);
    return move(*this, owner, fitsAField ? fittingField(*owner->data_.descriptor, *data_.descriptor) : -1);
}

Result Object::SetOwner(Object* owner, Key field) {
    // Detaching needs no field, so the name is not even looked up.
    if (!owner) return SetOwner(nullptr);
    const int index = elementField(*owner, field);
    auto result = checkFits(*owner, index, field, *data_.descriptor);
    if (result.Ok()) result = move(*this, owner, index);
    // A field for a single element gives up its former child. The new one was put last, so
    // deleting from the front until one is left spares it. If it was in the field already, moving
    // it leaves the count at 1 and nothing is deleted.
    if (result.Ok() && owner->data_.descriptor->GetFields()[index].GetType() == dravoFieldElement) {
        while (countChildren(*owner, index) > 1) delete childAt(*owner, index, 0);
    }
    return result;
}

Result Object::AddElement(Object* child) {
    return child ? child->SetOwner(this) : Result{ErrorCodeFailed, "No element was given"};
}

Result Object::InsertElement(Object* child, Key field, Object* next) {
    if (!child) return Result{ErrorCodeFailed, "No element was given"};
    // `next` must be another child of this object, because `child` is unlinked before it is put in
    // front of `next`. A null `next` puts it last.
    if (next && (next->data_.owner != this || next == child)) {
        return Result{ErrorCodeFailed, "The element to follow is no other child of this one"};
    }
    const int index = elementField(*this, field);
    const auto fits = checkFits(*this, index, field, *child->data_.descriptor);
    return fits.Ok() ? move(*child, this, index, next) : fits;
}

Result Object::AddElement(Key classKey, Key field, Object*& child) {
    // Cleared first, so that the caller gets null on each failure below.
    child = nullptr;
    const int index = elementField(*this, field);
    if (index < 0) return noSuchField(*this, field);
    // The class key is looked up from the class that declares the field, which may be a base of
    // this object's class.
    const auto* type = ClassDescriptor::Find(classKey, data_.descriptor->GetFields()[index].GetDeclaringClass());
    if (!type) return Result{ErrorCodeFailed, concat("There is no class ", classKey)};
    const auto fits = checkFits(*this, index, field, *type);
    return fits.Ok() ? addNewChild(*this, {type, index}, child) : fits;
}

Result Object::AddChildElement(Key elementName, Object*& child) {
    child = nullptr;
    // The name is tried as a field first and as a class after that, so a field wins where both
    // exist.
    if (const int index = elementField(*this, elementName); index >= 0) {
        return addNewChild(*this, {data_.descriptor->GetFields()[index].GetElementClass(), index}, child);
    }
    const auto* type = ClassDescriptor::Find(elementName, data_.descriptor);
    if (!type) return noSuchField(*this, elementName);
    return addNewChild(*this, {type, fittingField(*data_.descriptor, *type)}, child);
}

Result Object::GetElements(Array<Object*>& children) const {
    return collectChildren(*this, children, [](const Object&) { return true; });
}

Result Object::GetElementsByClass(Key classKey, Array<Object*>& children) const {
    return collectChildren(*this, children, [&](const Object& child) { return child.IsSubClass(classKey); });
}

Result Object::GetElementsByField(Key field, Array<Object*>& children) const {
    // Cleared before the name is looked up, so an unknown field leaves an empty list.
    // DeleteElementsByField() relies on that.
    children.clear();
    const int index = elementField(*this, field);
    if (index < 0) return noSuchField(*this, field);
    return collectChildren(*this, children, [&](const Object& child) { return child.data_.field == index; });
}

Object* Object::GetElement(Key field, int index) const {
    const int position = elementField(*this, field);
    return position < 0 ? nullptr : childAt(*this, position, index);
}

int Object::NumberOfElements(Key field) const {
    const int position = elementField(*this, field);
    return position < 0 ? 0 : countChildren(*this, position);
}

Result Object::DeleteElement(Object* child) {
    if (!child || child->data_.owner != this) return Result{ErrorCodeFailed, "The object is no child of this one"};
    delete child;
    return {};
}

Result Object::DeleteElementsByField(Key field) {
    // Deleting works on a collected list, as a deleted child could no longer lead to its next
    // sibling.
    Array<Object*> children;
    auto result = GetElementsByField(field, children);
    for (auto* child : children) delete child;
    return result;
}

String Object::GetId() const { return idOf(*this); }

// Searches the whole tree that this object is in, so the holder need not be below it.
Object* Object::ResolveId(const String& id) const {
    const auto* tree = Tree::find(*this);
    return tree ? tree->holderOf(id.View()) : nullptr;
}

Result Object::ResolveIdConflict(const Object* other, bool withChildren) {
    if (!other) return Result{ErrorCodeFailed, "No object was given"};
    auto* own = Tree::find(*this);
    const auto* others = Tree::find(*other);
    // Ids are unique within one tree, so a conflict takes two different ones.
    if (!own || !others || own == others) return {};
    const auto resolve = [&](Object& object) {
        // The object on this side gets the new id; if both trees hold "a1", the one in `other`'s
        // tree keeps it.
        if (others->holderOf(idOf(object))) own->generateId(object, others);
    };
    withChildren ? forEachInSubtree(*this, resolve) : resolve(*this);
    return {};
}

}  // namespace dravo_api
