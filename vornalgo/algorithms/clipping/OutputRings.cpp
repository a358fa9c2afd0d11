// Output rings of the clipper: grown at both ends by the contributing edges, started at local minima, closed
// or merged at local maxima, and cleaned after the sweep.

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

TOutPt* TClipper::AddOutPt(TEdge* e, const TIntPoint& pt) {
    if (e->OutIdx < 0) {
        TOutRec* outRec = CreateOutRec();
        outRec->IsOpen = e->WindDelta == 0;
        TOutPt* newOp = NewOutPt();
        outRec->Pts = newOp;
        newOp->Idx = outRec->Idx;
        newOp->Pt = pt;
        newOp->Next = newOp;
        newOp->Prev = newOp;
        outRec->LowestPt = newOp;
        outRec->LowestCount = 1;
        if (!outRec->IsOpen) SetHoleState(e, outRec);
        SetOutIdx(e, outRec->Idx);
        return newOp;
    }
    TOutRec* outRec = FPolyOutList[static_cast<std::size_t>(e->OutIdx)];
    TOutPt* op = outRec->Pts;
    const bool toFront = e->Side == esLeft;
    if (toFront && pt == op->Pt) return op;
    if (!toFront && pt == op->Prev->Pt) return op->Prev;
    TOutPt* newOp = NewOutPt();
    newOp->Idx = outRec->Idx;
    newOp->Pt = pt;
    newOp->Next = op;
    newOp->Prev = op->Prev;
    newOp->Prev->Next = newOp;
    op->Prev = newOp;
    if (toFront) outRec->Pts = newOp;
    TrackLowest(*outRec, newOp);
    return newOp;
}

TOutPt* TClipper::AddLocalMinPoly(TEdge* e1, TEdge* e2, const TIntPoint& pt) {
    TOutPt* result;
    TEdge* e;
    TEdge* prevE;
    if (IsHorizontal(*e2) || e1->Dx > e2->Dx) {
        result = AddOutPt(e1, pt);
        SetOutIdx(e2, e1->OutIdx);
        e1->Side = esLeft;
        e2->Side = esRight;
        e = e1;
        prevE = e->PrevInAEL == e2 ? e2->PrevInAEL : e->PrevInAEL;
    } else {
        result = AddOutPt(e2, pt);
        SetOutIdx(e1, e2->OutIdx);
        e1->Side = esRight;
        e2->Side = esLeft;
        e = e2;
        prevE = e->PrevInAEL == e1 ? e1->PrevInAEL : e->PrevInAEL;
    }
    // A contributing neighbour that runs on along the new polygon's left side from the same point shares
    // that stretch with it.
    if (prevE != nullptr && prevE->OutIdx >= 0 && prevE->Top.Y < pt.Y && e->Top.Y < pt.Y) {
        const std::int64_t xPrev = TopX(*prevE, pt.Y);
        const std::int64_t xE = TopX(*e, pt.Y);
        if (xPrev == xE && e->WindDelta != 0 && prevE->WindDelta != 0 &&
            SlopesEqual(TIntPoint{xPrev, pt.Y}, prevE->Top, TIntPoint{xE, pt.Y}, e->Top, FUse64BitRange)) {
            TOutPt* outPt = AddOutPt(prevE, pt);
            AddJoin(result, outPt, e->Top);
        }
    }
    return result;
}

void TClipper::AddLocalMaxPoly(TEdge* e1, TEdge* e2, const TIntPoint& pt) {
    AddOutPt(e1, pt);
    if (e2->WindDelta == 0) AddOutPt(e2, pt);
    if (e1->OutIdx == e2->OutIdx) {
        SetOutIdx(e1, Unassigned);
        SetOutIdx(e2, Unassigned);
    } else if (e1->OutIdx < e2->OutIdx) {
        AppendPolygon(e1, e2);
    } else {
        AppendPolygon(e2, e1);
    }
}

// A new record is a hole when an odd number of output rings lie to the left of its edge; the innermost of
// them encloses it.
void TClipper::SetHoleState(const TEdge* e, TOutRec* outRec) {
    int candidate = -1;
    if (FActiveIndex.Live()) {
        candidate = FActiveIndex.EnclosingRing(e);
    } else {
        for (const TEdge* e2 = e->PrevInAEL; e2 != nullptr; e2 = e2->PrevInAEL) {
            if (e2->OutIdx < 0 || e2->WindDelta == 0) continue;
            if (candidate < 0) candidate = e2->OutIdx;
            else if (candidate == e2->OutIdx) candidate = -1;
        }
    }
    if (candidate < 0) {
        outRec->FirstLeft = nullptr;
        outRec->IsHole = false;
    } else {
        outRec->FirstLeft = FPolyOutList[static_cast<std::size_t>(candidate)];
        outRec->IsHole = !outRec->FirstLeft->IsHole;
    }
}

