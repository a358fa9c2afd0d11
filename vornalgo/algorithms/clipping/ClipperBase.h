#pragma once
// The common base of the clipper: it takes the caller's subject and clip paths in as rings of edges, splits
// every ring into bounds rising from local minima, runs the queue of scanbeam heights, and keeps the crossings
// a run records.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "vornalgo/algorithms/clipping/ActiveEdgeIndex.h"
#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/Edge.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/algorithms/clipping/OutRec.h"
#include "vornalgo/algorithms/clipping/RecordPool.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// The neighbours of one vertex, by index into its path, while path intake cleans the ring.
struct TIntakeLink {
    /// `Prev` of a vertex that was dropped from the ring.
    static constexpr std::uint32_t Dropped = UINT32_MAX;
    std::uint32_t Next = 0;
    std::uint32_t Prev = 0;
};

class TClipperBase {
public:
    /// Takes over the working memory that the last clipper to end on this thread left (see TThreadStash).
    TClipperBase();
    TClipperBase(const TClipperBase&) = delete;
    TClipperBase& operator=(const TClipperBase&) = delete;
    virtual ~TClipperBase();

    /// Queues one path for the next runs; true when it was accepted, false when it is degenerate and dropped.
    /// A closed path ignores repeats of its first point at its end and consecutive duplicates; it is dropped
    /// when fewer than 3 distinct vertices remain, when all its vertices are collinear or all lie on one
    /// horizontal line. Collinear vertices are removed unless PreserveCollinear is set and the vertex lies
    /// between its neighbours (a spike vertex is always removed). An open path keeps its collinear vertices and
    /// is dropped when fewer than 2 distinct vertices remain.
    /// With StoreIntersection and AllIntersection both set, every vertex dropped as collinear from an accepted
    /// closed path is recorded in StoreIntersectList.
    /// Throws Exception "AddPath: Open paths must be subject." for an open clip path (even a degenerate one),
    /// and "Coordinate exceeds range bounds" for a coordinate beyond ±HiRange; nothing of the path is added then.
    virtual bool AddPath(const TPath& path, TPolyType polyType, bool closed);
    /// AddPath for every path in order; true when at least one was accepted. A failure passes on at once, the
    /// paths before it stay queued.
    bool AddPaths(const TPaths& paths, TPolyType polyType, bool closed);
    /// Drops every queued path and frees its edges. StoreIntersectList keeps its nodes, and the edges they name
    /// stay readable: Clear keeps a copy of each recorded edge (its `Bot`, `Top`, `Dx`, `WindDelta` and
    /// `PolyType`, without links to other edges), and nothing else of the paths.
    virtual void Clear();
    /// Some path was accepted since construction or the last Clear.
    [[nodiscard]] bool HasPaths() const { return FEdges.Taken() > 0; }

    [[nodiscard]] bool PreserveCollinear() const { return FPreserveCollinear; }
    void SetPreserveCollinear(bool value) { FPreserveCollinear = value; }
    /// Record crossings of edges in StoreIntersectList; off after construction. Recording never changes a result.
    [[nodiscard]] bool StoreIntersection() const { return FStoreIntersection; }
    void SetStoreIntersection(bool value) { FStoreIntersection = value; }
    /// Also record touches between edges of the same polygon type, and, together with StoreIntersection, the
    /// collinear vertices that AddPath drops; off after construction.
    [[nodiscard]] bool AllIntersection() const { return FAllIntersection; }
    void SetAllIntersection(bool value) { FAllIntersection = value; }

    /// What the runs recorded, in the order made, across runs and Clear: one node for every meeting of two
    /// closed edges that a run handles (crossings, edges passed at a local minimum, by a horizontal or by a
    /// maximum; none for two edges with the same two ends), one for every touch of two edges at the top of a
    /// scanbeam, and one for every collinear vertex dropped by AddPath. A crossing's `Pt` is the crossing
    /// rounded to the integer grid; a touch's `Pt` is an end of one edge lying on the other (for two overlapping
    /// collinear edges an end of their overlap); a dropped vertex's `Pt` is the dropped vertex or the end of the
    /// shorter of two edges that fold back on each other. The named edges, with their intake `Bot` and `Top`,
    /// stay valid as long as the nodes, across Clear (see there).
    [[nodiscard]] const TList<TIntersectNode>& StoreIntersectList() const { return FStoreIntersectList; }

protected:
    /// Prepares a run: minima sorted from the largest Y down, scanbeams and active edges emptied.
    virtual void Reset();

    void InsertScanbeam(std::int64_t y);
    /// Queues the top of `e`, which has just entered the active list, unless that height is queued already
    /// for an active ring neighbour ending there.
    void InsertTopOf(const TEdge* e);
    /// The largest remaining scanbeam height, removed together with its repeats; false when none is left.
    bool PopScanbeam(std::int64_t& y);
    [[nodiscard]] bool LocalMinimaPending() const;
    /// How many of the remaining local minima lie at `y`.
    [[nodiscard]] int LocalMinimaAt(std::int64_t y) const;
    /// The next local minimum when it lies at `y` (it is then consumed).
    bool PopLocalMinima(std::int64_t y, const TLocalMinimum*& locMin);

    /// Replaces `e` in the active edge list by its successor in the bound, which inherits its output and
    /// winding state; `e` becomes that successor. Throws Exception "UpdateEdgeIntoAEL error" at a bound's top.
    void UpdateEdgeIntoAEL(TEdge*& e);
    [[nodiscard]] bool IsInAEL(const TEdge* e) const {
        return e->PrevInAEL != nullptr ? e->PrevInAEL->NextInAEL == e : FActiveEdges == e;
    }
    void SwapPositionsInAEL(TEdge* e1, TEdge* e2);
    void DeleteFromAEL(TEdge* e);

