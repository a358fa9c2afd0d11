#include "vornalgo/algorithms/SweepLine/LineIntersector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>

#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

// A gap step below this re-spaces the whole status.
constexpr std::int64_t kMinKeyStep = 900;
// Keys beyond this re-space the status as well, long before 64-bit keys could overflow.
constexpr std::int64_t kMaxKeyMagnitude = 1'000'000'000'000'000'000;
// The angle nudge that keeps segments pulled out of the status on their own side among equal angles.
constexpr double kAngleNudge = 0.0001;
// How far from a segment a point that its line passes through within the tolerance may lie: the corner of
// the tolerance box, 1.1e-6 across and 1e-6 up.
constexpr double kHitReach = 1.5e-6;
// Below this slope a segment is flat: the tolerance band about it is wider than 1e-3 along the sweep line, so
// it may be re-inserted at a point within the tolerance only where it meets the sweep line at that point, or
// passes it so closely in height that where it meets the sweep line is a matter of rounding.
constexpr double kFlatSlope = 1e-3;

const char* const kCheckLineError = "Error IN FUNC[CheckLine]";
// Events looked at on each side of a point before the sorted stores give up on it.
constexpr int kMaxNearLook = 64;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// From this many segments on, an event keeps a set of them beside its list.
constexpr int kIndexedEvent = 32;

// Ends the sorted run: a point lies within the event order's tolerances of events in a way that only the
// event tree settles.
struct TNotSeparated {};

// The sweep order without tolerances: the higher point first, at one height the one further left.
bool SweepsBefore(const TPoint2D& left, const TPoint2D& right) {
    return left.Y > right.Y || (left.Y == right.Y && left.X < right.X);
}

bool IsFinite(const TPoint2D& pt) { return std::isfinite(pt.X) && std::isfinite(pt.Y); }

// An event node's content. In the sorted run's tree of crossings an event sorts by Key: its point, or, when
// the point lies within kEventLevel in height of a row of events, where the event order goes by X alone, that
// row's height with the point's X. Key is never further than kEventLevel in height from Pt.
class TKeyedEvent : public TIntersectEvent {
public:
    explicit TKeyedEvent(const TPoint2D& pt) : TIntersectEvent(pt), Key(pt) {}
    TPoint2D Key;
    // The segments of Idxs, once it holds kIndexedEvent of them.
    THashSet<int> Members;
};

// ProcessContent on an event of ours (once), or appending a segment that is not listed there. An event of
// kIndexedEvent segments or more looks a segment up in its set: hundreds of overlapping pieces can meet at
// one point, and every pair of them registers there. The set is rebuilt when the list has changed beside it.
void JoinContent(TIntersectEvent& event, int line, std::uint8_t mode, bool once) {
    THashSet<int>& members = static_cast<TKeyedEvent&>(event).Members;
    const bool indexed = event.Idxs.Count() >= kIndexedEvent;
    if (indexed && members.Count() != event.Idxs.Count()) {
        members.Clear();
        for (const int listed : event.Idxs) members.Add(listed);
    }
    if (once && (indexed ? members.Contains(line) : event.Idxs.Contains(line))) return;
    event.Idxs.Add(line);
    event.status.Add(mode);
    if (indexed) members.Add(line);
}

// The sorted end points from `first` on, by index; they sort by their points, which lie in rows at least
// kEventNear apart, at least kEventWidth apart along a row.
template <typename End>
class TEndView {
public:
    using THandle = std::ptrdiff_t;
    static constexpr bool kSeparatedRows = true;
    TEndView(const std::vector<End>& ends, std::size_t first) : FEnds(ends), FFirst(static_cast<THandle>(first)) {}
    [[nodiscard]] bool Valid(THandle at) const { return at >= FFirst && at < static_cast<THandle>(FEnds.size()); }
    [[nodiscard]] const TPoint2D& Pt(THandle at) const { return FEnds[static_cast<std::size_t>(at)].Pt; }
    [[nodiscard]] const TPoint2D& Key(THandle at) const { return Pt(at); }
    [[nodiscard]] static THandle Previous(THandle at) { return at - 1; }
    [[nodiscard]] static THandle Next(THandle at) { return at + 1; }
    // The last end before key in sweep order and the first one not before it. The points searched lie mostly
    // a little below the sweep, so the search gallops from the first end on: it reads few and nearby ends.
    void Bracket(const TPoint2D& key, THandle& before, THandle& after) const {
        const THandle count = static_cast<THandle>(FEnds.size());
        THandle low = FFirst;  // every end from FFirst to low is before key
        THandle high = FFirst;
        for (THandle step = 1; high < count && SweepsBefore(Pt(high), key); step *= 2) {
            low = high + 1;
            high = std::min(count, low + step);
        }
        const auto at = std::lower_bound(FEnds.begin() + low, FEnds.begin() + high, key,
                                         [](const End& end, const TPoint2D& p) { return SweepsBefore(end.Pt, p); });
        after = at - FEnds.begin();
        before = after - 1;
    }

private:
    const std::vector<End>& FEnds;
    THandle FFirst;
};

// The tree of the events found during the run, in sweep order of their keys.
class TCrossingView {
public:
    using THandle = TSBTreeComp*;
    static constexpr bool kSeparatedRows = false;
    explicit TCrossingView(TSBTreeComp* root) : FRoot(root) {}
    [[nodiscard]] static bool Valid(THandle node) { return node != nullptr; }
    [[nodiscard]] static const TPoint2D& Pt(THandle node) { return node->FContent->Pt; }
    [[nodiscard]] static const TPoint2D& Key(const TSBTree* node) {
        return static_cast<const TKeyedEvent&>(*static_cast<const TSBTreeComp*>(node)->FContent).Key;
    }
    [[nodiscard]] static THandle Previous(THandle node) { return static_cast<THandle>(node->PreviousTree()); }
    [[nodiscard]] static THandle Next(THandle node) { return static_cast<THandle>(node->NextTree()); }
    void Bracket(const TPoint2D& key, THandle& before, THandle& after) const {
        before = nullptr;
        after = nullptr;
        for (TSBTree* node = FRoot; node != nullptr;) {
            auto* const event = static_cast<TSBTreeComp*>(node);
            if (SweepsBefore(Key(event), key)) {
                before = event;
                node = node->RightChild();
            } else {
                after = event;
                node = node->LeftChild();
            }
        }
    }

private:
    TSBTreeComp* FRoot;
};

