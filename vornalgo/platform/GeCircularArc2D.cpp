/*
 * Wraps one TArc2D value, FArc, as a curve whose parameter t is the fraction of the signed sweep.
 * Constructors and setters validate and clamp their input before storing it, and the remaining
 * methods derive points, nearest points, area and samples from the centre, radius, start angle and
 * sweep held there. The sign of the sweep carries the direction of travel, so methods that measure
 * angles along the arc first look at that sign. PointAt goes through StartPoint and EndPoint at 0
 * and 1, which keeps the ends of a sampled arc exact.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "vornalgo/platform/Circle2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/GeCurveShared.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// A whole turn less this much (radians) already counts as no turn in SetEndAngle.
constexpr double kTurnTol = 1e-12;

void Require(bool sound, const char* method) {
    if (!sound) throw EParamError(std::string("[Error] TGeCircularArc2D.") + method + ": 参数错误");
}

// A NaN would pass through std::clamp unchanged, so callers check for finite input first. A sweep
// of 7.0 becomes kTwoPi.
double ClampSweep(double sweep) { return std::clamp(sweep, -kTwoPi, kTwoPi); }

}  // namespace

TGeCircularArc2D::TGeCircularArc2D(const TPoint2D& center, double radius, double startAngle, double sweepAngle)
    : FArc(center, 0.0, 0.0, 0.0) {
    // FArc starts as a zero arc so that this check runs before any unchecked value is stored. A
    // NaN radius fails the comparison with 0.
    Require(radius >= 0.0 && std::isfinite(radius) && std::isfinite(startAngle) && std::isfinite(sweepAngle), "Create");
    FArc = TArc2D(center, radius, startAngle, ClampSweep(sweepAngle));
}

TGeCircularArc2D::TGeCircularArc2D(const TPoint2D& center, const TPoint2D& startPoint, const TPoint2D& endPoint,
                                   bool isClockwise)
    : FArc(TArc2D::CreateCenter(center, startPoint, endPoint, !isClockwise)) {
    // A start on the centre has no direction; the value type then gives its straight form, which no arc has.
    if (FArc.IsLine) FArc = TArc2D(center, 0.0, 0.0, 0.0);
}

TGeCircularArc2D::TGeCircularArc2D(const TPoint2D& startPoint, double bulge, const TPoint2D& endPoint)
    : FArc(startPoint, 0.0, 0.0, 0.0) {
    Require(std::isfinite(bulge) && bulge != 0.0, "Create");
    // Equal ends keep the arc of radius 0 set by the initializer.
    if (startPoint != endPoint) FArc = TArc2D::CreateBulge(startPoint, endPoint, bulge);
}

TPoint2D TGeCircularArc2D::EndPoint() const {
    // The exact comparison works because clamping yields kTwoPi itself. Computing the end from the
    // angle could miss the start by a rounding error.
    return std::fabs(FArc.SweepAngle) == kTwoPi ? FArc.StartPoint() : FArc.EndPoint();
}

TPoint2D TGeCircularArc2D::PointAt(double t) const {
    if (t == 0.0) return StartPoint();
    if (t == 1.0) return EndPoint();
    return TCircle2D(FArc.Center, FArc.Radius).PointAtAngle(FArc.StartAngle + FArc.SweepAngle * t);
}

std::unique_ptr<TGeCurve2D> TGeCircularArc2D::GetSubCurve(double from, double to) const {
    ge_curve_detail::ClampSubRange(from, to, 1);
    const double sweep = FArc.SweepAngle;
    // The sign of the sweep carries over: start 0 and sweep pi cut from 0.25 to 0.75 give start
    // pi/4 and sweep pi/2.
    const TArc2D part(FArc.Center, FArc.Radius, FArc.StartAngle + sweep * from, sweep * (to - from));
    return std::unique_ptr<TGeCurve2D>(new TGeCircularArc2D(part));
}

void TGeCircularArc2D::Reverse() {
    FArc = TArc2D(FArc.Center, FArc.Radius, FArc.StartAngle + FArc.SweepAngle, -FArc.SweepAngle);
}

void TGeCircularArc2D::SetStartAngle(double angle) {
    Require(std::isfinite(angle), "SetStartAngle");
    FArc = TArc2D(FArc.Center, FArc.Radius, angle, FArc.SweepAngle);
}

void TGeCircularArc2D::SetSweepAngle(double sweep) {
    Require(std::isfinite(sweep), "SetSweepAngle");
    FArc.SweepAngle = ClampSweep(sweep);
}

void TGeCircularArc2D::SetEndAngle(double angle) {
    Require(std::isfinite(angle), "SetEndAngle");
    const bool clockwise = FArc.SweepAngle < 0.0;
    // The operands swap for a clockwise arc so that the turn is measured along travel: clockwise
    // from 0 to 3*pi/2 gives a turn of pi/2, stored as -pi/2.
    double turn = TMathUtils::CycInc(clockwise ? FArc.StartAngle - angle : angle - FArc.StartAngle, 0.0, kTwoPi);
    if (turn >= kTwoPi - kTurnTol) turn = 0.0;
    FArc.SweepAngle = clockwise ? -turn : turn;
}

double TGeCircularArc2D::Nearest(const TPoint2D& p, double& param) const {
    param = 0.0;
    const TPoint2D offset = p - FArc.Center;
    const double distance = offset.Mag();
    // From the centre the whole circle is equally far, so the start, being first along the arc, is
    // the answer.
    if (FArc.Radius == 0.0 || distance == 0.0) return p.DistanceTo(StartPoint());
    const double sweep = std::fabs(FArc.SweepAngle);
    const double angle = offset.Angle();
    const double fromStart = FArc.SweepAngle >= 0.0 ? angle - FArc.StartAngle : FArc.StartAngle - angle;
    const double turn = TMathUtils::CycInc(fromStart, 0.0, kTwoPi);
    if (turn <= sweep) {
        param = sweep > 0.0 ? turn / sweep : 0.0;
        return std::fabs(distance - FArc.Radius);
    }
    // Beyond the swept span the nearer end is the nearest point.
    const double toStart = p.DistanceTo(StartPoint());
    const double toEnd = p.DistanceTo(EndPoint());
    // The strict comparison leaves a tie at the start, parameter 0.
    if (toEnd < toStart) param = 1.0;
    return std::min(toStart, toEnd);
}

double TGeCircularArc2D::AreaTerm() const {
    const double start = FArc.StartAngle;
    const double end = start + FArc.SweepAngle;
    const double radius = FArc.Radius;
    const TPoint2D& c = FArc.Center;
    // Integrating x dy - y dx in closed form gives a radius term plus one for the centre's offset
    // from the origin. A whole counter-clockwise unit circle at the origin gives pi.
    return 0.5 * (radius * radius * FArc.SweepAngle +
                  radius * (c.X * (std::sin(end) - std::sin(start)) - c.Y * (std::cos(end) - std::cos(start))));
}

void TGeCircularArc2D::AppendSamples(double chordTol, TDynPoints2D& points, std::vector<double>* params) const {
    const double sweep = std::fabs(FArc.SweepAngle);
    // An arc of radius 0 or sweep 0 still makes one piece, hence two coinciding samples.
    int pieces = 1;
    if (FArc.Radius > 0.0 && sweep > 0.0) {
        const int byChord = ge_curve_detail::ArcPieces(sweep, FArc.Radius, chordTol);
        // The small deduction stops rounding from adding a piece to exact quarters: a sweep of pi
        // gives 2.
        const int byQuarter = ToInt32(sweep / (0.5 * kPi) - 1e-12, rdCeil);
        pieces = std::max({1, byChord, byQuarter});
    }
    for (int k = 0; k <= pieces; ++k) {
        const double t = k == pieces ? 1.0 : static_cast<double>(k) / pieces;
        points.push_back(PointAt(t));
        if (params != nullptr) params->push_back(t);
    }
}

}  // namespace vornalgo
