/*
 * Checks which point of a curve lies closest to a given position, on a line, a quarter arc and a
 * full circle. The position becomes a parameter, the parameter a point object on the curve, and
 * that object's position is what gets compared.
 */
#include "kqhost/curve.h"

#include <gmock/gmock.h>

#include <numbers>

#include "kqhost/model.h"
#include "testing/raised.h"

namespace {

using namespace KQR::Model;

EVC_position_t closestPoint(tag_t curve, const EVC_position_t& position) {
    const double parameter = EVC_normalize_parameter(evcrvu(curve), EVC_ask_closest_point(evcrvu(curve), position));
    return positionOf(POINT_create_on_curve(curve, SCALAR_create_double(curve, parameter)));
}

TEST(Curve, TheClosestPointLiesBetweenItsEnds) {
    const tag_t part = createPart("/parts/wire.prt");
    const tag_t line = addLine(part, {{1, 1, 0}, {4, 5, 0}});
    const tag_t quarter = addArc(part, {{0, 0, 1}, 5, std::numbers::pi / 2});
    const tag_t upright = addArc(part, {{0, 0, 0}, 5, 2 * std::numbers::pi, {0, 1, 0}, {0, 0, 1}});
    // On the line, (6.5, 0, 9) projects to 12.5/25 = 0.5 of the way, hence (2.5, 3, 0); positions
    // past an end give that end. The quarter arc does the same by angle: (-9, -1, 0) is about 96
    // degrees from its y end and 174 from its x end, so (0, 5, 1) wins.
    const struct {
        tag_t curve;
        EVC_position_t from, closest;
    } cases[] = {
        {line, {6.5, 0, 9}, {2.5, 3, 0}}, {line, {-9, 0, 0}, {1, 1, 0}},       {line, {9, 9, 9}, {4, 5, 0}},
        {quarter, {6, 8, -3}, {3, 4, 1}}, {quarter, {-9, -1, 0}, {0, 5, 1}},   {quarter, {-1, -9, 0}, {5, 0, 1}},
        {quarter, {0, 0, 7}, {5, 0, 1}},  {upright, {7, -6, -8}, {0, -3, -4}},
    };
    for (const auto& [curve, from, closest] : cases) {
        EXPECT_THAT(closestPoint(curve, from), testing::Pointwise(testing::DoubleNear(1e-12), closest))
            << testing::PrintToString(from);
    }
}

TEST(Curve, OneWithoutLengthHasNoParameters) {
    // With both ends equal there is no direction to project on, so an error is expected instead of
    // the single point.
    const tag_t dot = addLine(createPart("/parts/dot.prt"), {{1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(kqtest::raisedCode([&] { closestPoint(dot, {0, 0, 0}); }), EVC_error_invalid_parameter);
}

}  // namespace
