// The index over the active edge list against walks of the list, after every change of a random sequence of
// inserts, removals, swaps, replacements and changes of OutIdx, with blocks of a few edges so that every answer
// crosses blocks, splits them and empties them; and clips of shapes with many minima at one height, run with the
// index on every batch and with none.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <tuple>
#include <vector>

#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/algorithms/clipping/ActiveEdgeIndex.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

// An active list ordered by Curr.X, with the index kept up as the clipper keeps it.
class TIndexedList {
public:
    // FixedBlock is static and so shared by every index. The initialiser reads the old value
    // before the body overwrites it, and the destructor puts it back, so lists with different
    // block sizes must not overlap except when strictly nested.
    explicit TIndexedList(int blockSize) : FSavedBlock(TActiveEdgeIndex::FixedBlock) {
        TActiveEdgeIndex::FixedBlock = blockSize;
    }
    TIndexedList(const TIndexedList&) = delete;
    TIndexedList& operator=(const TIndexedList&) = delete;
    ~TIndexedList() { TActiveEdgeIndex::FixedBlock = FSavedBlock; }

    TEdge* Head() const { return FHead; }
    TActiveEdgeIndex& Index() { return FIndex; }

    // A new random edge, linked at a random place among the edges of its X and reported.
    TEdge* AddRandom(bool report) {
        // The deque keeps the addresses of earlier elements when it grows at the end, which the
        // list links and the index rely on. Removed edges stay in the pool as well, so their
        // pointers remain valid for the life of the list.
        FPool.emplace_back();
        TEdge* e = &FPool.back();
        // With just twelve values of X, ties are frequent. WindDelta runs from -1 to 1 and OutIdx
        // from -2 to 5, so edges that the queries must skip, and several edges sharing one OutIdx,
        // turn up often.
        e->Curr.X = TRandom::NextInt(12);
        e->PolyType = static_cast<TPolyType>(TRandom::NextInt(2));
        e->WindDelta = static_cast<int>(TRandom::NextInt(3)) - 1;
        e->OutIdx = static_cast<int>(TRandom::NextInt(8)) - 2;
        TEdge* after = nullptr;
        // Smaller X are always passed, while each edge of equal X is passed on the toss of a coin.
        // Adding 5 to 3, 5, 5 may thus put it before, between or after the two fives, and the
        // order by X holds in each case.
        for (TEdge* at = FHead; at != nullptr && at->Curr.X <= e->Curr.X; at = at->NextInAEL) {
            if (at->Curr.X < e->Curr.X || TRandom::NextInt(2) == 0) after = at;
            else break;
        }
        Link(e, after);
        // Reported after linking, so the index finds the new edge between its final neighbours.
        // Edges added without a report have to be covered by a later Build.
        if (report) FIndex.Inserted(e);
        return e;
    }

    void Remove(TEdge* e) {
        // Must come before the unlinking: the index is told while the edge still has its
        // neighbours.
        FIndex.Removing(e);
        if (e->PrevInAEL != nullptr) e->PrevInAEL->NextInAEL = e->NextInAEL;
        else FHead = e->NextInAEL;
        if (e->NextInAEL != nullptr) e->NextInAEL->PrevInAEL = e->PrevInAEL;
        e->PrevInAEL = e->NextInAEL = nullptr;
    }

    // Exchanges two edges of one X, which keeps the order.
    void Swap(TEdge* e1, TEdge* e2) {
        // Rewriting the whole order treats neighbours and distant edges alike, without the special
        // case that exchanging the links of two adjacent edges needs. The index hears of the swap
        // once the list is in its new order.
        std::vector<TEdge*> order = Edges();
        for (TEdge*& e : order) {
            if (e == e1) e = e2;
            else if (e == e2) e = e1;
        }
        Relink(order);
        FIndex.Swapped(e1, e2);
    }

    // Puts a new edge in the place of `e`, as the next edge of a bound takes over: same X, set, WindDelta
    // and OutIdx.
    void Replace(TEdge* e) {
        FPool.emplace_back();
        TEdge* successor = &FPool.back();
        successor->Curr = e->Curr;
        successor->PolyType = e->PolyType;
        successor->WindDelta = e->WindDelta;
        successor->OutIdx = e->OutIdx;
        successor->PrevInAEL = e->PrevInAEL;
        successor->NextInAEL = e->NextInAEL;
        if (e->PrevInAEL != nullptr) e->PrevInAEL->NextInAEL = successor;
        else FHead = successor;
        if (e->NextInAEL != nullptr) e->NextInAEL->PrevInAEL = successor;
        // At this point the neighbours already lead to the successor, while the old edge still
        // holds its own links; those are cleared only after the index has been told.
        FIndex.Replaced(e, successor);
        e->PrevInAEL = e->NextInAEL = nullptr;
    }

