#pragma once
// TMatrix2D: an affine map of the plane, x' = M11*x + M12*y + DX, y' = M21*x + M22*y + DY.
// A new matrix is the identity; Rotate and Translate append their step, so that Transform applies the steps
// in the order in which they were added.

#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TMatrix2D {
    double M11 = 1.0;
    double M12 = 0.0;
    double M21 = 0.0;
    double M22 = 1.0;
    double DX = 0.0;
    double DY = 0.0;

    /// The identity.
    constexpr TMatrix2D() = default;

    /// Back to the identity.
    TMatrix2D& Reset() { return *this = TMatrix2D(); }
    /// Appends a counter-clockwise turn by `angle` radians about the origin.
    TMatrix2D& Rotate(double angle);
    /// Appends a turn by `angle` about `center`.
    TMatrix2D& Rotate(double angle, const TPoint2D& center);
    /// Appends a move by (dx, dy).
    TMatrix2D& Translate(double dx, double dy);
    /// The image of p.
    [[nodiscard]] constexpr TPoint2D Transform(const TPoint2D& p) const {
        return {M11 * p.X + M12 * p.Y + DX, M21 * p.X + M22 * p.Y + DY};
    }
};

}  // namespace vornalgo
