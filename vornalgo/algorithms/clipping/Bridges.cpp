// Stretches that are no boundary: where two edges of the cleaned rings run along one stretch of a line the
// opposite ways, the region lies on both sides of it or on neither. A ring that runs along a stretch twice joins
// two pieces of the region (or an outline and its hole) through a slit of no width, and a cutter would cut the
// stretch twice; two rings that share a stretch are one piece. The stretch is dropped and the rings relinked
// past it.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/RecordPool.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

// One edge of a ring placed on its line: the line's direction (reduced, pointing to +X or else +Y) and offset,
// and the edge's span along that direction.
struct TLineEdge {
    std::int64_t DirX = 0;
    std::int64_t DirY = 0;
    Int128 Offset = 0;
    Int128 From = 0;  // position of the edge's start along the direction
    Int128 To = 0;    // and of its end
    TOutPt* Start = nullptr;

    [[nodiscard]] Int128 Low() const { return From < To ? From : To; }
    [[nodiscard]] Int128 High() const { return From < To ? To : From; }
    [[nodiscard]] bool Forward() const { return From < To; }
};

TLineEdge LineEdgeOf(TOutPt* op) {
    const TIntPoint& a = op->Pt;
    const TIntPoint& b = op->Next->Pt;
    std::int64_t dx = CheckedSub(b.X, a.X);
    std::int64_t dy = CheckedSub(b.Y, a.Y);
    const std::int64_t divisor = std::gcd(dx, dy);
    dx /= divisor;
    dy /= divisor;
    if (dx < 0 || (dx == 0 && dy < 0)) {
        dx = -dx;
        dy = -dy;
    }
    TLineEdge edge;
    edge.DirX = dx;
    edge.DirY = dy;
    edge.Offset = Int128Mul(dy, a.X) - Int128Mul(dx, a.Y);
    edge.From = Int128Mul(dx, a.X) + Int128Mul(dy, a.Y);
    edge.To = Int128Mul(dx, b.X) + Int128Mul(dy, b.Y);
    edge.Start = op;
    return edge;
}

int CompareLines(const TLineEdge& a, const TLineEdge& b) {
    if (a.DirX != b.DirX) return a.DirX < b.DirX ? -1 : 1;
    if (a.DirY != b.DirY) return a.DirY < b.DirY ? -1 : 1;
    if (a.Offset != b.Offset) return a.Offset < b.Offset ? -1 : 1;
    return 0;
}

// A key that is equal for all edges of one slope, whichever way they run: the quotient dy / dx, correctly
// rounded, is equal for equal ratios of integers that Double holds exactly, and larger ones are reduced first.
double SlopeKey(const TIntPoint& a, const TIntPoint& b) {
    std::int64_t dx = CheckedSub(b.X, a.X);
    std::int64_t dy = CheckedSub(b.Y, a.Y);
    if (dx == 0) return std::numeric_limits<double>::infinity();
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (dx > kExact || dx < -kExact || dy > kExact || dy < -kExact) {
        const std::int64_t divisor = std::gcd(dx, dy);
        dx /= divisor;
        dy /= divisor;
    }
    return static_cast<double>(dy) / static_cast<double>(dx) + 0.0;  // + 0.0 turns -0 into +0
}

// Scratch space of the bridge search, kept across rounds and, on one thread, from one run to the next.
struct TBridgeScratch {
    std::vector<TOutRec*> Rings;
    TLargeVector<TOutPt*> Starts;
    TLargeVector<std::uint64_t> Keys;  // per edge: the key of its band, and of the neighbouring band it is near
    TLargeVector<std::uint64_t> NearKeys;  // or 0
    // Open addressing: 0 for a free slot, else a band's key, with kSeenTwice set once a second edge counts in it.
    TLargeVector<std::uint64_t> Slots;
    TLargeVector<TLineEdge> Edges;
    TLargeVector<TLineEdge> SortBuffer;
    std::vector<std::pair<TOutPt*, TOutPt*>> Bridges;
    std::vector<TOutRec*> Changed;

    [[nodiscard]] std::size_t Bytes() const {
        return (Rings.capacity() + Starts.capacity() + Changed.capacity()) * sizeof(void*) +
               (Keys.capacity() + NearKeys.capacity() + Slots.capacity()) * sizeof(std::uint64_t) +
               (Edges.capacity() + SortBuffer.capacity()) * sizeof(TLineEdge) +
               Bridges.capacity() * sizeof(Bridges[0]);
    }
};

