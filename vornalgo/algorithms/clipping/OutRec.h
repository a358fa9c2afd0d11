#pragma once
// The output side of a clipping run: rings of output points that grow at both ends, the records that hold
// them, and the joins between rings that share boundary. All are pooled by the clipper for one run.

#include <cstdint>
#include <vector>

#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/algorithms/clipping/RecordPool.h"

namespace vornalgo {

/// One vertex of a circular, doubly linked output ring (a single point links to itself).
struct TOutPt {
    int Idx = 0;  // index of the record the point belongs to
    TIntPoint Pt;
    TOutPt* Next = nullptr;
    TOutPt* Prev = nullptr;
};

/// One output polygon or polyline. During the sweep `Pts` is the vertex fed by the edge on the left side
/// (the front of the ring) and `Pts->Prev` the one fed by the edge on the right side (the back).
struct TOutRec {
    int Idx = 0;  // its slot in the record list; once merged, the slot of the record that absorbed it
    bool IsHole = false;
    bool IsOpen = false;
    // Kept up to date by the sweep as the ring grows and merges: its lowest point (largest Y, then smallest X)
    // and how many of its points lie at that location; 0 after the sweep and whenever it is not known (also
    // when the count would pass the largest 16-bit value). Where it is 1 the ring's bottom point is LowestPt,
    // found without walking the ring. The count fills the gap before the pointers, so a record stays 48
    // bytes: a larger record costs more in fresh pages than the walks it saves.
    std::uint16_t LowestCount = 0;
    // The number of points of a closed ring as its last clean-up left it; -1 before. The run ends every change
    // of a ring after its first clean-up with another one, so the results need no walk to size their copies.
    int CleanCount = -1;
    std::uint32_t WalkBegin = 0;  // where the ring's points begin in the run's TRingWalk, while that is valid
    TOutPt* LowestPt = nullptr;
    TOutPt* BottomPt = nullptr;  // cached bottom point, nullptr until computed and after every splice
    TOutRec* FirstLeft = nullptr;  // for a hole its outline, for an outline the hole that contains it
    TOutPt* Pts = nullptr;  // nullptr once the ring was moved into another record or discarded
};
static_assert(sizeof(TOutRec) <= 48, "an output record keeps its size");

/// The points of the cleaned closed rings in one array, ring after ring in record order, each from its Pts
/// along Next (a record's points begin at its WalkBegin): later passes read the rings from it in order, with
/// loads that do not wait for each other, instead of following their links. Valid until a ring changes.
struct TRingWalk {
    TLargeVector<TOutPt*> Points;
    bool Valid = false;
};

/// Two rings that share a stretch of boundary (or touch at a vertex), to be spliced or split after the sweep.
/// `OffPt` is a second point of the shared stretch: on the same horizontal line for a horizontal join, the
/// upper end of the collinear overlap otherwise, the touching vertex itself for a strictly simple join.
struct TJoin {
    TOutPt* OutPt1 = nullptr;
    TOutPt* OutPt2 = nullptr;
    TIntPoint OffPt;
};

/// Number of points of the ring; 0 for nullptr.
[[nodiscard]] int PointCount(const TOutPt* pts);

/// Signed area of the ring (0 for nullptr), summed exactly relative to its first point (see Area), so its sign
/// is right wherever the ring lies. Throws EIntOverflow when a coordinate difference leaves 64 bits.
[[nodiscard]] double OutPtsArea(const TOutPt* pts);

/// Where `pt` lies against the ring: 1 inside, 0 outside, -1 on its boundary; exact.
[[nodiscard]] int PointInOutPts(const TIntPoint& pt, const TOutPt* pts);

/// True when ring 1 lies inside ring 2: the first point of ring 1 that is not on ring 2 decides; a ring lying
/// wholly on the other counts as inside.
[[nodiscard]] bool Poly2ContainsPoly1(const TOutPt* ring1, const TOutPt* ring2);

/// Sets the FirstLeft of every record of `rings` (closed, live, at least 3 points each, rings that do not
/// cross) to the smallest ring of opposite orientation that encloses it, nullptr when none does: the ring's
/// parent in a result tree. Box tests come first, on a grid index of the rings' boxes, and point tests use a
/// row index of each enclosing candidate's edges. Rings are read as the run made them, before ReverseSolution
/// turns the copies. A hole (a ring of negative area) that no outline encloses and that is less than a unit
/// wide (twice its area below its length) is a sliver that rounding left outside the outline it runs along:
/// it encloses nothing, and its Pts become nullptr.
void NestRings(const std::vector<TOutRec*>& rings);

/// Counts `op`, just added to the record's ring, in the record's LowestPt and LowestCount.
inline void TrackLowest(TOutRec& outRec, TOutPt* op) {
    if (outRec.LowestCount == 0) return;
    const TIntPoint& lowest = outRec.LowestPt->Pt;
    if (op->Pt.Y > lowest.Y || (op->Pt.Y == lowest.Y && op->Pt.X < lowest.X)) {
        outRec.LowestPt = op;
        outRec.LowestCount = 1;
    } else if (op->Pt == lowest) {
        outRec.LowestCount = outRec.LowestCount == UINT16_MAX ? 0 : outRec.LowestCount + 1;
    }
}

/// LowestPt and LowestCount of `into` after the ring of `from` was spliced into its ring.
inline void MergeLowest(TOutRec& into, const TOutRec& from) {
    if (into.LowestCount == 0 || from.LowestCount == 0) {
        into.LowestCount = 0;
        return;
    }
    const TIntPoint& a = into.LowestPt->Pt;
    const TIntPoint& b = from.LowestPt->Pt;
    if (b.Y > a.Y || (b.Y == a.Y && b.X < a.X)) {
        into.LowestPt = from.LowestPt;
        into.LowestCount = from.LowestCount;
    } else if (a == b) {
        const int sum = into.LowestCount + from.LowestCount;
        into.LowestCount = sum > UINT16_MAX ? 0 : static_cast<std::uint16_t>(sum);
    }
}

/// Writes the record's index into every point of its ring.
void UpdateOutPtIdxs(TOutRec& outRec);

/// Reverses the ring by exchanging Next and Prev of every point; nullptr is ignored.
void ReversePolyPtLinks(TOutPt* pts);

/// The bottom point of the ring (largest Y, then smallest X); where several vertices share that location,
/// the one whose ring is the outer one there.
[[nodiscard]] TOutPt* GetBottomPt(TOutPt* pts);

/// For two ring points at the same location: true when the first one's ring is the outer one there.
[[nodiscard]] bool FirstIsBottomPt(const TOutPt* btmPt1, const TOutPt* btmPt2);

/// The record whose bottom point is lower (larger Y, then smaller X; at one location the outer ring).
/// Fills the records' cached bottom points, from LowestPt where that is the ring's only point at its location.
[[nodiscard]] TOutRec* GetLowermostRec(TOutRec* outRec1, TOutRec* outRec2);

}  // namespace vornalgo
