#pragma once
// TLineIntersector: every point where two or more segments of a list meet (proper crossings, shared end
// points, end points on another segment, the far ends of collinear overlaps), by a top-to-bottom sweep over
// the integer-keyed status of TSweepLine with tolerant event points and repair steps for segments that pass
// numerically through an event point.
//
//   TLineIntersector intersector(lines, true);
//   int count = intersector.FindInterSect();   // then read intersector.FResult and intersector.Completed()

#include <cstddef>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/SweepLine/SweepLine.h"

namespace vornalgo {

/// One intersection point: the segments meeting there (indices into the intersector's own segment list, in
/// the order they joined the event) and, parallel to them, True where the point is an end of that segment.
struct TIntersectInfo {
    TPoint2D PtIntersect;
    std::vector<int> IdxList;
    std::vector<bool> ModeList;

    static TIntersectInfo Create(const TIntersectEvent& event);
};

/// Orders segment indices by an angle array it shares with its owner: the larger angle first.
class TAngleComparer {
public:
    explicit TAngleComparer(const std::vector<double>& angles) : FAngles(angles) {}
    [[nodiscard]] int Compare(int left, int right) const;

private:
    const std::vector<double>& FAngles;
};

/// The relation of two segments: 0 no common point, 1 one common point p1, 2 a collinear overlap from p1 to
/// p2 (p1 = p2 when they only touch end to end). Parallel when the squared cross product is at most 1e-20.
int CalCross(const TVLine2D& l1, const TVLine2D& l2, TPoint2D& p1, TPoint2D& p2);

class TLineIntersector : public TSweepLine {
public:
    /// Copies the segments, each coordinate rounded to six decimals, and registers their end points. With
    /// skipShort a segment shorter than 1e-6 is left out, which renumbers the later ones. A segment whose
    /// ends are one event point is a point event: it joins every segment passing through it.
    ///
    /// Where no two distinct end points are near enough for the event order's tolerances to matter, they are
    /// kept sorted rather than in the event tree, and the run takes them in that order; should it search for a
    /// point that the event tree might answer by its shape, or fail, it starts again on the event tree, so the
    /// results are those of the event tree in every case. A step of the run called before the run itself
    /// (AddOrSetEndPt, AddOrSetCross, SearchEvent) builds the event tree first.
    TLineIntersector(const TList<TVLine2D>& lines, bool skipShort);
    ~TLineIntersector() override;

    /// Runs the sweep and returns FResult.Count(). A failure inside the sweep ("Error IN FUNC[CheckLine]",
    /// or any other Exception) ends it: Completed() is False, the message and "计算时发生了一个错误,结果不完全"
    /// go to the debug output, and the count found so far is returned. A second call returns the same count.
    /// A status segment within the tolerance of an event point joins that event; a flat one (slope below
    /// 1e-3) that meets the sweep line more than the event width away, and passes more than 1e-11 above or
    /// below the point, keeps its place in the status, so that it loses none of its crossings with the
    /// segments between.
    int FindInterSect();
    /// True after a run that ended normally.
    [[nodiscard]] bool Completed() const { return FCompleted; }
    /// The segments, as rounded and kept; the indices of FResult refer to them.
    [[nodiscard]] const TList<TVLine2D>& Lines() const { return FLineList; }

    /// The intersections found, in sweep order of their points; the host reads it directly.
    TList<TIntersectInfo> FResult;

    // Steps of the run.
    void AddOrSetEndPt(const TPoint2D& pt, int lineIdx, std::uint8_t mode);
    void AddOrSetCross(const TPoint2D& pt, int line1, int line2);
    static void ProcessContent(TIntersectEvent& event, int lineIdx, std::uint8_t mode);
    [[nodiscard]] TSBTreeComp* SearchEvent(const TPoint2D& pt);
    void CheckLine();
    bool SearchLineOut();
    bool SearchLine(TSBTreeIntKey* node, TList<int>& lines);
    void FindNeibours() override;
    void ProcessOverLap(TSBTreeIntKey* node);
    bool FindNewEvent(int line1, int line2);
    bool FindNewEvent(int line, const TSBTreeIntKey* node);
    void FindNewEvent(const TSBTreeIntKey* node1, const TSBTreeIntKey* node2);
    void EncodeKey(const TAngleComparer& angComparer);
    virtual void HandleEventPoint(const TAngleComparer& angComparer);

private:
    // Where the events are kept: in the event tree; as the sorted end points before the run; as the sorted
    // end points not yet handled beside a tree of the events found during the run, both in exact sweep order.
    enum TEventStore : std::uint8_t { kEventTree, kSortedEnds, kSortedRun };
    // One registration of an end point, and a run of sorted registrations of one point with its event node
    // once the event has been made (when it is handled or another segment joins it).
    struct TEndRecord {
        TPoint2D Pt;
        int Line;
        std::uint8_t Mode;
    };
    struct TSortedEnd {
        TPoint2D Pt;
        int First;
        int Count;
        TSBTreeComp* Node;
    };
    template <typename Register>
    void RegisterEnds(Register&& registerEnd) const;
    [[nodiscard]] bool SortEnds();
    void BuildEventTree();
    void UseEventTree();
    void RestartOnEventTree(int resultCount);
    void PrepareAngles();
    // Takes the status nodes of `lines` in walk order of the whole status; True when none is left. It costs
    // one walk of the status, at the rare events whose crowd hides a segment from the bounded walk.
    bool SearchWholeStatus(TList<int>& lines);
    void SweepSorted(const TAngleComparer& angComparer);
    // SearchEvent in the sorted stores; key receives where pt sorts there.
    [[nodiscard]] TSBTreeComp* SearchSorted(const TPoint2D& pt, TPoint2D& key);
    // AddOrSetEndPt, giving the event that the segment joined.
    TIntersectEvent& JoinEvent(const TPoint2D& pt, int lineIdx, std::uint8_t mode);
    [[nodiscard]] TSBTreeComp& EndEvent(TSortedEnd& end);
    void HandleEvent(TSBTreeComp& node, const TAngleComparer& angComparer);
    void FinishEvent(TSBTreeComp& node);

