#include "vornalgo/algorithms/clipping/OutRec.h"

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/clipping/PointInRing.h"
#include "vornalgo/algorithms/clipping/RingArea.h"

namespace vornalgo {

namespace {

// |Dx| from `from` to the first point beyond it along the ring (Next or Prev) at another location.
template <TOutPt* TOutPt::*Step>
double AbsDxToNeighbour(const TOutPt* from) {
    const TOutPt* p = from->*Step;
    while (p->Pt == from->Pt && p != from) p = p->*Step;
    return std::fabs(GetDx(from->Pt, p->Pt));
}

}  // namespace

int PointCount(const TOutPt* pts) {
    if (pts == nullptr) return 0;
    int result = 0;
    const TOutPt* p = pts;
    do {
        ++result;
        p = p->Next;
    } while (p != pts);
    return result;
}

double OutPtsArea(const TOutPt* pts) {
    if (pts == nullptr) return 0.0;
    TRingArea area(pts->Pt);
    const TOutPt* op = pts;
    do {
        area.AddEdge(op->Pt, op->Prev->Pt);  // results list a ring against its Next order
        op = op->Next;
    } while (op != pts);
    return area.Area();
}

int PointInOutPts(const TIntPoint& pt, const TOutPt* pts) {
    int inside = 0;
    const TOutPt* op = pts;
    do {
        if (!CountRingCrossing(pt, op->Pt, op->Next->Pt, inside)) return -1;
        op = op->Next;
    } while (op != pts);
    return inside;
}

namespace {

// The crossing count of the midpoint of a -> b against ring `pts`, taken in doubled coordinates so that it is
// exact; -1 on the boundary or when doubling could leave 64 bits (coordinates beyond 2^61).
int MidpointInOutPts(const TIntPoint& a, const TIntPoint& b, const TOutPt* pts) {
    constexpr std::int64_t kDoublable = std::int64_t{1} << 61;
    const auto fits = [](const TIntPoint& p) { return p.X > -kDoublable && p.X < kDoublable && p.Y > -kDoublable && p.Y < kDoublable; };
    if (!fits(a) || !fits(b)) return -1;
    const TIntPoint mid{a.X + b.X, a.Y + b.Y};
    int inside = 0;
    const TOutPt* op = pts;
    do {
        if (!fits(op->Pt) || !fits(op->Next->Pt)) return -1;
        const TIntPoint ip{2 * op->Pt.X, 2 * op->Pt.Y};
        const TIntPoint ipNext{2 * op->Next->Pt.X, 2 * op->Next->Pt.Y};
        if (!CountRingCrossing(mid, ip, ipNext, inside)) return -1;
        op = op->Next;
    } while (op != pts);
    return inside;
}

}  // namespace

bool Poly2ContainsPoly1(const TOutPt* ring1, const TOutPt* ring2) {
    const TOutPt* op = ring1;
    do {
        const int where = PointInOutPts(op->Pt, ring2);
        if (where >= 0) return where > 0;
        op = op->Next;
    } while (op != ring1);
    // Every vertex lies on ring2, as when a ring touches the other at each of its corners: a point inside one
    // of ring1's edges decides. Without one, ring1 runs along ring2 and counts as inside.
    op = ring1;
    do {
        const int where = MidpointInOutPts(op->Pt, op->Next->Pt, ring2);
        if (where >= 0) return where > 0;
        op = op->Next;
    } while (op != ring1);
    return true;
}

void UpdateOutPtIdxs(TOutRec& outRec) {
    TOutPt* op = outRec.Pts;
    do {
        op->Idx = outRec.Idx;
        op = op->Prev;
    } while (op != outRec.Pts);
}

void ReversePolyPtLinks(TOutPt* pts) {
    if (pts == nullptr) return;
    TOutPt* pp = pts;
    do {
        std::swap(pp->Next, pp->Prev);
        pp = pp->Prev;
    } while (pp != pts);
}

TOutPt* GetBottomPt(TOutPt* pp) {
    TOutPt* dups = nullptr;
    TOutPt* p = pp->Next;
    while (p != pp) {
        if (p->Pt.Y > pp->Pt.Y) {
            pp = p;
            dups = nullptr;
        } else if (p->Pt.Y == pp->Pt.Y && p->Pt.X <= pp->Pt.X) {
            if (p->Pt.X < pp->Pt.X) {
                dups = nullptr;
                pp = p;
            } else if (p->Next != pp && p->Prev != pp) {
                dups = p;
            }
        }
        p = p->Next;
    }
    if (dups != nullptr) {
        // Several vertices share the bottom location: keep the one whose ring is outermost there.
        while (dups != p) {
            if (!FirstIsBottomPt(p, dups)) pp = dups;
            dups = dups->Next;
            while (dups->Pt != pp->Pt) dups = dups->Next;
        }
    }
    return pp;
}

bool FirstIsBottomPt(const TOutPt* btmPt1, const TOutPt* btmPt2) {
    const double dx1p = AbsDxToNeighbour<&TOutPt::Prev>(btmPt1);
    const double dx1n = AbsDxToNeighbour<&TOutPt::Next>(btmPt1);
    const double dx2p = AbsDxToNeighbour<&TOutPt::Prev>(btmPt2);
    const double dx2n = AbsDxToNeighbour<&TOutPt::Next>(btmPt2);
    if (std::max(dx1p, dx1n) == std::max(dx2p, dx2n) && std::min(dx1p, dx1n) == std::min(dx2p, dx2n))
        return OutPtsArea(btmPt1) > 0.0;
    return (dx1p >= dx2p && dx1p >= dx2n) || (dx1n >= dx2p && dx1n >= dx2n);
}

TOutRec* GetLowermostRec(TOutRec* outRec1, TOutRec* outRec2) {
    const auto bottomOf = [](const TOutRec& outRec) {
        return outRec.LowestCount == 1 ? outRec.LowestPt : GetBottomPt(outRec.Pts);
    };
    if (outRec1->BottomPt == nullptr) outRec1->BottomPt = bottomOf(*outRec1);
    if (outRec2->BottomPt == nullptr) outRec2->BottomPt = bottomOf(*outRec2);
    const TOutPt* bPt1 = outRec1->BottomPt;
    const TOutPt* bPt2 = outRec2->BottomPt;
    if (bPt1->Pt.Y > bPt2->Pt.Y) return outRec1;
    if (bPt1->Pt.Y < bPt2->Pt.Y) return outRec2;
    if (bPt1->Pt.X < bPt2->Pt.X) return outRec1;
    if (bPt1->Pt.X > bPt2->Pt.X) return outRec2;
    if (bPt1->Next == bPt1) return outRec2;
    if (bPt2->Next == bPt2) return outRec1;
    if (FirstIsBottomPt(bPt1, bPt2)) return outRec1;
    return outRec2;
}

}  // namespace vornalgo
