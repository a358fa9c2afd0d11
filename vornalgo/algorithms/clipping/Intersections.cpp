// Crossings of active edges inside one scanbeam: found by a bubble sort of the edges by their X at the top of
// the beam, ordered so that each crossing is between neighbours, and applied to winding counts and output.
// Touches and crossings are recorded for the caller when asked.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// The crossing of the two edges' lines, kept no higher than either edge's top and no lower than the bottom
// of the beam, `bottom`. The limits are applied before rounding, so that nearly parallel edges far
// from the origin give a point inside the beam instead of a value beyond the integer range.
[[gnu::always_inline]] inline TIntPoint IntersectPoint(const TEdge& edge1, const TEdge& edge2, std::int64_t bottom) {
    if (edge1.Dx == edge2.Dx) return TIntPoint{TopX(edge1, bottom), bottom};

    using Real = long double;
    Real y = 0.0L;       // the crossing's Y before rounding
    bool xKnown = false;  // a vertical edge fixes X exactly
    std::int64_t knownX = 0;
    Real line1 = 0.0L;  // the X formula of the chosen edge: x = dx * y + b
    Real line2 = 0.0L;
    // A vertical edge fixes X; Y follows from the other edge's line.
    const auto crossVertical = [&](const TEdge& vertical, const TEdge& other) {
        xKnown = true;
        knownX = vertical.Bot.X;
        if (IsHorizontal(other)) return static_cast<Real>(other.Bot.Y);
        const double b = static_cast<double>(other.Bot.Y - static_cast<Real>(other.Bot.X) / other.Dx);
        return static_cast<Real>(knownX) / other.Dx + b;
    };
    if (edge1.Dx == 0.0) {
        y = crossVertical(edge1, edge2);
    } else if (edge2.Dx == 0.0) {
        y = crossVertical(edge2, edge1);
    } else {
        const double b1 = static_cast<double>(edge1.Bot.X - static_cast<Real>(edge1.Bot.Y) * edge1.Dx);
        const double b2 = static_cast<double>(edge2.Bot.X - static_cast<Real>(edge2.Bot.Y) * edge2.Dx);
        const double m = static_cast<double>((static_cast<Real>(b2) - b1) / (static_cast<Real>(edge1.Dx) - edge2.Dx));
        y = m;
        line1 = b1;
        line2 = b2;
    }

    // A crossing clearly beyond the beam is clamped before rounding; otherwise the rounded point is clamped.
    const bool edge1Steeper = std::fabs(edge1.Dx) < std::fabs(edge2.Dx);
    const std::int64_t highest = std::max(edge1.Top.Y, edge2.Top.Y);
    const auto aboveTops = [&] { return TIntPoint{TopX(edge1Steeper ? edge1 : edge2, highest), highest}; };
    const auto belowBeam = [&] {
        return TIntPoint{TopX(std::fabs(edge1.Dx) > std::fabs(edge2.Dx) ? edge2 : edge1, bottom), bottom};
    };
    if (y < static_cast<Real>(highest) - 1.0L) return aboveTops();
    if (y > static_cast<Real>(bottom) + 1.0L) return belowBeam();
    TIntPoint ip{knownX, RoundToInt64(static_cast<double>(y))};
    if (!xKnown) ip.X = RoundToInt64(static_cast<double>(edge1Steeper ? edge1.Dx * y + line1 : edge2.Dx * y + line2));
    if (ip.Y < highest) return aboveTops();
    if (ip.Y > bottom) return belowBeam();
    return ip;
}

// The far end of the ring neighbour of `e` that has `pt` as one of its ends.
TIntPoint GetAdjacentEdgeOtherEnd(const TEdge* e, const TIntPoint& pt) {
    if (pt == e->Next->Bot) return e->Next->Top;
    if (pt == e->Next->Top) return e->Next->Bot;
    if (pt == e->Prev->Bot) return e->Prev->Top;
    if (pt == e->Prev->Top) return e->Prev->Bot;
    return pt;
}

// Inclusive bounding-box test; for collinear points it tells whether `pt` lies on the segment.
bool WithinEnds(const TIntPoint& pt, const TEdge& e) {
    return pt.X >= std::min(e.Bot.X, e.Top.X) && pt.X <= std::max(e.Bot.X, e.Top.X) &&
           pt.Y >= std::min(e.Bot.Y, e.Top.Y) && pt.Y <= std::max(e.Bot.Y, e.Top.Y);
}

