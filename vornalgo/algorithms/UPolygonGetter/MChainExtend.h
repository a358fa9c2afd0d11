#pragma once
// The working types of part extraction. A host polyline is copied into a TVPolyline2DExtend with near-equal
// points merged, and split into y-monotone pieces (TMChainExtend, a TMChain) that carry the host entity they
// came from, a link to their reverse half-edge once the graph is built, and the flags the later steps set.
//
// Pieces reach noding turned upward (as Copy turns them): a piece rises from its first point to its last, or,
// when its ends lie within 1e-6 in height, it is level and has been reversed.

#include <cstddef>
#include <memory>

#include "vornalgo/algorithms/GeometryExtend/MChain.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/algorithms/UPolygonGetter/ChainEdge.h"
#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TNodeEdges;

class TMChainExtend : public TMChain {
public:
    /// An empty piece: available, no bridge, no overlap, no keys, no reverse, FIndex 0.
    TMChainExtend() = default;
    /// The points of `points` in order when it holds at least two, FPositive := last Y > first Y + 1e-6, and
    /// the two keys; with fewer than two points an empty piece with no keys.
    TMChainExtend(const TVPoint2DList& points, const void* oriInf, const void* parent);
    TMChainExtend(const TMChainExtend&) = delete;
    TMChainExtend& operator=(const TMChainExtend&) = delete;

    /// Pieces live in a slab pool (SlabPool.h): a drawing makes and frees hundreds of thousands of them, and the
    /// graph walks them in an order unrelated to the order they were made in.
    static void* operator new(std::size_t size);
    static void operator delete(void* piece, std::size_t size) noexcept;

    /// A new piece with the same points, keys, availability, overlap mark, FIndex and reverse link, turned
    /// upward unless its last point lies higher than its first by more than 1e-6 (a piece that does not rise
    /// is reversed); FPositive True. The bridge mark, the cached angle and the segments are not copied.
    [[nodiscard]] std::unique_ptr<TMChainExtend> Copy() const;
    /// Makes this piece what Copy would make of it, in place: bounds recomputed from the points, turned
    /// upward the same way, FPositive True, and no bridge mark, cached angle, segments or node.
    void BecomeCopy();
    /// Removes the inner points of straight horizontal runs (heights within 0.001, X going on in one
    /// direction), keeping each run's first and last point. Pieces of fewer than three points stay.
    void MergeHorizontalLine();
    /// The sum of the segment lengths.
    [[nodiscard]] double Length() const;
    /// The direction angle of the first segment from the +X axis, in [0, 2*pi), counter-clockwise; also
    /// cached in FAngleToXAxis. A piece of fewer than two points throws ERangeError.
    double AngleToXAxis();
    /// The same number of points, bounding boxes whose lower-left and upper-right corners agree within 0.001
    /// on both axes, and the points pairwise on the same grid point in the same order.
    [[nodiscard]] bool EqualsTo(const TMChainExtend& chain) const;
    /// On a rising piece: the index of the point that bounds height y from above (up) or from below. A y
    /// more than 0.001 beyond the piece's top (up) gives the last index, more than 0.001 below its bottom
    /// (not up) index 0; a y more than 0.001 beyond the other end gives False (idx 0).
    bool GetIdxYvalue(double y, bool up, int& idx) const;
    /// Sets the bridge mark, and on the reverse piece too when asked.
    void SetIsBridge(bool isBridge, bool changeReverseChain);

    // Noding.

    /// Builds FChainEdges (creating it when missing): one segment a pair of consecutive points.
    void ScatterToChainLines();
    /// Records the cuts between this piece and `objChain`; True when any segment pair crossed or touched.
    /// Only the segments inside the common box (each piece's box grown by 0.001) are visited.
    bool IntersectWith(TMChainExtend& objChain);
    /// The segment sweep of both pieces restricted to `box`: the segments covering its height, inside its
    /// X range. False when the box's height lies beyond either piece or either has no segments yet.
    bool InsertCrossPointsInBoundBox(const TVRect2D& box, TMChainExtend& objChain);

    [[nodiscard]] bool IsAvailable() const { return FIsAvailable; }
    [[nodiscard]] const void* OriInf() const { return FOriInf; }

    // The fields are ordered so that a piece (a graph holds two per cut piece, a drawing hundreds of thousands)
    // packs into 120 bytes: the walks over the graph read fewer cache lines, and a pool block holds more pieces.

