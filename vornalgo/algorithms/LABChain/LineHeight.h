#pragma once
// The X of a chain's line segment at a height, shared by the contact walk and the point location.

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo::LABChainDetail {

/// The X of the line through p1 and p4 at height y (TVLine2D::CalculateX). A line whose end heights agree
/// within 1e-6 has no such X there; then it is interpolated directly, or taken as p4.X when the heights are
/// exactly equal.
[[nodiscard]] inline double XAtHeight(const TPoint2D& p1, const TPoint2D& p4, double y) {
    double x = 0.0;
    double t = 0.0;
    if (TVLine2D(p1, p4).CalculateX(y, x, t)) return x;
    const double dy = p4.Y - p1.Y;
    return dy != 0.0 ? p1.X + (p4.X - p1.X) * ((y - p1.Y) / dy) : p4.X;
}

}  // namespace vornalgo::LABChainDetail
