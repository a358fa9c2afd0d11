// Noding of monotone pieces against each other: box tests first, then the segment sweep inside the common box.

#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"

namespace vornalgo {

namespace {

// Pieces whose boxes come this close are intersected; the same reach as the touch of an end.
constexpr double kBoxReach = 0.001;

void EnsureSegments(TMChainExtend& chain) {
    if (chain.FChainEdges.IsEmpty()) chain.ScatterToChainLines();
}

}  // namespace

bool TMChainExtend::IntersectWith(TMChainExtend& objChain) {
    if (IsEmpty() || objChain.IsEmpty()) return false;
    EnsureSegments(*this);
    EnsureSegments(objChain);
    const TVRect2D ownBox = BoundBox().Inflate(kBoxReach);
    const TVRect2D objBox = objChain.BoundBox().Inflate(kBoxReach);
    if (objBox.RelationWithRectangle(ownBox, 1e-6) == rgDeviate) return false;
    return InsertCrossPointsInBoundBox(ownBox.Intersect(objBox), objChain);
}

bool TMChainExtend::InsertCrossPointsInBoundBox(const TVRect2D& box, TMChainExtend& objChain) {
    // Segment k joins points k and k + 1, so segments low .. high - 1 cover the box's height.
    int ownHigh = 0;
    int ownLow = 0;
    int objHigh = 0;
    int objLow = 0;
    if (!GetIdxYvalue(box.Top, true, ownHigh) || !GetIdxYvalue(box.Bottom, false, ownLow) ||
        !objChain.GetIdxYvalue(box.Top, true, objHigh) || !objChain.GetIdxYvalue(box.Bottom, false, objLow))
        return false;
    return FChainEdges.IntersectWith(ownLow, ownHigh, objChain.FChainEdges, objLow, objHigh, box.Left, box.Right);
}

void TMChainExtends::InsertSelfCrossPoint() {
    for (int i = 0; i < Count(); ++i) {
        TMChainExtend& chain = (*this)[i];
        EnsureSegments(chain);
        for (int j = i + 1; j < Count(); ++j) chain.IntersectWith((*this)[j]);
    }
}

void TMChainExtends::InsertCrossPoints(TMChainExtends& objChains) {
    for (TMChainExtend* chain : *this) {
        EnsureSegments(*chain);
        for (TMChainExtend* objChain : objChains)
            if (chain->FIndex > objChain->FIndex) chain->IntersectWith(*objChain);
    }
}

}  // namespace vornalgo
