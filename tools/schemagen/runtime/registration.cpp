/*
 * Passes the static tables of a schema class to the SDK's class descriptor, and attaches new
 * objects to their owners. registerClass takes the descriptor from the callback's context,
 * describes the class as a whole and then its fields in the order of the rows. attach is separate
 * from this and serves constructors.
 */
#include "schema_runtime.h"

namespace schema_runtime {

namespace {

using dravo_api::ClassDescriptor;

void describeClass(ClassDescriptor& descriptor, const SchemaInfo& schema, const ClassInfo& info) {
    descriptor.SetVersion(schema.version);
    descriptor.SetName(info.name);
    descriptor.SetSchemaName(info.schemaName);
    descriptor.SetNamespace(schema.namespaceURI, schema.namespacePrefix);
    descriptor.SetMakeFunction(info.make);
    descriptor.SetBaseClass(info.base);
    descriptor.SetEquivalenceClass(info.equivalence);
}

void describeField(ClassDescriptor& descriptor, const FieldRow& field) {
    // The field is registered first, since the calls below refer to it by name. Each of them is
    // skipped when the row keeps its default, so a row of just a name and a type makes this one
    // call. A default value of "" is not null and is still set.
    descriptor.RegisterField(field.name, field.type);
    if (field.classKey) descriptor.SetFieldClass(field.name, field.classKey);
    if (field.length != 1) descriptor.SetFieldLength(field.name, field.length);
    if (field.allowedValues) descriptor.SetFieldAllowedValues(field.name, field.allowedValues);
    if (field.defaultValue) descriptor.SetFieldDefault(field.name, field.defaultValue);
    if (field.required) descriptor.SetFieldRequired(field.name, true);
}

}  // namespace

int registerClass(void* context, short& classId, const SchemaInfo& schema, const ClassInfo& info,
                  std::initializer_list<FieldRow> fields) {
    if (!context) return 0;
    auto& registration = *static_cast<dravo_api::ClassRegistrationContext*>(context);
    ClassDescriptor& descriptor = *registration.descriptor;
    classId = descriptor.GetClass();
    // The context receives the address and not a copy, so `classId` must be a variable that
    // outlives the context's use of it.
    registration.classId = &classId;
    describeClass(descriptor, schema, info);
    for (const FieldRow& field : fields) describeField(descriptor, field);
    return 1;
}

void attach(Object& object, Object* owner, void (Object::*reset)(short)) {
    if (!owner) return;
    const Result attached = object.SetOwner(owner);
    // The reset has to come before the throw: when a constructor throws, the destructor of its own
    // class does not run, but those of its bases do. `attached` is a local Result, so its message
    // is still at hand after the reset.
    if (attached.Ok()) return;
    (object.*reset)(0);
    throw dravo_api::Exception{dravo_api::ErrorCodeFailed, attached.GetMessage()};
}

}  // namespace schema_runtime
