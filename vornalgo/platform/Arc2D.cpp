/*
 * Builds circular arcs and straight segments held in one type, then measures, bounds and
 * intersects them. The factories reduce their inputs to a centre, radius, start angle and signed
 * sweep, or to a plain line when no circle is defined, so later code has to test for the line form
 * before reading circle fields. Queries turn a point into a turn from the start angle and then
 * into a parameter from 0 to 1. Intersections first filter the crossings of the full circles by
 * span, and fall back to end contacts only when none survives.
 */
#include "vornalgo/platform/Arc2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "vornalgo/platform/Circle2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

// A degenerate arc of radius 0 is the point at its centre: both it and the straight form meet others as segments.
bool IsStraight(const TArc2D& arc) { return arc.IsLine || arc.Radius == 0.0; }

// For a curved arc this would collapse to its centre, so callers test IsStraight first.
TLine2D Chord(const TArc2D& arc) {
    return arc.IsLine ? TLine2D(arc.LineStart, arc.LineEnd) : TLine2D(arc.Center, arc.Center);
}

// The turn from the start direction to p's direction, the arc's way round, in [0, 2*pi).
double SweptTo(const TArc2D& arc, const TPoint2D& p) {
    const double angle = (p - arc.Center).Angle();
    // A clockwise arc measures the turn backwards, so points along the sweep get growing offsets
    // whichever way it runs.
    const double offset = arc.SweepAngle >= 0.0 ? angle - arc.StartAngle : arc.StartAngle - angle;
    return TMathUtils::CycInc(offset, 0.0, kTwoPi);
}

// p's direction lies on the swept span widened at both ends by an arc length of eps; param in [0, 1].
bool SpanParam(const TArc2D& arc, const TPoint2D& p, double eps, double& param) {
    const double sweep = std::fabs(arc.SweepAngle);
    const double offset = SweptTo(arc, p);
    // On a full turn every direction is on the span, so the end tolerances below are not needed.
    if (sweep >= kTwoPi) {
        param = offset / sweep;
        return true;
    }
    if (offset <= sweep) {
        param = sweep > 0.0 ? offset / sweep : 0.0;
        return true;
    }
    // The angular overshoot times the radius is an arc length comparable with eps: with radius 10
    // and eps 0.01, an overshoot of 0.0005 rad is 0.005 long and snaps to the end.
    if ((offset - sweep) * arc.Radius <= eps) {
        param = 1.0;
        return true;
    }
    // A point just before the start has an offset close to 2*pi, so the gap is measured from the
    // other side.
    if ((kTwoPi - offset) * arc.Radius <= eps) {
        param = 0.0;
        return true;
    }
    return false;
}

// Sorts by Param1 and keeps the two lowest hits. Outputs beyond the returned count are left
// untouched, so callers read only that many.
int Emit(TIntersectPoint2D* hits, int count, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2) {
    StableSort(hits, hits + count, [](const TIntersectPoint2D& a, const TIntersectPoint2D& b) { return a.Param1 < b.Param1; });
    count = std::min(count, 2);
    if (count > 0) ip1 = hits[0];
    if (count > 1) ip2 = hits[1];
    return count;
}

// The ends of each curve that lie on the other, distinct within eps: the contacts of curves that do not cross,
// or the shared stretch of arcs on one circle. `onFirst(p, param)` and `onSecond` locate a point on a curve.
template <typename OnFirst, typename OnSecond>
int EndContacts(const TPoint2D& firstStart, const TPoint2D& firstEnd, OnFirst onFirst, const TPoint2D& secondStart,
                const TPoint2D& secondEnd, OnSecond onSecond, double eps, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2) {
    TIntersectPoint2D hits[4];
    int count = 0;
    const auto add = [&](const TIntersectPoint2D& hit) {
        // The first hit at a place wins. When one curve ends where the other starts, both tests
        // find the same point and it is reported once.
        for (int i = 0; i < count; ++i)
            if (hits[i].Point.DistanceTo(hit.Point) <= eps) return;
        hits[count++] = hit;
    };
    double param = 0.0;
    if (onSecond(firstStart, param)) add({0.0, param, firstStart});
    if (onSecond(firstEnd, param)) add({1.0, param, firstEnd});
    if (onFirst(secondStart, param)) add({param, 0.0, secondStart});
    if (onFirst(secondEnd, param)) add({param, 1.0, secondEnd});
    return Emit(hits, count, ip1, ip2);
}

}  // namespace

TArc2D::TArc2D(const TPoint2D& center, double radius, double startAngle, double sweepAngle)
    : Center(center), Radius(radius), StartAngle(NormalAngle(startAngle, true, 0.0)), SweepAngle(sweepAngle) {}

