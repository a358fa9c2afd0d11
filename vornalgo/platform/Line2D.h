#pragma once
// TLine2D: a line segment of the value-type package. Its record holds the end point first and the start point
// second; the constructor and Line2D(p1, p2) take the start first. Parameters run from 0 at the start to 1 at
// the end.
//
// Tolerances: a TGeTolerance's EqualPoint is the distance within which points, ends and segments count as
// meeting; EqualVector is the sine below which two directions count as parallel.

#include <array>
#include <bit>
#include <cstdint>

#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo {

struct TLine2D {
    TPoint2D EndPoint;
    TPoint2D StartPoint;

    constexpr TLine2D() = default;
    /// The segment from `start` to `end`.
    constexpr TLine2D(const TPoint2D& start, const TPoint2D& end) : EndPoint(end), StartPoint(start) {}

    /// EndPoint - StartPoint.
    [[nodiscard]] constexpr TPoint2D GetDirection() const { return EndPoint - StartPoint; }
    /// Direction angle from +X, in [0, 2*pi); 0 for a segment of length 0.
    [[nodiscard]] double Angle() const { return GetDirection().Angle(); }
    [[nodiscard]] double Length() const { return GetDirection().Mag(); }
    [[nodiscard]] constexpr TRect2D GetBoundBox() const { return {StartPoint, EndPoint}; }

    /// The point at parameter t of the supporting line (t may lie outside [0, 1]); exactly the start at 0 and
    /// the end at 1.
    [[nodiscard]] TPoint2D EvalPoint(double t) const;
    /// The same as EvalPoint.
    [[nodiscard]] TPoint2D PointAt(double t) const { return EvalPoint(t); }
    /// Parameter of p's projection onto the supporting line, not clamped; 0 for a segment of length 0.
    [[nodiscard]] double ParamOfPoint(const TPoint2D& p) const;
    /// The point of the supporting line at abscissa x (its X is x). A segment whose ends have equal X has no
    /// such point; its start point comes back.
    [[nodiscard]] TPoint2D PointAtX(double x) const;
    /// The point of the supporting line at height y (its Y is y). A segment whose ends have equal Y has no
    /// such point; its start point comes back.
    [[nodiscard]] TPoint2D PointAtY(double y) const;
    /// Distance from p to the nearest point of the segment (to its start when its length is 0).
    [[nodiscard]] double DistanceDirect(const TPoint2D& p) const;
    /// Exchanges the ends in place: the same points, run the other way.
    TLine2D& ReverseParam();

    /// p lies within tol.EqualPoint of the segment; `param` receives the parameter of the segment's point
    /// nearest to p, clamped to [0, 1] (written also when the answer is False).
    [[nodiscard]] bool IsOn(const TPoint2D& p, const TGeTolerance& tol, double& param) const;
    [[nodiscard]] bool IsOn(const TPoint2D& p, const TGeTolerance& tol = DefTol) const;

    /// The common points of the two segments within tol.EqualPoint: 0 (ip1, ip2 untouched); 1, the crossing or
    /// touching point in ip1; 2 when one lies along the other (parallel within tol.EqualVector, the ends of one
    /// within tol.EqualPoint of the other's supporting line) and they overlap along more than tol.EqualPoint:
    /// ip1 and ip2 are the overlap's ends in order along this segment. Param1 is the parameter on this segment,
    /// Param2 on `line`, both in [0, 1]. Overlap ends and touching points that are not a crossing are end points
    /// of the segments themselves (of two equally near ends, this segment's first); a segment shorter than
    /// tol.EqualPoint counts as its end points.
    int Intersect(const TLine2D& line, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol = DefTol) const;
    /// The same count; `p` receives the first common point.
    int Intersect(const TLine2D& line, TPoint2D& p, const TGeTolerance& tol = DefTol) const;
    /// The supporting lines: 1 with their crossing in `p`; 2 (p untouched) when they are parallel within
    /// tol.EqualVector, or when either segment has length 0.
    int Cross(const TLine2D& line, TPoint2D& p, const TGeTolerance& tol = DefTol) const;

    friend constexpr bool operator==(const TLine2D&, const TLine2D&) = default;
};

/// The bits of the fields in order, by which containers that want bit-for-bit keys (the R-tree's item index)
/// tell segments apart: 0.0 and -0.0 differ, a NaN equals itself.
[[nodiscard]] constexpr std::array<std::uint64_t, 4> RecordBits(const TLine2D& line) {
    return {std::bit_cast<std::uint64_t>(line.EndPoint.X), std::bit_cast<std::uint64_t>(line.EndPoint.Y),
            std::bit_cast<std::uint64_t>(line.StartPoint.X), std::bit_cast<std::uint64_t>(line.StartPoint.Y)};
}

/// The segment from p1 to p2.
[[nodiscard]] constexpr TLine2D Line2D(const TPoint2D& p1, const TPoint2D& p2) { return {p1, p2}; }

}  // namespace vornalgo
