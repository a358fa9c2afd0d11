#pragma once
// Boolean operations on integer polygons and polylines.
//
// A TClipper combines the subject paths with the clip paths, each set under its own fill rule, by a sweep
// from the largest Y to the smallest through the distinct vertex heights. The result is returned as paths or
// as a tree of outlines and holes; open paths are returned only in a tree.
//
// Use: construct; optionally set the switches; AddPath/AddPaths for subjects and clips; one or more Execute
// (with any operation and fill rules, on the same paths); read StoreIntersectList if recording was on.
//
// What a result promises:
// - Closed result rings have at least 3 vertices and no repeated or collinear neighbours (collinear ones stay
//   with PreserveCollinear or StrictlySimple when they lie between their neighbours).
// - Without StrictlySimple a ring may touch itself or another ring at a vertex, but no ring runs along a
//   stretch of its own boundary twice: pieces that meet only along a line of no width come back as separate
//   rings, so a cutter never cuts one stretch twice.
// - Outlines have positive Area (counter-clockwise with Y up) and holes negative, or the other way round with
//   ReverseSolution, which changes nothing else: each ring comes back as the exact reverse of its point
//   sequence without it. Open parts are not turned.
// - With StrictlySimple, strictly simple output: no ring passes the same point twice or has a vertex inside one
//   of its own edges; a ring that touched itself is cut there into rings that share that point, and different
//   rings may touch.
// - Rings that share a collinear stretch of boundary come back as one ring: two squares sharing a side unite
//   into one ring of 4 vertices.
// - An open subject path is cut where it crosses the boundary of the clip region under the clip rule: an
//   intersection keeps its parts inside that region, a difference or xor those outside it, and a union those
//   outside both it and the region of the closed subjects under the subject rule. Stretches that run along a
//   boundary may go either way. Each part is a piece of the path; where the path passes one point twice, two
//   parts that meet there may come back as one.
// - The parts of an open path follow the sweep, not the path: a part may come back running the other way (a
//   cut line from left to right can return from right to left). Compare a part's ends with the path's to
//   restore its direction where the direction matters, as for a cutting path.
// - Result coordinates are input vertices or crossings rounded to the nearest integer; with StrictlySimple
//   also the rounded point where an edge passes the height of a touching vertex. Rounding moves the boundary
//   by up to half a unit, so scale coordinates well above the unit (the library's own callers use 1e5).
//
// Failures: AddPath throws for bad input (see TClipperBase). Execute never throws for the geometry: a failure
// inside a run (an integer overflow, a crossing order that cannot be resolved, an inconsistent sweep state)
// gives False with an empty solution or an empty tree. Only the paths form throws, Exception "Error: TPolyTree
// struct is needed for open path clipping.", when open paths are queued.
//
// One clipper belongs to one thread at a time; different clippers may run in parallel.

#include <cstdint>
#include <vector>

#include "vornalgo/algorithms/clipping/ActiveEdgeIndex.h"
#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/ClipperBase.h"
#include "vornalgo/algorithms/clipping/Edge.h"
#include "vornalgo/algorithms/clipping/HorzRunIndex.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/algorithms/clipping/OutRec.h"
#include "vornalgo/algorithms/clipping/PolyTree.h"

namespace vornalgo {

class TClipper : public TClipperBase {
public:
    /// ioReverseSolution, ioStrictlySimple and ioPreserveCollinear set the switches of the same names.
    explicit TClipper(TInitOptions initOptions = {});
    ~TClipper() override = default;

    /// Runs `clipType` on the queued paths, subjects under `subjFillType` and clips under `clipFillType`, and
    /// fills `solution` with the closed result rings (outlines and holes, in no containment order). An empty
    /// clipper, or one with only rejected paths, gives False. Subtracting or intersecting with no clip paths
    /// is valid (True; the subjects alone, or nothing). Throws only for queued open paths (see above).
    bool Execute(TClipType clipType, TPaths& solution, TPolyFillType subjFillType, TPolyFillType clipFillType);
    /// The same with one fill rule for both sets.
    bool Execute(TClipType clipType, TPaths& solution, TPolyFillType fillType);
    /// Runs the operation into `polyTree`, which is cleared first: outlines with their holes as children, the
    /// outlines inside a hole as its children, and the result parts of open subject paths as open nodes under
    /// the root. Every node lies inside its parent and is oriented as IsHole says. The contours are the rings
    /// the paths form gives, less any hole narrower than a unit that rounding left outside every outline (it
    /// encloses nothing). The tree is empty after a run that fails.
    bool Execute(TClipType clipType, TPolyTree& polyTree, TPolyFillType subjFillType, TPolyFillType clipFillType);
    bool Execute(TClipType clipType, TPolyTree& polyTree, TPolyFillType fillType);

