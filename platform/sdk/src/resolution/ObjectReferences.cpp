// An object's reference attributes, and following them.

#include <algorithm>
#include <span>

#include "base/text.h"
#include "dravo_api/Sdk.h"
#include "model/Extras.h"
#include "model/fieldText.h"
#include "model/walk.h"
#include "resolution/documents.h"
#include "resolution/resolve.h"

namespace dravo_api {

using namespace detail;

namespace {

/// Answers what `use` answers for the object's reference attribute of that name. An attribute that the class lacks
/// is an error of its own, or else, for `isUnset`, one that is not set.
template <class Use>
Result withField(const Object& object, Key name, Use use, bool isUnset = false) {
    const auto& type = *object.GetClassDescriptor();
    const int index = type.FindField(name, dravoFieldCategoryAttribute);
    if (index < 0) return isUnset ? notSet(name) : noSuchAttribute(type, name);
    // This is an error even for callers that pass isUnset, which only softens the case of a
    // lacking attribute.
    if (!type.GetFields()[index].IsReference()) return Result{ErrorCodeFailed, concat(name, " is no reference")};
    ReferenceField field{object, index};
    return use(field);
}

/// Whether following the link may load something, and so change the list that holds it.
bool mayLeaveDocument(const Link& link) { return link.kind == Link::Kind::External || link.kind == Link::Kind::Bound; }

/// For a reference within the document that has no object.
Result absentTarget(const Reference& reference) {
    const auto text = reference.GetString().View();
    // "#door" and "door" are both reported as the id "door".
    return absentId(text.substr(text.starts_with('#') ? 1 : 0));
}

/// A reference as it was read, which stays valid whatever resolving it does to the holder.
struct Entry {
    Entry(const ReferenceField& field, const Link& link)
        : reference{field.toReference(link)}, isExternal{mayLeaveDocument(link)} {}

    Resolution resolve(const Object& holder, Configuration* configuration, bool keep = false) const {
        // Handles that the reference already has come first, even for an external link, so nothing
        // is loaded for them. The third part of the answer, the registration that keeps the
        // handles, can be set only by resolveExternal.
        if (!reference.GetHandles().empty()) return {{}, reference.GetHandles(), {}};
        if (isExternal) return resolveExternal(reference.GetString(), &holder, configuration, keep);
        return {absentTarget(reference), {}, {}};
    }

    /// Uses the entry up.
    Result resolveInto(Reference& value, const Object& holder, Configuration* configuration) {
        if (!reference.GetHandles().empty()) {
            value = std::move(reference);
            return {};
        }
        auto resolution = resolve(holder, configuration);
        // The value is set even when resolving fails. It then has the reference's text and no
        // handles, and the result tells why.
        value = Reference{reference.GetString(), std::move(resolution.handles)};
        return std::move(resolution.result);
    }

