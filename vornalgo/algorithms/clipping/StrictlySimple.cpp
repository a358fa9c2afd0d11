// Strictly simple output: after the joins and the clean-up, every closed ring that has a vertex inside one of
// its own edges, or passes one location twice, is cut there into rings that share only that vertex. Vertices
// are found by sorting the ring's points, so a ring that needs no cut costs O(n log n).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vornalgo/algorithms/clipping/Clipper.h"

namespace vornalgo {

namespace {

// A ring vertex by its location and its position along the ring from the record's first point.
struct TRingVertex {
    TIntPoint Pt;
    int Pos = 0;
};

// The points of the ring from `start` along Next.
void CollectRing(TOutPt* start, std::vector<TOutPt*>& ring) {
    ring.clear();
    TOutPt* op = start;
    do {
        ring.push_back(op);
        op = op->Next;
    } while (op != start);
}

// The ring's vertices sorted by X, then Y, then position: a total order, so the sort needs no stability.
void SortByX(const std::vector<TOutPt*>& ring, std::vector<TRingVertex>& vertices) {
    vertices.resize(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) vertices[i] = TRingVertex{ring[i]->Pt, static_cast<int>(i)};
    std::sort(vertices.begin(), vertices.end(), [](const TRingVertex& a, const TRingVertex& b) {
        if (a.Pt.X != b.Pt.X) return a.Pt.X < b.Pt.X;
        if (a.Pt.Y != b.Pt.Y) return a.Pt.Y < b.Pt.Y;
        return a.Pos < b.Pos;
    });
}

// The same sorted by Y, then X, then position.
void SortByY(const std::vector<TRingVertex>& byX, std::vector<TRingVertex>& byY) {
    byY = byX;
    std::sort(byY.begin(), byY.end(), [](const TRingVertex& a, const TRingVertex& b) {
        if (a.Pt.Y != b.Pt.Y) return a.Pt.Y < b.Pt.Y;
        if (a.Pt.X != b.Pt.X) return a.Pt.X < b.Pt.X;
        return a.Pos < b.Pos;
    });
}

// The stretch of `sorted` around index `at` whose primary coordinate (X for `ByX`, else Y) lies in [lo, hi],
// found by stepping outwards from `at`, whose coordinate lies in the range.
template <bool ByX>
class TBandScan {
public:
    TBandScan(const std::vector<TRingVertex>& sorted, int at, std::int64_t lo, std::int64_t hi)
        : FSorted(sorted), FFrom(at), FTo(at + 1), FLo(lo), FHi(hi) {}

    /// Widens the stretch by one vertex; false once it is complete.
    bool Step() {
        if (FFrom > 0 && Key(FFrom - 1) >= FLo) {
            --FFrom;
            return true;
        }
        if (FTo < static_cast<int>(FSorted.size()) && Key(FTo) <= FHi) {
            ++FTo;
            return true;
        }
        return false;
    }
    void Complete() {
        while (Step()) {
        }
    }
    [[nodiscard]] const TRingVertex* begin() const { return FSorted.data() + FFrom; }
    [[nodiscard]] const TRingVertex* end() const { return FSorted.data() + FTo; }

private:
    [[nodiscard]] std::int64_t Key(int i) const {
        const TIntPoint& pt = FSorted[static_cast<std::size_t>(i)].Pt;
        return ByX ? pt.X : pt.Y;
    }

    const std::vector<TRingVertex>& FSorted;
    int FFrom;
    int FTo;
    std::int64_t FLo;
    std::int64_t FHi;
};

// A vertex found inside an edge: the edge by the position of its first point, and the vertex's location.
struct TEdgeHit {
    int Edge = 0;
    TIntPoint Pt;
    std::uint64_t Along = 0;  // distance from the edge's first point in the edge's dominant axis
};

std::uint64_t AxisDistance(const TIntPoint& from, const TIntPoint& to, bool byX) {
    const std::int64_t a = byX ? from.X : from.Y;
    const std::int64_t b = byX ? to.X : to.Y;
    return a < b ? static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a)
                 : static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b);
}

}  // namespace

