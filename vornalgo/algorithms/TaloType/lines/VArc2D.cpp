#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"

#include <cmath>
#include <limits>
#include <utility>

#include "vornalgo/algorithms/TaloType/lines/ArcSampling.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

constexpr const char* kCreateError = "[Error] TVArc2D.Create: 参数错误";

// An angle of [0, 2*pi) within the tolerance of a whole turn is the direction 0.
double FoldFullTurn(double angle) { return SameValue(angle, kTwoPi, TVArc2D::kTol) ? 0.0 : angle; }

// The turn from the arc's start direction to p's direction, in the arc's sense, in [0, 2*pi).
double TurnToPoint(const TVArc2D& arc, const TPoint2D& p) {
    const TPoint2D from = arc.StartPoint - arc.Center;
    const TPoint2D to = p - arc.Center;
    return FoldFullTurn(arc.IsClockwise ? from.AngleFrom(to) : to.AngleFrom(from));
}

// The direction of the start from the centre in [0, 2*pi), unfolded: the sweep is measured from it, and a
// start folded from just below a whole turn onto 0 would turn the arc by up to the tolerance (at a radius of
// 1e6 that moves its points by a whole unit).
double StartDirection(const TVArc2D& arc) { return (arc.StartPoint - arc.Center).Angle(); }

}  // namespace

TVArc2D::TVArc2D(const TPoint2D& center, double radius, double startAngle, double sweep)
    : Center(center), IsClockwise(sweep <= 0.0) {
    // A sweep of +infinity is a full circle like any sweep of a whole turn or more; -infinity wraps to nothing.
    if (!TPoint2DUtils::IsFinite(center) || !std::isfinite(radius) || !std::isfinite(startAngle) ||
        !(sweep > -std::numeric_limits<double>::infinity()))
        throw Exception(kCreateError);
    const TVCircle2D circle(center, radius);
    StartPoint = circle.CalcPointByRadian(startAngle);
    EndPoint = sweep >= kTwoPi ? StartPoint : circle.CalcPointByRadian(TMathUtils::CycInc(startAngle, sweep, kTwoPi));
}

TVArc2D::TVArc2D(const TPoint2D& startPoint, const TPoint2D& endPoint, double bulge)
    : StartPoint(startPoint), EndPoint(endPoint), IsClockwise(bulge < 0.0) {
    // Equal ends leave the circle open and a zero bulge is a straight piece: neither has a centre.
    if (startPoint.Equals(endPoint, kTol) || bulge == 0.0 || std::isnan(bulge)) throw Exception(kCreateError);
    const TPoint2D chord = endPoint - startPoint;
    // The centre's signed distance from the chord's middle, left of the chord for 0 < bulge < 1.
    const double rise = chord.Mag() * (1.0 - bulge * bulge) / (4.0 * bulge);
    Center = (startPoint + endPoint) / 2 + chord.RotateCcw90().Normal() * rise;
    if (!TPoint2DUtils::IsFinite(Center)) throw Exception(kCreateError);
}

TVArc2D::TVArc2D(const TPoint2D& startPoint, const TPoint2D& endPoint, double radius, bool isClockwise, bool isLargeArc)
    : StartPoint(startPoint), EndPoint(endPoint), IsClockwise(isClockwise) {
    // No circle, and a NaN centre otherwise.
    if (!std::isfinite(radius) || !TPoint2DUtils::IsFinite(startPoint) || !TPoint2DUtils::IsFinite(endPoint)) throw Exception(kCreateError);
    const TPoint2D halfChord = (endPoint - startPoint) / 2;
    double riseSquared = radius * radius - halfChord.X * halfChord.X - halfChord.Y * halfChord.Y;
    if (riseSquared < 0.0) {
        // A half circle whose radius rounding put just below half the chord.
        if (TMathUtils::FloatLess(std::fabs(radius), halfChord.Mag(), kTol))
            throw EAssertionFailed("[Error] TVArc2D.Create: 直径 < 弦长。");
        riseSquared = 0.0;
    }
    // Equal flags put the centre left of the chord: the short counter-clockwise or the long clockwise arc.
    const TPoint2D towardsCenter = isClockwise == isLargeArc ? halfChord.RotateCcw90() : halfChord.RotateCw90();
    Center = (startPoint + endPoint) / 2 + towardsCenter.Normal() * std::sqrt(riseSquared);
}

TVArc2D::TVArc2D(const TVLine2D& line, double radius, bool isClockwise, bool isLargeArc)
    : StartPoint(line.StartPoint), EndPoint(line.EndPoint), IsClockwise(isClockwise) {
    if (!std::isfinite(radius) || !TPoint2DUtils::IsFinite(line.StartPoint) ||
        !TPoint2DUtils::IsFinite(line.EndPoint)) throw Exception(kCreateError);
    const double halfLength = line.Length() / 2;
    if (TMathUtils::FloatLess(radius, halfLength, kTol)) throw Exception("[Error]TVArc2D.Create: 不存在此参数对应的圆");
    const double rise = TMathUtils::FloatEquals(radius, halfLength, kTol) ? 0.0 : std::sqrt(radius * radius - halfLength * halfLength);
    const TPoint2D towardsCenter = isClockwise == isLargeArc ? line.Vector().RotateCcw90() : line.Vector().RotateCw90();
    Center = line.Center() + TPoint2DUtils::Stretch(towardsCenter, rise);
}

