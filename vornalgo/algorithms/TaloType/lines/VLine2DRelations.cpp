#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"

#include <cmath>
#include <utility>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

// The default tolerance of the relation tests: distances, and the sine of the crossing angle.
constexpr double kRelationTol = kDefaultTolerance;

// RelationWithSegLine2 takes cross products below this as collinear.
constexpr double kCollinearCross = 1e-12;

// Where the ends of `segment` lie against the directed line of `reference`: the cross products and their
// signs within `tol`, -1 right, 0 on the line, 1 left.
struct TEndSides {
    double Start;
    double End;
    int StartSide;
    int EndSide;

    [[nodiscard]] bool OneSide() const { return StartSide * EndSide > 0; }
    [[nodiscard]] bool BothOn() const { return StartSide == 0 && EndSide == 0; }
};

TEndSides SidesOf(const TVLine2D& segment, const TVLine2D& reference, double tol) {
    const double start = TPoint2DUtils::IsLeft(reference.StartPoint, reference.EndPoint, segment.StartPoint);
    const double end = TPoint2DUtils::IsLeft(reference.StartPoint, reference.EndPoint, segment.EndPoint);
    return {start, end, CompareValue(start, 0.0, tol), CompareValue(end, 0.0, tol)};
}

// The boxes of the two segments lie apart by more than tol.
bool BoxesApart(const TVLine2D& a, const TVLine2D& b, double tol) {
    const TVRect2D boxA = a.BoundBox();
    const TVRect2D boxB = b.BoundBox();
    return boxB.Right + tol < boxA.Left || boxB.Left - tol > boxA.Right || boxB.Top + tol < boxA.Bottom ||
           boxB.Bottom - tol > boxA.Top;
}

// A point segment against a segment: the point when it lies on the other within tol.
int PointContact(const TVLine2D& point, const TVLine2D& other, double otherLength, double tol, TPoint2D& p1) {
    const bool meets = CompareValue(otherLength, 0.0, tol) == 0 ? point.StartPoint.Equals(other.StartPoint, tol)
                                                                : other.IsPointOnSegLine(point.StartPoint, tol);
    if (!meets) return 0;
    p1 = point.StartPoint;
    return 1;
}

// Two segments along one line, compared on the axis along which `self` runs farther.
int CollinearOverlap(const TVLine2D& self, const TVLine2D& line, double tol, TPoint2D& p1, TPoint2D& p2) {
    const TPoint2D selfVector = self.Vector();
    const int axis = std::fabs(selfVector.X) >= std::fabs(selfVector.Y) ? 0 : 1;
    auto coor = [axis](const TPoint2D& p) { return TPoint2DUtils::GetCoor(p, axis); };
    auto ascending = [&coor](const TVLine2D& s) { return coor(s.StartPoint) > coor(s.EndPoint) ? s.ReverseDirection() : s; };
    TVLine2D first = ascending(self);
    TVLine2D second = ascending(line);
    if (coor(first.StartPoint) > coor(second.StartPoint)) std::swap(first, second);
    const int secondStartsAt = CompareValue(coor(second.StartPoint), coor(first.EndPoint), tol);
    if (secondStartsAt > 0) return 0;
    p1 = second.StartPoint;
    if (secondStartsAt == 0) return 1;
    p2 = CompareValue(coor(second.EndPoint), coor(first.EndPoint), tol) < 0 ? second.EndPoint : first.EndPoint;
    return 2;
}

// Segments that cross: an end within the tolerance of the other's line is the crossing as it is; otherwise
// the crossing divides `line` in the ratio of its ends' distances from `self`'s line.
TPoint2D CrossingPoint(const TVLine2D& self, const TVLine2D& line, const TEndSides& selfSides, const TEndSides& lineSides,
                       double tol) {
    // An end within the tolerance of the other's line can still lie beyond the other's end, far from it, when
    // two long segments are nearly parallel: the first end that lies on the other segment itself is the contact.
    // Only when no end does is the first end on the other's line taken, as it always was.
    const std::pair<int, const TPoint2D*> ends[] = {{selfSides.StartSide, &self.StartPoint},
                                                   {selfSides.EndSide, &self.EndPoint},
                                                   {lineSides.StartSide, &line.StartPoint},
                                                   {lineSides.EndSide, &line.EndPoint}};
    const TPoint2D* first = nullptr;
    for (int k = 0; k < 4; ++k) {
        if (ends[k].first != 0) continue;
        if (first == nullptr) first = ends[k].second;
        if ((k < 2 ? line : self).IsPointOnSegLine(*ends[k].second, tol)) return *ends[k].second;
    }
    if (first != nullptr) return *first;
    const double startDistance = std::fabs(lineSides.Start);
    return line.StartPoint + line.Vector() * startDistance / (startDistance + std::fabs(lineSides.End));
}

