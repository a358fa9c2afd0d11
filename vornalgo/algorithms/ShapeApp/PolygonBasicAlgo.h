#pragma once
// TPolygonBasicAlgo: measures and tests of outlines, a holder of static operations; nothing is kept between
// calls and inputs are never changed. Polygons are TVPolyline2D, closed or not (a repeated first point is
// allowed); every object returned is new and belongs to the caller.
//
// Measures of convex outlines (PolygonMeasures.cpp) come in pairs: a convex operation that trusts its input to
// be a convex polygon, and a simple one that takes the hull first. Area(a, b, c) is the cross product
// (b - a) x (c - a), twice the signed triangle area, positive counter-clockwise; it is not halved.
//
// Also here: ear-clipping triangulation (Triangulation.cpp), the least distance between two outlines
// (PolygonDistance.cpp), and the area tests that run the clipping engine (PolygonRegions.cpp): simplicity,
// simple pieces, common region and containment. Those read every outline as closed, convert it to an integer
// path at a fixed scale (1e6 for simplicity and containment, 1e5 for the common region; coordinates must stay
// within the engine's range divided by it) and measure areas in squared drawing units. A failed engine run
// throws Exception "[Error] TPolygonBasicAlgo.<operation>: 多边形裁剪失败"; it never reads as "no area".

#include <memory>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/ListUtils.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// A point with its position on an outline (segment index plus fraction, or a vertex index).
using TPointParam = TPair<TPoint2D, double>;

class TPolygonBasicAlgo {
public:
    TPolygonBasicAlgo() = delete;

    // Extents and tangents.

    /// The indices of the points with the greatest and the least projection on `dir`, and the distance between
    /// the two projections along dir's unit direction (0 when one point is both). Ties keep the earlier point;
    /// an empty list leaves both at 0 and gives 0.
    static double ExtremePoints(const TVPoint2DList& ptList, const TPoint2D& dir, int& maxPt, int& minPt);
    [[nodiscard]] static double ProjectionLength(const TVPoint2DList& ptList, const TPoint2D& dir);
    /// The same for an integer path at scale 100000.0.
    [[nodiscard]] static double ProjectionLength(const TPath& path, const TPoint2D& dir);
    /// The indices of the two tangent points seen from `point`: `first` the one seen furthest counter-clockwise,
    /// `second` furthest clockwise; both 0 for an empty list.
    static void PointTangants(const TList<TPoint2D>& points, const TPoint2D& point, int& first, int& second);
    /// (b - a) x (c - a).
    [[nodiscard]] static double Area(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c);

    // Rectangles, width, diameter.

    /// The area of the minimum-area enclosing rectangle of a convex polygon (either orientation, closed or
    /// not), by rotating calipers; `mabb` is cleared and receives the four corners counter-clockwise, the first
    /// not repeated. Fewer than three distinct points give 0 with `mabb` empty.
    static double ConvexMABB(const TVPolyline2D& convexPoly, TVPoint2DList& mabb);
    /// ConvexMABB of the polygon's hull (TVPolyline2D::ConvexHull).
    static double SimpleMABB(const TVPolyline2D& simplePoly, TVPoint2DList& mabb);
    /// ConvexMABB of the hull of the points as a set (TConvexHullCalculator::CalcConvexHull).
    static double PointSetMABB(const TVPolyline2D& points, TVPoint2DList& mabb);
    /// The minimum width of a convex polygon: the least, over the edges, of the greatest distance of a vertex
    /// from the edge's line; `direct` receives that edge's vector (for the closing edge from the first vertex
    /// to the last). -1 for fewer than three points, `direct` then untouched; 0 for collinear points.
    static double ConvexWidth(const TVPolyline2D& convexPoly, TPoint2D& direct);
    [[nodiscard]] static double ConvexWidth(const TVPolyline2D& convexPoly);
    /// ConvexWidth of the polygon's hull (TVPolyline2D::ConvexHull).
    static double SimpleWidth(const TVPolyline2D& simplePoly, TPoint2D& direct);
    [[nodiscard]] static double SimpleWidth(const TVPolyline2D& simplePoly);
    /// The greatest distance between two vertices of a convex polygon, over its antipodal pairs; -1 when no
    /// pair is found (no vertex, one or two, or all collinear).
    [[nodiscard]] static double ConvexDiameter(const TVPolyline2D& convexPoly);
    /// ConvexDiameter of the polygon's hull (TVPolyline2D::ConvexHull).
    [[nodiscard]] static double SimpleDiameter(const TVPolyline2D& simplePoly);
    /// The convex hull of `an` random points spread evenly by area over the disc of radius `ar` about the
    /// origin, drawn from the library's generator (platform/Random.h; not re-seeded, so a host that sets the
    /// seed gets the same polygon again). Counter-clockwise and closed; empty for an < 3. Only the count of
    /// points that would fall inside the nearest hull vertex's circle is drawn (`fast` doubles the batches).
    /// When all `an` points are drawn before the hull holds the origin, that hull is returned.
    [[nodiscard]] static std::unique_ptr<TVPolyline2D> GenerateConvexPolyOnDisc(int an, double ar, bool fast);

