#include "vornalgo/platform/Line2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vornalgo {

namespace {

double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// Distance from p to the supporting line of a segment of positive length.
double LineDistance(const TLine2D& segment, const TPoint2D& p, double length) {
    return std::fabs(segment.GetDirection().CrossMul(p - segment.StartPoint)) / length;
}

// An end of one segment lying on the other: its own parameter is 0 or 1, the other's that of its nearest point.
struct TEndOnSegment {
    double Distance;
    TIntersectPoint2D Hit;
};

TEndOnSegment EndOf(const TLine2D& owner, bool atEnd, const TLine2D& other, bool ownerIsFirst) {
    const TPoint2D end = atEnd ? owner.EndPoint : owner.StartPoint;
    const double otherParam = Clamp01(other.ParamOfPoint(end));
    const double distance = end.DistanceTo(other.EvalPoint(otherParam));
    const double ownParam = atEnd ? 1.0 : 0.0;
    if (ownerIsFirst) return {distance, {ownParam, otherParam, end}};
    return {distance, {otherParam, ownParam, end}};
}

// The end nearest to the other segment, when it lies within eps: the contact of segments that do not cross.
int EndContact(const TLine2D& a, const TLine2D& b, double eps, TIntersectPoint2D& hit) {
    const TEndOnSegment candidates[] = {EndOf(a, false, b, true), EndOf(a, true, b, true), EndOf(b, false, a, false),
                                        EndOf(b, true, a, false)};
    const TEndOnSegment* nearest = &candidates[0];
    for (const TEndOnSegment& candidate : candidates)
        if (candidate.Distance < nearest->Distance) nearest = &candidate;
    if (!(nearest->Distance <= eps)) return 0;
    hit = nearest->Hit;
    return 1;
}

// One lies along the other: parallel within the vector tolerance, and the ends of one within eps of the
// other's supporting line (a short segment lying along a long one need not have the long one's ends near it).
bool LiesAlong(const TLine2D& a, const TLine2D& b, double lengthA, double lengthB, const TGeTolerance& tol) {
    if (!a.GetDirection().IsParallelTo(b.GetDirection(), tol.EqualVector)) return false;
    const double eps = tol.EqualPoint;
    return (LineDistance(a, b.StartPoint, lengthA) <= eps && LineDistance(a, b.EndPoint, lengthA) <= eps) ||
           (LineDistance(b, a.StartPoint, lengthB) <= eps && LineDistance(b, a.EndPoint, lengthB) <= eps);
}

// Segments along one line: the stretch of a covered by b, measured in a's parameters; a stretch no longer
// than eps is a touch at the ends that meet.
int Overlap(const TLine2D& a, const TLine2D& b, double lengthA, double eps, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2) {
    TIntersectPoint2D first{a.ParamOfPoint(b.StartPoint), 0.0, b.StartPoint};
    TIntersectPoint2D last{a.ParamOfPoint(b.EndPoint), 1.0, b.EndPoint};
    if (first.Param1 > last.Param1) std::swap(first, last);
    const double lo = std::max(0.0, first.Param1);
    const double hi = std::min(1.0, last.Param1);
    if (!((hi - lo) * lengthA > eps)) return EndContact(a, b, eps, ip1);
    ip1 = first.Param1 <= 0.0 ? TIntersectPoint2D{0.0, Clamp01(b.ParamOfPoint(a.StartPoint)), a.StartPoint} : first;
    ip2 = last.Param1 >= 1.0 ? TIntersectPoint2D{1.0, Clamp01(b.ParamOfPoint(a.EndPoint)), a.EndPoint} : last;
    return 2;
}

}  // namespace

TPoint2D TLine2D::EvalPoint(double t) const {
    return {std::lerp(StartPoint.X, EndPoint.X, t), std::lerp(StartPoint.Y, EndPoint.Y, t)};
}

double TLine2D::ParamOfPoint(const TPoint2D& p) const {
    const TPoint2D direction = GetDirection();
    const double lengthSquared = direction.DotMul(direction);
    return lengthSquared == 0.0 ? 0.0 : (p - StartPoint).DotMul(direction) / lengthSquared;
}

TPoint2D TLine2D::PointAtX(double x) const {
    const TPoint2D direction = GetDirection();
    if (direction.X == 0.0) return StartPoint;
    return {x, StartPoint.Y + direction.Y * ((x - StartPoint.X) / direction.X)};
}

TPoint2D TLine2D::PointAtY(double y) const {
    const TPoint2D direction = GetDirection();
    if (direction.Y == 0.0) return StartPoint;
    return {StartPoint.X + direction.X * ((y - StartPoint.Y) / direction.Y), y};
}

double TLine2D::DistanceDirect(const TPoint2D& p) const { return p.DistanceTo(EvalPoint(Clamp01(ParamOfPoint(p)))); }

TLine2D& TLine2D::ReverseParam() {
    std::swap(StartPoint, EndPoint);
    return *this;
}

bool TLine2D::IsOn(const TPoint2D& p, const TGeTolerance& tol, double& param) const {
    param = Clamp01(ParamOfPoint(p));
    return p.DistanceTo(EvalPoint(param)) <= tol.EqualPoint;
}

bool TLine2D::IsOn(const TPoint2D& p, const TGeTolerance& tol) const {
    double param = 0.0;
    return IsOn(p, tol, param);
}

int TLine2D::Intersect(const TLine2D& line, TIntersectPoint2D& ip1, TIntersectPoint2D& ip2, const TGeTolerance& tol) const {
    const double eps = tol.EqualPoint;
    const double lengthA = Length();
    const double lengthB = line.Length();
    if (lengthA <= eps || lengthB <= eps) return EndContact(*this, line, eps, ip1);
    if (LiesAlong(*this, line, lengthA, lengthB, tol)) return Overlap(*this, line, lengthA, eps, ip1, ip2);
    const TPoint2D da = GetDirection();
    const TPoint2D db = line.GetDirection();
    const double cross = da.CrossMul(db);
    if (cross != 0.0) {
        const TPoint2D offset = line.StartPoint - StartPoint;
        const double t = offset.CrossMul(db) / cross;
        const double u = offset.CrossMul(da) / cross;
        if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) {
            ip1 = {t, u, EvalPoint(t)};
            return 1;
        }
    }
    // No crossing inside both: they may still touch within eps near an end.
    return EndContact(*this, line, eps, ip1);
}

int TLine2D::Intersect(const TLine2D& line, TPoint2D& p, const TGeTolerance& tol) const {
    TIntersectPoint2D first;
    TIntersectPoint2D second;
    const int count = Intersect(line, first, second, tol);
    if (count > 0) p = first.Point;
    return count;
}

int TLine2D::Cross(const TLine2D& line, TPoint2D& p, const TGeTolerance& tol) const {
    const TPoint2D da = GetDirection();
    const TPoint2D db = line.GetDirection();
    if (!da.IsParallelTo(db, tol.EqualVector) && da.Mag() > 0.0 && db.Mag() > 0.0) {
        p = EvalPoint((line.StartPoint - StartPoint).CrossMul(db) / da.CrossMul(db));
        return 1;
    }
    return 2;
}

}  // namespace vornalgo
