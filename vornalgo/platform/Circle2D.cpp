/*
 * Converts between points and angles on a circle and finds its crossings with lines and other
 * circles. Both Intersect overloads first reject curves too far apart, then find the middle of the
 * common chord and step half a chord to each side. A chord no longer than the tolerance collapses
 * to its middle point. The outputs are written only for the points counted.
 */
#include "vornalgo/platform/Circle2D.h"

#include <cmath>
#include <utility>

namespace vornalgo {

TPoint2D TCircle2D::PointAtAngle(double angle) const {
    return {Center.X + Radius * std::cos(angle), Center.Y + Radius * std::sin(angle)};
}

double TCircle2D::ParamOfPoint(const TPoint2D& p) const {
    const double param = (p - Center).Angle() / kTwoPi;
    // A quotient that rounds up to 1.0 is the same direction as 0, and folding it keeps the range
    // half-open.
    return param < 1.0 ? param : 0.0;
}

int TCircle2D::Intersect(const TLine2D& line, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol) const {
    const double eps = tol.EqualPoint;
    const double length = line.Length();
    if (length == 0.0) {
        const TPoint2D p = line.StartPoint;
        // Negating the comparison makes a NaN distance count as a miss.
        if (!(std::fabs(p.DistanceTo(Center) - Radius) <= eps)) return 0;
        ip1 = {ParamOfPoint(p), 0.0, p};
        return 1;
    }
    const double footParam = line.ParamOfPoint(Center);
    const TPoint2D foot = line.EvalPoint(footParam);
    const double distance = Center.DistanceTo(foot);
    if (!(distance <= Radius + eps)) return 0;
    // Half the chord, from the factored difference of squares (no cancellation near a tangency).
    const double halfChord = distance < Radius ? std::sqrt((Radius - distance) * (Radius + distance)) : 0.0;
    if (2.0 * halfChord <= eps) {
        ip1 = {ParamOfPoint(foot), footParam, foot};
        return 1;
    }
    const double step = halfChord / length;
    const TPoint2D first = line.EvalPoint(footParam - step);
    const TPoint2D second = line.EvalPoint(footParam + step);
    ip1 = {ParamOfPoint(first), footParam - step, first};
    ip2 = {ParamOfPoint(second), footParam + step, second};
    return 2;
}

int TCircle2D::Intersect(const TCircle2D& circle, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol) const {
    const double eps = tol.EqualPoint;
    const TPoint2D between = circle.Center - Center;
    const double distance = between.Mag();
    if (distance <= eps && std::fabs(Radius - circle.Radius) <= eps) return 3;
    // Also guards the divisions by distance below.
    if (distance == 0.0) return 0;  // concentric, radii apart
    if (distance > Radius + circle.Radius + eps || distance < std::fabs(Radius - circle.Radius) - eps) return 0;
    // The common chord crosses the line of centres at `along` from this centre.
    const double along = 0.5 * (distance + (Radius - circle.Radius) * (Radius + circle.Radius) / distance);
    const double squared = (Radius - along) * (Radius + along);
    // The square can be negative when the circles miss each other within the tolerance.
    const double halfChord = squared > 0.0 ? std::sqrt(squared) : 0.0;
    const TPoint2D unit = between / distance;
    const TPoint2D base = Center + unit * along;
    if (2.0 * halfChord <= eps) {
        ip1 = {ParamOfPoint(base), circle.ParamOfPoint(base), base};
        return 1;
    }
    const TPoint2D offset = unit.RotateCcw90() * halfChord;
    TIntersectPoint2D first{0.0, 0.0, base + offset};
    TIntersectPoint2D second{0.0, 0.0, base - offset};
    for (TIntersectPoint2D* hit : {&first, &second}) {
        hit->Param1 = ParamOfPoint(hit->Point);
        hit->Param2 = circle.ParamOfPoint(hit->Point);
    }
    // Which side of the centre line has the smaller parameter depends on the direction to the
    // other circle.
    if (second.Param1 < first.Param1) std::swap(first, second);
    ip1 = first;
    ip2 = second;
    return 2;
}

}  // namespace vornalgo
