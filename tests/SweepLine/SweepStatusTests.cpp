/*
 * Checks the sweep's event order and the tree of active lines, in which an integer key fixes each
 * line's place. A probe derived from the sweep fills the line list, inserts nodes under
 * hand-picked keys and sets the two neighbour pointers, so each rule is tested without running a
 * sweep. The expected values pin the convention that walks go from the largest key to the
 * smallest, with larger keys standing for larger X in the position tests.
 */
#include <gtest/gtest.h>

#include "vornalgo/algorithms/SweepLine.h"

namespace vornalgo {
namespace {

// Opens the status to the tests: the status is meant to be used through a descendant.
class TStatusProbe : public TSweepLine {
public:
    // A line's place in the list is the number that Insert, GetKey and the side tests take, so the
    // order of the initializer matters.
    explicit TStatusProbe(std::initializer_list<TVLine2D> lines) {
        for (const TVLine2D& line : lines) FLineList.Add(line);
    }
    void Insert(int line, std::int64_t key) { InsertStatus(line, key); }
    // The pointers are the bounds GetKeyRange reads; null means no neighbour on that side. The
    // left one carries the larger key.
    void SetNeighbours(TSBTreeIntKey* left, TSBTreeIntKey* right) {
        FTreeLeft = left;
        FTreeRight = right;
    }
    void SetMode(std::uint8_t mode) { FSweepMode = mode; }
    TSBTreeIntKey* Root() const { return FStatusStruct; }
    // (line, key) in walk order.
    std::vector<std::pair<int, std::int64_t>> Walk() const {
        std::vector<std::pair<int, std::int64_t>> walk;
        // Nothing is sorted here, so a node hung in the wrong place shows up as a wrong sequence.
        for (auto* node = TSBTreeIntKey::FirstTree(FStatusStruct); node != nullptr; node = node->NextTree())
            walk.emplace_back(GetLine(node), node->Key);
        return walk;
    }
};

TEST(SweepEventOrder, TolerancesAndDirection) {
    struct Case {
        TPoint2D left;
        TPoint2D right;
        int order;
    };
    // An order of -1 means the left point is handled first, 1 the right one, and 0 that both count
    // as one event.
    const Case cases[] = {
        {{0, 0}, {1e-6, 0}, 0},         // within 1.1e-6 along X at one height
        {{0, 0}, {2e-6, 0}, -1},        // two events, the left one first
        {{2e-6, 0}, {0, 0}, 1},
        {{1e-10, 0}, {0, 1e-12}, 1},    // 1e-12 apart in Y: the higher one comes first
        {{0, 1e-12}, {1e-10, 0}, -1},
        {{0, 0}, {0, 1e-12}, 0},        // ... unless also within 1e-11 in X
        {{0, 0}, {5e-12, 5e-12}, 0},    // within 1e-11 both ways
        {{0, 5}, {100, 0}, -1},         // higher first, whatever the X
        {{0, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSweepLine::Compare(c.left, c.right), c.order) << c.left.X << "," << c.left.Y;
        EXPECT_EQ(TSweepEvent(c.left).Compare(TSweepEvent(c.right)), c.order);
    }
}

TEST(SweepStatus, KeyRangeBetweenNeighbours) {
    TStatusProbe status({{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}});
    std::int64_t upper = 0;
    std::int64_t lower = 0;
    EXPECT_EQ(status.GetKeyRange(upper, lower), 100'000'000'000'000);
    EXPECT_EQ(upper, 50'000'000'000'000);
    EXPECT_EQ(lower, -50'000'000'000'000);

    status.Insert(0, 7000);
    status.Insert(1, -3000);
    auto* larger = TSBTreeIntKey::FirstTree(status.Root());
    auto* smaller = larger->NextTree();
    // With one neighbour the range reaches 10^13 past its key: 7000 is the upper bound here, and
    // the lower one is 7000 - 10^13.
    status.SetNeighbours(larger, nullptr);
    status.GetKeyRange(upper, lower);
    EXPECT_EQ(upper, 7000);
    EXPECT_EQ(lower, 7000 - 10'000'000'000'000);
    status.SetNeighbours(nullptr, smaller);
    status.GetKeyRange(upper, lower);
    EXPECT_EQ(upper, -3000 + 10'000'000'000'000);
    EXPECT_EQ(lower, -3000);
    // Between two neighbours the range is just their gap: 7000 - (-3000) = 10000.
    status.SetNeighbours(larger, smaller);
    EXPECT_EQ(status.GetKeyRange(upper, lower), 10000);
}

TEST(SweepStatus, WalkRunsFromLargestKeyAndFindsPositions) {
    TStatusProbe status({{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{2, 0}, {2, 1}}, {{3, 0}, {3, 1}}});
    // The keys become 10, -20, 30 and -40, so insertion order differs from walk order.
    for (int line = 0; line < 4; ++line) status.Insert(line, (line % 2 == 0 ? 10 : -10) * (line + 1));
    const std::vector<std::pair<int, std::int64_t>> expected = {{2, 30}, {0, 10}, {1, -20}, {3, -40}};
    EXPECT_EQ(status.Walk(), expected);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TSweepLine::GetLine(TSBTreeIntKey::GetIthTree(status.Root(), i)), expected[i].first);
    EXPECT_EQ(TSBTreeIntKey::GetIthTree(status.Root(), 4), nullptr);
}

TEST(SweepStatus, ReConstructKeysByPositionAtThePoint) {
    // Crossing the sweep line Y = 0 at X = 3, 1 and 2.
    TStatusProbe status({{{3, 1}, {3, -1}}, {{0, 1}, {2, -1}}, {{2, 1}, {2, -1}}});
    status.Insert(0, 5);
    status.Insert(1, 6);
    status.Insert(2, 7);
    status.ReConstruct({0, 0});
    const std::vector<std::pair<int, std::int64_t>> expected = {
        {0, -9'800'000'000'000}, {2, -9'900'000'000'000}, {1, -10'000'000'000'000}};
    EXPECT_EQ(status.Walk(), expected);

    // Takes no point, so the walk order stays and only the keys change: 10^12 for the first, then
    // 10^10 less for each next.
    status.ReConstructSimp();
    const std::vector<std::pair<int, std::int64_t>> spaced = {
        {0, 1'000'000'000'000}, {2, 990'000'000'000}, {1, 980'000'000'000}};
    EXPECT_EQ(status.Walk(), spaced);
}

TEST(SweepStatus, KeysAndSideTests) {
    TStatusProbe status({{{0, 0}, {10, 0}}, {{0, 10}, {10, 0}}, {{5, 10}, {5, -10}}});
    EXPECT_DOUBLE_EQ(status.GetKey(0, {3, 0}), 3);      // horizontal: the event's own X
    EXPECT_DOUBLE_EQ(status.GetKey(1, {0, 5}), 5);
    EXPECT_DOUBLE_EQ(status.GetKey(2, {0, 7}), 5);
    status.SetMode(0);
    EXPECT_DOUBLE_EQ(status.GetKey(1, {4, 0}), -6);
    EXPECT_DOUBLE_EQ(status.GetKey(2, {4, 3}), -3);     // vertical: minus the event's Y
    status.SetMode(1);

    // The results are 1 for on the line, -1 for the larger X side and 0 for the smaller X side.
    EXPECT_EQ(status.GetPtOnLine(2, {5, 3}), 1);
    EXPECT_EQ(status.GetPtOnLine(2, {6, 3}), -1);       // toward larger X: the larger-key side
    EXPECT_EQ(status.GetPtOnLine(2, {4, 3}), 0);
    EXPECT_EQ(status.GetPtOnLine2(2, {5 + 1e-7, 3}, false), 1);
    EXPECT_EQ(status.GetPtOnLine2(2, {5 + 2e-6, 3}, false), -1);

    // 1e-8 above a horizontal segment: off the line without the flag, on it with the flag.
    EXPECT_EQ(status.GetPtOnLine2(0, {5, 1e-8}, true), 1);
    EXPECT_EQ(status.GetPtOnLine2(0, {5, 1e-8}, false), status.GetPtOnLine(0, {5, 1e-8}));
    EXPECT_NE(status.GetPtOnLine2(0, {5, 1e-8}, false), 1);
}

TEST(SweepStatus, SearchLineDescendsByPosition) {
    TStatusProbe status({{{0, 10}, {0, -10}}, {{1, 10}, {1, -10}}, {{2, 10}, {2, -10}}, {{3, 10}, {3, -10}}});
    // Keys must grow with X, because the search picks a branch by the point's side of each line
    // and never sees a key.
    for (int line = 0; line < 4; ++line) status.Insert(line, line * 100);
    for (int line = 0; line < 4; ++line) {
        auto* node = status.SearchLine(status.Root(), {static_cast<double>(line), 1});
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(TSweepLine::GetLine(node), line);
    }
    EXPECT_EQ(status.SearchLine(status.Root(), {1.5, 0}), nullptr);
}

}  // namespace
}  // namespace vornalgo
