// Crossings of a scanbeam found only where the sweep changes. Two neighbours in the active list can change
// their order in a beam only if their lines come within rounding of each other there; for every pair of
// neighbours the sweep keeps the first beam height at which that can happen, and checks the pair only there
// (and at every beam after it until the pair parts). A pair gets a new check when one of its edges enters,
// leaves, or swaps places.
//
// The edges whose order changes in a beam then form blocks: runs of neighbours bounded by edges that keep
// their place, so that every edge left of a block ends left of all of it. The bubble sort of the whole active
// list swaps within blocks only, and its pass k is pass k of each block, taken from left to right; the
// crossing list is built that way, node for node what the sort of the whole list gives.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// How close (in units) the unrounded lines of two neighbours may come before they must be checked. A rounded
// X is within half a unit of its line plus the error of the product, which stays below 2^-10 units while
// coordinates stay below 2^40; two rounded X can only cross where the lines are within that of each other.
constexpr double kPairMargin = 0.25;

constexpr std::size_t kNoBlock = std::numeric_limits<std::size_t>::max();

// The order of the check heap: the check due at the greatest height first.
template <class TCheck>
bool DueLater(const TCheck& a, const TCheck& b) {
    return a.Y < b.Y;
}

// The number of unit steps up from `fromY` to the first height at which `left` may pass `right`, at least 1,
// or 0 when that cannot happen while both are active. Never later than the first height where it can.
std::int64_t StepsToPossibleCrossing(const TEdge& left, const TEdge& right, std::int64_t fromY) {
    const std::int64_t pairTop = std::max(left.Top.Y, right.Top.Y);
    if (pairTop >= fromY) return 0;
    const std::int64_t span = fromY - pairTop;
    if (IsHorizontal(left) || IsHorizontal(right)) return 1;
    // A rounded X lies within the X range of the edge's ends, so edges whose ranges do not overlap keep their
    // order: on short edges that is nearly every pair, and it needs no slope arithmetic.
    if (std::max(left.Bot.X, left.Top.X) <= std::min(right.Bot.X, right.Top.X)) return 0;
    if (left.Top.X == left.Bot.X && right.Top.X == right.Bot.X) return left.Bot.X > right.Bot.X ? 1 : 0;
    // gap(t): the distance of right's line from left's line, t steps up from fromY; it falls by `closing` a step.
    const double leftX = static_cast<double>(left.Bot.X) + left.Dx * static_cast<double>(fromY - left.Bot.Y);
    const double rightX = static_cast<double>(right.Bot.X) + right.Dx * static_cast<double>(fromY - right.Bot.Y);
    const double gap = rightX - leftX;
    const double closing = right.Dx - left.Dx;
    if (gap - closing <= kPairMargin) return 1;
    if (closing <= 0.0) return 0;
    const double steps = (gap - kPairMargin) / closing;
    if (!(steps < static_cast<double>(span) + 2.0)) return 0;
    // One step early for the rounding of `steps`.
    const std::int64_t first = std::max<std::int64_t>(1, static_cast<std::int64_t>(steps) - 1);
    return first <= span ? first : 0;
}

// The checks cost more than the walk over every active edge unless few of the edges end in a beam and few
// pairs are checked: each edge that ends, its successor and each check cost a few queue operations where the
// walk spends a few nanoseconds on each active edge. Pairs that run within a unit of each other, as repeated
// or overlapping edges do, are checked in every beam. The sweep switches to the checks at kTrackFrom edges and
// kTrackRatio times the ends and checks of a beam (running means), and back below half of both, so that it
// does not switch to and fro. A crossing costs the checks far more than the walk's sort (its blocks, their
// passes and the checks of the pair in the next beams), which pays off only on long lists; where crossings are
// rare (below kFewCrossings a beam, running mean; back above twice that) the sweep switches from
// kTrackFewFrom edges on.
constexpr std::ptrdiff_t kTrackFrom = 64;
constexpr std::ptrdiff_t kTrackFewFrom = 16;
constexpr double kFewCrossings = 0.125;
constexpr double kTrackRatio = 8.0;

}  // namespace

// Called at the bottom of every beam, before its crossings are searched. Both ways give the same crossings.
void TClipper::ChooseBeamWalk() {
    if (!FMayTrackPairs || FEndsPerBeam < 0.0) return;
    const auto active = static_cast<double>(FActiveCount);
    const double work = FEndsPerBeam + FChecksPerBeam;
    if (!FTrackPairs) {
        FChecksPerBeam -= FChecksPerBeam / 64.0;
        const std::ptrdiff_t from = FCrossingsPerBeam < kFewCrossings ? kTrackFewFrom : kTrackFrom;
        if (FActiveCount >= from && active >= kTrackRatio * work) StartTrackingPairs();
    } else {
        const std::ptrdiff_t from = FCrossingsPerBeam < 2.0 * kFewCrossings ? kTrackFewFrom : kTrackFrom;
        if (2 * FActiveCount < from || 2.0 * active < kTrackRatio * work) StopTrackingPairs();
    }
}

