#pragma once

#include "dravo60/dravo60.h"
#include "model/Copier.h"

namespace dravo60::delta {

/// What a DeltaModify does to an attribute or to the content of its target.
class FieldChange {
public:
    /// Changes nothing yet, and throws Exception when the change cannot be made. An id among the values means the
    /// counterpart of the delta's object of that id, or else the target document's.
    FieldChange(const DeltaModify& operation, const dravo_api::Object& target, const dravo_api::detail::Copier& copier);

    void apply(dravo_api::Object& target) const;

private:
    enum class Kind { Replace, Add, Remove, Delete };

    static Kind kindOf(const DeltaModify& operation);
    void applyToValues(dravo_api::Object& target) const;
    void applyToReferences(dravo_api::Object& target) const;

    Kind kind_;
    int field_;
    dravo_api::String values_;
    dravo_api::Array<dravo_api::Reference> references_;
};

}  // namespace dravo60::delta
