// Most changes to the bytes of a document make it ill-formed, so most mutations here change its tree instead, with the
// classes, fields and enumerations that the schemas have registered.

#include <algorithm>
#include <random>
#include <string>

#include "fuzz/sandbox.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

using namespace dravo_api;

namespace {

const Array<std::string> numbers{"0", "1", "-1", "2", "0.5", "1e308", "-1e308", "5e-324", "2147483647", "-2147483648"};

class TreeMutator {
public:
    TreeMutator(Object& root, std::minstd_rand& random) : root_{root}, random_{random} {}

    void mutate() {
        objects_.clear();
        collect(root_);
        static const Array<void (TreeMutator::*)(Object&)> mutations{
            &TreeMutator::addChild,  &TreeMutator::setField,  &TreeMutator::setField,   &TreeMutator::unsetField,
            &TreeMutator::alterText, &TreeMutator::alterText, &TreeMutator::copyObject, &TreeMutator::deleteObject};
        (this->*anyOf(mutations))(*anyOf(objects_));
    }

private:
    template <class Element>
    const Element& anyOf(const Array<Element>& elements) {
        return elements[random_() % elements.size()];
    }

    bool oneIn(unsigned count) { return random_() % count == 0; }

    void collect(Object& object) {
        objects_.push_back(&object);
        Array<Object*> children;
        object.GetElements(children);
        for (Object* child : children) collect(*child);
    }

    const FieldInfo* anyField(const Object& object, int categories) {
        Array<const FieldInfo*> fields;
        for (const FieldInfo& field : object.GetClassDescriptor()->GetFields()) {
            if (field.GetCategory() & categories) fields.push_back(&field);
        }
        return fields.empty() ? nullptr : anyOf(fields);
    }

    static std::string read(const Object& object, const FieldInfo& field) {
        String text;
        field.IsContent() ? object.GetContent(text) : object.GetAttributeValue(field.GetName(), text);
        return std::string{text.View()};
    }

    static void write(Object& object, const FieldInfo& field, const std::string& text) {
        field.IsContent() ? object.SetContent(text.c_str()) : object.SetAttributeValue(field.GetName(), text.c_str());
    }

    std::string anyValue(const FieldInfo& field) {
        if (!field.GetAllowedValues().empty()) return anyOf(field.GetAllowedValues()).GetUTF8();
        if (field.IsIdReference()) return anyOf(objects_)->GetId().GetUTF8();
        if (field.IsReference()) return std::string{"#"} + anyOf(objects_)->GetId().GetUTF8();
        if (field.GetRegisteredType() == dravoFieldLogical) return oneIn(2) ? "true" : "false";
        if (field.GetRegisteredType() == dravoFieldString && !oneIn(4)) return read(*anyOf(objects_), field);
        std::string list = anyOf(numbers);
        for (int i = field.GetLength() ? field.GetLength() : random_() % 10; i > 1; --i) list += ' ' + anyOf(numbers);
        return list;
    }

    void setField(Object& object) {
        const FieldInfo* field = anyField(object, valueCategories);
        if (!field) return;
        const bool appends = field->IsReferenceList() && !oneIn(4);
        write(object, *field, (appends ? read(object, *field) + ' ' : "") + anyValue(*field));
    }

    void unsetField(Object& object) {
        if (const auto* field = anyField(object, valueCategories)) object.ResetAttributeValue(field->GetName());
    }

    void alterText(Object& object) {
        constexpr std::size_t room = 64;
        const FieldInfo* field = anyField(object, valueCategories);
        if (!field) return;
        std::string text = read(object, *field);
        const std::size_t size = text.size();
        text.resize(size + room);
        text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()));
        write(object, *field, text);
    }

    Object* adopt(const ClassDescriptor& type, Object& owner) {
        Object* child = type.Make();
        if (!child) return nullptr;
        child->SetOwner(&owner);
        child->SetAttributeValue("id", ("n" + std::to_string(random_() % 1000)).c_str());
        return child;
    }

    void addChild(Object& owner) {
        const FieldInfo* field = oneIn(8) ? nullptr : anyField(owner, dravoFieldCategoryElement);
        auto types = ClassDescriptor::GetAll();
        if (field) std::erase_if(types, [&](const auto* type) { return !type->IsSubClass(field->GetClass()); });
        Object* child = types.empty() ? nullptr : adopt(*anyOf(types), owner);
        if (!child) return;
        while (!oneIn(4)) setField(*child);
        // Last, since it deletes the child that a field for one already has.
        if (field) child->SetOwner(&owner, field->GetName());
    }

    void copyObject(Object& original) {
        Object* owner = oneIn(4) ? anyOf(objects_) : original.GetOwner();
        Object* copy = owner ? adopt(*original.GetClassDescriptor(), *owner) : nullptr;
        if (!copy) return;
        for (const FieldInfo& field : original.GetClassDescriptor()->GetFields()) {
            if (original.HasField(field.GetName(), valueCategories)) write(*copy, field, read(original, field));
        }
    }

    void deleteObject(Object& object) {
        if (&object != &root_) delete &object;
    }

    static constexpr int valueCategories = dravoFieldCategoryAttribute | dravoFieldCategoryContent;

    Object& root_;
    std::minstd_rand& random_;
    Array<Object*> objects_;
};

/// Empty when `text` is no document, or the changed one cannot be written.
String withChangedTree(std::string_view text, std::minstd_rand& random) {
    const kqfuzz::OpenDocument document = kqfuzz::load(kqfuzz::folder().write("input.dravo", text));
    String changed;
    if (!document) return changed;
    TreeMutator mutator{*document, random};
    for (int count = 1 + random() % 4; count > 0; --count) mutator.mutate();
    document->GetXML(changed);
    return changed;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data,
                                                                                      std::size_t size,
                                                                                      std::size_t maxSize,
                                                                                      unsigned seed) {
    std::minstd_rand random{seed};
    const String changed = random() % 2 ? withChangedTree(kqfuzz::textOf(data, size), random) : String{};
    if (changed.IsEmpty() || changed.View().size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::ranges::copy(changed.View(), data);
    return changed.View().size();
}