// A thread keeps no more than this of the scratch space; a larger one is freed after the run. It holds the
// scratch of rings of about a million edges (some 80 bytes an edge when a quarter of them share a band).
constexpr std::size_t kKeptScratchBytes = std::size_t{96} << 20;

constexpr std::uint64_t kSeenTwice = 2;

// A hint that `*address` will soon be read and written; no effect on the result. Inline, and called from no
// function of its own (no lambda): the compiler sees no effect in a function that only hints, and drops calls
// of one that it does not inline early.
[[gnu::always_inline]] inline void PrefetchForWrite(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
}

// The first slot to try for `key` in a table of `mask` + 1 slots, a power of 2.
inline std::size_t SlotOf(std::uint64_t key, std::size_t mask) { return static_cast<std::size_t>(key >> 20) & mask; }

// Bit 0 is set, so that a key is never 0, and bit 1 is clear, for kSeenTwice.
std::uint64_t BandKey(std::uint64_t slope, std::int64_t band) {
    const std::uint64_t key = (slope ^ (static_cast<std::uint64_t>(band) * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
    return (key & ~std::uint64_t{3}) | 1;
}

// Keeps in `Edges` only the edges of the rings that may share a line with another one, found in linear time:
// edges of one line have equal slope keys, and their offsets in Double (the intercept on the nearer axis)
// differ by far less than the width of a band, so they fall into one band, or into two neighbouring ones and
// then lie near the border between them. An edge counts in its own band and in the neighbouring band it lies
// near. Mostly no two edges share a band, and the exact search needs only those that do (a shared key of two
// different bands only adds an edge to test). The walk also writes each record's index into its points.
// A valid ring walk of the rings (`walk`, made by their clean-up, which left no point equal to the next one
// and wrote the indices) stands for that walk.
void CollectSharedLines(TBridgeScratch& scratch, const TRingWalk& walk) {
    scratch.Starts.clear();
    scratch.Keys.clear();
    scratch.NearKeys.clear();
    scratch.Edges.clear();
    // Or-ed MagnitudeBits of every coordinate: 2^bit_width(magnitudeBits) bounds every |coordinate|.
    std::uint64_t magnitudeBits = 0;
    std::span<TOutPt* const> starts;
    if (walk.Valid) {
        starts = std::span<TOutPt* const>(walk.Points.data(), walk.Points.size());
        for (const TOutPt* op : starts) magnitudeBits |= MagnitudeBits(op->Pt.X) | MagnitudeBits(op->Pt.Y);
    } else {
        for (TOutRec* outRec : scratch.Rings) {
            TOutPt* const pts = outRec->Pts;
            const int idx = outRec->Idx;
            TOutPt* op = pts;
            do {
                op->Idx = idx;
                TOutPt* const next = op->Next;
                if (op->Pt != next->Pt) scratch.Starts.push_back(op);
                magnitudeBits |= MagnitudeBits(op->Pt.X) | MagnitudeBits(op->Pt.Y);
                op = next;
            } while (op != pts);
        }
        starts = std::span<TOutPt* const>(scratch.Starts.data(), scratch.Starts.size());
    }
    if (starts.size() < 2) return;
    // The offsets carry a rounding error of a few units in 2^-52 of the largest coordinate, far below the
    // margin of 2^-46 of the power of 2 above it (the bound) that counts an edge in the neighbouring band too.
    // The bands are 2^6 margins wide: parallel lines through grid points whose intercepts differ by more than
    // that mostly fall apart, also where a fine curve holds many short edges of one slope a unit or less apart.
    // A band is 2^-40 of the bound, a power of 2, so positions are scaled exactly; they lie within ±2^41 bands.
    scratch.Keys.reserve(starts.size());
    scratch.NearKeys.reserve(starts.size());
    const double perWidth = std::ldexp(1.0, 40 - std::bit_width(magnitudeBits));
    constexpr double near = 0x1p-6;  // in bands
    for (TOutPt* start : starts) {
        const double slope = SlopeKey(start->Pt, start->Next->Pt);
        const double x = static_cast<double>(start->Pt.X);
        const double y = static_cast<double>(start->Pt.Y);
        const double position = (std::fabs(slope) <= 1.0 ? y - slope * x : x - y * (1.0 / slope)) * perWidth;
        auto wholeBand = static_cast<std::int64_t>(position);  // toward 0; floor below
        if (static_cast<double>(wholeBand) > position) --wholeBand;
        const auto band = static_cast<double>(wholeBand);
        const std::uint64_t slopeBits = std::bit_cast<std::uint64_t>(slope);
        scratch.Keys.push_back(BandKey(slopeBits, static_cast<std::int64_t>(band)));
        const double within = position - band;
        std::uint64_t nearKey = 0;
        if (within < near) nearKey = BandKey(slopeBits, static_cast<std::int64_t>(band) - 1);
        else if (within > 1.0 - near) nearKey = BandKey(slopeBits, static_cast<std::int64_t>(band) + 1);
        scratch.NearKeys.push_back(nearKey);
    }
    std::size_t size = 8;
    while (size < 2 * (starts.size() + 1)) size *= 2;
    scratch.Slots.assign(size, 0);
    std::uint64_t* const slots = scratch.Slots.data();
    const std::size_t mask = size - 1;
    const auto slotOf = [&](std::uint64_t key) -> std::uint64_t& {
        std::size_t slot = SlotOf(key, mask);
        while (slots[slot] != 0 && (slots[slot] & ~kSeenTwice) != key) slot = (slot + 1) & (size - 1);
        return slots[slot];
    };
    const auto count = [&](std::uint64_t key) {
        std::uint64_t& slot = slotOf(key);
        slot = slot == 0 ? key : key | kSeenTwice;
    };
    // The table outgrows the caches on large rings, and its slots are read in no order: each loop asks for
    // the slot of the key it reaches kAhead steps later.
    constexpr std::size_t kAhead = 16;
    const std::size_t edgeCount = starts.size();
    for (std::size_t i = 0; i < edgeCount; ++i) {
        if (i + kAhead < edgeCount) PrefetchForWrite(slots + SlotOf(scratch.Keys[i + kAhead], mask));
        count(scratch.Keys[i]);
        if (scratch.NearKeys[i] != 0) count(scratch.NearKeys[i]);
    }
    for (std::size_t i = 0; i < edgeCount; ++i) {
        if (i + kAhead < edgeCount) PrefetchForWrite(slots + SlotOf(scratch.Keys[i + kAhead], mask));
        if ((slotOf(scratch.Keys[i]) & kSeenTwice) != 0 ||
            (scratch.NearKeys[i] != 0 && (slotOf(scratch.NearKeys[i]) & kSeenTwice) != 0))
            scratch.Edges.push_back(LineEdgeOf(starts[i]));
    }
}

// Pairs of edges of the rings that lie on one line, overlap and run opposite ways, each edge in at most one
// pair; empty when there are none.
void FindBridges(TBridgeScratch& scratch, const TRingWalk& walk) {
    std::vector<std::pair<TOutPt*, TOutPt*>>& bridges = scratch.Bridges;
    bridges.clear();
    CollectSharedLines(scratch, walk);
    TLargeVector<TLineEdge>& edges = scratch.Edges;
    if (edges.size() < 2) return;
    StableSort(
        edges.begin(), edges.end(),
        [](const TLineEdge& a, const TLineEdge& b) {
            const int line = CompareLines(a, b);
            if (line != 0) return line < 0;
            return a.Low() < b.Low();
        },
        scratch.SortBuffer);
    // Along each line, in order of the lower end: an edge overlaps an earlier one of the other direction when
    // that one reaches past its lower end; the earlier edge that reaches farthest is the one to pair it with.
    // A paired edge takes no further part.
    std::size_t reach[2] = {0, 0};
    bool seen[2] = {false, false};
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (i > 0 && CompareLines(edges[i - 1], edges[i]) != 0) seen[0] = seen[1] = false;
        const TLineEdge& edge = edges[i];
        const int direction = edge.Forward() ? 1 : 0;
        const int other = 1 - direction;
        if (seen[other] && edges[reach[other]].High() > edge.Low()) {
            bridges.emplace_back(edges[reach[other]].Start, edge.Start);
            seen[other] = false;
            continue;
        }
        if (!seen[direction] || edges[reach[direction]].High() < edge.High()) reach[direction] = i;
        seen[direction] = true;
    }
}

}  // namespace

