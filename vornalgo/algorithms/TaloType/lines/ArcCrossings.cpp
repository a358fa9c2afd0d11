// The crossings of an arc with lines, circles and arcs, and its farthest points.

#include <algorithm>
#include <cmath>
#include <utility>

#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

constexpr double kTol = TVArc2D::kTol;

// The direction `angle` lies on the arc's span of directions, within kTol radians; a full circle spans every
// direction. The span is measured from the counter-clockwise start through the arc's own sweep: the folded end
// angles of a sliver just below the angle 0 agree and would read as a whole turn.
bool SpansDirection(const TVArc2D& arc, double angle) {
    if (arc.IsCircle()) return true;
    const TPoint2D counterClockwiseStart = (arc.IsClockwise ? arc.EndPoint : arc.StartPoint) - arc.Center;
    const double turn = TMathUtils::CycInc(angle, -counterClockwiseStart.Angle(), kTwoPi);
    return turn <= std::fabs(arc.AngleRange()) + kTol || turn >= kTwoPi - kTol;
}

// The pieces that two proper arcs on one circle share, worked out on counter-clockwise angle intervals.
// Pieces shorter than kTol radians are touching points. Outputs are written last: they may alias the arcs.
int CommonPieces(const TVArc2D& self, const TVArc2D& other, TPoint2D& p1, TPoint2D& p2, TVArc2D& a1, TVArc2D& a2) {
    struct TSpan {
        double Low, High;
    };
    // The directions of the ends themselves: folding one within kTol of a whole turn onto 0 would turn a
    // sliver below the angle 0 into an interval of a whole turn.
    const auto span = [](const TVArc2D& arc) {
        const double start = (arc.StartPoint - arc.Center).Angle();
        const double end = (arc.EndPoint - arc.Center).Angle();
        return arc.IsClockwise ? TSpan{end, start} : TSpan{start, end};
    };
    TSpan first = span(self);
    TSpan second = span(other);
    if (first.Low > second.Low) std::swap(first, second);
    if (first.High <= first.Low) first.High += kTwoPi;
    if (second.High <= second.Low) second.High += kTwoPi;

    TPoint2D points[2];
    TVArc2D arcs[2];
    int pointCount = 0;
    int arcCount = 0;
    const auto record = [&](double low, double high, bool touching) {
        if (touching) {
            points[pointCount++] = self.CalcPointByRadian(low);
        } else {
            arcs[arcCount++] = TVArc2D(self.Center, self.CalcPointByRadian(low), self.CalcPointByRadian(high), false);
        }
    };
    if (first.High > second.Low) {
        const double high = std::min(first.High, second.High);
        record(second.Low, high, TMathUtils::FloatEquals(high, second.Low, kTol));
    }
    // The second interval runs on through the angle 0 into the first one.
    if (first.Low + kTwoPi < second.High) {
        const double high = first.High + kTwoPi >= second.High ? second.High : first.High;
        record(first.Low, high, TMathUtils::FloatEquals(first.Low + kTwoPi, high, kTol));
    }
    if (pointCount > 0) p1 = points[0];
    if (pointCount > 1) p2 = points[1];
    if (arcCount > 0) a1 = arcs[0];
    if (arcCount > 1) a2 = arcs[1];
    return pointCount + 4 * arcCount;
}

// The farthest point when the centre lies beside the segment, beyond its end `nearEnd`: the point opposite
// that end across the centre, when the arc holds it, else the end of the arc farther from the segment.
// `outward` points away from the segment at `nearEnd`: a centre on that end has no direction of its own
// (every point of the circle is then equally far from the end, and those behind it farthest from the segment).
TPoint2D FarthestBeside(const TVArc2D& arc, const TVLine2D& axis, const TPoint2D& nearEnd, const TPoint2D& outward,
                        double& distance) {
    const TPoint2D away = arc.Center.Equals(nearEnd, kTol) ? outward : arc.Center - nearEnd;
    if (SpansDirection(arc, away.Angle())) {
        const TPoint2D point = arc.Center + away.Normal() * arc.Radius();
        distance = point.DistanceTo(nearEnd);
        return point;
    }
    const double startDistance = axis.SegmentDistanceTo(arc.StartPoint);
    const double endDistance = axis.SegmentDistanceTo(arc.EndPoint);
    distance = std::max(startDistance, endDistance);
    return startDistance > endDistance ? arc.StartPoint : arc.EndPoint;
}