    /// Number of the piece in its list, set by the list's producer.
    int FIndex = 0;
    bool FIsAvailable = true;
    bool FIsBridge = false;
    /// An equal piece leaves the same node.
    bool FIsOverLap = false;
    /// The piece with the same points reversed, once the graph is built; not owned.
    TMChainExtend* FReverseChain = nullptr;
    /// The graph node that holds this half-edge, set by TTopoLinks::AddValue; nullptr for a piece in no
    /// node. Not owned, never copied.
    TNodeEdges* FNode = nullptr;
    /// The host entity the piece comes from.
    const void* FOriInf = nullptr;
    /// Where the piece came from (the entity for a first split, the source piece for a cut one, the piece
    /// itself for one that noding a drawing left whole); never followed.
    const void* FParent = nullptr;
    double FAngleToXAxis = 0.0;
    /// The piece's segments, built on demand for noding (ScatterToChainLines); nullptr before. Held through a
    /// pointer: only the pieces being noded have them, never the graph's half-edges.
    std::unique_ptr<TChainEdges> FChainEdges;
};

/// A list of pieces, owning or borrowing, with the type of the face whose pieces it holds.
class TMChainExtends : public TObjectList<TMChainExtend> {
public:
    explicit TMChainExtends(bool ownsObjects = true) : TObjectList<TMChainExtend>(ownsObjects) {}

    /// A new owning list: a Copy of each piece, its horizontal runs merged, FIndex its position.
    [[nodiscard]] std::unique_ptr<TMChainExtends> TransToValid() const;
    /// The first index i whose piece chain.EqualsTo; -1 when none.
    [[nodiscard]] int ValueIndexOf(const TMChainExtend& chain) const;
    /// A new polyline: the convex hull of all points of all pieces (TConvexHullCalculator::CalcConvexHull).
    [[nodiscard]] std::unique_ptr<TVPolyline2D> GetOpenConvexHull() const;
    /// Intersects every piece with every later piece of the list (the pieces of one polyline), after giving
    /// each its segments. Pairs are met in list order; in a long list the pieces whose grown boxes meet are
    /// found through an R-tree, so a polyline of many pieces costs about n log n, not n squared.
    void InsertSelfCrossPoint();
    /// Intersects each piece a of this list with every piece b of `objChains` numbered below it
    /// (a.FIndex > b.FIndex), after giving a its segments; pairs met as InsertSelfCrossPoint meets them.
    void InsertCrossPoints(TMChainExtends& objChains);

    TPolygonType FFlag = ptNormal;
};

/// The plain monotone split of a polyline, as TVPolyline2DExtend::TransToTMChainExtends splits it.
class TMChainList : public TObjectList<TMChain> {
public:
    explicit TMChainList(const TVPolyline2D& polyline);
};

/// A working polyline: a host polyline with near-equal points merged, and its pieces.
class TVPolyline2DExtend : public TVPolyline2D {
public:
    /// Appends the points of `polyline`: its first point, every inner point farther than `accuracy` from the
    /// last point kept, and its last point, which replaces the last kept point when within `accuracy` of it.
    /// The first and last points always survive; a two-point polyline is copied unchanged.
    void MergeEqualPointsToLocal(const TVPolyline2D& polyline, double accuracy);
    /// A new owning list of the polyline's y-monotone pieces, in the polyline's order. A new piece starts at
    /// every turn and every horizontal step after the first step.
    [[nodiscard]] std::unique_ptr<TMChainExtends> TransToTMChainExtends() const;

    /// Position in its list.
    int ID = 0;
    /// The polyline's pieces, owned until noding gathers them.
    std::unique_ptr<TMChainExtends> LinkValue;
};

/// The working polylines of a drawing.
class TVPolyline2DExtends : public TObjectList<TVPolyline2DExtend> {
public:
    TVPolyline2DExtends() : TObjectList<TVPolyline2DExtend>(true) {}
    /// Fills the list from the host's drawing, entities in the dictionary's order and each entity's polylines
    /// in list order. A host polyline of three or more points whose last point lies closer than 0.001 to its
    /// first is closed in place (its last point set to its first): the only change made to the drawing; a
    /// segment is left as it is. Polylines of fewer than two points contribute nothing. Pieces are numbered
    /// across the whole drawing in that order. A coordinate that is not finite or has no grid value
    /// (|c| > 9e15) throws EParamError before anything changes.
    void TransToLocalType(TPointerPolyline2Ds& drawing);
};

}  // namespace vornalgo