    Reference reference;
    bool isExternal;
};

/// Answers what `use` answers for one entry of a reference attribute, or else `ifNone`.
template <class Use, class IfNone>
Result withEntry(const Object& object, Key name, int index, Use use, IfNone ifNone, bool isUnset = false) {
    return withField(
        object, name,
        [&](ReferenceField& field) {
            const auto* link = field.linkAt(index);
            // The link is copied into an Entry before `use` runs, because resolving may load a
            // document and change the list that the link is in.
            return link ? use(Entry{field, *link}) : ifNone();
        },
        isUnset);
}

Result badIndex() { return Result{ErrorCodeBadIndex, "The index is out of range"}; }

Result takeReference(Entry entry, Reference& value) {
    value = std::move(entry.reference);
    return {};
}

const Object* findTransformChild(const Object& object) {
    const auto* child = firstChildOf(object);
    while (child && !child->IsSubClass("Transform")) child = nextSiblingOf(*child);
    return child;
}

/// The Transform that transformRef leads to within the document, found without building its reference; else null.
const Object* transformInPlace(const Object& object) {
    const auto& type = *object.GetClassDescriptor();
    const int index = type.FindField("transformRef", dravoFieldCategoryAttribute);
    // No error is given here, as the caller goes on to the full resolution, which reports what is
    // wrong.
    if (index < 0 || !type.GetFields()[index].IsReference()) return nullptr;
    const auto* target = ReferenceField{object, index}.soleTargetInPlace();
    return target && target->IsSubClass("Transform") ? target : nullptr;
}

}  // namespace

Result Object::GetAttributeValue(Key name, Reference& value) const {
    const auto take = [&](Entry entry) { return takeReference(std::move(entry), value); };
    // Takes the first entry as it is, without resolving it. On an error `value` keeps what it had.
    return withEntry(*this, name, 0, take, [&] { return notSet(name); });
}

Result Object::GetReference(Key name, int index, Reference& value) const {
    const auto take = [&](Entry entry) { return takeReference(std::move(entry), value); };
    return withEntry(*this, name, index, take, badIndex);
}

Result Object::GetAttributeValue(Key name, Array<Reference>& value) const {
    return withField(*this, name, [&](ReferenceField& field) {
        const auto links = field.links();
        // An empty list is a valid value of a list attribute and gives an empty array. Only a
        // single reference without a link counts as not set, and `value` is then left alone.
        if (links.empty() && !field.info().IsReferenceList()) return notSet(name);
        value.clear();
        value.reserve(links.size());
        for (const auto& link : links) value.push_back(field.toReference(link));
        return Result{};
    });
}

int Object::NumberOfReferences(Key name) const {
    int count = 0;
    // The result is dropped on purpose of the return type: an attribute that is lacking or no
    // reference counts as 0.
    withField(*this, name, [&](ReferenceField& field) {
        count = field.size();
        return Result{};
    });
    return count;
}

int Object::FindReference(Key name, const Object& target) const {
    int index = -1;
    // As the result is dropped, a lacking attribute gives -1 and no error.
    withField(*this, name, [&](ReferenceField& field) {
        index = field.indexOf(target);
        return Result{};
    });
    return index;
}

Result Object::SetReference(Key name, int index, const Reference& value) {
    return withField(*this, name, [&](ReferenceField& field) {
        // Replaces an existing entry only. An index equal to the size is out of range too, so
        // growing a list takes AddAttributeValue.
        return field.linkAt(index) ? field.replace(index, value) : badIndex();
    });
}

Result Object::RemoveReference(Key name, int index) {
    return withField(*this, name, [&](ReferenceField& field) {
        if (!field.linkAt(index)) return badIndex();
        field.remove(index);
        return Result{};
    });
}

Result Object::SetAttributeValue(Key name, const Reference& value) {
    // The single value is passed as a span of one, so it takes the same path as the array
    // overload.
    return withField(*this, name, [&](ReferenceField& field) { return field.assign({&value, 1}); });
}

Result Object::SetAttributeValue(Key name, const Array<Reference>& value) {
    return withField(*this, name, [&](ReferenceField& field) { return field.assign(value); });
}

Result Object::AddAttributeValue(Key name, const Reference& value) {
    return withField(*this, name, [&](ReferenceField& field) { return field.append(value); });
}

Result Object::ResolveAttributeValue(Key name, Reference& value, Configuration* configuration) const {
    const auto resolve = [&](Entry entry) { return entry.resolveInto(value, *this, configuration); };
    // The final true makes a class without this attribute answer "not set", where ResolveReference
    // reports that there is no such attribute.
    return withEntry(
        *this, name, 0, resolve, [&] { return notSet(name); }, true);
}

Result Object::ResolveReference(Key name, int index, Reference& value, Configuration* configuration) const {
    const auto resolve = [&](Entry entry) { return entry.resolveInto(value, *this, configuration); };
    return withEntry(*this, name, index, resolve, badIndex);
}

Result Object::ResolveAttributeValue(Key name, Array<Reference>& value, Configuration* configuration) const {
    // Cleared before any check, so unlike GetAttributeValue this leaves an empty array on an
    // error.
    value.clear();
    // Asked here because withField would report a lacking attribute as an error of its own.
    if (!HasField(name, dravoFieldCategoryAttribute)) return notSet(name);
    std::vector<Entry> entries;
    auto result = withField(*this, name, [&](ReferenceField& field) {
        const auto links = field.links();
        // A list within the document loads nothing, so it is read where it is.
        if (std::ranges::none_of(links, mayLeaveDocument)) {
            // Collects an error for each target that is absent, while the references are all still
            // returned.
            Result absent;
            value.reserve(links.size());
            for (const auto& link : links) {
                const auto& reference = value.emplace_back(field.toReference(link));
                if (reference.GetHandles().empty()) absent.Merge(absentTarget(reference));
            }
            return absent;
        }
        // With at least one link that may load, the whole list is copied first, the links within
        // the document included. Resolving waits until withField has returned, as a load may
        // change the list.
        entries.reserve(links.size());
        for (const auto& link : links) entries.emplace_back(field, link);
        return Result{};
    });
    value.reserve(entries.size());
    // Each entry gets its place even if it fails, so value[i] belongs to link i. When the list was
    // read in place above, there are no entries and this does nothing.
    for (auto& entry : entries) result.Merge(entry.resolveInto(value.emplace_back(), *this, configuration));
    return result;
}

Result Object::ResolveAttribute(Key name, Array<Handle>& handles) const {
    if (!HasField(name, dravoFieldCategoryAttribute)) return notSet(name);
    // A list within the document loads nothing, so it is followed where it is, and costs only the handles.
    Result absent;
    // Tells a list that was followed in place from one that still has to be loaded, as both can
    // come back without an error.
    bool isFollowed = false;
    auto result = withField(*this, name, [&](ReferenceField& field) {
        const auto links = field.links();
        isFollowed = std::ranges::none_of(links, mayLeaveDocument);
        if (!isFollowed) return Result{};
        // Handles are added to those that the caller already has: with 2 present and 3 links, room
        // is made for 5.
        handles.reserve(handles.size() + links.size());
        for (const auto& link : links) {
            if (auto* target = field.targetOf(link)) {
                handles.emplace_back(target);
            } else {
                // The reference is built only for an absent target, as its text is needed for the
                // error.
                absent.Merge(absentTarget(field.toReference(link)));
            }
        }
        return Result{};
    });
    // An error from withField, such as an attribute that is no reference, also ends here, since
    // resolving again would only repeat it.
    if (result.HasError() || isFollowed) {
        result.Merge(absent);
        return result;
    }
    Array<Reference> references;
    result = ResolveAttributeValue(name, references, nullptr);
    // Copied even if some references failed. One without handles adds nothing and one with several
    // adds them all, so positions here need not match those of the links.
    for (const auto& reference : references) std::ranges::copy(reference.GetHandles(), std::back_inserter(handles));
    return result;
}

Pointer Object::MakePointer(const String& uri) const {
    const auto* tree = Tree::find(*this);
    // Relative URIs are resolved against the path of the object's document, or against an empty
    // path if the object has no tree.
    return Pointer{uri}.MakeAbsolute(tree ? tree->origin().GetPath() : String{});
}

Array<Handle> Object::GetKeptHandles() const {
    const auto* kept = data_.extras ? data_.extras->keptHandles.get() : nullptr;
    // A registration that has been closed counts as none, although the object still holds it.
    return kept && kept->isOpen() ? kept->handles() : Array<Handle>{};
}

void Object::SetKeptHandles(const Array<Handle>& handles) {
    // An empty array drops the registration instead of storing an empty one.
    extrasOf(*this).keptHandles = handles.empty() ? nullptr : std::make_shared<Registration>(handles, nullptr, true);
}

Result Object::ResolveKeptHandles(Key name, Array<Handle>& handles, Configuration* configuration) {
    handles = GetKeptHandles();
    // Handles that are not empty prove that extras and keptHandles exist, so both are used
    // unchecked. Handles that are kept but not reusable are resolved afresh.
    if (!handles.empty() && data_.extras->keptHandles->isReusable()) return {};
    // Otherwise an attribute that is not set would return the old handles together with its error.
    handles.clear();
    const auto resolve = [&](const Entry& entry) {
        auto [result, resolved, kept] = entry.resolve(*this, configuration, true);
        handles = std::move(resolved);
        // Handles that came without a registration, such as those the reference already had, get
        // one here, so that GetKeptHandles can answer them later.
        if (!kept && !handles.empty()) kept = std::make_shared<Registration>(handles, nullptr, false);
        // Replaces what was kept before, also after a failure, where a null registration means
        // that nothing is kept any more.
        extrasOf(*this).keptHandles = std::move(kept);
        return result;
    };
    return withEntry(*this, name, 0, resolve, [&] { return notSet(name); });
}

Result ResolveTransform(const Object* object, Transf& transform) {
    transform = {};
    if (!object) return Result{ErrorCodeFailed, "No object was given"};
    // A Transform child wins over transformRef. The reference is first tried within the document,
    // and only if that finds nothing is it resolved in full, which may load a file.
    const auto* source = findTransformChild(*object);
    if (!source) source = transformInPlace(*object);
    if (!source && object->HasField("transformRef", dravoFieldCategoryAttribute)) {
        Reference reference;
        // Whatever is not Ok is passed on as it is, with the transform left at its default.
        if (auto result = object->ResolveAttributeValue("transformRef", reference, nullptr); !result.Ok()) {
            return result;
        }
        source = reference.GetHandle().GetObject();
        if (!source || !source->IsSubClass("Transform")) return Result{ErrorCodeFailed, "transformRef is no Transform"};
    }
    // Having no Transform, or one without content, is no error and leaves the default transform.
    return source && source->HasContent() ? source->GetContent(transform) : Result{};
}

}  // namespace dravo_api
