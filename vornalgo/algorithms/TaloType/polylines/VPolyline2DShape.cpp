/*
 * Answers shape questions about a polyline from its points: whether it forms a rectangle or a
 * convex polygon, where its centroid lies, and which points make up its convex hull. Both polygon
 * tests take a loop with or without its first point repeated at the end, and allow for that
 * repetition when they index vertices. The two ConvexHull overloads share HullIds and differ in
 * how they hand over its result.
 */
#include <cmath>
#include <vector>

#include "vornalgo/algorithms/TaloType/polygons/LoopCentroid.h"
#include "vornalgo/algorithms/TaloType/polylines/MelkmanHull.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

constexpr double kAngleTol = kDefaultTolerance;

// Turns of a quarter turn either way, as AngleFrom may report them.
bool IsQuarterTurn(double turn) {
    for (const double quarter : {kPi / 2, -kPi / 2, 3 * kPi / 2, -3 * kPi / 2})
        if (TMathUtils::FloatEquals(turn, quarter, kAngleTol)) return true;
    return false;
}

// The step from `from` to `to` rises in X-then-Y order.
bool Rises(const TPoint2D& from, const TPoint2D& to) { return from.X < to.X || (from.X == to.X && from.Y < to.Y); }

// The hull ids in ascending order with the first repeated, and the point that stands for P[1].
std::vector<int> HullIds(const std::vector<TPoint2D>& points, TPoint2D& second) {
    int count = static_cast<int>(points.size());
    if (count > 0 && points[count - 1] == points[0]) --count;
    if (count < 3) return {};
    second = points[1];
    double turn = melkman::TurnCross(points[0], second, points[2]);
    if (turn == 0.0) {
        // Three collinear points give the walk no orientation to start from.
        second = second + TPoint2D(-0.00001, 0.000011);
        turn = melkman::TurnCross(points[0], second, points[2]);
    }
    std::vector<bool> onHull(count, false);
    // Marking ids and then scanning them yields polyline order without duplicates, whatever order
    // the deque has: marks on 0, 2 and 3 give 0, 2, 3, 0.
    for (const int id : melkman::HullDeque(points, count, second, turn > 0, false)) onHull[id] = true;
    std::vector<int> ids;
    for (int id = 0; id < count; ++id)
        if (onHull[id]) ids.push_back(id);
    ids.push_back(ids.front());
    return ids;
}

}  // namespace

bool TVPolyline2D::IsRect(bool aabbOnly) const {
    const int count = Count();
    if (count != 4 && !(count == 5 && IsClosed(1e-6))) return false;
    const std::vector<TPoint2D>& p = Items();
    const TPoint2D sides[4] = {p[1] - p[0], p[2] - p[1], p[3] - p[2], (count == 5 ? p[4] : p[0]) - p[3]};
    if (aabbOnly) {
        // Quarter turns come off until at most pi/2 is left: a first side at pi ends at pi/2 and
        // passes, one at 3pi/4 ends at pi/4 and fails. The other sides follow from the turn tests
        // below.
        double angle = sides[0].AngleBetween(DcsX);
        while (angle > kPi / 2) angle -= kPi / 2;
        if (!SameValue(angle, kPi / 2, kAngleTol) && !SameValue(angle, 0.0, kAngleTol)) return false;
    }
    const double turn = sides[1].AngleFrom(sides[0]);
    if (!IsQuarterTurn(turn)) return false;
    // The signed turns must agree, so a zigzag of quarter turns left and then right is no
    // rectangle.
    return TMathUtils::CompareFloat(sides[2].AngleFrom(sides[1]), turn, kAngleTol) == 0 &&
           TMathUtils::CompareFloat(sides[3].AngleFrom(sides[2]), turn, kAngleTol) == 0;
}

bool TVPolyline2D::IsConvexPolygon() const {
    const int count = Count();
    const bool closed = IsClosed(1e-6);
    if (count < 3 || (count == 3 && closed)) return false;
    const std::vector<TPoint2D>& p = Items();

    // Turn directions alone would accept a closed pentagram, which turns the same way at every
    // vertex. It winds round twice and so reverses its X-then-Y direction more than twice; a
    // convex loop does so at most twice.
    int orderChanges = 0;
    for (int i = 1; i + 1 < count; ++i)
        if (Rises(p[i - 1], p[i]) != Rises(p[i], p[i + 1])) ++orderChanges;
    if (orderChanges > 2) return false;

    int left = 0;
    int right = 0;
    int straight = 0;
    auto countTurn = [&](const TPoint2D& previous, const TPoint2D& current) {
        const double cross = previous.CrossMul(current);
        if (std::fabs(cross) < 1e-14)
            ++straight;
        else if (cross >= 0)
            ++left;
        else
            ++right;
        return left == 0 || right == 0;
    };
    // The edge that arrives at vertex 0. In a closed loop the last point repeats the first, so the
    // edge starts one point earlier: p[3] for a square of five points.
    TPoint2D previous = p[0] - (closed ? p[count - 2] : p[count - 1]);
    for (int i = 0; i + 1 < count; ++i) {
        const TPoint2D current = p[i + 1] - p[i];
        if (!countTurn(previous, current)) return false;
        previous = current;
    }
    // An open loop still lacks the turn at its last vertex, from the last stored edge into the
    // implied closing edge.
    if (!closed && !countTurn(previous, p[0] - p[count - 1])) return false;
    const int turns = closed ? count - 1 : count;
    return left + straight == turns || right + straight == turns;
}

TPoint2D TVPolyline2D::Gravity() const {
    (void)First();  // an empty polyline has no centroid: the list's range failure
    loop_centroid::TSums sums;
    sums.AddLoop(*this);
    return sums.Centroid(BoundBox());
}

void TVPolyline2D::ConvexHull(TList<int>& ids) const {
    if (!ids.IsEmpty()) throw EParamError("[Error] TVPolyline2D.ConvexHull: 参数错误");
    TPoint2D second;
    ids.Items() = HullIds(Items(), second);
}

void TVPolyline2D::ConvexHull(TVPolyline2D& hull) const {
    TPoint2D second;
    const std::vector<int> ids = HullIds(Items(), second);
    std::vector<TPoint2D> vertices;
    vertices.reserve(ids.size());
    // The hull was computed with the possibly shifted second point, so vertex 1 must come from
    // there and not from the list.
    for (const int id : ids) vertices.push_back(id == 1 ? second : Items()[id]);
    hull.AddRange(vertices);
}

}  // namespace vornalgo