// Moves key.Y onto a row of `store` that lies within kEventLevel in height of pt; False when there is none.
template <typename Store>
bool SnapToRow(const Store& store, const TPoint2D& pt, TPoint2D& key) {
    typename Store::THandle before{};
    typename Store::THandle after{};
    store.Bracket(pt, before, after);
    for (const auto at : {after, before}) {
        if (store.Valid(at) && std::fabs(store.Key(at).Y - pt.Y) <= TSweepLine::kEventLevel) {
            key.Y = store.Key(at).Y;
            return true;
        }
    }
    return false;
}

template <typename Handle>
struct TNearEvents {
    Handle Before{};  // the last event before the key in sweep order
    Handle After{};   // the first event not before it
    Handle Tie{};     // the event that is one event point with the point, when HasTie
    bool HasTie = false;
    bool TieBefore = false;
    bool Clear = true;
};

// The events of `store` near pt, which sorts by `key`. Clear when the event order puts every event on the
// side of pt where its key sorts, but for at most one, next to the key, that is one event point with pt. A
// search for pt in any tree of these events in this order then meets that event (or none) whatever the tree's
// shape, and an insertion lands where the key sorts. Beyond kEventNear in height the event order agrees with
// the sort (twice that for keys, which lie up to kEventLevel from their points), and in rows of end points it
// does on the rest of a row past a point kEventWidth or more away in X on the side of pt that the row is on;
// a bounded number of events is looked at.
template <typename Store>
TNearEvents<typename Store::THandle> FindNear(const Store& store, const TPoint2D& pt, const TPoint2D& key) {
    using THandle = typename Store::THandle;
    constexpr double reach = Store::kSeparatedRows ? TSweepLine::kEventNear : 2 * TSweepLine::kEventNear;
    TNearEvents<THandle> near;
    store.Bracket(key, near.Before, near.After);
    int looked = 0;
    for (THandle at = near.Before; store.Valid(at) && store.Key(at).Y - pt.Y <= reach;) {
        const TPoint2D& other = store.Pt(at);
        const int order = TSweepLine::Compare(other, pt);
        if (++looked > kMaxNearLook || order == 1 || (order == 0 && at != near.Before)) {
            near.Clear = false;
            return near;
        }
        if (order == 0) {
            near.Tie = at;
            near.HasTie = true;
            near.TieBefore = true;
        }
        if (Store::kSeparatedRows && order == -1 && other.X - pt.X <= -TSweepLine::kEventWidth) {
            THandle rowStart{};
            store.Bracket(TPoint2D(-kInfinity, other.Y), at, rowStart);
        } else {
            at = store.Previous(at);
        }
    }
    looked = 0;
    for (THandle at = near.After; store.Valid(at) && pt.Y - store.Key(at).Y <= reach;) {
        const TPoint2D& other = store.Pt(at);
        const int order = TSweepLine::Compare(other, pt);
        if (++looked > kMaxNearLook || order == -1 || (order == 0 && (at != near.After || near.HasTie))) {
            near.Clear = false;
            return near;
        }
        if (order == 0) {
            near.Tie = at;
            near.HasTie = true;
        }
        if (Store::kSeparatedRows && order == 1 && other.X - pt.X >= TSweepLine::kEventWidth) {
            THandle rowEnd{};
            store.Bracket(TPoint2D(kInfinity, other.Y), rowEnd, at);
        } else {
            at = store.Next(at);
        }
    }
    return near;
}

// Unlinks a handled event node from its tree.
void UnlinkEvent(TSBTreeComp& node, TSBTreeComp*& root) {
    const bool wasRoot = node.Parent() == nullptr;
    TSBTreeComp* const rest = static_cast<TSBTreeComp*>(node.Delete());
    if (wasRoot) root = rest;
}

// Removes `value` searching from the end; False when it is not listed.
bool RemoveFromEnd(TList<int>& list, int value) {
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list[i] == value) {
            list.Delete(i);
            return true;
        }
    }
    return false;
}

}  // namespace

TIntersectInfo TIntersectInfo::Create(const TIntersectEvent& event) {
    TIntersectInfo info;
    info.PtIntersect = event.Pt;
    for (int k = 0; k < event.Idxs.Count(); ++k) {
        info.IdxList.push_back(event.Idxs[k]);
        info.ModeList.push_back(event.status[k] < kInteriorCross);
    }
    return info;
}

int TAngleComparer::Compare(int left, int right) const {
    const double difference = FAngles[static_cast<std::size_t>(right)] - FAngles[static_cast<std::size_t>(left)];
    return (difference > 0) - (difference < 0);
}

int CalCross(const TVLine2D& l1, const TVLine2D& l2, TPoint2D& p1, TPoint2D& p2) {
    const TPoint2D d1 = l1.Vector();
    const TPoint2D d2 = l2.Vector();
    const TPoint2D w = l2.StartPoint - l1.StartPoint;
    const double cross = d1.CrossMul(d2);
    if (cross * cross > 1e-20) {
        const double s = w.CrossMul(d2) / cross;
        const double t = w.CrossMul(d1) / cross;
        if (s < 0 || s > 1 || t < 0 || t > 1) return 0;
        p1 = l1.StartPoint + d1 * s;
        return 1;
    }
    const auto disjoint = [](double a1, double a2, double b1, double b2) {
        return std::max(a1, a2) < std::min(b1, b2) || std::max(b1, b2) < std::min(a1, a2);
    };
    if (disjoint(l1.StartPoint.X, l1.EndPoint.X, l2.StartPoint.X, l2.EndPoint.X)) return 0;
    if (disjoint(l1.StartPoint.Y, l1.EndPoint.Y, l2.StartPoint.Y, l2.EndPoint.Y)) return 0;
    const double offStart = w.CrossMul(d1);
    const double offEnd = (l2.EndPoint - l1.StartPoint).CrossMul(d1);
    if (offStart * offStart > 1e-20 || offEnd * offEnd > 1e-20) return 0;
    // Collinear: measure along the axis of L1's larger extent.
    const bool alongY = std::fabs(d1.Y) >= std::fabs(d1.X);
    const auto coordinate = [alongY](const TPoint2D& p) { return alongY ? p.Y : p.X; };
    const auto endAt = [&coordinate](const TVLine2D& line, double value) {
        return coordinate(line.StartPoint) == value ? line.StartPoint : line.EndPoint;
    };
    const double min1 = std::min(coordinate(l1.StartPoint), coordinate(l1.EndPoint));
    const double max1 = std::max(coordinate(l1.StartPoint), coordinate(l1.EndPoint));
    const double min2 = std::min(coordinate(l2.StartPoint), coordinate(l2.EndPoint));
    const double max2 = std::max(coordinate(l2.StartPoint), coordinate(l2.EndPoint));
    p1 = min1 > min2 ? endAt(l1, min1) : endAt(l2, min2);
    p2 = max1 <= max2 ? endAt(l1, max1) : endAt(l2, max2);
    return 2;
}

