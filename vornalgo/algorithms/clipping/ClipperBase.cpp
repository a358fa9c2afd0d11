#include "vornalgo/algorithms/clipping/ClipperBase.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "vornalgo/algorithms/clipping/EdgeLists.h"
#include "vornalgo/algorithms/clipping/HeightHeap.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

constexpr std::uint32_t kMarksBeforeRestart = std::uint32_t{1} << 31;

// What a clipper that ends leaves to the next one on its thread: the records and the largest arrays of a run,
// whose first touches would otherwise cost a page fault every 4 KiB in every run of a new clipper.
struct TBaseMemory {
    TBlockPool<TEdge> Edges;
    TRecordPool<TOutRec> OutRecs;
    TRecordPool<TOutPt> OutPts;
    TLargeVector<TLocalMinimum> LocMins;
    std::vector<std::int64_t> Scanbeam;
    std::vector<TOutRec*> PolyOuts;
};

// The scanbeam heights stay sorted up to this many, and return to it from the heap at this many.
constexpr std::size_t kMostSortedScanbeams = 48;
constexpr std::size_t kFewestHeapScanbeams = 16;

// A thread keeps no more than this of a clipper's memory; a larger piece is freed as the clipper ends. It holds
// the edges and output points of the raw outline of a ring of a million vertices offset with round joins, also
// by far more than its edge length, where a concave vertex adds a point (2.1 million edges of 144 bytes and a
// million points of 40: 354 MiB in all), so that offsetting such a ring again neither maps nor clears fresh
// pages.
constexpr std::size_t kKeptBytes = std::size_t{384} << 20;

}  // namespace

TClipperBase::TClipperBase() {
    TBaseMemory memory;
    if (!TThreadStash<TBaseMemory>::Take(memory)) return;
    FEdges = std::move(memory.Edges);
    FOutRecPool = std::move(memory.OutRecs);
    FOutPtPool = std::move(memory.OutPts);
    FLocMinList = std::move(memory.LocMins);
    FScanbeam = std::move(memory.Scanbeam);
    FPolyOutList = std::move(memory.PolyOuts);
}

TClipperBase::~TClipperBase() {
    const std::size_t bytes = FEdges.Bytes() + FOutRecPool.Bytes() + FOutPtPool.Bytes() +
                              FLocMinList.capacity() * sizeof(TLocalMinimum) +
                              FScanbeam.capacity() * sizeof(std::int64_t) + FPolyOutList.capacity() * sizeof(TOutRec*);
    if (bytes > kKeptBytes) return;
    TBaseMemory memory;
    FEdges.Release();
    FOutRecPool.Release();
    FOutPtPool.Release();
    FLocMinList.clear();
    FScanbeam.clear();
    FPolyOutList.clear();
    memory.Edges = std::move(FEdges);
    memory.OutRecs = std::move(FOutRecPool);
    memory.OutPts = std::move(FOutPtPool);
    memory.LocMins = std::move(FLocMinList);
    memory.Scanbeam = std::move(FScanbeam);
    memory.PolyOuts = std::move(FPolyOutList);
    TThreadStash<TBaseMemory>::Keep(memory);
}

void TClipperBase::Clear() {
    FLocMinList.clear();
    FCurrentLocMinIdx = 0;
    KeepRecordedEdges();
    FEdges.Release();
    FEdgesLinked = false;
    FUse64BitRange = true;
    FHasOpenPaths = false;
    FCoordinateMagnitude = 0;
}

// The nodes recorded since the last Clear name edges of the blocks that Clear frees: those edges are copied out,
// each once, and the nodes name the copies. The copies keep the intake geometry; their links are cleared, as the
// edges they named are gone. So what Clear keeps is bounded by what was recorded, not by the paths run.
void TClipperBase::KeepRecordedEdges() {
    const int count = FStoreIntersectList.Count();
    if (FFirstNodeOnLiveEdges == count) return;
    std::unordered_map<const TEdge*, TEdge*> copies;
    const auto keep = [&](TEdge*& edge) {
        if (edge == nullptr) return;
        auto [it, added] = copies.try_emplace(edge, nullptr);
        if (added) {
            TEdge copy;
            copy.Curr = edge->Bot;
            copy.Top = edge->Top;
            copy.Bot = edge->Bot;
            copy.Dx = edge->Dx;
            copy.WindDelta = edge->WindDelta;
            copy.PolyType = edge->PolyType;
            FRecordedEdges.push_back(copy);
            it->second = &FRecordedEdges.back();
        }
        edge = it->second;
    };
    for (int i = FFirstNodeOnLiveEdges; i < count; ++i) {
        TIntersectNode& node = FStoreIntersectList[i];
        keep(node.Edge1);
        keep(node.Edge2);
    }
    FFirstNodeOnLiveEdges = count;
}

