#include "vornalgo/algorithms/clipping/Clipper.h"

#include <exception>
#include <vector>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// The largest coordinate magnitude for which the sweep checks only the neighbours that may cross.
constexpr std::uint64_t kTrackedRange = std::uint64_t{1} << 40;

// Holds the execute lock for the length of a run, however it ends.
class TRunScope {
public:
    explicit TRunScope(bool& locked) : FLocked(locked) { FLocked = true; }
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;
    ~TRunScope() { FLocked = false; }

private:
    bool& FLocked;
};

// The number of points of a record's ring: for a closed ring the count of its last clean-up.
int RingSize(const TOutRec& outRec) {
    if (outRec.IsOpen || outRec.Pts == nullptr) return PointCount(outRec.Pts);
#ifndef NDEBUG
    VORNALGO_ASSERT(outRec.CleanCount == PointCount(outRec.Pts));
#endif
    return outRec.CleanCount;
}

// Appends the `count` points of the record's ring to `path`: along Prev from the point before Pts, as the run
// leaves outlines counter-clockwise, or the exact reverse of that when `turned`. A closed ring is read from
// the run's walk while that is valid, where the points lie in Next order from Pts.
void CopyRing(const TOutRec& outRec, int count, bool turned, const TRingWalk& walk, TPath& path) {
    ReserveLarge(path, path.size() + static_cast<std::size_t>(count));
    if (walk.Valid && !outRec.IsOpen) {
        TOutPt* const* const points = walk.Points.data() + outRec.WalkBegin;
        if (turned) {
            for (int i = 0; i < count; ++i) path.push_back(points[i]->Pt);
        } else {
            for (int i = count - 1; i >= 0; --i) path.push_back(points[i]->Pt);
        }
        return;
    }
    const TOutPt* op = turned ? outRec.Pts : outRec.Pts->Prev;
    for (int i = 0; i < count; ++i) {
        path.push_back(op->Pt);
        op = turned ? op->Next : op->Prev;
    }
}

// A thread's memory for the ring walk, lent to one run and given back however it ends.
constexpr std::size_t kKeptWalkBytes = std::size_t{32} << 20;
class TRingWalkScope {
public:
    explicit TRingWalkScope(TRingWalk& walk) : FWalk(walk) { (void)TThreadStash<TRingWalk>::Take(FWalk); }
    TRingWalkScope(const TRingWalkScope&) = delete;
    TRingWalkScope& operator=(const TRingWalkScope&) = delete;
    ~TRingWalkScope() {
        FWalk.Points.clear();
        FWalk.Valid = false;
        if (FWalk.Points.capacity() * sizeof(TOutPt*) <= kKeptWalkBytes) TThreadStash<TRingWalk>::Keep(FWalk);
    }

private:
    TRingWalk& FWalk;
};

}  // namespace

TClipper::TClipper(TInitOptions initOptions) {
    FReverseOutput = initOptions.Contains(ioReverseSolution);
    FStrictSimple = initOptions.Contains(ioStrictlySimple);
    FPreserveCollinear = initOptions.Contains(ioPreserveCollinear);
}

bool TClipper::Execute(TClipType clipType, TPaths& solution, TPolyFillType subjFillType, TPolyFillType clipFillType) {
    solution.clear();
    if (FExecuteLocked) return false;
    if (FHasOpenPaths) throw Exception("Error: TPolyTree struct is needed for open path clipping.");
    TRunScope scope(FExecuteLocked);
    TRingWalkScope walkScope(FRingWalk);
    bool result = false;
    try {
        result = RunLocked(clipType, subjFillType, clipFillType, false);
        if (result) solution = BuildResult();
    } catch (const std::exception&) {
        solution.clear();
        result = false;
    }
    DisposeAllOutRecs();
    return result;
}

bool TClipper::Execute(TClipType clipType, TPaths& solution, TPolyFillType fillType) {
    return Execute(clipType, solution, fillType, fillType);
}

bool TClipper::Execute(TClipType clipType, TPolyTree& polyTree, TPolyFillType subjFillType,
                       TPolyFillType clipFillType) {
    if (FExecuteLocked) return false;
    TRunScope scope(FExecuteLocked);
    TRingWalkScope walkScope(FRingWalk);
    polyTree.Clear();
    bool result = false;
    try {
        result = RunLocked(clipType, subjFillType, clipFillType, true) && BuildResult2(polyTree);
    } catch (const std::exception&) {
        result = false;
    }
    if (!result) polyTree.Clear();
    DisposeAllOutRecs();
    return result;
}

bool TClipper::Execute(TClipType clipType, TPolyTree& polyTree, TPolyFillType fillType) {
    return Execute(clipType, polyTree, fillType, fillType);
}

bool TClipper::RunLocked(TClipType clipType, TPolyFillType subjFillType, TPolyFillType clipFillType,
                         bool usingPolyTree) {
    FSubjFillType = subjFillType;
    FClipFillType = clipFillType;
    FClipType = clipType;
    FUsingPolyTree = usingPolyTree;
    // The join lists belong to one run, whether it succeeds or fails.
    struct TJoinScope {
        TClipper& Clipper;
        ~TJoinScope() {
            Clipper.FJoinList.clear();
            Clipper.FGhostJoinList.clear();
            Clipper.FIntersectList.clear();
            Clipper.FMaxima.clear();
            Clipper.FSortedEdges = nullptr;
        }
    } joinScope{*this};
    return ExecuteInternal();
}

