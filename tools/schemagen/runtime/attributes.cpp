#include <algorithm>

#include "schema_runtime.h"

namespace schema_runtime {

int hasAttribute(const Object& object, Key name) {
    return object.HasField(name, dravo_api::dravoFieldCategoryAttribute);
}

Result resetAttribute(Object& object, Key name) { return object.ResetAttributeValue(name); }

Result setEnumerated(Object& object, Key name, const EnumBase& value) {
    return object.SetAttributeValue(name, value.ToString());
}

Result getReals(const Object& object, Key name, double* values, int length) {
    Array<double> stored;
    Result result = object.GetAttributeValue(name, stored);
    if (result.Ok() && values) std::copy_n(stored.begin(), std::min(static_cast<int>(stored.size()), length), values);
    return result;
}

Result setReals(Object& object, Key name, const double* values, int length) {
    return object.SetAttributeValue(name, values ? Array<double>(values, values + length) : Array<double>{});
}

}  // namespace schema_runtime