// Q clamped onto the segment: its start or end when Q's projection lies within 1e-8 of it or beyond, else Q.
TPoint2D PickCrossPoint(const TVLine2D& segment, const TPoint2D& q) {
    const double t = segment.CalcParamByPointProjection(q);
    if (t <= 1e-8) return segment.StartPoint;
    if (t >= 0.99999999) return segment.EndPoint;
    return q;
}

}  // namespace

int TVLine2D::RelationWithLine(const TVLine2D& line) const {
    const TPoint2D direction = line.Vector();
    if (!TMathUtils::FloatLessEquals(std::fabs(Vector().CrossMul(direction)), 0.0, kRelationTol)) return 1;
    const double offset = std::fabs((EndPoint - line.EndPoint).CrossMul(direction));
    return TMathUtils::FloatLessEquals(offset, 0.0, kRelationTol) ? 2 : 0;
}

int TVLine2D::RelationWithLine(const TVLine2D& line, TPoint2D& p, double angleTol, double distTol) const {
    const TPoint2D d1 = Vector();
    const TPoint2D d2 = line.Vector();
    const TPoint2D w = line.StartPoint - StartPoint;
    const double cross = d1.CrossMul(d2);
    const double sine = angleTol < 0.001 ? angleTol : std::sin(angleTol);
    if (sine * sine * d1.DotMul(d1) * d2.DotMul(d2) < cross * cross) {
        p = StartPoint + d1 * (w.CrossMul(d2) / cross);
        return 1;
    }
    return FloatDivide(std::fabs(d1.CrossMul(w)), d1.Mag()) <= distTol ? 2 : 0;
}

int TVLine2D::RelationSeglineWithLine(const TVLine2D& line, TPoint2D& p) const {
    const int relation = RelationWithLine(line, p, kRelationTol, kRelationTol);
    if (relation != 1) return relation;
    return TMathUtils::IsInRange(CalcParamByPointProjection(p), 0.0, 1.0, true, true) ? 1 : 0;
}

int TVLine2D::RelationWithSegLine(const TVLine2D& line) const {
    TPoint2D p1;
    TPoint2D p2;
    return RelationWithSegLine(line, p1, p2, kRelationTol);
}

int TVLine2D::RelationWithSegLine(const TVLine2D& line, TPoint2D& p1, TPoint2D& p2, double tol) const {
    const double selfLength = Length();
    const double lineLength = line.Length();
    if (CompareValue(selfLength, 0.0, tol) == 0) return PointContact(*this, line, lineLength, tol, p1);
    if (CompareValue(lineLength, 0.0, tol) == 0) return PointContact(line, *this, selfLength, tol, p1);
    if (BoxesApart(*this, line, tol)) return 0;
    // The cross products are lengths times distances: scaled by the other length they compare distances.
    const TEndSides selfSides = SidesOf(*this, line, lineLength * tol);
    if (selfSides.OneSide()) return 0;
    const TEndSides lineSides = SidesOf(line, *this, selfLength * tol);
    if (lineSides.OneSide()) return 0;
    if (lineSides.BothOn() || selfSides.BothOn()) return CollinearOverlap(*this, line, tol, p1, p2);
    p1 = CrossingPoint(*this, line, selfSides, lineSides, tol);
    return 1;
}

int TVLine2D::RelationWithSegLine2(const TVLine2D& line) const {
    const TVRect2D box = BoundBox();
    const TVRect2D lineBox = line.BoundBox();
    if (box.Bottom > lineBox.Top || box.Top < lineBox.Bottom || box.Left > lineBox.Right || box.Right < lineBox.Left)
        return 0;
    const TPoint2D v = Vector();
    const double c1 = v.CrossMul(line.StartPoint - StartPoint);
    const double c2 = v.CrossMul(line.EndPoint - StartPoint);
    // A point segment has no direction to be collinear with: it meets the other where it lies on it.
    const bool isPoint = StartPoint == EndPoint;
    if (!isPoint && std::fabs(c1) < kCollinearCross && std::fabs(c2) < kCollinearCross) return 2;
    const TPoint2D u = line.Vector();
    const double c3 = u.CrossMul(StartPoint - line.StartPoint);
    const double c4 = u.CrossMul(EndPoint - line.StartPoint);
    return c1 * c2 > 0 || c3 * c4 > 0 ? 0 : 1;
}

