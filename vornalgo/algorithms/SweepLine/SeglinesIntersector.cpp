#include "vornalgo/algorithms/SweepLine/SeglinesIntersector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "vornalgo/algorithms/SweepLine/SeglinesBoxTree.h"
#include "vornalgo/algorithms/SweepLine/SweepLine.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

enum : std::uint8_t { kStartEvent = 0, kCrossEvent = 1, kEndEvent = 2 };

// Stands for a parameter that CreateIntersectInfo computes.
constexpr double kComputed = -2.0;
// Segments this short are points; directions this close are parallel.
constexpr double kShortLength = 1e-6;
constexpr double kSameAngle = 1e-6;
// Positions at the event point differing by no more than this, relative to the coordinates and the slopes,
// are one position up to the rounding of a computed crossing (a few units in the last place).
constexpr double kPositionRounding = 256 * std::numeric_limits<double>::epsilon();

const TPoint2D kDownward(0.0, -1.0);

// TMathUtils::CycDist(a, b, 0, kPi) < kSameAngle, the same bit for bit without its remainder: below 2 pi
// apart, taking pi off is the exact remainder. Re-seating a crowded run compares every pair of its angles.
bool IsSameAngle(double a, double b) {
    double apart = std::fabs(a - b);
    if (!(apart < 2 * kPi)) return TMathUtils::CycDist(a, b, 0.0, kPi) < kSameAngle;
    if (apart >= kPi) apart -= kPi;
    return std::min(apart, kPi - apart) < kSameAngle;
}

// Runs from this many segments on keep their settled pairs in bits; at most this many segments have bits.
constexpr std::size_t kCrowdedRun = 16;
constexpr int kCrowdLimit = 4096;

// How many segment events ahead the sweep fetches a segment's records.
constexpr std::size_t kLookAhead = 8;

// Every comparison with NaN is false and an infinite coordinate has no crossing: either would give pairs
// whose points mean nothing.
void RequireFinite(const TList<TVLine2D>& lines, const char* message) {
    for (const TVLine2D& line : lines)
        if (!TPoint2DUtils::IsFinite(line.StartPoint) || !TPoint2DUtils::IsFinite(line.EndPoint)) throw EParamError(message);
}

// Unsigned keys that compare as finite numbers do, with -0 and 0 one key.
std::uint64_t OrderKeyOf(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value + 0.0);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// Sorts items with finite Pt.X as a stable sort by `compare` would, which must order them by X first: by X in
// linear time (a stable radix sort of the keys, a byte a pass), then each run of one X by `compare`. Items of
// one X are few but for grids, and the merge sort's passes over all of them grew with their count.
template <typename TItem, typename TCompare>
void SortByXThen(std::vector<TItem>& items, TCompare compare) {
    const std::size_t count = items.size();
    if (count < 2) return;
    struct TKeyed {
        std::uint64_t Key;
        std::uint32_t Position;
    };
    std::vector<TKeyed> keyed(count);
    std::vector<TKeyed> spare(count);
    std::uint32_t counts[8][256] = {};
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint64_t key = OrderKeyOf(items[k].Pt.X);
        keyed[k] = {key, static_cast<std::uint32_t>(k)};
        for (int digit = 0; digit < 8; ++digit) ++counts[digit][(key >> (8 * digit)) & 255];
    }
    // Each pass is stable, from the lowest byte up; a byte that all keys share needs none.
    for (int digit = 0; digit < 8; ++digit) {
        std::uint32_t* const slots = counts[digit];
        if (slots[(keyed[0].Key >> (8 * digit)) & 255] == count) continue;
        std::uint32_t next = 0;
        for (int value = 0; value < 256; ++value) next += std::exchange(slots[value], next);
        for (const TKeyed& item : keyed) spare[slots[(item.Key >> (8 * digit)) & 255]++] = item;
        keyed.swap(spare);
    }
    std::vector<TItem> sorted;
    sorted.reserve(count);
    for (const TKeyed& item : keyed) sorted.push_back(items[item.Position]);
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first + 1;
        while (last < count && keyed[last].Key == keyed[first].Key) ++last;
        if (last - first > 1)
            StableSort(sorted.begin() + static_cast<std::ptrdiff_t>(first), sorted.begin() + static_cast<std::ptrdiff_t>(last),
                       compare);
        first = last;
    }
    items.swap(sorted);
}

}  // namespace

TSeglineIntersectInfo TSeglineIntersectInfo::Create(bool isPt, const TPoint2D& pt1, const TPoint2D& pt2, int lineIdxA,
                                                    int lineIdxB, double paramA1, double paramB1, double paramA2,
                                                    double paramB2) {
    if (lineIdxB <= lineIdxA) {
        std::swap(lineIdxA, lineIdxB);
        std::swap(paramA1, paramB1);
        std::swap(paramA2, paramB2);
    }
    return {isPt, pt1, pt2, lineIdxA, lineIdxB, paramA1, paramB1, paramA2, paramB2};
}

int TSeglinesIntersector::TEvent::Compare(const TEvent& left, const TEvent& right) {
    if (const int order = SignOf(left.Pt.X - right.Pt.X)) return order;
    if (const int order = SignOf(left.Pt.Y - right.Pt.Y)) return order;
    if (const int order = SignOf(left.Type_ - right.Type_)) return order;
    if (const int order = SignOf(left.LineIdxA - right.LineIdxA)) return order;
    return SignOf(left.LineIdxB - right.LineIdxB);
}

int TSeglinesIntersector::CompareWithSegmentEvent(const TEvent& cross, const TSegmentEvent& segment) {
    if (const int order = SignOf(cross.Pt.X - segment.Pt.X)) return order;
    if (const int order = SignOf(cross.Pt.Y - segment.Pt.Y)) return order;
    if (const int order = SignOf(cross.Type_ - segment.Type_)) return order;
    if (const int order = SignOf(cross.LineIdxA - segment.Line)) return order;
    return SignOf(cross.LineIdxB);
}

TList<TSeglineIntersectInfo> TSeglinesIntersector::GetIntersectInfosBySweepline(const TList<TVLine2D>& lines,
                                                                               double minLength, double tol) {
    // A NaN tolerance is raised as well, not carried into every comparison.
    TSeglinesIntersector intersector(lines, minLength, tol > 1e-6 ? tol : 1e-6);
    return intersector.GetResult();
}

