/*
 * Looks names up in the hash map, lists them and adds entries.
 */
#include <utility>

#include "kqdravo/field_value.h"
#include "kqhost/log.h"
#include "support/text.h"

namespace KQR::Dravo {

// `value` is set in both cases, to null on a miss, so no old pointer survives the call. The map
// keeps ownership of what is found.
bool NameToAttributeValueMap::Find(const UString& name, IFieldValue*& value) const {
    const auto entry = values_.find(name);
    const bool isFound = entry != values_.end();
    value = isFound ? entry->second.get() : nullptr;
    return isFound;
}

int NameToAttributeValueMap::GetKeys(std::vector<UString>& keys) const {
    keys.clear();
    // The names come in hash order, which callers must not rely on.
    for (const auto& [name, value] : values_) keys.push_back(name);
    return GetCount();
}

void NameToAttributeValueMap::Add(const UString& name, FieldValue* value) {
    const bool isNew = values_.insert_or_assign(name, std::unique_ptr<FieldValue>{value}).second;
    if (!isNew) ERROR_assertion_failed("The key \"%s\" is already in the map", printable(name.utf8_view()).c_str());
}

}  // namespace KQR::Dravo