    std::vector<TEdge*> Edges() const {
        std::vector<TEdge*> result;
        for (TEdge* e = FHead; e != nullptr; e = e->NextInAEL) result.push_back(e);
        return result;
    }

private:
    void Link(TEdge* e, TEdge* after) {
        e->PrevInAEL = after;
        e->NextInAEL = after == nullptr ? FHead : after->NextInAEL;
        if (e->NextInAEL != nullptr) e->NextInAEL->PrevInAEL = e;
        if (after == nullptr) FHead = e;
        else after->NextInAEL = e;
    }

    // Rewrites both links of every edge and the head, so nothing of the former order survives.
    void Relink(const std::vector<TEdge*>& order) {
        FHead = order.empty() ? nullptr : order.front();
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i]->PrevInAEL = i == 0 ? nullptr : order[i - 1];
            order[i]->NextInAEL = i + 1 == order.size() ? nullptr : order[i + 1];
        }
    }

    std::deque<TEdge> FPool;
    TEdge* FHead = nullptr;
    TActiveEdgeIndex FIndex;
    int FSavedBlock;
};

// Strictly left: edges at x itself do not count, and null means that none lies before it. Stopping
// at the first edge that fails is correct only because the list is ordered by X.
TEdge* WalkLastLeftOf(TEdge* head, std::int64_t x) {
    TEdge* last = nullptr;
    for (TEdge* e = head; e != nullptr && e->Curr.X < x; e = e->NextInAEL) last = e;
    return last;
}

// Looks for the nearest edge of the same PolyType with a WindDelta other than 0, passing over
// those of the other set; null if there is none.
TEdge* WalkNearestClosedLeft(const TEdge* edge) {
    TEdge* e = edge->PrevInAEL;
    while (e != nullptr && (e->PolyType != edge->PolyType || e->WindDelta == 0)) e = e->PrevInAEL;
    return e;
}

// Counts strictly between the two edges, from the head when `left` is null. `edge` must come after
// `left` in the list, as the loop ends only on reaching it. WindSum adds WindDelta over both sets,
// while Closed is kept per PolyType.
TActiveEdgeIndex::TCounts WalkBetween(TEdge* head, const TEdge* left, const TEdge* edge) {
    TActiveEdgeIndex::TCounts counts;
    for (const TEdge* e = left == nullptr ? head : left->NextInAEL; e != edge; e = e->NextInAEL) {
        if (e->WindDelta != 0) ++counts.Closed[e->PolyType];
        counts.WindSum += e->WindDelta;
    }
    return counts;
}

// Edges of one ring cancel in pairs on the way left. With OutIdx 3, 5, 3, 4 met in that order, 3
// becomes the candidate, 5 is ignored, the second 3 clears it and 4 is the answer. -1 means that
// no ring was left open.
int WalkEnclosingRing(const TEdge* e) {
    int candidate = -1;
    for (const TEdge* left = e->PrevInAEL; left != nullptr; left = left->PrevInAEL) {
        if (left->OutIdx < 0 || left->WindDelta == 0) continue;
        if (candidate < 0) candidate = left->OutIdx;
        else if (candidate == left->OutIdx) candidate = -1;
    }
    return candidate;
}