// The farthest point when the centre lies over the inside of the segment (on the X axis): the top or bottom
// of the circle where the arc holds them, or an end.
TPoint2D FarthestOver(const TVArc2D& arc, const TVLine2D& axis, double& distance) {
    TPoint2D best;
    distance = -1.0;
    const auto keepFarther = [&](const TPoint2D& p) {
        const double d = axis.SegmentDistanceTo(p);
        if (d > distance) {
            distance = d;
            best = p;
        }
    };
    const TVCircle2D circle = arc.Circle();
    if (SpansDirection(arc, kPi / 2)) keepFarther(circle.CalcPointByParam(0.25));
    if (SpansDirection(arc, 3 * kPi / 2)) keepFarther(circle.CalcPointByParam(0.75));
    keepFarther(arc.StartPoint);
    keepFarther(arc.EndPoint);
    return best;
}

}  // namespace

int TVArc2D::CrossWithLine(const TVLine2D& line, TPoint2D& p1, TPoint2D& p2, double tol) const {
    // Equal ends name no line (no direction to turn by): only the point itself can meet the arc.
    if (line.StartPoint == line.EndPoint) {
        if (!IsPointOn(line.StartPoint, tol)) return 0;
        p1 = line.StartPoint;
        return 1;
    }
    const double radius = Radius();
    if (CompareValue(line.LineDistanceTo(Center), radius, tol) > 0) return 0;
    if (SameValue(AngleRange(), 0.0, kTol)) {
        if (!line.IsPointOnSegLine(StartPoint, tol)) return 0;
        p1 = StartPoint;
        return 1;
    }
    // In a frame turned so that the line runs along +X at the height lineY, moved down onto the X axis.
    const double turn = -line.Vector().Angle();
    const double lineY = line.Rotate(turn).StartPoint.Y;
    const TPoint2D center = Center.RotateBy(turn) + TPoint2D(0.0, -lineY);
    const double halfChord = CompareValue(radius, std::fabs(center.Y), tol) > 0 ? std::sqrt(radius * radius - center.Y * center.Y) : 0.0;
    const auto backFromAxis = [&](double x) { return TPoint2D(x, lineY).RotateBy(-turn); };
    const TPoint2D first = backFromAxis(center.X - halfChord);
    const TPoint2D second = backFromAxis(center.X + halfChord);
    const auto onArc = [&](const TPoint2D& p) {
        return TMathUtils::IsInFloatRange(CalcParamByPoint(p), 0.0, 1.0, true, true, tol);
    };
    if (onArc(first)) {
        p1 = first;
        if (!onArc(second)) return 1;
        p2 = second;
        return p1.Equals(p2, kTol) ? 1 : 2;
    }
    if (!onArc(second)) return 0;
    p1 = second;
    return 1;
}

int TVArc2D::CrossWithSegline(const TVLine2D& line, TPoint2D& p1, TPoint2D& p2, double tol) const {
    const int count = CrossWithLine(line, p1, p2, tol);
    const auto onSegment = [&](const TPoint2D& p) {
        return TMathUtils::IsInFloatRange(line.CalcParamByPointProjection(p), 0.0, 1.0, true, true, tol);
    };
    if (count == 1) return onSegment(p1) ? 1 : 0;
    if (count != 2) return 0;
    const bool firstOn = onSegment(p1);
    const bool secondOn = onSegment(p2);
    if (firstOn) return secondOn ? 2 : 1;
    if (!secondOn) return 0;
    p1 = p2;
    return 1;
}