    // Triangulation.

    /// Triangles of a simple polygon (either orientation, closed or not) by ear clipping, the ear with the
    /// largest smallest angle first: n - 2 triples of indices into the polygon's points, each (ear vertex,
    /// next, previous) in the polygon's own orientation, the last in candidate order. Throws Exception
    /// "Error In FUNC[TriangleDivide]" (the form of this class's messages) for fewer than three vertices, or when
    /// no vertex is an ear (a crossing outline, or one whose repeated vertex blocks every ear).
    [[nodiscard]] static TList<TList<int>> TriangleDivide(const TVPolyline2D& poly);
    /// The smallest interior angle of the triangle in radians; 0 for collinear points.
    [[nodiscard]] static double MinInternalAngle(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c);

    // Area tests through the clipping engine. Each refuses an outline of fewer than L points, or of exactly L
    // points closed within 1e-6, with Exception "Error In FUNC[<operation>]": L is 3 for IsSimple and
    // PolygonSimplify, 2 for PolygonIntersection and PolyContains.

    /// The outline encloses one region whose area equals its own signed area (within 1e-9, or within 1e-12 of
    /// it for outlines above 1e-6): neither orientation nor a repeated first point matters. False for an
    /// outline of no area, also for one whose lobes cancel (a figure-eight), and for every crossing one.
    [[nodiscard]] static bool IsSimple(const TVPolyline2D& poly);
    /// The simple pieces of the outline under the non-zero rule, at the integer scale `coeff` (the decimation
    /// passes 1e5): one polyline a piece, not closed, the piece of greatest area first (the earliest of equal
    /// ones) and the others in the engine's order.
    [[nodiscard]] static std::unique_ptr<TVPolyline2DList> PolygonSimplify(const TVPolyline2D& poly, double coeff);
    /// The region common to the two outlines (either orientation), one polyline a piece, not closed, in the
    /// engine's order; empty when they share no area. Results lie on the 1e-5 grid.
    [[nodiscard]] static std::unique_ptr<TVPolyline2DList> PolygonIntersection(const TVPolyline2D& polyA,
                                                                               const TVPolyline2D& polyB);
    /// How the two outlines share area: -1 polyA lies inside polyB (also for equal outlines), 1 polyB inside
    /// polyA, 0 they overlap in part, 2 they share none (touching along an edge shares none). The common area
    /// counts as an outline's own when it differs from it by less than absTol (squared drawing units) or by
    /// less than relTol of it. A segment (two points, or three closed ones) counts as a loop 0.001 wide on
    /// its right-hand side. The caller's outlines are not changed.
    [[nodiscard]] static int PolyContains(const TVPolyline2D& polyA, const TVPolyline2D& polyB, double absTol,
                                          double relTol);

    // Distance.

    /// The least vertex-to-segment distance between the two outlines in both directions, each outline read as
    /// a loop (an open polyline gets its closing segment). Crossing outlines are not told apart: their result
    /// is still that least distance.
    [[nodiscard]] static double MinPolyDistance(const TVPolyline2D& poly1, const TVPolyline2D& poly2);
    /// The same within the search distance `tol`, with the closest pairs: p1 a vertex of poly1 (its index as
    /// the position) and p2 the nearest point on poly2 (its position there); p3 and p4 the same from poly2.
    /// 1.7e308 when no pair lies within tol; p2 and p4 keep X 1.7e308 and position -1 then.
    static double MinPolyDistance(const TVPolyline2D& poly1, const TVPolyline2D& poly2, double tol, TPointParam& p1,
                                  TPointParam& p2, TPointParam& p3, TPointParam& p4);
    /// The same with the outlines' boxes given by the caller.
    static double MinPolyDistance(const TVPolyline2D& poly1, const TVPolyline2D& poly2, const TVRect2D& box1,
                                  const TVRect2D& box2, double tol, TPointParam& p1, TPointParam& p2, TPointParam& p3,
                                  TPointParam& p4);
};

}  // namespace vornalgo
