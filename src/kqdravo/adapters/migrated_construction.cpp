#include <cmath>
#include <memory>

#include "adapters/migrated_components.h"
#include "kqdravo/field_value.h"
#include "kqhost/assembly.h"
#include "kqhost/curve.h"
#include "kqhost/entity.h"
#include "kqhost/feature.h"
#include "kqhost/migration.h"
#include "kqhost/occurrence.h"
#include "kqhost/part.h"
#include "support/checks.h"
#include "support/errors.h"
#include "support/parts.h"
#include "support/text.h"

namespace KQR::Dravo::Migrated {
namespace {

using dravo_api::Result;
using dravo_api::String;

/// A point this close to an end of its curve, as a share of the whole, is meant to be on that end.
constexpr double endTolerance = 1e-10;

tag_t geometryLabelled(tag_t part, const String& label) {
    try {
        return KQDRAVO_CGEOM_init()->find(part, label.View());
    } catch (const std::exception& exception) {
        Error::Severe::Convert(exception).Report();
        ERROR_note("Exception while looking for geometry with label %s", printable(label.View()).c_str());
        return NULL_TAG;
    }
}

tag_t promotedGeometry(tag_t object, const String& label) {
    if (!OCC_is_part_occurrence(object) || !OCC_part_occ_contains_prom(object)) return NULL_TAG;
    const tag_t geometry = geometryLabelled(PART_ask_part_of_object(object), label);
    return debugCheck(!OCC_is_occurrence(geometry), "false") ? geometry : NULL_TAG;
}

tag_t findGeometry(const Step& step, const String& label) {
    if (const tag_t promoted = promotedGeometry(step.current, label)) return promoted;
    const tag_t part = step.fullyLoadedPart();
    return part == NULL_TAG ? NULL_TAG : geometryLabelled(part, label);
}

EVC_position_t inKernelUnits(tag_t part, EVC_position_t position) {
    double toKernel = 1;
    double fromKernel = 1;
    PART_ask_rw_scale_factors(part, &toKernel, &fromKernel);
    for (double& coordinate : position) coordinate *= toKernel;
    return position;
}

double snappedToEnds(double parameter) {
    if (std::abs(parameter) <= endTolerance) return 0;
    return std::abs(parameter - 1) <= endTolerance ? 1 : parameter;
}

tag_t createPointNear(tag_t entity, const EVC_position_t& position, Result& result) {
    const EVC_evaluator_s* curve = evcrvu(entity);
    if (!curve) {
        addError(result, "KQVZMIGPRTAdapter: Unable to create a curve pointer for given curve: %u", entity);
        return NULL_TAG;
    }
    const double parameter = snappedToEnds(EVC_normalize_parameter(curve, EVC_ask_closest_point(curve, position)));
    return POINT_create_on_curve(entity, SCALAR_create_double(entity, parameter));
}

tag_t createCentre(tag_t entity, Result& result) {
    const int type = RM_ask_entity_type(entity);
    if (type == RM_circle_type || type == RM_conic_type) return POINT_create_center_of_conic(entity);
    addError(result, "KQVZMIGPRTAdapter: Center point connectors are supported only for circles,arcs and conics");
    return NULL_TAG;
}

}  // namespace

tag_t createWFConnectorSmartPoint(tag_t entity, const char* kind, const double point[3], Result& result) {
    try {
        const EVC_position_t position = inKernelUnits(PART_ask_part_of_object(entity), {point[0], point[1], point[2]});
        if (IsPart(entity)) return ES_create_point_in_part(entity, position);
        const bool isCentre = kind && equalsIgnoringCase(kind, "center");
        return isCentre ? createCentre(entity, result) : createPointNear(entity, position, result);
    } catch (const std::exception& exception) {
        addError(result, "KQVZMIGPRTAdapter: The following error occurred while creating a smart point:%s",
                 ERROR_decode(Error::Severe::Convert(exception).askCode()).c_str());
        return NULL_TAG;
    }
}

namespace {

tag_t createConnector(const Step& step, tag_t entity, const String& kind, const String& coordinates) {
    const std::unique_ptr<IFieldValue> value{DRAVO_get_field_value()};
    value->SetDoubleFromString(coordinates.GetUTF8(), " ,");
    if (value->IsDoubleArray(3)) return step.createSmartPoint(entity, kind.GetUTF8(), value->GetDoubleArray());
    addError(step.result, "KQVZMIGPRTAdapter: The Help point information is incomplete:%s",
             printable(coordinates.View()).c_str());
    return NULL_TAG;
}

struct Connector {
    String name;
    tag_t point = NULL_TAG;
};

Connector findOrCreateConnector(const Step& step, tag_t entity, const Predicates& predicates) {
    Connector connector;
    for (std::size_t index = 0; index < predicates.keys.size() && !connector.point && step.result.Ok(); ++index) {
        const String& key = predicates.keys[index];
        const String& value = predicates.values[index];
        if (equalsIgnoringCase(key, "id")) {
            connector = {value, geometryLabelled(PART_ask_part_of_object(entity), value)};
        } else if (equalsIgnoringCase(key, "help") || equalsIgnoringCase(key, "center")) {
            connector.point = createConnector(step, entity, key, value);
        }
    }
    return connector;
}

tag_t featureOrItself(tag_t object) {
    const tag_t feature = RM_ask_entity_type(object) == RM_feature_type ? NULL_TAG : frec_by_eid(object);
    return feature == NULL_TAG ? object : feature;
}

}  // namespace

void processForCgeomTag(const Step& step, const String& id) {
    if (const tag_t geometry = findGeometry(step, id)) return step.addGeometry(geometry, step.occTag);
    if (!step.result.Ok()) return;
    addError(step.result, "KQVZMIGPRTAdapter: Unable to locate construction geometry with ID: %s",
             printable(id.View()).c_str());
}

void processForWFConnector(const Step& step, const Predicates& predicates) {
    const bool inPart = IsPart(step.current) || OCC_is_occurrence(step.current);
    const tag_t entity = inPart ? step.fullyLoadedPart() : step.current;
    if (entity == NULL_TAG) return;
    const auto [name, point] = findOrCreateConnector(step, entity, predicates);
    if (point == NULL_TAG) {
        return addError(step.result, "KQVZMIGPRTAdapter: Failed to create a smart point for WFConnector ID: %s",
                        printable(name.View()).c_str());
    }
    KQDRAVO_CGEOM_init()->add(point, name.View(), "WFConnector");
    step.addGeometry(point, step.occTag);
}

void processForComponentOfEntity(const Step& step, tag_t parentOccurrence, std::size_t component) {
    const tag_t feature = featureOrItself(step.current);
    if (!DATUM_CSYS_is_csys_frec(feature)) {
        return addError(step.result,
                        "KQVZMIGPRTAdapter: Resolution to the components of entities that are not of type datum csys "
                        "feature is not supported: %u",
                        feature);
    }
    const tag_t datum = DATUM_CSYS__ask_feature_components(feature)[component];
    if (datum != NULL_TAG) step.addGeometry(datum, parentOccurrence);
}

}  // namespace KQR::Dravo::Migrated