// Every query of the index, for every edge of the list and every X, against the walks.
void ExpectAnswersOfWalks(TIndexedList& list, int step) {
    TActiveEdgeIndex& index = list.Index();
    const std::vector<TEdge*> edges = list.Edges();
    // One step beyond the edges' range of 0 to 11 on each side: -1 must find nothing and 12 must
    // find the last edge.
    for (std::int64_t x = -1; x <= 12; ++x)
        ASSERT_EQ(index.LastLeftOf(x, 0), WalkLastLeftOf(list.Head(), x)) << "step " << step << " x " << x;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const TEdge* edge = edges[i];
        ASSERT_EQ(index.NearestClosedLeft(edge), WalkNearestClosedLeft(edge)) << "step " << step << " edge " << i;
        ASSERT_EQ(index.EnclosingRing(edge), WalkEnclosingRing(edge)) << "step " << step << " edge " << i;
        // Drawn from positions 0 to i, so the left edge never lies to the right of `edge`. When
        // the draw hits the edge itself, null stands in and the count starts from the head again.
        const TEdge* left = edges[static_cast<std::size_t>(TRandom::NextInt(static_cast<std::int64_t>(i) + 1))];
        for (const TEdge* from : {static_cast<const TEdge*>(nullptr), left == edge ? nullptr : left}) {
            const TActiveEdgeIndex::TCounts got = index.Between(from, edge);
            const TActiveEdgeIndex::TCounts want = WalkBetween(list.Head(), from, edge);
            ASSERT_EQ(got.Closed[0], want.Closed[0]) << "step " << step << " edge " << i;
            ASSERT_EQ(got.Closed[1], want.Closed[1]) << "step " << step << " edge " << i;
            ASSERT_EQ(got.WindSum, want.WindSum) << "step " << step << " edge " << i;
        }
    }
}

TEST(ActiveEdgeIndex, AnswersAsTheWalksDo) {
    // The fixed seed makes a failing step repeatable. The checks draw random numbers too, so a
    // change to them also changes the actions that follow.
    TRandom::SetSeed(0xAE1);
    for (int round = 0; round < 60; ++round) {
        TIndexedList list(1 + round % 4);
        const int built = static_cast<int>(TRandom::NextInt(30));
        // Zero to 29 edges go in unreported, so Build is tried on whole lists, the empty one
        // included, before single changes are reported.
        for (int i = 0; i < built; ++i) list.AddRandom(false);
        list.Index().Build(list.Head(), 10);
        ASSERT_TRUE(list.Index().Live());
        ExpectAnswersOfWalks(list, 0);
        for (int step = 1; step <= 120; ++step) {
            std::vector<TEdge*> edges = list.Edges();
            // Fewer than two edges force an insert, which keeps the random picks below from an
            // empty range. Otherwise, of eleven values, four insert, two remove, two swap, two
            // change OutIdx and one replaces.
            const std::int64_t action = edges.size() < 2 ? 0 : TRandom::NextInt(11);
            if (action < 4) {
                list.AddRandom(true);
            } else if (action < 6) {
                list.Remove(edges[static_cast<std::size_t>(TRandom::NextInt(static_cast<std::int64_t>(edges.size())))]);
            } else if (action < 8) {
                // Two edges of one X, adjacent or not.
                TEdge* e1 = edges[static_cast<std::size_t>(TRandom::NextInt(static_cast<std::int64_t>(edges.size())))];
                std::vector<TEdge*> same;
                for (TEdge* e : edges)
                    if (e != e1 && e->Curr.X == e1->Curr.X) same.push_back(e);
                // Without a partner of equal X a swap would break the order, so the step is
                // dropped; nothing has changed that would need checking.
                if (same.empty()) continue;
                list.Swap(e1, same[static_cast<std::size_t>(TRandom::NextInt(static_cast<std::int64_t>(same.size())))]);
            } else if (action < 10) {
                TEdge* e = edges[static_cast<std::size_t>(TRandom::NextInt(static_cast<std::int64_t>(edges.size())))];
                e->OutIdx = static_cast<int>(TRandom::NextInt(8)) - 2;
                // OutIdx is written directly to the edge, so the index learns of it only through
                // this call.
                list.Index().Touched(e);
            } else {
                list.Replace(edges[static_cast<std::size_t>(TRandom::NextInt(static_cast<std::int64_t>(edges.size())))]);
            }
            ExpectAnswersOfWalks(list, step);
        }
    }
}

TEST(ActiveEdgeIndex, StaysOffForAListOutOfOrder) {
    TEdge a;
    TEdge b;
    a.Curr.X = 5;
    b.Curr.X = 4;
    a.NextInAEL = &b;
    b.PrevInAEL = &a;
    TActiveEdgeIndex index;
    index.Build(&a, 100);
    // X falls from 5 to 4, so Build declines. The empty list built next makes the same index live
    // again, which shows that a refusal does not stick.
    EXPECT_FALSE(index.Live());
    index.Build(nullptr, 100);
    EXPECT_TRUE(index.Live());
}

// One node of a result tree: hole, open, number of children and contour.
using TNodeRecord = std::tuple<bool, bool, int, TPath>;

