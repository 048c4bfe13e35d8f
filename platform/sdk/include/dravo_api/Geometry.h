/*
 * Holds small value types for vectors, transforms and boxes, which copy freely and own no heap
 * memory.
 */
#pragma once

#include <array>
#include <cstring>

namespace dravo_api {

struct Vector {
    double x = 0;
    double y = 0;
    double z = 0;

    // Compares exactly, without a tolerance, so 0.1 + 0.2 differs from 0.3.
    friend bool operator==(const Vector&, const Vector&) = default;
};

/// A 4 x 4 matrix, the identity at first.
struct Transf {
    /// Row by row.
    std::array<double, 16> elements{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Both sides are 16 doubles stored row by row, so matrix[1][2] comes from elements[6].
    void ToMatrix4x4(double matrix[4][4]) const { std::memcpy(matrix, elements.data(), sizeof elements); }
    void FromMatrix4x4(const double matrix[4][4]) { std::memcpy(elements.data(), matrix, sizeof elements); }
};

/// A box along the axes.
class BoxBound {
public:
    BoxBound() = default;
    BoxBound(const Vector& centre, const Vector& halfWidths) : centre_{centre}, half_{halfWidths} {}

    const Vector& GetCentre() const { return centre_; }
    const Vector& GetHalfWidths() const { return half_; }
    // Centre 5 and half width 2 give 3 here and 7 in GetHigh.
    Vector GetLow() const { return {centre_.x - half_.x, centre_.y - half_.y, centre_.z - half_.z}; }
    Vector GetHigh() const { return {centre_.x + half_.x, centre_.y + half_.y, centre_.z + half_.z}; }

private:
    Vector centre_;
    Vector half_;
};

}  // namespace dravo_api
