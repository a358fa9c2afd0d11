#pragma once
// TPointsBasicAlgo: the smallest circle enclosing a point set, by the incremental minimum-enclosing-disc
// method in its iterative form (points taken in the given order, not shuffled: linear for points in random
// order, cubic at worst). A point counts as outside a circle when its distance from the centre exceeds the
// radius by 1e-5 or more. A holder of static operations.

#include "vornalgo/algorithms/TaloType/lines/VCircle2D.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TPointsBasicAlgo {
public:
    TPointsBasicAlgo() = delete;

    /// The smallest circle enclosing all points; centre (0, 0) and radius 0 without points, the point itself
    /// with radius 0 for one.
    [[nodiscard]] static TVCircle2D FindMinCircle(const TList<TPoint2D>& points);
    [[nodiscard]] static TVCircle2D FindMinCircle(const TVPoint2DList& points);
    /// The smallest circle through p enclosing the points.
    [[nodiscard]] static TVCircle2D FindMinCircleWith1Point(const TList<TPoint2D>& points, const TPoint2D& p);
    /// The smallest circle through p and q enclosing the points. Where a point to take in lies in line with p
    /// and q (reachable only through the tolerance), no circle passes through all three: the circle on the two
    /// farthest apart of the three as diameter is taken.
    [[nodiscard]] static TVCircle2D FindMinCircleWith2Point(const TList<TPoint2D>& points, const TPoint2D& p, const TPoint2D& q);
    /// Centre (a + b) / 2, radius |a - b| / 2.
    [[nodiscard]] static TVCircle2D FindMinCircleOf2Point(const TPoint2D& a, const TPoint2D& b);
    /// The smallest circle enclosing three points: on the longest side as diameter when the angle opposite it
    /// is obtuse (or the points are collinear), else the circumcircle.
    [[nodiscard]] static TVCircle2D FindMinCircleOf3Point(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c);
};

}  // namespace vornalgo
