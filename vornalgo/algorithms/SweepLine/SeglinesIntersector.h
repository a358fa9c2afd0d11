#pragma once
// TSeglinesIntersector: every pair of segments that cross, touch or overlap within a tolerance, with the
// common point or stretch and the parameters of those points on both segments. Two drivers give the same
// result type: a left-to-right sweep (GetIntersectInfosBySweepline) and an R-tree pairing
// (GetIntersectInfosByRTree). Each pair is reported at most once; the two may differ in order and in
// borderline touches. Segments not longer than MinLength take no part. Beyond its two neighbours, a
// segment's start or end in the sweep is tested against every status segment whose height at that X lies
// within Tol * (1 + both slopes) of the point, which is where a steep segment passing within Tol of it lies.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/containers/GeneralSBTree.h"
#include "vornalgo/containers/MinHeap.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// One reported pair. IsPt: the segments share the point Pt1 (Pt2 is the origin); else they overlap from
/// Pt1 to Pt2. LineIdxA < LineIdxB are positions in the input list; the parameters are 0 at a segment's
/// StartPoint and 1 at its EndPoint, as the caller gave the segment.
struct TSeglineIntersectInfo {
    bool IsPt = true;
    TPoint2D Pt1;
    TPoint2D Pt2;
    int LineIdxA = 0;
    int LineIdxB = 0;
    double ParamA1 = 0.0;
    double ParamB1 = 0.0;
    double ParamA2 = 0.0;
    double ParamB2 = 0.0;

    /// Stores the values with the smaller index first, exchanging the parameter pairs with the indices.
    static TSeglineIntersectInfo Create(bool isPt, const TPoint2D& pt1, const TPoint2D& pt2, int lineIdxA,
                                        int lineIdxB, double paramA1, double paramB1, double paramA2, double paramB2);
};

using PSeglineIntersectInfo = TSeglineIntersectInfo*;

class TSeglinesIntersector {
public:
    /// A sweep event: 0 segment start, 1 crossing or touching, 2 segment end. The sweep keeps the starts and
    /// ends, known from the outset, in a sorted array of its own, so the events it creates are crossings and
    /// EndEvent, the link of a start to its segment's end, stays nullptr on them. A crossing event without an
    /// info only re-seats two nearly parallel segments, reported before, where they cross.
    struct TEvent {
        TPoint2D Pt;
        int LineIdxA = 0;
        int LineIdxB = 0;
        std::uint8_t Type_ = 0;
        const TEvent* EndEvent = nullptr;
        std::optional<TSeglineIntersectInfo> IntersectInfo;

        /// Exact order: X, Y, type, then the two indices, all ascending.
        static int Compare(const TEvent& left, const TEvent& right);
    };
    using TEventPtr = std::unique_ptr<TEvent>;
    using TStatusNode = TGeneralSBTreeNode<int, int>;

    /// The sweep driver; a Tol below 1e-6 (or NaN) is raised to 1e-6. A coordinate that is NaN or infinite
    /// throws EParamError "[Error] TSeglinesIntersector.Create: 参数错误".
    [[nodiscard]] static TList<TSeglineIntersectInfo> GetIntersectInfosBySweepline(const TList<TVLine2D>& lines,
                                                                                 double minLength, double tol);
    /// The R-tree driver; Tol is used as given. A coordinate that is NaN or infinite throws EParamError
    /// "[Error] TSeglinesIntersector.GetIntersectInfosByRTree: 参数错误".
    [[nodiscard]] static TList<TSeglineIntersectInfo> GetIntersectInfosByRTree(const TList<TVLine2D>& lines,
                                                                             double minLength, double tol);

    /// Builds the events of the segments longer than minLength, each turned to run by increasing X, then Y.
    /// Throws EParamError "[Error] TSeglinesIntersector.Create: 参数错误" for a coordinate that is not finite.
    TSeglinesIntersector(const TList<TVLine2D>& lines, double minLength, double tol);
    TSeglinesIntersector(const TSeglinesIntersector&) = delete;
    TSeglinesIntersector& operator=(const TSeglinesIntersector&) = delete;

    /// Runs the sweep once and hands over the result.
    TList<TSeglineIntersectInfo> GetResult();

