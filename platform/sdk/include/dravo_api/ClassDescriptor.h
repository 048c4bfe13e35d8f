#pragma once

#include <utility>

#include "dravo_api/Array.h"
#include "dravo_api/Result.h"
#include "dravo_api/String.h"

namespace dravo_api {

class ClassDescriptor;
class Object;

/// An enumerated field has the code that EnumBase::Init gave its enumeration.
enum DravoFieldType : int {
    dravoFieldLogical = 1,
    dravoFieldInt = 2,
    dravoFieldDouble = 3,
    dravoFieldString = 4,
    dravoFieldIdRef = 5,
    dravoFieldIdRefList = 6,
    dravoFieldElement = 7,
    dravoFieldElementList = 8,
    dravoFieldURI = 9,
    dravoFieldURIList = 10,
    dravoFieldContentElement = 13,
    dravoFieldMatrix = 19,
    dravoFieldVector = 20,
};

enum DravoFieldCategory : int {
    dravoFieldCategoryAttribute = 2,
    dravoFieldCategoryElement = 4,
    dravoFieldCategoryContent = 8,
    dravoFieldCategoryAny = 14,
};

/// What FieldInfo::GetClass answers for a field that names no class of objects.
enum DravoValueClass : short {
    dravoClassInteger = -21,
    dravoClassDouble = -22,
    dravoClassString = -23,
    dravoClassLogical = -24,
    dravoClassGenericObject = -25,
};

/// A class id until the SDK has registered the class.
constexpr short dravoClassUnregistered = -999;

inline constexpr char coreNamespaceURI[] = "https://dravo.example/Schemas/DRAVOSchema";

/// One attribute or kind of child of a class, or its content, which is the field named "Content".
class DRAVO_SDK_API FieldInfo {
public:
    const String& GetName() const { return name_; }

    /// A DravoFieldType: dravoFieldContentElement for content, else the registered type.
    int GetType() const { return IsContent() ? dravoFieldContentElement : type_; }
    int GetRegisteredType() const { return type_; }

    int GetCategory() const { return category_; }
    bool IsAttribute() const { return category_ == dravoFieldCategoryAttribute; }
    bool IsElement() const { return category_ == dravoFieldCategoryElement; }
    bool IsContent() const { return category_ == dravoFieldCategoryContent; }
    bool IsReference() const { return IsIdReference() || type_ == dravoFieldURI || type_ == dravoFieldURIList; }
    bool IsIdReference() const { return type_ == dravoFieldIdRef || type_ == dravoFieldIdRefList; }
    bool IsReferenceList() const { return type_ == dravoFieldIdRefList || type_ == dravoFieldURIList; }

    /// True for vectors, matrices and lists of numbers or logicals.
    bool IsArray() const { return length_ != 1; }
    /// The number of values: 1 for a single one, 0 for an open list.
    int GetLength() const { return length_; }

    /// The id of the class of an element field's children; for any other field a DravoValueClass.
    short GetClass() const;
    /// The class of an element field's children, else null.
    const ClassDescriptor* GetElementClass() const { return elementClass_; }
    /// The text given to SetFieldClass.
    const String& GetClassKey() const { return classKey_; }
    const ClassDescriptor* GetDeclaringClass() const { return declaringClass_; }

    bool HasDefaultValue() const { return hasDefault_; }
    const String& GetDefaultValue() const { return default_; }
    const Array<String>& GetAllowedValues() const { return allowedValues_; }
    bool IsRequired() const { return required_; }

private:
    friend class ClassDescriptor;
    friend class ClassRegistry;

    String name_;
    int type_ = dravoFieldString;
    int category_ = dravoFieldCategoryAttribute;
    int length_ = 1;
    bool required_ = false;
    bool hasDefault_ = false;
    const ClassDescriptor* declaringClass_ = nullptr;
    const ClassDescriptor* elementClass_ = nullptr;
    String classKey_;
    String default_;
    Array<String> allowedValues_;
};

/// What the SDK knows of a class. A descriptor lives as long as the process.
///
/// A class key is a class name, with or without its namespace URI and a colon before it. A bare name is looked for
/// in the namespace of the class that uses it, then in the core namespace, then in all others.
class DRAVO_SDK_API ClassDescriptor {
public:
    using MakeFunction = Object* (*)();

