#pragma once

#include <cstdint>
#include <type_traits>

#include "dravo_api/Allocator.h"
#include "dravo_api/Array.h"
#include "dravo_api/ClassDescriptor.h"
#include "dravo_api/Geometry.h"
#include "dravo_api/Handle.h"
#include "dravo_api/Pointer.h"
#include "dravo_api/Reference.h"
#include "dravo_api/Result.h"
#include "dravo_api/String.h"

namespace dravo_api {

class Configuration;

namespace detail {
struct Extras;
}

/// All that an object holds. Only the SDK reads and writes it.
struct ClassData {
    const ClassDescriptor* descriptor = nullptr;
    Object* owner = nullptr;
    Object* firstChild = nullptr;
    Object* next = nullptr;
    /// The first child's is the last child.
    Object* previous = nullptr;
    /// The texts of attributes and content, in one block.
    char* values = nullptr;
    /// What few objects need.
    detail::Extras* extras = nullptr;
    std::uint32_t weakSlot = 0;
    /// The owner's field that holds the object, or -1.
    std::int16_t field = -1;
    bool hasGeneratedId = false;
};

enum dravoTraverseResult : int { dravoTraverseContinue = 0, dravoTraverseSkipChildren = 1, dravoTraverseStop = 2 };

/// What Object::Traverse calls for each object. It may change and delete objects.
class DRAVO_SDK_API TraverseContext {
public:
    virtual ~TraverseContext() = default;
    virtual dravoTraverseResult Visit(Object* object) = 0;

    /// Whether the walk goes on into the documents that URI attributes lead to, each once. On at first.
    void SetFollowURI(bool follow) { followURI_ = follow; }
    bool GetFollowURI() const { return followURI_; }

private:
    bool followURI_ = true;
};

/// An element of a document. It owns its children; deleting it takes it out of its owner and out of every reference.
/// An element of a class that nobody registered is a plain Object that keeps its name, attributes and text.
class DRAVO_SDK_API Object : public Allocator {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ClassData* GetImplementation() const { return &data_; }

    /// @name Class

    const ClassDescriptor* GetClassDescriptor() const { return data_.descriptor; }
    const String& GetClassName() const { return data_.descriptor->GetName(); }
    /// The name under which it is saved: its field's, or its class's where that leads back to the field.
    String GetElementName() const;
    bool Is(short classId) const { return data_.descriptor->GetClass() == classId; }
    bool IsSubClass(short classId) const { return data_.descriptor->IsSubClass(classId); }
    bool IsSubClass(Key classKey) const { return data_.descriptor->IsSubClass(classKey); }

    /// @name Attributes and content
    ///
    /// An absent attribute reads as its default; without one the read fails with code 2, as does the read of a
    /// malformed value. A failed read leaves its output alone. A write fails with code 2, and changes nothing, when
    /// the class has no such field or the value is not of its type. Logicals are read and written as int.

    /// Whether the object itself holds a value, or a child, in that field. A default does not count.
    bool HasField(Key name, int categories) const;

    Result GetAttributeValue(Key name, String& value) const;
    Result GetAttributeValue(Key name, int& value) const;
    Result GetAttributeValue(Key name, double& value) const;
    Result GetAttributeValue(Key name, Array<int>& value) const;
    Result GetAttributeValue(Key name, Array<double>& value) const;
    Result GetAttributeValue(Key name, Vector& value) const;
    Result SetAttributeValue(Key name, const String& value);
    Result SetAttributeValue(Key name, int value);
    Result SetAttributeValue(Key name, double value);
    Result SetAttributeValue(Key name, const Array<int>& value);
    Result SetAttributeValue(Key name, const Array<double>& value);
    Result SetAttributeValue(Key name, const Vector& value);
    Result ResetAttributeValue(Key name);

    bool HasContent() const;
    Result GetContent(String& value) const;
    Result GetContent(int& value) const;
    Result GetContent(double& value) const;
    Result GetContent(Array<int>& value) const;
    Result GetContent(Array<double>& value) const;
    Result GetContent(Transf& value) const;
    /// The empty text takes the content away.
    Result SetContent(const String& value);
    Result SetContent(int value);
    Result SetContent(double value);
    Result SetContent(const Array<int>& value);
    Result SetContent(const Array<double>& value);
    Result SetContent(const Transf& value);

    /// The attribute "description", which any object can carry.
    String GetObjectDescription() const;
    Result SetObjectDescription(const String& description);

    /// @name Ids
    ///
    /// Only an IdObject has one. Writing "id" fails with code 5 when another object of the document has that id.

    /// Empty when it has none.
    String GetId() const;
    /// The object of that id in this object's document, or null.
    Object* ResolveId(const String& id) const;
    /// Renames this object, and with `withChildren` those below it, where `other`'s document has the same id.
    /// References follow.
    Result ResolveIdConflict(const Object* other, bool withChildren);

    /// @name References
    ///
    /// A reference into the same document comes with its object even unresolved. An absent list reads as empty.
    /// The object of a reference that is written needs no id or owner yet. Output arrays are replaced.

