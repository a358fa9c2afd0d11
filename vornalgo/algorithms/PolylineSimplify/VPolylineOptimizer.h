#pragma once
// TVPolylineOptimizer: simplification of polylines within a distance, a holder of static operations.
//
// Point polylines (VPolylineOptimizer.cpp): the critical points come first, the sharpest vertex of every bulge of
// the outline that stands out by its chord area, and then Douglas-Peucker runs separately between consecutive
// critical points, so that sharp features always survive. The first and last points are always kept; every
// point left out lies within the distance (plus 2e-6) of the result.
//
// Bulge polylines (VPolylineOptimizerArcs.cpp; TLWPolyline, each vertex carrying the bulge of the segment that
// leaves it): Douglas-Peucker over a linked list of the vertices, an arc segment measured by its point farthest
// from the chord and split there when that lies beyond the distance; afterwards consecutive arcs of one circle
// and sense are merged while their sweep stays below a whole turn. A segment is straight when its bulge is 0
// within 1e-6, or when its two ends coincide within 1e-6 (no arc runs between them). The polyline is read as
// the chain from its first vertex to its last; the bulge of the last vertex is kept as it is.
//
// Distances are drawing units; the integer path overloads take theirs in integer units at 100000 per drawing
// unit. A distance of 0 keeps every point that strays more than 1e-6.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/PointRecords.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/containers/LinkedList.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TVPolylineOptimizer {
public:
    using TVertexList = TLinkedList<TLWPoint2D>;
    using TVertexNode = TLinkedListNode<TLWPoint2D>;
    /// The arc of a node's outgoing arc segment, computed once and kept until the segment changes.
    using TArcCache = THashMap<const TVertexNode*, TVArc2D>;

    TVPolylineOptimizer() = delete;

    // Simplification in place, and of integer paths.

    /// The polyline's points replaced by OneOrderFit(polyline, dist).
    static void Simplify(TVPolyline2D& polyline, double dist);
    /// Simplified in place; nothing for 2 vertices or fewer. An arc whose far point splits it gets a new vertex
    /// there. The polyline stays as it was when a throw ends the run.
    static void Simplify(TLWPolyline& lwPolyline, double dist);
    /// Every loop simplified as a point polyline; orientations stay.
    static void Simplify(TVHPolygon& hPolygon, double dist);
    static void Simplify(TVHPolygonList& hPolygons, double dist);
    /// A new path: the path read at scale 100000 (TPathUtils::CreatePolyline), simplified with dist * 1e-5 and
    /// converted back at the same scale.
    [[nodiscard]] static TPath Simplify(const TPath& path, std::int64_t dist);
    [[nodiscard]] static TPaths Simplify(const TPaths& paths, std::int64_t dist);

    // Point polylines.

    /// Twice the area between the points i .. j and the chord from j back to i (the absolute shoelace sum of
    /// that closed run); 0 when j <= i. An index outside the list throws ERangeError.
    [[nodiscard]] static double CalcChordArea(const TVPoint2DList& points, int i, int j);
    /// Appends to `crit`, in the order found, the index of the sharpest vertex of every local maximum of the
    /// chord area over windows of 1.5 times the mean edge length that reaches half the window's square.
    /// Nothing for fewer than three points.
    static void CalcCritialPoints(const TVPoint2DList& points, TList<int>& crit);
    /// A new list of the points kept: a copy for fewer than three points.
    [[nodiscard]] static std::unique_ptr<TVPoint2DList> OneOrderFit(const TVPoint2DList& points, double tol);

    // The steps of a bulge polyline run.

    /// Appends the vertices to `list`; a vertex at the point of the node appended last (within 1e-6) whose
    /// segment is straight gives that node its bulge instead of a node of its own.
    static void InitLinkedList(TVertexList& list, const TLWPolyline& lwPolyline);
    /// Reduces the nodes strictly between s and e (e after s in the list) to within tol of the result; the
    /// spans still to reduce wait on an explicit stack. Nodes removed are freed and their arcs dropped.
    static void DP(TVertexList& list, TVertexNode* s, TVertexNode* e, double tol, TArcCache& arcs);
    /// The arc of the segment that leaves `node`, from the cache or made and cached. Throws EParamError
    /// "[Error] TVPolylineOptimizer.GetArc: 参数错误" for a node without a successor, and TVArc2D's exception for
    /// a straight segment.
    static void GetArc(const TVertexNode& node, TArcCache& arcs, TVArc2D& arc);
    /// Joins consecutive arcs of one circle (centres and radii within 1e-6) and sense whose sweeps add up to
    /// less than a whole turn (by more than 1e-6); two half circles stay two arcs.
    static void MergeArcs(TVertexList& list, TArcCache& arcs);
    /// Clears the polyline and appends the list's vertices in order.
    static void AssignResult(const TVertexList& list, TLWPolyline& lwPolyline);
};

}  // namespace vornalgo