// Splices the ring of e2's record into e1's where their edges meet; e2's record is retired and points to the
// survivor.
void TClipper::AppendPolygon(TEdge* e1, TEdge* e2) {
    TOutRec* outRec1 = FPolyOutList[static_cast<std::size_t>(e1->OutIdx)];
    TOutRec* outRec2 = FPolyOutList[static_cast<std::size_t>(e2->OutIdx)];
    TOutRec* holeStateRec;
    if (OutRec1RightOfOutRec2(outRec1, outRec2)) holeStateRec = outRec2;
    else if (OutRec1RightOfOutRec2(outRec2, outRec1)) holeStateRec = outRec1;
    else holeStateRec = GetLowermostRec(outRec1, outRec2);

    TOutPt* p1Lft = outRec1->Pts;
    TOutPt* p1Rt = p1Lft->Prev;
    TOutPt* p2Lft = outRec2->Pts;
    TOutPt* p2Rt = p2Lft->Prev;
    if (e1->Side == esLeft) {
        if (e2->Side == esLeft) {
            ReversePolyPtLinks(p2Lft);
            p2Lft->Next = p1Lft;
            p1Lft->Prev = p2Lft;
            p1Rt->Next = p2Rt;
            p2Rt->Prev = p1Rt;
            outRec1->Pts = p2Rt;
        } else {
            p2Rt->Next = p1Lft;
            p1Lft->Prev = p2Rt;
            p2Lft->Prev = p1Rt;
            p1Rt->Next = p2Lft;
            outRec1->Pts = p2Lft;
        }
    } else if (e2->Side == esRight) {
        ReversePolyPtLinks(p2Lft);
        p1Rt->Next = p2Rt;
        p2Rt->Prev = p1Rt;
        p2Lft->Next = p1Lft;
        p1Lft->Prev = p2Lft;
    } else {
        p1Rt->Next = p2Lft;
        p2Lft->Prev = p1Rt;
        p1Lft->Prev = p2Rt;
        p2Rt->Next = p1Lft;
    }

    outRec1->BottomPt = nullptr;
    MergeLowest(*outRec1, *outRec2);
    outRec2->LowestCount = 0;
    if (holeStateRec == outRec2) {
        if (outRec2->FirstLeft != outRec1) outRec1->FirstLeft = outRec2->FirstLeft;
        outRec1->IsHole = outRec2->IsHole;
    }
    outRec2->Pts = nullptr;
    outRec2->BottomPt = nullptr;
    outRec2->FirstLeft = outRec1;

    const int okIdx = e1->OutIdx;
    const int obsoleteIdx = e2->OutIdx;
    SetOutIdx(e1, Unassigned);
    SetOutIdx(e2, Unassigned);
    if (TEdge* e = OtherBoundOf(e2, obsoleteIdx); e != nullptr) {
        SetOutIdx(e, okIdx);
        e->Side = e1->Side;
    }
    outRec2->Idx = outRec1->Idx;
}

// The active edge other than `bound` that carries `idx`. A record is carried by at most two active edges, its
// two bounds (an open path's by one), so once `bound` has let go of it at most one edge still carries it, and
// walking out from `bound` both ways finds it after as many steps as lie between the two, where a walk from the
// list's head would pass every edge to its left.
TEdge* TClipper::OtherBoundOf(const TEdge* bound, int idx) const {
    TEdge* left = bound->PrevInAEL;
    TEdge* right = bound->NextInAEL;
    while (left != nullptr || right != nullptr) {
        if (left != nullptr) {
            if (left->OutIdx == idx) return left;
            left = left->PrevInAEL;
        }
        if (right != nullptr) {
            if (right->OutIdx == idx) return right;
            right = right->NextInAEL;
        }
    }
    return nullptr;
}

TOutRec* TClipper::GetOutRec(int idx) const {
    TOutRec* outRec = FPolyOutList[static_cast<std::size_t>(idx)];
    std::size_t steps = 0;
    while (outRec != FPolyOutList[static_cast<std::size_t>(outRec->Idx)]) {
        VORNALGO_ASSERT(++steps <= FPolyOutList.size());
        outRec = FPolyOutList[static_cast<std::size_t>(outRec->Idx)];
    }
    return outRec;
}

