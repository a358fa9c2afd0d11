/*
 * Tests a box tree through its public calls and by walking its nodes. Consistent checks the shape
 * of a finished tree, while SameAsModel compares it with a TRTreeModel that was fed the same
 * inserts and removes in the same order. Small cases with hand-computed boxes pin down splits,
 * tolerances, refusals and item identity; typed tests repeat the identity rules for the record
 * types. Stress then mixes random operations and checks each search against both the model and a
 * plain scan of the entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/TaloType/RTreeModel.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/Line2D.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::SameAsModel;
using testing::TRTreeModel;
using TNode = TRTreeNode<int>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Left, bottom, right, top.
TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }
TVRect2D UnitBoxAt(double x, double y) { return Box(x, y, x + 1, y + 1); }

// Takes the list by value, so the caller's order survives. Used where only the set of items
// counts, duplicates included.
std::vector<int> Sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// The structure any tree must keep: data nodes all at one depth, parents that know their children, a box that
// holds every child's box (the exact union while nothing was removed), leaves of at most the capacity and
// inner nodes of at most one less, no node left without children, and an index that lists every entry.
::testing::AssertionResult Consistent(const TRTree<int>& tree, bool exactBoxes) {
    const TNode* root = tree.Root();
    // An empty tree has no root at all, so the count and the index must both be empty too.
    if (root == nullptr) {
        if (tree.Count() != 0 || !tree.GetAllData().IsEmpty()) return ::testing::AssertionFailure() << "empty tree with items";
        return ::testing::AssertionSuccess();
    }
    // Even a single entry sits below a leaf: the root itself may not be a data node.
    if (root->Parent() != nullptr || root->IsDataNode()) return ::testing::AssertionFailure() << "bad root";
    int dataDepth = -1;
    std::vector<int> items;
    // An explicit stack replaces recursion. It visits the last child first, which does no harm
    // because the items are sorted before they are compared.
    std::vector<std::pair<const TNode*, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->IsDataNode()) {
            // The first data node reached sets the depth that the others must match.
            if (dataDepth < 0) dataDepth = depth;
            if (depth != dataDepth) return ::testing::AssertionFailure() << "data nodes at depths " << dataDepth << " and " << depth;
            items.push_back(node->Data());
            continue;
        }
        const int count = node->ChildNodes().Count();
        const bool leaf = node->IsLeaf();
        // A new root holds two children, whatever the capacity: with capacity 2 it can split into halves of 1 and 2.
        const int innerLimit = std::max(tree.MaxChildCount() - 1, 2);
        // With capacity 8 a leaf may hold 8 children and an inner node 7.
        if (count > (leaf ? tree.MaxChildCount() : innerLimit))
            return ::testing::AssertionFailure() << (leaf ? "leaf" : "inner node") << " with " << count << " children";
        // InvalidRect is also the box of a node without children, so the union starts from the
        // same value as a new node does.
        TVRect2D united = TVRect2D::InvalidRect;
        for (int i = 0; i < count; ++i) {
            const TNode& child = node->Child(i);
            if (child.Parent() != node) return ::testing::AssertionFailure() << "parent link broken";
            // A node without children answers IsDataNode, so an inner node that lost its last
            // child would turn up here as the wrong kind, or else at a wrong depth or in the
            // count.
            if (child.IsDataNode() != leaf) return ::testing::AssertionFailure() << "children of two kinds";
            // Containment is tested by growth: expanding the box by the child must leave it
            // unchanged.
            if (!(node->Box().Expand(child.Box()) == node->Box())) return ::testing::AssertionFailure() << "box misses a child";
            united = united.Expand(child.Box());
            pending.emplace_back(&child, depth + 1);
        }
        // After a removal a box may stay larger than its children, so callers pass exactBoxes as
        // false from then on.
        if (exactBoxes && !(united == node->Box())) return ::testing::AssertionFailure() << "box larger than its children";
    }
    if (static_cast<int>(items.size()) != tree.Count()) return ::testing::AssertionFailure() << "count differs";
    // Both lists keep duplicates, so an item inserted twice must be there twice in the nodes and
    // in the index.
    if (Sorted(items) != Sorted(tree.GetAllData().Items())) return ::testing::AssertionFailure() << "index and nodes differ";
    return ::testing::AssertionSuccess();
}

TEST(RTree, AnEmptyTreeFindsNothingAndRefusesNothing) {
    TRTree<int> tree(8);
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.MaxChildCount(), 8);
    // The minimum is half the capacity: 4 for 8, and 1 for the smallest capacity of 2.
    EXPECT_EQ(tree.MinChildCount(), 4);
    EXPECT_TRUE(tree.Search(Box(0, 0, 10, 10), 1e-6).IsEmpty());
    // This overload appends to the caller's list, so the 7 already there has to survive a search
    // without hits.
    TList<int> appended{7};
    tree.Search(Box(0, 0, 10, 10), appended, 1e-6);
    EXPECT_EQ(appended, TList<int>{7});
    EXPECT_FALSE(tree.MayIntersect(Box(0, 0, 10, 10)));
    EXPECT_FALSE(tree.Contains(3));
    EXPECT_TRUE(tree.GetAllData().IsEmpty());
    // Removing an unknown item and clearing an empty tree are both legal and change nothing.
    tree.Remove(3);
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    ExpectFailure<ERangeError>([&tree] { (void)tree.GetRandomData(); }, "[Error] TRTree<T>.GetRandomData: 树中没有数据");
}

TEST(RTree, CapacitiesBelowTwoAreRefused) {
    for (int capacity : {1, 0, -3})
        ExpectFailure<EParamError>([capacity] { TRTree<int> tree(capacity); }, "[Error] TRTree<T>.Create: 参数错误");
    // 2 is the lowest capacity accepted; a split can then still leave one child on each side.
    TRTree<int> smallest(2);
    EXPECT_EQ(smallest.MinChildCount(), 1);
}

TEST(RTree, TheNinthInsertSplitsTheRootLeafIntoFiveAndFour) {
    TRTree<int> tree(8);
    // The boxes start at x = 0, 2, ..., 14 with gaps of 1. Eight entries just fill the root leaf,
    // so it has not split yet.
    for (int i = 0; i < 8; ++i) tree.Insert(i, UnitBoxAt(2 * i, 0));
    ASSERT_TRUE(tree.Root()->IsLeaf());
    EXPECT_EQ(tree.Root()->ChildNodes().Count(), 8);
    // Far to the right: it widens the right half less, so it joins the sibling, the new root's second child.
    tree.Insert(8, UnitBoxAt(40, 0));
    EXPECT_EQ(tree.Count(), 9);
    const TNode& root = *tree.Root();
    ASSERT_EQ(root.ChildNodes().Count(), 2);
    EXPECT_TRUE(root.Child(0).IsLeaf() && root.Child(1).IsLeaf());
    std::vector<int> left, right;
    for (int i = 0; i < root.Child(0).ChildNodes().Count(); ++i) left.push_back(root.Child(0).Child(i).Data());
    for (int i = 0; i < root.Child(1).ChildNodes().Count(); ++i) right.push_back(root.Child(1).Child(i).Data());
    // The full leaf is halved first and the ninth box placed afterwards. The halves span 0..7 and
    // 8..15; reaching x = 41 adds 34 to the area of the left one and 26 to the right one, so item
    // 8 goes right.
    EXPECT_EQ(left, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(right, (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_EQ(root.Box(), Box(0, 0, 41, 1));
    EXPECT_EQ(root.Child(0).Box(), Box(0, 0, 7, 1));
    EXPECT_TRUE(Consistent(tree, true));

    // Far to the left instead: the kept half grows less and takes it.
    TRTree<int> other(8);
    for (int i = 0; i < 8; ++i) other.Insert(i, UnitBoxAt(2 * i, 0));
    // The box spans -30..-29: the left half would grow by 30 and the right half by 38.
    other.Insert(8, UnitBoxAt(-30, 0));
    EXPECT_EQ(other.Root()->Child(0).ChildNodes().Count(), 5);
    EXPECT_EQ(other.Root()->Child(1).ChildNodes().Count(), 4);

    // A box that grows both halves alike goes to the sibling.
    TRTree<int> tie(8);
    for (int i = 0; i < 8; ++i) tie.Insert(i, UnitBoxAt(2 * i, 0));
    // The box fills the gap between 0..7 and 8..15, so each half would grow by exactly 1. This tie
    // rule belongs to the split; on the way down through the nodes a tie goes to the first child
    // instead.
    tie.Insert(8, Box(7, 0, 8, 1));
    EXPECT_EQ(tie.Root()->Child(1).ChildNodes().Count(), 5);
}

TEST(RTree, SplitsGroupByTheAxisWhoseHalvesCoverLessAndByXOnATie) {
    // Stacked along Y: halving the Y order covers less than halving the X order.
    TRTree<int> stacked(4);
    // Ordered by X the items run 0, 3, 2, 1, and the halves cover 99.2 and 38.5. Ordered by Y they
    // run 0, 1, 2, 3, and the halves cover 44 and 36.3, so Y is chosen.
    const TVRect2D column[] = {Box(0, 0, 3, 1), Box(1, 10, 4, 11), Box(0.5, 20, 3.5, 21), Box(0.2, 30, 3.2, 31)};
    for (int i = 0; i < 4; ++i) stacked.Insert(i, column[i]);
    stacked.Insert(4, Box(0, 40, 3, 41));
    ASSERT_EQ(stacked.Root()->ChildNodes().Count(), 2);
    // This is the exact union of items 0 and 1, which also shows that the fifth box went to the
    // upper half.
    EXPECT_EQ(stacked.Root()->Child(0).Box(), Box(0, 0, 4, 11));

    // Everything on one horizontal line: every area is 0, the first child always wins and splits go by X.
    TRTree<int> line(4);
    TRTreeModel model(4);
    for (int i = 0; i < 40; ++i) {
        // 7 and 40 share no factor, so the 40 inserts use each x from 0 to 39 once, in scattered
        // order. The widths cycle through 0, 1 and 2 while the height stays 0.
        const double x = (i * 7) % 40;
        line.Insert(i, Box(x, 5, x + (i % 3), 5));
        model.Insert(i, Box(x, 5, x + (i % 3), 5));
    }
    EXPECT_TRUE(SameAsModel(line, model));
    EXPECT_TRUE(Consistent(line, true));
    // The lists are compared unsorted: the order of the hits is part of what must match.
    EXPECT_EQ(line.Search(Box(10, 5, 12, 5), 0).Items(), model.Search(Box(10, 5, 12, 5), 0));
}

TEST(RTree, InnerNodesSplitWhenTheyReachTheCapacity) {
    TRTree<int> tree(4);
    TRTreeModel model(4);
    int height = 0;
    for (int i = 0; i < 200; ++i) {
        // The multipliers scatter the boxes over a grid of 101 by 97 places, so the inserts reach
        // different branches instead of one growing edge.
        const TVRect2D box = UnitBoxAt((i * 37) % 101, (i * 53) % 97);
        tree.Insert(i, box);
        model.Insert(i, box);
        int depth = 0;
        // Following the first child is enough to measure the height, since Consistent demands one
        // depth for all data nodes. A root leaf with its data nodes counts as 1.
        for (const TNode* node = tree.Root(); !node->IsDataNode(); node = &node->Child(0)) ++depth;
        // The height grows one level at a time, each time the root splits.
        EXPECT_LE(depth, height + 1);
        height = depth;
        ASSERT_TRUE(Consistent(tree, true)) << i;
    }
    // At capacity 4 an inner node holds at most 3 children and a leaf 4, so height 3 has room for
    // 3 * 3 * 4 = 36 entries, far fewer than 200.
    EXPECT_GE(height, 4);
    EXPECT_TRUE(SameAsModel(tree, model));
}

TEST(RTree, SearchMeetsBoxesWithinTheTolerance) {
    TRTree<int> tree(8);
    tree.Insert(1, Box(0, 0, 1, 1));
    // One query against the single box 0..1 by 0..1, with the answer expected of it.
    struct Case {
        TVRect2D region;
        double tol;
        bool found;
    };
    // A tolerance of 0 is not an exact comparison: a gap of 1e-13 is bridged, one of 1e-9 is not.
    // The region below ends at -1.5, so its gap of 1.5 lies within 2.0.
    const Case cases[] = {
        {Box(1, 0, 2, 1), 1e-6, true},             // touching
        {Box(1 + 5e-7, 0, 2, 1), 1e-6, true},      // apart by less than the tolerance
        {Box(1 + 2e-6, 0, 2, 1), 1e-6, false},     // farther than the tolerance
        {Box(0, -3, 1, -1.5), 2.0, true},          // below, within a wide tolerance
        {Box(-1 - 1e-13, 0, -1e-13, 1), 0, true},  // tolerance 0: the runtime's default resolution
        {Box(-1, 0, -1e-9, 1), 0, false},
        {Box(1, 0, 2, 1), -1e-9, true},            // a negative tolerance still meets a touching box
        {Box(1 + 1e-12, 0, 2, 1), -1e-9, false},
        {Box(1 + 1e-12, 0, 2, 1), kNaN, false},
        {Box(5, 5, 6, 6), kInf, true},
        {Box(-kInf, -kInf, kInf, kInf), 1e-6, true},
        {Box(2, 0, 1, 1), 1e-6, false},            // an invalid region
        {Box(kNaN, 0, 2, 1), 1e-6, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree.Search(c.region, c.tol).Count(), c.found ? 1 : 0) << c.region.Left << ' ' << c.tol;
        // The same table must hold for the plain rectangle relation, so search and relation cannot
        // drift apart unnoticed.
        EXPECT_EQ(c.region.RelationWithRectangle(Box(0, 0, 1, 1), c.tol) != rgDeviate, c.found);
    }
    // MayIntersect takes no tolerance and works as a search with 1e-6 does: a gap of 5e-7 counts
    // as meeting, one of 2e-6 does not.
    EXPECT_TRUE(tree.MayIntersect(Box(1 + 5e-7, 0, 2, 1)));
    EXPECT_FALSE(tree.MayIntersect(Box(1 + 2e-6, 0, 2, 1)));
}

TEST(RTree, TheProbeAnswersAsRelationWithRectangleDoes) {
    // The fixed seed makes a failing trial repeatable.
    std::mt19937_64 random(5);
    // The values sit where rounding matters: signed zeros, neighbours of 1.0 and numbers so large
    // that sums or differences of edges can overflow.
    const double coordinates[] = {0.0, -0.0, 1.0, 1.0 + 1e-6, 1.0 - 1e-6, 1e-300, 1e6, 1e6 + 1e-6, -1e6, 1.7e308, -1.7e308,
                                  std::nextafter(1.0, 2.0), 3.0, 1e15, 1e15 + 0.125};
    const double tolerances[] = {1e-6, 0.0, -0.0, -1e-6, 1.0, 1e-300, 1e300, kInf, kNaN, 5e-7, 2e-6};
    const auto pick = [&random](const auto& values) { return values[random() % std::size(values)]; };
    const auto coordinate = [&] {
        const double base = pick(coordinates);
        switch (random() % 3) {
            case 0: return base;
            // Moving a coordinate by a tolerance from the table often puts two edges right at the
            // limit between meeting and missing. It can also yield infinity or NaN.
            case 1: return base + pick(tolerances) * ((random() % 2) ? 1 : -1);
            default: return base + static_cast<double>(random() % 5) - 2.0;
        }
    };
    for (int trial = 0; trial < 200000; ++trial) {
        const TVRect2D region = Box(coordinate(), coordinate(), coordinate(), coordinate());
        const TVRect2D box = Box(coordinate(), coordinate(), coordinate(), coordinate());
        const double tol = pick(tolerances);
        // Only the box is filtered, because the tree refuses boxes that are not finite. The region
        // comes from the caller and may hold anything.
        if (!std::isfinite(box.Left) || !std::isfinite(box.Right) || !std::isfinite(box.Top) || !std::isfinite(box.Bottom)) continue;
        const rtree_detail::TRegionProbe probe(region, tol);
        // The check runs one way: a probe that gives up at once must have an invalid region, but
        // an invalid region need not make it give up.
        if (probe.FindsNothing()) {
            EXPECT_FALSE(region.IsValid());
            continue;
        }
        const bool expected = box.RelationWithRectangle(region, tol) == rgDeviate;
        ASSERT_EQ(probe.Misses(box), expected) << box.Left << ' ' << box.Right << ' ' << box.Bottom << ' ' << box.Top
                                               << " / " << region.Left << ' ' << region.Right << ' ' << region.Bottom
                                               << ' ' << region.Top << " tol " << tol;
        // The pruning test may keep more, never less.
        if (probe.Inlined()) {
            EXPECT_TRUE(!probe.Thresholds().Apart(box) || expected);
        }
    }
}

TEST(RTree, InvalidBoxesAreCountedButNeverFound) {
    TRTree<int> tree(4);
    tree.Insert(1, TVRect2D::InvalidRect);
    tree.Insert(2, Box(5, 5, 4, 6));  // Left > Right
    EXPECT_EQ(tree.Count(), 2);
    // Two invalid boxes do not add up to a valid one, so the root's box stays invalid as well.
    EXPECT_FALSE(tree.Root()->Box().IsValid());
    EXPECT_TRUE(tree.Search(Box(-1e9, -1e9, 1e9, 1e9), 1e-6).IsEmpty());
    EXPECT_TRUE(tree.Search(Box(0, 0, 10, 10), 0).IsEmpty());
    // These are the edges of item 2 put in the right order. A tree that quietly swapped Left and
    // Right would report a hit here.
    EXPECT_FALSE(tree.MayIntersect(Box(4, 5, 5, 6)));
    // Odd items get real boxes and even ones invalid boxes: 9 can be found, while the count comes
    // to 2 + 17 = 19. The valid ones must still be reached in nodes they share with invalid ones.
    for (int i = 3; i < 20; ++i) tree.Insert(i, i % 2 ? UnitBoxAt(i, i) : TVRect2D::InvalidRect);
    EXPECT_EQ(Sorted(tree.Search(Box(-1e9, -1e9, 1e9, 1e9), 1e-6).Items()), (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17, 19}));
    EXPECT_EQ(tree.GetAllData().Count(), 19);
    EXPECT_TRUE(Consistent(tree, true));
}

TEST(RTree, BoxesWithInfiniteOrNaNCoordinatesAreRefused) {
    TRTree<int> tree(8);
    tree.Insert(1, UnitBoxAt(0, 0));
    // Being finite is a separate demand from being valid. The last box has its top below its
    // bottom and is refused for the infinity, while InvalidRect can be inserted.
    for (const TVRect2D& box : {Box(kNaN, 0, 1, 1), Box(0, 0, kInf, 1), Box(-kInf, 0, 1, 1), Box(0, kNaN, 1, kNaN),
                                Box(0, 0, 1, -kInf)})
        ExpectFailure<EParamError>([&] { tree.Insert(2, box); }, "[Error] TRTree<T>.Insert: 包围盒坐标不是有限数");
    // A refused insert must leave no trace: neither the count, the index nor the nodes may have
    // changed.
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_FALSE(tree.Contains(2));
    EXPECT_TRUE(Consistent(tree, true));
}

TEST(RTree, BoxesTooLargeForTheirAreaStillGoSomewhere) {
    // Areas overflow to infinity: no growth falls below 1.7e308, and the first child takes the box.
    TRTree<int> tree(4);
    TRTreeModel model(4);
    for (int i = 0; i < 60; ++i) {
        // Every third box is huge. The first is 1e200 wide and 2e200 high, and the product is
        // beyond the range of a double.
        const double scale = (i % 3 == 0) ? 1e200 : 1.0;
        const TVRect2D box = Box(-scale * (i + 1), -scale, scale * (i % 7), scale * (i % 5 + 1));
        tree.Insert(i, box);
        model.Insert(i, box);
    }
    EXPECT_TRUE(SameAsModel(tree, model));
    EXPECT_TRUE(Consistent(tree, true));
    // Each box has left and bottom at -1 or less, right at 0 or more and top at 1 or more, so all
    // 60 meet the region around the origin.
    EXPECT_EQ(tree.Search(Box(-1, -1, 1, 1), 1e-6).Count(), 60);
}

TEST(RTree, AnItemInsertedTwiceHasTwoEntriesAndRemoveTakesBoth) {
    // Two equal segments of one polyline, or one index under two boxes: legal input, so no failure.
    TRTree<int> tree(8);
    tree.Insert(7, UnitBoxAt(0, 0));
    tree.Insert(3, UnitBoxAt(5, 5));
    tree.Insert(7, UnitBoxAt(10, 0));
    tree.Insert(7, UnitBoxAt(0, 0));
    EXPECT_EQ(tree.Count(), 4);
    EXPECT_TRUE(tree.Contains(7));
    // Entries of one item are listed together, although 3 was inserted between the first 7 and the
    // others.
    EXPECT_EQ(tree.GetAllData(), (TList<int>{7, 7, 7, 3}));
    EXPECT_EQ(tree.GetRandomData(), 7);
    EXPECT_EQ(tree.Search(UnitBoxAt(0, 0), 1e-6), (TList<int>{7, 7}));
    EXPECT_EQ(tree.Search(UnitBoxAt(10, 0), 1e-6), (TList<int>{7}));
    // One call takes the three entries of 7, under both of their boxes, so the count drops from 4
    // to 1.
    tree.Remove(7);
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_FALSE(tree.Contains(7));
    EXPECT_TRUE(tree.Search(Box(-1, -1, 20, 20), 1e-6) == TList<int>{3});
    EXPECT_TRUE(Consistent(tree, false));

    // Records with equal fields are one item: two equal grid points.
    TRTree<TPointL2D> points(8);
    points.Insert(TPointL2D(1, 2), UnitBoxAt(1, 2));
    points.Insert(TPointL2D(1, 2), UnitBoxAt(1, 2));
    points.Insert(TPointL2D(2, 1), UnitBoxAt(2, 1));
    EXPECT_EQ(points.Count(), 3);
    // A freshly built point with equal fields is enough to name the item; both of its entries go.
    points.Remove(TPointL2D(1, 2));
    EXPECT_EQ(points.GetAllData(), TList<TPointL2D>{TPointL2D(2, 1)});
}

TEST(RTree, RemovingTheLastItemEmptiesTheTreeAndBoxesDoNotShrink) {
    TRTree<int> tree(8);
    tree.Insert(1, UnitBoxAt(0, 0));
    tree.Remove(1);
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(tree.Count(), 0);
    tree.Insert(2, UnitBoxAt(3, 3));
    ASSERT_NE(tree.Root(), nullptr);
    // The new root starts from the new box alone; nothing of the earlier box at the origin is left
    // in it.
    EXPECT_EQ(tree.Root()->Box(), UnitBoxAt(3, 3));

    for (int i = 3; i < 30; ++i) tree.Insert(i, UnitBoxAt(i, 0));
    const TVRect2D before = tree.Root()->Box();
    tree.Remove(29);
    EXPECT_EQ(tree.Root()->Box(), before);
    // Item 29 is gone, but item 28 spans 28..29 and touches the region at x = 29. The root's box
    // still reaches x = 30, which may cost a search some extra visits but adds no false hit.
    EXPECT_TRUE(tree.Search(UnitBoxAt(29, 0), 1e-6) == (TList<int>{28}));
    // Items 2 to 29 make 28 entries. Removing 29 leaves 27, and the unknown 1000 changes nothing.
    tree.Remove(1000);
    EXPECT_EQ(tree.Count(), 27);
    EXPECT_TRUE(Consistent(tree, false));
}

TEST(RTree, RemoveTakesAnItemThatLivesInsideTheTree) {
    TRTree<int> tree(4);
    for (int i = 0; i < 20; ++i) tree.Insert(i, UnitBoxAt(i, i));
    const TNode* node = tree.Root();
    while (!node->IsDataNode()) node = &node->Child(0);
    // The copy is needed for the check afterwards: node must not be read once Remove has taken its
    // entry.
    const int item = node->Data();
    tree.Remove(node->Data());
    EXPECT_FALSE(tree.Contains(item));
    EXPECT_EQ(tree.Count(), 19);
    EXPECT_TRUE(Consistent(tree, false));
}

TEST(RTree, ClearEmptiesTheTreeForReuse) {
    TRTree<int> tree(8);
    // 500 boxes in rows of 30 build several levels, so Clear has more than a root leaf to take
    // down.
    for (int i = 0; i < 500; ++i) tree.Insert(i, UnitBoxAt(i % 30, i / 30));
    tree.Clear();
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_FALSE(tree.Contains(3));
    for (int i = 0; i < 50; ++i) tree.Insert(i, UnitBoxAt(i, 0));
    // Boxes 9 and 11 touch the region's sides. A leftover from before Clear would show up as an
    // extra hit.
    EXPECT_EQ(Sorted(tree.Search(UnitBoxAt(10, 0), 1e-6).Items()), (std::vector<int>{9, 10, 11}));
    EXPECT_TRUE(Consistent(tree, true));
}

TEST(RTree, ItemsOfOtherKindsAreNeitherCopiedNorFreed) {
    std::vector<std::unique_ptr<std::string>> names;
    for (int i = 0; i < 30; ++i) names.push_back(std::make_unique<std::string>(std::to_string(i)));
    {
        TRTree<const std::string*> tree(8);
        for (int i = 0; i < 30; ++i) tree.Insert(names[static_cast<std::size_t>(i)].get(), UnitBoxAt(i, 0));
        // The region spans 4.5..5.5. Boxes 4 and 5 overlap it, while 3 and 6 are 0.5 away, beyond
        // the tolerance of 0.1.
        const TList<const std::string*> found = tree.Search(UnitBoxAt(4.5, 0), 0.1);
        ASSERT_EQ(found.Count(), 2);
        EXPECT_EQ(*found[0], "4");
        EXPECT_EQ(*found[1], "5");
        tree.Remove(names[4].get());
        EXPECT_EQ(tree.Search(UnitBoxAt(4.5, 0), 0.1).Count(), 1);
    }
    // The vector owns the strings. This one must outlive both its removal and the tree, which is
    // destroyed at the end of the block above.
    EXPECT_EQ(*names[4], "4");
}

// The i-th of a few items of each kind that the library's trees hold, and a second item equal in value to
// the first but not bit for bit (a -0.0 in place of 0.0).
template <typename T>
struct TItems;
template <>
struct TItems<TVLine2D> {
    static TVLine2D Make(int i) { return TVLine2D({1.0 * i, 0.0}, {i + 1.0, 0.5}); }
    // The other fields repeat Make(0) exactly, so the sign of one zero is the sole difference.
    static TVLine2D SignedZeroTwin() { return TVLine2D({-0.0, 0.0}, {1.0, 0.5}); }
};
template <>
struct TItems<TLine2D> {
    static TLine2D Make(int i) { return TLine2D({1.0 * i, 0.0}, {i + 1.0, 0.5}); }
    static TLine2D SignedZeroTwin() { return TLine2D({-0.0, 0.0}, {1.0, 0.5}); }
};
template <>
struct TItems<TVArc2D> {
    static TVArc2D Make(int i) { return TVArc2D({i + 0.5, 0.0}, {i + 1.0, 0.0}, {1.0 * i, 0.0}, i % 2 == 1); }
    // The flag is false because Make(0) computes 0 % 2 == 1; with true the twin would no longer
    // equal the first item.
    static TVArc2D SignedZeroTwin() { return TVArc2D({0.5, -0.0}, {1.0, 0.0}, {0.0, 0.0}, false); }
};
template <>
struct TItems<TArc2D> {
    static TArc2D Make(int i) { return TArc2D({i + 0.5, 0.0}, 0.5, 0.0, kPi); }
    static TArc2D SignedZeroTwin() { return TArc2D({0.5, -0.0}, 0.5, 0.0, kPi); }
};

// An empty fixture: it serves to run the typed test once for each record type in the list.
template <typename T>
class RTreeOfRecords : public ::testing::Test {};
using TRecordTypes = ::testing::Types<TVLine2D, TVArc2D, TLine2D, TArc2D>;
TYPED_TEST_SUITE(RTreeOfRecords, TRecordTypes);

TYPED_TEST(RTreeOfRecords, InsertsSearchesAndRemovesBitForBit) {
    using TItemsOf = TItems<TypeParam>;
    TRTree<TypeParam> tree(8);
    for (int i = 0; i < 20; ++i) tree.Insert(TItemsOf::Make(i), UnitBoxAt(i, 0));
    const TList<TypeParam> found = tree.Search(UnitBoxAt(4.5, 0), 0.1);
    ASSERT_EQ(found.Count(), 2);
    EXPECT_TRUE(found[0] == TItemsOf::Make(4));
    EXPECT_TRUE(found[1] == TItemsOf::Make(5));
    EXPECT_TRUE(tree.Contains(TItemsOf::Make(7)));
    // The argument is a newly built record, so the match rests on the contents of its fields and
    // not on an address.
    tree.Remove(TItemsOf::Make(4));
    EXPECT_FALSE(tree.Contains(TItemsOf::Make(4)));
    EXPECT_EQ(tree.Search(UnitBoxAt(4.5, 0), 0.1).Count(), 1);
    // Equal in value, apart in bits: another item, which takes nothing of the first.
    ASSERT_TRUE(TItemsOf::SignedZeroTwin() == TItemsOf::Make(0));
    EXPECT_FALSE(tree.Contains(TItemsOf::SignedZeroTwin()));
    tree.Insert(TItemsOf::SignedZeroTwin(), UnitBoxAt(0, 5));
    // 20 entries stand at this point. Matching with == would take the twin along and leave 18;
    // matching by bits leaves 19.
    tree.Remove(TItemsOf::Make(0));
    EXPECT_TRUE(tree.Contains(TItemsOf::SignedZeroTwin()));
    EXPECT_EQ(tree.Count(), 19);
    tree.Remove(TItemsOf::SignedZeroTwin());
    EXPECT_EQ(tree.Count(), 18);
    EXPECT_EQ(tree.Search(Box(-1, -1, 30, 30), 1e-6).Count(), 18);
}

TEST(RTree, AnItemWithANaNFieldCanBeFoundAndRemoved) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TRTree<TVLine2D> tree(8);
    // NaN differs from itself, so a lookup with == could not find this line again. Comparing bits
    // can.
    const TVLine2D odd({nan, 0}, {1, 1});
    tree.Insert(odd, UnitBoxAt(0, 0));
    EXPECT_TRUE(tree.Contains(odd));
    tree.Remove(odd);
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.Root(), nullptr);
}

TEST(RTree, CurveObjectsAreItemsByIdentity) {
    std::vector<std::unique_ptr<TGeCurve2D>> curves;
    for (int i = 0; i < 12; ++i) curves.push_back(std::make_unique<TGeLine2D>(TPoint2D(i, 0), TPoint2D(i + 1, 0)));
    curves.push_back(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(1, 0)));  // equal to the first, another object
    TRTree<const TGeCurve2D*> tree(8);
    // The index modulo 12 puts the thirteenth curve on the same box as the first, so the two
    // differ in nothing but their address.
    for (int i = 0; i < 13; ++i) tree.Insert(curves[static_cast<std::size_t>(i)].get(), UnitBoxAt(i % 12, 0));
    // The region lies inside box 0 and stays 0.2 short of box 1, so the hits are the first curve
    // and its equal.
    EXPECT_EQ(tree.Search(Box(0.2, 0.2, 0.8, 0.8), 0).Count(), 2);
    tree.Remove(curves[12].get());
    const TList<const TGeCurve2D*> found = tree.Search(Box(0.2, 0.2, 0.8, 0.8), 0);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found[0], curves[0].get());
}

TEST(RTreeNode, NodesRefuseWhatWouldBreakATree) {
    TNode data(5, UnitBoxAt(0, 0));
    EXPECT_TRUE(data.IsDataNode());
    EXPECT_FALSE(data.IsLeaf());
    // The message is searched for two parts, the text and the source path, instead of being
    // compared whole.
    try {
        (void)data.ChooseInsertLeaf(UnitBoxAt(1, 1));
        ADD_FAILURE() << "no failure";
    } catch (const EAssertionFailed& failure) {
        EXPECT_NE(std::string(failure.what()).find("[ERROR] TRTreeNode<T>.ChooseInsertLeaf: 数据节点中不能插入子节点。"),
                  std::string::npos);
        EXPECT_NE(std::string(failure.what()).find("vornalgo/algorithms/TaloType/rtree/RTreeNode.h:"), std::string::npos);
    }
    ExpectFailure<EParamError>([] { TNode infinite(1, Box(0, 0, kInf, 1)); }, "[Error] TRTreeNode<T>.Create: 包围盒坐标不是有限数");
    TNode parent;
    EXPECT_EQ(parent.Box(), TVRect2D::InvalidRect);
    EXPECT_EQ(parent.Data(), 0);
    // AddChildNode accepts the base type TTreeNode, so a node of the wrong kind compiles and has
    // to be refused at run time.
    ExpectFailure<EParamError>([&parent] { parent.AddChildNode(std::make_unique<TTreeNode<int>>(3)); },
                               "[Error] TRTreeNode<T>.AddChildNode: 参数错误");
    // The refused child was not kept: the parent is still without children and so still counts as
    // a data node.
    EXPECT_TRUE(parent.IsDataNode());
}

TEST(RTreeNode, AHandMadeTreeOfUnevenDepthIsSearchedDepthFirst) {
    // root: an inner node above a leaf of two data nodes, then a leaf of one.
    TNode root;
    auto inner = std::make_unique<TNode>();
    auto deepLeaf = std::make_unique<TNode>();
    deepLeaf->AddChildNode(std::make_unique<TNode>(1, UnitBoxAt(0, 0)));
    deepLeaf->AddChildNode(std::make_unique<TNode>(2, UnitBoxAt(2, 0)));
    inner->AddChildNode(std::move(deepLeaf));
    auto shallowLeaf = std::make_unique<TNode>();
    shallowLeaf->AddChildNode(std::make_unique<TNode>(3, UnitBoxAt(1, 0)));
    root.AddChildNode(std::move(inner));
    root.AddChildNode(std::move(shallowLeaf));
    EXPECT_EQ(root.Box(), Box(0, 0, 3, 1));
    // The inner node got its box from the leaf added to it, which already covered 0..1 and 2..3.
    EXPECT_EQ(root.Child(0).Box(), Box(0, 0, 3, 1));
    // Both tolerances must give the same order. Items 1 and 2 lie one level deeper than 3, so a
    // search level by level would list 3 first.
    for (const double tol : {1e-6, 0.0}) {
        TList<const TNode*> found;
        root.Search(Box(0, 0, 3, 1), found, tol);
        std::vector<int> order;
        for (const TNode* node : found) order.push_back(node->Data());
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
        std::vector<int> expected;
        // The model searches these same hand-made nodes, so the tolerance rule and the visiting
        // order are compared on an uneven shape too.
        TRTreeModel::Search(root, Box(0, 0, 3, 1), tol, expected);
        EXPECT_EQ(order, expected);
    }

    // The children of a node are of one kind: data nodes, or nodes with children.
    ExpectFailure<EParamError>([&root] { root.AddChildNode(std::make_unique<TNode>(4, UnitBoxAt(5, 5))); },
                               "[Error] TRTreeNode<T>.AddChildNode: 参数错误");
    TNode leaf;
    leaf.AddChildNode(std::make_unique<TNode>(5, UnitBoxAt(5, 5)));
    auto withChildren = std::make_unique<TNode>();
    withChildren->AddChildNode(std::make_unique<TNode>(6, UnitBoxAt(6, 6)));
    ExpectFailure<EParamError>([&leaf, &withChildren] { leaf.AddChildNode(std::move(withChildren)); },
                               "[Error] TRTreeNode<T>.AddChildNode: 参数错误");
    // The leaf keeps its one data node after the refusal and remains a leaf.
    EXPECT_EQ(leaf.ChildNodes().Count(), 1);
    EXPECT_TRUE(leaf.IsLeaf());

    // Built from the top down: a childless child gains children of its own, more than a first block holds.
    TNode top;
    // The new child has no children yet and counts as a data node for now. It may gain some
    // because it has no sibling that would then differ in kind.
    TNode& grown = static_cast<TNode&>(top.AddChildNode(std::make_unique<TNode>()));
    for (int i = 0; i < 20; ++i) grown.AddChildNode(std::make_unique<TNode>(100 + i, UnitBoxAt(i, 3)));
    EXPECT_TRUE(top.Child(0).IsLeaf());
    TList<const TNode*> all;
    top.Search(Box(-1, -1, 30, 30), all, 1e-6);
    ASSERT_EQ(all.Count(), 20);
    EXPECT_EQ(all[19]->Data(), 119);
    // The boxes were added to the child after it was attached, so each addition must widen the
    // parent above it as well: x 0..20, y 3..4.
    EXPECT_EQ(top.Box(), Box(0, 3, 20, 4));
    // Its sibling could not be a data node any more, nor could a data node beside another gain children.
    ExpectFailure<EParamError>([&top] { top.AddChildNode(std::make_unique<TNode>(7, UnitBoxAt(0, 0))); },
                               "[Error] TRTreeNode<T>.AddChildNode: 参数错误");
    TNode pair;
    // Unlike the lone child above, this node gets a sibling that is a data node, so giving it
    // children would leave the parent with two kinds.
    TNode& first = static_cast<TNode&>(pair.AddChildNode(std::make_unique<TNode>(8, UnitBoxAt(0, 0))));
    pair.AddChildNode(std::make_unique<TNode>(9, UnitBoxAt(1, 0)));
    ExpectFailure<EParamError>([&first] { first.AddChildNode(std::make_unique<TNode>(10, UnitBoxAt(0, 0))); },
                               "[Error] TRTreeNode<T>.AddChildNode: 参数错误");
}

// Random inserts (some of items already present) and removes, checked against the model node for node, against
// a scan of every entry, and for the tree's invariants.
void Stress(int capacity, int operations, int checkEvery, std::uint32_t seed) {
    std::mt19937 random(seed);
    TRTree<int> tree(capacity);
    TRTreeModel model(capacity);
    // entries holds one record per insert, duplicates included, as the plain truth to compare
    // with; live holds each present item once, for picking.
    std::vector<std::pair<int, TVRect2D>> entries;
    std::vector<int> live;
    int nextItem = 0;
    // Stays true after the first removal, because boxes do not shrink and exact unions can no
    // longer be demanded.
    bool removed = false;
    const auto coordinate = [&random](double range) {
        // A grid of 1/8 makes boxes touch, share centres and tie; the rest lands anywhere.
        return random() % 2 ? static_cast<double>(random() % static_cast<std::uint32_t>(range * 8)) / 8
                            : std::uniform_real_distribution<double>(0, range)(random);
    };
    const auto randomBox = [&](double range, double size) {
        const double left = coordinate(range), bottom = coordinate(range);
        // One box in twenty each is a single point, invalid, or flat with height 0; the rest have
        // random width and height.
        switch (random() % 20) {
            case 0: return TVRect2D(TPoint2D(left, bottom));
            case 1: return TVRect2D::InvalidRect;
            case 2: return Box(left, bottom, left + coordinate(size), bottom);
            default: return Box(left, bottom, left + coordinate(size), bottom + coordinate(size));
        }
    };
    for (int step = 1; step <= operations; ++step) {
        // Six steps in ten insert, one in ten of those under an item already present. That gives
        // about 0.54 new items against 0.4 removals a step, so the tree keeps growing while it is
        // being cut.
        if (live.empty() || random() % 10 < 6) {
            const bool again = !live.empty() && random() % 10 == 0;
            const int item = again ? live[random() % live.size()] : nextItem++;
            const TVRect2D box = randomBox(1000, 30);
            tree.Insert(item, box);
            model.Insert(item, box);
            entries.emplace_back(item, box);
            if (!again) live.push_back(item);
        } else {
            const std::size_t at = random() % live.size();
            const int item = live[at];
            // The last item fills the gap, which avoids shifting the list; its order has no
            // meaning. It also works when the chosen item is the last one.
            live[at] = live.back();
            live.pop_back();
            tree.Remove(item);
            model.Remove(item);
            // Remove drops every entry of the item, so the plain list must lose all of them too,
            // not just the first.
            entries.erase(std::remove_if(entries.begin(), entries.end(), [item](const auto& e) { return e.first == item; }),
                          entries.end());
            removed = true;
        }
        // The checks walk the whole tree and all entries, so they run at intervals rather than
        // after each step.
        if (step % checkEvery != 0) continue;
        ASSERT_EQ(tree.Count(), static_cast<int>(entries.size()));
        ASSERT_TRUE(Consistent(tree, !removed)) << "step " << step;
        ASSERT_TRUE(SameAsModel(tree, model)) << "step " << step;
        const double tolerances[] = {1e-6, 0.0, 0.5, -1e-3, 2.0};
        for (int query = 0; query < 8; ++query) {
            // The first query covers everything: coordinates stay below 1000 and sizes below 30,
            // so each valid box ends before 1100. Later regions may be points or invalid, just
            // like the boxes.
            const TVRect2D region = query == 0 ? Box(-1, -1, 1100, 1100) : randomBox(1000, 80);
            const double tol = tolerances[random() % std::size(tolerances)];
            const TList<int> found = tree.Search(region, tol);
            ASSERT_EQ(found.Items(), model.Search(region, tol)) << "step " << step;
            std::vector<int> scanned;
            // The scan uses no tree at all, so it would reveal a mistake that the tree and the
            // model had in common.
            for (const auto& [item, box] : entries)
                if (box.RelationWithRectangle(region, tol) != rgDeviate) scanned.push_back(item);
            ASSERT_EQ(Sorted(found.Items()), Sorted(scanned)) << "step " << step;
            ASSERT_EQ(tree.MayIntersect(region), !tree.Search(region, 1e-6).IsEmpty());
        }
    }
}

// 100000 steps with a check every 5000 give 20 checks, the last one after the final step.
TEST(RTreeStress, AHundredThousandInsertsAndRemovesMatchTheModel) { Stress(8, 100000, 5000, 11); }

TEST(RTreeStress, SmallCapacitiesMatchTheModel) {
    // Capacity 2 makes the smallest nodes, with halves of one child each; 3 and 5 cannot be halved
    // evenly. A failed ASSERT leaves just the running Stress call, so the calls after it still
    // run.
    Stress(2, 1500, 100, 3);
    Stress(3, 4000, 400, 4);
    Stress(5, 6000, 600, 5);
}

}  // namespace
}  // namespace vornalgo
