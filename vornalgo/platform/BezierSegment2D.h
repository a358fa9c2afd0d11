#pragma once
// TBezierSegment2D: a cubic Bezier segment of the value-type package: start P0, controls P1 and P2, end P3,
// parameter t from 0 (P0) to 1 (P3).

#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Matrix2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TBezierSegment2D {
    TPoint2D P0;
    TPoint2D P1;
    TPoint2D P2;
    TPoint2D P3;

    constexpr TBezierSegment2D() = default;
    constexpr TBezierSegment2D(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3)
        : P0(p0), P1(p1), P2(p2), P3(p3) {}
    /// The straight segment from `start` to `end`, its controls at a third and two thirds of the way (so that
    /// t runs along it at constant speed).
    constexpr TBezierSegment2D(const TPoint2D& start, const TPoint2D& end)
        : P0(start), P1(start + (end - start) / 3.0), P2(end - (end - start) / 3.0), P3(end) {}

    /// The point at t (de Casteljau; exactly P0 at 0 and P3 at 1). t outside [0, 1] extends the curve.
    [[nodiscard]] TPoint2D EvalPoint(double t) const;
    /// The pieces before and after t (de Casteljau): first runs from P0 to EvalPoint(t), second from there to P3.
    void Split(double t, TBezierSegment2D& first, TBezierSegment2D& second) const;
    /// Split at t = 0.5.
    void SplitMiddle(TBezierSegment2D& first, TBezierSegment2D& second) const;
    /// Unit direction of travel at the start: towards P1, or P2, or P3, the first that differs from P0; the zero
    /// vector when all four points coincide.
    [[nodiscard]] TPoint2D TangentStart() const;
    /// Unit direction of travel at the end: from P2, or P1, or P0, the first that differs from P3, towards P3.
    [[nodiscard]] TPoint2D TangentEnd() const;
    /// The curve is straight within tol: both controls lie within tol of the chord P0 -> P3 (the curve then lies
    /// within tol of it). `line` receives that chord in every case.
    [[nodiscard]] bool IsLinear(TLine2D& line, double tol) const;
    /// The distance from p to the curve, with the parameter `param` and the point `foot` of the nearest place.
    /// The nearest place is exact to rounding: the stationary points of the squared distance are the real roots
    /// in [0, 1] of a quintic, compared with both ends; of equally near places the smallest parameter wins.
    /// A nearest place within tol.EqualPoint of an end point is reported at that end (param exactly 0 or 1).
    double DistanceTo(const TPoint2D& p, const TGeTolerance& tol, double& param, TPoint2D& foot) const;
    /// Every point mapped by m, in place.
    TBezierSegment2D& TransformBy(const TMatrix2D& m);
    /// The parameters strictly inside (0, 1) where the curvature changes sign (inflections), ascending; none for
    /// a straight curve or one whose curvature only touches zero.
    [[nodiscard]] TList<double> CurvatureChangedPlaces() const;

    friend constexpr bool operator==(const TBezierSegment2D&, const TBezierSegment2D&) = default;
};

}  // namespace vornalgo