// Only the direction of `end` matters, since the radius comes from `start`. With centre (0,0),
// start (1,0) and end (0,1), the sweep is pi/2 counter-clockwise or -3*pi/2 clockwise.
TArc2D TArc2D::CreateCenter(const TPoint2D& center, const TPoint2D& start, const TPoint2D& end, bool counterClockwise) {
    const double radius = start.DistanceTo(center);
    if (radius == 0.0) return CreateLine(start, end);
    const TPoint2D from = start - center;
    const TPoint2D to = end - center;
    double sweep = counterClockwise ? to.AngleFrom(from) : -from.AngleFrom(to);
    // Equal directions mean a full circle here, not an empty arc.
    if (sweep == 0.0) sweep = counterClockwise ? kTwoPi : -kTwoPi;
    return {center, radius, from.Angle(), sweep};
}

// A negative radius selects the longer arc. From (0,0) to (6,0) counter-clockwise, radius 5 gives
// a rise of 4 and centre (3,4); radius -5 gives centre (3,-4).
TArc2D TArc2D::CreateRadius(const TPoint2D& start, const TPoint2D& end, double radius, bool clockwise) {
    const TPoint2D chord = end - start;
    const double chordLength = chord.Mag();
    if (chordLength == 0.0) return CreateLine(start, end);
    const double halfChord = 0.5 * chordLength;
    // A radius too short to span the chord grows to half of it, giving a half circle and keeping
    // the square root's argument from going negative.
    const double used = std::max(std::fabs(radius), halfChord);
    const double rise = std::sqrt((used - halfChord) * (used + halfChord));
    // The shorter counter-clockwise arc has its centre left of start -> end; clockwise or longer ones right of it.
    const bool centreOnLeft = clockwise == (radius < 0.0);
    const TPoint2D left = chord.RotateCcw90() / chordLength;
    const TPoint2D center = start + chord * 0.5 + left * (centreOnLeft ? rise : -rise);
    return CreateCenter(center, start, end, !clockwise);
}

// The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise. From (0,0)
// to (2,0) with bulge 0.5, the centre is (1,0.75) and the radius 1.25.
TArc2D TArc2D::CreateBulge(const TPoint2D& start, const TPoint2D& end, double bulge) {
    // A zero bulge would divide by zero below, and coincident ends define no circle.
    if (!std::isfinite(bulge) || bulge == 0.0 || start == end) return CreateLine(start, end);
    const TPoint2D chord = end - start;
    const TPoint2D center = start + chord * 0.5 + chord.RotateCcw90() * ((1.0 - bulge * bulge) / (4.0 * bulge));
    const double radius = chord.Mag() * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    return {center, radius, (start - center).Angle(), 4.0 * std::atan(bulge)};
}

TArc2D TArc2D::CreateLine(const TPoint2D& start, const TPoint2D& end) {
    TArc2D arc;
    arc.IsLine = true;
    arc.LineStart = start;
    arc.LineEnd = end;
    return arc;
}

TPoint2D TArc2D::StartPoint() const {
    if (IsLine) return LineStart;
    return TCircle2D(Center, Radius).PointAtAngle(StartAngle);
}

TPoint2D TArc2D::EndPoint() const {
    if (IsLine) return LineEnd;
    return TCircle2D(Center, Radius).PointAtAngle(StartAngle + SweepAngle);
}

// Inverse of CreateBulge; the value grows without bound as the sweep nears a full turn.
double TArc2D::Bulge() const { return IsLine ? 0.0 : std::tan(SweepAngle / 4.0); }

double TArc2D::CurveLength() const { return IsLine ? LineStart.DistanceTo(LineEnd) : Radius * std::fabs(SweepAngle); }

TRect2D TArc2D::GetBoundBox() const {
    if (IsLine) return {LineStart, LineEnd};
    TRect2D box(StartPoint(), EndPoint());
    // An arc can reach past its ends only at these four axis points, so each one the sweep passes
    // widens the box. A quarter arc from angle 0 passes just the first two.
    const TPoint2D extremes[] = {{Center.X + Radius, Center.Y}, {Center.X, Center.Y + Radius},
                                 {Center.X - Radius, Center.Y}, {Center.X, Center.Y - Radius}};
    for (const TPoint2D& extreme : extremes)
        if (std::fabs(SweepAngle) >= kTwoPi || SweptTo(*this, extreme) <= std::fabs(SweepAngle))
            box = box.Union({extreme, extreme});
    return box;
}

