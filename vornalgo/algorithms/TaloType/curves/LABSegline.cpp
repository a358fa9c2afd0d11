/*
 * Measures, samples, converts and transforms one curve piece that is a line, an arc or a cubic
 * Bezier, choosing the formula by SegType. Arc work goes through ToArc, which builds a TVArc2D
 * afresh from the points and the bulge, while the cubic's formulas are worked out here. BoundBox
 * and ParamByPoint solve polynomials for candidate parameters and feed them back to PointByParam;
 * a Bezier's Length rests on Sample. Simple transforms share MapPoints, whereas Transform and
 * Reverse rebuild the segment through the constructors. Nothing is cached, so fields may change
 * between calls.
 */
#include "vornalgo/algorithms/TaloType/curves/LABSegline.h"

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/TaloType/lines/ArcSampling.h"
#include "vornalgo/algorithms/TaloType/values/Geometry2D.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Numeric.h"

namespace vornalgo {

namespace {

// The tolerance of the segment's own tests of points and of straightness.
constexpr double kTol = kDefaultTolerance;

// One coordinate of the four points.
struct TCoordinates {
    double P1, P2, P3, P4;
};

// Axis 0 reads X and axis 1 reads Y, the numbering that BoundBox and ParamByPoint pass in.
TCoordinates CoordinatesOf(const TLABSegline& s, int axis) {
    return {TPoint2DUtils::GetCoor(s.P1, axis), TPoint2DUtils::GetCoor(s.P2, axis), TPoint2DUtils::GetCoor(s.P3, axis),
            TPoint2DUtils::GetCoor(s.P4, axis)};
}

// Widens [low, high] by the Bezier's coordinate `axis` where its derivative vanishes inside [0, 1]. The
// derivative over 3 is a*t^2 + b*t + c; with a = 0 the quadratic solver solves the linear equation, whose one
// root is the extreme of a parabola-shaped coordinate.
void WidenByExtremes(const TLABSegline& s, int axis, double& low, double& high) {
    const TCoordinates p = CoordinatesOf(s, axis);
    // The incoming low and high are overwritten, so the zeros that BoundBox passes never enter the
    // box.
    low = std::min(p.P1, p.P4);
    high = std::max(p.P1, p.P4);
    double t1 = 0.0;
    double t2 = 0.0;
    // Coordinates 0, 1, 1, 0 give a = 0, b = -2, c = 1 and so t = 0.5, where the value is 0.75:
    // the range becomes [0, 0.75], tighter than the control points' [0, 1]. When the solver
    // answers false, the range of the two ends stands.
    if (!TMathUtils::CalcQuadraticEquation(-p.P1 + 3 * p.P2 - 3 * p.P3 + p.P4, 2 * (p.P1 - 2 * p.P2 + p.P3), p.P2 - p.P1, t1, t2))
        return;
    for (const double t : {t1, t2}) {
        if (CompareValue(t, 0.0) < 0 || CompareValue(t, 1.0) > 0) continue;
        const double value = TPoint2DUtils::GetCoor(s.PointByParam(t), axis);
        low = std::min(low, value);
        high = std::max(high, value);
    }
}

// The first root in [0, 1] (widened by tol) of the Bezier's coordinate `axis` equal to p's at which the other
// coordinate agrees with p's within tol.
bool BezierParamOnAxis(const TLABSegline& s, const TPoint2D& p, int axis, double tol, double& param) {
    const TCoordinates c = CoordinatesOf(s, axis);
    TList<double> roots;
    // The coefficients of x(t) - p.X (or the same in Y), highest power first. Coordinates 0, 0, 0,
    // 1 and a target of 0.125 leave t^3 - 0.125 = 0, so t = 0.5.
    TNumeric::CubicRoot(c.P4 - 3 * (c.P3 - c.P2) - c.P1, 3 * (c.P3 - 2 * c.P2 + c.P1), 3 * (c.P2 - c.P1),
                        c.P1 - TPoint2DUtils::GetCoor(p, axis), roots);
    const int other = 1 - axis;
    for (const double root : roots) {
        if (!TMathUtils::IsInFloatRange(root, 0.0, 1.0, true, true, tol)) continue;
        // A curve can pass the same X at several parameters, so the other coordinate decides which
        // root belongs to p.
        if (CompareValue(TPoint2DUtils::GetCoor(s.PointByParam(root), other), TPoint2DUtils::GetCoor(p, other), tol) == 0) {
            param = root;
            return true;
        }
    }
    // param is untouched here, so the caller can try the other axis with the same variable.
    return false;
}

// A segment of the same kind with each point mapped; the bulge is given.
template <typename Map>
TLABSegline MapPoints(const TLABSegline& s, Map map, double bulge) {
    // The six-field constructor keeps the kind and carries all four points, so a line's unused P2
    // and P3 are mapped too and may no longer be (0, 0).
    return {s.SegType, map(s.P1), map(s.P2), map(s.P3), map(s.P4), bulge};
}

}  // namespace

bool TLABSegline::IsPoint() const {
    switch (SegType) {
        case stLine:
            return P1.Equals(P4, kTol);
        case stArc:
            return false;
        default:
            // All three points are compared with P1; equal ends alone would also match a closed
            // loop.
            return P2.Equals(P1, kTol) && P3.Equals(P1, kTol) && P4.Equals(P1, kTol);
    }
}

bool TLABSegline::IsLine(double tol) const {
    switch (SegType) {
        case stLine:
            return !P1.Equals(P4, kTol);
        case stArc:
            return false;
        default: {
            const TVLine2D chord(P1, P4);
            // The test of the ends rejects a closed curve, whose chord has no direction to measure
            // straightness against.
            return CompareValue(chord.LineDistanceTo(P2), 0.0, tol) == 0 && CompareValue(chord.LineDistanceTo(P3), 0.0, tol) == 0 &&
                   !P1.Equals(P4, tol);
        }
    }
}

TPoint2D TLABSegline::PointByParam(double t) const {
    switch (SegType) {
        case stLine:
            // This weighting gives exactly P1 at t = 0 and P4 at t = 1 for finite coordinates,
            // which P1 + (P4 - P1) * t may miss by rounding.
            return P1 * (1 - t) + P4 * t;
        case stArc:
            return ToArc().CalcPointByParam(t);
        default: {
            const double u = 1 - t;
            // The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
            return P1 * (u * u * u) + (P2 * (u * u * t) + P3 * (t * t * u)) * 3 + P4 * (t * t * t);
        }
    }
}

TPoint2D TLABSegline::TangentVector(double t) const {
    switch (SegType) {
        case stLine:
            return P4 - P1;
        case stArc:
            return ToArc().CalcDerivative(t);
        default:
            // At t = 0 this is 3 * (P2 - P1) and at t = 1 it is 3 * (P4 - P3), so a control point
            // lying on its end gives a zero vector there.
            return ((P2 - P1) + (P1 * 2 - P2 * 4 + P3 * 2) * t + (P2 * 3 - P1 - P3 * 3 + P4) * (t * t)) * 3;
    }
}

double TLABSegline::DistanceTo(const TPoint2D& p, double& param) const {
    switch (SegType) {
        case stLine:
            return ToLine().SegmentDistanceTo(p, param);
        case stArc:
            throw Exception("[Error] TLABSegline.DistanceTo: 圆弧距离未实现");
        default:
            throw Exception("[Error] TLABSegline.DistanceTo: 贝塞尔距离未实现");
    }
}

TVRect2D TLABSegline::BoundBox() const {
    switch (SegType) {
        case stLine:
            return ToLine().BoundBox();
        case stArc:
            return ToArc().BoundBox();
        default: {
            double minX = 0.0;
            double maxX = 0.0;
            double minY = 0.0;
            double maxY = 0.0;
            WidenByExtremes(*this, 0, minX, maxX);
            WidenByExtremes(*this, 1, minY, maxY);
            // The rectangle takes its sides in the order top, left, bottom, right, with the larger
            // Y as the top.
            return {maxY, minX, minY, maxX};
        }
    }
}

double TLABSegline::Length(double step) const {
    switch (SegType) {
        case stLine:
            return P1.DistanceTo(P4);
        case stArc:
            return ToArc().Length();
        default:
            // The sum of chords does not exceed the true length, apart from rounding, and a finer
            // step brings it closer. Lines and arcs ignore step.
            return Sample(step)->TotalLength();
    }
}

double TLABSegline::ParamByPoint(const TPoint2D& p, double tol) const {
    switch (SegType) {
        case stLine:
            return ToLine().CalcParamByPointProjection(p);
        case stArc:
            return ToArc().CalcParamByPoint(p);
        default: {
            double param = 0.0;
            // Y is tried second for curves such as a vertical one, where X is constant and x(t) =
            // p.X singles out no parameter.
            if (BezierParamOnAxis(*this, p, 0, tol, param) || BezierParamOnAxis(*this, p, 1, tol, param)) return param;
            throw Exception("[Error] TLABSegline.ParamByPoint: 点不在线段上");
        }
    }
}

std::unique_ptr<TVPolyline2D> TLABSegline::Sample(double step) const {
    // Tested before step is looked at, so a straight piece accepts any step, even 0.
    if (IsLine(kTol)) return std::make_unique<TVPolyline2D>(std::initializer_list<TPoint2D>{P1, P4});
    if (SegType == stArc) return ToArc().SampleToPolyline(1, step);
    // Written as a negated condition so that NaN, which fails every comparison, is refused as
    // well.
    if (!(step > 0.0 && std::isfinite(step))) throw EParamError("[Error] TLABSegline.Sample: 参数错误");
    const int pieces = arc_sampling::StepPieces(step, rdNearestEven, "TLABSegline");
    // Once the count is capped, the step must grow to match it. With 1e-7 kept, the capped number
    // of points would cover about a tenth of the curve and the last chord would jump to P4.
    if (1 / step > arc_sampling::kMaxPieces) step = 1.0 / pieces;
    auto polyline = std::make_unique<TVPolyline2D>();
    // A step of 4 rounds 1/4 to 0 pieces, yet P1 and P4 are still added, hence room for at least
    // two points.
    polyline->SetCapacity(std::max(pieces, 1) + 1);
    polyline->Add(P1);
    double t = 0.0;
    // Rounding 1 / step keeps the last inner parameter below 1: a step of 0.3 gives 3 pieces at
    // 0.3 and 0.6, then P4 closes a longer last piece.
    for (int i = 1; i < pieces; ++i) {
        t += step;
        polyline->Add(PointByParam(t));
    }
    polyline->Add(P4);
    return polyline;
}

TVLine2D TLABSegline::ToLine() const {
    if (SegType == stArc) throw Exception("[Error] TLABSegline.ToLine: 将“非直线段混合线段”转为“直线段”");
    return {P1, P4};
}

TVArc2D TLABSegline::ToArc() const {
    if (SegType != stArc) throw Exception("[Error] TLABSegline.ToArc: 将“非弧线混合线段”转为“弧线”");
    // With P1 = P4 the ends cannot tell a whole turn from an empty arc, so the bulge's magnitude
    // decides. Otherwise the sweep follows from the points, and just the sign of Bulge is read.
    if (std::fabs(Bulge) >= kCircleBulge) return {P2, P1, Bulge < 0.0};
    return {P2, P1, P4, Bulge < 0.0};
}

TBezierSegment2D TLABSegline::ToBezierSegment() const {
    if (SegType != stBezier) throw Exception("[Error] TLABSegline.ToBezierSegment: 将“非贝塞尔混合线段”转为“贝塞尔”");
    return {P1, P2, P3, P4};
}

std::unique_ptr<TGeCurve2D> TLABSegline::ToGeCurve2D() const {
    if (SegType == stLine) return std::make_unique<TGeLine2D>(P1, P4);
    // Must precede the general arc case, which would receive equal start and end points for a
    // circle.
    if (IsCircle()) return std::make_unique<TGeCircularArc2D>(P2, P1.DistanceTo(P2), (P1 - P2).Angle(), kTwoPi);
    if (SegType == stArc) return std::make_unique<TGeCircularArc2D>(P2, P1, P4, Bulge < 0.0);
    auto chain = std::make_unique<TGePolyBezier2D>();
    chain->AddBezier(ToBezierSegment());
    return chain;
}

TLABSegline TLABSegline::RoundTo(int accuracy) const {
    const int digits = RoundingDigits(accuracy);
    // Centre and ends are rounded separately, so an arc's ends may end up at slightly different
    // distances from its centre.
    return MapPoints(*this, [digits](const TPoint2D& p) { return p.RoundTo(digits); }, Bulge);
}

TLABSegline TLABSegline::Translate(const TPoint2D& vector) const {
    return MapPoints(*this, [&vector](const TPoint2D& p) { return p + vector; }, Bulge);
}

TLABSegline TLABSegline::Rotate(double angle) const {
    const double cosAngle = std::cos(angle);
    const double sinAngle = std::sin(angle);
    return MapPoints(*this, [cosAngle, sinAngle](const TPoint2D& p) { return p.RotateBy(cosAngle, sinAngle); }, Bulge);
}

TLABSegline TLABSegline::RotateBy90() const {
    // Swapping and negating coordinates adds no rounding error, unlike Rotate by pi / 2, whose
    // computed cosine is not exactly 0.
    return MapPoints(*this, [](const TPoint2D& p) { return p.RotateCcw90(); }, Bulge);
}

TLABSegline TLABSegline::RotateBy_90() const {
    return MapPoints(*this, [](const TPoint2D& p) { return p.RotateCw90(); }, Bulge);
}

TLABSegline TLABSegline::YMirror() const {
    return MapPoints(*this, [](const TPoint2D& p) { return TPoint2DUtils::YMirror(p); }, -Bulge);
}

TLABSegline TLABSegline::Transform(const TMatrix2D& matrix) const {
    switch (SegType) {
        case stLine:
            return {matrix.Transform(P1), matrix.Transform(P4)};
        case stArc: {
            // A reflection turns the arc's sense, as YMirror does.
            const bool reflects = matrix.M11 * matrix.M22 - matrix.M12 * matrix.M21 < 0.0;
            // This constructor takes the centre third, after both ends, although it is stored in
            // P2.
            return {matrix.Transform(P1), matrix.Transform(P4), matrix.Transform(P2), reflects ? -Bulge : Bulge};
        }
        default:
            return {matrix.Transform(P1), matrix.Transform(P2), matrix.Transform(P3), matrix.Transform(P4)};
    }
}

TLABSegline TLABSegline::Reverse() const {
    switch (SegType) {
        case stLine:
            return {P4, P1};
        case stArc:
            // The centre stays; a counter-clockwise quarter turn of bulge 0.414 becomes -0.414.
            // For a full circle the sign is all that changes.
            return {P4, P1, P2, -Bulge};
        default:
            return {P4, P3, P2, P1};
    }
}

void TLABSegline::TranslateInplace(const TPoint2D& vector) {
    P1 += vector;
    P4 += vector;
    // Points the kind does not use stay put, so a line keeps P2 and P3 at (0, 0), unlike with
    // Translate.
    if (SegType == stArc) {
        P2 += vector;
    } else if (SegType != stLine) {
        P2 += vector;
        P3 += vector;
    }
}

bool TLABSegline::TryToLine(double tol) {
    if (!IsLine(tol)) return false;
    SegType = stLine;
    // Clearing the control points lets the result compare equal, under the field-by-field
    // operator==, to a line built from its ends; a Bezier built by its constructor already has
    // Bulge 0.
    P2 = TPoint2D::FZero;
    P3 = TPoint2D::FZero;
    return true;
}

void TLABSegline::ReverseInplace() {
    std::swap(P1, P4);
    if (SegType == stArc) {
        Bulge = -Bulge;
    } else if (SegType != stLine) {
        std::swap(P2, P3);
    }
}

}  // namespace vornalgo
