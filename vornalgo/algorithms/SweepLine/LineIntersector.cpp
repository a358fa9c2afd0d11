#include "vornalgo/algorithms/SweepLine/LineIntersector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/Exceptions.h"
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

const char* const kCheckLineError = "Error IN FUNC[CheckLine]";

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
    for (int i = 0; i < FLineList.Count(); ++i) {
        const TVLine2D& line = FLineList[i];
        if (IsPointSegment(i)) {
            // One event, as a lower end: nothing to insert into or remove from the status.
            AddOrSetEndPt(line.StartPoint, i, kLowerEnd);
            continue;
        }
        const bool startIsUpper = Compare(line.StartPoint, line.EndPoint) == -1;
        AddOrSetEndPt(line.StartPoint, i, startIsUpper ? kUpperEnd : kLowerEnd);
        AddOrSetEndPt(line.EndPoint, i, startIsUpper ? kLowerEnd : kUpperEnd);
    }
}

TLineIntersector::~TLineIntersector() { FreeEvents(); }

struct TLineIntersector::TEventSlot {
    // 128 bytes on a 128-byte boundary: the pair of cache lines that the processor fetches together.
    alignas(128) std::byte Node[sizeof(TSBTreeComp)];
    alignas(TIntersectEvent) std::byte Event[sizeof(TIntersectEvent)];
};

TSBTreeComp* TLineIntersector::NewEvent(const TPoint2D& pt) {
    if (!FSpareEvents.empty()) {
        TSBTreeComp* const node = FSpareEvents.back();
        FSpareEvents.pop_back();
        auto& event = static_cast<TIntersectEvent&>(*node->FContent);
        event.Pt = pt;
        event.Idxs.Clear();
        event.status.Clear();
        return node;
    }
    if (FEventBlocks.empty() || FEventSlotsUsed == FEventBlockSizes.back()) {
        // The first block holds every end point; later ones grow with the total, by half of it.
        const int size = FEventBlocks.empty() ? std::max(64, 2 * FLineList.Count()) : std::max(64, FEventSlotCount / 2);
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
    auto* const event = new (slot.Event) TIntersectEvent(pt);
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

TSBTreeComp* TLineIntersector::SearchEvent(const TPoint2D& pt) const {
    return FEvent == nullptr ? nullptr : FEvent->Search(TSweepEvent(pt));
}

void TLineIntersector::ProcessContent(TIntersectEvent& event, int lineIdx, std::uint8_t mode) {
    if (event.Idxs.Contains(lineIdx)) return;
    event.Idxs.Add(lineIdx);
    event.status.Add(mode);
}

void TLineIntersector::AddOrSetEndPt(const TPoint2D& pt, int lineIdx, std::uint8_t mode) {
    if (TSBTreeComp* found = SearchEvent(pt)) {
        ProcessContent(static_cast<TIntersectEvent&>(*found->FContent), lineIdx, mode);
        return;
    }
    TSBTreeComp* const node = NewEvent(pt);
    try {
        ProcessContent(static_cast<TIntersectEvent&>(*node->FContent), lineIdx, mode);
        FEvent = FEvent == nullptr ? node : &node->Insert(*FEvent);
    } catch (...) {
        // The node stayed lone: it goes back to the spares (room for it is reserved).
        FSpareEvents.push_back(node);
        throw;
    }
}

void TLineIntersector::AddOrSetCross(const TPoint2D& pt, int line1, int line2) {
    AddOrSetEndPt(pt, line1, kInteriorCross);
    AddOrSetEndPt(pt, line2, kInteriorCross);
}

int TLineIntersector::FindInterSect() {
    FUpLst.SetCapacity(8);
    FLowLst.SetCapacity(8);
    FCenterLst.SetCapacity(8);
    FAngles.assign(static_cast<std::size_t>(FLineList.Count()), 0.0);
    for (int i = 0; i < FLineList.Count(); ++i) FAngles[static_cast<std::size_t>(i)] = UpwardVector(i).Angle();
    const TAngleComparer angComparer(FAngles);
    try {
        while (FEvent != nullptr) {
            TSBTreeComp& node = FEvent->FirstTree();
            FCurEvent = static_cast<TIntersectEvent*>(node.FContent.get());
            HandleEventPoint(angComparer);
            const bool wasRoot = node.Parent() == nullptr;
            TSBTreeComp* const rest = static_cast<TSBTreeComp*>(node.Delete());
            if (wasRoot) FEvent = rest;
            FCurEvent = nullptr;
            FSpareEvents.push_back(&node);
            FUpLst.Clear();
            FLowLst.Clear();
            FCenterLst.Clear();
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
            const int line = GetLine(FTreeLeft);
            FAngles[static_cast<std::size_t>(line)] += kAngleNudge;
            FAddList1.Add(line);
            FUpLst.Add(line);
            TSBTreeIntKey* const before = FTreeLeft->PreviousTree();
            DeleteStatus(FTreeLeft);
            FTreeLeft = before;
        }
        while (!FindNewEvent(FCenterLst.Last(), FTreeRight)) {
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
    if (!SearchLineOut()) {
        ReConstruct(FCurEvent->Pt);
        if (!SearchLineOut()) throw Exception(kCheckLineError);
    }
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

void TLineIntersector::FindNeibours() {
    const TPoint2D pt = FCurEvent->Pt;
    FTreeLeft = nullptr;
    FTreeRight = nullptr;
    TSBTreeIntKey* hit = nullptr;
    for (TSBTreeIntKey* node = FStatusStruct; node != nullptr;) {
        const int side = GetPtOnLine2(GetLine(node), pt, true);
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
        if (FCurEvent->Idxs.Count() >= 2) FResult.Delete(FResult.Count() - 1);
        TSBTreeIntKey* const after = hit->NextTree();
        TSBTreeIntKey* node = hit;
        for (;;) {
            TSBTreeIntKey* const before = node->PreviousTree();
            ProcessOverLap(node);
            DeleteStatus(node);
            if (before == nullptr || GetPtOnLine2(GetLine(before), pt, true) == 0) {
                FTreeLeft = before;
                break;
            }
            node = before;
        }
        for (node = after; node != nullptr && GetPtOnLine2(GetLine(node), pt, true) != -1;) {
            TSBTreeIntKey* const next = node->NextTree();
            ProcessOverLap(node);
            DeleteStatus(node);
            node = next;
        }
        FResult.Add(TIntersectInfo::Create(*FCurEvent));
    }
    TSweepLine::FindNeibours();
}

void TLineIntersector::ProcessOverLap(TSBTreeIntKey* node) {
    const int line = GetLine(node);
    TIntersectEvent& event = *FCurEvent;
    FUpLst.Add(line);
    event.Idxs.Add(line);
    const double t = FLineList[line].CalcParamByPointProjection(event.Pt);
    event.status.Add(IsZero(t, 1e-9) || SameValue(t, 1.0, 1e-9) ? kUpperEnd : kInteriorCross);
    for (int k = 0; k < event.Idxs.Count() - 1; ++k) {
        TPoint2D p1;
        TPoint2D p2;
        const int other = event.Idxs[k];
        if (CalCross(FLineList[other], FLineList[line], p1, p2) != 2) continue;
        const TPoint2D later = Compare(p1, p2) == 1 ? p1 : p2;
        // An overlap that ended before this event has nothing left to report.
        if (Compare(later, event.Pt) == 1) AddOrSetCross(later, other, line);
    }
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