TArc2D TVArc2D::ToArc2D() const { return {Center, Radius(), StartDirection(*this), AngleRange()}; }

double TVArc2D::Bulge() const {
    const double sweep = AngleRange();
    if (SameValue(sweep, kTwoPi, kTol)) return 1.7e308;
    if (SameValue(sweep, -kTwoPi, kTol)) return -1.7e308;
    return std::tan(sweep / 4);
}

bool TVArc2D::IsCircle() const { return StartPoint.Equals(EndPoint, kTol); }

double TVArc2D::StartAngle() const { return FoldFullTurn(StartDirection(*this)); }

double TVArc2D::EndAngle() const { return FoldFullTurn((EndPoint - Center).Angle()); }

double TVArc2D::AngleRange() const {
    if (IsCircle()) return IsClockwise ? -kTwoPi : kTwoPi;
    const TPoint2D from = StartPoint - Center;
    const TPoint2D to = EndPoint - Center;
    return IsClockwise ? -from.AngleFrom(to) : to.AngleFrom(from);
}

TVRect2D TVArc2D::BoundBox() const {
    const TVRect2D circleBox = Circle().Boundbox();
    double startAngle = StartAngle();
    double endAngle = EndAngle();
    // Start and end angles that agree belong to a nearly whole turn or to a sweep too small to pass an
    // extreme it does not start on.
    const bool sameAngles = SameValue(startAngle, endAngle, kTol);
    if (sameAngles && std::fabs(AngleRange()) > kPi) return circleBox;
    if (IsClockwise) std::swap(startAngle, endAngle);
    const bool passesZero = sameAngles ? endAngle < startAngle - kPi : !(startAngle < endAngle);
    TVRect2D box(StartPoint, EndPoint);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double axisAngle = quarter * (kPi / 2);
        const bool passed = passesZero ? !TMathUtils::IsInRange(axisAngle, endAngle, startAngle, false, false)
                                       : TMathUtils::IsInRange(axisAngle, startAngle, endAngle, true, true);
        if (!passed) continue;
        switch (quarter) {
            case 0: box.Right = circleBox.Right; break;
            case 1: box.Top = circleBox.Top; break;
            case 2: box.Left = circleBox.Left; break;
            default: box.Bottom = circleBox.Bottom; break;
        }
    }
    return box;
}

double TVArc2D::Length() const { return std::fabs(AngleRange()) * Radius(); }

TVArc2D TVArc2D::Translate(const TPoint2D& vector) const {
    return {Center + vector, StartPoint + vector, EndPoint + vector, IsClockwise};
}

TVArc2D TVArc2D::Rotate(double angle) const {
    return {Center.RotateBy(angle), StartPoint.RotateBy(angle), EndPoint.RotateBy(angle), IsClockwise};
}

bool TVArc2D::IsPointOn(const TPoint2D& p, double tol) const {
    if (CompareValue(p.DistanceTo(Center), Radius(), tol) != 0) return false;
    return std::fabs(AngleRange()) >= TurnToPoint(*this, p);
}

double TVArc2D::CalcParamByPoint(const TPoint2D& p) const {
    const double sweep = AngleRange();
    if (SameValue(sweep, 0.0, kTol)) {
        if (p.Equals(StartPoint, kTol)) return 0.0;
        throw Exception("[Error] TVArc2D.CalcParamByPoint: 圆弧退化为点");
    }
    return TurnToPoint(*this, p) / std::fabs(sweep);
}

TPoint2D TVArc2D::CalcPointByParam(double t) const { return CalcPointByRadian(StartDirection(*this) + AngleRange() * t); }

TPoint2D TVArc2D::CalcDerivative(double t) const {
    const TPoint2D radial = CalcPointByParam(t) - Center;
    return IsClockwise ? radial.RotateCw90() : radial.RotateCcw90();
}

void TVArc2D::SplitByParam(double t, TVArc2D& first, TVArc2D& second) const {
    const TPoint2D middle = CalcPointByParam(t);
    const TVArc2D left(Center, StartPoint, middle, IsClockwise);
    const TVArc2D right(Center, middle, EndPoint, IsClockwise);
    first = left;  // both built before either is written: `first` may be this arc
    second = right;
}

std::unique_ptr<TVPolyline2D> TVArc2D::SampleToPolyline(int mode, double value) const {
    constexpr const char* kOwner = "TVArc2D";
    arc_sampling::RequireFinite({Center, StartPoint, EndPoint}, Radius(), kOwner);
    int pieces = 0;
    double step = value;
    if (mode == 0) {
        pieces = arc_sampling::ChordPieces(AngleRange(), Radius(), value, kOwner);
        step = pieces > 0 ? 1.0 / pieces : 0.0;
    } else {
        pieces = arc_sampling::StepPieces(value, rdNearestEven, kOwner);
        if (1 / value > arc_sampling::kMaxPieces) step = 1.0 / pieces;
    }
    auto polyline = std::make_unique<TVPolyline2D>();
    polyline->SetCapacity(pieces + 1);
    polyline->Add(StartPoint);
    double t = 0.0;
    for (int i = 1; i < pieces; ++i) {
        t += step;
        polyline->Add(CalcPointByParam(t));
    }
    polyline->Add(EndPoint);
    return polyline;
}

}  // namespace vornalgo
