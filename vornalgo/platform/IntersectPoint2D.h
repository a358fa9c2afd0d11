#pragma once
// TIntersectPoint2D: one common point of two curves with its parameter on each.

#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TIntersectPoint2D {
    /// Parameter on the first curve (the one whose Intersect was called), on the second, and the point.
    /// Segments and arcs measure 0 at the start and 1 at the end; a circle measures the angle from +X as a
    /// fraction of a whole turn.
    double Param1 = 0.0;
    double Param2 = 0.0;
    TPoint2D Point;
};

}  // namespace vornalgo
