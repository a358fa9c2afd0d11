#pragma once
// TLABSegline: one piece of a mixed curve, a straight line, a circular arc or a cubic Bezier, held in one plain
// record so that a mixed polyline keeps its pieces in one list. P1 is the start and P4 the end for every kind:
//
// - stLine: P1 start, P4 end; the constructors set P2 and P3 to (0, 0) and Bulge to 0.
// - stArc: P1 start, P4 end, P2 the centre; the constructors set P3 to (0, 0). Bulge is tan(sweep / 4),
//   negative for a clockwise arc (TVArc2D::Bulge). A full circle has P1 = P4 and a bulge of magnitude above
//   3.3e38; the sign of the bulge gives its direction.
// - stBezier: P1 to P4 the control points in order; Bulge 0. A kind outside the three counts as a Bezier.
//
// The parameter t runs from 0 at P1 to 1 at P4: linearly on a line, as the fraction of the sweep on an arc
// (TVArc2D), as the Bezier parameter on a Bezier. Nothing clamps t.
//
// A plain value: apart from TranslateInplace, TryToLine and ReverseInplace every operation leaves the segment
// as it is and returns new values. Tolerances are distances in drawing units. "Within tol" for two points is
// TPoint2D::Equals (coordinate by coordinate); "tolerance comparison" of numbers is the runtime's
// CompareValue with that epsilon.
//
// Implemented by subject: LABSegline.cpp (construction, measures, conversions, transforms) and
// LABSeglineCrossings.cpp (crossings with segments and with other mixed segments).

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Matrix2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

enum TSegType : std::uint8_t { stLine, stArc, stBezier };

struct TLABSegline {
    TSegType SegType = stLine;
    TPoint2D P1;
    TPoint2D P2;
    TPoint2D P3;
    TPoint2D P4;
    double Bulge = 0.0;

    /// A bulge of larger magnitude marks a full circle.
    static constexpr double kCircleBulge = 3.3e38;

    constexpr TLABSegline() = default;
    /// The six fields as given.
    constexpr TLABSegline(TSegType segType, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3, const TPoint2D& p4,
                          double bulge)
        : SegType(segType), P1(p1), P2(p2), P3(p3), P4(p4), Bulge(bulge) {}
    /// The line from `start` to `end`.
    constexpr TLABSegline(const TPoint2D& start, const TPoint2D& end) : SegType(stLine), P1(start), P4(end) {}
    /// The line from line.StartPoint to line.EndPoint.
    constexpr explicit TLABSegline(const TVLine2D& line) : TLABSegline(line.StartPoint, line.EndPoint) {}
    /// The arc from `start` to `end` about `center` with the given bulge.
    constexpr TLABSegline(const TPoint2D& start, const TPoint2D& end, const TPoint2D& center, double bulge)
        : SegType(stArc), P1(start), P2(center), P4(end), Bulge(bulge) {}
    /// The Bezier of the four control points.
    constexpr TLABSegline(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3, const TPoint2D& p4)
        : SegType(stBezier), P1(p1), P2(p2), P3(p3), P4(p4) {}

    // Measures and shape tests.

    /// A line whose ends agree within 1e-6, or a Bezier whose P2, P3 and P4 all equal P1 within 1e-6; an arc
    /// never is a point.
    [[nodiscard]] bool IsPoint() const;
    /// A line whose ends differ (within 1e-6, whatever tol), or a Bezier whose P2 and P3 lie within tol of the
    /// infinite line through P1 and P4 and whose ends differ by more than tol; an arc never is straight.
    [[nodiscard]] bool IsLine(double tol) const;
    /// An arc whose bulge has magnitude above 3.3e38: a full circle.
    [[nodiscard]] bool IsCircle() const { return SegType == stArc && (Bulge > kCircleBulge || Bulge < -kCircleBulge); }
    /// The point at t: P1 * (1 - t) + P4 * t on a line, TVArc2D::CalcPointByParam on an arc, the Bernstein form
    /// on a Bezier.
    [[nodiscard]] TPoint2D PointByParam(double t) const;
    /// The derivative at t: P4 - P1 on a line; on an arc the tangent of length Radius in the direction of
    /// travel (TVArc2D::CalcDerivative); the derivative of the cubic on a Bezier.
    [[nodiscard]] TPoint2D TangentVector(double t) const;
    /// A line's distance from p, with the clamped parameter of the nearest point in `param`. An arc throws
    /// Exception "[Error] TLABSegline.DistanceTo: 圆弧距离未实现", a Bezier "[Error] TLABSegline.DistanceTo:
    /// 贝塞尔距离未实现".
    double DistanceTo(const TPoint2D& p, double& param) const;
    /// The box of a line's ends or of an arc (TVArc2D::BoundBox); for a Bezier the box of its ends and of the
    /// points where dx/dt or dy/dt vanishes for t in [0, 1], also where that derivative is linear in t.
    [[nodiscard]] TVRect2D BoundBox() const;
    /// A line's length, an arc's (TVArc2D::Length), or the length of a Bezier's Sample(step).
    [[nodiscard]] double Length(double step) const;
    /// The parameter of p: on a line the projection parameter (p need not lie on it, unclamped); on an arc
    /// TVArc2D::CalcParamByPoint; on a Bezier the first root of x(t) = p.X in [0, 1] widened by tol at which
    /// y(t) equals p.Y (tolerance comparison with tol), else the same with X and Y exchanged. A Bezier point
    /// that neither finds throws Exception "[Error] TLABSegline.ParamByPoint: 点不在线段上".
    [[nodiscard]] double ParamByPoint(const TPoint2D& p, double tol) const;

