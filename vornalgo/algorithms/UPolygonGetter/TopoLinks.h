#pragma once
// The half-edge graph of the cut pieces. Its nodes are grid points (TransToInt); each node holds the pieces
// leaving it (half-edges, owned by the node). Every piece is stored twice, once leaving each of its end nodes,
// and the two copies point at each other:
//
//   for every half-edge h: h.FReverseChain holds h's points in reverse order, is stored in the node of h's
//   last grid point, and its own FReverseChain is h.
//
// Duplicate curves (a line drawn twice) survive as parallel half-edges marked FIsOverLap; a duplicate whose
// box is smaller than 0.001 both ways is dropped. The node dictionary enumerates in insertion order, so the
// graph of equal input is equal.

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
    /// The same, visiting the half-edges backwards.
    [[nodiscard]] int GetPreChains(TMChainExtend& chain, bool switchReverse);

    bool FVisit = false;
    int FDfn = -1;
    int FLow = -1;
    PVPoint2D FParent = nullptr;
    /// Work flag of the group collection and of the face walks' node filter.
    bool FIsAvailable = true;

private:
    int NeighbourChain(TMChainExtend& chain, bool switchReverse, int step);
};

class TTopoLinks : public TOwnValueDic<TIntPoint, TNodeEdges> {
public:
    /// A new graph of copies of `chains` (the pieces stay the caller's). A two-point piece with both ends on
    /// one grid point is left out, and so is a tiny piece whose reverse AddValue drops (one that runs from a
    /// grid point back to it, equal to its own reverse); a two-point level piece is stored running right to
    /// left.
    [[nodiscard]] static std::unique_ptr<TTopoLinks> CreateTopoLink(const TMChainExtends& chains);
    /// Appends `value` to the node at `intPoint`, creating the node when missing; the graph takes it over.
    /// Returns False (and frees `value`) when an equal half-edge is there already and `value`'s box is
    /// smaller than 0.001 both ways; an equal half-edge otherwise marks both FIsOverLap.
    bool AddValue(const TIntPoint& intPoint, std::unique_ptr<TMChainExtend> value);
    /// The node keys sorted by TCompareTool::CompareByYX; with `changeStauts` every half-edge is made
    /// available first.
    [[nodiscard]] TIntPointList SortDicIntPoint(bool changeStauts);
    /// Sorts the half-edges of every node holding more than one by ascending first-segment angle.
    void SortTopoChainsMin();
    /// The same, descending.
    void SortTopoChainsMax();
};

}  // namespace vornalgo
