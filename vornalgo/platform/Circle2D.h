#pragma once
// TCircle2D: a circle of the value-type package, with a sense (clockwise or not) that directed-circle callers
// carry along; the crossings do not depend on it. A point's parameter on a circle is its angle from +X as a
// fraction of a whole turn, in [0, 1).
//
// Crossings count as one point (a tangency) when the two crossings would lie within tol.EqualPoint of each
// other or the curves miss each other by at most tol.EqualPoint.

#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo {

struct TCircle2D {
    TPoint2D Center;
    double Radius = 0.0;
    bool IsClockwise = false;

    constexpr TCircle2D() = default;
    constexpr TCircle2D(const TPoint2D& center, double radius, bool isClockwise = false)
        : Center(center), Radius(radius), IsClockwise(isClockwise) {}

    /// Center + Radius * (cos angle, sin angle).
    [[nodiscard]] TPoint2D PointAtAngle(double angle) const;
    [[nodiscard]] constexpr TRect2D GetBoundBox() const {
        return {Center.X - Radius, Center.Y - Radius, Center.X + Radius, Center.Y + Radius};
    }
    /// The parameter (angle / 2*pi, in [0, 1)) of p's direction from the centre.
    [[nodiscard]] double ParamOfPoint(const TPoint2D& p) const;

    /// Crossings with the supporting line of `line` (the infinite line: Param2, the parameter on the segment,
    /// may lie outside [0, 1]): 0, 1 (ip1) or 2 (ip1, ip2, in order along the line). A tangency gives the foot of
    /// the perpendicular from the centre. A segment of length 0 counts as its point: 1 when it lies within
    /// tol.EqualPoint of the circle.
    int Intersect(const TLine2D& line, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol = DefTol) const;
    /// Crossings with another circle: 0, 1 (ip1) or 2 (ip1, ip2, in ascending Param1), or 3 (ip1, ip2 untouched)
    /// when the circles coincide: centres and radii equal within tol.EqualPoint.
    int Intersect(const TCircle2D& circle, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol = DefTol) const;

    friend constexpr bool operator==(const TCircle2D&, const TCircle2D&) = default;
};

}  // namespace vornalgo
