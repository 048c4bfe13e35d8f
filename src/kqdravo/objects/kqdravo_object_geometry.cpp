/*
 * Reads the placement and the bounding box of an object into arrays and matrices that the caller
 * provides. The output pointers are checked before the object is looked at, and the boolean or
 * status result says whether the numbers mean anything.
 */
#include <new>

#include "dravo60/dravo60.h"
#include "kqdravo/object_geometry.h"
#include "support/checks.h"
#include "support/errors.h"

using dravo_api::Cast;
using dravo_api::Object;
using KQR::Dravo::requireArgument;

namespace {

void copyVector(const dravo_api::Vector& vector, double coordinates[3]) {
    coordinates[0] = vector.x;
    coordinates[1] = vector.y;
    coordinates[2] = vector.z;
}

}  // namespace

bool DRAVO_object_ask_transform(Object* object, double matrix[4][4]) try {
    requireArgument(matrix, "matrix");
    dravo_api::Transf transform;
    // On failure `matrix` keeps what the caller had in it, as it is filled only after both tests.
    if (!Cast<dravo60::Transform>(object) || object->GetContent(transform).HasError()) return false;
    transform.ToMatrix4x4(matrix);
    return true;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

MTX_foreign_status_e DRAVO_object_get_transform(Object* object, bool allowMirror, KQR::Math::TransformMatrix* placement,
                                                double* scale) try {
    requireArgument(placement, "placement");
    KQR::Math::TransformMatrix written;
    // The raw matrix goes to a local first, so `placement` receives either the result of the fixup
    // or, on failure, a fresh value.
    if (DRAVO_object_ask_transform(object, written.rows)) {
        return MTX4_fixup_foreign(written, allowMirror, placement, scale);
    }
    *placement = {};
    // `scale` is not written on this path.
    return MTX_foreign_unusable;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}

bool DRAVO_object_ask_bounding_box(Object* object, double low[3], double high[3], double centre[3],
                                   double halfWidths[3]) try {
    requireArgument(low, "low");
    requireArgument(high, "high");
    requireArgument(centre, "centre");
    requireArgument(halfWidths, "halfWidths");
    const auto* entity = Cast<dravo60::Entity3D>(object);
    // For an object of another type the four arrays stay untouched.
    if (!entity) return false;
    const dravo60::Bound* bound = entity->GetBound(0);
    dravo_api::BoxBound box;
    // Only the bound at index 0 is consulted. If it is missing or unreadable, the arrays are still
    // filled below from `box` as it stands, so the caller must go by the answer and not by the
    // numbers.
    const bool isRead = bound && bound->GetBound(box);
    copyVector(box.GetLow(), low);
    copyVector(box.GetHigh(), high);
    copyVector(box.GetCentre(), centre);
    copyVector(box.GetHalfWidths(), halfWidths);
    return isRead;
} catch (const std::bad_alloc&) {
    KQR::Dravo::raiseOutOfMemory();
}