TOutPt* TClipper::GetLastOutPt(const TEdge* e) const {
    TOutRec* outRec = FPolyOutList[static_cast<std::size_t>(e->OutIdx)];
    return e->Side == esLeft ? outRec->Pts : outRec->Pts->Prev;
}

// True when outRec2 encloses outRec1 along the FirstLeft chain. The chains are trees; the walk is bounded so
// that a broken chain fails the run instead of looping.
bool TClipper::OutRec1RightOfOutRec2(const TOutRec* outRec1, const TOutRec* outRec2) const {
    std::size_t steps = 0;
    do {
        VORNALGO_ASSERT(++steps <= FPolyOutList.size() + 1);
        outRec1 = outRec1->FirstLeft;
        if (outRec1 == outRec2) return true;
    } while (outRec1 != nullptr);
    return false;
}

// Removes repeated points, and collinear points unless they are kept (PreserveCollinear or StrictlySimple)
// and lie between their neighbours; spikes always go. A ring left with fewer than 3 points is discarded.
// The walk ends with a full round without removals, from the point kept last, so it counts the ring as well,
// and with `walk` it appends that round's points to it (the ring from its new Pts along Next) and writes the
// record's index into them.
void TClipper::FixupOutPolygon(TOutRec& outRec, TLargeVector<TOutPt*>* walk) {
    TOutPt* lastOK = nullptr;
    int kept = 0;  // points passed since lastOK
    const std::size_t walkBegin = walk != nullptr ? walk->size() : 0;
    outRec.BottomPt = nullptr;
    TOutPt* pp = outRec.Pts;
    const bool preserveCol = FPreserveCollinear || FStrictSimple;
    for (;;) {
        if (pp->Prev == pp || pp->Prev == pp->Next) {
            outRec.Pts = nullptr;
            if (walk != nullptr) walk->resize(walkBegin);
            return;
        }
        if (pp->Pt == pp->Next->Pt || pp->Pt == pp->Prev->Pt ||
            (SlopesEqual(pp->Prev->Pt, pp->Pt, pp->Next->Pt, FUse64BitRange) &&
             (!preserveCol || !Pt2IsBetweenPt1AndPt3(pp->Prev->Pt, pp->Pt, pp->Next->Pt)))) {
            lastOK = nullptr;
            pp->Prev->Next = pp->Next;
            pp->Next->Prev = pp->Prev;
            pp = pp->Prev;
        } else if (pp == lastOK) {
            break;
        } else {
            if (lastOK == nullptr) {
                lastOK = pp;
                kept = 0;
                if (walk != nullptr) walk->resize(walkBegin);
            }
            ++kept;
            if (walk != nullptr) {
                pp->Idx = outRec.Idx;
                walk->push_back(pp);
            }
            pp = pp->Next;
        }
    }
    outRec.Pts = pp;
    outRec.CleanCount = kept;
}

// Removes consecutive repeated points of a polyline; one left alone discards it.
void TClipper::FixupOutPolyline(TOutRec& outRec) {
    TOutPt* pp = outRec.Pts;
    TOutPt* lastPP = pp->Prev;
    while (pp != lastPP) {
        pp = pp->Next;
        if (pp->Pt == pp->Prev->Pt) {
            if (pp == lastPP) lastPP = pp->Prev;
            TOutPt* tmpPP = pp->Prev;
            tmpPP->Next = pp->Next;
            pp->Next->Prev = tmpPP;
            pp = tmpPP;
        }
    }
    if (pp == pp->Prev) outRec.Pts = nullptr;
}

void TClipper::AddJoin(TOutPt* op1, TOutPt* op2, const TIntPoint& offPt) { FJoinList.push_back(TJoin{op1, op2, offPt}); }

void TClipper::AddGhostJoin(TOutPt* op, const TIntPoint& offPt) {
    FGhostJoinList.push_back(TJoin{op, nullptr, offPt});
}

TOutPt* TClipper::DupOutPt(TOutPt* outPt, bool insertAfter) {
    TOutPt* result = NewOutPt();
    result->Pt = outPt->Pt;
    result->Idx = outPt->Idx;
    if (insertAfter) {
        result->Next = outPt->Next;
        result->Prev = outPt;
        outPt->Next->Prev = result;
        outPt->Next = result;
    } else {
        result->Prev = outPt->Prev;
        result->Next = outPt;
        outPt->Prev->Next = result;
        outPt->Prev = result;
    }
    return result;
}

}  // namespace vornalgo