// One end of the overlap of two collinear edges: of the two ends given, the one that lies within the other
// edge. Should rounding of Dx have paired edges that are not quite collinear, the coordinate-wise choice
// (`fallback`) is kept.
TIntPoint OverlapEnd(const TIntPoint& endOfE, const TEdge& e, const TIntPoint& endOfN, const TEdge& n,
                     const TIntPoint& fallback) {
    if (WithinEnds(endOfE, n)) return endOfE;
    if (WithinEnds(endOfN, e)) return endOfN;
    return fallback;
}

}  // namespace

bool TClipper::ProcessIntersections(std::int64_t topY) {
    ChooseBeamWalk();
    FTopEdges.clear();
    if (FActiveEdges == nullptr) return true;
    struct TBeamScope {
        TClipper& Clipper;
        ~TBeamScope() {
            Clipper.FIntersectList.clear();
            Clipper.FSortedEdges = nullptr;
        }
    } beamScope{*this};
    bool neighboursApart = false;
    if (FTrackPairs) BuildIntersectListFromPairs(topY);
    else neighboursApart = BuildIntersectList(topY);
    NoteCrossingsInBeam(FIntersectList.size());
    if (FIntersectList.empty()) return true;
    if (neighboursApart) {
        // Crossings of neighbour pairs that share no edge stay between neighbours in any order: the list is
        // only put from the bottom of the beam up.
        SortCrossingsUpward();
    } else if (!FixupIntersectionOrder()) {
        return false;
    }
    ProcessIntersectList();
    return true;
}

bool TClipper::BuildIntersectList(std::int64_t topY) {
    if (FActiveEdges == nullptr) return true;
    // The walk brings every edge up to the top of the beam and notes the edges that end there, in list order,
    // for the top of the beam to visit only those. It holds the previous edge's X, which saves a load of
    // PrevInAEL and of that edge for each edge. Each neighbour pair out of order is noted as the crossing that the sort's first pass would find there;
    // pairs closer than one edge apart are not told apart from longer runs out of order, so they mark the beam
    // for the sort.
    const std::int64_t bottomY = FSweepY;
    std::ptrdiff_t index = 0;
    std::ptrdiff_t lastInversion = -3;
    bool isolated = true;
    const auto walk = [&](auto topX) {
        std::int64_t previousX = topX(*FActiveEdges, topY);
        FActiveEdges->Curr = TIntPoint{previousX, topY};
        if (FActiveEdges->Top.Y == topY) FTopEdges.push_back(FActiveEdges);
        for (TEdge* e = FActiveEdges->NextInAEL; e != nullptr; e = e->NextInAEL) {
            ++index;
            const std::int64_t x = topX(*e, topY);
            e->Curr = TIntPoint{x, topY};
            if (e->Top.Y == topY) FTopEdges.push_back(e);
            if (x < previousX) [[unlikely]] {
                isolated = isolated && index - lastInversion >= 3;
                lastInversion = index;
                FIntersectList.push_back(TIntersectNode{e->PrevInAEL, e, TIntPoint{}});
            }
            previousX = x;
        }
    };
    if (FCoordinateMagnitude < kTopXLowRange)
        walk([](const TEdge& e, std::int64_t y) { return TopXInLowRange(e, y); });
    else
        walk([](const TEdge& e, std::int64_t y) { return TopX(e, y); });
    // Most beams have no crossing; the sort below would find none either, and only touches are left to record.
    if (FIntersectList.empty() && !FStoreIntersection) return true;
    if (isolated && !FStoreIntersection) {
        // Pairs apart from each other, each in order once exchanged with its neighbours: the sort's first pass
        // exchanges exactly these, from the left, and its second finds the list sorted.
        bool sortedOnceExchanged = true;
        for (const TIntersectNode& node : FIntersectList) {
            const TEdge* before = node.Edge1->PrevInAEL;
            const TEdge* after = node.Edge2->NextInAEL;
            if ((before != nullptr && before->Curr.X > node.Edge2->Curr.X) ||
                (after != nullptr && node.Edge1->Curr.X > after->Curr.X)) {
                sortedOnceExchanged = false;
                break;
            }
        }
        if (sortedOnceExchanged) {
            for (TIntersectNode& node : FIntersectList) {
                TIntPoint pt = IntersectPoint(*node.Edge1, *node.Edge2, bottomY);
                if (pt.Y < topY) pt = TIntPoint{TopX(*node.Edge1, topY), topY};
                node.Pt = pt;
            }
            return true;
        }
    }
    FIntersectList.clear();
    if (!FStoreIntersection) {
        SortWholeList(topY);
        return false;
    }
    CopyAELToSEL();

    // Bubble sort by X at the top of the beam; every exchange is a crossing inside the beam. It also records
    // the touches of neighbours that meet at the top, pass by pass.
    bool isModified = true;
    while (isModified && FSortedEdges != nullptr) {
        isModified = false;
        TEdge* e = FSortedEdges;
        while (e->NextInSEL != nullptr) {
            TEdge* eNext = e->NextInSEL;
            if (e->Curr.X > eNext->Curr.X) {
                TIntPoint pt = IntersectPoint(*e, *eNext, bottomY);
                if (pt.Y < topY) pt = TIntPoint{TopX(*e, topY), topY};
                FIntersectList.push_back(TIntersectNode{e, eNext, pt});
                SwapPositionsInSEL(e, eNext);
                isModified = true;
            } else {
                if (FStoreIntersection && (e->PolyType != eNext->PolyType || FAllIntersection) &&
                    e->Curr.X == eNext->Curr.X)
                    StoreTouch(e, eNext);
                e = eNext;
            }
        }
        if (e->PrevInSEL == nullptr) break;
        e->PrevInSEL->NextInSEL = nullptr;
    }
    FSortedEdges = nullptr;
    return false;
}

