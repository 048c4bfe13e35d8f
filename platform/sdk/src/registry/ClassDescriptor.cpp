#include "dravo_api/ClassDescriptor.h"

#include <algorithm>

#include "base/text.h"
#include "dravo_api/EnumBase.h"
#include "registry/ClassRegistry.h"

namespace dravo_api {
namespace {

constexpr int vectorLength = 3;
constexpr int matrixLength = 16;
constexpr int firstEnumerationType = 100;

int categoryOf(std::string_view name, int type) {
    if (type == dravoFieldElement || type == dravoFieldElementList) return dravoFieldCategoryElement;
    return name == "Content" ? dravoFieldCategoryContent : dravoFieldCategoryAttribute;
}

int lengthOf(int type) { return type == dravoFieldVector ? vectorLength : type == dravoFieldMatrix ? matrixLength : 1; }

bool isCoreClass(const ClassDescriptor& descriptor, const char* name) {
    return descriptor.GetName() == name && descriptor.GetNamespaceURI() == coreNamespaceURI;
}

}  // namespace

int EnumBase::Init() {
    static int next = firstEnumerationType;
    return next++;
}

short FieldInfo::GetClass() const {
    switch (type_) {
        case dravoFieldLogical: return dravoClassLogical;
        case dravoFieldInt: return dravoClassInteger;
        case dravoFieldDouble:
        case dravoFieldVector:
        case dravoFieldMatrix: return dravoClassDouble;
        case dravoFieldElement:
        case dravoFieldElementList: return elementClass_->GetClass();
        default: return IsReference() ? dravoClassGenericObject : dravoClassString;
    }
}

const ClassDescriptor* ClassDescriptor::Find(short id) { return ClassRegistry::get().find(id); }

const ClassDescriptor* ClassDescriptor::Find(Key classKey, const ClassDescriptor* user) {
    return ClassRegistry::get().findByKey(classKey, user);
}

Array<const ClassDescriptor*> ClassDescriptor::GetAll() {
    Array<const ClassDescriptor*> all;
    for (short id = 0; const auto* descriptor = Find(id); ++id) all.push_back(descriptor);
    return all;
}

void ClassDescriptor::SetNamespace(String uri, String prefix) {
    namespaceURI_ = std::move(uri);
    namespacePrefix_ = std::move(prefix);
}

void ClassDescriptor::RegisterField(Key name, int type) {
    auto& field = fields_.emplace_back();
    field.name_ = std::string_view{name};
    field.type_ = type;
    field.category_ = categoryOf(name, type);
    field.length_ = lengthOf(type);
    field.declaringClass_ = this;
}

void ClassDescriptor::SetFieldClass(Key name, String classKey) { ownField(name).classKey_ = std::move(classKey); }

void ClassDescriptor::SetFieldLength(Key name, int length) { ownField(name).length_ = length; }

void ClassDescriptor::SetFieldAllowedValues(Key name, const char* const* values) {
    for (auto& allowed = ownField(name).allowedValues_; *values; ++values) allowed.emplace_back(*values);
}

void ClassDescriptor::SetFieldDefault(Key name, String text) {
    auto& field = ownField(name);
    field.default_ = std::move(text);
    field.hasDefault_ = true;
}

void ClassDescriptor::SetFieldRequired(Key name, bool required) { ownField(name).required_ = required; }

bool ClassDescriptor::IsSubClass(short id) const {
    for (const auto* descriptor = this; descriptor; descriptor = descriptor->base_) {
        if (descriptor->id_ == id) return true;
    }
    return false;
}

bool ClassDescriptor::IsSubClass(Key classKey) const {
    if (classKey.find(':') != classKey.npos) {
        const auto* other = Find(classKey);
        return other && IsSubClass(other->id_);
    }
    for (const auto* descriptor = this; descriptor; descriptor = descriptor->base_) {
        if (descriptor->name_.View() == classKey) return true;
    }
    return false;
}

int ClassDescriptor::FindField(Key name, int categories) const {
    const std::string_view bare = categories & dravoFieldCategoryElement ? name.substr(name.rfind(':') + 1) : name;
    const auto found = std::ranges::find_if(
        fields_, [&](const FieldInfo& field) { return (field.category_ & categories) && field.name_.View() == bare; });
    return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

FieldInfo& ClassDescriptor::ownField(Key name) {
    const auto found = std::find_if(fields_.rbegin(), fields_.rend(),
                                    [&](const FieldInfo& field) { return field.name_.View() == name; });
    if (found == fields_.rend()) throw Exception{ErrorCodeFailed, detail::concat(name, " is not registered")};
    return *found;
}

void ClassDescriptor::inherit(const ClassDescriptor& base) {
    base_ = &base;
    // A field keeps its position in derived classes, also one that is registered again.
    for (auto& field : std::exchange(fields_, base.fields_)) {
        const int inherited = FindField(field.name_, field.category_);
        (inherited < 0 ? fields_.emplace_back() : fields_[inherited]) = std::move(field);
    }
    isDocument_ = base.isDocument_ || isCoreClass(*this, "DocumentBase");
    idField_ = isCoreClass(*this, "IdObject") ? FindField("id", dravoFieldCategoryAttribute) : base.idField_;
    contentField_ = FindField("Content", dravoFieldCategoryContent);
}

}  // namespace dravo_api