TSeglinesIntersector::TSeglinesIntersector(const TList<TVLine2D>& lines, double minLength, double tol)
    : FTol(tol),
      FEvents([](const TEventPtr& left, const TEventPtr& right) { return TEvent::Compare(*left, *right); }),
      FScanningSegs([this](const int& i, const int& j) { return CompareScanningSeg(i, j); }) {
    RequireFinite(lines, "[Error] TSeglinesIntersector.Create: 参数错误");
    const int count = lines.Count();
    FSeglines.resize(static_cast<std::size_t>(count));
    FReverseds.assign(static_cast<std::size_t>(count), false);
    FLengths.SetCapacity(count);
    FAngles.SetCapacity(count);
    FScanningSegNodes.SetCapacity(count);
    FSegmentEvents.reserve(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        FLengths.Add(lines[i].Length());
        FAngles.Add(kPi);
        FScanningSegNodes.Add(nullptr);
        if (!(FLengths[i] > minLength)) continue;
        const bool reversed = TPoint2DUtils::CompareByXY(lines[i].StartPoint, lines[i].EndPoint) > 0;
        const TVLine2D line = reversed ? lines[i].ReverseDirection() : lines[i];
        FReverseds[static_cast<std::size_t>(i)] = reversed;
        FSeglines[static_cast<std::size_t>(i)] = line;
        if (FLengths[i] > kShortLength) FAngles[i] = line.Vector().AngleFrom(kDownward);
        FSegmentEvents.push_back({SweepEnd(i), i, kEndEvent});
        FSegmentEvents.push_back({SweepStart(i), i, kStartEvent});
    }
    // Start and end events are all known now: one sort serves them, and the heap holds only crossings. The
    // order is TEvent::Compare's.
    SortByXThen(FSegmentEvents, [](const TSegmentEvent& left, const TSegmentEvent& right) {
        if (const int order = SignOf(left.Pt.X - right.Pt.X)) return order;
        if (const int order = SignOf(left.Pt.Y - right.Pt.Y)) return order;
        if (const int order = SignOf(left.Type_ - right.Type_)) return order;
        return SignOf(left.Line - right.Line);
    });
}

TList<TSeglineIntersectInfo> TSeglinesIntersector::GetResult() {
    for (;;) {
        const bool haveSegmentEvent = FNextSegmentEvent < FSegmentEvents.size();
        if (FEvents.Count() > 0 &&
            (!haveSegmentEvent || CompareWithSegmentEvent(*FEvents.Top(), FSegmentEvents[FNextSegmentEvent]) < 0)) {
            const TEventPtr event = FEvents.Pop();
            FScanX = event->Pt.X;
            FScanY = event->Pt.Y;
            FScanScale = std::max({1.0, std::fabs(FScanX), std::fabs(FScanY)});
            CrossSegments(*event);
            continue;
        }
        if (!haveSegmentEvent) break;
        // The segments come in sweep order, their records in the caller's: ask for the records of a segment
        // some events ahead, so that they are at hand when its event comes.
        if (FNextSegmentEvent + kLookAhead < FSegmentEvents.size()) {
            const int ahead = FSegmentEvents[FNextSegmentEvent + kLookAhead].Line;
            __builtin_prefetch(&FSeglines[static_cast<std::size_t>(ahead)]);
            __builtin_prefetch(&FAngles[ahead]);
            __builtin_prefetch(&FLengths[ahead]);
            __builtin_prefetch(&FScanningSegNodes[ahead]);
        }
        const TSegmentEvent& event = FSegmentEvents[FNextSegmentEvent++];
        FScanX = event.Pt.X;
        FScanY = event.Pt.Y;
        if (event.Type_ == kStartEvent) {
            StartSegment(event.Line);
        } else {
            EndSegment(event.Line);
        }
    }
    return std::move(FResult);
}

void TSeglinesIntersector::StartSegment(int line) {
    TStatusNode& node = FScanningSegs.Insert(line, line);
    FScanningSegNodes[line] = &node;
    if (const TStatusNode* before = FScanningSegs.PreviousNode(&node)) TestCrossAndAddEvent(before->Value, line);
    if (const TStatusNode* after = FScanningSegs.NextNode(&node)) TestCrossAndAddEvent(line, after->Value);
    TestTiedNeighbours(node);
    CountSlope(line, 1);
    if (!IsVertical(line)) {
        TestSteepNeighbours(node);
    } else {
        // A vertical segment sits in the status at the event's height only, yet meets every segment that
        // passes its span at this X: the neighbours on either side as far as its span reaches, and beyond
        // its ends as far as a steep one, passing within the tolerance of them, can lie at this X.
        const double top = SweepEnd(line).Y;
        const double bottom = SweepStart(line).Y;
        const double scale = std::max({1.0, std::fabs(FScanX), std::fabs(top), std::fabs(bottom)});
        const auto reach = [&](double slope) {
            return FTol * (1.0 + slope) + kPositionRounding * scale * (2.0 + slope);
        };
        const double farthest = FSlopeTop < 0 ? FTol : reach(std::ldexp(1.0, FSlopeTop + 1));
        const auto at = [this](const TStatusNode* other) {
            return CalcY(FSeglines[static_cast<std::size_t>(other->Value)], FScanX, FScanY, FTol);
        };
        for (const TStatusNode* other = FScanningSegs.NextNode(&node); other != nullptr; other = FScanningSegs.NextNode(other)) {
            const double y = at(other);
            if (y > top + farthest) break;
            if (y <= top + reach(SlopeOf(other->Value))) TestCrossAndAddEvent(line, other->Value);
        }
        for (const TStatusNode* other = FScanningSegs.PreviousNode(&node); other != nullptr;
             other = FScanningSegs.PreviousNode(other)) {
            const double y = at(other);
            if (y < bottom - farthest) break;
            if (y >= bottom - reach(SlopeOf(other->Value))) TestCrossAndAddEvent(other->Value, line);
        }
    }
    IntersectWithPassedSegs(line);
}

void TSeglinesIntersector::TestTiedNeighbours(const TStatusNode& node) {
    // Segments through the event point tie with `node` in the status, in no telling order: it meets them all,
    // not only the two next to it.
    const int line = node.Value;
    for (const TStatusNode* other = FScanningSegs.NextNode(&node); other != nullptr && IsScanningSegClose(line, other->Value);
         other = FScanningSegs.NextNode(other))
        TestCrossAndAddEvent(line, other->Value);
    for (const TStatusNode* other = FScanningSegs.PreviousNode(&node);
         other != nullptr && IsScanningSegClose(line, other->Value); other = FScanningSegs.PreviousNode(other))
        TestCrossAndAddEvent(other->Value, line);
}

double TSeglinesIntersector::SlopeOf(int line) const {
    if (IsVertical(line)) return 0.0;
    const TVLine2D& segment = FSeglines[static_cast<std::size_t>(line)];
    return std::fabs((segment.EndPoint.Y - segment.StartPoint.Y) / (segment.EndPoint.X - segment.StartPoint.X));
}