    /// The position of an active edge at the sweep's current height (see CurrAt).
    const TIntPoint& SweepCurr(TEdge* e) const { return CurrAt(*e, FSweepY); }
    /// While the sweep checks only neighbours that may cross: `e` got a new neighbour.
    void NoteMoved(TEdge* e) {
        if (FTrackPairs && e != nullptr && e->Mark != FMovedMark) {
            e->Mark = FMovedMark;
            FMovedEdges.push_back(e);
        }
    }
    /// The same for an edge that has just entered the active list: it is also queued for the top of its beam.
    void NoteEntered(TEdge* e) {
        if (FTrackPairs) QueueEntered(e);
    }
    void QueueEntered(TEdge* e);
    /// The same for an edge that a local minimum has just added to the active list.
    void NoteInserted(TEdge* e) {
        ++FActiveCount;
        NoteEntered(e);
    }
    /// A value for TEdge::Mark that no edge of this clipper holds yet.
    std::uint32_t NewMark() {
        if (FLastMark == UINT32_MAX) throw Exception("NewMark error");
        return ++FLastMark;
    }

    TOutRec* CreateOutRec();
    TOutPt* NewOutPt() { return FOutPtPool.New(); }
    void DisposeAllOutRecs();

    /// Appends a node to StoreIntersectList.
    void StoreIntersectNode(TEdge* e1, TEdge* e2, const TIntPoint& pt);

    std::vector<TOutRec*> FPolyOutList;
    bool FUse64BitRange = true;
    bool FHasOpenPaths = false;
    bool FStoreIntersection = false;
    bool FAllIntersection = false;
    bool FPreserveCollinear = false;
    TEdge* FActiveEdges = nullptr;
    // Over the active edges while a large batch of minima enters them, or while the sweep checks pairs; every
    // change of the list reports to it while it is live.
    TActiveEdgeIndex FActiveIndex;
    // The height of the sweep line: the bottom of the beam while edges enter and cross, its top while the
    // edges that end there are handled.
    std::int64_t FSweepY = 0;
    // Whether the sweep keeps the positions of unvisited edges lazily and checks only pairs of neighbours that
    // may cross (TClipper switches it at the bottom of a beam). Otherwise every scanbeam visits every active
    // edge.
    bool FTrackPairs = false;
    std::ptrdiff_t FActiveCount = 0;  // the number of edges in the active list
    // The or of MagnitudeBits of every vertex taken in: below 2^k when no |X| or |Y| exceeds 2^k.
    std::uint64_t FCoordinateMagnitude = 0;
    std::uint32_t FLastMark = 0;
    std::uint32_t FMovedMark = 0;  // the Mark of the edges in FMovedEdges
    std::vector<TEdge*> FMovedEdges;  // edges that got a new neighbour since the last beam's crossings
    std::vector<TIntakeLink> FIntakeLinks;  // the ring of the path being taken in, kept for the next one
    struct TTopEvent {
        std::int64_t Y;
        TEdge* Edge;
    };
    struct TTopEventHeight {
        std::int64_t operator()(const TTopEvent& event) const { return event.Y; }
    };
    std::vector<TTopEvent> FTopEvents;  // a max-heap by Y of the active edges' tops (HeightHeap.h), with FTrackPairs

private:
    // `smallCoordinates`: every coordinate of the path is below 2^30 in magnitude.
    std::uint32_t RemoveDuplicateAndCollinear(const TPath& path, std::size_t count, bool closed,
                                              bool smallCoordinates, TEdge* edges, std::vector<TIntakeLink>& links,
                                              std::vector<TIntersectNode>& dropped) const;
    static void RecordDroppedVertex(const TIntPoint& p, const TIntPoint& c, const TIntPoint& n, TEdge* ep, TEdge* ec,
                                    TEdge* en, std::vector<TIntersectNode>& dropped);
    void AddFlatOpenBound(TEdge* e);
    void KeepRecordedEdges();
    void AddLocalMinima(TEdge* eStart, bool closed);
    TEdge* ProcessBound(TEdge* e, bool nextIsForward);

    // One block of edges per accepted path; a block's address never changes while it lives.
    TBlockPool<TEdge> FEdges;
    // Copies of the recorded edges of paths that Clear dropped; a deque, so that their addresses stay put.
    std::deque<TEdge> FRecordedEdges;
    int FFirstNodeOnLiveEdges = 0;  // nodes from here on name edges of FEdges
    TLargeVector<TLocalMinimum> FLocMinList;
    std::size_t FCurrentLocMinIdx = 0;
    // The scanbeam heights: the minima's, read from FLocMinList in order (sorted from the largest Y down), and
    // the edge tops that the sweep inserts, about one for each active bound. While they are few they are kept
    // sorted, the largest last and each once; else in a max-heap with repeats dropped as they are popped.
    std::vector<std::int64_t> FScanbeam;
    bool FScanbeamSorted = true;
    std::size_t FScanbeamMinIdx = 0;  // the first minimum whose height the scanbeams have not passed
    std::int64_t FLastScanbeam = INT64_MIN;  // the height PopScanbeam gave last in this run
    TList<TIntersectNode> FStoreIntersectList;
    TRecordPool<TOutRec> FOutRecPool;
    TRecordPool<TOutPt> FOutPtPool;
    bool FEdgesLinked = false;  // a run since the last Clear may have left list links in the edges
};

}  // namespace vornalgo
