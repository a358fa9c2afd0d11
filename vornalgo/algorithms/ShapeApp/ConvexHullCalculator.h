#pragma once
// TConvexHullCalculator: the convex hull of a plane point set, as a closed polygon or as indices into the
// caller's points. Both sort the points by X, then Y (exactly, with the stable merge sort) and run Melkman's
// deque walk on the sorted sequence, which is a simple polyline. A holder of static operations.
//
// The hull polygon is closed (its first point repeated at the end), counter-clockwise with Y up, and holds only
// strictly convex vertices: points on a hull edge are dropped. When the first three sorted points are
// collinear, the second is moved by (+1.1e-5, -1e-5) so that the walk can start, and the hull keeps that moved
// point: three collinear points give a thin closed triangle (part extraction relies on that thin hull).

#include <memory>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TConvexHullCalculator {
public:
    TConvexHullCalculator() = delete;

    /// The hull polygon of the points; points closer than 1e-6 (on both axes) to the previously kept sorted
    /// point are merged into it. An empty input gives an empty polyline; one or two distinct points give them
    /// in (X, Y) order, not closed. The input is not changed.
    [[nodiscard]] static std::unique_ptr<TVPolyline2D> CalcConvexHull(const TVPoint2DList& pts);
    /// The hull as indices into `pts`, in the hull's order and closed the same way. Points closer than 1e-6
    /// stay candidates; of exactly equal points the first in `pts` stands for all. Fewer than three distinct
    /// points give their indices in (X, Y) order.
    [[nodiscard]] static TList<int> CalcConvexHullPtIds(const TVPoint2DList& pts);
    /// The hull of a simple polyline (its points in order) as indices into it, counter-clockwise and closed;
    /// a last point equal to the first is not used. 0, 1 or 2 usable points give [], [0], [0, 1]. When the
    /// first three points are collinear the polyline's second point is moved as described above.
    [[nodiscard]] static TList<int> CalcSimplePolylineConvexHull(TVPolyline2D& polyline);
};

}  // namespace vornalgo