void TSeglinesIntersector::CountSlope(int line, int change) {
    // A slope whose exponent is out of range comes from differences of coordinates that overflow: such a
    // segment has no meaningful height anywhere, and is left out of the bound.
    const int exponent = std::ilogb(1.0 + SlopeOf(line));
    if (exponent < 0 || exponent > std::numeric_limits<double>::max_exponent) return;
    if (FSlopeCounts.empty()) FSlopeCounts.assign(std::numeric_limits<double>::max_exponent + 1, 0);
    FSlopeCounts[static_cast<std::size_t>(exponent)] += change;
    if (change > 0) {
        FSlopeTop = std::max(FSlopeTop, exponent);
    } else {
        while (FSlopeTop >= 0 && FSlopeCounts[static_cast<std::size_t>(FSlopeTop)] == 0) --FSlopeTop;
    }
}

void TSeglinesIntersector::TestSteepNeighbours(const TStatusNode& node) {
    // A point within the tolerance of a segment of slope s lies within tol * (1 + s) of its height at the
    // point's X; a segment that passes within the tolerance of an end of `line` just beyond the sweep line,
    // and `line` itself there, add their slopes to that. The scan stops where even the steepest segment in
    // the status could not reach.
    if (FSlopeTop < 0) return;
    const int line = node.Value;
    const double own = SlopeOf(line);
    const double steepest = std::ldexp(1.0, FSlopeTop + 1);
    const double scale = std::max({1.0, std::fabs(FScanX), std::fabs(FScanY)});
    const auto reach = [&](double slope) {
        return FTol * (1.0 + own + slope) + kPositionRounding * scale * (2.0 + own + slope);
    };
    const double farthest = reach(steepest);
    const auto test = [&](const TStatusNode* other, bool after) {
        const double gap = std::fabs(CalcY(FSeglines[static_cast<std::size_t>(other->Value)], FScanX, FScanY, FTol) - FScanY);
        if (gap > farthest) return false;
        if (gap <= reach(SlopeOf(other->Value))) {
            if (after) {
                TestCrossAndAddEvent(line, other->Value);
            } else {
                TestCrossAndAddEvent(other->Value, line);
            }
        }
        return true;
    };
    for (const TStatusNode* other = FScanningSegs.NextNode(&node); other != nullptr && test(other, true);
         other = FScanningSegs.NextNode(other)) {
    }
    for (const TStatusNode* other = FScanningSegs.PreviousNode(&node); other != nullptr && test(other, false);
         other = FScanningSegs.PreviousNode(other)) {
    }
}

namespace {

// The number of status nodes before `node` in order.
int RankOf(const TSBTree& node) {
    int rank = node.LeftChild() == nullptr ? 0 : node.LeftChild()->Size();
    for (const TSBTree* child = &node; child->Parent() != nullptr; child = child->Parent()) {
        const TSBTree* const parent = child->Parent();
        if (parent->RightChild() == child) rank += 1 + (parent->LeftChild() == nullptr ? 0 : parent->LeftChild()->Size());
    }
    return rank;
}

}  // namespace

void TSeglinesIntersector::SwapAtCrossing(const TEvent& event) {
    TStatusNode* lower = FScanningSegNodes[event.LineIdxA];
    TStatusNode* upper = FScanningSegNodes[event.LineIdxB];
    if (lower == nullptr || upper == nullptr) return;
    if (RankOf(*upper) < RankOf(*lower)) std::swap(lower, upper);
    // Right of their crossing the two take the order of their directions; the segments between them, if any,
    // pass the point as well and keep their nodes.
    if (!SeatsBefore(SeatOf(upper->Value), SeatOf(lower->Value))) return;
    std::swap(lower->Key, upper->Key);
    std::swap(lower->Value, upper->Value);
    FRunStands = false;  // the status changed under the last run
    FScanningSegNodes[lower->Value] = lower;
    FScanningSegNodes[upper->Value] = upper;
    for (const TStatusNode* node : {lower, upper}) {
        if (const TStatusNode* before = FScanningSegs.PreviousNode(node)) TestCrossAndAddEvent(before->Value, node->Value);
        if (const TStatusNode* after = FScanningSegs.NextNode(node)) TestCrossAndAddEvent(node->Value, after->Value);
    }
}

void TSeglinesIntersector::CrossSegments(TEvent& event) {
    // An event without an info only re-seats a pair that met and was reported before.
    if (!event.IntersectInfo) {
        SwapAtCrossing(event);
        return;
    }
    TStatusNode* pivot = FScanningSegNodes[event.LineIdxA];
    TStatusNode* partner = FScanningSegNodes[event.LineIdxB];
    if (pivot == nullptr) {
        pivot = partner;
        partner = nullptr;
    }
    // Both segments have left the status: there is nothing to re-order, and later events stand on their own.
    if (pivot == nullptr) {
        if (event.IntersectInfo) FResult.Add(*event.IntersectInfo);
        return;
    }
    if (IsLastRunAgain(pivot, partner)) {
        // What ProcessCrossEvent does for a run it handled last.
        if (event.IntersectInfo) FResult.Add(*event.IntersectInfo);
        TestRunNeighbours(FLastRunNodes.front(), FLastRunNodes.back());
        return;
    }
    const auto belongs = [&](const TStatusNode* node) {
        return node == partner || IsScanningSegClose(pivot->Value, node->Value);
    };
    std::vector<TStatusNode*> run;
    for (TStatusNode* node = FScanningSegs.PreviousNode(pivot); node != nullptr && belongs(node);
         node = FScanningSegs.PreviousNode(node))
        run.push_back(node);
    std::reverse(run.begin(), run.end());
    run.push_back(pivot);
    for (TStatusNode* node = FScanningSegs.NextNode(pivot); node != nullptr && belongs(node);
         node = FScanningSegs.NextNode(node))
        run.push_back(node);
    ProcessCrossEvent(event.Pt, event, run);
    RememberRun(run);
    TestRunNeighbours(run.front(), run.back());
}

void TSeglinesIntersector::TestRunNeighbours(const TStatusNode* front, const TStatusNode* back) {
    if (const TStatusNode* before = FScanningSegs.PreviousNode(front)) TestCrossAndAddEvent(before->Value, front->Value);
    if (const TStatusNode* after = FScanningSegs.NextNode(back)) TestCrossAndAddEvent(back->Value, after->Value);
}

void TSeglinesIntersector::RememberRun(const std::vector<TStatusNode*>& run) {
    if (run != FLastRunNodes) return;
    for (std::size_t m = 0; m < run.size(); ++m)
        if (run[m]->Value != FLastRunLines[m]) return;
    FRunStands = true;
    FRunSegmentEvent = FNextSegmentEvent;
    FRunX = FScanX;
    FRunY = FScanY;
    FRunNumbers.resize(FSeglines.size(), 0);
    ++FRunNumber;
    FRunLow = 1.7e308;
    FRunHigh = -1.7e308;
    for (const TStatusNode* node : run) {
        const double height = CalcY(FSeglines[static_cast<std::size_t>(node->Value)], FScanX, FScanY, FTol);
        FRunLow = std::min(FRunLow, height);
        FRunHigh = std::max(FRunHigh, height);
        FRunNumbers[static_cast<std::size_t>(node->Value)] = FRunNumber;
    }
}