    Result GetAttributeValue(Key name, Reference& value) const;
    Result GetAttributeValue(Key name, Array<Reference>& value) const;
    Result SetAttributeValue(Key name, const Reference& value);
    Result SetAttributeValue(Key name, const Array<Reference>& value);
    /// Appends to a list in constant time; sets a single reference.
    Result AddAttributeValue(Key name, const Reference& value);

    /// In constant time on average. An index out of range gives code 16.
    int NumberOfReferences(Key name) const;
    Result GetReference(Key name, int index, Reference& value) const;
    Result ResolveReference(Key name, int index, Reference& value, Configuration* configuration) const;
    /// The other entries stay what they are. Without its last entry, a list is still present.
    Result SetReference(Key name, int index, const Reference& value);
    Result RemoveReference(Key name, int index);
    /// The index of the first entry that comes with `target`, or -1.
    int FindReference(Key name, const Object& target) const;

    /// Follow references, also out of the document and through adapters; of a list, every entry that can be. The
    /// handles live as long as this object's document. An absent attribute gives code 2, an absent id code 5.
    Result ResolveAttributeValue(Key name, Reference& value, Configuration* configuration) const;
    Result ResolveAttributeValue(Key name, Array<Reference>& value, Configuration* configuration) const;
    /// Appends the handles of all entries.
    Result ResolveAttribute(Key name, Array<Handle>& handles) const;

    /// `uri` with its file made absolute against the folder that this object's document was loaded from.
    Pointer MakePointer(const String& uri) const;

    /// @name Owner and children

    Object* GetOwner() const { return data_.owner; }
    /// The nearest and the outermost DocumentBase among this object and its owners, or null.
    Object* GetDocument() const;
    Object* GetDocumentBaseRoot() const;

    /// Makes this the last child of `owner`, in the field that fits its class best, or in none. A null owner hands
    /// the object to the caller. Ids that the new document has already are changed; references follow. Fails with
    /// code 2 when `owner` is this object or lies below it.
    Result SetOwner(Object* owner);
    /// The same for a given field, which must hold this class. A field for one child deletes the one that it had.
    Result SetOwner(Object* owner, Key field);
    Result AddElement(Object* child);
    /// Makes `child` a child in `field`, which must hold its class, just before `next`, a child of this one, or last
    /// when `next` is null. Unlike SetOwner it deletes no other child, so a field for one child may come to hold
    /// several, as one read from a file may. Ids and references as for SetOwner. Fails with code 2, and changes
    /// nothing, for a null child, a `next` that is no other child of this one, a field that cannot hold the child, or a
    /// child that is this object or lies above it.
    Result InsertElement(Object* child, Key field, Object* next);
    /// Makes a child of the class `classKey` in `field`; `child` is null after a failure.
    Result AddElement(Key classKey, Key field, Object*& child);
    /// Makes the child that an element of that name would be in a file. Fails when the name is no field's or class's.
    Result AddChildElement(Key elementName, Object*& child);

    /// In document order. Output arrays are replaced.
    Result GetElements(Array<Object*>& children) const;
    Result GetChildElements(Array<Object*>& children) const { return GetElements(children); }
    Result GetElementsByClass(Key classKey, Array<Object*>& children) const;
    Result GetElementsByField(Key field, Array<Object*>& children) const;
    /// A loop over all indexes takes linear time. Null for an index out of range.
    Object* GetElement(Key field, int index) const;
    int NumberOfElements(Key field) const;

    /// Fails with code 2 for an object that is no child of this one.
    Result DeleteElement(Object* child);
    Result DeleteElementsByField(Key field);

    /// Visits this object and then those below it, in document order.
    Result Traverse(TraverseContext* context);

    /// @name Files

    /// Writes this object as the root of a file; see docs/file-format.md. Any failure has code 2 and leaves the file
    /// as it was.
    Result Save(const String& uri, Configuration* configuration = nullptr) const;
    /// The element as Save would write it, without the XML declaration.
    Result GetXML(String& text) const;
    /// Reports missing required fields, malformed values and references to absent ids, here and below.
    Result Validate() const;

protected:
    Object();

    /// Makes this an object of that class, or a plain Object for an id that is not registered.
    void InitData(short classId);

    /// For representations: the handles last resolved or given, none once one of them has been deregistered.
    Array<Handle> GetKeptHandles() const;
    void SetKeptHandles(const Array<Handle>& handles);
    /// The kept handles if they were given or are bodies from a file; else resolves the URI attribute `name`, and
    /// keeps what that answers. `handles` is replaced.
    Result ResolveKeptHandles(Key name, Array<Handle>& handles, Configuration* configuration);

private:
    mutable ClassData data_;
};

/// `object` as a T, or null when it is null or of another class. T names its class by a static GetStaticClass().
template <class T, class From>
auto* Cast(From* object) {
    using Target = std::conditional_t<std::is_const_v<From>, const T, T>;
    std::conditional_t<std::is_const_v<From>, const Object, Object>* base = object;
    return base && base->IsSubClass(T::GetStaticClass()) ? static_cast<Target*>(base) : nullptr;
}

}  // namespace dravo_api