TLineIntersector::TLineIntersector(const TList<TVLine2D>& lines, bool skipShort) {
    FLineList.SetCapacity(lines.Count());
    for (const TVLine2D& line : lines) {
        if (skipShort && line.Length() < 1e-6) continue;
        FLineList.Add({line.StartPoint.RoundTo(-6), line.EndPoint.RoundTo(-6)});
    }
    if (!SortEnds()) BuildEventTree();
}

template <typename Register>
void TLineIntersector::RegisterEnds(Register&& registerEnd) const {
    for (int i = 0; i < FLineList.Count(); ++i) {
        const TVLine2D& line = FLineList[i];
        if (IsPointSegment(i)) {
            // One event, as a lower end: nothing to insert into or remove from the status.
            registerEnd(line.StartPoint, i, kLowerEnd);
            continue;
        }
        const bool startIsUpper = Compare(line.StartPoint, line.EndPoint) == -1;
        registerEnd(line.StartPoint, i, startIsUpper ? kUpperEnd : kLowerEnd);
        registerEnd(line.EndPoint, i, startIsUpper ? kLowerEnd : kUpperEnd);
    }
}

bool TLineIntersector::SortEnds() {
    // Registered in input order into the event tree, each end point either joins the event of the same
    // point or, when no other end point is within the tolerances, lands where the sweep order puts it:
    // sorting stably by that order gives the same events in the same order with the same segment lists.
    bool finite = true;
    FEndRecords.reserve(2 * static_cast<std::size_t>(FLineList.Count()));
    RegisterEnds([this, &finite](const TPoint2D& pt, int line, std::uint8_t mode) {
        finite = finite && IsFinite(pt);
        FEndRecords.push_back({pt, line, mode});
    });
    bool separated = finite;
    if (separated) {
        StableSort(FEndRecords.begin(), FEndRecords.end(),
                   [](const TEndRecord& left, const TEndRecord& right) { return SweepsBefore(left.Pt, right.Pt); });
        for (std::size_t k = 0; k < FEndRecords.size() && separated; ++k) {
            const TPoint2D& pt = FEndRecords[k].Pt;
            if (!FSortedEnds.empty() && FSortedEnds.back().Pt == pt) {
                ++FSortedEnds.back().Count;
                continue;
            }
            // Distinct points along a row at least kEventWidth apart and rows at least kEventNear apart: no two
            // are one event point, and the event order agrees with the sweep order on every pair.
            if (!FSortedEnds.empty()) {
                const TPoint2D& before = FSortedEnds.back().Pt;
                separated = before.Y == pt.Y ? Compare(before, pt) == -1 : before.Y - pt.Y >= kEventNear;
            }
            FSortedEnds.push_back({pt, static_cast<int>(k), 1, nullptr});
        }
    }
    if (!separated) {
        FEndRecords = {};
        FSortedEnds = {};
        return false;
    }
    FEventStore = kSortedEnds;
    return true;
}

void TLineIntersector::BuildEventTree() {
    FEventStore = kEventTree;
    RegisterEnds([this](const TPoint2D& pt, int line, std::uint8_t mode) { AddOrSetEndPt(pt, line, mode); });
}

void TLineIntersector::UseEventTree() {
    FreeEvents();
    FCrossings = nullptr;
    FEndRecords = {};
    FSortedEnds = {};
    FNextEnd = 0;
    BuildEventTree();
}

TLineIntersector::~TLineIntersector() { FreeEvents(); }

struct TLineIntersector::TEventSlot {
    // 128 bytes on a 128-byte boundary: the pair of cache lines that the processor fetches together.
    alignas(128) std::byte Node[sizeof(TSBTreeComp)];
    alignas(TKeyedEvent) std::byte Event[sizeof(TKeyedEvent)];
};

TSBTreeComp* TLineIntersector::NewEvent(const TPoint2D& pt) {
    if (!FSpareEvents.empty()) {
        TSBTreeComp* const node = FSpareEvents.back();
        FSpareEvents.pop_back();
        auto& event = static_cast<TKeyedEvent&>(*node->FContent);
        event.Pt = pt;
        event.Key = pt;
        event.Idxs.Clear();
        event.status.Clear();
        event.Members.Clear();
        return node;
    }
    if (FEventBlocks.empty() || FEventSlotsUsed == FEventBlockSizes.back()) {
        // The event tree's first block holds every end point; later ones grow with the total, by half of it.
        const int first = FEventStore == kEventTree ? 2 * FLineList.Count() : 0;
        const int size = std::max(64, FEventBlocks.empty() ? first : FEventSlotCount / 2);
        FEventBlockSizes.reserve(FEventBlockSizes.size() + 1);
        FEventBlocks.reserve(FEventBlocks.size() + 1);
        // Room for every slot, so that returning a node to the spares never allocates.
        FSpareEvents.reserve(static_cast<std::size_t>(FEventSlotCount) + static_cast<std::size_t>(size));
        FEventBlocks.emplace_back(new TEventSlot[static_cast<std::size_t>(size)]);
        FEventBlockSizes.push_back(size);
        FEventSlotCount += size;
        FEventSlotsUsed = 0;
    }
    TEventSlot& slot = FEventBlocks.back()[static_cast<std::size_t>(FEventSlotsUsed)];
    auto* const event = new (slot.Event) TKeyedEvent(pt);
    auto* const node = new (slot.Node) TSBTreeComp(std::unique_ptr<TPointKeyContent>(event));
    ++FEventSlotsUsed;
    return node;
}