bool TSeglinesIntersector::IsLastRunAgain(const TStatusNode* pivot, const TStatusNode* partner) const {
    if (!FRunStands || FRunSegmentEvent != FNextSegmentEvent || FRunX != FScanX || FRunY != FScanY) return false;
    if (FRunNumbers[static_cast<std::size_t>(pivot->Value)] != FRunNumber) return false;
    // The collection takes every node of the run when all lie within the tolerance of the pivot's height,
    // which they do when the least and the greatest do (a rounded difference is monotone in either operand),
    // and it stops at the nodes on either side when neither is the partner nor that close.
    const double height = CalcY(FSeglines[static_cast<std::size_t>(pivot->Value)], FScanX, FScanY, FTol);
    if (!TMathUtils::FloatEquals(height, FRunLow, FTol) || !TMathUtils::FloatEquals(height, FRunHigh, FTol)) return false;
    const auto stops = [&](const TStatusNode* node) {
        return node == nullptr || (node != partner && !IsScanningSegClose(pivot->Value, node->Value));
    };
    return stops(FScanningSegs.PreviousNode(FLastRunNodes.front())) && stops(FScanningSegs.NextNode(FLastRunNodes.back()));
}

void TSeglinesIntersector::EndSegment(int line) {
    TStatusNode* const node = FScanningSegNodes[line];
    if (node == nullptr) return;
    // A segment through the end point that a collinear neighbour hides is met here, or never: the crossing
    // of the others there can be computed a rounding error after this end.
    TestTiedNeighbours(*node);
    TestSteepNeighbours(*node);
    CountSlope(line, -1);
    const TStatusNode* const before = FScanningSegs.PreviousNode(node);
    const TStatusNode* const after = FScanningSegs.NextNode(node);
    if (before != nullptr && after != nullptr) TestCrossAndAddEvent(before->Value, after->Value);
    FScanningSegs.RemoveNode(node);
    FScanningSegNodes[line] = nullptr;
    FPassedSegIdxs.Add(line);
    const TVLine2D& segment = FSeglines[static_cast<std::size_t>(line)];
    FPassedReaches.push_back({segment.EndPoint.X, segment.BoundBox().Inflate(FTol)});
}

std::int64_t TSeglinesIntersector::GetCrossRecordID(int i, int j) {
    return static_cast<std::int64_t>(std::min(i, j)) * (std::int64_t{1} << 32) + std::max(i, j);
}

void TSeglinesIntersector::TestCrossAndAddEvent(int i, int j) {
    TEventPtr event;
    TestCross(i, j, event);
    if (event != nullptr) AddEvent(std::move(event));
}

bool TSeglinesIntersector::IsParallel(int i, int j) const {
    return IsSameAngle(FAngles[i], FAngles[j]);
}

bool TSeglinesIntersector::AreApart(const TVLine2D& a, const TVLine2D& b) const {
    return a.BoundBox().Inflate(FTol).RelationWithRectangle(b.BoundBox().Inflate(FTol), 0.0) == rgDeviate;
}

bool TSeglinesIntersector::IsVertical(int line) const {
    const TVLine2D& segment = FSeglines[static_cast<std::size_t>(line)];
    return TMathUtils::FloatEquals(segment.StartPoint.X, segment.EndPoint.X, FTol);
}

TPoint2D TSeglinesIntersector::SweepStart(int line) const {
    const TVLine2D& segment = FSeglines[static_cast<std::size_t>(line)];
    if (!IsVertical(line)) return segment.StartPoint;
    return {segment.EndPoint.X, std::min(segment.StartPoint.Y, segment.EndPoint.Y)};
}

TPoint2D TSeglinesIntersector::SweepEnd(int line) const {
    const TVLine2D& segment = FSeglines[static_cast<std::size_t>(line)];
    if (!IsVertical(line)) return segment.EndPoint;
    return {segment.EndPoint.X, std::max(segment.StartPoint.Y, segment.EndPoint.Y)};
}

double TSeglinesIntersector::SeatAngle(int line) const { return IsVertical(line) ? kPi : FAngles[line]; }

TSeglinesIntersector::TSeat TSeglinesIntersector::SeatOf(int line) const {
    const TVLine2D& segment = FSeglines[static_cast<std::size_t>(line)];
    const bool vertical = IsVertical(line);
    const double slope = vertical ? 0.0 : std::fabs((segment.EndPoint.Y - segment.StartPoint.Y) / (segment.EndPoint.X - segment.StartPoint.X));
    return {line, vertical, CalcY(segment, FScanX, FScanY, FTol), slope, FAngles[line], SeatAngle(line)};
}

bool TSeglinesIntersector::SeatsBefore(const TSeat& a, const TSeat& b, bool* byPosition) const {
    // Two nearly parallel segments that pass the event point apart, by more than the rounding of their
    // positions, keep the order of their positions: a run holds every segment within the tolerance of the
    // pivot, and such a pair may only touch there and cross far on, where its own event re-seats it. A
    // vertical one goes on up its X.
    if (!a.Vertical && !b.Vertical && IsSameAngle(a.Angle, b.Angle)) {
        const double rounding = kPositionRounding * FScanScale * (2.0 + a.Slope + b.Slope);
        if (std::fabs(a.Y - b.Y) > rounding) {
            if (byPosition != nullptr) *byPosition = true;
            return a.Y < b.Y;
        }
    }
    return a.Seat < b.Seat;
}

void TSeglinesIntersector::MakeEvent(int i, int j, const TPoint2D& at, bool isPt, const TPoint2D& pt1,
                                     const TPoint2D& pt2, double paramA1, double paramB1, double paramA2,
                                     double paramB2, TEventPtr& event) {
    std::optional<TSeglineIntersectInfo> info;
    if (!CreateIntersectInfo(isPt, pt1, pt2, i, j, paramA1, paramB1, paramA2, paramB2, info)) return;
    // A computed point can fall a rounding error outside a segment (the cross of a vertical segment lands
    // beside it); the event must still come while both segments are in the status, and a vertical segment's
    // crossing at its own X, or it would be handled with the status out of order there. Only the coordinate
    // that overshoots is pulled back.
    event = std::make_unique<TEvent>(TEvent{EventPlace(i, j, at), i, j, kCrossEvent, nullptr, std::move(info)});
}

TPoint2D TSeglinesIntersector::EventPlace(int i, int j, const TPoint2D& at) const {
    TPoint2D place = at;
    for (const int line : {i, j}) {
        const TPoint2D start = SweepStart(line);
        const TPoint2D end = SweepEnd(line);
        if (place.X < start.X) place.X = start.X;
        if (place.X == start.X && place.Y < start.Y) place.Y = start.Y;
        if (place.X > end.X) place.X = end.X;
        if (place.X == end.X && place.Y > end.Y) place.Y = end.Y;
    }
    return place;
}

