#pragma once
// TGeTolerance: the tolerances of the plane value types, one for points (drawing units) and one for vectors
// (the sine of the angle by which two directions may differ and still count as parallel).

#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TGeTolerance {
    double EqualPoint = 1e-6;
    double EqualVector = 1e-6;

    constexpr TGeTolerance() = default;
    constexpr TGeTolerance(double equalPoint, double equalVector) : EqualPoint(equalPoint), EqualVector(equalVector) {}

    constexpr void SetEqualPoint(double tol) { EqualPoint = tol; }
    constexpr void SetEqualVector(double tol) { EqualVector = tol; }
    /// The points coincide within EqualPoint, coordinate by coordinate (TPoint2D::Equals).
    [[nodiscard]] constexpr bool PointEquals(const TPoint2D& a, const TPoint2D& b) const { return a.Equals(b, EqualPoint); }
};

/// The library's default tolerance, wherever an operation names no other: 1e-6 drawing units for points and
/// lengths, radians for angles, a fraction for parameters.
inline constexpr double kDefaultTolerance = 1e-6;

/// The default tolerances: kDefaultTolerance for points and for vectors.
inline constexpr TGeTolerance DefTol{kDefaultTolerance, kDefaultTolerance};

}  // namespace vornalgo
