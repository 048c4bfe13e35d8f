#pragma once

#include "adapters/handle_records.h"
#include "dravo_api/Result.h"
#include "kqdravo/adapters.h"
#include "kqhost/tag.h"

/// The components of a path into a migrated part; docs/references.md lists them.
namespace KQR::Dravo::Migrated {

constexpr const char* contextName = "KQVZMIGPRTAdapter";

/// What the resolution of one component starts from, and where it puts what it finds.
struct Step {
    /// Whose members resolve the components that a component needs on its way.
    dravo_adapter::KQVZMIGPRTAdapter& adapter;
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

    /// Through the adapter's members. Each gives NULL_TAG after an error.
    tag_t occPart() const;
    tag_t arrangedPartOccurrence(const dravo_api::String& id) const;
    void locateBrep(tag_t part, tag_t occurrence, bool flat) const;
    tag_t createSmartPoint(tag_t entity, const char* kind, const double point[3]) const;
};

/// The bracketed part of a component, which has at least one key.
struct Predicates {
    dravo_api::Array<dravo_api::String> keys;
    dravo_api::Array<dravo_api::String> values;
};

/// Each gives NULL_TAG after an error.
tag_t askOccPartFromTag(const Step& step);
tag_t askPartOccTagFromArrng(const Step& step, const dravo_api::String& id);
tag_t createWFConnectorSmartPoint(tag_t entity, const char* kind, const double point[3], dravo_api::Result& result);
tag_t processForPartOccTag(const Step& step, const dravo_api::String& id);
tag_t processForInstPartTag(const Step& step, const dravo_api::String& id);
tag_t processForArrngTag(const Step& step, const dravo_api::String& id);

void processForConstraint(const Step& step, const dravo_api::String& id);

void processForFeatureTag(const Step& step, const dravo_api::String& id);
void processForDesignGroup(const Step& step, const dravo_api::String& id);
void processForVZAttribute(const Step& step, const dravo_api::String& id);
void locateMigratedBodiesInPart(const Step& step, bool flat);
void locateMigratedBrep(const Step& step, tag_t part, tag_t occurrence, bool flat);

void processForCgeomTag(const Step& step, const dravo_api::String& id);
void processForWFConnector(const Step& step, const Predicates& predicates);

/// `component` is a place in DATUM_CSYS_components_t. `parentOccurrence` is the one that the current object came with.
void processForComponentOfEntity(const Step& step, tag_t parentOccurrence, std::size_t component);

}  // namespace KQR::Dravo::Migrated
