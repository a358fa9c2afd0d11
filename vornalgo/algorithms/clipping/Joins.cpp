// After the sweep: rings that share a collinear stretch of boundary are spliced into one, and a ring that meets
// itself is cut in two. The hole state and enclosing record of every ring involved are kept right.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vornalgo/algorithms/clipping/Clipper.h"

namespace vornalgo {

namespace {

// The overlap [left, right] of the intervals a and b; true when it is longer than a point.
bool GetOverlap(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2, std::int64_t& left,
                std::int64_t& right) {
    if (a1 > a2) std::swap(a1, a2);
    if (b1 > b2) std::swap(b1, b2);
    left = std::max(a1, b1);
    right = std::min(a2, b2);
    return left < right;
}

// The first point after `op` along the ring (Next or Prev) at another location than `pt`, or `op` itself.
template <TOutPt* TOutPt::*Step>
TOutPt* NextAtOtherPoint(TOutPt* op, const TIntPoint& pt) {
    TOutPt* result = op->*Step;
    while (result != op && result->Pt == pt) result = result->*Step;
    return result;
}

// Relinks two pairs of points: op1 with op2 and op1b with op2b, op1 following op2 when `op1Follows`.
void LinkPairs(TOutPt* op1, TOutPt* op2, TOutPt* op1b, TOutPt* op2b, bool op1Follows) {
    if (op1Follows) {
        op1->Prev = op2;
        op2->Next = op1;
        op1b->Next = op2b;
        op2b->Prev = op1b;
    } else {
        op1->Next = op2;
        op2->Prev = op1;
        op1b->Prev = op2b;
        op2b->Next = op1b;
    }
}

// How many times the horizontal run from `first` to `last` along Next reaches x: the number of its stretches
// that run one way in X (a run can double back on itself as a zero-width spike) whose span holds x.
int RunPassesOf(const TOutPt* first, const TOutPt* last, std::int64_t x) {
    int passes = 0;
    std::int64_t lo = first->Pt.X;
    std::int64_t hi = first->Pt.X;
    int dir = 0;
    for (const TOutPt* op = first; op != last; op = op->Next) {
        const std::int64_t from = op->Pt.X;
        const std::int64_t to = op->Next->Pt.X;
        const int step = (to > from) - (to < from);
        if (step == 0) continue;
        if (dir != 0 && step != dir) {
            passes += lo <= x && x <= hi;
            lo = hi = from;
        }
        dir = step;
        lo = std::min(lo, to);
        hi = std::max(hi, to);
    }
    return passes + (lo <= x && x <= hi);
}

}  // namespace

void TClipper::JoinCommonEdges() {
    for (TJoin& join : FJoinList) {
        TOutRec* outRec1 = GetOutRec(join.OutPt1->Idx);
        TOutRec* outRec2 = GetOutRec(join.OutPt2->Idx);
        if (outRec1->Pts == nullptr || outRec2->Pts == nullptr) continue;
        if (outRec1->IsOpen || outRec2->IsOpen) continue;

        // The record whose hole state the joined ring takes, chosen before the rings change.
        TOutRec* holeStateRec;
        if (outRec1 == outRec2) holeStateRec = outRec1;
        else if (OutRec1RightOfOutRec2(outRec1, outRec2)) holeStateRec = outRec2;
        else if (OutRec1RightOfOutRec2(outRec2, outRec1)) holeStateRec = outRec1;
        else holeStateRec = GetLowermostRec(outRec1, outRec2);

        if (!JoinPoints(join, outRec1, outRec2)) continue;

        if (outRec1 == outRec2) {
            // The join cut one ring into two.
            outRec1->Pts = join.OutPt1;
            outRec1->BottomPt = nullptr;
            outRec2 = CreateOutRec();
            outRec2->Pts = join.OutPt2;
            UpdateOutPtIdxs(*outRec2);
            SetSplitRingStates(outRec1, outRec2, true);
        } else {
            // The join merged outRec2 into outRec1.
            outRec2->Pts = nullptr;
            outRec2->BottomPt = nullptr;
            outRec2->Idx = outRec1->Idx;
            outRec1->IsHole = holeStateRec->IsHole;
            // After the cuts of strict joins the enclosing records that chose the record above can be stale,
            // and a wrong choice turns the joined ring against its area. The joined ring keeps the orientation
            // of both rings, so its area decides.
            if (FStrictSimple) {
                const double area = OutPtsArea(outRec1->Pts);
                if (area != 0.0) outRec1->IsHole = area < 0.0;
            }
            if (holeStateRec == outRec2) outRec1->FirstLeft = outRec2->FirstLeft;
            outRec2->FirstLeft = outRec1;
        }
    }
}

// Hole states after outRec1's ring was cut and outRec2 took one part: a part inside the other is a hole of it
// (or its outline), separate parts share the enclosing record. With `fixOrientation` the inner part is turned
// to the orientation of its new state.
void TClipper::SetSplitRingStates(TOutRec* outRec1, TOutRec* outRec2, bool fixOrientation) {
    const auto orient = [&](TOutRec* outRec) {
        if (fixOrientation && outRec->IsHole == (OutPtsArea(outRec->Pts) > 0.0))
            ReversePolyPtLinks(outRec->Pts);
    };
    // A join cuts a ring that the clean-up has not reached yet, and zero-width tails on it can fool a test of
    // its points. The two pieces of one oriented ring lie side by side when they run the same way round, and
    // one inside the other when they run opposite ways, the smaller inside; tails do not change that. The cuts
    // of the strictly simple pass come after the clean-up, and pieces without area, are placed by their points.
    const double area1 = OutPtsArea(outRec1->Pts);
    const double area2 = OutPtsArea(outRec2->Pts);
    bool inside2 = false;  // outRec2 lies inside outRec1
    bool inside1 = false;  // outRec1 lies inside outRec2
    if (fixOrientation && area1 != 0.0 && area2 != 0.0) {
        if ((area1 > 0.0) != (area2 > 0.0)) {
            inside2 = std::fabs(area2) < std::fabs(area1);
            inside1 = !inside2;
        }
    } else {
        inside2 = Poly2ContainsPoly1(outRec2->Pts, outRec1->Pts);
        inside1 = !inside2 && Poly2ContainsPoly1(outRec1->Pts, outRec2->Pts);
    }
    if (inside2) {
        outRec2->IsHole = !outRec1->IsHole;
        outRec2->FirstLeft = outRec1;
        orient(outRec2);
    } else if (inside1) {
        outRec2->IsHole = outRec1->IsHole;
        outRec1->IsHole = !outRec2->IsHole;
        outRec2->FirstLeft = outRec1->FirstLeft;
        outRec1->FirstLeft = outRec2;
        orient(outRec1);
    } else {
        outRec2->IsHole = outRec1->IsHole;
        outRec2->FirstLeft = outRec1->FirstLeft;
    }
}

// Splices or cuts the rings at the join. Three kinds: two rings touching at one vertex (strictly simple), a
// shared stretch of a horizontal line, and a shared stretch of a sloped line whose lower end is the join's
// point.
bool TClipper::JoinPoints(TJoin& join, TOutRec* outRec1, TOutRec* outRec2) {
    TOutPt* op1 = join.OutPt1;
    TOutPt* op2 = join.OutPt2;
    TOutPt* op1b;
    TOutPt* op2b;
    const bool isHorizontal = join.OutPt1->Pt.Y == join.OffPt.Y;

    if (isHorizontal && join.OffPt == join.OutPt1->Pt && join.OffPt == join.OutPt2->Pt) {
        if (outRec1 != outRec2) return false;
        op1b = NextAtOtherPoint<&TOutPt::Next>(op1, join.OffPt);
        const bool reverse1 = op1b->Pt.Y > join.OffPt.Y;
        op2b = NextAtOtherPoint<&TOutPt::Next>(op2, join.OffPt);
        const bool reverse2 = op2b->Pt.Y > join.OffPt.Y;
        if (reverse1 == reverse2) return false;
        join.OutPt1 = op1;
        join.OutPt2 = SpliceAt(op1, op2, reverse1);
        return true;
    }

    if (isHorizontal) {
        // Widen both joins to the full horizontal runs they lie on.
        op1b = op1;
        while (op1->Prev->Pt.Y == op1->Pt.Y && op1->Prev != op1b && op1->Prev != op2) op1 = op1->Prev;
        while (op1b->Next->Pt.Y == op1b->Pt.Y && op1b->Next != op1 && op1b->Next != op2) op1b = op1b->Next;
        if (op1b->Next == op1 || op1b->Next == op2) return false;  // a flat ring
        op2b = op2;
        while (op2->Prev->Pt.Y == op2->Pt.Y && op2->Prev != op2b && op2->Prev != op1b) op2 = op2->Prev;
        while (op2b->Next->Pt.Y == op2b->Pt.Y && op2b->Next != op2 && op2b->Next != op1) op2b = op2b->Next;
        if (op2b->Next == op2 || op2b->Next == op1) return false;

        std::int64_t left = 0;
        std::int64_t right = 0;
        if (!GetOverlap(op1->Pt.X, op1b->Pt.X, op2->Pt.X, op2b->Pt.X, left, right)) return false;
        const auto inOverlap = [&](const TOutPt* op) { return op->Pt.X >= left && op->Pt.X <= right; };
        TIntPoint pt;
        bool discardLeftSide;
        if (inOverlap(op1)) {
            pt = op1->Pt;
            discardLeftSide = op1->Pt.X > op1b->Pt.X;
        } else if (inOverlap(op2)) {
            pt = op2->Pt;
            discardLeftSide = op2->Pt.X > op2b->Pt.X;
        } else if (inOverlap(op1b)) {
            pt = op1b->Pt;
            discardLeftSide = op1b->Pt.X > op1->Pt.X;
        } else {
            pt = op2b->Pt;
            discardLeftSide = op2b->Pt.X > op2->Pt.X;
        }
        // A run that doubles back and reaches the splice point twice would be cut on the wrong stretch, and the
        // joined ring would cross its own spike; such rings stay apart and only touch along the line.
        if (RunPassesOf(op1, op1b, pt.X) > 1 || RunPassesOf(op2, op2b, pt.X) > 1) return false;
        if (!JoinHorz(op1, op1b, op2, op2b, pt, discardLeftSide)) return false;
        join.OutPt1 = op1;
        join.OutPt2 = op2;
        return true;
    }

    // A sloped overlap: each ring leaves the join's point upward along the shared line, one way or the other.
    op1b = NextAtOtherPoint<&TOutPt::Next>(op1, op1->Pt);
    const bool reverse1 = op1b->Pt.Y > op1->Pt.Y || !SlopesEqual(op1->Pt, op1b->Pt, join.OffPt, FUse64BitRange);
    if (reverse1) {
        op1b = NextAtOtherPoint<&TOutPt::Prev>(op1, op1->Pt);
        if (op1b->Pt.Y > op1->Pt.Y || !SlopesEqual(op1->Pt, op1b->Pt, join.OffPt, FUse64BitRange)) return false;
    }
    op2b = NextAtOtherPoint<&TOutPt::Next>(op2, op2->Pt);
    const bool reverse2 = op2b->Pt.Y > op2->Pt.Y || !SlopesEqual(op2->Pt, op2b->Pt, join.OffPt, FUse64BitRange);
    if (reverse2) {
        op2b = NextAtOtherPoint<&TOutPt::Prev>(op2, op2->Pt);
        if (op2b->Pt.Y > op2->Pt.Y || !SlopesEqual(op2->Pt, op2b->Pt, join.OffPt, FUse64BitRange)) return false;
    }
    if (op1b == op1 || op2b == op2 || op1b == op2b || (outRec1 == outRec2 && reverse1 == reverse2)) return false;

    join.OutPt1 = op1;
    join.OutPt2 = SpliceAt(op1, op2, reverse1);
    return true;
}

// Doubles op1 and op2 and relinks the four points so that op1 continues into op2 and the copies into each
// other (op1 follows op2 when `op1Follows`): two rings become one, or one ring two. Returns op1's copy.
TOutPt* TClipper::SpliceAt(TOutPt* op1, TOutPt* op2, bool op1Follows) {
    TOutPt* op1b = DupOutPt(op1, !op1Follows);
    TOutPt* op2b = DupOutPt(op2, op1Follows);
    LinkPairs(op1, op2, op1b, op2b, op1Follows);
    return op1b;
}

// Splices two horizontal runs that run opposite ways and overlap, at `pt`.
bool TClipper::JoinHorz(TOutPt* op1, TOutPt* op1b, TOutPt* op2, TOutPt* op2b, const TIntPoint& pt,
                        bool discardLeft) {
    const TDirection dir1 = op1->Pt.X > op1b->Pt.X ? dRightToLeft : dLeftToRight;
    const TDirection dir2 = op2->Pt.X > op2b->Pt.X ? dRightToLeft : dLeftToRight;
    if (dir1 == dir2) return false;

    // Moves `op` along its run to `pt` and doubles it there; `opb` becomes the copy.
    const auto cutRunAt = [&](TOutPt*& op, TOutPt*& opb, TDirection dir) {
        const bool leftToRight = dir == dLeftToRight;
        const auto towardPt = [&](const TOutPt* p) {
            const std::int64_t x = p->Next->Pt.X;
            return leftToRight ? x <= pt.X && x >= p->Pt.X : x >= pt.X && x <= p->Pt.X;
        };
        while (towardPt(op) && op->Next->Pt.Y == pt.Y) op = op->Next;
        if (discardLeft == leftToRight && op->Pt.X != pt.X) op = op->Next;
        const bool insertAfter = discardLeft != leftToRight;
        opb = DupOutPt(op, insertAfter);
        if (opb->Pt != pt) {
            op = opb;
            op->Pt = pt;
            opb = DupOutPt(op, insertAfter);
        }
    };
    cutRunAt(op1, op1b, dir1);
    cutRunAt(op2, op2b, dir2);
    LinkPairs(op1, op2, op1b, op2b, (dir1 == dLeftToRight) == discardLeft);
    return true;
}

}  // namespace vornalgo