    /// Outlines clockwise and holes counter-clockwise (Y up) instead of the other way round.
    [[nodiscard]] bool ReverseSolution() const { return FReverseOutput; }
    void SetReverseSolution(bool value) { FReverseOutput = value; }
    /// Strictly simple output (see the head of this file).
    [[nodiscard]] bool StrictlySimple() const { return FStrictSimple; }
    void SetStrictlySimple(bool value) { FStrictSimple = value; }

protected:
    /// The sweep and the result phase; true when the run succeeded. Output records are left for the caller.
    virtual bool ExecuteInternal();

private:
    // Which pairs of neighbours in the active list may cross in a coming beam, and from which height on
    // (NeighbourChecks.cpp), while FTrackPairs is set.
    struct TPairCheck {
        std::int64_t Y;  // due at the first beam whose top is at or below this height
        TEdge* Left;
        TEdge* Right;
        std::uint32_t Stamp;  // valid while it equals Left->CheckStamp
    };
    struct TInvertedPair {
        TEdge* Left;
        TEdge* Right;
        std::int64_t LeftX;
        std::int64_t RightX;
    };
    // A run of neighbours whose order changes in the beam, bounded by edges that keep their place.
    struct TCrossingBlock {
        TEdge* Left;
        TEdge* Right;
        std::int64_t MinX;
        std::int64_t MaxX;
        std::size_t Parent;  // the block it was merged into, or itself
    };
    struct TPassNode {
        std::size_t Pass;
        TIntersectNode Node;
    };

    // Run and result (Clipper.cpp)
    bool RunLocked(TClipType clipType, TPolyFillType subjFillType, TPolyFillType clipFillType, bool usingPolyTree);
    void FixOrientations();
    void CleanOutRecs();
    TPaths BuildResult() const;
    bool BuildResult2(TPolyTree& polyTree);

    // The sweep (Sweep.cpp)
    void InsertLocalMinimaIntoAEL(std::int64_t botY);
    void JoinNewMinimumToNeighbours(TEdge* lb, TEdge* rb, TOutPt* op1);
    void InsertEdgeIntoAEL(TEdge* edge, TEdge* startEdge);
    void LinkIntoAEL(TEdge* edge, TEdge* startEdge);
    void SetWindingCount(TEdge& edge) const;
    // Every change of an active edge's OutIdx goes through here, so that the index of a batch sees it.
    void SetOutIdx(TEdge* e, int idx) {
        e->OutIdx = idx;
        if (FActiveIndex.Live()) FActiveIndex.Touched(e);
    }
    [[nodiscard]] TPolyFillType OwnFillType(const TEdge& edge) const;
    [[nodiscard]] TPolyFillType OtherFillType(const TEdge& edge) const;
    [[nodiscard]] bool CoveredByOwnSet(const TEdge& openEdge, const TEdge* left) const;
    [[nodiscard]] bool BoundsOwnRegion(const TEdge& closedEdge) const;
    [[nodiscard]] bool CoveredByOtherSet(const TEdge& edge) const;
    [[nodiscard]] bool IsContributing(const TEdge& edge) const;
    void AddEdgeToSEL(TEdge* edge);
    bool PopEdgeFromSEL(TEdge*& edge);
    void DeleteFromSEL(TEdge* edge);
    void CopyAELToSEL();
    void SwapPositionsInSEL(TEdge* edge1, TEdge* edge2);
    void ProcessHorizontals();
    void ProcessHorizontal(TEdge* horzEdge);
    void AddHorizontalJoins(TEdge* horzEdge, TOutPt* op1);
    void JoinToCollinearNeighbour(TEdge* e, TOutPt* op);
    void ProcessEdgesAtTopOfScanbeam(std::int64_t topY);
    bool ProcessEdgeAtTop(TEdge*& e, std::int64_t topY);
    void ProcessIntermediateAtTop(TEdge*& e);
    void ProcessTopEvents(std::int64_t topY);
    void VisitEndingEdges(std::int64_t topY, bool tracked);
    void SortInListOrder(std::vector<TEdge*>& edges);
    void DoMaxima(TEdge* e);
    void InsertMaxima(std::int64_t x);

    // Crossings inside a scanbeam (Intersections.cpp)
    bool ProcessIntersections(std::int64_t topY);
    // True when the crossings found are of neighbour pairs that share no edge.
    bool BuildIntersectList(std::int64_t topY);
    void SortWholeList(std::int64_t topY);
    void StoreTouch(TEdge* e, TEdge* n);
    void SortCrossingsUpward();
    bool FixupIntersectionOrder();
    void ProcessIntersectList();
    void IntersectEdges(TEdge* e1, TEdge* e2, TIntPoint pt);
    void IntersectOpenEdges(TEdge* e1, TEdge* e2, const TIntPoint& pt);

    // Crossings found only where the active list changed (NeighbourChecks.cpp)
    void ChooseBeamWalk();
    void NoteEndsInBeam(std::ptrdiff_t ends) {
        const auto value = static_cast<double>(ends);
        FEndsPerBeam = FEndsPerBeam < 0.0 ? value : FEndsPerBeam + (value - FEndsPerBeam) / 8.0;
    }
    void NoteCrossingsInBeam(std::size_t crossings) {
        FCrossingsPerBeam += (static_cast<double>(crossings) - FCrossingsPerBeam) / 8.0;
    }
    void StartTrackingPairs();
    void StopTrackingPairs();
    void DropPairChecks();
    void ScheduleMovedPairs();
    void SchedulePair(TEdge* left, std::int64_t fromY);
    void CheckDuePairs(std::int64_t topY);
    void CheckPair(const TPairCheck& check, std::int64_t topY);
    void BuildIntersectListFromPairs(std::int64_t topY);
    void GrowCrossingBlocks(std::int64_t topY);
    std::size_t CrossingBlockOf(const TEdge* e, std::uint32_t firstMark);
    void MergeCrossingBlocks(std::size_t left, std::size_t right);
    void SortCrossingBlock(std::size_t begin, std::size_t end, std::int64_t topY);
    void CopyBlocksToSEL();

