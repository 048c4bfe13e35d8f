#pragma once

#include "adapters/handle_records.h"
#include "dravo_api/Result.h"
#include "kqhost/tag.h"

/// The components of a path into a migrated part; docs/references.md lists them.
namespace KQR::Dravo::Migrated {

constexpr const char* contextName = "KQVZMIGPRTAdapter";

/// What the resolution of one component starts from, and where it puts what it finds.
struct Step {
    /// What the previous component found.
    tag_t current;
    /// The part occurrence of the last "OCC" component, or NULL_TAG.
    tag_t& occTag;
    /// Empty at first.
    OwnedHandles& found;
    /// OK at first.
    dravo_api::Result& result;

    void addTag(tag_t tag) const;

    /// Pairs `geometry` with `partOccurrence`, unless that is NULL_TAG.
    void addGeometry(tag_t geometry, tag_t partOccurrence) const;

    /// The part that the current object is or shows; NULL_TAG after an error.
    tag_t fullyLoadedPart() const;
};

/// The bracketed part of a component, which has at least one key.
struct Predicates {
    dravo_api::Array<dravo_api::String> keys;
    dravo_api::Array<dravo_api::String> values;
};

/// Each gives NULL_TAG after an error.
tag_t processForPartOccTag(const Step& step, const dravo_api::String& id);
tag_t processForInstPartTag(const Step& step, const dravo_api::String& id);
tag_t processForArrngTag(const Step& step, const dravo_api::String& id);

void processForConstraint(const Step& step, const dravo_api::String& id);

void processForFeatureTag(const Step& step, const dravo_api::String& id);
void processForDesignGroup(const Step& step, const dravo_api::String& id);
void processForVZAttribute(const Step& step, const dravo_api::String& id);
void locateMigratedBodiesInPart(const Step& step, bool flat);

void processForCgeomTag(const Step& step, const dravo_api::String& id);
void processForWFConnector(const Step& step, const Predicates& predicates);

/// `component` is a place in DATUM_CSYS_components_t. `parentOccurrence` is the one that the current object came with.
void processForComponentOfEntity(const Step& step, tag_t parentOccurrence, std::size_t component);

}  // namespace KQR::Dravo::Migrated
