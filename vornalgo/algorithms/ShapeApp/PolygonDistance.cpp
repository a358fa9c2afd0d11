// TPolygonBasicAlgo: the least vertex-to-segment distance between two outlines, through R-trees of segments.

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"

namespace vornalgo {

namespace {

/// Segment i of an outline read as a loop: from point i to point (i + 1) mod count.
TVLine2D LoopSegment(const TVPolyline2D& outline, int i) { return TVLine2D(outline[i], outline[(i + 1) % outline.Count()]); }

/// The distance from q to segment s and the segment's nearest point.
double DistanceToSegment(const TPoint2D& q, const TVLine2D& s, TPoint2D& nearest) {
    const TPoint2D v = s.EndPoint - s.StartPoint;
    const TPoint2D w = q - s.StartPoint;
    const double length = v.Mag();
    if (length < 1e-6) {
        nearest = s.StartPoint;
        return w.Mag();
    }
    const double t = v.DotMul(w) / (length * length);
    if (t <= 0) {
        nearest = s.StartPoint;
        return w.Mag();
    }
    if (t >= 1) {
        nearest = s.EndPoint;
        return q.DistanceTo(s.EndPoint);
    }
    nearest = s.StartPoint + v * t;
    return q.DistanceTo(nearest);
}

/// The segments of `outline` whose boxes do not lie apart from `near`.
void IndexSegments(const TVPolyline2D& outline, const TVRect2D& near, TRTree<int>& tree) {
    for (int i = 0; i < outline.Count(); ++i) {
        const TVLine2D segment = LoopSegment(outline, i);
        const TVRect2D box = segment.BoundBox();
        if (box.RelationWithRectangle(near, 1e-6) != rgDeviate) tree.Insert(i, box);
    }
}

/// Vertices of `from` (those of `fromTree` near `toTree`) against the segments of `to`: the least distance, the
/// vertex with its index and the nearest point on `to` with its position there.
double Pass(const TVPolyline2D& from, TRTree<int>& fromTree, const TVPolyline2D& to, TRTree<int>& toTree, double tol,
            TPointParam& vertex, TPointParam& nearestOnTo) {
    double best = 1.7e308;
    for (const int i : fromTree.Search(toTree.RootBox().Inflate(tol), 1e-6)) {
        const TPoint2D& q = from[i];
        for (const int j : toTree.Search(TVRect2D(q).Inflate(tol), 1e-6)) {
            TPoint2D nearest;
            const double d = DistanceToSegment(q, LoopSegment(to, j), nearest);
            if (d < best) {
                best = d;
                vertex = {q, static_cast<double>(i)};
                nearestOnTo = {nearest, -1.0};
            }
        }
    }
    if (nearestOnTo.Value < 0 && nearestOnTo.Key.X < 3.4e38) nearestOnTo.Value = to.CalcParamByPoint(nearestOnTo.Key, 1e-6);
    return best;
}

}  // namespace

double TPolygonBasicAlgo::MinPolyDistance(const TVPolyline2D& poly1, const TVPolyline2D& poly2) {
    TPointParam p1;
    TPointParam p2;
    TPointParam p3;
    TPointParam p4;
    return MinPolyDistance(poly1, poly2, 1.7e38, p1, p2, p3, p4);
}

double TPolygonBasicAlgo::MinPolyDistance(const TVPolyline2D& poly1, const TVPolyline2D& poly2, double tol, TPointParam& p1,
                                          TPointParam& p2, TPointParam& p3, TPointParam& p4) {
    return MinPolyDistance(poly1, poly2, poly1.BoundBox(), poly2.BoundBox(), tol, p1, p2, p3, p4);
}

double TPolygonBasicAlgo::MinPolyDistance(const TVPolyline2D& poly1, const TVPolyline2D& poly2, const TVRect2D& box1,
                                          const TVRect2D& box2, double tol, TPointParam& p1, TPointParam& p2, TPointParam& p3,
                                          TPointParam& p4) {
    p1.Value = -1;
    p3.Value = -1;
    p2.Key.X = 1.7e308;
    p2.Value = -1;
    p4.Key.X = 1.7e308;
    p4.Value = -1;
    TRTree<int> treeA(8);
    TRTree<int> treeB(8);
    IndexSegments(poly1, box2.Inflate(tol), treeA);
    IndexSegments(poly2, box1.Inflate(tol), treeB);
    if (treeB.Count() == 0) return 1.7e308;
    double best = Pass(poly1, treeA, poly2, treeB, tol, p1, p2);
    if (treeA.Count() == 0) return best;
    best = std::min(best, Pass(poly2, treeB, poly1, treeA, tol, p3, p4));
    return best;
}

}  // namespace vornalgo
