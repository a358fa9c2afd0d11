#pragma once
// Crossing tests of transition and connector paths against the holes of the sheet's parts: a path of lines and
// arcs (a composite curve) must not pass over a hole. Crossing points are collected once for each cell of a
// 1e-6 grid; a crossing at the path's own start point (within 1e-4) does not count, since a path may leave
// from a hole's rim.

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/containers/Collection.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TCrossTool {
public:
    TCrossTool() = delete;

    /// The path crosses some hole of `holeRTree` (the hole set's index, TFlyHoles::RTree): a hole whose box
    /// meets the path's box grown by 0.01 has a crossing point other than the path's start, or a stretch in
    /// common with it. Composite holes and arcs (taken as their full circle) are tested exactly, other curves
    /// through polylines sampled at chord tolerance 0.1. Throws as Cross does for pieces other than lines
    /// and arcs.
    [[nodiscard]] static bool CheckCrossWithHoles(const TGeCompositeCurve2D& transLine,
                                                  TRTree<TGeCurve2D*>& holeRTree);
    /// Appends to `points` the crossings of the path with the full circle of `arc` (the overlaps are not
    /// used). Nothing for a path without pieces or a radius below 1e-6; pieces of length 0 are skipped. A
    /// piece of the path that is neither a line nor an arc throws Exception "TCrossTool.Cross: a piece is
    /// neither a line nor an arc".
    static void Cross(const TGeCompositeCurve2D& path, const TGeCircularArc2D& arc, TList<TPoint2D>& points,
                      TList<TVLine2D>& overlaps);
    /// Appends to `points` the crossings of the two composites and to `overlaps` the stretches where two of
    /// their straight pieces lie on each other; arcs on one circle add the ends of the second curve's arc.
    /// Throws as the variant above does for pieces of either curve.
    static void Cross(const TGeCompositeCurve2D& first, const TGeCompositeCurve2D& second, TList<TPoint2D>& points,
                      TList<TVLine2D>& overlaps);
    /// Deletes from `points` every point within 1e-4 of `pt`; True when points remain.
    static bool CheckCross(const TPoint2D& pt, TList<TPoint2D>& points);
    /// Appends `pt` unless a point of its 1e-6 grid cell is in `keys` already. A point farther than about
    /// 9e12 from the origin has no grid key: EFloatingPoint.
    static void AddPoint(TCollection<TPointL2D>& keys, TList<TPoint2D>& points, const TPoint2D& pt);
};

}  // namespace vornalgo