bool TSeglinesIntersector::TestCross(int i, int j, TEventPtr& event) {
    event.reset();
    const TVLine2D& a = FSeglines[static_cast<std::size_t>(i)];
    const TVLine2D& b = FSeglines[static_cast<std::size_t>(j)];
    // Most of the neighbours the sweep meets are apart: settled without touching the record of pairs.
    if (AreApart(a, b)) return true;
    if (FResultIds.Contains(GetCrossRecordID(i, j))) return false;
    bool result = true;
    if (IsShort(i) || IsShort(j)) {
        if (IsShort(i)) {
            if (b.IsPointOnSegLine(a.StartPoint, FTol))
                MakeEvent(i, j, a.StartPoint, true, a.StartPoint, Org2D, 0.0, kComputed, 0.0, 0.0, event);
        } else if (a.IsPointOnSegLine(b.StartPoint, FTol)) {
            MakeEvent(i, j, b.StartPoint, true, b.StartPoint, Org2D, kComputed, 0.0, 0.0, 0.0, event);
        }
    } else if (IsParallel(i, j)) {
        result = TreatSameAngle(i, j, a, b, event);
        // Within the angle tolerance two long segments can still diverge by far more than the distance
        // tolerance and cross in their middles, where no end of either lies on the other: their crossing is
        // taken as for any other pair. Segments that do not cross come closest at an end, so the ends'
        // tests above settle all the rest.
        const double s1 = TPoint2DUtils::IsLeft(b.StartPoint, b.EndPoint, a.StartPoint);
        const double s2 = TPoint2DUtils::IsLeft(b.StartPoint, b.EndPoint, a.EndPoint);
        const double t1 = TPoint2DUtils::IsLeft(a.StartPoint, a.EndPoint, b.StartPoint);
        const double t2 = TPoint2DUtils::IsLeft(a.StartPoint, a.EndPoint, b.EndPoint);
        if (s1 * s2 < 0 && t1 * t2 < 0) {
            const double r = s1 / (s1 - s2);
            const TPoint2D p = a.EvalPoint(r);
            if (!result) {
                MakeEvent(i, j, p, true, p, Org2D, r, kComputed, 0.0, 0.0, event);
                result = true;
            } else if (event != nullptr) {
                // They touch at an end and cross elsewhere: the crossing is where they change places in the
                // status, so the event that re-seats them comes there, unless the sweep has passed it.
                const TPoint2D place = EventPlace(i, j, p);
                if (place.X > FScanX || (place.X == FScanX && place.Y > FScanY)) event->Pt = place;
            }
        }
    } else {
        const double s1 = TPoint2DUtils::IsLeft(b.StartPoint, b.EndPoint, a.StartPoint);
        const double s2 = TPoint2DUtils::IsLeft(b.StartPoint, b.EndPoint, a.EndPoint);
        const double t1 = TPoint2DUtils::IsLeft(a.StartPoint, a.EndPoint, b.StartPoint);
        const double t2 = TPoint2DUtils::IsLeft(a.StartPoint, a.EndPoint, b.EndPoint);
        const double reachB = FLengths[j] * FTol;
        const double reachA = FLengths[i] * FTol;
        // Only an end within the tolerance touches the other segment when a segment lies on one side of the
        // other's line. Both ways are tried: of two nearly parallel segments the shorter can lie within the
        // tolerance of the longer all along while the longer's ends are far from it.
        const auto touchOfB = [&]() {
            if (std::fabs(t1) < reachA && a.IsPointOnSegLine(b.StartPoint, FTol)) {
                MakeEvent(i, j, b.StartPoint, true, b.StartPoint, Org2D, kComputed, 0.0, 0.0, 0.0, event);
            } else if (std::fabs(t2) < reachA && a.IsPointOnSegLine(b.EndPoint, FTol)) {
                MakeEvent(i, j, b.EndPoint, true, b.EndPoint, Org2D, kComputed, 1.0, 0.0, 0.0, event);
            } else {
                return false;
            }
            return true;
        };
        if (s1 * s2 > 0) {
            if (std::fabs(s1) < reachB && b.IsPointOnSegLine(a.StartPoint, FTol)) {
                MakeEvent(i, j, a.StartPoint, true, a.StartPoint, Org2D, 0.0, kComputed, 0.0, 0.0, event);
            } else if (std::fabs(s2) < reachB && b.IsPointOnSegLine(a.EndPoint, FTol)) {
                MakeEvent(i, j, a.EndPoint, true, a.EndPoint, Org2D, 1.0, kComputed, 0.0, 0.0, event);
            } else {
                result = touchOfB();
            }
        } else if (t1 * t2 > 0) {
            result = touchOfB();
        } else {
            const double r = s1 == s2 ? 0.0 : s1 / (s1 - s2);
            const TPoint2D p = a.EvalPoint(r);
            MakeEvent(i, j, p, true, p, Org2D, r, kComputed, 0.0, 0.0, event);
        }
    }
    FResultIds.Add(GetCrossRecordID(i, j));
    return result;
}

bool TSeglinesIntersector::TreatSameAngle(int i, int j, const TVLine2D& line1, const TVLine2D& line2,
                                          TEventPtr& event) {
    const TVLine2D& a = line1;
    const TVLine2D& b = line2;
    const auto on = [this](const TVLine2D& line, const TPoint2D& p) { return line.IsPointOnSegLine(p, FTol); };
    const auto piece = [this, i, j, &event](const TPoint2D& at, const TPoint2D& p1, const TPoint2D& p2, double a1,
                                            double b1, double a2, double b2) {
        const bool isPt = p1.Equals(p2, 1e-6);
        MakeEvent(i, j, at, isPt, p1, isPt ? Org2D : p2, a1, b1, isPt ? 0.0 : a2, isPt ? 0.0 : b2, event);
    };
    if (on(a, b.StartPoint)) {
        if (on(a, b.EndPoint)) {
            MakeEvent(i, j, b.StartPoint, false, b.StartPoint, b.EndPoint, kComputed, 0.0, kComputed, 1.0, event);
        } else if (on(b, a.EndPoint)) {
            piece(b.StartPoint, b.StartPoint, a.EndPoint, kComputed, 0.0, 1.0, kComputed);
        } else {
            MakeEvent(i, j, b.StartPoint, true, b.StartPoint, Org2D, kComputed, 0.0, 0.0, 0.0, event);
        }
    } else if (on(b, a.StartPoint)) {
        if (on(b, a.EndPoint)) {
            MakeEvent(i, j, a.StartPoint, false, a.StartPoint, a.EndPoint, 0.0, kComputed, 1.0, kComputed, event);
        } else if (on(a, b.EndPoint)) {
            piece(a.StartPoint, a.StartPoint, b.EndPoint, 0.0, kComputed, kComputed, 1.0);
        } else {
            MakeEvent(i, j, a.StartPoint, true, a.StartPoint, Org2D, 0.0, kComputed, 0.0, 0.0, event);
        }
    } else if (on(a, b.EndPoint)) {
        MakeEvent(i, j, b.EndPoint, true, b.EndPoint, Org2D, kComputed, 1.0, 0.0, 0.0, event);
    } else if (on(b, a.EndPoint)) {
        MakeEvent(i, j, a.EndPoint, true, a.EndPoint, Org2D, 1.0, kComputed, 0.0, 0.0, event);
    } else {
        return false;
    }
    return true;
}

