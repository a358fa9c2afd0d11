/*
 * Appends turns and moves to an affine map in place, each call returning the matrix itself so that
 * steps can be chained.
 */
#include "vornalgo/platform/Matrix2D.h"

#include <cmath>

namespace vornalgo {

TMatrix2D& TMatrix2D::Rotate(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The turn acts after the present map: R * [M | D].
    const TMatrix2D before = *this;
    M11 = c * before.M11 - s * before.M21;
    M12 = c * before.M12 - s * before.M22;
    M21 = s * before.M11 + c * before.M21;
    M22 = s * before.M12 + c * before.M22;
    DX = c * before.DX - s * before.DY;
    DY = s * before.DX + c * before.DY;
    return *this;
}

TMatrix2D& TMatrix2D::Rotate(double angle, const TPoint2D& center) {
    // Brings center to the origin, which the plain turn leaves fixed, and puts it back afterwards.
    Translate(-center.X, -center.Y);
    Rotate(angle);
    return Translate(center.X, center.Y);
}

TMatrix2D& TMatrix2D::Translate(double dx, double dy) {
    DX += dx;
    DY += dy;
    return *this;
}

}  // namespace vornalgo
