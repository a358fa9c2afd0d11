#pragma once
// TVHPolygonList: a list of polygons with holes that is itself a geometry object: Area sums the polygons'
// areas (each outline's absolute area less its holes'), BoundBox unites their outlines' boxes. It owns its
// polygons by default or only borrows them, as TVGeometry2DList says. It is built empty or from a result tree
// of the clipping engine, and gives the region common to all its polygons.

#include <memory>

#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/clipping/PolyTree.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TVHPolygonList : public TVGeometry2DList<TVHPolygon> {
public:
    /// The scale of the integer paths through which IntersectSelf runs the clipping engine: a drawing unit is
    /// 100000 integer units, so results lie on a grid of 1e-5.
    static constexpr double kClipRate = 100000.0;

    explicit TVHPolygonList(bool ownsObjects = true) : TVGeometry2DList<TVHPolygon>(ownsObjects) {}
    /// An owning list of one polygon for each outline node of the clipping engine's tree, at any depth,
    /// visited breadth-first: the root's outlines in child order, then the outlines (islands) inside their
    /// holes, level by level. Each polygon has the flag False, the node's contour as item 0 and the contours of
    /// its hole children after it, every point divided by `rate` and every loop closed
    /// by ConnectHeadTail. The loops keep the engine's orientation (a contour whose last point already repeats
    /// its first is oriented by the polygon's rules). An open path under the root becomes a polygon of its own.
    /// A rate of 0 or NaN throws EFloatingPoint (as TVPolyline2D's constructor from a path), also for an
    /// empty tree.
    TVHPolygonList(const TPolyTree& polyTree, double rate);

    /// A new, empty TVHPolygonList with the given ownership, so that Clone keeps the class.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TVHPolygon>> New(bool ownsObjects) const override;

    /// The number of loops of all polygons (not of points).
    [[nodiscard]] int PtCount() const;
    /// Every polygon's CheckClosed; True for an empty list.
    [[nodiscard]] bool CheckClosed() const;
    /// The area centroid of all loops of all polygons, as TVHPolygon::Gravity; its fallback is the centre of
    /// the list's box.
    [[nodiscard]] TPoint2D Gravity() const;
    [[nodiscard]] double XGravity() const { return Gravity().X; }
    /// The same over each polygon's outline only; a polygon without loops contributes nothing.
    [[nodiscard]] TPoint2D GravityOutline() const;
    [[nodiscard]] double XGravityOutline() const { return GravityOutline().X; }
    /// The first answer 0 (on) or 1 (in) of the polygons' RelationWithPoint in list order; 2 when every
    /// polygon answers 2 or the list is empty.
    [[nodiscard]] int RelationWithPoint(const TPoint2D& point, double tol) const;
    /// Some polygon's IsCrossWith, asked in list order.
    [[nodiscard]] bool IsCrossWith(const TVPolyline2D& polyline) const;
    /// SetIsClockwise of every polygon.
    void SetIsClockwise(bool isClockwise);

    /// A new owning list of the region common to all polygons, each taken as the even-odd region of its loops
    /// that are closed within 1e-6 and have at least three points, as the clipping engine computes it on
    /// integer paths at kClipRate (so the result lies on the 1e-5 grid; see the constructor from a tree). With
    /// at most one polygon, Clone of the list. Empty when the region is. A coordinate that is NaN or beyond
    /// the engine's range throws (EConvertError, or the engine's range error); a failing run of the engine
    /// throws Exception "[Error] TVHPolygonList.IntersectSelf: 求交失败".
    [[nodiscard]] std::unique_ptr<TVHPolygonList> IntersectSelf() const;
    /// Orders the polygons by the absolute value of their Area, the largest first when descending. Keys are
    /// computed once each and compared exactly; equal keys keep their order. A polygon object that stands in
    /// the list twice throws ERangeError "Duplicates not allowed", and the order is then unchanged.
    void SortByArea(bool descending);
    /// The same with the key A * max(0.3, A / max(1e-6, R)), A the absolute Area and R the area of the
    /// outline's box: a polygon that fills its box keeps its area, a sparse one is weighted down to no less than
    /// 0.3 of it; a polygon without loops has the key 0.
    void SortByRegArea(bool descending);

private:
    // Sorts by key(polygon), computed once for each.
    template <typename Key>
    void SortByKey(bool descending, Key key);
};

}  // namespace vornalgo