    // Output rings (OutputRings.cpp)
    TOutPt* AddOutPt(TEdge* e, const TIntPoint& pt);
    TOutPt* AddLocalMinPoly(TEdge* e1, TEdge* e2, const TIntPoint& pt);
    void AddLocalMaxPoly(TEdge* e1, TEdge* e2, const TIntPoint& pt);
    void SetHoleState(const TEdge* e, TOutRec* outRec);
    void AppendPolygon(TEdge* e1, TEdge* e2);
    TEdge* OtherBoundOf(const TEdge* bound, int idx) const;
    [[nodiscard]] TOutRec* GetOutRec(int idx) const;
    [[nodiscard]] TOutPt* GetLastOutPt(const TEdge* e) const;
    [[nodiscard]] bool OutRec1RightOfOutRec2(const TOutRec* outRec1, const TOutRec* outRec2) const;
    void FixupOutPolygon(TOutRec& outRec, TLargeVector<TOutPt*>* walk = nullptr);
    static void FixupOutPolyline(TOutRec& outRec);
    void AddJoin(TOutPt* op1, TOutPt* op2, const TIntPoint& offPt);
    void AddGhostJoin(TOutPt* op, const TIntPoint& offPt);
    TOutPt* DupOutPt(TOutPt* outPt, bool insertAfter);

    // Joins (Joins.cpp)
    void JoinCommonEdges();
    bool JoinPoints(TJoin& join, TOutRec* outRec1, TOutRec* outRec2);
    TOutPt* SpliceAt(TOutPt* op1, TOutPt* op2, bool op1Follows);
    bool JoinHorz(TOutPt* op1, TOutPt* op1b, TOutPt* op2, TOutPt* op2b, const TIntPoint& pt, bool discardLeft);
    void SetSplitRingStates(TOutRec* outRec1, TOutRec* outRec2, bool fixOrientation);
    // Strictly simple output (StrictlySimple.cpp)
    struct TStrictScratch;
    void DoSimplePolygons();
    void SplitEdgesAtOwnVertices(TOutRec& outRec, TStrictScratch& scratch);
    void CutAtRepeatedVertices(TOutRec* outRec, TStrictScratch& scratch);
    void CutRingAt(TOutRec* outRec, TOutPt* op, TOutPt* op2);

    // Rings that run along one stretch twice (Bridges.cpp)
    void CutBridges();

    TRingWalk FRingWalk;  // the cleaned rings' points, during a run's result phase
    std::vector<TJoin> FJoinList;
    std::vector<TJoin> FGhostJoinList;
    std::vector<TIntersectNode> FIntersectList;
    std::vector<TPairCheck> FPairChecks;     // a max-heap by Y
    std::vector<TPairCheck> FNextBeamChecks;  // checks due at the next beam whatever its height
    std::vector<TPairCheck> FDueChecks;      // scratch
    std::vector<TInvertedPair> FInvertedPairs;
    std::vector<TCrossingBlock> FCrossingBlocks;
    std::vector<std::size_t> FBlockOrder;  // the blocks of a beam in list order
    std::vector<TEdge*> FBlockEdges;
    std::vector<std::int64_t> FBlockX;
    std::vector<TPassNode> FPassNodes;
    std::vector<std::size_t> FPassCounts;
    std::vector<TEdge*> FTopEdges;  // the edges that end at the top of the beam
    std::uint32_t FLastStamp = 0;
    bool FMayTrackPairs = false;  // whether this run may check only the neighbours that may cross
    double FEndsPerBeam = -1.0;    // a running mean of the number of edges that end at a beam's top; -1 before
    // A running mean of the pair checks a beam makes while the sweep checks pairs; it fades while it walks.
    double FChecksPerBeam = 0.0;
    double FCrossingsPerBeam = 0.0;  // a running mean of the crossings of a beam
    TEdge* FSortedEdges = nullptr;
    THorzRunIndex FHorzRuns;         // the waiting horizontals of a long list, while ProcessHorizontals takes them
    std::vector<TEdge*> FHorzHits;  // scratch of AddHorizontalJoins
    TClipType FClipType = ctIntersection;
    std::vector<std::int64_t> FMaxima;  // X of the maxima met in the current scanbeam, ascending, no repeats
    TPolyFillType FClipFillType = pftEvenOdd;
    TPolyFillType FSubjFillType = pftEvenOdd;
    bool FExecuteLocked = false;
    bool FReverseOutput = false;
    bool FStrictSimple = false;
    bool FUsingPolyTree = false;
};

}  // namespace vornalgo
