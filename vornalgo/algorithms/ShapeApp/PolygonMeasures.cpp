// TPolygonBasicAlgo: extents, tangents, minimum-area rectangles, widths, diameters and random convex polygons.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/platform/Random.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

/// A convex polygon as the measures read it: counter-clockwise, its closing point dropped.
TVPolyline2D OpenCounterClockwise(const TVPolyline2D& polygon) {
    TVPolyline2D w(polygon.ToTPoint2DList());
    if (w.IsClockwise()) w.Reverse();
    // The count test keeps a single point, which would otherwise match itself as its own closing
    // point and leave the list empty.
    if (w.Count() > 1 && w.IsClosed(1e-6)) w.Delete(w.Count() - 1);
    return w;
}

TVPolyline2D HullOf(const TVPolyline2D& polygon) {
    TVPolyline2D hull;
    polygon.ConvexHull(hull);
    return hull;
}

/// The rotating-calipers state of the rectangle search: the base edge's frame, the support vertices of the
/// far side (S1) and of the two ends along the edge (S0 greatest, S2 least), and their extents relative to the
/// base vertex. The base line itself is the fourth side (D3 = 0).
struct TCalipers {
    // The points are held by reference, so the list must outlive the calipers and stay unchanged
    // while they turn.
    explicit TCalipers(const std::vector<TPoint2D>& points) : w(points) {}

    const std::vector<TPoint2D>& w;
    int base = 0;
    TPoint2D u;
    TPoint2D n;
    int support[3] = {0, 0, 0};
    double extent[4] = {0, 0, 0, 0};

    // Edge k runs from point k to point k + 1, so the list must be closed and k must stay below
    // its last index. With counter-clockwise points the normal n points into the polygon, which
    // makes the far side's extent positive.
    void Frame(int k) {
        base = k;
        const TPoint2D v = w[static_cast<std::size_t>(k) + 1] - w[static_cast<std::size_t>(k)];
        u = v / v.Mag();
        n = TPoint2D(-u.Y, u.X);
        // The extents start beyond normal coordinates, so the first vertex passed to Update
        // replaces them. They must be reset here because extents measured in the old frame mean
        // nothing in the new one.
        extent[0] = -2147483647.0;
        extent[1] = -2147483647.0;
        extent[2] = 2147483647.0;
        extent[3] = 0.0;
    }
    // Measures vertex i in the current frame and enters it in every role where it beats the
    // present extent by more than 1e-6. On a near tie the vertex measured earlier stays.
    void Update(int i, int (&into)[3]) {
        const TPoint2D q = w[static_cast<std::size_t>(i)] - w[static_cast<std::size_t>(base)];
        const double a = u.DotMul(q);
        if (a - extent[0] > 1e-6) extent[0] = a, into[0] = i;
        if (a - extent[2] < -1e-6) extent[2] = a, into[2] = i;
        const double b = n.DotMul(q);
        if (b - extent[1] > 1e-6) extent[1] = b, into[1] = i;
    }
    [[nodiscard]] double RectangleArea() const { return (extent[0] - extent[2]) * (extent[1] - extent[3]); }
};

/// A disc point drawn at random with a radius band [r0, r1], spread evenly by area; the angle is
/// drawn before the radius.
TPoint2D DiscPoint(double r0, double r1) {
    const double t = -std::numbers::pi + 2 * std::numbers::pi * TRandom::NextDouble();
    // The square root makes equal areas equally likely. With r0 = 0 and r1 = 10, a draw of 0.25
    // gives the radius 5, and the disc of radius 5 holds a quarter of the whole area.
    const double r = std::sqrt(r0 * r0 + (r1 * r1 - r0 * r0) * TRandom::NextDouble());
    return {r * std::cos(t), r * std::sin(t)};
}

// Counts successes by one random draw per trial. The two limits return without drawing, so the
// random sequence does not advance there.
int BinomialCount(int trials, double p) {
    if (p >= 1.0) return trials;
    if (p <= 0.0) return 0;
    int hits = 0;
    for (int i = 0; i < trials; ++i) hits += TRandom::NextDouble() <= p;
    return hits;
}

}  // namespace

// Finds the points farthest along and against dir and returns the distance between their
// projections. The direction need not have unit length: for dir (2, 0) and points at x = 1 and x =
// 4 the product is 6, and dividing by the length 2 gives 3.
double TPolygonBasicAlgo::ExtremePoints(const TVPoint2DList& ptList, const TPoint2D& dir, int& maxPt, int& minPt) {
    maxPt = 0;
    minPt = 0;
    for (int i = 1; i < ptList.Count(); ++i) {
        if (dir.DotMul(ptList[i] - ptList[maxPt]) > 0)
            maxPt = i;
        else if (dir.DotMul(ptList[i] - ptList[minPt]) < 0)
            minPt = i;
    }
    // Equal indices mean that nothing spread along dir. This also covers an empty list and a zero
    // direction, so neither reaches the indexing or the division.
    return maxPt == minPt ? 0.0 : dir.DotMul(ptList[maxPt] - ptList[minPt]) / dir.Mag();
}