void TLineIntersector::FreeEvents() noexcept {
    // Each slot's event is destroyed in place. The nodes own nothing else, and their links only point into
    // the blocks that go with them, so they are left undestroyed: destroying one would free its subtree.
    for (std::size_t b = 0; b < FEventBlocks.size(); ++b) {
        const int used = b + 1 == FEventBlocks.size() ? FEventSlotsUsed : FEventBlockSizes[b];
        for (int k = 0; k < used; ++k) {
            auto* const node = std::launder(reinterpret_cast<TSBTreeComp*>(FEventBlocks[b][static_cast<std::size_t>(k)].Node));
            node->FContent.release()->~TPointKeyContent();
        }
    }
    FEvent = nullptr;
    FSpareEvents.clear();
    FEventBlocks.clear();
    FEventBlockSizes.clear();
    FEventSlotsUsed = 0;
    FEventSlotCount = 0;
}

bool TLineIntersector::IsPointSegment(int line) const {
    return Compare(FLineList[line].StartPoint, FLineList[line].EndPoint) == 0;
}

TSBTreeComp* TLineIntersector::SearchEvent(const TPoint2D& pt) {
    if (FEventStore == kSortedEnds) UseEventTree();
    TPoint2D key;
    if (FEventStore == kSortedRun) return SearchSorted(pt, key);
    return FEvent == nullptr ? nullptr : FEvent->Search(TSweepEvent(pt));
}

TSBTreeComp* TLineIntersector::SearchSorted(const TPoint2D& pt, TPoint2D& key) {
    if (!IsFinite(pt)) throw TNotSeparated();
    const TEndView<TSortedEnd> ends(FSortedEnds, FNextEnd);
    const TCrossingView crossings(FCrossings);
    // The event tree orders a point a hair off a row by X among the row's events: so does its key.
    key = pt;
    if (!SnapToRow(ends, pt, key)) SnapToRow(crossings, pt, key);
    const auto nearEnds = FindNear(ends, pt, key);
    const auto nearCrossings = FindNear(crossings, pt, key);
    if (!nearEnds.Clear || !nearCrossings.Clear || (nearEnds.HasTie && nearCrossings.HasTie)) throw TNotSeparated();
    // The tie must be next to the key among the events of both stores.
    if (nearEnds.HasTie) {
        const TPoint2D& tie = ends.Key(nearEnds.Tie);
        const bool next = nearEnds.TieBefore
                              ? !crossings.Valid(nearCrossings.Before) || SweepsBefore(crossings.Key(nearCrossings.Before), tie)
                              : !crossings.Valid(nearCrossings.After) || SweepsBefore(tie, crossings.Key(nearCrossings.After));
        if (!next) throw TNotSeparated();
        return &EndEvent(FSortedEnds[static_cast<std::size_t>(nearEnds.Tie)]);
    }
    if (nearCrossings.HasTie) {
        const TPoint2D& tie = crossings.Key(nearCrossings.Tie);
        const bool next = nearCrossings.TieBefore ? !ends.Valid(nearEnds.Before) || SweepsBefore(ends.Key(nearEnds.Before), tie)
                                                  : !ends.Valid(nearEnds.After) || SweepsBefore(tie, ends.Key(nearEnds.After));
        if (!next) throw TNotSeparated();
        return nearCrossings.Tie;
    }
    return nullptr;
}

TSBTreeComp& TLineIntersector::EndEvent(TSortedEnd& end) {
    if (end.Node == nullptr) {
        TSBTreeComp* const node = NewEvent(end.Pt);
        try {
            auto& event = static_cast<TIntersectEvent&>(*node->FContent);
            for (int k = end.First; k < end.First + end.Count; ++k) {
                const TEndRecord& record = FEndRecords[static_cast<std::size_t>(k)];
                JoinContent(event, record.Line, record.Mode, true);
            }
        } catch (...) {
            FSpareEvents.push_back(node);
            throw;
        }
        end.Node = node;
    }
    return *end.Node;
}

void TLineIntersector::ProcessContent(TIntersectEvent& event, int lineIdx, std::uint8_t mode) {
    if (event.Idxs.Contains(lineIdx)) return;
    event.Idxs.Add(lineIdx);
    event.status.Add(mode);
}

void TLineIntersector::AddOrSetEndPt(const TPoint2D& pt, int lineIdx, std::uint8_t mode) {
    (void)JoinEvent(pt, lineIdx, mode);
}

TIntersectEvent& TLineIntersector::JoinEvent(const TPoint2D& pt, int lineIdx, std::uint8_t mode) {
    TPoint2D key = pt;
    if (TSBTreeComp* found = FEventStore == kSortedRun ? SearchSorted(pt, key) : SearchEvent(pt)) {
        auto& event = static_cast<TIntersectEvent&>(*found->FContent);
        JoinContent(event, lineIdx, mode, true);
        return event;
    }
    TSBTreeComp* const node = NewEvent(pt);
    auto& event = static_cast<TIntersectEvent&>(*node->FContent);
    try {
        JoinContent(event, lineIdx, mode, true);
        if (FEventStore != kSortedRun) {
            FEvent = FEvent == nullptr ? node : &node->Insert(*FEvent);
        } else {
            static_cast<TKeyedEvent&>(event).Key = key;
            const auto goesRight = [&key](const TSBTree& other) { return SweepsBefore(TCrossingView::Key(&other), key); };
            FCrossings = FCrossings == nullptr ? node : &static_cast<TSBTreeComp&>(node->InsertBelow(*FCrossings, goesRight));
        }
    } catch (...) {
        // The node stayed lone: it goes back to the spares (room for it is reserved).
        FSpareEvents.push_back(node);
        throw;
    }
    return event;
}

void TLineIntersector::AddOrSetCross(const TPoint2D& pt, int line1, int line2) {
    TIntersectEvent& event = JoinEvent(pt, line1, kInteriorCross);
    // In the sorted stores a second search for the point meets the event just found or made; in the event
    // tree it need not.
    if (FEventStore == kSortedRun) {
        JoinContent(event, line2, kInteriorCross, true);
    } else {
        AddOrSetEndPt(pt, line2, kInteriorCross);
    }
}

