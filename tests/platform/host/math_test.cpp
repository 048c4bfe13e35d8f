/*
 * Checks how a matrix from elsewhere is turned into a clean placement with a separate scale, or
 * refused, and how large a rounding tolerance for floats may be. The matrix cases start from a
 * turn with a shift, or from an identity with one entry changed, and compare status, scale and all
 * sixteen entries.
 */
#include "kqhost/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using KQR::Math::TransformMatrix;

/// A turn by 45 degrees about z whose sine is written as `sine`, scaled by `scale`, and then a shift.
TransformMatrix turn(double sine, double scale = 1) {
    return {{{sine * scale, -sine * scale, 0, 1}, {sine * scale, sine * scale, 0, 2}, {0, 0, scale, 3}, {0, 0, 0, 1}}};
}

TransformMatrix identityWith(int row, int column, double value) {
    TransformMatrix matrix;
    matrix.rows[row][column] = value;
    return matrix;
}

TEST(ForeignTransform, BecomesTheNearestPlacementOrIsRefused) {
    const double sine = std::sqrt(0.5);
    // In "three digits" the rows are about 0.99985 long and get repaired to a true turn. In
    // "inches" the factor 25.4 moves into the scale while the shift stays 1, 2, 3. Refused
    // matrices keep the defaults given here: an untouched placement and scale 1.
    const struct {
        const char* name;
        TransformMatrix foreign;
        MTX_foreign_status_e status;
        TransformMatrix placement{};
        double scale = 1;
        bool allowMirror = false;
    } cases[] = {
        {"rigid", turn(sine), MTX_foreign_exact, turn(sine)},
        {"three digits", turn(0.707), MTX_foreign_repaired, turn(sine)},
        {"inches", turn(sine, 25.4), MTX_foreign_scaled, turn(sine), 25.4},
        {"mirror", identityWith(0, 0, -1), MTX_foreign_mirrored},
        {"allowed mirror", identityWith(0, 0, -1), MTX_foreign_exact, identityWith(0, 0, -1), 1, true},
        {"shear", identityWith(0, 1, 0.5), MTX_foreign_unusable},
        {"stretch", identityWith(1, 1, 2), MTX_foreign_unusable},
        {"flat", identityWith(2, 2, 0), MTX_foreign_unusable},
        {"perspective", identityWith(3, 2, 0.1), MTX_foreign_unusable},
        {"no number", identityWith(0, 3, std::numeric_limits<double>::quiet_NaN()), MTX_foreign_unusable},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // Starts with values that no case expects, so a result that was never written cannot pass.
        TransformMatrix placement = turn(9);
        double scale = 0;
        EXPECT_EQ(MTX4_fixup_foreign(expected.foreign, expected.allowMirror, &placement, &scale), expected.status);
        EXPECT_NEAR(scale, expected.scale, 1e-13);
        for (int at = 0; at < 16; ++at) {
            EXPECT_NEAR(placement.rows[at / 4][at % 4], expected.placement.rows[at / 4][at % 4], 1e-15) << at;
        }
    }
}

TEST(ULPTolerance, CoversRoundingAndNoMoreAtAnySize) {
    for (const float value : {1e-30f, -0.3f, 1e30f}) {
        // The next float towards zero is one rounding step away, between about 6e-8 and 1.2e-7 of
        // the value. The tolerance must cover that step yet stay below 1e-6 of the value, which a
        // fixed tolerance could not do from 1e-30 to 1e30.
        const float neighbour = std::nextafter(value, 0.0f);
        EXPECT_GE(KQR::Math::GetULPTolerance(value, neighbour), std::abs(value - neighbour));
        EXPECT_LT(KQR::Math::GetULPTolerance(value, neighbour), std::abs(value) * 1e-6f);
    }
}

}  // namespace