bool TSeglinesIntersector::CreateIntersectInfo(bool isPt, const TPoint2D& pt1, const TPoint2D& pt2, int a, int b,
                                               double paramA1, double paramB1, double paramA2, double paramB2,
                                               std::optional<TSeglineIntersectInfo>& info) {
    info.reset();
    if (!FResultIds.Add(GetCrossRecordID(a, b))) return false;
    const auto computed = [](const TVLine2D& line, const TPoint2D& p) {
        return std::clamp(line.CalcParamByPointProjection(p), 0.0, 1.0);
    };
    const TVLine2D& lineA = FSeglines[static_cast<std::size_t>(a)];
    const TVLine2D& lineB = FSeglines[static_cast<std::size_t>(b)];
    if (paramA1 < 0) paramA1 = computed(lineA, pt1);
    if (paramB1 < 0) paramB1 = computed(lineB, pt1);
    if (paramA2 < 0) paramA2 = isPt ? 0.0 : computed(lineA, pt2);
    if (paramB2 < 0) paramB2 = isPt ? 0.0 : computed(lineB, pt2);
    // Parameters refer to the segments as the caller gave them; a single point has no second one.
    if (FReverseds[static_cast<std::size_t>(a)]) {
        paramA1 = 1.0 - paramA1;
        if (!isPt) paramA2 = 1.0 - paramA2;
    }
    if (FReverseds[static_cast<std::size_t>(b)]) {
        paramB1 = 1.0 - paramB1;
        if (!isPt) paramB2 = 1.0 - paramB2;
    }
    info = TSeglineIntersectInfo::Create(isPt, pt1, pt2, a, b, paramA1, paramB1, paramA2, paramB2);
    return true;
}

void TSeglinesIntersector::AddPassedInfo(int s, int p, bool isPt, const TPoint2D& pt1, const TPoint2D& pt2,
                                         double paramA1, double paramB1, double paramA2, double paramB2) {
    const bool single = isPt || pt1.Equals(pt2, 1e-6);
    std::optional<TSeglineIntersectInfo> info;
    if (CreateIntersectInfo(single, pt1, single ? Org2D : pt2, s, p, paramA1, paramB1, single ? 0.0 : paramA2,
                            single ? 0.0 : paramB2, info))
        FResult.Add(*info);
}

void TSeglinesIntersector::IntersectWithPassedSegs(int s) {
    const TVLine2D& segment = FSeglines[static_cast<std::size_t>(s)];
    const auto on = [this](const TVLine2D& line, const TPoint2D& p) { return line.IsPointOnSegLine(p, FTol); };
    const TVRect2D grownBox = segment.BoundBox().Inflate(FTol);
    for (int k = FPassedSegIdxs.Count() - 1; k >= 0; --k) {
        const TPassedReach& reach = FPassedReaches[static_cast<std::size_t>(k)];
        if (segment.StartPoint.X - FTol > reach.EndX) break;
        // Boxes grown by the tolerance that lie apart hold no point of one within it of the other.
        const TVRect2D& box = reach.GrownBox;
        if (box.Right < grownBox.Left || grownBox.Right < box.Left || box.Top < grownBox.Bottom || grownBox.Top < box.Bottom)
            continue;
        const int p = FPassedSegIdxs[k];
        const TVLine2D& passed = FSeglines[static_cast<std::size_t>(p)];
        const bool parallel = !IsShort(s) && !IsShort(p) && IsParallel(s, p);
        const TPoint2D& start = segment.StartPoint;
        const TPoint2D& end = segment.EndPoint;
        if (on(passed, start)) {
            if (!parallel) {
                AddPassedInfo(s, p, true, start, Org2D, 0.0, kComputed, 0.0, 0.0);
            } else if (on(passed, end)) {
                AddPassedInfo(s, p, false, start, end, 0.0, kComputed, 1.0, kComputed);
            } else if (on(segment, passed.StartPoint)) {
                AddPassedInfo(s, p, false, start, passed.StartPoint, 0.0, kComputed, kComputed, 0.0);
            } else if (on(segment, passed.EndPoint)) {
                AddPassedInfo(s, p, false, start, passed.EndPoint, 0.0, kComputed, kComputed, 1.0);
            } else {
                AddPassedInfo(s, p, true, start, Org2D, 0.0, kComputed, 0.0, 0.0);
            }
        } else if (on(passed, end)) {
            if (!parallel) {
                AddPassedInfo(s, p, true, end, Org2D, 1.0, kComputed, 0.0, 0.0);
            } else if (on(segment, passed.StartPoint)) {
                AddPassedInfo(s, p, false, end, passed.StartPoint, 1.0, kComputed, kComputed, 0.0);
            } else if (on(segment, passed.EndPoint)) {
                AddPassedInfo(s, p, false, end, passed.EndPoint, 1.0, kComputed, kComputed, 1.0);
            } else {
                AddPassedInfo(s, p, true, end, Org2D, 1.0, kComputed, 0.0, 0.0);
            }
        } else if (on(segment, passed.StartPoint)) {
            if (parallel && on(segment, passed.EndPoint)) {
                AddPassedInfo(s, p, false, passed.StartPoint, passed.EndPoint, kComputed, 0.0, kComputed, 1.0);
            } else {
                AddPassedInfo(s, p, true, passed.StartPoint, Org2D, kComputed, 0.0, 0.0, 0.0);
            }
        } else if (on(segment, passed.EndPoint)) {
            AddPassedInfo(s, p, true, passed.EndPoint, Org2D, kComputed, 1.0, 0.0, 0.0);
        }
    }
}