int TLineIntersector::FindInterSect() {
    FUpLst.SetCapacity(8);
    FLowLst.SetCapacity(8);
    FCenterLst.SetCapacity(8);
    const TAngleComparer angComparer(FAngles);
    if (FEventStore == kSortedEnds && FStatusStruct == nullptr) {
        const int resultCount = FResult.Count();
        PrepareAngles();
        try {
            SweepSorted(angComparer);
            FCompleted = true;
            return FResult.Count();
        } catch (const TNotSeparated&) {
        } catch (const Exception&) {
            // The event tree's run fails at the same event and reports it.
        }
        RestartOnEventTree(resultCount);
    } else if (FEventStore == kSortedEnds) {
        UseEventTree();
    }
    PrepareAngles();
    try {
        while (FEvent != nullptr) {
            TSBTreeComp& node = FEvent->FirstTree();
            HandleEvent(node, angComparer);
            UnlinkEvent(node, FEvent);
            FinishEvent(node);
        }
        FCompleted = true;
    } catch (const Exception& error) {
        FCompleted = false;
        FCurEvent = nullptr;
        OutputDebugStr(error.what());
        OutputDebugStr("计算时发生了一个错误,结果不完全");
    }
    return FResult.Count();
}

void TLineIntersector::PrepareAngles() {
    FAngles.assign(static_cast<std::size_t>(FLineList.Count()), 0.0);
    for (int i = 0; i < FLineList.Count(); ++i) FAngles[static_cast<std::size_t>(i)] = UpwardVector(i).Angle();
}

void TLineIntersector::SweepSorted(const TAngleComparer& angComparer) {
    FEventStore = kSortedRun;
    for (;;) {
        TSBTreeComp* const crossing = FCrossings == nullptr ? nullptr : &FCrossings->FirstTree();
        const bool endFirst = FNextEnd < FSortedEnds.size() &&
                              (crossing == nullptr || SweepsBefore(FSortedEnds[FNextEnd].Pt, TCrossingView::Key(crossing)));
        if (!endFirst && crossing == nullptr) break;
        TSBTreeComp& node = endFirst ? EndEvent(FSortedEnds[FNextEnd]) : *crossing;
        HandleEvent(node, angComparer);
        if (endFirst) {
            FSortedEnds[FNextEnd++].Node = nullptr;
        } else {
            UnlinkEvent(node, FCrossings);
        }
        FinishEvent(node);
    }
    // What is left is what the event tree leaves after a run: no events.
    FEndRecords = {};
    FSortedEnds = {};
    FNextEnd = 0;
    FEventStore = kEventTree;
}

void TLineIntersector::RestartOnEventTree(int resultCount) {
    // Nothing of the sorted run stays: the event tree's run starts from the registered end points.
    while (FResult.Count() > resultCount) FResult.Delete(FResult.Count() - 1);
    if (FStatusStruct != nullptr) FStatusStruct->DestroyAll(true);
    FStatusStruct = nullptr;
    FTreeLeft = nullptr;
    FTreeRight = nullptr;
    FResultTree.Clear();
    FUpLst.Clear();
    FLowLst.Clear();
    FCenterLst.Clear();
    FAddList1.Clear();
    FAddList2.Clear();
    FNeedReConstruct = false;
    FCurEvent = nullptr;
    UseEventTree();
}

void TLineIntersector::HandleEvent(TSBTreeComp& node, const TAngleComparer& angComparer) {
    FCurEvent = static_cast<TIntersectEvent*>(node.FContent.get());
    HandleEventPoint(angComparer);
}

void TLineIntersector::FinishEvent(TSBTreeComp& node) {
    FCurEvent = nullptr;
    FSpareEvents.push_back(&node);
    FUpLst.Clear();
    FLowLst.Clear();
    FCenterLst.Clear();
}

void TLineIntersector::SortByAngle(TList<int>& lines, const TAngleComparer& angComparer) const {
    StableSort(lines.begin(), lines.end(), [&angComparer](int left, int right) { return angComparer.Compare(left, right); });
}

void TLineIntersector::HandleEventPoint(const TAngleComparer& angComparer) {
    CheckLine();
    FindNeibours();
    FCenterLst.AddRange(FUpLst);
    const int count = FCenterLst.Count();
    if (count > 2) {
        SortByAngle(FCenterLst, angComparer);
    } else if (count == 2 && angComparer.Compare(FCenterLst[0], FCenterLst[1]) == 1) {
        FCenterLst.Exchange(0, 1);
    }
    if (count > 0) {
        FUpLst.Clear();
        FAddList1.Clear();
        FAddList2.Clear();
        // Neighbours that pass through the event point join the segments inserted below it.
        while (!FindNewEvent(FCenterLst.First(), FTreeLeft)) {
            if (KeepsItsPlace(FTreeLeft)) break;
            const int line = GetLine(FTreeLeft);
            FAngles[static_cast<std::size_t>(line)] += kAngleNudge;
            FAddList1.Add(line);
            FUpLst.Add(line);
            TSBTreeIntKey* const before = FTreeLeft->PreviousTree();
            DeleteStatus(FTreeLeft);
            FTreeLeft = before;
        }
        while (!FindNewEvent(FCenterLst.Last(), FTreeRight)) {
            if (KeepsItsPlace(FTreeRight)) break;
            const int line = GetLine(FTreeRight);
            FAngles[static_cast<std::size_t>(line)] -= kAngleNudge;
            FAddList2.Add(line);
            FUpLst.Add(line);
            TSBTreeIntKey* const after = FTreeRight->NextTree();
            DeleteStatus(FTreeRight);
            FTreeRight = after;
        }
        FCenterLst.AddRange(FUpLst);
        if (FCenterLst.Count() > count) SortByAngle(FCenterLst, angComparer);
        for (const int line : FAddList1) FAngles[static_cast<std::size_t>(line)] -= kAngleNudge;
        for (const int line : FAddList2) FAngles[static_cast<std::size_t>(line)] += kAngleNudge;
    } else {
        FindNewEvent(FTreeLeft, FTreeRight);
    }
    EncodeKey(angComparer);
    if (FNeedReConstruct) {
        ReConstructSimp();
        FNeedReConstruct = false;
    }
}