struct TClipper::TStrictScratch {
    std::vector<TOutPt*> Ring;
    std::vector<TRingVertex> ByX;
    std::vector<TRingVertex> ByY;
    std::vector<int> RankX;  // the index in ByX of each ring position
    std::vector<int> RankY;
    bool SortedRing = false;  // ByX holds the ring as Ring holds it
    std::vector<TEdgeHit> Hits;
    std::vector<int> NextSame;
};

void TClipper::DoSimplePolygons() {
    TStrictScratch scratch;
    // Records made by a cut are appended and visited too. Their edges are pieces of their parent's edges, which
    // hold no vertex of the ring any more, so only the records of the sweep need their edges split.
    const std::size_t swept = FPolyOutList.size();
    for (std::size_t i = 0; i < FPolyOutList.size(); ++i) {
        TOutRec* outRec = FPolyOutList[i];
        if (outRec->Pts == nullptr || outRec->IsOpen) continue;
        if (i < swept) SplitEdgesAtOwnVertices(*outRec, scratch);
        CutAtRepeatedVertices(outRec, scratch);
    }
}

// Gives every edge of the ring that passes through another vertex of the ring a vertex of its own there, so that
// the ring then passes that location twice and the cut below separates it.
void TClipper::SplitEdgesAtOwnVertices(TOutRec& outRec, TStrictScratch& scratch) {
    std::vector<TOutPt*>& ring = scratch.Ring;
    CollectRing(outRec.Pts, ring);
    const int count = static_cast<int>(ring.size());
    if (count < 4) return;
    SortByX(ring, scratch.ByX);
    SortByY(scratch.ByX, scratch.ByY);
    scratch.SortedRing = true;
    const auto ranks = [count](const std::vector<TRingVertex>& sorted, std::vector<int>& rank) {
        rank.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) rank[static_cast<std::size_t>(sorted[static_cast<std::size_t>(i)].Pos)] = i;
    };
    ranks(scratch.ByX, scratch.RankX);
    ranks(scratch.ByY, scratch.RankY);
    scratch.Hits.clear();
    for (int edge = 0; edge < count; ++edge) {
        const TIntPoint& a = ring[static_cast<std::size_t>(edge)]->Pt;
        const TIntPoint& b = ring[static_cast<std::size_t>((edge + 1) % count)]->Pt;
        const std::int64_t left = std::min(a.X, b.X);
        const std::int64_t right = std::max(a.X, b.X);
        const std::int64_t bottom = std::min(a.Y, b.Y);
        const std::int64_t top = std::max(a.Y, b.Y);
        // The vertices in the edge's box lie in both the band of its X range and the band of its Y range; the
        // two are widened in turn from the edge's first point, and the first one complete is searched, so a
        // long edge along one axis costs what the narrow band holds.
        TBandScan<true> xBand(scratch.ByX, scratch.RankX[static_cast<std::size_t>(edge)], left, right);
        TBandScan<false> yBand(scratch.ByY, scratch.RankY[static_cast<std::size_t>(edge)], bottom, top);
        bool searchX = true;
        for (;;) {
            if (!xBand.Step()) break;
            if (!yBand.Step()) {
                searchX = false;
                break;
            }
        }
        const TRingVertex* from = searchX ? xBand.begin() : yBand.begin();
        const TRingVertex* to = searchX ? xBand.end() : yBand.end();
        const bool byX = static_cast<std::uint64_t>(right) - static_cast<std::uint64_t>(left) >=
                         static_cast<std::uint64_t>(top) - static_cast<std::uint64_t>(bottom);
        for (const TRingVertex* v = from; v != to; ++v) {
            const TIntPoint& pt = v->Pt;
            if (pt.X < left || pt.X > right || pt.Y < bottom || pt.Y > top) continue;
            if (pt == a || pt == b || !SlopesEqual(a, pt, b, true)) continue;
            scratch.Hits.push_back(TEdgeHit{edge, pt, AxisDistance(a, pt, byX)});
        }
    }
    if (scratch.Hits.empty()) return;
    scratch.SortedRing = false;
    std::vector<TEdgeHit>& hits = scratch.Hits;
    std::sort(hits.begin(), hits.end(), [](const TEdgeHit& h1, const TEdgeHit& h2) {
        return h1.Edge != h2.Edge ? h1.Edge < h2.Edge : h1.Along < h2.Along;
    });
    // A location the ring passes twice is found twice; it needs one new vertex.
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const TEdgeHit& h1, const TEdgeHit& h2) { return h1.Edge == h2.Edge && h1.Pt == h2.Pt; }),
               hits.end());
    TOutPt* last = nullptr;
    int lastEdge = -1;
    for (const TEdgeHit& hit : hits) {
        if (hit.Edge != lastEdge) last = ring[static_cast<std::size_t>(hit.Edge)];
        lastEdge = hit.Edge;
        last = DupOutPt(last, true);
        last->Pt = hit.Pt;
    }
}