    // Steps of the sweep.
    [[nodiscard]] static std::int64_t GetCrossRecordID(int i, int j);
    void TestCrossAndAddEvent(int i, int j);
    /// Tests a pair not tested before (False for one that was) and sets `event` to the crossing event of its
    /// meeting. False also when one segment lies on one side of the other's line and does not touch it, or
    /// for parallel segments that do not touch. A pair whose boxes, grown by the tolerance, are apart gives
    /// True and is not recorded. Nearly parallel segments that touch at an end and cross elsewhere get their
    /// event at the crossing (when the sweep has not passed it), where they change places in the status.
    bool TestCross(int i, int j, TEventPtr& event);
    bool TreatSameAngle(int i, int j, const TVLine2D& line1, const TVLine2D& line2, TEventPtr& event);
    /// Parameters below 0 are computed from the points; False when the pair was reported already.
    bool CreateIntersectInfo(bool isPt, const TPoint2D& pt1, const TPoint2D& pt2, int a, int b, double paramA1,
                             double paramB1, double paramA2, double paramB2, std::optional<TSeglineIntersectInfo>& info);
    void IntersectWithPassedSegs(int s);
    /// Reports the run's pairs and re-seats the run by direction; nearly parallel segments that pass the point
    /// apart keep the order of their positions, and a pair of them that crosses further on is queued an event
    /// there that only re-seats.
    void ProcessCrossEvent(const TPoint2D& pt, TEvent& event, const std::vector<TStatusNode*>& nodes);
    [[nodiscard]] int CompareScanningSeg(int i, int j) const;
    [[nodiscard]] bool IsScanningSegClose(int i, int j) const;
    [[nodiscard]] static double CalcY(const TVLine2D& line, double x, double y, double tol);
    static bool CalcIntersectInfo(int i1, int i2, const TVLine2D& l1, const TVLine2D& l2, double tol,
                                  std::optional<TSeglineIntersectInfo>& info);

protected:
    /// Queues a crossing event (for descendants that drive the sweep by hand).
    void AddEvent(TEventPtr event) { FEvents.Add(std::move(event), 0.0); }

private:
    // A segment's start or end in the queue: what the sweep needs of a TEvent of type 0 or 2, kept small.
    struct TSegmentEvent {
        TPoint2D Pt;
        int Line = 0;
        std::uint8_t Type_ = 0;
    };
    // TEvent::Compare of a crossing event and a segment event.
    [[nodiscard]] static int CompareWithSegmentEvent(const TEvent& cross, const TSegmentEvent& segment);
    void StartSegment(int line);
    void CrossSegments(TEvent& event);
    // The event, queued without an info, where two nearly parallel segments reported before cross: they
    // change places when they stand in the order of the left of the crossing, and meet their new neighbours.
    void SwapAtCrossing(const TEvent& event);
    void EndSegment(int line);
    [[nodiscard]] bool IsShort(int line) const { return FLengths[line] <= 1e-6; }
    [[nodiscard]] bool IsParallel(int i, int j) const;
    // The boxes of the two, grown by the tolerance, do not meet: nothing of one lies within it of the other.
    [[nodiscard]] bool AreApart(const TVLine2D& a, const TVLine2D& b) const;
    // Vertical within the tolerance, which is how the status places a segment (at the event's height).
    [[nodiscard]] bool IsVertical(int line) const;
    // Where the sweep starts and ends a segment: its own ends, but a vertical one runs up its span at the
    // X of its end, so that it never lags behind the events between its two X.
    [[nodiscard]] TPoint2D SweepStart(int line) const;
    [[nodiscard]] TPoint2D SweepEnd(int line) const;
    // The order of segments just right of a point they share: a vertical one goes on up at that X.
    [[nodiscard]] double SeatAngle(int line) const;
    // What the re-seating order reads of a segment at the event.
    struct TSeat {
        int Line;
        bool Vertical;
        double Y;      // CalcY at the event
        double Slope;  // |dY/dX|, 0 for a vertical one
        double Angle;  // FAngles
        double Seat;   // SeatAngle
    };
    [[nodiscard]] TSeat SeatOf(int line) const;
    // The re-seating order of a run: by position at the event for nearly parallel segments apart there, else
    // by SeatAngle; `byPosition` turns True when positions decide.
    [[nodiscard]] bool SeatsBefore(const TSeat& a, const TSeat& b, bool* byPosition = nullptr) const;
    // Tests `line` against the run of status nodes on either side that lie within the tolerance of it.
    void TestTiedNeighbours(const TStatusNode& node);
    // |dY/dX| of a segment that is not vertical, 0 for a vertical one.
    [[nodiscard]] double SlopeOf(int line) const;
    // Tests the segment whose start or end the sweep is at against every status node whose height at the
    // event could lie within the tolerance of the segment near the point, however steep either is: a steep
    // segment passes within the tolerance of a point at heights far beyond it, past nodes that do not.
    void TestSteepNeighbours(const TStatusNode& node);
    // Counts a segment's slope in (change 1) or out (change -1) as it enters or leaves the status.
    void CountSlope(int line, int change);
    // Creates the info and, when it is new, the crossing event at `at` that owns it.
    void MakeEvent(int i, int j, const TPoint2D& at, bool isPt, const TPoint2D& pt1, const TPoint2D& pt2,
                   double paramA1, double paramB1, double paramA2, double paramB2, TEventPtr& event);
    // Where the crossing event of i and j at `at` is queued: pulled back within both segments' sweep spans.
    [[nodiscard]] TPoint2D EventPlace(int i, int j, const TPoint2D& at) const;
    void AddPassedInfo(int s, int p, bool isPt, const TPoint2D& pt1, const TPoint2D& pt2, double paramA1,
                       double paramB1, double paramA2, double paramB2);

