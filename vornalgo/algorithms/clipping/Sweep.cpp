// The sweep of the clipper: edges enter the active edge list at local minima, carry winding counts, pass
// horizontals and leave at maxima. Crossings inside a scanbeam are Intersections.cpp, output rings
// OutputRings.cpp.

#include <algorithm>
#include <cstdint>

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/EdgeLists.h"
#include "vornalgo/algorithms/clipping/HeightHeap.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/IntArith.h"

namespace vornalgo {

namespace {

bool IsMaxima(const TEdge* e, std::int64_t y) { return e != nullptr && e->Top.Y == y && e->NextInLML == nullptr; }

bool IsIntermediate(const TEdge* e, std::int64_t y) { return e->Top.Y == y && e->NextInLML != nullptr; }

// The partner that shares the top of the bound ending at `e`, or nullptr. An open path may run back over
// itself, so that its neighbour on the other side ends at the same point without meeting it there: only the
// neighbour that the bound meets at its top counts.
TEdge* GetMaximaPair(const TEdge* e) {
    if (e->WindDelta == 0) {
        TEdge* partner = e->TopMeetsNext ? e->Next : e->Prev;
        return partner->Top == e->Top && partner->NextInLML == nullptr ? partner : nullptr;
    }
    if (e->Next->Top == e->Top && e->Next->NextInLML == nullptr) return e->Next;
    if (e->Prev->Top == e->Top && e->Prev->NextInLML == nullptr) return e->Prev;
    return nullptr;
}

// The same, but nullptr when the partner is a skip edge or has left the active list without being horizontal.
TEdge* GetMaximaPairEx(const TEdge* e) {
    TEdge* result = GetMaximaPair(e);
    if (result != nullptr &&
        (result->OutIdx == Skip || (result->NextInAEL == result->PrevInAEL && !IsHorizontal(*result))))
        return nullptr;
    return result;
}

// True when `e2` goes before `e1` in the active edge list.
bool E2InsertsBeforeE1(const TEdge& e1, const TEdge& e2) {
    if (e2.Curr.X == e1.Curr.X) {
        if (e2.Top.Y > e1.Top.Y) return e2.Top.X < TopX(e1, e2.Top.Y);
        return e1.Top.X > TopX(e2, e1.Top.Y);
    }
    return e2.Curr.X < e1.Curr.X;
}

// True when the horizontal runs [seg1a, seg1b] and [seg2a, seg2b] overlap in more than a point.
bool HorzSegmentsOverlap(std::int64_t seg1a, std::int64_t seg1b, std::int64_t seg2a, std::int64_t seg2b) {
    if (seg1a > seg1b) std::swap(seg1a, seg1b);
    if (seg2a > seg2b) std::swap(seg2a, seg2b);
    return seg1a < seg2b && seg2a < seg1b;
}

void GetHorzDirection(const TEdge& horzEdge, TDirection& dir, std::int64_t& left, std::int64_t& right) {
    if (horzEdge.Bot.X < horzEdge.Top.X) {
        left = horzEdge.Bot.X;
        right = horzEdge.Top.X;
        dir = dLeftToRight;
    } else {
        left = horzEdge.Top.X;
        right = horzEdge.Bot.X;
        dir = dRightToLeft;
    }
}

TEdge* NextInDirection(const TEdge* e, TDirection dir) { return dir == dLeftToRight ? e->NextInAEL : e->PrevInAEL; }

// Whether a point of winding number `winding` (or, under pftEvenOdd, of parity `winding`) lies in the region.
bool CoversWinding(int winding, TPolyFillType fillType) {
    if (fillType == pftPositive) return winding > 0;
    if (fillType == pftNegative) return winding < 0;
    return winding != 0;
}

// Sign of a * b for winding values, without forming the product.
int ProductSign(int a, int b) { return ((a > 0) - (a < 0)) * ((b > 0) - (b < 0)); }

}  // namespace

void TClipper::InsertLocalMinimaIntoAEL(std::int64_t botY) {
    const int minima = LocalMinimaAt(botY);
    if (minima == 0) return;
    // Each new edge walks the active list to its place, its windings and its enclosing ring. With many minima
    // at one height that is quadratic, and while the sweep checks only pairs that may cross, one minimum's walks
    // cost more than its beam: then the minima run over an index of the list. A batch's own index lives for the
    // batch; the one built while the sweep checks pairs is kept up across the beams until the checks stop, and
    // built again when a batch comes or its blocks have worn.
    const bool batch = minima >= TActiveEdgeIndex::MinMinima;
    if (batch || (FTrackPairs && FActiveIndex.Worn(FActiveCount))) {
        // The index orders and searches the list by Curr.X, so edges that the sweep left behind are brought
        // up first; the build walks the whole list anyway.
        if (FTrackPairs)
            for (TEdge* e = FActiveEdges; e != nullptr; e = e->NextInAEL) SweepCurr(e);
        FActiveIndex.Build(FActiveEdges, batch ? minima : 0);
    }
    struct TIndexScope {
        TActiveEdgeIndex& Index;
        bool Keep;
        ~TIndexScope() {
            if (!Keep) Index.Clear();
        }
    } indexScope{FActiveIndex, FTrackPairs};
    const TLocalMinimum* locMin = nullptr;
    while (PopLocalMinima(botY, locMin)) {
        TEdge* lb = locMin->LeftBound;
        TEdge* rb = locMin->RightBound;
        TOutPt* op1 = nullptr;
        if (lb == nullptr) {
            InsertEdgeIntoAEL(rb, nullptr);
            NoteInserted(rb);
            SetWindingCount(*rb);
            if (IsContributing(*rb)) op1 = AddOutPt(rb, rb->Bot);
        } else if (rb == nullptr) {
            InsertEdgeIntoAEL(lb, nullptr);
            NoteInserted(lb);
            SetWindingCount(*lb);
            if (IsContributing(*lb)) op1 = AddOutPt(lb, lb->Bot);
            InsertScanbeam(lb->Top.Y);
        } else {
            InsertEdgeIntoAEL(lb, nullptr);
            InsertEdgeIntoAEL(rb, lb);
            NoteInserted(lb);
            NoteInserted(rb);
            SetWindingCount(*lb);
            rb->WindCnt = lb->WindCnt;
            rb->WindCnt2 = lb->WindCnt2;
            if (IsContributing(*lb)) op1 = AddLocalMinPoly(lb, rb, lb->Bot);
            InsertScanbeam(lb->Top.Y);
        }
        if (rb != nullptr) {
            if (IsHorizontal(*rb)) {
                AddEdgeToSEL(rb);
                if (rb->NextInLML != nullptr) InsertScanbeam(rb->NextInLML->Top.Y);
            } else {
                InsertScanbeam(rb->Top.Y);
            }
        }
        if (lb != nullptr && rb != nullptr) JoinNewMinimumToNeighbours(lb, rb, op1);
    }
}

// Joins a new minimum's output with horizontal runs and collinear neighbours, and lets its right bound pass
// the edges that lie between its two bounds.
void TClipper::JoinNewMinimumToNeighbours(TEdge* lb, TEdge* rb, TOutPt* op1) {
    if (op1 != nullptr && IsHorizontal(*rb) && !FGhostJoinList.empty() && rb->WindDelta != 0) {
        for (std::size_t i = 0; i < FGhostJoinList.size(); ++i) {
            const TJoin& ghost = FGhostJoinList[i];
            if (HorzSegmentsOverlap(ghost.OutPt1->Pt.X, ghost.OffPt.X, rb->Bot.X, rb->Top.X))
                AddJoin(ghost.OutPt1, op1, ghost.OffPt);
        }
    }
    TEdge* prev = lb->PrevInAEL;
    if (lb->OutIdx >= 0 && prev != nullptr && SweepCurr(prev).X == lb->Bot.X && prev->OutIdx >= 0 &&
        SlopesEqual(prev->Curr, prev->Top, lb->Curr, lb->Top, FUse64BitRange) && lb->WindDelta != 0 &&
        prev->WindDelta != 0) {
        TOutPt* op2 = AddOutPt(prev, lb->Bot);
        AddJoin(op1, op2, lb->Top);
    }
    if (lb->NextInAEL == rb) return;
    prev = rb->PrevInAEL;
    if (rb->OutIdx >= 0 && prev->OutIdx >= 0 &&
        SlopesEqual(SweepCurr(prev), prev->Top, rb->Curr, rb->Top, FUse64BitRange) &&
        rb->WindDelta != 0 && prev->WindDelta != 0) {
        TOutPt* op2 = AddOutPt(prev, rb->Bot);
        AddJoin(op1, op2, rb->Top);
    }
    // The right bound passes the edges between the bounds one at a time, as if it moved there from beside the
    // left bound: a ring that one of these crossings starts takes its hole state from the edges to its left,
    // and those must be the ones passed so far, not every edge up to the bound's final place.
    TEdge* const stop = rb->NextInAEL;
    const bool indexed = FActiveIndex.Live();
    if (indexed) FActiveIndex.Removing(rb);
    NoteMoved(rb->PrevInAEL);
    NoteMoved(stop);
    NoteMoved(lb);
    NoteMoved(rb);
    rb->PrevInAEL->NextInAEL = stop;
    if (stop != nullptr) stop->PrevInAEL = rb->PrevInAEL;
    rb->NextInAEL = lb->NextInAEL;
    rb->PrevInAEL = lb;
    lb->NextInAEL->PrevInAEL = rb;
    lb->NextInAEL = rb;
    if (indexed) FActiveIndex.Inserted(rb);
    while (rb->NextInAEL != stop) {
        TEdge* e = rb->NextInAEL;
        IntersectEdges(rb, e, lb->Curr);
        SwapPositionsInAEL(rb, e);
    }
}

void TClipper::InsertEdgeIntoAEL(TEdge* edge, TEdge* startEdge) {
    // In a list ordered by Curr.X the new edge goes after every edge with a smaller X: the walk may start at
    // the last of them.
    if (startEdge == nullptr && FActiveIndex.Live()) startEdge = FActiveIndex.LastLeftOf(edge->Curr.X, FSweepY);
    if (FActiveEdges == nullptr) {
        edge->PrevInAEL = nullptr;
        edge->NextInAEL = nullptr;
        FActiveEdges = edge;
    } else {
        LinkIntoAEL(edge, startEdge);
    }
    if (FActiveIndex.Live()) FActiveIndex.Inserted(edge);
    PrefetchSuccessor(*edge);
}

// Links `edge` into a non-empty active list after `startEdge` (nullptr: from the head) and every edge after it
// that the new edge does not go before.
void TClipper::LinkIntoAEL(TEdge* edge, TEdge* startEdge) {
    // The edges passed may have been left behind by the sweep (only while it tracks pairs). Where the new edge's
    // X lies outside the X range of such an edge's ends, so does it outside the edge's rounded X at any height,
    // and the position of the edge is not needed; otherwise it is brought up first.
    const auto insertsBefore = [this, edge](TEdge* e1) {
        if (e1->Curr.Y != FSweepY) {
            if (edge->Curr.X < std::min(e1->Bot.X, e1->Top.X)) return true;
            if (edge->Curr.X > std::max(e1->Bot.X, e1->Top.X)) return false;
            SweepCurr(e1);
        }
        return E2InsertsBeforeE1(*e1, *edge);
    };
    const bool tracking = FTrackPairs;
    if (startEdge == nullptr &&
        (tracking ? insertsBefore(FActiveEdges) : E2InsertsBeforeE1(*FActiveEdges, *edge))) {
        edge->PrevInAEL = nullptr;
        edge->NextInAEL = FActiveEdges;
        FActiveEdges->PrevInAEL = edge;
        FActiveEdges = edge;
        return;
    }
    if (startEdge == nullptr) startEdge = FActiveEdges;
    if (tracking) {
        while (startEdge->NextInAEL != nullptr && !insertsBefore(startEdge->NextInAEL))
            startEdge = startEdge->NextInAEL;
    } else {
        while (startEdge->NextInAEL != nullptr && !E2InsertsBeforeE1(*startEdge->NextInAEL, *edge))
            startEdge = startEdge->NextInAEL;
    }
    edge->NextInAEL = startEdge->NextInAEL;
    if (startEdge->NextInAEL != nullptr) startEdge->NextInAEL->PrevInAEL = edge;
    edge->PrevInAEL = startEdge;
    startEdge->NextInAEL = edge;
}

TPolyFillType TClipper::OwnFillType(const TEdge& edge) const {
    return edge.PolyType == ptSubject ? FSubjFillType : FClipFillType;
}

TPolyFillType TClipper::OtherFillType(const TEdge& edge) const {
    return edge.PolyType == ptSubject ? FClipFillType : FSubjFillType;
}

// WindCnt: the windings of the edge's own type to the left of its right side; WindCnt2: those of the other
// type. Both follow from the nearest closed edge of the same type to the left. An open edge has no windings of
// its own: its WindCnt is 1 where it may be output, 0 where a union covers it by its own set.
void TClipper::SetWindingCount(TEdge& edge) const {
    const bool indexed = FActiveIndex.Live();
    TEdge* e;
    if (indexed) {
        e = FActiveIndex.NearestClosedLeft(&edge);
    } else {
        e = edge.PrevInAEL;
        while (e != nullptr && (e->PolyType != edge.PolyType || e->WindDelta == 0)) e = e->PrevInAEL;
    }
    const TEdge* const left = e;
    if (edge.WindDelta == 0) {
        edge.WindCnt = FClipType == ctUnion && CoveredByOwnSet(edge, e) ? 0 : 1;
        edge.WindCnt2 = e == nullptr ? 0 : e->WindCnt2;
        e = e == nullptr ? FActiveEdges : e->NextInAEL;
    } else if (e == nullptr) {
        edge.WindCnt = edge.WindDelta;
        edge.WindCnt2 = 0;
        e = FActiveEdges;
    } else if (OwnFillType(edge) == pftEvenOdd) {
        edge.WindCnt = edge.WindDelta;
        edge.WindCnt2 = e->WindCnt2;
        e = e->NextInAEL;
    } else {
        if (ProductSign(e->WindCnt, e->WindDelta) < 0) {
            // e leads toward 0: the new edge lies outside e's polygon.
            if (!IsUnitWinding(e->WindCnt) && e->WindCnt != 0) {
                if (ProductSign(e->WindDelta, edge.WindDelta) < 0) edge.WindCnt = e->WindCnt;
                else edge.WindCnt = CheckedAdd32(e->WindCnt, edge.WindDelta);
            } else {
                edge.WindCnt = edge.WindDelta;
            }
        } else {
            if (ProductSign(e->WindDelta, edge.WindDelta) < 0) edge.WindCnt = e->WindCnt;
            else edge.WindCnt = CheckedAdd32(e->WindCnt, edge.WindDelta);
        }
        edge.WindCnt2 = e->WindCnt2;
        e = e->NextInAEL;
    }

    if (indexed) {
        // The same as the walks below: each closed edge between flips the parity, each edge adds its
        // WindDelta. The sum is bounded by the number of edges, so it fits in 32 bits.
        const TActiveEdgeIndex::TCounts between = FActiveIndex.Between(left, &edge);
        if (OtherFillType(edge) == pftEvenOdd) {
            const int flips = between.Closed[0] + between.Closed[1];
            if (flips % 2 == 1) edge.WindCnt2 = edge.WindCnt2 == 0 ? 1 : 0;
            else if (flips > 0) edge.WindCnt2 = edge.WindCnt2 == 0 ? 0 : 1;
        } else {
            edge.WindCnt2 = CheckedAdd32(edge.WindCnt2, static_cast<std::int32_t>(between.WindSum));
        }
    } else if (OtherFillType(edge) == pftEvenOdd) {
        for (; e != &edge; e = e->NextInAEL) {
            if (e->WindDelta != 0) edge.WindCnt2 = edge.WindCnt2 == 0 ? 1 : 0;
        }
    } else {
        for (; e != &edge; e = e->NextInAEL) edge.WindCnt2 = CheckedAdd32(edge.WindCnt2, e->WindDelta);
    }
}

// Whether the closed paths of the open edge's own set cover it under their fill rule; `left` is the nearest
// closed edge of that set to its left, or nullptr.
bool TClipper::CoveredByOwnSet(const TEdge& openEdge, const TEdge* left) const {
    if (left == nullptr) return false;
    if (OwnFillType(openEdge) == pftEvenOdd) {
        if (FActiveIndex.Live()) return FActiveIndex.Between(nullptr, left).Closed[left->PolyType] % 2 == 0;
        bool inside = true;
        for (const TEdge* e = left->PrevInAEL; e != nullptr; e = e->PrevInAEL) {
            if (e->PolyType == left->PolyType && e->WindDelta != 0) inside = !inside;
        }
        return inside;
    }
    // WindCnt of a closed edge is the winding on its side farther from 0, so the winding just right of it is
    // WindCnt where the count grows away from 0 to the right, and one step nearer 0 where it falls.
    const int winding = ProductSign(left->WindCnt, left->WindDelta) < 0 ? CheckedAdd32(left->WindCnt, left->WindDelta)
                                                                         : left->WindCnt;
    return CoversWinding(winding, OwnFillType(openEdge));
}

// Whether the closed edge is a boundary of its own set's region under that set's fill rule.
bool TClipper::BoundsOwnRegion(const TEdge& closedEdge) const {
    switch (OwnFillType(closedEdge)) {
        case pftEvenOdd: return true;
        case pftNonZero: return IsUnitWinding(closedEdge.WindCnt);
        case pftPositive: return closedEdge.WindCnt == 1;
        case pftNegative: return closedEdge.WindCnt == -1;
    }
    return false;
}

// Whether the other set's region covers the edge under that set's fill rule.
bool TClipper::CoveredByOtherSet(const TEdge& edge) const { return CoversWinding(edge.WindCnt2, OtherFillType(edge)); }

bool TClipper::IsContributing(const TEdge& edge) const {
    if (edge.WindDelta == 0 ? edge.WindCnt != 1 : !BoundsOwnRegion(edge)) return false;
    const bool insideOther = CoveredByOtherSet(edge);
    switch (FClipType) {
        case ctIntersection: return insideOther;
        case ctUnion: return !insideOther;
        case ctDifference: return edge.PolyType == ptSubject ? !insideOther : insideOther;
        case ctXor: return edge.WindDelta != 0 || !insideOther;
    }
    return false;
}

void TClipper::AddEdgeToSEL(TEdge* edge) {
    edge->PrevInSEL = nullptr;
    edge->NextInSEL = FSortedEdges;
    if (FSortedEdges != nullptr) FSortedEdges->PrevInSEL = edge;
    FSortedEdges = edge;
}

bool TClipper::PopEdgeFromSEL(TEdge*& edge) {
    if (FSortedEdges == nullptr) return false;
    edge = FSortedEdges;
    DeleteFromSEL(edge);
    return true;
}

void TClipper::DeleteFromSEL(TEdge* edge) { DeleteFromEdgeList<&TEdge::NextInSEL, &TEdge::PrevInSEL>(edge, FSortedEdges); }

void TClipper::CopyAELToSEL() {
    FSortedEdges = FActiveEdges;
    for (TEdge* e = FActiveEdges; e != nullptr; e = e->NextInAEL) {
        e->PrevInSEL = e->PrevInAEL;
        e->NextInSEL = e->NextInAEL;
    }
}

void TClipper::SwapPositionsInSEL(TEdge* edge1, TEdge* edge2) {
    SwapInEdgeList<&TEdge::NextInSEL, &TEdge::PrevInSEL>(edge1, edge2, FSortedEdges);
}

void TClipper::ProcessHorizontals() {
    if (FSortedEdges == nullptr) return;  // most beams have none
    FHorzRuns.Build(FSortedEdges);
    TEdge* horzEdge = nullptr;
    while (PopEdgeFromSEL(horzEdge)) {
        if (FHorzRuns.Active() && !FHorzRuns.Take(horzEdge)) FHorzRuns.Clear();
        ProcessHorizontal(horzEdge);
    }
    FHorzRuns.Clear();
}

// Moves a horizontal (and the horizontals that follow it in its bound) across the edges it meets, emitting
// output where it contributes, and finally hands it over to its successor or removes it at a maximum.
void TClipper::ProcessHorizontal(TEdge* horzEdge) {
    TDirection dir;
    std::int64_t horzLeft = 0;
    std::int64_t horzRight = 0;
    const bool isOpen = horzEdge->WindDelta == 0;
    GetHorzDirection(*horzEdge, dir, horzLeft, horzRight);

    TEdge* eLastHorz = horzEdge;
    while (eLastHorz->NextInLML != nullptr && IsHorizontal(*eLastHorz->NextInLML)) eLastHorz = eLastHorz->NextInLML;
    TEdge* eMaxPair = eLastHorz->NextInLML == nullptr ? GetMaximaPair(eLastHorz) : nullptr;

    // Cursor into the maxima of this scanbeam (strictly simple mode): the maxima the horizontal passes become
    // vertices of its output, so that touching rings can be cut apart there.
    std::ptrdiff_t maxIdx = -1;
    const auto maxCount = static_cast<std::ptrdiff_t>(FMaxima.size());
    if (maxCount > 0) {
        if (dir == dLeftToRight) {
            maxIdx = 0;
            while (maxIdx < maxCount && FMaxima[static_cast<std::size_t>(maxIdx)] <= horzEdge->Bot.X) ++maxIdx;
            if (maxIdx == maxCount || FMaxima[static_cast<std::size_t>(maxIdx)] >= eLastHorz->Top.X) maxIdx = -1;
        } else {
            maxIdx = 0;
            while (maxIdx + 1 < maxCount && FMaxima[static_cast<std::size_t>(maxIdx + 1)] < horzEdge->Bot.X) ++maxIdx;
            if (FMaxima[static_cast<std::size_t>(maxIdx)] <= eLastHorz->Top.X) maxIdx = -1;
        }
    }

    TOutPt* op1 = nullptr;
    for (;;) {
        const bool isLastHorz = horzEdge == eLastHorz;
        TEdge* e = NextInDirection(horzEdge, dir);
        while (e != nullptr) {
            SweepCurr(e);
            while (maxIdx >= 0) {
                const std::int64_t maxX = FMaxima[static_cast<std::size_t>(maxIdx)];
                if (dir == dLeftToRight ? maxX >= e->Curr.X : maxX <= e->Curr.X) break;
                if (horzEdge->OutIdx >= 0 && !isOpen) AddOutPt(horzEdge, TIntPoint{maxX, horzEdge->Bot.Y});
                maxIdx = dir == dLeftToRight ? (maxIdx + 1 < maxCount ? maxIdx + 1 : -1) : maxIdx - 1;
            }
            if ((dir == dLeftToRight && e->Curr.X > horzRight) || (dir == dRightToLeft && e->Curr.X < horzLeft)) break;
            // An edge at the horizontal's end that the next edge of the bound would cross is passed later.
            if (e->Curr.X == horzEdge->Top.X && horzEdge->NextInLML != nullptr && e->Dx < horzEdge->NextInLML->Dx) break;

            // An open edge is no boundary of a ring: passing it leaves no vertex on a closed horizontal.
            if (horzEdge->OutIdx >= 0 && !isOpen && e->WindDelta != 0) {
                op1 = AddOutPt(horzEdge, e->Curr);
                AddHorizontalJoins(horzEdge, op1);
                AddGhostJoin(op1, horzEdge->Bot);
            }
            if (e == eMaxPair && isLastHorz) {
                if (horzEdge->OutIdx >= 0) AddLocalMaxPoly(horzEdge, eMaxPair, horzEdge->Top);
                DeleteFromAEL(horzEdge);
                DeleteFromAEL(eMaxPair);
                return;
            }
            const TIntPoint pt{e->Curr.X, horzEdge->Curr.Y};
            if (dir == dLeftToRight) IntersectEdges(horzEdge, e, pt);
            else IntersectEdges(e, horzEdge, pt);
            TEdge* eNext = NextInDirection(e, dir);
            SwapPositionsInAEL(horzEdge, e);
            e = eNext;
        }
        if (horzEdge->NextInLML == nullptr || !IsHorizontal(*horzEdge->NextInLML)) break;
        UpdateEdgeIntoAEL(horzEdge);
        if (horzEdge->OutIdx >= 0) AddOutPt(horzEdge, horzEdge->Bot);
        GetHorzDirection(*horzEdge, dir, horzLeft, horzRight);
    }

    if (horzEdge->OutIdx >= 0 && op1 == nullptr) {
        op1 = GetLastOutPt(horzEdge);
        AddHorizontalJoins(horzEdge, op1);
        AddGhostJoin(op1, horzEdge->Top);
    }

    if (horzEdge->NextInLML == nullptr) {
        if (horzEdge->OutIdx >= 0) AddOutPt(horzEdge, horzEdge->Top);
        DeleteFromAEL(horzEdge);
        return;
    }
    if (horzEdge->OutIdx < 0) {
        UpdateEdgeIntoAEL(horzEdge);
        return;
    }
    op1 = AddOutPt(horzEdge, horzEdge->Top);
    UpdateEdgeIntoAEL(horzEdge);
    if (horzEdge->WindDelta == 0) return;
    // The edge that now continues the bound may run on along a contributing neighbour.
    for (TEdge* neighbour : {horzEdge->PrevInAEL, horzEdge->NextInAEL}) {
        if (neighbour != nullptr && SweepCurr(neighbour) == horzEdge->Bot && neighbour->WindDelta != 0 &&
            neighbour->OutIdx >= 0 && neighbour->Curr.Y > neighbour->Top.Y &&
            SlopesEqual(*horzEdge, *neighbour, FUse64BitRange)) {
            TOutPt* op2 = AddOutPt(neighbour, horzEdge->Bot);
            AddJoin(op1, op2, horzEdge->Top);
            return;
        }
    }
}

// Joins the horizontal's output at `op1` with the output of every waiting horizontal whose run overlaps it.
void TClipper::AddHorizontalJoins(TEdge* horzEdge, TOutPt* op1) {
    if (FHorzRuns.Active()) {
        FHorzRuns.Overlapping(std::min(horzEdge->Bot.X, horzEdge->Top.X), std::max(horzEdge->Bot.X, horzEdge->Top.X),
                              FHorzHits);
        for (TEdge* e : FHorzHits)
            if (e->OutIdx >= 0) AddJoin(GetLastOutPt(e), op1, e->Top);
        return;
    }
    for (TEdge* e = FSortedEdges; e != nullptr; e = e->NextInSEL) {
        if (e->OutIdx >= 0 && HorzSegmentsOverlap(horzEdge->Bot.X, horzEdge->Top.X, e->Bot.X, e->Top.X))
            AddJoin(GetLastOutPt(e), op1, e->Top);
    }
}

void TClipper::ProcessEdgesAtTopOfScanbeam(std::int64_t topY) {
    FSweepY = topY;
    if (FTrackPairs) {
        ProcessTopEvents(topY);
        return;
    }
    // BuildIntersectList brought every edge up to this height and noted those that end here; only strictly
    // simple output, which looks at every pair of neighbours meeting at the top, walks the whole list.
    if (!FStrictSimple) {
        VisitEndingEdges(topY, false);
        return;
    }
    TEdge* e = FActiveEdges;
    std::ptrdiff_t ends = 0;
    while (e != nullptr) {
        // Only an edge that ends here has more to do than pass the height, which BuildIntersectList did.
        if (e->Top.Y == topY) {
            ++ends;
            if (ProcessEdgeAtTop(e, topY)) continue;
        }
        // Two contributing edges meeting at the top of the beam touch there: a join cuts them apart later.
        TEdge* ePrev = e->PrevInAEL;
        if (e->OutIdx >= 0 && e->WindDelta != 0 && ePrev != nullptr && ePrev->OutIdx >= 0 &&
            ePrev->Curr.X == e->Curr.X && ePrev->WindDelta != 0) {
            const TIntPoint pt = e->Curr;
            TOutPt* op = AddOutPt(ePrev, pt);
            TOutPt* op2 = AddOutPt(e, pt);
            AddJoin(op, op2, pt);
        }
        e = e->NextInAEL;
    }

    NoteEndsInBeam(ends);
    ProcessHorizontals();
    FMaxima.clear();

    for (e = FActiveEdges; e != nullptr; e = e->NextInAEL) {
        if (IsIntermediate(e, topY)) ProcessIntermediateAtTop(e);
    }
}

// The first visit of an active edge at the top of the beam: a maximum is closed, an edge that goes on along a
// horizontal hands over to it. True when `e` was a maximum and has left the list; `e` then names the edge
// that the walk goes on with. Otherwise `e` is the edge now in its place, at the top of the beam.
// Inline: the walk over every edge calls it for each edge that ends in the beam.
[[gnu::always_inline]] inline bool TClipper::ProcessEdgeAtTop(TEdge*& e, std::int64_t topY) {
    bool isMaximaEdge = IsMaxima(e, topY);
    if (isMaximaEdge) {
        const TEdge* eMaxPair = GetMaximaPairEx(e);
        isMaximaEdge = eMaxPair == nullptr || !IsHorizontal(*eMaxPair);
    }
    if (isMaximaEdge) {
        if (FStrictSimple && e->WindDelta != 0) InsertMaxima(e->Top.X);
        TEdge* ePrev = e->PrevInAEL;
        DoMaxima(e);
        e = ePrev == nullptr ? FActiveEdges : ePrev->NextInAEL;
        return true;
    }
    if (IsIntermediate(e, topY) && IsHorizontal(*e->NextInLML)) {
        UpdateEdgeIntoAEL(e);
        if (e->OutIdx >= 0) AddOutPt(e, e->Bot);
        AddEdgeToSEL(e);
    } else if (FTrackPairs) {
        SweepCurr(e);
    } else {
        e->Curr.Y = topY;
    }
    return false;
}

// An edge that ends at the top of the beam where its bound goes on hands over to the next edge of the bound.
[[gnu::always_inline]] inline void TClipper::ProcessIntermediateAtTop(TEdge*& e) {
    TOutPt* op = e->OutIdx >= 0 ? AddOutPt(e, e->Top) : nullptr;
    UpdateEdgeIntoAEL(e);
    if (op != nullptr) JoinToCollinearNeighbour(e, op);
}

// The top of the beam when the sweep tracks its edges' tops: only the edges that end there are visited, in the
// order of the active list, as the full walk meets them; every other edge only passes the height.
void TClipper::ProcessTopEvents(std::int64_t topY) {
    FTopEdges.clear();
    while (!FTopEvents.empty() && FTopEvents.front().Y >= topY) {
        TEdge* e = FTopEvents.front().Edge;
        PopHeightHeap<TTopEvent, TTopEventHeight>(FTopEvents);
        if (e->Top.Y == topY && IsInAEL(e)) FTopEdges.push_back(e);
    }
    VisitEndingEdges(topY, true);
}

// The edges in FTopEdges, all ending at the top of the beam, visited in the order of the active list as the
// walk over every edge meets them. The running count of ends is that of the edges found ending (`tracked`),
// or, as the walk counts them, of those still active when their turn comes.
void TClipper::VisitEndingEdges(std::int64_t topY, bool tracked) {
    if (tracked) NoteEndsInBeam(static_cast<std::ptrdiff_t>(FTopEdges.size()));
    if (FTopEdges.empty()) {
        if (!tracked) NoteEndsInBeam(0);
        ProcessHorizontals();
        return;
    }
    SortInListOrder(FTopEdges);
    std::ptrdiff_t visits = 0;
    for (TEdge* e : FTopEdges) {
        if (!IsInAEL(e)) continue;
        ++visits;
        TEdge* visited = e;
        ProcessEdgeAtTop(visited, topY);
    }
    if (!tracked) NoteEndsInBeam(visits);
    ProcessHorizontals();
    for (TEdge* e : FTopEdges) {
        if (IsInAEL(e) && IsIntermediate(e, topY)) ProcessIntermediateAtTop(e);
    }
}

// Puts edges that all end at the sweep height into the order of the active list. That list is sorted by X
// there, so X orders them; edges at one X are put in list order by walking the run of edges at that X.
void TClipper::SortInListOrder(std::vector<TEdge*>& edges) {
    if (edges.size() < 2) return;
    std::sort(edges.begin(), edges.end(), [](const TEdge* a, const TEdge* b) { return a->Top.X < b->Top.X; });
    for (std::size_t first = 0; first < edges.size();) {
        std::size_t last = first + 1;
        const std::int64_t x = edges[first]->Top.X;
        while (last < edges.size() && edges[last]->Top.X == x) ++last;
        if (last - first > 1) {
            const std::uint32_t mark = NewMark();
            for (std::size_t i = first; i < last; ++i) edges[i]->Mark = mark;
            TEdge* run = edges[first];
            while (run->PrevInAEL != nullptr && SweepCurr(run->PrevInAEL).X == x) run = run->PrevInAEL;
            std::size_t next = first;
            for (; run != nullptr && next < last; run = run->NextInAEL) {
                if (run->Mark == mark) edges[next++] = run;
            }
            if (next != last) throw Exception("SortInListOrder error");
        }
        first = last;
    }
}

// When the edge that just took over a bound at `op` runs on along a contributing neighbour, the two outputs
// share that stretch: join them.
void TClipper::JoinToCollinearNeighbour(TEdge* e, TOutPt* op) {
    if (e->WindDelta == 0) return;
    for (TEdge* neighbour : {e->PrevInAEL, e->NextInAEL}) {
        // The position of a neighbour that the sweep left behind is brought up only for one that could join.
        if (neighbour != nullptr && neighbour->OutIdx >= 0 && neighbour->WindDelta != 0 &&
            SweepCurr(neighbour) == e->Bot && neighbour->Curr.Y > neighbour->Top.Y &&
            SlopesEqual(e->Curr, e->Top, neighbour->Curr, neighbour->Top, FUse64BitRange)) {
            TOutPt* op2 = AddOutPt(neighbour, e->Bot);
            AddJoin(op, op2, e->Top);
            return;
        }
    }
}

void TClipper::DoMaxima(TEdge* e) {
    TEdge* eMaxPair = GetMaximaPairEx(e);
    if (eMaxPair == nullptr) {
        if (e->OutIdx >= 0) AddOutPt(e, e->Top);
        DeleteFromAEL(e);
        return;
    }
    for (TEdge* eNext = e->NextInAEL; eNext != nullptr && eNext != eMaxPair; eNext = e->NextInAEL) {
        IntersectEdges(e, eNext, e->Top);
        SwapPositionsInAEL(e, eNext);
    }
    if (e->OutIdx == Unassigned && eMaxPair->OutIdx == Unassigned) {
        DeleteFromAEL(e);
        DeleteFromAEL(eMaxPair);
    } else if (e->OutIdx >= 0 && eMaxPair->OutIdx >= 0) {
        AddLocalMaxPoly(e, eMaxPair, e->Top);
        DeleteFromAEL(e);
        DeleteFromAEL(eMaxPair);
    } else if (e->WindDelta == 0) {
        const TIntPoint top = e->Top;
        for (TEdge* partner : {e, eMaxPair}) {
            if (partner->OutIdx >= 0) {
                AddOutPt(partner, top);
                SetOutIdx(partner, Unassigned);
            }
            DeleteFromAEL(partner);
        }
    } else {
        throw Exception("DoMaxima error");
    }
}

void TClipper::InsertMaxima(std::int64_t x) {
    const auto at = std::lower_bound(FMaxima.begin(), FMaxima.end(), x);
    if (at == FMaxima.end() || *at != x) FMaxima.insert(at, x);
}

}  // namespace vornalgo
