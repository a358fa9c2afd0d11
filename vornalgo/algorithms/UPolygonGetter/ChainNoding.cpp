// Noding of monotone pieces against each other: box tests first, then the segment sweep inside the common box.

#include <memory>

#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

namespace {

// Pieces whose boxes come this close are intersected; the same reach as the touch of an end.
constexpr double kBoxReach = 0.001;
constexpr double kBoxTol = 1e-6;
// From this many pieces on, both in the list searched and among those searching it, the candidates of a piece
// come from an R-tree instead of a scan of them all.
constexpr int kIndexFrom = 16;

void EnsureSegments(TMChainExtend& chain) {
    if (chain.FChainEdges == nullptr || chain.FChainEdges->IsEmpty()) chain.ScatterToChainLines();
}

TVRect2D ReachBox(const TMChainExtend& chain) { return chain.BoundBox().Inflate(kBoxReach); }

// The pieces of a list whose grown boxes may meet a given piece's, in list order. A small list is scanned
// whole; a large one is searched through an R-tree with the very test IntersectWith applies, so the pieces
// left out are exactly those IntersectWith would turn away, and the pieces met come in the same order.
class TPieceCandidates {
public:
    /// `searches`: how many pieces will look for candidates; for a few, scanning beats building a tree.
    TPieceCandidates(const TMChainExtends& pieces, int searches) : FPieces(pieces) {
        if (pieces.Count() < kIndexFrom || searches < kIndexFrom) return;
        FTree = std::make_unique<TRTree<int>>(8);
        for (int i = 0; i < pieces.Count(); ++i)
            if (!pieces[i].IsEmpty()) FTree->Insert(i, ReachBox(pieces[i]));
    }

    template <typename Visit>
    void ForEach(const TMChainExtend& chain, int from, Visit&& visit) {
        if (FTree == nullptr) {
            for (int j = from; j < FPieces.Count(); ++j) visit(j);
            return;
        }
        if (chain.IsEmpty()) return;
        FHits.Clear();
        FTree->Search(ReachBox(chain), FHits, kBoxTol);
        FHits.Sort([](int left, int right) { return left < right; });
        for (const int j : FHits)
            if (j >= from) visit(j);
    }

private:
    const TMChainExtends& FPieces;
    std::unique_ptr<TRTree<int>> FTree;
    TList<int> FHits;
};

}  // namespace

bool TMChainExtend::IntersectWith(TMChainExtend& objChain) {
    if (IsEmpty() || objChain.IsEmpty()) return false;
    EnsureSegments(*this);
    EnsureSegments(objChain);
    const TVRect2D ownBox = ReachBox(*this);
    const TVRect2D objBox = ReachBox(objChain);
    if (objBox.RelationWithRectangle(ownBox, kBoxTol) == rgDeviate) return false;
    return InsertCrossPointsInBoundBox(ownBox.Intersect(objBox), objChain);
}

bool TMChainExtend::InsertCrossPointsInBoundBox(const TVRect2D& box, TMChainExtend& objChain) {
    if (FChainEdges == nullptr || objChain.FChainEdges == nullptr) return false;
    // Segment k joins points k and k + 1, so segments low .. high - 1 cover the box's height.
    int ownHigh = 0;
    int ownLow = 0;
    int objHigh = 0;
    int objLow = 0;
    if (!GetIdxYvalue(box.Top, true, ownHigh) || !GetIdxYvalue(box.Bottom, false, ownLow) ||
        !objChain.GetIdxYvalue(box.Top, true, objHigh) || !objChain.GetIdxYvalue(box.Bottom, false, objLow))
        return false;
    return FChainEdges->IntersectWith(ownLow, ownHigh, *objChain.FChainEdges, objLow, objHigh, box.Left, box.Right);
}

void TMChainExtends::InsertSelfCrossPoint() {
    for (TMChainExtend* chain : *this) EnsureSegments(*chain);
    TPieceCandidates candidates(*this, Count());
    for (int i = 0; i < Count(); ++i) {
        TMChainExtend& chain = (*this)[i];
        candidates.ForEach(chain, i + 1, [this, &chain](int j) { chain.IntersectWith((*this)[j]); });
    }
}

void TMChainExtends::InsertCrossPoints(TMChainExtends& objChains) {
    TPieceCandidates candidates(objChains, Count());
    for (TMChainExtend* chain : *this) {
        EnsureSegments(*chain);
        candidates.ForEach(*chain, 0, [chain, &objChains](int j) {
            TMChainExtend& objChain = objChains[j];
            if (chain->FIndex > objChain.FIndex) chain->IntersectWith(objChain);
        });
    }
}

}  // namespace vornalgo
