#pragma once
// TVLine2D: the library's line segment, two points with measures, transforms, projections, distances,
// clipping and the relation tests of segments and lines. The same value serves as the infinite line through
// its two points where an operation says "line" and as the closed segment between them where it says
// "segment". The parameter t of a point is 0 at StartPoint and 1 at EndPoint. A segment whose two points
// coincide is degenerate; each operation says what it makes of one.
//
// Tolerances are distances in drawing units unless stated. Compare(a, b, tol) below is the runtime's
// CompareValue: equal within tol, and tol 0 means max(min(|a|, |b|) * 1e-12, 1e-12).
// Relation results are small integer codes, as each operation lists them.

#include <array>
#include <bit>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

struct TVLine2D {
    TPoint2D StartPoint;
    TPoint2D EndPoint;

    constexpr TVLine2D() = default;
    constexpr TVLine2D(const TPoint2D& p1, const TPoint2D& p2) : StartPoint(p1), EndPoint(p2) {}
    /// The value-type package's segment, start to end (its record keeps the end first).
    constexpr explicit TVLine2D(const TLine2D& line) : StartPoint(line.StartPoint), EndPoint(line.EndPoint) {}

    [[nodiscard]] double Length() const { return Vector().Mag(); }
    /// EndPoint - StartPoint.
    [[nodiscard]] constexpr TPoint2D Vector() const { return EndPoint - StartPoint; }
    [[nodiscard]] constexpr TPoint2D Center() const { return (StartPoint + EndPoint) / 2; }
    /// The box of the two points.
    [[nodiscard]] constexpr TVRect2D BoundBox() const { return {StartPoint, EndPoint}; }
    /// dy / dx. When the X agree within 1e-6: 0 if the Y agree too (a point), else +1.7e308 (vertical, upward
    /// or downward alike).
    [[nodiscard]] double Slope() const;
    [[nodiscard]] constexpr TVLine2D ReverseDirection() const { return {EndPoint, StartPoint}; }
    [[nodiscard]] constexpr TVLine2D Translate(const TPoint2D& v) const { return {StartPoint + v, EndPoint + v}; }
    /// Both points turned by `angle` radians about the origin.
    [[nodiscard]] TVLine2D Rotate(double angle) const { return {StartPoint.RotateBy(angle), EndPoint.RotateBy(angle)}; }
    /// StartPoint * (1 - t) + EndPoint * t, for any t.
    [[nodiscard]] constexpr TPoint2D EvalPoint(double t) const { return StartPoint * (1 - t) + EndPoint * t; }
    /// A segment of length len along this direction (a negative len runs backwards), keeping StartPoint when
    /// onHead, else keeping EndPoint. A degenerate segment stays degenerate.
    [[nodiscard]] TVLine2D Stretch(double len, bool onHead) const;
    /// Lengthened by dist at both ends (shortened for a negative dist).
    [[nodiscard]] TVLine2D BiStretch(double dist) const;
    /// The parallel segment at distance |d|: right of the direction for d > 0, left for d < 0; a d within
    /// 1e-12 of 0 gives this segment.
    [[nodiscard]] TVLine2D Offset(double d) const;
    /// From the midpoint M to M + (-dy, dx): perpendicular, as long as this one, pointing to its left.
    [[nodiscard]] constexpr TVLine2D PerpendicularBisector() const {
        const TPoint2D middle = Center();
        return {middle, middle + Vector().RotateCcw90()};
    }

    /// t of the orthogonal projection of p, not clamped; 0 for a degenerate segment.
    [[nodiscard]] double CalcParamByPointProjection(const TPoint2D& p) const;
    /// Distance from p to the closed segment (to StartPoint for a degenerate one).
    [[nodiscard]] double SegmentDistanceTo(const TPoint2D& p) const;
    /// The same; t receives the parameter of the nearest point (clamped to [0, 1]; 0 when degenerate).
    [[nodiscard]] double SegmentDistanceTo(const TPoint2D& p, double& t) const;
    /// Distance from p to the infinite line (to StartPoint for a degenerate segment).
    [[nodiscard]] double LineDistanceTo(const TPoint2D& p) const;
    /// The same; t receives the projection's parameter (not clamped; 0 when degenerate).
    [[nodiscard]] double LineDistanceTo(const TPoint2D& p, double& t) const;
    /// SegmentDistanceTo(p) is 0 within tol.
    [[nodiscard]] bool IsPointOnSegLine(const TPoint2D& p, double tol) const;
    /// dist receives the distance from p to the segment (to the nearer end when the projection falls
    /// outside it). True when dist < tol (strictly); only then nearPt receives the segment's nearest point.
    bool IsPointNearBySegment(const TPoint2D& p, double tol, double& dist, TPoint2D& nearPt) const;
    /// The point of the infinite line at abscissa x: y and its parameter t, True. False (outputs untouched)
    /// when the X of the two points agree within 1e-6.
    bool CalculateY(double x, double& y, double& t) const;
    /// The twin of CalculateY at height y; False when the Y agree within 1e-6.
    bool CalculateX(double y, double& x, double& t) const;
    /// The point of the line at p's Y, t its parameter. A horizontal segment (Y within 1e-6) has no single
    /// such point: its own Y is used, t is the ratio of the X offsets of p and of EndPoint from StartPoint,
    /// each rounded to `digits` decimals, and the X is StartPoint's when t < 1e-12, EndPoint's when
    /// t > 0.999999999999, else p's. A horizontal segment whose rounded length is 0 throws EFloatingPoint.
    [[nodiscard]] TPoint2D PointOfLineAtY(const TPoint2D& p, double& t, int digits) const;
    /// The twin of PointOfLineAtY at p's X, for vertical segments rounding the Y offsets.
    [[nodiscard]] TPoint2D PointOfLineAtX(const TPoint2D& p, double& t, int digits) const;