void TLineIntersector::CheckLine() {
    // The bounded walk misses a segment when more segments than it walks pass within the tolerance of the
    // point: side tests inside such a crowd are rounding noise, so the descent can stop anywhere in it. The
    // rest are looked for in the whole status, which keeps its order. Re-keying by exact position here
    // instead would sort the crowd by that noise rather than by direction below the point, and give its
    // segments neighbours that are never tested against each other.
    if (!SearchLineOut() && !SearchWholeStatus(FSearchLines)) throw Exception(kCheckLineError);
    const TIntersectEvent& event = *FCurEvent;
    for (int k = 0; k < event.Idxs.Count(); ++k) {
        const int line = event.Idxs[k];
        const int role = event.status[k];
        if (role == kUpperEnd) {
            FUpLst.Add(line);
            continue;
        }
        if (IsPointSegment(line)) {
            FLowLst.Add(line);
            continue;
        }
        int found = -1;
        for (int n = FResultTree.Count() - 1; n >= 0 && found < 0; --n)
            if (GetLine(FResultTree[n]) == line) found = n;
        if (found < 0) throw Exception(kCheckLineError);
        TSBTreeIntKey* const node = FResultTree[found];
        FResultTree.Delete(found);
        DeleteStatus(node);
        (role == kLowerEnd ? FLowLst : FCenterLst).Add(line);
    }
    if (event.Idxs.Count() >= 2) FResult.Add(TIntersectInfo::Create(event));
}

bool TLineIntersector::SearchLineOut() {
    FResultTree.Clear();
    FSearchLines.Clear();
    const TIntersectEvent& event = *FCurEvent;
    for (int k = 0; k < event.Idxs.Count(); ++k)
        if (event.status[k] != kUpperEnd && !IsPointSegment(event.Idxs[k])) FSearchLines.Add(event.Idxs[k]);
    if (FSearchLines.IsEmpty() || FStatusStruct == nullptr) return true;
    return SearchLine(FStatusStruct, FSearchLines);
}

bool TLineIntersector::SearchLine(TSBTreeIntKey* node, TList<int>& lines) {
    // The descent by position, then from its last node back up, a bounded walk both ways around each.
    TList<TSBTreeIntKey*>& path = FSearchPath;
    path.Clear();
    const TPoint2D pt = FCurEvent->Pt;
    while (node != nullptr) {
        path.Add(node);
        if (RemoveFromEnd(lines, GetLine(node))) {
            FResultTree.Add(node);
            break;
        }
        const int side = GetPtOnLine2(GetLine(node), pt, false);
        if (side == 1) break;
        node = side == -1 ? node->LargerChild() : node->SmallerChild();
    }
    const int rounds = FCurEvent->Idxs.Count() + 61;
    for (int p = path.Count() - 1; p >= 0 && !lines.IsEmpty(); --p) {
        TSBTreeIntKey* before = path[p]->PreviousTree();
        TSBTreeIntKey* after = path[p]->NextTree();
        for (int round = 0; round < rounds && !lines.IsEmpty() && (before != nullptr || after != nullptr); ++round) {
            if (before != nullptr) {
                if (RemoveFromEnd(lines, GetLine(before))) FResultTree.Add(before);
                before = before->PreviousTree();
            }
            if (after != nullptr && !lines.IsEmpty()) {
                if (RemoveFromEnd(lines, GetLine(after))) FResultTree.Add(after);
                after = after->NextTree();
            }
        }
    }
    return lines.IsEmpty();
}

bool TLineIntersector::SearchWholeStatus(TList<int>& lines) {
    for (TSBTreeIntKey* node = TSBTreeIntKey::FirstTree(FStatusStruct); node != nullptr && !lines.IsEmpty();
         node = node->NextTree())
        if (RemoveFromEnd(lines, GetLine(node))) FResultTree.Add(node);
    return lines.IsEmpty();
}

void TLineIntersector::FindNeibours() {
    const TPoint2D pt = FCurEvent->Pt;
    const bool hadInfo = FCurEvent->Idxs.Count() >= 2;
    bool joined = false;
    FTreeLeft = nullptr;
    FTreeRight = nullptr;
    TSBTreeIntKey* hit = nullptr;
    FStaying.Clear();
    for (TSBTreeIntKey* node = FStatusStruct; node != nullptr;) {
        int side = GetPtOnLine2(GetLine(node), pt, true);
        if (side == 1 && !MovesToPoint(GetLine(node), pt)) {
            // A flat segment within the tolerance of the point that meets the sweep line further along:
            // moved to the point it would pass over the segments between and lose its crossings with them.
            // It stays where it is, and joins the event when the point lies within the tolerance of the
            // segment itself, not only of its line.
            joined = JoinWhereItIs(node) || joined;
            side = SideByPosition(GetLine(node), pt);
        }
        if (side == 1) {
            hit = node;
            break;
        }
        if (side == -1) {
            if (node->LargerChild() == nullptr) FTreeLeft = node->PreviousTree();
            node = node->LargerChild();
        } else {
            if (node->SmallerChild() == nullptr) FTreeLeft = node;
            node = node->SmallerChild();
        }
    }
    if (hit != nullptr) {
        // A status segment passes through the event point without being listed there: it and its
        // neighbours through the point join the event.
        joined = true;
        TSBTreeIntKey* const after = hit->NextTree();
        TSBTreeIntKey* node = hit;
        for (;;) {
            TSBTreeIntKey* const before = node->PreviousTree();
            ProcessOverLap(node);
            DeleteStatus(node);
            const int side = before == nullptr ? 0 : GetPtOnLine2(GetLine(before), pt, true);
            if (side == 0 || !MovesToPoint(GetLine(before), pt)) {
                if (side == 1) JoinWhereItIs(before);
                FTreeLeft = before;
                break;
            }
            node = before;
        }
        for (node = after; node != nullptr;) {
            const int side = GetPtOnLine2(GetLine(node), pt, true);
            if (side == -1) break;
            if (!MovesToPoint(GetLine(node), pt)) {
                if (side == 1) JoinWhereItIs(node);
                break;
            }
            TSBTreeIntKey* const next = node->NextTree();
            ProcessOverLap(node);
            DeleteStatus(node);
            node = next;
        }
    }
    // The segments of the event left the status beside a segment that stays: it may have new neighbours.
    for (TSBTreeIntKey* const node : FStaying) {
        FindNewEvent(node->PreviousTree(), node);
        FindNewEvent(node, node->NextTree());
    }
    if (joined) {
        if (hadInfo) FResult.Delete(FResult.Count() - 1);
        FResult.Add(TIntersectInfo::Create(*FCurEvent));
    }
    TSweepLine::FindNeibours();
}

