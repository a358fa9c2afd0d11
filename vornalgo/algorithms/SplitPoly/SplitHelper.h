#pragma once
// Cutting a closed point polygon along a straight cut segment into closed pieces (TSplitHelper::SplitPoly).
// The polygon becomes a ring of linked vertices (TSplitVertex), the crossings with the cut are inserted into
// the ring and sorted along the cut (by X, then by Y), and each piece runs along the polygon from one crossing
// to the next and returns along the cut. A concave polygon that the cut crosses several times gives several
// pieces, also pieces that wrap around others.
//
// The pairing assumes the cut crosses the outline an even number of times, in general position (not through a
// vertex); other input gives pieces that follow the same walk without further checks, and always ends.

#include <memory>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// One vertex of a circular doubly linked ring; the links are not owned.
class TSplitVertex {
public:
    TSplitVertex() = default;

    /// The orientation of the loop that runs from this vertex along Next to `end` and straight back: True
    /// when its shoelace sum is strictly positive (counter-clockwise). The walk takes its first step before
    /// it looks for `end`, so with `end` this vertex the loop is the whole ring; it also stops at a null Next
    /// and after one full round when `end` is not on the ring.
    [[nodiscard]] bool GetDirection(const TSplitVertex* end) const;
    /// GetDirection(Previous): the orientation of the whole ring.
    [[nodiscard]] bool GetDirection() const { return GetDirection(Previous); }
    /// The first crossing after this vertex along Next; this vertex itself, after one full round, when it is
    /// the only crossing; null when the ring holds no crossing.
    [[nodiscard]] TSplitVertex* GetNextIntersection() const;
    /// A new polyline of the ring's points from this vertex along Next, not closed by a repeated point.
    [[nodiscard]] std::unique_ptr<TVPolyline2D> ToPoly() const;
    [[nodiscard]] TPoint2D ToPt() const { return {X, Y}; }

    TSplitVertex* Previous = nullptr;
    TSplitVertex* Next = nullptr;
    double X = 0.0;
    double Y = 0.0;
    /// A crossing with the cut.
    bool IsIntersect = false;
};

using TSplitVertexList = TObjectList<TSplitVertex>;

class TSplitHelper {
public:
    TSplitHelper() = delete;

    /// A new vertex at pt, no crossing.
    [[nodiscard]] static std::unique_ptr<TSplitVertex> ToSplitVertex(const TPoint2D& pt);
    /// A ring with one vertex per point of `polygon`, in order, the last linked back to the first; the
    /// vertices are appended to `owner`, which keeps them. Returns the first vertex, null for an empty polygon.
    static TSplitVertex* ToLinkList(const TVPolyline2D& polygon, TSplitVertexList& owner);
    /// The index of the first vertex of `list` at v's position within the default tolerance (DefTol); -1
    /// when none is.
    [[nodiscard]] static int findIdx(const TSplitVertexList& list, const TSplitVertex& v);
    /// The pieces of `polygon` (taken as closed) cut along `line`, as a new owning list of closed polylines.
    /// A cut that does not cross the polygon gives one polyline of the polygon's points, not closed; a cut
    /// that crosses it once (it ends inside) gives the whole outline from the crossing, which stands at the
    /// start and twice at the end.
    [[nodiscard]] static std::unique_ptr<TVPolyline2DList> SplitPoly(const TVPolyline2D& polygon, const TVLine2D& line);
    /// Appends to `poly` the part of a piece that lies along the cut between crossings a (the piece's first)
    /// and b (the one reached along the ring), taking in the detours of the polygon that the cut crosses twice
    /// between them; `list` holds the crossings sorted along the cut, `dir` the ring's orientation.
    static void ConnectIntersections(const TSplitVertex& a, const TSplitVertex& b, const TSplitVertexList& list, bool dir,
                                     TVPolyline2D& poly);
};

}  // namespace vornalgo
