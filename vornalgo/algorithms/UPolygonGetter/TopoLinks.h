#pragma once
// The half-edge graph of the cut pieces. Its nodes are grid points (TransToInt); each node holds the pieces
// leaving it (half-edges, owned by the node). Every piece is stored twice, once leaving each of its end nodes,
// and the two copies point at each other:
//
//   for every half-edge h: h.FReverseChain holds h's points in reverse order, is stored in the node of h's
//   last grid point, and its own FReverseChain is h; h.FNode is the node that holds h, whose FKey is the grid
//   point of h's first point.
//
// Duplicate curves (a line drawn twice) survive as parallel half-edges marked FIsOverLap; a duplicate whose
// box is smaller than 0.001 both ways is dropped. The node dictionary enumerates in insertion order, so the
// graph of equal input is equal.

#include <cstddef>
#include <memory>

#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"
#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/containers/OwnValueDic.h"

namespace vornalgo {

/// The half-edges leaving one node.
class TNodeEdges : public TMChainExtends {
public:
    explicit TNodeEdges(bool ownsObjects = true) : TMChainExtends(ownsObjects) {}

    /// Nodes live in a slab pool (SlabPool.h), as the pieces do.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size) noexcept;

    /// Takes `chain` (found by identity) out of the node and frees it when `deleContent`, else hands it to the
    /// caller; nullptr when freed or not in the node.
    std::unique_ptr<TMChainExtend> DeleteReverse(const TMChainExtend& chain, bool deleContent);
    /// The index of the first half-edge that EqualsTo `chain`; -1 when none.
    [[nodiscard]] int IndexofByValue(const TMChainExtend& chain) const;
    [[nodiscard]] bool IsContains(const TMChainExtend& chain) const { return IndexofByValue(chain) >= 0; }
    /// The next available half-edge after `chain` (found by identity) in the node's cyclic order; with three
    /// or more half-edges those equal to `chain` are passed over. When none is left: `chain`'s own index if
    /// it is available and `switchReverse` (the walk turns back along it); otherwise -1, and an available
    /// `chain` is marked unavailable. -1 when `chain` is not in the node.
    [[nodiscard]] int GetNextChains(TMChainExtend& chain, bool switchReverse);
    /// The same, visiting the half-edges backwards. With `backAlongCopy`, a node where only copies equal to
    /// `chain` are usable gives the first of them: at the end of a curve drawn three or more times the walk
    /// turns back along the next copy, as it does at the end of one drawn twice.
    [[nodiscard]] int GetPreChains(TMChainExtend& chain, bool switchReverse, bool backAlongCopy = false);

    // Ordered to pack: a graph has about one node a cut piece.

