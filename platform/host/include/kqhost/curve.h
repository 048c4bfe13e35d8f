#pragma once

#include <array>

#include "kqhost/export.h"
#include "kqhost/tag.h"

inline constexpr int RM_point_type = 2;
inline constexpr int RM_line_type = 3;
inline constexpr int RM_circle_type = 5;
inline constexpr int RM_conic_type = 6;

/// Raised for a curve without length, and for a parameter that is not on its curve.
inline constexpr int EVC_error_invalid_parameter = 650101;

/// In the kernel's units.
using EVC_position_t = std::array<double, 3>;

/// The shape of a curve. It lives as long as the curve.
struct EVC_evaluator_s;

/// Null when `entity` is no curve.
KQHOST_API const EVC_evaluator_s* evcrvu(tag_t entity);

/// The parameter of the curve's point that is closest to `position`: a length along a line, an angle on an arc.
KQHOST_API double EVC_ask_closest_point(const EVC_evaluator_s* curve, const EVC_position_t& position);

/// `parameter` on a scale from 0 at the curve's start to 1 at its end.
KQHOST_API double EVC_normalize_parameter(const EVC_evaluator_s* curve, double parameter);

KQHOST_API tag_t ES_create_point_in_part(tag_t part, const EVC_position_t& position);

/// A number in the part of `neighbour`.
KQHOST_API tag_t SCALAR_create_double(tag_t neighbour, double value);

/// These make a point in the curve's part. `scalar` holds a normalised parameter.
KQHOST_API tag_t POINT_create_on_curve(tag_t curve, tag_t scalar);
KQHOST_API tag_t POINT_create_center_of_conic(tag_t conic);