int TVLine2D::InternalCrossWithLine(const TVLine2D& line, TPoint2D& p) const {
    const TPoint2D d1 = Vector();
    const TPoint2D d2 = line.Vector();
    const TPoint2D w = line.StartPoint - StartPoint;
    const double cross = d1.CrossMul(d2);
    const double lengths1 = d1.DotMul(d1);
    if (1e-6 * lengths1 * d2.DotMul(d2) < cross * cross) {
        p = StartPoint + d1 * (w.CrossMul(d2) / cross);
        return 0;
    }
    const double offset = w.CrossMul(d1);
    return 1e-6 * lengths1 * w.DotMul(w) < offset * offset ? 1 : 2;
}

int TVLine2D::CrossWithSegLine(const TVLine2D& line, TPoint2D& p1, TPoint2D& p2) const {
    switch (RelationWithSegLine2(line)) {
        case 1: {
            const int lines = InternalCrossWithLine(line, p1);
            if (lines != 2) return lines == 0 ? 1 : 0;
            // Along one line: the package's segment intersection finds the common points.
            TIntersectPoint2D first;
            TIntersectPoint2D second;
            const int count = Line2D(StartPoint, EndPoint).Intersect(Line2D(line.StartPoint, line.EndPoint), first, second);
            if (count >= 1) p1 = first.Point;
            if (count > 1) p2 = second.Point;
            return count > 1 ? 2 : count;
        }
        case 2:
            p1 = PickCrossPoint(*this, line.StartPoint);
            p2 = PickCrossPoint(*this, line.EndPoint);
            return 2;
        default: return 0;
    }
}

bool TVLine2D::ClipBy(const TVRect2D& rect, TVLine2D& clipped) const {
    if (!rect.IsValid()) {
        clipped = *this;
        return true;
    }
    constexpr double tol = kDefaultTolerance;
    const TPoint2D d = Vector();
    const double p[4] = {-d.X, d.X, -d.Y, d.Y};
    const double q[4] = {StartPoint.X - rect.Left, rect.Right - StartPoint.X, StartPoint.Y - rect.Bottom,
                         rect.Top - StartPoint.Y};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int side = 0; side < 4; ++side) {
        const int direction = CompareValue(p[side], 0.0, tol);
        if (direction == 0) {
            // Parallel to this side: wholly outside it or not limited by it.
            if (CompareValue(q[side], 0.0, tol) < 0) return false;
        } else if (direction < 0) {
            t0 = std::max(t0, q[side] / p[side]);
        } else {
            t1 = std::min(t1, q[side] / p[side]);
        }
    }
    if (CompareValue(t0, t1, tol) > 0) return false;
    clipped = {StartPoint + d * t0, StartPoint + d * t1};
    return true;
}

int TVLine2D::OnBorder(const TVRect2D& rect, double tol) const {
    auto within = [tol](double value, double low, double high) {
        return TMathUtils::IsInFloatRange(value, low, high, true, true, tol);
    };
    if (std::fabs(StartPoint.X - EndPoint.X) < tol) {
        if (!within(StartPoint.Y, rect.Bottom, rect.Top) || !within(EndPoint.Y, rect.Bottom, rect.Top)) return -1;
        if (TMathUtils::FloatEquals(StartPoint.X, rect.Left, tol)) return 1;
        return TMathUtils::FloatEquals(StartPoint.X, rect.Right, tol) ? 3 : -1;
    }
    if (std::fabs(StartPoint.Y - EndPoint.Y) < tol) {
        if (!within(StartPoint.X, rect.Left, rect.Right) || !within(EndPoint.X, rect.Left, rect.Right)) return -1;
        if (TMathUtils::FloatEquals(StartPoint.Y, rect.Top, tol)) return 0;
        return TMathUtils::FloatEquals(StartPoint.Y, rect.Bottom, tol) ? 2 : -1;
    }
    return -1;
}

}  // namespace vornalgo