// The defaulted comparison covers every member and the order within the vectors, so two runs are
// equal only if their paths, points and tree nodes come out in the same sequence. A run fills
// either `paths` or `tree`, and the other stays empty.
struct TClipOutcome {
    bool ok = false;
    TPaths paths;
    std::vector<TNodeRecord> tree;
    bool operator==(const TClipOutcome&) const = default;
};

// Random rings and lines on a coarse grid, so that many vertices share a height and many minima a batch.
TClipOutcome RunGridClip(std::uint64_t seed, bool indexed) {
    const int savedMinima = TActiveEdgeIndex::MinMinima;
    const int savedBlock = TActiveEdgeIndex::FixedBlock;
    // A threshold of 1 lets every batch use the index, while 1 << 30 is far above the number of
    // minima these inputs can have. Both values are static and are put back before the function
    // returns.
    TActiveEdgeIndex::MinMinima = indexed ? 1 : 1 << 30;
    TActiveEdgeIndex::FixedBlock = indexed ? 2 : 0;
    // Seeding here gives both runs of a seed the same shapes and options. No random draw below may
    // depend on `indexed`, or the two runs would clip different input.
    TRandom::SetSeed(seed);
    TInitOptions options;
    if (TRandom::NextInt(3) == 0) options.Include(ioStrictlySimple);
    if (TRandom::NextInt(3) == 0) options.Include(ioPreserveCollinear);
    TClipper clipper(options);
    bool open = false;
    const int paths = 10 + static_cast<int>(TRandom::NextInt(50));
    for (int i = 0; i < paths; ++i) {
        TPath path;
        const std::int64_t x = TRandom::NextInt(40);
        const std::int64_t y = TRandom::NextInt(4);
        const std::int64_t w = 1 + TRandom::NextInt(4);
        const std::int64_t h = 1 + TRandom::NextInt(4);
        if (TRandom::NextInt(2) == 0) {
            path = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            if (TRandom::NextInt(2) == 0) path = {path.rbegin(), path.rend()};
        } else {
            const int count = 3 + static_cast<int>(TRandom::NextInt(5));
            // Three to seven points within a 6 by 4 patch, so rings may cross themselves, repeat
            // points or collapse to a line.
            for (int k = 0; k < count; ++k) path.push_back({x + TRandom::NextInt(6), y + TRandom::NextInt(4)});
        }
        // Scaling keeps the shared heights but leaves integers between the grid lines: a crossing
        // halfway between two of them lands on 500 instead of being rounded to a grid line.
        for (TIntPoint& p : path) p = {p.X * 1000, p.Y * 1000};
        const bool line = TRandom::NextInt(8) == 0;
        open = open || line;
        // Open paths go in as subjects only. For them the second draw is skipped, which is
        // harmless to the comparison because both runs skip it alike.
        clipper.AddPath(path, line || TRandom::NextInt(2) == 0 ? ptSubject : ptClip, !line);
    }
    const auto clipType = static_cast<TClipType>(TRandom::NextInt(4));
    const auto subjectFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
    const auto clipFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
    TClipOutcome outcome;
    // Any open path forces the tree form, whose nodes tell open contours from closed ones; closed
    // input uses either form.
    if (open || TRandom::NextInt(2) == 0) {
        TPolyTree tree;
        outcome.ok = clipper.Execute(clipType, tree, subjectFill, clipFill);
        for (const TPolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext())
            outcome.tree.emplace_back(node->IsHole(), node->IsOpen(), node->ChildCount(), node->Contour());
    } else {
        outcome.ok = clipper.Execute(clipType, outcome.paths, subjectFill, clipFill);
    }
    TActiveEdgeIndex::MinMinima = savedMinima;
    TActiveEdgeIndex::FixedBlock = savedBlock;
    return outcome;
}

// VORNALGO_INDEX_CASES=N runs N cases in place of 400.
TEST(ActiveEdgeIndex, ClipsAsTheWalks) {
    const char* requested = std::getenv("VORNALGO_INDEX_CASES");
    const std::uint64_t cases = requested == nullptr ? 400 : std::strtoull(requested, nullptr, 10);
    for (std::uint64_t seed = 1; seed <= cases; ++seed) {
        const TClipOutcome walked = RunGridClip(seed, false);
        // Checked before the comparison, since two runs that both failed could otherwise compare
        // equal and pass.
        ASSERT_TRUE(walked.ok) << "seed " << seed;
        ASSERT_EQ(RunGridClip(seed, true), walked) << "seed " << seed;
    }
}

}  // namespace
}  // namespace vornalgo
