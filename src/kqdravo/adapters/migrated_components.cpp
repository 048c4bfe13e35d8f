#include "adapters/migrated_components.h"

#include <memory>
#include <vector>

#include "adapters/user_attributes.h"
#include "kqdravo/vz_attribute.h"
#include "kqhost/entity.h"
#include "kqhost/feature.h"
#include "kqhost/migration.h"
#include "kqhost/occurrence.h"
#include "support/errors.h"
#include "support/guards.h"
#include "support/parts.h"
#include "support/text.h"

namespace KQR::Dravo::Migrated {
namespace {

using dravo_api::Result;
using dravo_api::String;

struct BodyFilter {
    /// Unless it is NULL_TAG, a body must carry its label.
    tag_t partOccurrence;
    bool flat;

    bool accepts(tag_t body) const {
        if (flat && !hasAttribute(body, migratedId::flatBrep, "1")) return false;
        if (partOccurrence == NULL_TAG) return true;
        const auto label = stringAttribute(partOccurrence, migratedId::label);
        return label && hasAttribute(body, migratedId::label, label->utf8_view());
    }
};

void addMigratedBodies(const Step& step, tag_t part, const BodyFilter& filter) {
    const WorkPartScope asWorkPart{part};
    const RootPartScope asRootPart{part};
    const std::vector<tag_t> bodies = BEXA_MIG_ask_pvtbl()->askMigratedBodies();
    if (bodies.empty()) addError(step.result, "KQVZMIGPRTAdapter: Unable to locate migrated geometry");
    for (const tag_t body : bodies) {
        const int kernelBody = filter.accepts(body) ? ES_solid_ask_tarvex_tag(body) : 0;
        if (kernelBody) AddZJBodyHandle(step.found.handles, {kernelBody, step.occTag != NULL_TAG, step.occTag, part});
    }
}

void locateBrepFiltered(const Step& step, tag_t part, const BodyFilter& filter) {
    if (!PART_is_part_fully_loaded(part)) {
        return addError(step.result, "KQVZMIGPRTAdapter: Unable to resolve reference since a part is not fully loaded");
    }
    try {
        addMigratedBodies(step, part, filter);
    } catch (const std::exception& exception) {
        Error::Severe::Convert(exception).Report();
        step.found.clear();
        addError(step.result, "KQVZMIGPRTAdapter: An error occurred while looking for migrated geometry in part:");
        ERROR_note("An error occurred while looking for migrated geometry in part: %u", part);
    }
}

UString hostTitleOf(const String& attributeName) {
    const PART_bexa_attr_map_t& titles = PART_bexa_ask_attr_map_table();
    const auto mapped = titles.find(attributeName.View());
    return UString{mapped == titles.end() ? attributeName.View() : mapped->second};
}

}  // namespace

void Step::addTag(tag_t tag) const { found.handles.push_back(VZTagToHandle(tag)); }

void Step::addGeometry(tag_t geometry, tag_t partOccurrence) const {
    if (partOccurrence == NULL_TAG) return addTag(geometry);
    addOccurrenceHandle(found.handles, {geometry, partOccurrence});
}

tag_t Step::fullyLoadedPart() const { return GetFullyLoadedPart(contextName, current, result); }

tag_t Step::occPart() const {
    tag_t occPart = NULL_TAG;
    result.Merge(adapter.askOccPartFromTag(current, &occPart));
    return occPart;
}

tag_t Step::arrangedPartOccurrence(const String& id) const {
    tag_t partOccurrence = NULL_TAG;
    result.Merge(adapter.askPartOccTagFromArrng(current, id, &partOccurrence));
    return partOccurrence;
}

void Step::locateBrep(tag_t part, tag_t occurrence, bool flat) const {
    result.Merge(adapter.locateMigratedBrep(part, occurrence, found.handles, flat));
}

tag_t Step::createSmartPoint(tag_t entity, const char* kind, const double point[3]) const {
    return adapter.createWFConnectorSmartPoint(entity, kind, point, result);
}

void locateMigratedBrep(const Step& step, tag_t part, tag_t occurrence, bool flat) {
    locateBrepFiltered(step, part, {occurrence, flat});
}

void processForFeatureTag(const Step& step, const String& id) {
    const tag_t part = step.fullyLoadedPart();
    if (part == NULL_TAG) return;
    for (const tag_t feature : FREC_ask_all_frecs_of_part(part)) {
        if (hasAttribute(feature, migratedId::feature, id.View())) step.addTag(feature);
    }
}

void processForDesignGroup(const Step& step, const String& id) {
    for (const tag_t group : GROUP_ask_all_groups(PART_ask_part_of_object(step.current))) {
        if (hasAttribute(group, migratedId::group, id.View())) return step.addTag(group);
    }
    addError(step.result, "KQVZMIGPRTAdapter: Unable to locate group with ID: %s", printable(id.View()).c_str());
}

void processForVZAttribute(const Step& step, const String& id) {
    const Attr::Desc descriptor{hostTitleOf(id), Attr::Type::Any};
    const auto value = Attr::GetUserAttribute(step.current, descriptor);
    if (!value) {
        return addError(step.result, "KQVZMIGPRTAdapter: Unable to locate attribute %s on entity with tag: %u",
                        printable(id.View()).c_str(), step.current);
    }
    auto record = std::make_unique<VZAttribute>(step.current, descriptor, *value);
    step.found.handles.emplace_back(record.get(), handleFormat::attribute);
    record.release();
}

void locateMigratedBodiesInPart(const Step& step, bool flat) {
    // The bodies that an assembly has made for one of its components take the place of the component's own.
    Result inAssembly;
    if (OCC_is_part_occurrence(step.current)) {
        const Step attempt{step.adapter, step.current, step.occTag, step.found, inAssembly};
        attempt.locateBrep(PART_ask_part_of_object(step.current), step.current, flat);
        if (!step.found.handles.empty()) return;
    }
    if (const tag_t part = step.fullyLoadedPart()) step.locateBrep(part, NULL_TAG, flat);
    if (!step.found.handles.empty()) return;
    inAssembly.Merge(step.result);
    step.result = inAssembly;
}

}  // namespace KQR::Dravo::Migrated