void TSeglinesIntersector::ProcessCrossEvent(const TPoint2D&, TEvent& event, const std::vector<TStatusNode*>& nodes) {
    // The info is a meeting the pair test has found: it is reported even when the run around the point is
    // too short to re-order (a vertical segment's position at the event can part the two in the status).
    if (event.IntersectInfo) FResult.Add(*event.IntersectInfo);
    if (nodes.size() < 2) return;
    // The same segments on the same nodes as the run handled last: every pair of them has been tested (a
    // tested pair stays recorded, an apart one stays apart) and they sit in their order by direction, so the
    // tests and the re-seating would change nothing; where positions ordered some of them, which can change
    // from one point to the next, they must still sit in the order of this point. Segments through one point
    // queue a crossing for nearly every pair, and each would test every pair of the run again.
    if (nodes == FLastRunNodes) {
        bool same = true;
        for (std::size_t m = 0; m < nodes.size() && same; ++m) same = nodes[m]->Value == FLastRunLines[m];
        for (std::size_t m = 1; m < nodes.size() && same && FLastRunByPosition; ++m)
            same = !SeatsBefore(SeatOf(nodes[m]->Value), SeatOf(nodes[m - 1]->Value));
        if (same) return;
    }
    FRunStands = false;
    // Crowded runs at crossings one after the other hold mostly the same segments, whose pairs are settled:
    // the bits of the crowd answer for them before the record of pairs does.
    const bool crowded = nodes.size() >= kCrowdedRun;
    FRunSlots.clear();
    for (const TStatusNode* node : nodes) FRunSlots.push_back(crowded ? CrowdSlotOf(node->Value) : -1);
    const auto words = static_cast<std::size_t>(FCrowdCapacity / 64);
    for (std::size_t m = 0; m < nodes.size(); ++m) {
        const int slotM = FRunSlots[m];
        std::uint64_t* const row = slotM < 0 ? nullptr : FCrowdPairs.data() + static_cast<std::size_t>(slotM) * words;
        for (std::size_t n = m + 1; n < nodes.size(); ++n) {
            const int slotN = FRunSlots[n];
            if (row != nullptr && slotN >= 0) {
                const auto column = static_cast<std::size_t>(slotN);
                if (((row[column / 64] >> (column % 64)) & 1) != 0) continue;
                // A pair tested before stays recorded, an apart one apart: either way it is settled from here on.
                row[column / 64] |= std::uint64_t{1} << (column % 64);
                FCrowdPairs[column * words + static_cast<std::size_t>(slotM) / 64] |= std::uint64_t{1} << (slotM % 64);
            }
            // Most pairs of a crowded run have been tested before: settled without the pair test's box work.
            if (FResultIds.Contains(GetCrossRecordID(nodes[m]->Value, nodes[n]->Value))) continue;
            TEventPtr extra;
            TestCross(nodes[m]->Value, nodes[n]->Value, extra);
            if (extra == nullptr || !extra->IntersectInfo) continue;
            FResult.Add(*extra->IntersectInfo);
            // Two that cross further on keep the order of their positions until then: there they change places.
            if (IsParallel(extra->LineIdxA, extra->LineIdxB) && TEvent::Compare(*extra, event) > 0) {
                extra->IntersectInfo.reset();
                AddEvent(std::move(extra));
            }
        }
    }
    // Re-seat the segments by direction, which is their order just right of the common point (a vertical one
    // goes on up the same X).
    std::vector<TSeat> seats;
    seats.reserve(nodes.size());
    for (const TStatusNode* node : nodes) seats.push_back(SeatOf(node->Value));
    bool byPosition = false;
    std::vector<TSeat> sorted = seats;
    if (SortNearlyParallelRun(sorted, byPosition)) {
        seats.swap(sorted);
    } else {
        for (std::size_t m = 0; m < seats.size(); ++m) {
            std::size_t least = m;
            for (std::size_t n = m + 1; n < seats.size(); ++n)
                if (SeatsBefore(seats[n], seats[least], &byPosition)) least = n;
            std::swap(seats[m], seats[least]);
        }
    }
    std::vector<int> lines;
    lines.reserve(seats.size());
    for (const TSeat& seat : seats) lines.push_back(seat.Line);
    for (std::size_t m = 0; m < nodes.size(); ++m) {
        nodes[m]->Key = lines[m];
        nodes[m]->Value = lines[m];
        FScanningSegNodes[lines[m]] = nodes[m];
    }
    FLastRunNodes = nodes;
    FLastRunLines = lines;
    FLastRunByPosition = byPosition;
}

int TSeglinesIntersector::CrowdSlotOf(int line) {
    if (FCrowdSlots.empty()) FCrowdSlots.assign(FSeglines.size(), -1);
    int& slot = FCrowdSlots[static_cast<std::size_t>(line)];
    if (slot >= 0 || FCrowdCount == kCrowdLimit) return slot;
    if (FCrowdCount == FCrowdCapacity) {
        // Rows of FCrowdCapacity / 64 words; doubling the capacity moves each row to its wider place.
        const int capacity = std::max(64, 2 * FCrowdCapacity);
        const std::size_t words = static_cast<std::size_t>(capacity / 64);
        const std::size_t oldWords = static_cast<std::size_t>(FCrowdCapacity / 64);
        std::vector<std::uint64_t> wider(static_cast<std::size_t>(capacity) * words, 0);
        for (std::size_t row = 0; row < static_cast<std::size_t>(FCrowdCount); ++row)
            std::copy_n(FCrowdPairs.begin() + static_cast<std::ptrdiff_t>(row * oldWords), oldWords,
                        wider.begin() + static_cast<std::ptrdiff_t>(row * words));
        FCrowdPairs.swap(wider);
        FCrowdCapacity = capacity;
    }
    slot = FCrowdCount++;
    return slot;
}

bool TSeglinesIntersector::SortNearlyParallelRun(std::vector<TSeat>& seats, bool& byPosition) const {
    // SeatsBefore orders such a run by position, and by direction only those whose positions lie within
    // rounding of one another. When those close ones form groups that are close all through and far from
    // every other, and no two in a group share a direction, that order is strict and total, and is the one
    // the selection by SeatsBefore makes; otherwise the selection decides.
    double low = seats.front().Angle;
    double high = low;
    double steepest = 0.0;
    for (const TSeat& seat : seats) {
        if (seat.Vertical || !std::isfinite(seat.Y) || !std::isfinite(seat.Slope)) return false;
        low = std::min(low, seat.Angle);
        high = std::max(high, seat.Angle);
        steepest = std::max(steepest, seat.Slope);
    }
    // Every pair then lies less than kSameAngle apart, below the period: IsSameAngle holds for each.
    if (!(high - low < kSameAngle)) return false;
    const auto close = [this](const TSeat& a, const TSeat& b) {
        return !(std::fabs(a.Y - b.Y) > kPositionRounding * FScanScale * (2.0 + a.Slope + b.Slope));
    };
    // No pair lies farther apart and is still close (the rounded sums and differences grow with their terms).
    const double widest = kPositionRounding * FScanScale * (2.0 + steepest + steepest);
    std::sort(seats.begin(), seats.end(), [](const TSeat& a, const TSeat& b) { return a.Y < b.Y || (a.Y == b.Y && a.Line < b.Line); });
    const std::size_t count = seats.size();
    std::vector<std::size_t> group(count, 0);
    for (std::size_t k = 1; k < count; ++k) group[k] = close(seats[k - 1], seats[k]) ? group[k - 1] : k;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count && (group[j] == group[i] || !(seats[j].Y - seats[i].Y > widest)); ++j)
            if (close(seats[i], seats[j]) != (group[j] == group[i])) return false;
    for (std::size_t first = 0; first < count;) {
        std::size_t last = first + 1;
        while (last < count && group[last] == first) ++last;
        std::sort(seats.begin() + static_cast<std::ptrdiff_t>(first), seats.begin() + static_cast<std::ptrdiff_t>(last),
                  [](const TSeat& a, const TSeat& b) { return a.Seat < b.Seat; });
        for (std::size_t k = first + 1; k < last; ++k)
            if (!(seats[k - 1].Seat < seats[k].Seat)) return false;
        first = last;
    }
    byPosition = group.back() != 0;
    return true;
}