// The bubble sort of the whole active list by X at the top of the beam, every exchange a crossing: the list as
// one block.
void TClipper::SortWholeList(std::int64_t topY) {
    FBlockEdges.clear();
    FBlockX.clear();
    for (TEdge* e = FActiveEdges; e != nullptr; e = e->NextInAEL) {
        FBlockEdges.push_back(e);
        FBlockX.push_back(e->Curr.X);
    }
    FPassNodes.clear();
    SortCrossingBlock(0, FBlockEdges.size(), topY);
    for (const TPassNode& node : FPassNodes) FIntersectList.push_back(node.Node);
}

// The bubble sort of one block (FBlockEdges and FBlockX from `begin` to `end`) by X at the top of the beam, as
// the sort of the whole list performs it there: every exchange is a crossing, noted with its pass. A pass
// compares only from one place before the previous pass's first exchange up to that pass's last exchange:
// before that place the block is as the previous pass left it, sorted, and from its last exchange on every
// edge lies right of all before it and in order, so the full passes would find nothing more to exchange.
void TClipper::SortCrossingBlock(std::size_t begin, std::size_t end, std::int64_t topY) {
    const std::int64_t bottomY = FSweepY;
    for (std::size_t pass = 0; end - begin > 1; ++pass) {
        std::size_t firstExchange = end;
        std::size_t lastExchange = begin;
        for (std::size_t i = begin; i + 1 < end; ++i) {
            if (FBlockX[i] <= FBlockX[i + 1]) continue;
            TEdge* e = FBlockEdges[i];
            TEdge* eNext = FBlockEdges[i + 1];
            TIntPoint pt = IntersectPoint(*e, *eNext, bottomY);
            if (pt.Y < topY) pt = TIntPoint{TopX(*e, topY), topY};
            FPassNodes.push_back(TPassNode{pass, TIntersectNode{e, eNext, pt}});
            std::swap(FBlockEdges[i], FBlockEdges[i + 1]);
            std::swap(FBlockX[i], FBlockX[i + 1]);
            firstExchange = std::min(firstExchange, i);
            lastExchange = i;
        }
        if (firstExchange == end) break;
        begin = firstExchange == 0 ? 0 : firstExchange - 1;
        end = lastExchange + 1;
    }
}

// Records where two edges that meet at the top of the beam without crossing touch: for collinear overlapping
// edges the ends of their overlap (unless both rings go on together beyond a shared end), otherwise every
// end of one edge that lies on the other's line.
void TClipper::StoreTouch(TEdge* e, TEdge* n) {
    if (e->Dx == n->Dx) {
        if (e->Bot == n->Bot) {
            if (GetAdjacentEdgeOtherEnd(e, e->Bot) != GetAdjacentEdgeOtherEnd(n, e->Bot)) StoreIntersectNode(e, n, e->Bot);
        } else {
            const TIntPoint coordinateWise{std::min(e->Bot.X, n->Bot.X), std::min(e->Bot.Y, n->Bot.Y)};
            StoreIntersectNode(e, n, OverlapEnd(e->Bot, *e, n->Bot, *n, coordinateWise));
        }
        if (e->Top == n->Top) {
            if (GetAdjacentEdgeOtherEnd(e, e->Top) != GetAdjacentEdgeOtherEnd(n, e->Top)) StoreIntersectNode(e, n, e->Top);
        } else {
            const TIntPoint coordinateWise{std::max(e->Top.X, n->Top.X), std::max(e->Top.Y, n->Top.Y)};
            StoreIntersectNode(e, n, OverlapEnd(e->Top, *e, n->Top, *n, coordinateWise));
        }
        return;
    }
    if (SlopesEqual(n->Bot, e->Top, n->Bot, e->Bot, FUse64BitRange)) StoreIntersectNode(e, n, n->Bot);
    else if (SlopesEqual(n->Top, e->Top, n->Top, e->Bot, FUse64BitRange)) StoreIntersectNode(e, n, n->Top);
    if (SlopesEqual(e->Bot, n->Top, e->Bot, n->Bot, FUse64BitRange)) StoreIntersectNode(e, n, e->Bot);
    else if (SlopesEqual(e->Top, n->Top, e->Top, n->Bot, FUse64BitRange)) StoreIntersectNode(e, n, e->Top);
}

