#pragma once

#include <initializer_list>

#include "dravo_api/ClassDescriptor.h"
#include "dravo_api/LinkNode.h"
#include "dravo_api/Object.h"

namespace dravo_api::binding {

struct SchemaInfo {
    const char* version;
    const char* namespaceURI;
    const char* namespacePrefix;
};

struct ClassInfo {
    const char* name;
    const char* schemaName;
    const char* base;
    const char* equivalence;
    ClassDescriptor::MakeFunction make;
};

/// A null text is one that the field does not have.
struct FieldRow {
    const char* name;
    int type;
    const char* classKey = nullptr;
    int length = 1;
    const char* const* allowedValues = nullptr;
    const char* defaultValue = nullptr;
    bool required = false;
};

template <class T>
Object* make() {
    return new T;
}

/// The work of a class's LinkNode callback: describes the class and stores its id. Answers 0 for a null context.
DRAVO_SDK_API int registerClass(void* context, short& classId, const SchemaInfo& schema, const ClassInfo& info,
                                std::initializer_list<FieldRow> fields);

}  // namespace dravo_api::binding
