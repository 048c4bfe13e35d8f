/*
 * Copies subtrees in two phases, because a reference may lead to an object that is copied later.
 * The first phase makes each object with its texts and foreign markup and notes its counterpart.
 * The second goes over the copies that have reference fields and points them at the counterparts.
 * Substitutes entered by the caller are treated just like copies, which is how references can be
 * led to objects that already exist elsewhere.
 */
#include "model/Copier.h"

#include <algorithm>

#include "model/Extras.h"
#include "model/children.h"
#include "model/values.h"
#include "model/walk.h"
#include "xml/Namespaces.h"

namespace dravo_api::detail {
namespace {

// Takes all texts as they are, those of reference fields too; remap puts these right later.
void copyValues(const Object& original, Object& copy) {
    values::Builder texts;
    values::forEach(*original.GetImplementation(), [&](int key, std::string_view text) {
        texts.add(key, text);
        return true;
    });
    texts.moveTo(*copy.GetImplementation());
    copy.GetImplementation()->hasGeneratedId = original.GetImplementation()->hasGeneratedId;
}

bool hasForeignMarkup(const Object& object) {
    const auto* extras = findExtras(object);
    return extras && (extras->foreignName || !extras->foreignAttributes.empty());
}

void copyForeignMarkup(const Object& original, Object& copy) {
    // The line for the attributes reads the extras of the original, which this check has shown to
    // exist.
    if (!hasForeignMarkup(original)) return;
    if (const auto* name = foreignNameOf(original)) extrasOf(copy).foreignName = std::make_unique<XmlName>(*name);
    extrasOf(copy).foreignAttributes = extrasOf(original).foreignAttributes;
}

/// Unknown markup may use a prefix inside a value. Of two declarations, the writer heeds the first.
void inheritPrefixes(const Object& original, Object& copy) {
    // The walk goes from the nearest owner outwards and appends behind the object's own
    // attributes. So if both the object and an ancestor declare a prefix, the object's own
    // declaration comes first and holds.
    for (const auto* owner = original.GetOwner(); owner; owner = owner->GetOwner()) {
        if (!hasForeignMarkup(*owner)) continue;
        for (const auto& attribute : extrasOf(*owner).foreignAttributes) {
            const bool declaresPrefix = attribute.name.prefix == declarationPrefix && !attribute.name.local.empty();
            if (declaresPrefix) extrasOf(copy).foreignAttributes.push_back(attribute);
        }
    }
}

}  // namespace

std::unique_ptr<Object> Copier::copy(const Object& original) {
    std::unique_ptr<Object> top;
    bool isForeign = false;
    forEachInSubtree(original, [&](const Object& object) {
        auto made = copyAlone(object);
        isForeign = isForeign || hasForeignMarkup(object);
        if (&object == &original) {
            top = std::move(made);
        } else {
            // An owner is visited before its children, so its copy is already known here.
            auto& owner = counterpartOf(*object.GetOwner());
            appendChild(owner, *made.release(), object.GetImplementation()->field);
        }
    });
    // The top of the copy loses its ancestors and with them their declarations, which matters only
    // if something in the subtree is foreign.
    if (isForeign) inheritPrefixes(original, *top);
    return top;
}

void Copier::remapReferences() {
    // The list is emptied before the work begins, so a later call handles only copies made since
    // then.
    for (const auto& [original, copy] : std::exchange(referrers_, {})) {
        for (const int field : referenceFieldsOf(*copy)) remap(*original, *copy, field);
    }
}

Object& Copier::counterpartOf(const Object& original) const {
    const auto found = counterparts_.find(&original);
    if (found != counterparts_.end()) return *found->second;
    throw Exception{ErrorCodeFailed, "A reference leads to the " + original.GetClassName() + " \"" + original.GetId() +
                                         "\", which stays behind"};
}

std::unique_ptr<Object> Copier::copyAlone(const Object& original) {
    auto made = makeObject(*original.GetClassDescriptor());
    if (!made) throw Exception{ErrorCodeFailed, original.GetClassName() + " cannot be made"};
    copyValues(original, *made);
    copyForeignMarkup(original, *made);
    substitute(original, *made);
    // The pointer to the copy is a bare one, so the copy has to stay alive until its references
    // are remapped.
    if (!referenceFieldsOf(original).empty()) referrers_.emplace_back(&original, made.get());
    return made;
}

void Copier::remap(const Object& original, Object& copy, int field) const {
    ReferenceField source{original, field};
    ReferenceField destination{copy, field};
    // A field that the original lacks must be absent from the copy as well.
    if (!source.isPresent()) return destination.erase();
    const auto links = source.links();
    // If no entry leads to an object, the text is taken over unchanged and not rebuilt from its
    // links.
    if (std::none_of(links.begin(), links.end(), [&](const Link& link) { return source.targetOf(link); })) {
        return destination.assignText(*source.text());
    }
    Array<Reference> references;
    for (const auto& link : links) {
        const auto* target = source.targetOf(link);
        // Only targets in the original's own document are exchanged. In a list of one id found
        // there and one unknown, the first becomes a reference to the counterpart and the second
        // stays what it was.
        const bool isInSource = target && &rootOf(*target) == &rootOf(original);
        references.push_back(isInSource ? Reference{Handle{&counterpartOf(*target)}} : source.toReference(link));
    }
    destination.assign(references);
}

}  // namespace dravo_api::detail