    /// A new polyline through the segment: (P1, P4) when IsLine(1e-6); an arc's
    /// TVArc2D::SampleToPolyline(1, step), step a fraction of the sweep; otherwise (a Bezier, or a line whose
    /// ends coincide) P1, the points of the parameters step, 2 * step, ... (n = Round(1 / step) - 1 of them, the
    /// parameter grown by repeated addition) and P4, so that a step of 0.1 gives 11 points. At most 2^20
    /// pieces: a finer step is coarsened to that count. A step that is read must be positive and finite: an arc
    /// throws TVArc2D's EParamError, otherwise EParamError "[Error] TLABSegline.Sample: 参数错误".
    [[nodiscard]] std::unique_ptr<TVPolyline2D> Sample(double step) const;

    // Crossings (LABSeglineCrossings.cpp). The lists are the caller's and are only appended to.

    /// The common points of this segment and the segment `line` within tol: a line appends a crossing to
    /// points or a common stretch to lines (TVLine2D::RelationWithSegLine); an arc its crossings with the line
    /// (TVArc2D::CrossWithSegline); a Bezier those of TGeometryUtils::BezierCrossWithSegline. True when
    /// anything was found.
    bool CrossWithSegLine(const TVLine2D& line, TList<TPoint2D>& points, TList<TVLine2D>& lines, double tol) const;
    /// The common points and pieces of two mixed segments within tol, by the pair of kinds: line-line as
    /// TVLine2D::RelationWithSegLine (a point or a common stretch), line-arc as TVArc2D::CrossWithSegline,
    /// arc-arc as TVArc2D::CrossWithArc (points, and common arcs to arcs), and every pair with a Bezier through
    /// TGeometryUtils (common Bezier pieces to beziers). True when the four lists grew.
    bool CrossWithLABSegline(const TLABSegline& other, TList<TPoint2D>& points, TList<TVLine2D>& lines,
                             TList<TVArc2D>& arcs, TList<TBezierSegment2D>& beziers, double tol) const;

    // Conversions.

    /// The segment from P1 to P4 (a Bezier's chord). An arc throws Exception
    /// "[Error] TLABSegline.ToLine: 将“非直线段混合线段”转为“直线段”".
    [[nodiscard]] TVLine2D ToLine() const;
    /// The arc about P2 from P1 to P4, clockwise for a negative bulge; the full circle from P1 when the bulge's
    /// magnitude is 3.3e38 or more. Any other kind throws Exception
    /// "[Error] TLABSegline.ToArc: 将“非弧线混合线段”转为“弧线”".
    [[nodiscard]] TVArc2D ToArc() const;
    /// The Bezier of P1 to P4. Any other kind throws Exception
    /// "[Error] TLABSegline.ToBezierSegment: 将“非贝塞尔混合线段”转为“贝塞尔”".
    [[nodiscard]] TBezierSegment2D ToBezierSegment() const;
    /// A new curve object: a TGeLine2D from P1 to P4; for a full circle a TGeCircularArc2D about P2 of radius
    /// |P1 - P2| from P1's direction with sweep +2*pi (counter-clockwise whatever the bulge's sign); for another
    /// arc the TGeCircularArc2D about P2 from P1 to P4, clockwise for a negative bulge; otherwise a
    /// TGePolyBezier2D of the one Bezier.
    [[nodiscard]] std::unique_ptr<TGeCurve2D> ToGeCurve2D() const;

    // Transforms: each returns a new segment of the same kind.

    /// All four points rounded, ties to even, to `accuracy` decimals (as TVPoint2DList::RoundTo); Bulge kept.
    /// An accuracy outside [-37, 37] throws ERangeError, a NaN coordinate EConvertError.
    [[nodiscard]] TLABSegline RoundTo(int accuracy) const;
    /// All four points moved by `vector` (also those that the kind does not read); Bulge kept.
    [[nodiscard]] TLABSegline Translate(const TPoint2D& vector) const;
    /// All four points turned by `angle` about the origin; Bulge kept.
    [[nodiscard]] TLABSegline Rotate(double angle) const;
    /// Each point (x, y) -> (-y, x); Bulge kept.
    [[nodiscard]] TLABSegline RotateBy90() const;
    /// Each point (x, y) -> (y, -x); Bulge kept.
    [[nodiscard]] TLABSegline RotateBy_90() const;
    /// Each point (x, y) -> (-x, y) and Bulge negated: a mirror image runs the other way round.
    [[nodiscard]] TLABSegline YMirror() const;
    /// A line of the images of P1 and P4; an arc of the images of P1, P4 and P2 with the same bulge, negated
    /// when the matrix reflects (negative determinant); any other kind a Bezier of the four images. A matrix
    /// that is not a similarity leaves an arc's points off one circle.
    [[nodiscard]] TLABSegline Transform(const TMatrix2D& matrix) const;
    /// The segment run the other way: a line from P4 to P1; an arc from P4 to P1 about P2 with the bulge
    /// negated; any other kind the Bezier P4, P3, P2, P1.
    [[nodiscard]] TLABSegline Reverse() const;

    // Edits in place.

    /// Moves P1 and P4, and P2 of an arc, P2 and P3 of a Bezier, by `vector`.
    void TranslateInplace(const TPoint2D& vector);
    /// When IsLine(tol): becomes stLine with P2 = P3 = (0, 0) and answers True; otherwise changes nothing.
    bool TryToLine(double tol);
    /// Exchanges P1 and P4; negates an arc's bulge and exchanges a Bezier's P2 and P3.
    void ReverseInplace();

    friend constexpr bool operator==(const TLABSegline&, const TLABSegline&) = default;
};

}  // namespace vornalgo
