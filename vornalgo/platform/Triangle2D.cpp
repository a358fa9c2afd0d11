#include "vornalgo/platform/Triangle2D.h"

namespace vornalgo {

TPoint2D TTriangle2D::CircumCenter() const {
    // Relative to P1, which keeps the products small for triangles far from the origin.
    const TPoint2D b = P2 - P1;
    const TPoint2D c = P3 - P1;
    const double twiceArea = 2.0 * b.CrossMul(c);
    if (twiceArea == 0.0) {
        const double side12 = b.DotMul(b);
        const double side23 = (P3 - P2).DotMul(P3 - P2);
        const double side31 = c.DotMul(c);
        if (side12 >= side23 && side12 >= side31) return (P1 + P2) * 0.5;
        if (side23 >= side31) return (P2 + P3) * 0.5;
        return (P3 + P1) * 0.5;
    }
    const double b2 = b.DotMul(b);
    const double c2 = c.DotMul(c);
    return P1 + TPoint2D(c.Y * b2 - b.Y * c2, b.X * c2 - c.X * b2) / twiceArea;
}

}  // namespace vornalgo
