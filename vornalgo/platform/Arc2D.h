#pragma once
// TArc2D: a circular arc of the value-type package: centre, radius, start angle (radians, in [0, 2*pi) from
// the constructors) and signed sweep (counter-clockwise when positive). It may instead be a straight piece
// (IsLine, from LineStart to LineEnd): every construction that has no arc (a zero bulge, equal ends, a start
// point on the centre) gives that straight form. A point's parameter on an arc is the fraction of the sweep
// from the start, in [0, 1]; on a straight piece the segment's parameter.
//
// Tolerances are distances (tol.EqualPoint): along the arc they are measured as arc length.

#include <array>
#include <bit>
#include <cstdint>

#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo {

struct TArc2D {
    TPoint2D Center;
    double Radius = 0.0;
    double StartAngle = 0.0;
    double SweepAngle = 0.0;
    bool IsLine = false;
    TPoint2D LineStart;
    TPoint2D LineEnd;

    constexpr TArc2D() = default;
    /// The arc about `center` from `startAngle` (normalised into [0, 2*pi)) through the signed `sweepAngle`;
    /// a sweep of 2*pi or more is a whole circle.
    TArc2D(const TPoint2D& center, double radius, double startAngle, double sweepAngle);

    /// The arc about `center` from `start` to the direction of `end`, turning counter-clockwise or clockwise;
    /// the radius is the start's distance from the centre. Equal start and end directions give a whole circle.
    [[nodiscard]] static TArc2D CreateCenter(const TPoint2D& center, const TPoint2D& start, const TPoint2D& end,
                                             bool counterClockwise);
    /// The arc of radius |radius| from `start` to `end`, clockwise or not: the shorter one (|sweep| <= pi) for
    /// a positive radius, the longer one for a negative radius. A radius below half the chord is raised to it
    /// (a half circle).
    [[nodiscard]] static TArc2D CreateRadius(const TPoint2D& start, const TPoint2D& end, double radius, bool clockwise);
    /// The arc from `start` to `end` with bulge = tan(sweep / 4): counter-clockwise for a positive bulge,
    /// clockwise for a negative one, a half circle for +-1. A zero or non-finite bulge gives the straight form.
    [[nodiscard]] static TArc2D CreateBulge(const TPoint2D& start, const TPoint2D& end, double bulge);
    /// The straight form from `start` to `end`.
    [[nodiscard]] static TArc2D CreateLine(const TPoint2D& start, const TPoint2D& end);

    [[nodiscard]] TPoint2D StartPoint() const;
    [[nodiscard]] TPoint2D EndPoint() const;
    /// The signed sweep; 0 for the straight form.
    [[nodiscard]] double GetSweepAngle() const { return IsLine ? 0.0 : SweepAngle; }
    /// tan(sweep / 4); 0 for the straight form.
    [[nodiscard]] double Bulge() const;
    /// Arc length (or the straight piece's length).
    [[nodiscard]] double CurveLength() const;
    /// The box of the ends and of the circle's extreme points that the arc passes.
    [[nodiscard]] TRect2D GetBoundBox() const;
    /// p lies within tol.EqualPoint of the arc: of its circle, on the swept span widened by that arc length;
    /// `param` receives p's parameter (clamped to [0, 1]) when the answer is True.
    [[nodiscard]] bool IsOn(const TPoint2D& p, const TGeTolerance& tol, double& param) const;
    [[nodiscard]] bool IsOn(const TPoint2D& p, const TGeTolerance& tol = DefTol) const;
    /// The tangent of the arc at the middle of its sweep, between its crossings with the tangents at the
    /// start and at the end: its ends lie at Radius / cos(sweep / 4) from the centre, at the angles
    /// start + sweep/4 and start + 3*sweep/4, so that start, envelope start, envelope end, end enclose the arc.
    /// The straight form gives itself. Throws EGeometry for a whole circle, which has no envelope line.
    [[nodiscard]] TLine2D EnvelopeLine() const;

    /// Common points with the segment `line` within tol.EqualPoint: 0, 1 (ip1) or 2 (ip1, ip2 in ascending
    /// Param1, the parameter on this arc; Param2 is the segment's). Where the curves do not cross but an end
    /// of one lies on the other, that end is the common point.
    int Intersect(const TLine2D& line, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol = DefTol) const;
    /// Common points with another arc, the same way. Arcs on one circle (centres and radii within
    /// tol.EqualPoint) give the ends of either arc that lie on the other: the ends of a shared stretch or the
    /// point where they touch; at most two, the first along this arc.
    int Intersect(const TArc2D& arc, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol = DefTol) const;

    friend bool operator==(const TArc2D&, const TArc2D&) = default;
};

/// The bits of the fields in order, as RecordBits of TLine2D.
[[nodiscard]] constexpr std::array<std::uint64_t, 10> RecordBits(const TArc2D& arc) {
    return {std::bit_cast<std::uint64_t>(arc.Center.X),    std::bit_cast<std::uint64_t>(arc.Center.Y),
            std::bit_cast<std::uint64_t>(arc.Radius),      std::bit_cast<std::uint64_t>(arc.StartAngle),
            std::bit_cast<std::uint64_t>(arc.SweepAngle),  static_cast<std::uint64_t>(arc.IsLine),
            std::bit_cast<std::uint64_t>(arc.LineStart.X), std::bit_cast<std::uint64_t>(arc.LineStart.Y),
            std::bit_cast<std::uint64_t>(arc.LineEnd.X),   std::bit_cast<std::uint64_t>(arc.LineEnd.Y)};
}

}  // namespace vornalgo
