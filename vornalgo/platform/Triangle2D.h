#pragma once
// TTriangle2D: a triangle of three points.

#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TTriangle2D {
    TPoint2D P1;
    TPoint2D P2;
    TPoint2D P3;

    constexpr TTriangle2D() = default;
    constexpr TTriangle2D(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3) : P1(p1), P2(p2), P3(p3) {}

    /// The centre of the circle through the three points. Three points on one line (an exactly zero area)
    /// have none: the midpoint of the longest side comes back (of equal sides P1P2 before P2P3 before P3P1),
    /// the centre of the smallest circle through the two outer points.
    [[nodiscard]] TPoint2D CircumCenter() const;

    friend constexpr bool operator==(const TTriangle2D&, const TTriangle2D&) = default;
};

}  // namespace vornalgo
