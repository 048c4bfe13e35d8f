/*
 * Implements the lookup interface over a hash map from names to owned values. Callers get plain
 * pointers, which last no longer than their entries.
 */
#pragma once

#include <memory>
#include <unordered_map>

#include "values/Dravo_FieldValue.h"

namespace KQR::Dravo {

class NameToAttributeValueMap final : public INameToAttributeValueMap, public Memory::CppMemory {
public:
    bool Find(const UString& name, IFieldValue*& value) const override;
    bool Find(const char* name, IFieldValue*& value) const override { return Find(UString{name}, value); }
    int GetCount() const override { return static_cast<int>(values_.size()); }
    int GetKeys(std::vector<UString>& keys) const override;

    /// A name that it has already is reported, and gets the new value.
    void Add(const UString& name, std::unique_ptr<FieldValue> value);

private:
    // Names that compare equal must also hash equal, or Find would miss an entry that is there.
    struct Hash {
        std::size_t operator()(const UString& name) const { return name.hash_value(); }
    };

    std::unordered_map<UString, std::unique_ptr<FieldValue>, Hash> values_;
};

}  // namespace KQR::Dravo