void TClipperBase::Reset() {
    FScanbeam.clear();
    FScanbeamSorted = true;
    FLastScanbeam = INT64_MIN;
    // Minima of equal height keep the order in which they were found.
    StableSort(FLocMinList, [](const TLocalMinimum& a, const TLocalMinimum& b) { return a.Y > b.Y; });
    // A run leaves links in edges that left the lists by being replaced, and a run that failed in any edge;
    // every run starts from empty lists. Edges that no run has seen have none.
    if (FEdgesLinked)
        FEdges.ForEach([](TEdge& e) { e.NextInAEL = e.PrevInAEL = e.NextInSEL = e.PrevInSEL = nullptr; });
    FEdgesLinked = true;
    // Marks stay unique across the runs of a clipper, so that no edge holds a new run's marks; they start over
    // only long before they would run out.
    if (FLastMark >= kMarksBeforeRestart) {
        FEdges.ForEach([](TEdge& e) { e.Mark = 0; });
        FLastMark = 0;
    }
    FMovedMark = NewMark();
    FMovedEdges.clear();
    FTopEvents.clear();
    FScanbeamMinIdx = 0;
    for (const TLocalMinimum& locMin : FLocMinList) {
        for (TEdge* bound : {locMin.LeftBound, locMin.RightBound}) {
            if (bound == nullptr) continue;
            bound->Curr = bound->Bot;
            bound->OutIdx = Unassigned;
        }
    }
    FCurrentLocMinIdx = 0;
    FActiveEdges = nullptr;
    FActiveCount = 0;
}

void TClipperBase::InsertScanbeam(std::int64_t y) {
    if (FScanbeamSorted) {
        if (FScanbeam.size() < kMostSortedScanbeams) {
            // Insertion from the largest end, shifting the larger heights up one as it goes.
            std::size_t place = FScanbeam.size();
            FScanbeam.push_back(y);
            std::int64_t* const heights = FScanbeam.data();
            while (place > 0 && heights[place - 1] > y) {
                heights[place] = heights[place - 1];
                --place;
            }
            if (place > 0 && heights[place - 1] == y) {
                // Held already: the shifted heights go back.
                for (std::size_t i = place; i + 1 < FScanbeam.size(); ++i) heights[i] = heights[i + 1];
                FScanbeam.pop_back();
                return;
            }
            heights[place] = y;
            return;
        }
        std::reverse(FScanbeam.begin(), FScanbeam.end());  // in descending order it is a max-heap (HeightHeap.h)
        FScanbeamSorted = false;
    }
    PushHeightHeap(FScanbeam, y);
}

// A non-horizontal edge that is active has its top queued from when it entered until PopScanbeam gives that
// height, and it leaves the list at the end of the beam that rises to it. So an active neighbour of that kind
// that ends at the same height, below the last height given, has that height queued still: a second entry
// would only cost the heap a pop. (The horizontals at the bottom of a beam, handled after its top was given, may
// bring in edges that end at that top; those queue it again, and the sweep takes a beam of no height there.)
// Only the top of a bound is looked at, where two bounds meet; in a bound the next edge starts at the top and
// is not active yet.
void TClipperBase::InsertTopOf(const TEdge* e) {
    if (e->NextInLML == nullptr && !IsHorizontal(*e) && e->Top.Y < FLastScanbeam) {
        for (const TEdge* neighbour : {e->Next, e->Prev}) {
            if (neighbour != nullptr && neighbour != e && neighbour->Top.Y == e->Top.Y && !IsHorizontal(*neighbour) &&
                IsInAEL(neighbour))
                return;
        }
    }
    InsertScanbeam(e->Top.Y);
}

bool TClipperBase::PopScanbeam(std::int64_t& y) {
    const bool minimumLeft = FScanbeamMinIdx < FLocMinList.size();
    if (FScanbeam.empty()) {
        if (!minimumLeft) return false;
        y = FLocMinList[FScanbeamMinIdx].Y;
    } else {
        y = FScanbeamSorted ? FScanbeam.back() : FScanbeam.front();
        if (minimumLeft && FLocMinList[FScanbeamMinIdx].Y > y) y = FLocMinList[FScanbeamMinIdx].Y;
        if (FScanbeamSorted) {
            if (FScanbeam.back() == y) FScanbeam.pop_back();
        } else {
            while (!FScanbeam.empty() && FScanbeam.front() == y) {
                PopHeightHeap(FScanbeam);
            }
            if (FScanbeam.size() <= kFewestHeapScanbeams) {
                std::sort(FScanbeam.begin(), FScanbeam.end());
                FScanbeam.erase(std::unique(FScanbeam.begin(), FScanbeam.end()), FScanbeam.end());
                FScanbeamSorted = true;
            }
        }
    }
    while (FScanbeamMinIdx < FLocMinList.size() && FLocMinList[FScanbeamMinIdx].Y == y) ++FScanbeamMinIdx;
    FLastScanbeam = y;
    return true;
}