// Every pair of neighbours gets its check and every edge waits for its top, as if all had just entered.
void TClipper::StartTrackingPairs() {
    DropPairChecks();
    FTrackPairs = true;
    for (TEdge* e = FActiveEdges; e != nullptr; e = e->NextInAEL) NoteEntered(e);
}

// The walk over every edge reads their positions at the bottom of the beam: those left behind are brought up.
void TClipper::StopTrackingPairs() {
    for (TEdge* e = FActiveEdges; e != nullptr; e = e->NextInAEL) SweepCurr(e);
    DropPairChecks();
    FTrackPairs = false;
    FActiveIndex.Clear();
}

void TClipper::DropPairChecks() {
    FPairChecks.clear();
    FNextBeamChecks.clear();
    FTopEvents.clear();
    FMovedEdges.clear();
    FMovedMark = NewMark();
}

// Gives every pair of neighbours that changed since the last beam its next check, from the bottom of this beam.
void TClipper::ScheduleMovedPairs() {
    const std::uint32_t moved = FMovedMark;
    for (TEdge* e : FMovedEdges) {
        if (!IsInAEL(e)) continue;
        // A moved left neighbour schedules the pair itself.
        if (e->PrevInAEL != nullptr && e->PrevInAEL->Mark != moved) SchedulePair(e->PrevInAEL, FSweepY);
        if (e->NextInAEL != nullptr) SchedulePair(e, FSweepY);
    }
    FMovedEdges.clear();
    FMovedMark = NewMark();
}

// The next check of `left` and its right neighbour, for the beams above `fromY`; earlier checks of `left`
// lapse.
void TClipper::SchedulePair(TEdge* left, std::int64_t fromY) {
    if (FLastStamp == UINT32_MAX) throw Exception("SchedulePair error");
    left->CheckStamp = ++FLastStamp;
    TEdge* right = left->NextInAEL;
    const std::int64_t steps = StepsToPossibleCrossing(*left, *right, fromY);
    if (steps == 0) return;
    const TPairCheck check{fromY - steps, left, right, left->CheckStamp};
    if (steps == 1) {
        FNextBeamChecks.push_back(check);
        return;
    }
    FPairChecks.push_back(check);
    std::push_heap(FPairChecks.begin(), FPairChecks.end(), DueLater<TPairCheck>);
}

// Collects the pairs of neighbours that cross in the beam up to `topY`, with their X there.
void TClipper::CheckDuePairs(std::int64_t topY) {
    FInvertedPairs.clear();
    FDueChecks.swap(FNextBeamChecks);
    FNextBeamChecks.clear();
    std::size_t checks = FDueChecks.size();
    for (const TPairCheck& check : FDueChecks) CheckPair(check, topY);
    while (!FPairChecks.empty() && FPairChecks.front().Y >= topY) {
        const TPairCheck check = FPairChecks.front();
        std::pop_heap(FPairChecks.begin(), FPairChecks.end(), DueLater<TPairCheck>);
        FPairChecks.pop_back();
        CheckPair(check, topY);
        ++checks;
    }
    FDueChecks.clear();
    FChecksPerBeam += (static_cast<double>(checks) - FChecksPerBeam) / 8.0;
}

void TClipper::CheckPair(const TPairCheck& check, std::int64_t topY) {
    TEdge* left = check.Left;
    if (left->CheckStamp != check.Stamp || left->NextInAEL != check.Right || check.Right->PrevInAEL != left) return;
    const std::int64_t leftX = TopX(*left, topY);
    const std::int64_t rightX = TopX(*check.Right, topY);
    if (leftX > rightX) FInvertedPairs.push_back(TInvertedPair{left, check.Right, leftX, rightX});
    else SchedulePair(left, topY);
}

// The crossing list of the beam up to `topY`, in the order of the bubble sort of the whole active list.
void TClipper::BuildIntersectListFromPairs(std::int64_t topY) {
    ScheduleMovedPairs();
    CheckDuePairs(topY);
    FBlockEdges.clear();
    if (FInvertedPairs.empty()) return;
    GrowCrossingBlocks(topY);

    // Blocks in list order: each lies wholly left of the next at the top, and holds a crossing, so its
    // smallest X is below the next block's.
    FBlockOrder.clear();
    for (std::size_t i = 0; i < FCrossingBlocks.size(); ++i)
        if (FCrossingBlocks[i].Parent == i) FBlockOrder.push_back(i);
    std::sort(FBlockOrder.begin(), FBlockOrder.end(), [this](std::size_t a, std::size_t b) {
        return FCrossingBlocks[a].MinX < FCrossingBlocks[b].MinX;
    });
    FPassNodes.clear();
    FBlockX.clear();
    for (const std::size_t root : FBlockOrder) {
        const std::size_t begin = FBlockEdges.size();
        const TEdge* const last = FCrossingBlocks[root].Right;
        for (TEdge* e = FCrossingBlocks[root].Left;; e = e->NextInAEL) {
            FBlockEdges.push_back(e);
            FBlockX.push_back(TopX(*e, topY));
            if (e == last) break;
        }
        SortCrossingBlock(begin, FBlockEdges.size(), topY);
    }

    // Pass by pass, each pass taking the blocks from left to right.
    FPassCounts.assign(FPassCounts.size(), 0);
    for (const TPassNode& node : FPassNodes) {
        if (node.Pass >= FPassCounts.size()) FPassCounts.resize(node.Pass + 1, 0);
        ++FPassCounts[node.Pass];
    }
    std::size_t offset = 0;
    for (std::size_t& count : FPassCounts) {
        const std::size_t passSize = count;
        count = offset;
        offset += passSize;
    }
    FIntersectList.resize(FPassNodes.size());
    for (const TPassNode& node : FPassNodes) FIntersectList[FPassCounts[node.Pass]++] = node.Node;
}

