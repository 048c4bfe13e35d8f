#pragma once

#include "kqdravo/export.h"
#include "kqhost/math.h"
#include "kqhost/text.h"

namespace dravo_api {
class Object;
}

struct DRAVO_scalar_property_s {
    double value = 0;
    double error = 0;
    bool isSet = false;
};

struct DRAVO_vector_property_s {
    double value[3] = {};
    double error = 0;
    bool isSet = false;
};

/// A property is set when the document gives it a value that can be read.
struct DRAVO_mass_properties_s {
    /// The host's own; never touched.
    void* reserved = nullptr;
    /// Such as "kilograms,metres".
    KQR::UString units{};
    DRAVO_scalar_property_s length{};
    DRAVO_scalar_property_s area{};
    DRAVO_scalar_property_s volume{};
    DRAVO_scalar_property_s density{};
    DRAVO_scalar_property_s mass{};
    DRAVO_vector_property_s centreOfMass{};
    DRAVO_vector_property_s momentsOfInertia{};
    DRAVO_vector_property_s productsOfInertia{};
};

extern "C" {

/// The matrix of a Transform, as it is written. False, leaving `matrix` alone, for null, for any other object and for
/// a Transform whose content is no matrix.
KQDRAVO_API bool DRAVO_object_ask_transform(dravo_api::Object* object, double matrix[4][4]);

/// That matrix as MTX4_fixup_foreign repairs it. Without one, also for null: the identity and MTX_foreign_unusable.
/// `scale` may be null.
KQDRAVO_API MTX_foreign_status_e DRAVO_object_get_transform(dravo_api::Object* object, bool allowMirror,
                                                            KQR::Math::TransformMatrix* placement, double* scale);

/// The first bound of an Entity3D. False with zeros when it has none; false, leaving the outputs alone, for null and
/// for any other object.
KQDRAVO_API bool DRAVO_object_ask_bounding_box(dravo_api::Object* object, double low[3], double high[3],
                                               double centre[3], double halfWidths[3]);

/// The object's MassProperties child; for a Document, the first among the loadable "ZJ" representations of its part and
/// their compound representations. False, leaving `properties` alone, for a null object and when there is none.
KQDRAVO_API bool DRAVO_object_ask_mass_properties(dravo_api::Object* object, DRAVO_mass_properties_s* properties);
}