void TClipper::SortCrossingsUpward() {
    if (FIntersectList.size() < 2) return;
    StableSort(FIntersectList, [](const TIntersectNode& a, const TIntersectNode& b) { return a.Pt.Y > b.Pt.Y; });
}

bool TClipper::FixupIntersectionOrder() {
    // Crossings are applied from the bottom of the beam up; each must then be between neighbours.
    if (FTrackPairs) CopyBlocksToSEL();
    else CopyAELToSEL();
    SortCrossingsUpward();
    const std::size_t count = FIntersectList.size();
    const auto edgesAdjacent = [](const TIntersectNode& node) {
        return node.Edge1->NextInSEL == node.Edge2 || node.Edge1->PrevInSEL == node.Edge2;
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (!edgesAdjacent(FIntersectList[i])) {
            std::size_t j = i + 1;
            while (j < count && !edgesAdjacent(FIntersectList[j])) ++j;
            if (j == count) return false;
            std::swap(FIntersectList[i], FIntersectList[j]);
        }
        SwapPositionsInSEL(FIntersectList[i].Edge1, FIntersectList[i].Edge2);
    }
    return true;
}

void TClipper::ProcessIntersectList() {
    for (const TIntersectNode& node : FIntersectList) {
        IntersectEdges(node.Edge1, node.Edge2, node.Pt);
        SwapPositionsInAEL(node.Edge1, node.Edge2);
    }
    FIntersectList.clear();
}