double TPolygonBasicAlgo::ProjectionLength(const TVPoint2DList& ptList, const TPoint2D& dir) {
    int maxPt = 0;
    int minPt = 0;
    return ExtremePoints(ptList, dir, maxPt, minPt);
}

// The integer path must have been scaled by 100000, since that rate turns it back into lengths
// here.
double TPolygonBasicAlgo::ProjectionLength(const TPath& path, const TPoint2D& dir) {
    return ProjectionLength(*TPathUtils::CreatePolyline(path, 100000.0), dir);
}

// Keeps the most counter-clockwise point as first and the most clockwise as second, seen from
// point. This needs the points to span less than half a turn around it. From (0, 0), the points
// (2, 0), (2, 2), (2, -1) give first = 1 and second = 2. Points on one ray keep the earlier index.
void TPolygonBasicAlgo::PointTangants(const TList<TPoint2D>& points, const TPoint2D& point, int& first, int& second) {
    first = 0;
    second = 0;
    for (int i = 1; i < points.Count(); ++i) {
        if ((points[first] - point).CrossMul(points[i] - point) > 0)
            first = i;
        else if ((points[second] - point).CrossMul(points[i] - point) < 0)
            second = i;
    }
}

// Twice the signed area of the triangle, positive when a, b, c turn counter-clockwise. Divided by
// the length of ab it is the height of c: (0, 0), (4, 0), (0, 3) give 12, and 12 / 4 = 3.
double TPolygonBasicAlgo::Area(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// A smallest enclosing rectangle has a side lying on a polygon edge, so the search tries the edges
// as base and keeps the least area. The early returns of 0 leave mabb empty.
double TPolygonBasicAlgo::ConvexMABB(const TVPolyline2D& convexPoly, TVPoint2DList& mabb) {
    mabb.Clear();
    if (convexPoly.IsEmpty()) return 0.0;
    TVPolyline2D w(convexPoly.ToTPoint2DList());
    if (!w.IsClosed(1e-6)) w.Add(w.First());
    if (w.Count() < 4) return 0.0;
    if (w.IsClockwise()) w.Reverse();
    // Going backwards keeps the indices still to be visited valid. Edges this short must go before
    // the calipers start, because Frame divides by the edge length.
    for (int i = w.Count() - 1; i >= 1; --i)
        if (w[i - 1].DistanceTo(w[i]) < 1e-8) w.Delete(i);
    const int edges = w.Count() - 1;
    // Coincident points leave no edge to rest a rectangle on.
    if (edges < 1) return 0.0;
    TCalipers calipers(w.Items());
    calipers.Frame(0);
    // The first frame has no earlier supports to build on, so every vertex is measured once. Later
    // steps measure just three.
    for (int i = 0; i < edges; ++i) calipers.Update(i, calipers.support);
    double best = 1.7e308;
    int bestEdge = -1;
    TPoint2D bestU;
    TPoint2D bestN;
    double bestExtent[4] = {0, 0, 0, 0};
    auto edge = [&w, edges](int j) { return w[(j + 1) % (edges + 1)] - w[j]; };
    // One step per point is enough for the base to come round to its start, and the fixed count
    // ends the search whatever rounding does to the choice of edge.
    for (int step = 0; step < w.Count(); ++step) {
        const double area = calipers.RectangleArea();
        if (area < best) {
            best = area;
            bestEdge = calipers.base;
            bestU = calipers.u;
            bestN = calipers.n;
            std::copy(std::begin(calipers.extent), std::end(calipers.extent), bestExtent);
        }
        const int next = (calipers.base + 1) % edges;
        // The caliper whose edge turns least from its direction rotates next: the base, then S0, S1, S2.
        const TPoint2D candidates[4][2] = {{edge(next), calipers.u},
                                           {edge(calipers.support[0]), calipers.n},
                                           {edge(calipers.support[1]), -calipers.u},
                                           {edge(calipers.support[2]), -calipers.n}};
        // The greatest cosine marks the smallest turn, which spares computing angles. Equal
        // cosines go to the earlier candidate.
        double greatest = -2147483647.0;
        int winner = -1;
        for (int c = 0; c < 4; ++c) {
            const TPoint2D& v = candidates[c][0];
            const TPoint2D& d = candidates[c][1];
            const double cosine = v.DotMul(d) / (v.Mag() * d.Mag());
            if (cosine > greatest) {
                greatest = cosine;
                winner = c;
            }
        }
        int k = calipers.base;
        if (winner == 0) {
            k = next;
        } else if (winner > 0) {
            // The frame jumps to the edge at the winning support. The old base line now becomes
            // one of the other sides, touched at the vertex next, which therefore takes the
            // vacated slot.
            k = calipers.support[winner - 1];
            calipers.support[winner - 1] = next;
        }
        int supports[3] = {calipers.support[0], calipers.support[1], calipers.support[2]};
        calipers.Frame(k);
        // The roles shift when the frame jumps, so the three vertices are measured again and
        // sorted by what they now are. After a jump to the edge at S0, the old S1 becomes S0, the
        // old S2 becomes S1 and next becomes S2.
        for (const int s : {calipers.support[0], calipers.support[1], calipers.support[2]}) calipers.Update(s, supports);
        std::copy(std::begin(supports), std::end(supports), calipers.support);
    }
    if (bestEdge >= 0) {
        const TPoint2D origin = w[bestEdge];
        const double(&e)[4] = bestExtent;
        // The corners run counter-clockwise from the low end of the base, without a closing point.
        // A 4 by 2 rectangle based at the origin gives (0, 0), (4, 0), (4, 2), (0, 2).
        for (const auto& [a, b] : {std::pair{e[2], e[3]}, std::pair{e[0], e[3]}, std::pair{e[0], e[1]}, std::pair{e[2], e[1]}})
            mabb.Add(origin + bestU * a + bestN * b);
    }
    return best;
}

// A rectangle holds a polygon exactly when it holds the hull, so the hull gives the same answer.
double TPolygonBasicAlgo::SimpleMABB(const TVPolyline2D& simplePoly, TVPoint2DList& mabb) {
    return ConvexMABB(HullOf(simplePoly), mabb);
}

double TPolygonBasicAlgo::PointSetMABB(const TVPolyline2D& points, TVPoint2DList& mabb) {
    return ConvexMABB(*TConvexHullCalculator::CalcConvexHull(points), mabb);
}

// The narrowest strip around a convex polygon lies flush with an edge, so the width is the least,
// over the edges, of the greatest vertex height. The vector direct receives that edge, not
// normalised. Fewer than three points return -1 and leave it untouched.
double TPolygonBasicAlgo::ConvexWidth(const TVPolyline2D& convexPoly, TPoint2D& direct) {
    if (convexPoly.Count() < 3) return -1.0;
    const TVPolyline2D w = OpenCounterClockwise(convexPoly);
    const int n = w.Count();
    auto height = [&w](int from, int to, int j) { return Area(w[from], w[to], w[j]); };
    // The closing edge is measured against every other vertex to find a true starting antipode,
    // from which the later edges just walk on.
    double maxArea = -1.7e308;
    int antipode = 1;
    for (int i = 1; i < n; ++i) {
        const double a = height(n - 1, 0, i);
        if (a > maxArea) {
            maxArea = a;
            antipode = i;
        }
    }
    // A zero-length edge measures nothing: its height would be 0 / 0.
    const double closing = w[n - 1].DistanceTo(w[0]);
    double minWidth = closing > 0.0 ? maxArea / closing : 1.7e308;
    if (closing > 0.0) direct = w[n - 1] - w[0];
    // The antipodal vertex turns once around a convex polygon; collinear input, where every height is 0 and
    // the vertex would advance for ever, stops after that full turn.
    int advances = 0;
    for (int i = 1; i < n; ++i) {
        double c = height(i - 1, i, antipode);
        while (advances <= 2 * n) {
            const int following = (antipode + 1) % n;
            const double a = height(i - 1, i, following);
            // Equal heights move on, past an opposite edge that is parallel. In the rectangle (0,
            // 0), (4, 0), (4, 2), (0, 2) the bottom edge sees doubled areas 0, 8, 8, 0, stops at
            // vertex 3 and gets the width 8 / 4 = 2.
            if (a < c) break;
            c = a;
            antipode = following;
            ++advances;
        }
        const double length = w[i].DistanceTo(w[i - 1]);
        if (length <= 0.0) continue;
        const double width = c / length;
        if (width < minWidth) {
            minWidth = width;
            direct = w[i] - w[i - 1];
        }
    }
    return minWidth == 1.7e308 ? 0.0 : minWidth;
}

double TPolygonBasicAlgo::ConvexWidth(const TVPolyline2D& convexPoly) {
    TPoint2D direct;
    return ConvexWidth(convexPoly, direct);
}

double TPolygonBasicAlgo::SimpleWidth(const TVPolyline2D& simplePoly, TPoint2D& direct) { return ConvexWidth(HullOf(simplePoly), direct); }

double TPolygonBasicAlgo::SimpleWidth(const TVPolyline2D& simplePoly) {
    TPoint2D direct;
    return SimpleWidth(simplePoly, direct);
}

// Walks the antipodal vertex pairs and keeps the greatest distance, since the two farthest
// vertices form such a pair. An empty polygon returns -1.
double TPolygonBasicAlgo::ConvexDiameter(const TVPolyline2D& convexPoly) {
    const TVPolyline2D w = OpenCounterClockwise(convexPoly);
    const int n = w.Count();
    if (n == 0) return -1.0;
    // Indices wrap, so the walk can pass i + 1 and p + 1 without reducing them.
    auto at = [&w, n](int k) -> const TPoint2D& { return w[((k % n) + n) % n]; };
    auto height = [&](int i, int p) { return Area(at(i), at(i + 1), at(p)); };
    int p = 0;
    // Each walk of the antipode is bounded by a full turn.
    for (int guard = 0; guard < n && height(n - 1, p + 1) > height(n - 1, p); ++guard) p = (p + 1) % n;
    // While i goes from 0 to q0, p goes from q0 on towards 0, so together they make one turn of
    // the polygon.
    const int q0 = p;
    double diameter = -1.0;
    for (int i = 0; p != 0 && i <= q0; ++i) {
        diameter = std::max(diameter, at(i).DistanceTo(at(p)));
        for (int guard = 0; guard < n && height(i, p + 1) > height(i, p); ++guard) {
            p = (p + 1) % n;
            if (i == q0 && p == 0) return diameter;
            diameter = std::max(diameter, at(i).DistanceTo(at(p)));
        }
        // Equal heights mean that the edge from p to p + 1 is parallel to the base edge, so both
        // its ends are antipodal and p + 1 must be measured too.
        if (height(i, p + 1) == height(i, p)) {
            if (i == q0 && p == n - 1) return std::max(diameter, at(i + 1).DistanceTo(at(p)));
            diameter = std::max(diameter, at(i).DistanceTo(at(p + 1)));
        }
    }
    return diameter;
}

double TPolygonBasicAlgo::SimpleDiameter(const TVPolyline2D& simplePoly) { return ConvexDiameter(HullOf(simplePoly)); }

// Builds the hull of an random points on a disc of radius ar around the origin, without storing
// them all at once. Fewer than three points give an empty polyline.
std::unique_ptr<TVPolyline2D> TPolygonBasicAlgo::GenerateConvexPolyOnDisc(int an, double ar, bool fast) {
    auto result = std::make_unique<TVPolyline2D>();
    if (an < 3) return result;
    TVPoint2DList pts;
    pts.SetCapacity(200);
    int count = 0;
    // First phase: batches of up to 100 points until the hull holds the origin, or every point is drawn.
    while (count < an) {
        const int m = std::min(100, an - count);
        for (int i = 0; i < m; ++i) pts.Add(DiscPoint(0.0, ar));
        result = TConvexHullCalculator::CalcConvexHull(pts);
        count += m;
        if (result->RelationWithPoint(TPoint2D(0, 0), 1e-6) == 1) break;
    }
    const double log2 = std::log2(static_cast<double>(an));
    // For an = 1024 the logarithm is 10 and the bound is 1024 / 100, rounded down to 10. In fast
    // mode the bound is 1024, so batches double: after 100 points come 100, 200, 400 and the last
    // 224.
    const int bound = fast ? an : static_cast<int>(FloorToInt64(an / (log2 * log2)));
    while (count < an) {
        double nearest = 1.7e308;
        for (const TPoint2D& p : *result) nearest = std::min(nearest, p.X * p.X + p.Y * p.Y);
        // Points inside the nearest vertex's circle fall inside the hull: only their number is drawn.
        const double inside = nearest / (ar * ar);
        const int m = std::max(1, count < bound ? std::min(count, an - count) : std::min(bound, an - count));
        const int hits = BinomialCount(m, inside);
        count += hits;
        pts.Clear();
        for (int i = 0; i < m - hits; ++i) pts.Add(DiscPoint(std::sqrt(nearest), ar));
        count += m - hits;
        // The old hull vertices stand for all earlier points, because a point inside a hull cannot
        // become a vertex when more points are added. Without them the next hull would forget the
        // earlier batches.
        pts.AddRange(result->Items());
        result = TConvexHullCalculator::CalcConvexHull(pts);
    }
    return result;
}

}  // namespace vornalgo