bool TClipperBase::LocalMinimaPending() const { return FCurrentLocMinIdx < FLocMinList.size(); }

int TClipperBase::LocalMinimaAt(std::int64_t y) const {
    std::size_t end = FCurrentLocMinIdx;
    while (end < FLocMinList.size() && FLocMinList[end].Y == y) ++end;
    return static_cast<int>(end - FCurrentLocMinIdx);
}

bool TClipperBase::PopLocalMinima(std::int64_t y, const TLocalMinimum*& locMin) {
    if (!LocalMinimaPending()) return false;
    locMin = &FLocMinList[FCurrentLocMinIdx];
    if (locMin->Y != y) return false;
    ++FCurrentLocMinIdx;
    return true;
}

void TClipperBase::UpdateEdgeIntoAEL(TEdge*& e) {
    if (e->NextInLML == nullptr) throw Exception("UpdateEdgeIntoAEL error");
    TEdge* successor = e->NextInLML;
    TEdge* aelPrev = e->PrevInAEL;
    TEdge* aelNext = e->NextInAEL;
    successor->OutIdx = e->OutIdx;
    if (aelPrev != nullptr) aelPrev->NextInAEL = successor;
    else FActiveEdges = successor;
    if (aelNext != nullptr) aelNext->PrevInAEL = successor;
    successor->Side = e->Side;
    successor->WindDelta = e->WindDelta;
    successor->WindCnt = e->WindCnt;
    successor->WindCnt2 = e->WindCnt2;
    if (FTrackPairs) e->CheckStamp = 0;
    if (FActiveIndex.Live()) FActiveIndex.Replaced(e, successor);
    e = successor;
    e->Curr = e->Bot;
    e->PrevInAEL = aelPrev;
    e->NextInAEL = aelNext;
    PrefetchSuccessor(*e);
    if (!IsHorizontal(*e)) InsertTopOf(e);
    NoteEntered(e);
}

void TClipperBase::SwapPositionsInAEL(TEdge* e1, TEdge* e2) {
    // An edge that has left the list has no neighbours.
    if (e1->NextInAEL == e1->PrevInAEL || e2->NextInAEL == e2->PrevInAEL) return;
    SwapInEdgeList<&TEdge::NextInAEL, &TEdge::PrevInAEL>(e1, e2, FActiveEdges);
    if (FActiveIndex.Live()) FActiveIndex.Swapped(e1, e2);
    NoteMoved(e1);
    NoteMoved(e2);
}

void TClipperBase::DeleteFromAEL(TEdge* e) {
    if (e->PrevInAEL != nullptr || e->NextInAEL != nullptr || e == FActiveEdges) {
        --FActiveCount;
        if (FActiveIndex.Live()) FActiveIndex.Removing(e);
    }
    NoteMoved(e->PrevInAEL);
    NoteMoved(e->NextInAEL);
    if (FTrackPairs) e->CheckStamp = 0;
    DeleteFromEdgeList<&TEdge::NextInAEL, &TEdge::PrevInAEL>(e, FActiveEdges);
}

void TClipperBase::QueueEntered(TEdge* e) {
    NoteMoved(e);
    if (IsHorizontal(*e)) return;
    PushHeightHeap<TTopEvent, TTopEventHeight>(FTopEvents, TTopEvent{e->Top.Y, e});
}

TOutRec* TClipperBase::CreateOutRec() {
    TOutRec* result = FOutRecPool.New();
    result->Idx = static_cast<int>(FPolyOutList.size());
    FPolyOutList.push_back(result);
    return result;
}

void TClipperBase::DisposeAllOutRecs() {
    FPolyOutList.clear();
    FOutRecPool.Release();
    FOutPtPool.Release();
}

void TClipperBase::StoreIntersectNode(TEdge* e1, TEdge* e2, const TIntPoint& pt) {
    FStoreIntersectList.Add(TIntersectNode{e1, e2, pt});
}

}  // namespace vornalgo