bool TClipper::ExecuteInternal() {
    // The crossing search by neighbour checks bounds the rounding of its slope arithmetic by the coordinates'
    // magnitude; recording and strictly simple output visit every edge of every beam anyway.
    Reset();
    FMayTrackPairs = !FStrictSimple && !FStoreIntersection && FCoordinateMagnitude < kTrackedRange;
    FTrackPairs = false;
    FActiveIndex.Clear();
    FEndsPerBeam = -1.0;
    FChecksPerBeam = 0.0;
    FCrossingsPerBeam = 0.0;
    FSortedEdges = nullptr;
    FMaxima.clear();
    FPairChecks.clear();
    FNextBeamChecks.clear();
    FLastStamp = 0;
    std::int64_t botY = 0;
    if (!PopScanbeam(botY)) return false;
    FSweepY = botY;
    InsertLocalMinimaIntoAEL(botY);
    std::int64_t topY = botY;
    while (PopScanbeam(topY) || LocalMinimaPending()) {
        ProcessHorizontals();
        FGhostJoinList.clear();
        if (!ProcessIntersections(topY)) return false;
        ProcessEdgesAtTopOfScanbeam(topY);
        botY = topY;
        InsertLocalMinimaIntoAEL(botY);
    }
    // A flat open path at the topmost height enters with no scanbeam left to pass it.
    ProcessHorizontals();
    // The joins and cuts below change rings without keeping their lowest points.
    for (TOutRec* outRec : FPolyOutList) outRec->LowestCount = 0;
    FixOrientations();
    if (!FJoinList.empty()) JoinCommonEdges();
    CleanOutRecs();
    CutBridges();
    if (FStrictSimple) {
        DoSimplePolygons();
        // A cut can leave a piece doubling back on itself, or one of two points, where the ring touched itself:
        // clean the pieces too (the clean-up drops rings of fewer than three points).
        CleanOutRecs();
    }
    return true;
}

// Outlines get positive area and holes negative, as the results read a ring along Prev. ReverseSolution does
// not take part in the run: the results turn every closed ring as they copy it, so the option cannot change
// which rings the joins and cuts make.
void TClipper::FixOrientations() {
    for (TOutRec* outRec : FPolyOutList) {
        if (outRec->Pts == nullptr || outRec->IsOpen) continue;
        if (outRec->IsHole == (OutPtsArea(outRec->Pts) > 0.0)) ReversePolyPtLinks(outRec->Pts);
    }
}

// The closed rings' points are gathered into the ring walk as they are cleaned.
void TClipper::CleanOutRecs() {
    TLargeVector<TOutPt*>& walk = FRingWalk.Points;
    walk.clear();
    for (TOutRec* outRec : FPolyOutList) {
        if (outRec->Pts == nullptr) continue;
        if (outRec->IsOpen) {
            FixupOutPolyline(*outRec);
        } else {
            outRec->WalkBegin = static_cast<std::uint32_t>(walk.size());
            FixupOutPolygon(*outRec, &walk);
        }
    }
    // Begins are 32-bit; a walk beyond that is not used.
    FRingWalk.Valid = walk.size() <= UINT32_MAX;
}

TPaths TClipper::BuildResult() const {
    TPaths result;
    result.reserve(FPolyOutList.size());
    for (const TOutRec* outRec : FPolyOutList) {
        if (outRec->Pts == nullptr) continue;
        const int count = RingSize(*outRec);
        if (count < 2) continue;
        TPath path;
        CopyRing(*outRec, count, FReverseOutput && !outRec->IsOpen, FRingWalk, path);
        result.push_back(std::move(path));
    }
    return result;
}

bool TClipper::BuildResult2(TPolyTree& polyTree) {
    try {
        polyTree.Clear();
        polyTree.FAllNodes.reserve(FPolyOutList.size());
        std::vector<TOutRec*> closedRings;
        for (TOutRec* outRec : FPolyOutList)
            if (!outRec->IsOpen && RingSize(*outRec) >= 3) closedRings.push_back(outRec);
        NestRings(closedRings);
        // The node made for each record, by its slot; a record that lost its ring to another one has none.
        std::vector<TPolyNode*> nodes(FPolyOutList.size(), nullptr);
        const auto nodeOf = [&](const TOutRec* outRec) {
            const auto slot = static_cast<std::size_t>(outRec->Idx);
            return FPolyOutList[slot] == outRec ? nodes[slot] : nullptr;
        };
        for (std::size_t slot = 0; slot < FPolyOutList.size(); ++slot) {
            TOutRec* outRec = FPolyOutList[slot];
            const int count = RingSize(*outRec);
            if ((outRec->IsOpen && count < 2) || (!outRec->IsOpen && count < 3)) continue;
            TPolyNode& node = polyTree.NewNode();
            nodes[slot] = &node;
            CopyRing(*outRec, count, FReverseOutput && !outRec->IsOpen, FRingWalk, node.FPath);
        }
        for (std::size_t slot = 0; slot < FPolyOutList.size(); ++slot) {
            TPolyNode* node = nodes[slot];
            if (node == nullptr) continue;
            const TOutRec* outRec = FPolyOutList[slot];
            TPolyNode* parent = outRec->FirstLeft != nullptr ? nodeOf(outRec->FirstLeft) : nullptr;
            if (outRec->IsOpen) {
                node->FIsOpen = true;
                polyTree.AddChild(*node);
            } else if (parent != nullptr) {
                parent->AddChild(*node);
            } else {
                polyTree.AddChild(*node);
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vornalgo