// Grows the pairs that cross into blocks: a block takes in its left neighbour while that lies right of the
// block's smallest X at the top, its right neighbour while that lies left of the largest, and a block it
// touches. What is left between two blocks keeps its place.
void TClipper::GrowCrossingBlocks(std::int64_t topY) {
    FCrossingBlocks.clear();
    const std::uint32_t firstMark = FLastMark + 1;
    const auto newBlock = [&](TEdge* left, TEdge* right, std::int64_t minX, std::int64_t maxX) {
        const std::size_t index = FCrossingBlocks.size();
        FCrossingBlocks.push_back(TCrossingBlock{left, right, minX, maxX, index});
        const std::uint32_t mark = NewMark();
        left->Mark = mark;
        right->Mark = mark;
    };
    // The block takes in the edge beside its left or right end, whose X at the top is `x`.
    const auto takeIn = [&](std::size_t index, TEdge* e, std::int64_t x, bool atLeft) {
        TCrossingBlock& block = FCrossingBlocks[index];
        (atLeft ? block.Left : block.Right) = e;
        block.MinX = std::min(block.MinX, x);
        block.MaxX = std::max(block.MaxX, x);
        e->Mark = firstMark + static_cast<std::uint32_t>(index);
    };
    for (const TInvertedPair& pair : FInvertedPairs) {
        const std::size_t leftBlock = CrossingBlockOf(pair.Left, firstMark);
        const std::size_t rightBlock = CrossingBlockOf(pair.Right, firstMark);
        if (leftBlock == kNoBlock && rightBlock == kNoBlock) {
            newBlock(pair.Left, pair.Right, pair.RightX, pair.LeftX);
        } else if (rightBlock == kNoBlock) {
            takeIn(leftBlock, pair.Right, pair.RightX, false);
        } else if (leftBlock == kNoBlock) {
            takeIn(rightBlock, pair.Left, pair.LeftX, true);
        } else if (leftBlock != rightBlock) {
            MergeCrossingBlocks(leftBlock, rightBlock);
        }
    }
    // One step of growth at one end: true when the block took in its neighbour there or merged with its block.
    const auto grow = [&](std::size_t& root, bool atLeft) {
        TEdge* e = atLeft ? FCrossingBlocks[root].Left->PrevInAEL : FCrossingBlocks[root].Right->NextInAEL;
        if (e == nullptr) return false;
        if (const std::size_t other = CrossingBlockOf(e, firstMark); other != kNoBlock) {
            if (atLeft) {
                MergeCrossingBlocks(other, root);
                root = other;
            } else {
                MergeCrossingBlocks(root, other);
            }
            return true;
        }
        const std::int64_t x = TopX(*e, topY);
        if (atLeft ? x <= FCrossingBlocks[root].MinX : x >= FCrossingBlocks[root].MaxX) return false;
        takeIn(root, e, x, atLeft);
        return true;
    };
    // Growth only adds edges that any such division must add, so the order of the steps does not matter.
    for (std::size_t i = 0; i < FCrossingBlocks.size(); ++i) {
        std::size_t root = i;
        for (bool grown = true; grown && FCrossingBlocks[root].Parent == root;) {
            const bool left = grow(root, true);
            const bool right = grow(root, false);
            grown = left || right;
        }
    }
}

// The block that `e` belongs to in this beam, or kNoBlock.
std::size_t TClipper::CrossingBlockOf(const TEdge* e, std::uint32_t firstMark) {
    if (e->Mark < firstMark || e->Mark - firstMark >= FCrossingBlocks.size()) return kNoBlock;
    std::size_t block = e->Mark - firstMark;
    while (FCrossingBlocks[block].Parent != block) block = FCrossingBlocks[block].Parent;
    return block;
}

// Joins two blocks that touch, `left` lying left of `right`.
void TClipper::MergeCrossingBlocks(std::size_t left, std::size_t right) {
    TCrossingBlock& into = FCrossingBlocks[left];
    const TCrossingBlock& from = FCrossingBlocks[right];
    into.Right = from.Right;
    into.MinX = std::min(into.MinX, from.MinX);
    into.MaxX = std::max(into.MaxX, from.MaxX);
    FCrossingBlocks[right].Parent = left;
}

// The sorted edge list that FixupIntersectionOrder replays the crossings on: the links of the block edges.
void TClipper::CopyBlocksToSEL() {
    for (TEdge* e : FBlockEdges) {
        e->PrevInSEL = e->PrevInAEL;
        e->NextInSEL = e->NextInAEL;
    }
}

}  // namespace vornalgo