bool TLineIntersector::KeepsItsPlace(TSBTreeIntKey* node) {
    if (MovesToPoint(GetLine(node), FCurEvent->Pt)) return false;
    const bool hadInfo = FCurEvent->Idxs.Count() >= 2;
    if (JoinWhereItIs(node)) {
        if (hadInfo) FResult.Delete(FResult.Count() - 1);
        FResult.Add(TIntersectInfo::Create(*FCurEvent));
    }
    return true;
}

bool TLineIntersector::JoinWhereItIs(TSBTreeIntKey* node) {
    const int line = GetLine(node);
    if (!Reaches(line, FCurEvent->Pt) || FStaying.Contains(node)) return false;
    JoinOverLap(line);
    FStaying.Add(node);
    return true;
}

bool TLineIntersector::Reaches(int line, const TPoint2D& pt) const {
    return FLineList[line].SegmentDistanceTo(pt) < kHitReach;
}

bool TLineIntersector::MovesToPoint(int line, const TPoint2D& pt) const {
    const TPoint2D v = FLineList[line].Vector();
    return std::fabs(v.Y) >= kFlatSlope * std::fabs(v.X) || std::fabs(SweepPosition(line, pt) - pt.X) < kEventWidth ||
           GetPtOnLine2(line, pt, false) == 1;
}

int TLineIntersector::SideByPosition(int line, const TPoint2D& pt) const {
    const int side = GetPtOnLine(line, pt);
    if (side != 1) return side;
    return SweepPosition(line, pt) < pt.X ? -1 : 0;
}

double TLineIntersector::SweepPosition(int line, const TPoint2D& pt) const {
    const TVLine2D& segment = FLineList[line];
    const TPoint2D& start = segment.StartPoint;
    const TPoint2D& end = segment.EndPoint;
    const double low = std::min(start.X, end.X);
    const double high = std::max(start.X, end.X);
    const double x = start.Y == end.Y ? pt.X : start.X + (end.X - start.X) * ((pt.Y - start.Y) / (end.Y - start.Y));
    return std::min(std::max(x, low), high);
}

// A segment that joins an event where it passes through it is tested against every segment listed before it
// there. Along a run of n collinear overlapping pieces that is every pair at every event, n^3 tests in all,
// of which only those of pairs that meet for the first time can register anything: a pair tested at one event
// answers the same at every later one (no overlap; or an overlap whose far end is an event of both by then,
// or ended before). So a segment joining again is tested only against the segments that were not listed at
// the event where it last joined, in the same order as before, and against the pairs whose two orders answer
// differently (CalCross measures the offsets from its first segment's line), which are tested every time.
struct TLineIntersector::TOverlapMemo {
    // The segments of the event where a segment last joined that are not yet listed, by position, from the
    // start of the current event's list up to Scanned.
    struct TUnmet {
        int Event = -1;
        int Scanned = 0;
        std::vector<int> Positions;
    };

    TOverlapMemo(TEventStore store, int lineCount)
        : Store(store),
          LastJoin(static_cast<std::size_t>(lineCount), -1),
          SeenAt(static_cast<std::size_t>(lineCount), -1),
          FirstPos(static_cast<std::size_t>(lineCount), 0) {}

    // The run the memo belongs to: a sorted run that starts again on the event tree starts it again.
    TEventStore Store;
    // The current event, numbered from 0 in the order events are met here, and how much of its list is noted.
    const TIntersectEvent* Event = nullptr;
    TPoint2D EventPt;
    int EventId = -1;
    int Noted = 0;
    // By segment: the event where it last joined as a passing segment, -1 before; the last event that lists
    // it, with its first position there.
    std::vector<int> LastJoin;
    std::vector<int> SeenAt;
    std::vector<int> FirstPos;
    // The segments listed at each event, from MembersStart[event]; sorted once the event is over.
    std::vector<int> Members;
    std::vector<std::size_t> MembersStart;
    // The current event's TUnmet lists, by the event they refer to (UnmetSlot, valid where UnmetStamp is the
    // current event).
    std::vector<TUnmet> Unmet;
    int UnmetUsed = 0;
    std::vector<int> UnmetStamp;
    std::vector<int> UnmetSlot;
    // Both segments of every pair whose two orders answer differently, each with its partners.
    THashMap<int, std::vector<int>> Asymmetric;
    std::vector<int> Scratch;

    [[nodiscard]] bool IsMember(int event, int line) const {
        const auto first = Members.begin() + static_cast<std::ptrdiff_t>(MembersStart[static_cast<std::size_t>(event)]);
        const auto last = Members.begin() + static_cast<std::ptrdiff_t>(MembersStart[static_cast<std::size_t>(event) + 1]);
        return std::binary_search(first, last, line);
    }

    TUnmet& UnmetOf(int event) {
        const auto at = static_cast<std::size_t>(event);
        if (UnmetStamp[at] != EventId) {
            UnmetStamp[at] = EventId;
            UnmetSlot[at] = UnmetUsed;
            if (UnmetUsed == static_cast<int>(Unmet.size())) Unmet.emplace_back();
            TUnmet& unmet = Unmet[static_cast<std::size_t>(UnmetUsed++)];
            unmet.Event = event;
            unmet.Scanned = 0;
            unmet.Positions.clear();
        }
        return Unmet[static_cast<std::size_t>(UnmetSlot[at])];
    }

    void NoteAsymmetric(int line1, int line2) {
        for (const auto& [line, partner] : {std::pair{line1, line2}, std::pair{line2, line1}}) {
            std::vector<int>& partners = Asymmetric.TryAdd(line, {}).first;
            if (std::find(partners.begin(), partners.end(), partner) == partners.end()) partners.push_back(partner);
        }
    }
};

TLineIntersector::TOverlapMemo& TLineIntersector::OverlapMemo() {
    if (FOverlapMemo == nullptr || FOverlapMemo->Store != FEventStore)
        FOverlapMemo = std::make_unique<TOverlapMemo>(FEventStore, FLineList.Count());
    return *FOverlapMemo;
}