// Two edges that run along one stretch the opposite ways have the region on both sides of it or on neither:
// the stretch is no boundary. Relinking the two edges past it, as a join does, cuts one ring in two or makes
// two rings one; the winding number stays the same everywhere. Rings that share a stretch the sweep did not
// join come together, and a ring that runs along a stretch twice comes apart.
void TClipper::CutBridges() {
    // The scratch space goes back to the thread however the search ends.
    struct TScratchScope {
        TBridgeScratch Scratch;
        TScratchScope() { TThreadStash<TBridgeScratch>::Take(Scratch); }
        TScratchScope(const TScratchScope&) = delete;
        TScratchScope& operator=(const TScratchScope&) = delete;
        ~TScratchScope() {
            if (Scratch.Bytes() <= kKeptScratchBytes) TThreadStash<TBridgeScratch>::Keep(Scratch);
        }
    } scope;
    TBridgeScratch& scratch = scope.Scratch;
    std::vector<TOutRec*>& changed = scratch.Changed;
    for (;;) {
        scratch.Rings.clear();
        for (TOutRec* outRec : FPolyOutList) {
            if (outRec->Pts == nullptr || outRec->IsOpen) continue;
            scratch.Rings.push_back(outRec);
        }
        FindBridges(scratch, FRingWalk);
        if (scratch.Bridges.empty()) return;
        // The rings change: later rounds and the results walk them again.
        FRingWalk.Valid = false;
        changed.clear();
        for (const auto& [edge1, edge2] : scratch.Bridges) {
            // Pairs found in one round do not share an edge, and no point goes before the round ends.
            TOutRec* outRec1 = FPolyOutList[static_cast<std::size_t>(edge1->Idx)];
            TOutRec* outRec2 = FPolyOutList[static_cast<std::size_t>(edge2->Idx)];
            // edge1 runs A -> B and edge2 C -> D the other way; the shared stretch runs from P to Q along A -> B.
            TOutPt* b = edge1->Next;
            TOutPt* d = edge2->Next;
            const TLineEdge line1 = LineEdgeOf(edge1);
            const TLineEdge line2 = LineEdgeOf(edge2);
            const bool forward = line1.Forward();
            const auto before = [&](const Int128& x, const Int128& y) { return forward ? x < y : x > y; };
            const TIntPoint p = before(line1.From, line2.To) ? d->Pt : edge1->Pt;
            const TIntPoint q = before(line2.From, line1.To) ? edge2->Pt : b->Pt;
            // A point at `at` on the edge from `op`: its start, or a new point inside it.
            const auto pointOnEdge = [&](TOutPt* op, const TIntPoint& at) {
                if (op->Pt == at) return op;
                TOutPt* point = DupOutPt(op, true);
                point->Pt = at;
                return point;
            };
            // A -> P -> D and C -> Q -> B.
            TOutPt* p1 = pointOnEdge(edge1, p);
            TOutPt* q2 = pointOnEdge(edge2, q);
            p1->Next = d;
            d->Prev = p1;
            q2->Next = b;
            b->Prev = q2;
            outRec1->Pts = p1;
            outRec1->BottomPt = nullptr;
            if (outRec1 == outRec2) {
                outRec2 = CreateOutRec();
                outRec2->FirstLeft = outRec1->FirstLeft;
                outRec2->Pts = q2;
                UpdateOutPtIdxs(*outRec2);
                changed.push_back(outRec2);
            } else {
                // Two rings became one, held by the first.
                outRec2->Pts = nullptr;
                outRec2->BottomPt = nullptr;
                outRec2->Idx = outRec1->Idx;
                outRec2->FirstLeft = outRec1;
                UpdateOutPtIdxs(*outRec1);
            }
            changed.push_back(outRec1);
        }
        for (TOutRec* outRec : changed) {
            if (outRec->Pts == nullptr) continue;
            FixupOutPolygon(*outRec);
            // Each ring keeps the way it ran round: an outline and a hole joined by a slit come apart as such.
            if (outRec->Pts != nullptr) outRec->IsHole = OutPtsArea(outRec->Pts) < 0.0;
        }
    }
}

}  // namespace vornalgo