// Two edges meet at `pt`, e1 passing to the right of e2 above it: their winding counts change and output
// vertices, local minima or maxima of the result are emitted.
void TClipper::IntersectEdges(TEdge* e1, TEdge* e2, TIntPoint pt) {
    if (e1->WindDelta == 0 || e2->WindDelta == 0) {
        IntersectOpenEdges(e1, e2, pt);
        return;
    }
    const bool e1Contributing = e1->OutIdx >= 0;
    const bool e2Contributing = e2->OutIdx >= 0;

    if (e1->PolyType == e2->PolyType) {
        if (OwnFillType(*e1) == pftEvenOdd) {
            std::swap(e1->WindCnt, e2->WindCnt);
        } else {
            const int e1Cnt = CheckedAdd32(e1->WindCnt, e2->WindDelta);
            e1->WindCnt = e1Cnt == 0 ? CheckedSub32(0, e1->WindCnt) : e1Cnt;
            const int e2Cnt = CheckedSub32(e2->WindCnt, e1->WindDelta);
            e2->WindCnt = e2Cnt == 0 ? CheckedSub32(0, e2->WindCnt) : e2Cnt;
        }
    } else {
        if (OwnFillType(*e2) != pftEvenOdd) e1->WindCnt2 = CheckedAdd32(e1->WindCnt2, e2->WindDelta);
        else e1->WindCnt2 = e1->WindCnt2 == 0 ? 1 : 0;
        if (OwnFillType(*e1) != pftEvenOdd) e2->WindCnt2 = CheckedSub32(e2->WindCnt2, e1->WindDelta);
        else e2->WindCnt2 = e2->WindCnt2 == 0 ? 1 : 0;
    }

    // Effective counts under each edge's own and other fill rule.
    const auto effective = [](int count, TPolyFillType fillType) -> std::int64_t {
        if (fillType == pftPositive) return count;
        if (fillType == pftNegative) return -static_cast<std::int64_t>(count);
        return count < 0 ? -static_cast<std::int64_t>(count) : count;
    };
    const std::int64_t e1Wc = effective(e1->WindCnt, OwnFillType(*e1));
    const std::int64_t e2Wc = effective(e2->WindCnt, OwnFillType(*e2));
    const auto isZeroOrOne = [](std::int64_t w) { return w == 0 || w == 1; };
    const auto swapSidesAndIndexes = [this](TEdge* a, TEdge* b) {
        std::swap(a->Side, b->Side);
        const int aIdx = a->OutIdx;
        SetOutIdx(a, b->OutIdx);
        SetOutIdx(b, aIdx);
    };

    if (e1Contributing && e2Contributing) {
        if (!isZeroOrOne(e1Wc) || !isZeroOrOne(e2Wc) || (e1->PolyType != e2->PolyType && FClipType != ctXor)) {
            AddLocalMaxPoly(e1, e2, pt);
        } else {
            AddOutPt(e1, pt);
            AddOutPt(e2, pt);
            swapSidesAndIndexes(e1, e2);
        }
    } else if (e1Contributing) {
        if (isZeroOrOne(e2Wc)) {
            AddOutPt(e1, pt);
            swapSidesAndIndexes(e1, e2);
        }
    } else if (e2Contributing) {
        if (isZeroOrOne(e1Wc)) {
            AddOutPt(e2, pt);
            swapSidesAndIndexes(e1, e2);
        }
    } else if (isZeroOrOne(e1Wc) && isZeroOrOne(e2Wc)) {
        const std::int64_t e1Wc2 = effective(e1->WindCnt2, OtherFillType(*e1));
        const std::int64_t e2Wc2 = effective(e2->WindCnt2, OtherFillType(*e2));
        if (e1->PolyType != e2->PolyType) {
            AddLocalMinPoly(e1, e2, pt);
        } else if (e1Wc == 1 && e2Wc == 1) {
            switch (FClipType) {
                case ctIntersection:
                    if (e1Wc2 > 0 && e2Wc2 > 0) AddLocalMinPoly(e1, e2, pt);
                    break;
                case ctUnion:
                    if (e1Wc2 <= 0 && e2Wc2 <= 0) AddLocalMinPoly(e1, e2, pt);
                    break;
                case ctDifference:
                    if ((e1->PolyType == ptClip && e1Wc2 > 0 && e2Wc2 > 0) ||
                        (e1->PolyType == ptSubject && e1Wc2 <= 0 && e2Wc2 <= 0))
                        AddLocalMinPoly(e1, e2, pt);
                    break;
                case ctXor:
                    AddLocalMinPoly(e1, e2, pt);
                    break;
            }
        } else {
            std::swap(e1->Side, e2->Side);
        }
    }

    if (FStoreIntersection && !(e1->Bot == e2->Bot && e1->Top == e2->Top)) StoreIntersectNode(e1, e2, pt);
}

// A meeting in which at least one edge belongs to an open path: an open edge inside the other set's
// contributing region gets an output vertex there, and its output ends or starts. Nothing is recorded.
void TClipper::IntersectOpenEdges(TEdge* e1, TEdge* e2, const TIntPoint& pt) {
    const bool e1Contributing = e1->OutIdx >= 0;
    const bool e2Contributing = e2->OutIdx >= 0;
    if (e1->WindDelta == 0 && e2->WindDelta == 0) return;
    if (e1->PolyType == e2->PolyType && e1->WindDelta != e2->WindDelta && FClipType == ctUnion) {
        if (e1->WindDelta == 0) {
            if (e2Contributing) {
                AddOutPt(e1, pt);
                if (e1Contributing) SetOutIdx(e1, Unassigned);
            }
        } else if (e1Contributing) {
            AddOutPt(e2, pt);
            if (e2Contributing) SetOutIdx(e2, Unassigned);
        }
    } else if (e1->PolyType != e2->PolyType) {
        // An open edge is cut where it crosses the boundary of the other set's region; in a union only where
        // that boundary lies outside its own set's region, which covers the open edge on both sides.
        const auto cuts = [this](const TEdge& closed) {
            return BoundsOwnRegion(closed) && (FClipType != ctUnion || !CoveredByOtherSet(closed));
        };
        if (e1->WindDelta == 0 && cuts(*e2)) {
            AddOutPt(e1, pt);
            if (e1Contributing) SetOutIdx(e1, Unassigned);
        } else if (e2->WindDelta == 0 && cuts(*e1)) {
            AddOutPt(e2, pt);
            if (e2Contributing) SetOutIdx(e2, Unassigned);
        }
    }
}

}  // namespace vornalgo