double TSeglinesIntersector::CalcY(const TVLine2D& line, double x, double y, double tol) {
    if (TMathUtils::FloatEquals(line.StartPoint.X, line.EndPoint.X, tol)) return y;
    const double t = (x - line.StartPoint.X) / (line.EndPoint.X - line.StartPoint.X);
    return line.StartPoint.Y + (line.EndPoint.Y - line.StartPoint.Y) * t;
}

int TSeglinesIntersector::CompareScanningSeg(int i, int j) const {
    return SignOf(CalcY(FSeglines[static_cast<std::size_t>(i)], FScanX, FScanY, FTol) -
                CalcY(FSeglines[static_cast<std::size_t>(j)], FScanX, FScanY, FTol));
}

bool TSeglinesIntersector::IsScanningSegClose(int i, int j) const {
    return TMathUtils::FloatEquals(CalcY(FSeglines[static_cast<std::size_t>(i)], FScanX, FScanY, FTol),
                                   CalcY(FSeglines[static_cast<std::size_t>(j)], FScanX, FScanY, FTol), FTol);
}

bool TSeglinesIntersector::CalcIntersectInfo(int i1, int i2, const TVLine2D& l1, const TVLine2D& l2, double tol,
                                             std::optional<TSeglineIntersectInfo>& info) {
    info.reset();
    TPoint2D p1;
    TPoint2D p2;
    const int relation = l1.RelationWithSegLine(l2, p1, p2, tol);
    if (relation == 1) {
        info = TSeglineIntersectInfo::Create(true, p1, Org2D, i1, i2, l1.CalcParamByPointProjection(p1),
                                             l2.CalcParamByPointProjection(p1), 0.0, 0.0);
    } else if (relation == 2) {
        info = TSeglineIntersectInfo::Create(false, p1, p2, i1, i2, l1.CalcParamByPointProjection(p1),
                                             l2.CalcParamByPointProjection(p1), l1.CalcParamByPointProjection(p2),
                                             l2.CalcParamByPointProjection(p2));
    }
    return info.has_value();
}

TList<TSeglineIntersectInfo> TSeglinesIntersector::GetIntersectInfosByRTree(const TList<TVLine2D>& lines,
                                                                           double minLength, double tol) {
    RequireFinite(lines, "[Error] TSeglinesIntersector.GetIntersectInfosByRTree: 参数错误");
    TList<TSeglineIntersectInfo> result;
    if (lines.Count() < 2) return result;
    // Each segment is paired with the earlier ones whose boxes meet its own, in the order a search of an
    // R-tree of them (capacity 8) would return them. The tree grows as it would; the meetings themselves are
    // found cell by cell beforehand, where a grid suits the boxes, and only a search with several hits asks
    // the tree, for their order.
    std::vector<int> segments;
    std::vector<TVRect2D> boxes;
    segments.reserve(static_cast<std::size_t>(lines.Count()));
    boxes.reserve(static_cast<std::size_t>(lines.Count()));
    for (int i = 0; i < lines.Count(); ++i) {
        if (!(lines[i].Length() > minLength)) continue;
        segments.push_back(i);
        boxes.push_back(lines[i].BoundBox());
    }
    std::vector<int> start;
    std::vector<int> earlier;
    const bool found = seglines_detail::FindEarlierMeetings(boxes, tol, start, earlier);
    // The tree's items are the positions in `segments`.
    seglines_detail::TSeglinesBoxTree tree;
    tree.Reserve(segments.size());
    const auto pair = [&](int q, int i) {
        const int j = segments[static_cast<std::size_t>(q)];
        std::optional<TSeglineIntersectInfo> info;
        if (CalcIntersectInfo(j, i, lines[j], lines[i], tol, info)) result.Add(*info);
    };
    if (!found) {
        std::vector<int> hits;
        for (std::size_t p = 0; p < segments.size(); ++p) {
            hits.clear();
            tree.Search(boxes[p], hits, tol);
            for (const int q : hits) pair(q, segments[p]);
            tree.Insert(static_cast<int>(p), boxes[p]);
        }
        return result;
    }
    // First the tree alone, which puts the earlier segments met by each in its order where there are several;
    // then the pairs, in that order. Apart, each pass keeps less in the caches than both would together.
    std::vector<std::pair<std::uint64_t, int>> ordered;
    for (std::size_t p = 0; p < segments.size(); ++p) {
        const auto first = earlier.begin() + start[p];
        const auto last = earlier.begin() + start[p + 1];
        if (last - first > 1) {
            ordered.clear();
            for (auto at = first; at != last; ++at) ordered.emplace_back(tree.OrderKey(*at), *at);
            std::sort(ordered.begin(), ordered.end());
            for (std::size_t k = 0; k < ordered.size(); ++k) first[static_cast<std::ptrdiff_t>(k)] = ordered[k].second;
        }
        tree.Insert(static_cast<int>(p), boxes[p]);
    }
    // No more pairs than boxes that meet.
    result.SetCapacity(static_cast<int>(std::min<std::size_t>(earlier.size(), std::numeric_limits<int>::max())));
    const std::size_t pairs = earlier.size();
    for (std::size_t p = 0, k = 0; p < segments.size(); ++p) {
        const int i = segments[p];
        for (const auto last = static_cast<std::size_t>(start[p + 1]); k < last; ++k) {
            // The earlier segments met lie anywhere in the caller's list: each is asked for some pairs ahead,
            // its place in `segments` further ahead still.
            if (k + 2 * kLookAhead < pairs) __builtin_prefetch(&segments[static_cast<std::size_t>(earlier[k + 2 * kLookAhead])]);
            if (k + kLookAhead < pairs) __builtin_prefetch(&lines[segments[static_cast<std::size_t>(earlier[k + kLookAhead])]]);
            pair(earlier[k], i);
        }
    }
    return result;
}

}  // namespace vornalgo