TLineIntersector::TOverlapMemo& TLineIntersector::NoteOverlapEvent() {
    TOverlapMemo& memo = OverlapMemo();
    const TIntersectEvent& event = *FCurEvent;
    // A handled event's node may carry a later event, never at the same point.
    const bool same = memo.Event == &event && memo.EventPt.X == event.Pt.X && memo.EventPt.Y == event.Pt.Y &&
                      memo.Noted <= event.Idxs.Count();
    if (!same) {
        if (memo.EventId >= 0) std::sort(memo.Members.begin() + static_cast<std::ptrdiff_t>(memo.MembersStart.back()), memo.Members.end());
        memo.Event = &event;
        memo.EventPt = event.Pt;
        ++memo.EventId;
        memo.Noted = 0;
        memo.MembersStart.push_back(memo.Members.size());
        memo.UnmetStamp.push_back(-1);
        memo.UnmetSlot.push_back(0);
        memo.UnmetUsed = 0;
    }
    for (; memo.Noted < event.Idxs.Count(); ++memo.Noted) {
        const int line = event.Idxs[memo.Noted];
        memo.Members.push_back(line);
        if (memo.SeenAt[static_cast<std::size_t>(line)] != memo.EventId) {
            memo.SeenAt[static_cast<std::size_t>(line)] = memo.EventId;
            memo.FirstPos[static_cast<std::size_t>(line)] = memo.Noted;
        }
    }
    return memo;
}

void TLineIntersector::ProcessOverLap(TSBTreeIntKey* node) {
    const int line = GetLine(node);
    FUpLst.Add(line);
    JoinPassing(line);
    TOverlapMemo& memo = NoteOverlapEvent();
    const TIntersectEvent& event = *FCurEvent;
    const int at = event.Idxs.Count() - 1;
    const int last = memo.LastJoin[static_cast<std::size_t>(line)];
    memo.LastJoin[static_cast<std::size_t>(line)] = memo.EventId;
    if (last < 0 || last == memo.EventId) {
        for (int k = 0; k < at; ++k) JoinOverLapPair(event.Idxs[k], line);
        return;
    }
    // Every segment listed where this one last joined was tested with it there or before.
    TOverlapMemo::TUnmet& unmet = memo.UnmetOf(last);
    for (; unmet.Scanned < at; ++unmet.Scanned)
        if (!memo.IsMember(last, event.Idxs[unmet.Scanned])) unmet.Positions.push_back(unmet.Scanned);
    std::vector<int>& positions = memo.Scratch;
    positions.assign(unmet.Positions.begin(), unmet.Positions.end());
    if (const std::vector<int>* partners = memo.Asymmetric.Lookup(line)) {
        for (const int partner : *partners) {
            const auto p = static_cast<std::size_t>(partner);
            if (memo.SeenAt[p] == memo.EventId && memo.FirstPos[p] < at) positions.push_back(memo.FirstPos[p]);
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    }
    // The tests may note pairs, never touch the lists read here.
    for (std::size_t n = 0; n < positions.size(); ++n) JoinOverLapPair(event.Idxs[positions[n]], line);
}

void TLineIntersector::JoinPassing(int line) {
    TIntersectEvent& event = *FCurEvent;
    const double t = FLineList[line].CalcParamByPointProjection(event.Pt);
    JoinContent(event, line, IsZero(t, 1e-9) || SameValue(t, 1.0, 1e-9) ? kUpperEnd : kInteriorCross, false);
}

void TLineIntersector::JoinOverLap(int line) {
    JoinPassing(line);
    const TIntersectEvent& event = *FCurEvent;
    for (int k = 0; k < event.Idxs.Count() - 1; ++k) JoinOverLapPair(event.Idxs[k], line);
}

void TLineIntersector::JoinOverLapPair(int other, int line) {
    TPoint2D p1;
    TPoint2D p2;
    const int relation = CalCross(FLineList[other], FLineList[line], p1, p2);
    TPoint2D q1;
    TPoint2D q2;
    const int reverse = CalCross(FLineList[line], FLineList[other], q1, q2);
    if (relation != 2) {
        if (reverse == 2) OverlapMemo().NoteAsymmetric(other, line);
        return;
    }
    const TPoint2D later = Compare(p1, p2) == 1 ? p1 : p2;
    const TPoint2D reverseLater = Compare(q1, q2) == 1 ? q1 : q2;
    if (reverse != 2 || later.X != reverseLater.X || later.Y != reverseLater.Y) OverlapMemo().NoteAsymmetric(other, line);
    // An overlap that ended before this event has nothing left to report.
    if (Compare(later, FCurEvent->Pt) == 1) AddOrSetCross(later, other, line);
}

bool TLineIntersector::FindNewEvent(int line1, int line2) {
    TPoint2D p1;
    TPoint2D p2;
    const int relation = CalCross(FLineList[line1], FLineList[line2], p1, p2);
    if (relation == 0) return true;
    const TPoint2D pt = FCurEvent->Pt;
    if (Compare(p1, pt) == 1) {
        AddOrSetCross(p1, line1, line2);
    } else if (std::fabs(p1.X - pt.X) + std::fabs(p1.Y - pt.Y) < 1.1e-6) {
        return false;
    }
    if (relation == 2 && Compare(p2, pt) == 1) AddOrSetCross(p2, line1, line2);
    return true;
}

bool TLineIntersector::FindNewEvent(int line, const TSBTreeIntKey* node) {
    return node == nullptr || FindNewEvent(line, GetLine(node));
}

void TLineIntersector::FindNewEvent(const TSBTreeIntKey* node1, const TSBTreeIntKey* node2) {
    if (node1 != nullptr && node2 != nullptr) FindNewEvent(GetLine(node1), GetLine(node2));
}

void TLineIntersector::EncodeKey(const TAngleComparer&) {
    const int count = FCenterLst.Count();
    if (count == 0) return;
    std::int64_t upper = 0;
    std::int64_t lower = 0;
    const std::int64_t step = GetKeyRange(upper, lower) / (count + 1);
    for (int k = 0; k < count; ++k) InsertStatus(FCenterLst[k], upper - (k + 1) * step);
    FNeedReConstruct = step < kMinKeyStep || upper > kMaxKeyMagnitude || lower < -kMaxKeyMagnitude;
}

}  // namespace vornalgo
