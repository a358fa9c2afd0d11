#pragma once
// TPoint3D: a point of three Doubles.

namespace vornalgo {

struct TPoint3D {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    constexpr TPoint3D() = default;
    constexpr TPoint3D(double x, double y, double z) : X(x), Y(y), Z(z) {}

    friend constexpr bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

}  // namespace vornalgo