bool TArc2D::IsOn(const TPoint2D& p, const TGeTolerance& tol, double& param) const {
    if (IsStraight(*this)) return Chord(*this).IsOn(p, tol, param);
    // The negated comparison also rejects a NaN distance. SpanParam checks direction only, so the
    // distance has to be tested here.
    if (!(std::fabs(p.DistanceTo(Center) - Radius) <= tol.EqualPoint)) return false;
    return SpanParam(*this, p, tol.EqualPoint, param);
}

bool TArc2D::IsOn(const TPoint2D& p, const TGeTolerance& tol) const {
    double param = 0.0;
    return IsOn(p, tol, param);
}

// Returns the middle side of the three-sided tangent path around the arc, touching it at
// mid-sweep. For radius 1, start angle 0 and sweep pi it runs from (1,1) to (-1,1).
TLine2D TArc2D::EnvelopeLine() const {
    if (IsLine) return {LineStart, LineEnd};
    // At a full turn the cosine below reaches zero and the tangents no longer meet.
    if (std::fabs(SweepAngle) >= kTwoPi) throw EGeometry("[Error] TArc2D.EnvelopeLine: 参数错误");
    const TCircle2D outer(Center, Radius / std::cos(SweepAngle / 4.0));
    return {outer.PointAtAngle(StartAngle + SweepAngle / 4.0), outer.PointAtAngle(StartAngle + 0.75 * SweepAngle)};
}

int TArc2D::Intersect(const TLine2D& line, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol) const {
    if (IsStraight(*this)) return Chord(*this).Intersect(line, ip1, ip2, tol);
    const double eps = tol.EqualPoint;
    TIntersectPoint2D crossings[2];
    const int crossingCount = TCircle2D(Center, Radius).Intersect(line, crossings[0], crossings[1], tol);
    const double length = line.Length();
    TIntersectPoint2D hits[2];
    int count = 0;
    for (int i = 0; i < crossingCount; ++i) {
        const TIntersectPoint2D& crossing = crossings[i];
        // Converts eps from a distance to a line parameter: length 10 and eps 0.01 allow 0.001
        // beyond either end.
        const double slack = length > 0.0 ? eps / length : 0.0;
        if (crossing.Param2 < -slack || crossing.Param2 > 1.0 + slack) continue;
        double arcParam = 0.0;
        if (!SpanParam(*this, crossing.Point, eps, arcParam)) continue;
        hits[count++] = {arcParam, std::clamp(crossing.Param2, 0.0, 1.0), crossing.Point};
    }
    if (count > 0) return Emit(hits, count, ip1, ip2);
    // Reached when no crossing survives, so an end lying within eps of the other curve still
    // counts as a contact.
    return EndContacts(
        StartPoint(), EndPoint(), [&](const TPoint2D& p, double& param) { return IsOn(p, tol, param); },
        line.StartPoint, line.EndPoint, [&](const TPoint2D& p, double& param) { return line.IsOn(p, tol, param); },
        eps, ip1, ip2);
}

int TArc2D::Intersect(const TArc2D& arc, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol) const {
    if (IsStraight(arc)) return Intersect(Chord(arc), ip1, ip2, tol);
    if (IsStraight(*this)) {
        TIntersectPoint2D hits[2];
        const int count = arc.Intersect(Chord(*this), hits[0], hits[1], tol);
        // The other arc reported its own parameter first; after the swap Param1 belongs to this
        // arc again, and Emit has to sort anew.
        for (int i = 0; i < count; ++i) std::swap(hits[i].Param1, hits[i].Param2);
        return Emit(hits, count, ip1, ip2);
    }
    const double eps = tol.EqualPoint;
    TIntersectPoint2D crossings[2];
    const int crossingCount = TCircle2D(Center, Radius).Intersect(TCircle2D(arc.Center, arc.Radius), crossings[0], crossings[1], tol);
    TIntersectPoint2D hits[2];
    int count = 0;
    // A count of 3 or more skips the loop, since only two crossings are stored, and leaves the
    // result to the end contacts. Arcs 0 to pi and pi/2 to 3*pi/2 on one circle then give own
    // parameters 0.5 and 1.
    for (int i = 0; i < crossingCount && crossingCount < 3; ++i) {
        double own = 0.0;
        double other = 0.0;
        if (SpanParam(*this, crossings[i].Point, eps, own) && SpanParam(arc, crossings[i].Point, eps, other))
            hits[count++] = {own, other, crossings[i].Point};
    }
    if (count > 0) return Emit(hits, count, ip1, ip2);
    return EndContacts(
        StartPoint(), EndPoint(), [&](const TPoint2D& p, double& param) { return IsOn(p, tol, param); },
        arc.StartPoint(), arc.EndPoint(), [&](const TPoint2D& p, double& param) { return arc.IsOn(p, tol, param); },
        eps, ip1, ip2);
}

}  // namespace vornalgo