    std::vector<TVLine2D> FSeglines;
    double FTol;
    TList<TSeglineIntersectInfo> FResult;
    double FScanX = 0.0;
    double FScanY = 0.0;
    TList<double> FAngles;
    TList<double> FLengths;
    std::vector<bool> FReverseds;
    TList<TStatusNode*> FScanningSegNodes;
    // The queue: the segments' start and end events, sorted once, merged with a heap of the crossing events.
    std::vector<TSegmentEvent> FSegmentEvents;
    std::size_t FNextSegmentEvent = 0;
    TMinHeap<TEventPtr> FEvents;
    TGeneralSBTree<int, int> FScanningSegs;
    THashSet<std::int64_t> FResultIds;
    TList<int> FPassedSegIdxs;
    // Beside each passed segment, what the walk over them reads first, in passing order: many segments can
    // end at one X (the edges of a grid), and the walk then meets them all at every start there.
    struct TPassedReach {
        double EndX;
        TVRect2D GrownBox;
    };
    std::vector<TPassedReach> FPassedReaches;
    // The nodes of the last run that ProcessCrossEvent tested and re-seated, with the segments it left on them.
    std::vector<TStatusNode*> FLastRunNodes;
    std::vector<int> FLastRunLines;
    // Whether a crossing's run would be that last run again, with the status untouched since: then
    // ProcessCrossEvent would change nothing, and the run need not be collected. Segments through one point
    // queue a crossing for nearly every pair there, each over a run of all of them.
    [[nodiscard]] bool IsLastRunAgain(const TStatusNode* pivot, const TStatusNode* partner) const;
    // Records the run that ProcessCrossEvent has just handled, when it left it as its last run.
    void RememberRun(const std::vector<TStatusNode*>& run);
    void TestRunNeighbours(const TStatusNode* front, const TStatusNode* back);
    // The last run stands while no segment has started or ended since and the sweep is at the same point.
    bool FRunStands = false;
    std::size_t FRunSegmentEvent = 0;
    double FRunX = 0.0;
    double FRunY = 0.0;
    // The least and greatest height of the run's segments at that point.
    double FRunLow = 0.0;
    double FRunHigh = 0.0;
    // By segment, the number of the last run it was in.
    std::vector<int> FRunNumbers;
    int FRunNumber = 0;
    bool FLastRunByPosition = false;
    // The status segments by the binary exponent of 1 + their slope, and the greatest exponent held: a bound
    // on how steep a segment in the status is.
    std::vector<int> FSlopeCounts;
    int FSlopeTop = -1;
    // Pairs settled among the segments of crowded runs (tested and recorded, or apart), a bit each, set in
    // the rows of both: by segment its row, -1 for none; the rows, FCrowdCapacity bits long; beside a run,
    // its segments' rows.
    std::vector<int> FCrowdSlots;
    std::vector<std::uint64_t> FCrowdPairs;
    int FCrowdCount = 0;
    int FCrowdCapacity = 0;
    std::vector<int> FRunSlots;
    // A segment's row of bits, given one while there is room (-1 when there is none).
    int CrowdSlotOf(int line);
    // Orders a run as the selection by SeatsBefore would, faster, when its segments are nearly parallel and
    // their order is plainly strict; False, with `seats` in some order and `byPosition` as it was, when the
    // selection must decide.
    bool SortNearlyParallelRun(std::vector<TSeat>& seats, bool& byPosition) const;
    // The coordinate scale of the event point, for the rounding of positions there.
    double FScanScale = 1.0;
};

}  // namespace vornalgo