    /// The node's grid point, set when AddValue creates it.
    TIntPoint FKey{0, 0};
    /// Work number of the bridge search.
    int FNumber = -1;
    int FDfn = -1;
    int FLow = -1;
    bool FVisit = false;
    /// Work flag of the group collection and of the face walks' node filter.
    bool FIsAvailable = true;
    PVPoint2D FParent = nullptr;

private:
    int NeighbourChain(TMChainExtend& chain, bool switchReverse, int step, bool backAlongCopy);
};

/// One walked face: its closed polyline (the walked pieces joined, each junction point once), its grid path
/// (the walked nodes in walk order, starting and ending with the start node), the walked pieces in walk order
/// (FFlag holds the face's type; the outer walk's faces own copies of them, the inner walk's borrow the graph's
/// half-edges) and, for a self-touching outer contour, where it touches itself.
struct TFace {
    TVPolyline2D FPolyline;
    TIntPointList FPath;
    TMChainExtends FPieces{true};
    TList<TPoint2D> FSelfTouch;
};
using TFaces = TObjectList<TFace>;

/// Whether the grid polygon of `ring` (each point on its grid point, TransToInt, and closed from the last point
/// back to the first) has an area above `tolerance` square grid units, as the exact grid area tells. Most
/// rings are told from their own points, where moving every point onto the grid cannot change the answer;
/// the others, and rings beyond 1e9, from the exact area.
[[nodiscard]] bool GridAreaAbove(const TVPoint2DList& ring, double tolerance);

class TChainsGroup;
class TChainsGroups;

class TTopoLinks : public TOwnValueDic<TIntPoint, TNodeEdges> {
public:
    /// A new graph of copies of `chains` (the pieces stay the caller's). A two-point piece with both ends on
    /// one grid point is left out, and so is a tiny piece whose reverse AddValue drops (one that runs from a
    /// grid point back to it, equal to its own reverse); a two-point level piece is stored running right to
    /// left.
    [[nodiscard]] static std::unique_ptr<TTopoLinks> CreateTopoLink(const TMChainExtends& chains);
    /// The same graph, made of the pieces themselves instead of copies (BecomeCopy turns each into what Copy
    /// would make of it); the pieces left out are freed. For the caller that has no further use for them: it
    /// saves a copy of every piece, and the pieces and their copies never exist at once.
    [[nodiscard]] static std::unique_ptr<TTopoLinks> CreateTopoLink(std::unique_ptr<TMChainExtends> chains);
    /// Appends `value` to the node at `intPoint`, creating the node when missing; the graph takes it over.
    /// Returns False (and frees `value`) when an equal half-edge is there already and `value`'s box is
    /// smaller than 0.001 both ways; an equal half-edge otherwise marks both FIsOverLap. Caches `value`'s
    /// first-segment angle (AngleToXAxis), which the angle sorts read: a half-edge's points must not change
    /// while it is in a node.
    bool AddValue(const TIntPoint& intPoint, std::unique_ptr<TMChainExtend> value);
    /// The node keys sorted by TCompareTool::CompareByYX; with `changeStauts` every half-edge is made
    /// available first.
    [[nodiscard]] TIntPointList SortDicIntPoint(bool changeStauts);
    /// Sorts the half-edges of every node holding more than one by ascending first-segment angle.
    void SortTopoChainsMin();
    /// The same, descending.
    void SortTopoChainsMax();

    // Dangling trees and bridges.

    /// Peels every dangling tree off this graph (pieces reachable from a node of one half-edge, repeatedly)
    /// and returns those of its half-edges at least minDanglingLen + 1e-8 long as a graph of their own; the
    /// shorter ones are freed. Lengths are per piece. A ring with a tail keeps its ring.
    [[nodiscard]] std::unique_ptr<TTopoLinks> GetDanglingTopo(double minDanglingLen);
    /// Adds `valueItem` at `intPoint` when it is at least minDanglingLen + 1e-8 long (True); frees it otherwise.
    bool AddDanglingValue(const TIntPoint& intPoint, std::unique_ptr<TMChainExtend> valueItem, double minDanglingLen);
    /// Marks the bridges of this graph (FIsBridge on both half-edges) and returns copies of them as a graph of
    /// their own. Two nodes joined by two or more pieces are never bridged (the pieces make a loop).
    [[nodiscard]] std::unique_ptr<TTopoLinks> GetBridgeTopo();
    /// Adds copies of `valueItem` and of its reverse, linked and available, at `intPoint` and at the grid
    /// point of `valueItem`'s last point.
    void AddBridgeValue(const TIntPoint& intPoint, const TMChainExtend& valueItem);
    /// Whether two or more half-edges of node intP1 end on grid point intP2; `commonEdge` is the last of them
    /// (nullptr when none or when intP1 is no node).
    bool HaveLoop(const TIntPoint& intP1, const TIntPoint& intP2, TMChainExtend*& commonEdge) const;
    /// The same between the grid points of two drawing points; the start node must exist (else the
    /// dictionary's missing-key error).
    [[nodiscard]] bool HaveLoop(const TPoint2D& startPoint, const TPoint2D& endPoint) const;