int TVArc2D::CrossWithCircle(const TVCircle2D& circle, TPoint2D& p1, TPoint2D& p2) const {
    const int count = Circle().CrossWithCircle(circle, p1, p2);
    if (count == 1) return IsPointOn(p1, kTol) ? 1 : 0;
    if (count != 2) return count;
    const bool firstOn = IsPointOn(p1, kTol);
    const bool secondOn = IsPointOn(p2, kTol);
    if (secondOn && !firstOn) p1 = p2;
    return static_cast<int>(firstOn) + static_cast<int>(secondOn);
}

int TVArc2D::CrossWithArc(const TVArc2D& arc, TPoint2D& p1, TPoint2D& p2, TVArc2D& a1, TVArc2D& a2) const {
    const bool selfFull = IsCircle();
    const bool otherFull = arc.IsCircle();
    if (selfFull || otherFull) {
        // The one that is not a full circle (this one when both are) is the common piece of coinciding circles.
        const TVArc2D& onCircle = selfFull && !otherFull ? arc : *this;
        const TVArc2D& fullCircle = &onCircle == this ? arc : *this;
        const int count = selfFull && otherFull ? Circle().CrossWithCircle(arc.Circle(), p1, p2)
                                                : onCircle.CrossWithCircle(fullCircle.Circle(), p1, p2);
        if (count != 3) return count;
        a1 = onCircle;
        return 4;
    }
    if (Center.Equals(arc.Center, kTol) && TMathUtils::FloatEquals(Radius(), arc.Radius(), kTol))
        return CommonPieces(*this, arc, p1, p2, a1, a2);
    TIntersectPoint2D first;
    TIntersectPoint2D second;
    const int count = ToArc2D().Intersect(arc.ToArc2D(), first, second);
    if (count >= 1) p1 = first.Point;
    if (count >= 2) p2 = second.Point;
    return count;
}

TPoint2D TVArc2D::FarthestPt(const TPoint2D& p, double& distance) const {
    if (p.Equals(Center, kTol)) {
        distance = Radius();
        return StartPoint;
    }
    const TPoint2D away = Center - p;
    if (SpansDirection(*this, away.Angle())) {
        const TPoint2D point = Center + away.Normal() * Radius();
        distance = point.DistanceTo(p);
        return point;
    }
    const double startDistance = StartPoint.DistanceTo(p);
    const double endDistance = EndPoint.DistanceTo(p);
    if (startDistance >= endDistance) {
        distance = startDistance;
        return StartPoint;
    }
    distance = endDistance;
    return EndPoint;
}

TPoint2D TVArc2D::FarthestPt(const TVLine2D& line, double& distance) const {
    if (line.StartPoint.Equals(line.EndPoint, kTol)) return FarthestPt(line.StartPoint, distance);
    // In a frame in which the segment runs along +X from the origin.
    const double turn = -line.Vector().Angle();
    const TVLine2D turned = line.Rotate(turn);
    const TPoint2D shift = -turned.StartPoint;
    const TVLine2D axis = turned.Translate(shift);
    const TVArc2D moved = Rotate(turn).Translate(shift);
    const double centerX = moved.Center.X;
    const bool beforeStart = CompareValue(centerX, 0.0, kTol) <= 0;
    TPoint2D farthest;
    if (beforeStart) {
        farthest = FarthestBeside(moved, axis, axis.StartPoint, TPoint2D(-1.0, 0.0), distance);
    } else if (CompareValue(centerX, axis.EndPoint.X, kTol) >= 0) {
        farthest = FarthestBeside(moved, axis, axis.EndPoint, TPoint2D(1.0, 0.0), distance);
    } else {
        farthest = FarthestOver(moved, axis, distance);
    }
    return (farthest - shift).RotateBy(-turn);
}

}  // namespace vornalgo