    /// The infinite lines: 1 crossing, 2 the same line, 0 parallel. The tolerance 1e-6 applies to the raw
    /// cross products, so it scales with the lengths.
    [[nodiscard]] int RelationWithLine(const TVLine2D& line) const;
    /// The infinite lines: 1 when they meet at an angle whose sine exceeds angleTol (below 0.001, else
    /// sin(angleTol)), p receiving the crossing; else 2 when line's start lies within distTol of this line,
    /// 0 when not (p untouched). A degenerate segment here names no line: EFloatingPoint.
    int RelationWithLine(const TVLine2D& line, TPoint2D& p, double angleTol, double distTol) const;
    /// This segment against the infinite `line`, tolerances 1e-6: 1 when they cross within the segment (both
    /// ends included), 2 the same line, else 0. p receives the crossing of the lines when there is one.
    int RelationSeglineWithLine(const TVLine2D& line, TPoint2D& p) const;
    /// RelationWithSegLine(line, p1, p2, 1e-6) without the points.
    [[nodiscard]] int RelationWithSegLine(const TVLine2D& line) const;
    /// Segment against segment within tol: 0 no common point, 1 one common point (p1), 2 a common piece from
    /// p1 to p2 (in increasing X, or Y for a steep segment, whatever the two directions). An end point within
    /// tol of the other segment's line is reported as it is, tested in the order this start, this end, line's
    /// start, line's end; segments that meet only end to end along one line give 1. p1 and p2 are written
    /// only with the results that name them.
    int RelationWithSegLine(const TVLine2D& line, TPoint2D& p1, TPoint2D& p2, double tol) const;
    /// Quick segment test without tolerance: 0 apart, 1 crossing or touching, 2 collinear (cross products
    /// below 1e-12) with meeting boxes.
    [[nodiscard]] int RelationWithSegLine2(const TVLine2D& line) const;
    /// The infinite lines: 0 crossing at a sine above 0.001 (p receives it), 1 parallel and distinct, 2 the
    /// same line. The codes differ from RelationWithLine's.
    int InternalCrossWithLine(const TVLine2D& line, TPoint2D& p) const;
    /// Segment crossing by the quick test: 0 none, 1 one point (p1), 2 a common piece p1..p2 lying on this
    /// segment.
    int CrossWithSegLine(const TVLine2D& line, TPoint2D& p1, TPoint2D& p2) const;
    /// The part of the segment inside rect, within 1e-6 (Liang-Barsky), in clipped; False when no part is.
    /// An invalid rect clips nothing: clipped is the whole segment and the result True.
    bool ClipBy(const TVRect2D& rect, TVLine2D& clipped) const;
    /// The side of rect along which the segment lies within tol: 0 top, 1 left, 2 bottom, 3 right, -1 none.
    /// Vertical (X within tol, a degenerate segment included) is tested before horizontal.
    [[nodiscard]] int OnBorder(const TVRect2D& rect, double tol) const;

    /// Writes the colour ("#000000" as the empty text) and " ((x1, y1), (x2, y2))" with 16 decimals when
    /// highPrecision, else 2; no line break. A failing stream throws EInOutError.
    void WriteToFile(std::ostream& f, std::string_view color, bool highPrecision) const;

    friend constexpr bool operator==(const TVLine2D&, const TVLine2D&) = default;
};

/// The bits of the fields in order, by which containers that want bit-for-bit keys (the R-tree's item index)
/// tell segments apart: 0.0 and -0.0 differ, a NaN equals itself.
[[nodiscard]] constexpr std::array<std::uint64_t, 4> RecordBits(const TVLine2D& line) {
    return {std::bit_cast<std::uint64_t>(line.StartPoint.X), std::bit_cast<std::uint64_t>(line.StartPoint.Y),
            std::bit_cast<std::uint64_t>(line.EndPoint.X), std::bit_cast<std::uint64_t>(line.EndPoint.Y)};
}

}  // namespace vornalgo