// Walks the ring from its first point; the first point that the ring passes again further on (not next to it)
// is cut off together with the stretch up to that second pass, which becomes a new record. The part kept runs
// from the cut point to just before the second pass, and the walk goes on inside it. The walk finds the second
// pass of a location from the ring's points sorted by location.
void TClipper::CutAtRepeatedVertices(TOutRec* outRec, TStrictScratch& scratch) {
    std::vector<TOutPt*>& ring = scratch.Ring;
    if (!scratch.SortedRing) CollectRing(outRec->Pts, ring);
    const int count = static_cast<int>(ring.size());
    if (!scratch.SortedRing) SortByX(ring, scratch.ByX);
    scratch.SortedRing = false;
    std::vector<int>& nextSame = scratch.NextSame;  // the next position at the same location, or -1
    nextSame.assign(static_cast<std::size_t>(count), -1);
    bool repeats = false;
    for (std::size_t k = 1; k < scratch.ByX.size(); ++k) {
        if (scratch.ByX[k].Pt != scratch.ByX[k - 1].Pt) continue;
        nextSame[static_cast<std::size_t>(scratch.ByX[k - 1].Pos)] = scratch.ByX[k].Pos;
        repeats = true;
    }
    if (!repeats) return;
    // The ring is always the positions [first, end): a cut at (pos, m) keeps [pos, m).
    int first = 0;
    int end = count;
    for (int pos = 0; pos < end; ++pos) {
        for (int m = nextSame[static_cast<std::size_t>(pos)]; m >= 0 && m < end; m = nextSame[static_cast<std::size_t>(m)]) {
            if (m == pos + 1 || (pos == first && m == end - 1)) continue;
            CutRingAt(outRec, ring[static_cast<std::size_t>(pos)], ring[static_cast<std::size_t>(m)]);
            first = pos;
            end = m;
            break;
        }
    }
}

// Cuts the ring of `outRec`, which passes one location at `op` and again at `op2`: `outRec` keeps op up to
// the point before op2, a new record takes op2 up to the point before op.
void TClipper::CutRingAt(TOutRec* outRec, TOutPt* op, TOutPt* op2) {
    TOutPt* op3 = op->Prev;
    TOutPt* op4 = op2->Prev;
    op->Prev = op4;
    op4->Next = op;
    op2->Prev = op3;
    op3->Next = op2;
    outRec->Pts = op;
    TOutRec* outRec2 = CreateOutRec();
    outRec2->Pts = op2;
    UpdateOutPtIdxs(*outRec2);
    SetSplitRingStates(outRec, outRec2, false);
}

}  // namespace vornalgo