    // Both ends of the segment are one event point.
    [[nodiscard]] bool IsPointSegment(int line) const;
    // Adds a status segment through the event point to the event, with its role and its overlaps there.
    void JoinOverLap(int line);
    // Appends a status segment through the event point to the event's list, with its role there.
    void JoinPassing(int line);
    // Where the two segments of the event overlap beyond it, registers the far end as a crossing of both.
    void JoinOverLapPair(int other, int line);
    // Which pairs of segments met at the events of this run need no second test (ProcessOverLap).
    struct TOverlapMemo;
    [[nodiscard]] TOverlapMemo& OverlapMemo();
    // The memo's view of the current event: its number and every segment listed there so far.
    TOverlapMemo& NoteOverlapEvent();
    // Adds the segment of a status node that stays where it is to the event, when the point lies within the
    // tolerance of the segment and it has not joined yet; True when it joined.
    bool JoinWhereItIs(TSBTreeIntKey* node);
    // A neighbour that meets the segments inserted at the event point there stays where it is, when it
    // could not be moved to the point (it joins the event as above); True when it stays.
    bool KeepsItsPlace(TSBTreeIntKey* node);
    // The point lies within the tolerance of the segment itself, not only of its line.
    [[nodiscard]] bool Reaches(int line, const TPoint2D& pt) const;
    // A segment through the point within the tolerance may be re-inserted there: it is not flat, it meets
    // the sweep line within the event width of the point, or it passes the point within 1e-11 in height.
    [[nodiscard]] bool MovesToPoint(int line, const TPoint2D& pt) const;
    // The side of the point by the cross product, or by where the segment meets the sweep line.
    [[nodiscard]] int SideByPosition(int line, const TPoint2D& pt) const;
    // Where the segment meets the horizontal line through pt, within its own X extent; along a horizontal
    // segment, pt's own X.
    [[nodiscard]] double SweepPosition(int line, const TPoint2D& pt) const;
    void SortByAngle(TList<int>& lines, const TAngleComparer& angComparer) const;

    TEventStore FEventStore = kEventTree;
    std::vector<TEndRecord> FEndRecords;
    std::vector<TSortedEnd> FSortedEnds;
    std::size_t FNextEnd = 0;
    TSBTreeComp* FCrossings = nullptr;

    bool FCompleted = false;
    TList<int> FAddList1;
    TList<int> FAddList2;
    TSBTreeComp* FEvent = nullptr;
    // Every event node with its event beside it in a slot of blocks the intersector owns, so that a search of
    // the event tree reads one pair of neighbouring cache lines a level, and no event is allocated or freed
    // on its own. Handled nodes (lone, their event kept) are reused for the events found later.
    struct TEventSlot;
    [[nodiscard]] TSBTreeComp* NewEvent(const TPoint2D& pt);
    void FreeEvents() noexcept;
    std::vector<std::unique_ptr<TEventSlot[]>> FEventBlocks;
    std::vector<int> FEventBlockSizes;
    int FEventSlotsUsed = 0;
    int FEventSlotCount = 0;
    std::vector<TSBTreeComp*> FSpareEvents;
    TIntersectEvent* FCurEvent = nullptr;
    TList<int> FUpLst;
    TList<int> FLowLst;
    TList<int> FCenterLst;
    TList<TSBTreeIntKey*> FResultTree;
    bool FNeedReConstruct = false;
    std::vector<double> FAngles;
    // Working lists of the status search at each event, kept to spare an allocation an event.
    TList<int> FSearchLines;
    TList<TSBTreeIntKey*> FSearchPath;
    // The status nodes that joined the current event where they are.
    TList<TSBTreeIntKey*> FStaying;
    std::unique_ptr<TOverlapMemo> FOverlapMemo;
};

}  // namespace vornalgo
