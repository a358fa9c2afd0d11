#pragma once
// TVArc2D: the library's circular arc, a centre, a start point, an end point and a sense. The radius is the
// distance from the centre to the start point; the end point is taken to lie on the same circle (nothing
// checks it). Angles are radians, counter-clockwise positive from +X, Y up.
//
// - An arc whose start and end points are equal within 1e-6 (TPoint2D::Equals) is a full circle, run in the
//   direction that IsClockwise gives.
// - The sweep (AngleRange) is signed: positive counter-clockwise, negative clockwise; below 2*pi in size for a
//   proper arc, exactly 2*pi for a full circle.
// - The arc parameter t is the fraction of the sweep: the point of t lies at StartAngle + t * AngleRange;
//   t = 0 is the start, t = 1 the end, other values continue round the circle.
// - The bulge is tan(sweep / 4), positive for counter-clockwise arcs; a full circle reports +-1.7e308.
//
// A plain value: apart from the constructors every operation returns new values and leaves the arc as it is.
// "Tolerance comparison" below is the runtime's CompareValue with the given epsilon.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/lines/VCircle2D.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TVArc2D {
    TPoint2D Center;
    TPoint2D StartPoint;
    TPoint2D EndPoint;
    bool IsClockwise = false;

    /// The tolerance of the arc's own tests (drawing units for points, radians for angles): equal ends, an
    /// angle at 2*pi folded onto 0, a sweep of 0.
    static constexpr double kTol = kDefaultTolerance;

    constexpr TVArc2D() = default;
    /// The arc about `center` of radius `radius` from the angle `startAngle` through the signed `sweep`.
    /// A sweep of 2*pi or more gives a counter-clockwise full circle; a sweep of 0 or less runs clockwise, so
    /// 0 gives a clockwise full circle (as does -2*pi, up to rounding); sweeps beyond a turn wrap by turns.
    /// A centre, radius or start angle that is not finite, and a sweep that is NaN or -infinity, throw
    /// Exception "[Error] TVArc2D.Create: 参数错误".
    TVArc2D(const TPoint2D& center, double radius, double startAngle, double sweep);
    /// The four fields as given.
    constexpr TVArc2D(const TPoint2D& center, const TPoint2D& startPoint, const TPoint2D& endPoint, bool isClockwise)
        : Center(center), StartPoint(startPoint), EndPoint(endPoint), IsClockwise(isClockwise) {}
    /// The arc from `startPoint` to `endPoint` whose bulge is `bulge`: counter-clockwise for a positive bulge,
    /// clockwise for a negative one; a bulge of size below 1 gives the short arc, above 1 the long one, +-1 a
    /// half circle. Throws Exception "[Error] TVArc2D.Create: 参数错误" when the ends are equal within 1e-6
    /// (no chord fixes the circle), for a bulge of 0 (a straight piece, no arc) or NaN, and when the centre
    /// comes out infinite (a bulge so near 0 that the radius overflows).
    TVArc2D(const TPoint2D& startPoint, const TPoint2D& endPoint, double bulge);
    /// The arc of radius |radius| from `startPoint` to `endPoint`, clockwise or not; `isLargeArc` selects the
    /// arc of more than half a turn. A radius below half the chord by at most 1e-6 gives the half circle
    /// (whose direction the clockwise flag gives; the large-arc flag then does not matter); one below it by
    /// more throws EAssertionFailed "[Error] TVArc2D.Create: 直径 < 弦长。"; a NaN or infinite radius or end
    /// coordinate throws Exception "[Error] TVArc2D.Create: 参数错误".
    TVArc2D(const TPoint2D& startPoint, const TPoint2D& endPoint, double radius, bool isClockwise, bool isLargeArc);
    /// The same arc on the ends of `line`. A radius within 1e-6 of half the line's length gives the half
    /// circle; one below it by more throws Exception "[Error]TVArc2D.Create: 不存在此参数对应的圆", a NaN or
    /// infinite one (or end coordinate) Exception "[Error] TVArc2D.Create: 参数错误".
    TVArc2D(const TVLine2D& line, double radius, bool isClockwise, bool isLargeArc);
    /// The full circle about `center` that starts and ends at `startPoint`.
    constexpr TVArc2D(const TPoint2D& center, const TPoint2D& startPoint, bool isClockwise)
        : Center(center), StartPoint(startPoint), EndPoint(startPoint), IsClockwise(isClockwise) {}

    /// The value-type package's arc of Center, Radius, the start's direction (unfolded, see
    /// CalcPointByParam) and AngleRange.
    [[nodiscard]] TArc2D ToArc2D() const;
    /// Distance from Center to StartPoint.
    [[nodiscard]] double Radius() const { return Center.DistanceTo(StartPoint); }
    /// tan(AngleRange / 4); +1.7e308 for a sweep within 1e-6 of 2*pi, -1.7e308 within 1e-6 of -2*pi.
    [[nodiscard]] double Bulge() const;
    [[nodiscard]] TVCircle2D Circle() const { return {Center, Radius()}; }
    /// StartPoint equals EndPoint within 1e-6.
    [[nodiscard]] bool IsCircle() const;
    /// The direction of StartPoint (EndPoint) from Center in [0, 2*pi); within 1e-6 of 2*pi counts as 0. The
    /// tests of which directions an arc spans take its sweep from the start instead, so that an arc a little
    /// below the angle 0, whose two angles both fold to 0, keeps its short sweep.
    [[nodiscard]] double StartAngle() const;
    [[nodiscard]] double EndAngle() const;
    /// The signed sweep: +-2*pi for a full circle (by IsClockwise), else the turn from the start direction to
    /// the end direction in the arc's sense, below 2*pi in size.
    [[nodiscard]] double AngleRange() const;
    /// The box of the ends and of the circle's axis extremes (angles 0, pi/2, pi, 3*pi/2) that the arc passes.
    /// A full circle, and an arc of nearly a whole turn whose start and end angles agree within 1e-6, get the
    /// full circle's box; an arc of a sweep below 1e-6 radians only the box of what it sweeps.
    [[nodiscard]] TVRect2D BoundBox() const;
    /// |AngleRange| * Radius.
    [[nodiscard]] double Length() const;
    /// Centre and ends moved by `vector`; the same sense.
    [[nodiscard]] TVArc2D Translate(const TPoint2D& vector) const;
    /// Centre and ends turned by `angle` about the origin; the same sense.
    [[nodiscard]] TVArc2D Rotate(double angle) const;
    /// The same points run the other way: (Center, EndPoint, StartPoint, not IsClockwise).
    [[nodiscard]] constexpr TVArc2D Reverse() const { return {Center, EndPoint, StartPoint, !IsClockwise}; }

    /// p's distance from Center equals Radius within tol (tolerance comparison) and its direction lies on the
    /// swept span (ends included; a full circle holds every direction).
    [[nodiscard]] bool IsPointOn(const TPoint2D& p, double tol) const;
    /// The fraction of the sweep from the start direction to p's direction, turning in the arc's sense; p
    /// need not lie on the arc (directions beyond the end give up to 2*pi / |AngleRange|). An arc whose sweep is
    /// 0 within 1e-6 gives 0 for its start point and throws Exception "[Error] TVArc2D.CalcParamByPoint:
    /// 圆弧退化为点" for any other point.
    [[nodiscard]] double CalcParamByPoint(const TPoint2D& p) const;
    /// Center + Radius * (cos w, sin w) with w = the start's direction + AngleRange * t. The direction is
    /// the start's own, not folded onto 0 the way StartAngle folds it: t = 0 gives the start.
    [[nodiscard]] TPoint2D CalcPointByParam(double t) const;
    /// The tangent at parameter t in the direction of travel, of length Radius (per radian, not per unit of t).
    [[nodiscard]] TPoint2D CalcDerivative(double t) const;
    /// first := the arc from StartPoint to the point of t, second := from there to EndPoint, both in this
    /// arc's sense. At t = 0 (or 1) the first (second) piece has equal ends and so reads as a full circle.
    void SplitByParam(double t, TVArc2D& first, TVArc2D& second) const;
    /// Center + Radius * (cos a, sin a) for the absolute angle a.
    [[nodiscard]] TPoint2D CalcPointByRadian(double a) const { return Circle().CalcPointByRadian(a); }
    /// The arc as a polyline of N pieces: StartPoint itself, the points of the parameters step, 2 * step, ...
    /// (N - 1 of them, the parameter grown by repeated addition), EndPoint itself: N + 1 points. Mode 0: `value`
    /// is the chord height h (the most a piece may stray from the arc), N = Ceil(|AngleRange| / (2 * acos(1 -
    /// h / Radius))) and step 1 / N; any other mode: `value` is the step, N = Round(1 / value) (halves to even),
    /// so a step of 0.1 gives 11 points. At most 2^20 pieces: a finer height or step is coarsened to that count
    /// (the step then 1 / 2^20). Throws EParamError "[Error] TVArc2D.SampleToPolyline: 参数错误" for a centre,
    /// end or radius that is not finite, in mode 0 for a radius that is not positive or a height outside (0, 2
    /// * Radius], otherwise for a step that is not positive and finite.
    [[nodiscard]] std::unique_ptr<TVPolyline2D> SampleToPolyline(int mode, double value) const;

    /// The crossings of the arc with the infinite line through `line`, that lie on the arc (their parameter in
    /// [0, 1] widened by tol): 0; 1 (p1); or 2 (p1 the crossing met first walking from the line's start to its
    /// end, p2 the other). A line that misses the circle by at most tol (tolerance comparison) touches it at
    /// the foot of the perpendicular from the centre; two crossings within 1e-6 of each other count as one
    /// (p2 is then written too). An arc of sweep 0 (within 1e-6) meets the line only at its start, when that
    /// lies on the segment within tol. A line whose two points are equal meets the arc only in that point
    /// (IsPointOn within tol). Out points not named by the result may still have been written.
    int CrossWithLine(const TVLine2D& line, TPoint2D& p1, TPoint2D& p2, double tol) const;
    /// The crossings with the infinite line whose projection parameter on the segment lies in [0, 1] widened
    /// by tol: 0, 1 (p1) or 2 (p1, p2 in the order along the segment). When only the second line crossing lies
    /// on the segment it is returned in p1.
    int CrossWithSegline(const TVLine2D& line, TPoint2D& p1, TPoint2D& p2, double tol) const;
    /// The crossings of the arc's circle with `circle` (TVCircle2D::CrossWithCircle) that lie on the arc
    /// (IsPointOn within 1e-6): 0, 1 (p1) or 2 (p1, p2); when only the second lies on the arc it comes back in
    /// p1. 3 when the circles coincide, no point written.
    int CrossWithCircle(const TVCircle2D& circle, TPoint2D& p1, TPoint2D& p2) const;
    /// The crossings with another arc, packed: (points written to p1, p2) + 4 * (overlap arcs written to a1,
    /// a2). A full circle against an arc on its circle gives 4 with the arc (this one when both are full) in
    /// a1. Two proper arcs on one circle (centres within 1e-6 per coordinate, radii within 1e-6) give their
    /// common pieces as counter-clockwise arcs about this arc's centre; pieces shorter than 1e-6 radians are
    /// touching points; arcs whose end angles are exactly equal, or apart, give 0. Arcs on different circles
    /// give the value-type package's crossings (TArc2D::Intersect, tolerance 1e-6): 0, 1 or 2 points.
    int CrossWithArc(const TVArc2D& arc, TPoint2D& p1, TPoint2D& p2, TVArc2D& a1, TVArc2D& a2) const;
    /// The point of the arc farthest from p, and in `distance` its distance from p. p at the centre (within
    /// 1e-6) gives StartPoint at the distance Radius; otherwise the point opposite p across the centre when it
    /// lies on the arc (within 1e-6 radians), else the farther end (the start on a tie).
    TPoint2D FarthestPt(const TPoint2D& p, double& distance) const;
    /// The point of the arc farthest from the segment `line`, and in `distance` its distance from the segment.
    /// A segment whose ends agree within 1e-6 is taken as its start point.
    TPoint2D FarthestPt(const TVLine2D& line, double& distance) const;

    friend constexpr bool operator==(const TVArc2D&, const TVArc2D&) = default;
};

/// The bits of the fields in order, as RecordBits of TVLine2D.
[[nodiscard]] constexpr std::array<std::uint64_t, 7> RecordBits(const TVArc2D& arc) {
    return {std::bit_cast<std::uint64_t>(arc.Center.X),     std::bit_cast<std::uint64_t>(arc.Center.Y),
            std::bit_cast<std::uint64_t>(arc.StartPoint.X), std::bit_cast<std::uint64_t>(arc.StartPoint.Y),
            std::bit_cast<std::uint64_t>(arc.EndPoint.X),   std::bit_cast<std::uint64_t>(arc.EndPoint.Y),
            static_cast<std::uint64_t>(arc.IsClockwise)};
}

}  // namespace vornalgo
