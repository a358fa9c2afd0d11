/*
 * Grows an enclosing circle point by point through three nested levels. FindMinCircle keeps the
 * current circle until a point falls outside it, then has FindMinCircleWith1Point rebuild it over
 * the earlier points with that point on the boundary; this one in turn hands a second boundary
 * point to FindMinCircleWith2Point. There the third point fixes the circle through CircleThrough.
 * The levels share no state but the lists passed down. FindMinCircleOf3Point stands apart and
 * answers three points directly.
 */
#include "vornalgo/algorithms/ShapeApp/PointsBasicAlgo.h"

#include <cmath>
#include <numbers>

#include "vornalgo/platform/Triangle2D.h"

namespace vornalgo {

namespace {

// The slack keeps a point that defines the circle from counting as outside through rounding of the
// centre or radius.
bool IsOutside(const TPoint2D& p, const TVCircle2D& circle) { return p.DistanceTo(circle.Center) - circle.Radius >= 1e-5; }

/// The circle through three points; the one on the two farthest apart when they are collinear (the
/// circumcentre is then not finite).
TVCircle2D CircleThrough(const TPoint2D& t, const TPoint2D& p, const TPoint2D& q) {
    const TPoint2D centre = TTriangle2D(t, p, q).CircumCenter();
    if (std::isfinite(centre.X) && std::isfinite(centre.Y) && (p - t).CrossMul(q - t) != 0.0) return TVCircle2D(centre, t.DistanceTo(centre));
    const double tp = t.DistanceTo(p);
    const double pq = p.DistanceTo(q);
    const double qt = q.DistanceTo(t);
    // For t = (0, 0), p = (1, 0), q = (3, 0) the distances are 1, 2 and 3, so both tests fail and
    // q-t becomes the diameter: centre (1.5, 0), radius 1.5.
    if (tp >= pq && tp >= qt) return TPointsBasicAlgo::FindMinCircleOf2Point(t, p);
    if (pq >= qt) return TPointsBasicAlgo::FindMinCircleOf2Point(p, q);
    return TPointsBasicAlgo::FindMinCircleOf2Point(q, t);
}

}  // namespace

TVCircle2D TPointsBasicAlgo::FindMinCircle(const TList<TPoint2D>& points) {
    if (points.IsEmpty()) return TVCircle2D(TPoint2D(0, 0), 0.0);
    if (points.Count() == 1) return TVCircle2D(points[0], 0.0);
    TVCircle2D circle = FindMinCircleOf2Point(points[0], points[1]);
    TList<TPoint2D> taken;
    taken.Add(points[0]);
    taken.Add(points[1]);
    for (int i = 2; i < points.Count(); ++i) {
        // At this call `taken` holds just the points before i. With (0, 0), (2, 0), (1, 3) the
        // first circle has centre (1, 0) and radius 1; the third point lies 3 away, and the
        // rebuild ends at centre (1, 4/3), radius 5/3.
        if (IsOutside(points[i], circle)) circle = FindMinCircleWith1Point(taken, points[i]);
        taken.Add(points[i]);
    }
    return circle;
}

TVCircle2D TPointsBasicAlgo::FindMinCircle(const TVPoint2DList& points) { return FindMinCircle(TList<TPoint2D>(points.Items())); }

TVCircle2D TPointsBasicAlgo::FindMinCircleWith1Point(const TList<TPoint2D>& points, const TPoint2D& p) {
    if (points.IsEmpty()) return TVCircle2D(p, 0.0);
    TVCircle2D circle = FindMinCircleOf2Point(points[0], p);
    TList<TPoint2D> taken;
    taken.Add(points[0]);
    for (int i = 1; i < points.Count(); ++i) {
        if (IsOutside(points[i], circle)) circle = FindMinCircleWith2Point(taken, points[i], p);
        taken.Add(points[i]);
    }
    return circle;
}

TVCircle2D TPointsBasicAlgo::FindMinCircleWith2Point(const TList<TPoint2D>& points, const TPoint2D& p, const TPoint2D& q) {
    TVCircle2D circle = FindMinCircleOf2Point(p, q);
    // One pass without rechecking earlier points: this relies on p and q being boundary points of
    // the circle sought, as the callers' order of work provides.
    for (const TPoint2D& t : points)
        if (IsOutside(t, circle)) circle = CircleThrough(t, p, q);
    return circle;
}

TVCircle2D TPointsBasicAlgo::FindMinCircleOf2Point(const TPoint2D& a, const TPoint2D& b) {
    return TVCircle2D((a + b) / 2.0, a.DistanceTo(b) / 2.0);
}

TVCircle2D TPointsBasicAlgo::FindMinCircleOf3Point(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
    const double ab = a.DistanceTo(b);
    const double bc = b.DistanceTo(c);
    const double ca = c.DistanceTo(a);
    // The longest side is the base, ties going to AB, then BC; the third point is the apex.
    const TPoint2D* base1 = &a;
    const TPoint2D* base2 = &b;
    const TPoint2D* apex = &c;
    if (bc > ab && bc >= ca) {
        base1 = &b, base2 = &c, apex = &a;
    } else if (ca > ab && ca > bc) {
        base1 = &c, base2 = &a, apex = &b;
    }
    // An apex on a base point leaves no angle: the base is then the diameter.
    if (*apex == *base1 || *apex == *base2) return FindMinCircleOf2Point(*base1, *base2);
    double angle = (*base2 - *apex).AngleFrom(*base1 - *apex);
    // AngleFrom measures one way round, so the corner may come out as its reflex counterpart;
    // 3*pi/2 folds to pi/2.
    if (angle > std::numbers::pi) angle = 2 * std::numbers::pi - angle;
    // For (0, 0), (4, 0), (1, 1) the angle at the apex (1, 1) is obtuse, giving centre (2, 0) and
    // radius 2. A right angle passes on to the circumcircle, which is the same circle as the one
    // on the base.
    if (angle > std::numbers::pi / 2) return FindMinCircleOf2Point(*base1, *base2);
    const TPoint2D centre = TTriangle2D(a, b, c).CircumCenter();
    return TVCircle2D(centre, a.DistanceTo(centre));
}

}  // namespace vornalgo