    // Faces. Both walks leave each node along the half-edge next clockwise from the arriving one's reverse,
    // which keeps the face on the walk's left: bounded faces come out counter-clockwise, the outside of each
    // network clockwise. Every walk ends, since each step uses up one half-edge.

    /// Every bounded face (grid area above zero), appended to `faces` as ptNormal. Expects SortTopoChainsMin.
    /// Copies of a curve drawn twice or more bound their faces like one piece: no walk starts on a copy once an
    /// equal copy leaving the same node has been walked.
    /// A walk that cannot go on is judged by its area like a closed one. Faces of zero grid area, such as the
    /// two-point walks along an edge shared by two entities, are dropped, except a closed walk that goes along
    /// each of its grid steps as often one way as the other (a line, chain or tree of curves drawn twice on its
    /// own, walked round): it is kept as ptDangling, the open feature the curves are when drawn once. A walk
    /// back at its start having only gone round such curves, from a node where another one not yet walked goes
    /// on, goes on along it, so that they are one face wherever the walk begins. Such curves hanging from the
    /// outside of a network, or joining two of its faces or a face and a ring (bridges, were they drawn once),
    /// are walked only by the walk round that outside, which is dropped: the doubled curves it walks both ways
    /// are kept as ptDangling faces, each going along each of its steps once each way and leaving out what the
    /// walk goes round between (the face or ring at the far end of a bridge). A bridge's face goes back along
    /// the other copy, marked walked, where the walk came back along its own; at a dead end the walk itself
    /// turns back along the other copy.
    /// The faces' FPieces borrow the walked half-edges of this graph (each walked by one face only): a face's
    /// pieces are valid while the graph lives.
    void GetPolygons(TFaces& faces);
    /// The outer contour of each connected network, typed: ptNormal, ptBridge (runs along a bridge),
    /// ptIntersectSelf (touches itself; the points in FSelfTouch), ptRepeat or ptCommon (not closed, along
    /// repeated curves), ptDangling (a first face that goes along each of its grid steps as often one way as
    /// the other: a line, chain or tree of curves drawn twice and walked round; such a face later in the call
    /// is ptCommon). Expects SortTopoChainsMax.
    /// A walk begun on a copy of a curve drawn twice comes back to its start along another
    /// copy where one is left, not along its own first piece, so the contour does not depend on the order of
    /// equal copies. A walk counts as closed when it ends on its start's grid point; one back at its start
    /// having only gone round curves drawn twice, from a node where another such curve not yet walked goes on,
    /// goes on along it, so that doubled curves are one contour wherever the walk begins. As in GetPolygons,
    /// copies of a curve drawn twice or more bound faces like one piece: no walk starts on a copy once an equal
    /// copy leaving the same node has gone round a bounded face in a discarded walk, or round doubled curves in
    /// a kept walk of the kind typed ptDangling above (a copy taken by a kept closed contour does not count, so a
    /// square drawn twice keeps its two contours).
    void GetOutPolygons(TFaces& faces);

    // Groups of open chains.

    /// The connected groups of this graph (CreateAGroupByCommonNode), merged where their outlines widened by
    /// openAmplifyFactor overlap.
    [[nodiscard]] std::unique_ptr<TChainsGroups> GroupUnlawChains(double openAmplifyFactor);
    /// The connected groups of this graph, one half-edge a piece, from the nodes in SortDicIntPoint order.
    [[nodiscard]] std::unique_ptr<TChainsGroups> CreateAGroupByCommonNode();
    /// Adds to `group` the pieces reachable from node `point`, depth-first, on an explicit stack: the visiting
    /// order is that of the plain recursion, whatever the length of the chain.
    void GetGroupByDic(const TIntPoint& point, TChainsGroup& group);

private:
    /// Stores one piece (turned upward) and its reverse, as CreateTopoLink describes.
    /// `start` and `end` are the grid points of the piece's first and last points.
    void Link(std::unique_ptr<TMChainExtend> forward, TIntPoint start, TIntPoint end);
};

}  // namespace vornalgo