    explicit ClassDescriptor(short id) : id_{id} {}
    ClassDescriptor(const ClassDescriptor&) = delete;
    ClassDescriptor& operator=(const ClassDescriptor&) = delete;

    /// Null when there is no such class. The class "Object" has the id 0.
    static const ClassDescriptor* Find(short id);
    static const ClassDescriptor* Find(Key classKey, const ClassDescriptor* user = nullptr);
    static Array<const ClassDescriptor*> GetAll();

    // For the registration callback. The SetField... functions throw Exception for a field that is not registered.
    void SetVersion(String version) { version_ = std::move(version); }
    void SetName(String name) { name_ = std::move(name); }
    void SetSchemaName(String name) { schemaName_ = std::move(name); }
    void SetNamespace(String uri, String prefix);
    void SetMakeFunction(MakeFunction make) { make_ = make; }
    void SetBaseClass(String classKey) { baseKey_ = std::move(classKey); }
    void SetEquivalenceClass(String name) { equivalenceClass_ = std::move(name); }
    void RegisterField(Key name, int type);
    void SetFieldClass(Key name, String classKey);
    /// Makes a field of numbers or logicals a list of `length` values, or an open one for 0.
    void SetFieldLength(Key name, int length);
    /// `values` ends with a null pointer and is copied.
    void SetFieldAllowedValues(Key name, const char* const* values);
    void SetFieldDefault(Key name, String text);
    void SetFieldRequired(Key name, bool required);

    short GetClass() const { return id_; }
    const String& GetVersion() const { return version_; }
    const String& GetName() const { return name_; }
    const String& GetSchemaName() const { return schemaName_; }
    const String& GetNamespaceURI() const { return namespaceURI_; }
    const String& GetNamespacePrefix() const { return namespacePrefix_; }
    const String& GetBaseClass() const { return baseKey_; }
    const String& GetEquivalenceClass() const { return equivalenceClass_; }

    /// Null for "Object".
    const ClassDescriptor* GetBase() const { return base_; }
    /// Whether this is that class or derives from it.
    bool IsSubClass(short id) const;
    bool IsSubClass(Key classKey) const;
    /// Whether it derives from "DocumentBase".
    bool IsDocument() const { return isDocument_; }

    /// False for a class without a make function, as when its library is gone.
    bool CanMake() const { return make_ != nullptr; }
    /// A new object without an owner; null when none can be made.
    Object* Make() const { return make_ ? make_() : nullptr; }

    /// All fields: the inherited ones first, each class's in the order of their registration.
    const Array<FieldInfo>& GetFields() const { return fields_; }

    /// Positions in GetFields(), or -1. `categories` is a sum of DravoFieldCategory values. The name of an element
    /// field may be qualified up to a last colon.
    int FindField(Key name, int categories) const;
    int GetIdField() const { return idField_; }
    int GetContentField() const { return contentField_; }

private:
    friend class ClassRegistry;

    FieldInfo& ownField(Key name);
    void inherit(const ClassDescriptor& base);

    short id_;
    bool linked_ = false;
    bool isDocument_ = false;
    int idField_ = -1;
    int contentField_ = -1;
    const ClassDescriptor* base_ = nullptr;
    MakeFunction make_ = nullptr;
    Array<FieldInfo> fields_;
    String name_;
    String schemaName_;
    String version_;
    String namespaceURI_;
    String namespacePrefix_;
    String baseKey_;
    String equivalenceClass_;
};

/// What a LinkNodeClassDescriptor callback is given.
struct ClassRegistrationContext {
    void* reserved = nullptr;
    ClassDescriptor* descriptor = nullptr;
    /// Out: the variable in which the class keeps its id. It is reset when the LinkNode is destroyed.
    short* classId = nullptr;
};

}  // namespace dravo_api
