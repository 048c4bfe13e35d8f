#pragma once

#include "kqhost/export.h"

namespace KQR::Math {

/// A placement, the identity at first. It acts on column vectors, so the translation is its last column.
struct TransformMatrix {
    double rows[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    friend bool operator==(const TransformMatrix&, const TransformMatrix&) = default;
};

/// How far rounding alone may set two values apart: a few units in the last place of the larger one.
KQHOST_API float GetULPTolerance(float first, float second);

}  // namespace KQR::Math

enum MTX_foreign_status_e : int {
    MTX_foreign_exact = 0,     ///< Taken as it is.
    MTX_foreign_repaired = 1,  ///< Its axes were slightly off, and have been squared up.
    MTX_foreign_scaled = 2,    ///< A uniform scale has been taken out.
    MTX_foreign_mirrored = 3,  ///< Refused, since it mirrors.
    MTX_foreign_unusable = 4,  ///< Refused, since it shears, flattens or projects; or there is no transform.
};

/// Makes the nearest rigid placement of a transform from another system, which may have been scaled or written with
/// few digits. `scale`, unless null, receives the scale that was taken out. A refusal gives the identity and scale 1.
KQHOST_API MTX_foreign_status_e MTX4_fixup_foreign(const KQR::Math::TransformMatrix& foreign, bool allowMirror,
                                                   KQR::Math::TransformMatrix* placement, double* scale);
