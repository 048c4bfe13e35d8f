/*
 * Judges whether a foreign 4x4 matrix can serve as a rigid placement and straightens it when it is
 * slightly off. `repair` splits off a uniform scale, tests the remaining axes for being
 * orthonormal, and has them squared up by a fixed number of Newton steps. MTX4_fixup_foreign hands
 * out the status, placement and scale. A separate helper gives a tolerance for comparing floats.
 */
#include "kqhost/math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

using KQR::Math::TransformMatrix;
using Vector = std::array<double, 3>;
using Axes = std::array<Vector, 3>;

constexpr double roundingError = 1e-12;
/// What a transform written with three digits may be off by.
constexpr double repairableError = 1e-2;
/// Each step squares the error, so these take a repairable one below the rounding error.
constexpr int squaringSteps = 4;

// A refused matrix carries the defaults: a default placement and scale 1.
struct Repair {
    MTX_foreign_status_e status;
    TransformMatrix placement{};
    double scale = 1;
};

double dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double determinant(const Axes& axes) { return dot(axes[0], cross(axes[1], axes[2])); }

bool isAffine(const TransformMatrix& matrix) {
    const TransformMatrix identity;
    for (int column = 0; column < 4; ++column) {
        for (const auto& row : matrix.rows) {
            // NaN must be caught here, because the comparison below would be false for it and let
            // it pass.
            if (!std::isfinite(row[column])) return false;
        }
        if (std::abs(matrix.rows[3][column] - identity.rows[3][column]) > roundingError) return false;
    }
    return true;
}

Axes axesOf(const TransformMatrix& matrix, double scale) {
    Axes axes;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) axes[row][column] = matrix.rows[row][column] / scale;
    }
    return axes;
}

bool areOrthonormal(const Axes& axes, double tolerance) {
    for (int first = 0; first < 3; ++first) {
        for (int second = first; second < 3; ++second) {
            if (std::abs(dot(axes[first], axes[second]) - (first == second ? 1 : 0)) > tolerance) return false;
        }
    }
    return true;
}

/// One step of Newton's iteration towards the nearest orthonormal axes: the mean with the inverse transpose.
Axes squaredUp(const Axes& axes) {
    const double volume = determinant(axes);
    Axes next;
    for (int row = 0; row < 3; ++row) {
        // The cofactors divided by the volume are a row of the inverse transpose, so the volume
        // must not be 0. Perpendicular axes of length 1.01 become (1.01 + 0.990099) / 2, about
        // 1.00005, and after another step are off by about 1e-9.
        const Vector cofactors = cross(axes[(row + 1) % 3], axes[(row + 2) % 3]);
        for (int column = 0; column < 3; ++column) {
            next[row][column] = (axes[row][column] + cofactors[column] / volume) / 2;
        }
    }
    return next;
}

TransformMatrix nearestPlacement(const TransformMatrix& foreign, Axes axes) {
    for (int step = 0; step < squaringSteps; ++step) axes = squaredUp(axes);
    TransformMatrix placement;
    for (int row = 0; row < 3; ++row) {
        std::copy(axes[row].begin(), axes[row].end(), placement.rows[row]);
        // The translation is kept as given, not divided by the scale, since the scale applies
        // before the placement.
        placement.rows[row][3] = foreign.rows[row][3];
    }
    return placement;
}

Repair repair(const TransformMatrix& foreign, bool allowMirror) {
    const Axes given = axesOf(foreign, 1);
    const double volume = determinant(given);
    // Refuses zero, subnormal, infinite and NaN volumes, so the divisions below are defined.
    if (!isAffine(foreign) || !std::isnormal(volume)) return {MTX_foreign_unusable};

    // A uniform scale s multiplies the volume by s cubed: axes of length 2 give 8, and so scale 2.
    // The absolute value keeps the scale positive and leaves a mirroring in the axes.
    const double scale = std::cbrt(std::abs(volume));
    const Axes unscaled = axesOf(foreign, scale);
    // Uneven scaling fails here: lengths 1, 1 and 2 do not become equal when divided by one scale.
    if (!areOrthonormal(unscaled, repairableError)) return {MTX_foreign_unusable};
    if (volume < 0 && !allowMirror) return {MTX_foreign_mirrored};
    if (areOrthonormal(given, roundingError)) return {MTX_foreign_exact, foreign};

    const TransformMatrix placement = nearestPlacement(foreign, unscaled);
    // A scale this close to 1 counts as rounding and is dropped. Length 1.004 has square 1.008 and
    // is repaired; 1.01 has 1.0201 and is reported as scaled.
    if (areOrthonormal(given, repairableError)) return {MTX_foreign_repaired, placement};
    return {MTX_foreign_scaled, placement, scale};
}

}  // namespace

float KQR::Math::GetULPTolerance(float first, float second) {
    constexpr float units = 4;
    return units * std::numeric_limits<float>::epsilon() * std::max(std::abs(first), std::abs(second));
}

MTX_foreign_status_e MTX4_fixup_foreign(const TransformMatrix& foreign, bool allowMirror, TransformMatrix* placement,
                                        double* scale) {
    // Computed in full before anything is written, so `placement` may point to `foreign`.
    const Repair result = repair(foreign, allowMirror);
    *placement = result.placement;
    if (scale) *scale = result.scale;
    return result.status;
}
