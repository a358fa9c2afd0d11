#pragma once
// Groups of open chains (dangling pieces and bridges) and how they are closed into polygons. A group holds one
// half-edge a piece (borrowed from its graph). It is closed by the convex hull of its points, or, when it is
// practically a line, by a band around its pieces:
//
//   line-like: |2 * LenSum - perimeter of the hull| <= 0.1 (three or more points along one line have a thin
//   closed hull whose perimeter is twice the pieces' length; the open hull of two points is not line-like).
//
// Bands and widened hulls are made by the clipping engine's offsetter at a scale of 10^decimals.

#include <memory>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"

namespace vornalgo {

class TChainsGroup : public TMChainExtends {
public:
    explicit TChainsGroup(bool ownsObjects = false) : TMChainExtends(ownsObjects) {}

    /// The union of the pieces' boxes, also stored in FBoundBox; an empty group gives (0, 0, 0, 0) and leaves
    /// FBoundBox alone.
    TVRect2D GetBoundBox();
    /// Replaces FConvexPoly by the convex hull of all points of all pieces.
    void GetConvexPoly();
    /// The sum of the pieces' lengths.
    [[nodiscard]] double GetLen() const;
    [[nodiscard]] double LenSum() const { return GetLen(); }
    /// Whether the group is practically a line (see the head of this file); needs GetConvexPoly first.
    [[nodiscard]] bool IsLineLike() const;
    /// A new closed polyline: the band of half-width `distance` around the pieces (miter joins, square ends),
    /// at least 10^-decimals (a zero or negative distance gives that). Fails an assertion when the band does
    /// not come out as exactly one outline.
    [[nodiscard]] std::unique_ptr<TVPolyline2D> GetOffsetPoly(double distance, int decimals) const;

    bool FIsUsed = false;
    int FIndex = 0;
    TVPolyline2D FConvexPoly;
    TVPolyline2D FOffsetPoly;
    TVPolyline2D FConvexPolyAmp;
    TVPolyline2D FOffsetPolyAmp;
    /// 1: closed by its hull; -1: closed by a band.
    int FStatus = 1;
    TVRect2D FBoundBox{0, 0, 0, 0};
    bool FisMerged = false;
    bool FisSimilarLine = false;
};

class TChainsGroups : public TObjectList<TChainsGroup> {
public:
    TChainsGroups() : TObjectList<TChainsGroup>(true) {}

    /// A new R-tree (capacity 8) holding each group under its FBoundBox.
    [[nodiscard]] std::unique_ptr<TRTree<TChainsGroup*>> CreateARtree() const;
    /// New groups: those whose outlines widened by `factor` overlap, transitively, joined into one (found
    /// through the R-tree of the widened boxes, never by comparing all pairs; hollow widened outlines, such as
    /// nested open frames, by the boxes of their outlines, TOutlineBoxes, in the order the box search gives).
    /// Sets the widened outlines and boxes of these groups on the way.
    [[nodiscard]] std::unique_ptr<TChainsGroups> Merge(double factor);
};

class TVPolyline2DTool {
public:
    TVPolyline2DTool() = delete;

    /// New closed polylines: the band of half-width `factor` around `polyline` read as an open path (a closed
    /// outline gets a band on both sides), in the offsetter's order; half-width at least 10^-decimals.
    [[nodiscard]] static std::unique_ptr<TVPolyline2DList> DoOffset(const TVPolyline2D& polyline, double factor,
                                                                    int decimals);
    /// A new polyline: the convex hull of the points of both.
    [[nodiscard]] static std::unique_ptr<TVPolyline2D> GetTwoPolylinesConvex(const TVPolyline2D& apolygon,
                                                                             const TVPolyline2D& bpolygon);
};

}  // namespace vornalgo
