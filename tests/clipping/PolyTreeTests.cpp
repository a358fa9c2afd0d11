#include <gtest/gtest.h>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"

namespace vornalgo {
namespace {

using testing::Rect;

// Squares nested `depth` deep, united under even-odd: alternately outlines and holes.
void NestedSquares(int depth, TPolyTree& tree) {
    TClipper clipper;
    for (int i = 0; i < depth; ++i) clipper.AddPath(Rect(10 * i, 10 * i, 1000 - 10 * i, 1000 - 10 * i), ptSubject, true);
    EXPECT_TRUE(clipper.Execute(ctUnion, tree, pftEvenOdd));
}

// The hole's record is made before its outline's here, so the hole is the tree's first node but not its first
// child: both still count.
TEST(PolyTree, TotalCountsEveryNodeWhateverOrderTheyWereMadeIn) {
    TClipper clipper;
    clipper.AddPaths({{{400000, 400000}, {700000, 400000}, {400000, 700000}},
                      {{100000, 200000}, {500000, 500000}, {400000, 400000}, {700000, 400000}}},
                     ptClip, true);
    TPolyTree tree;
    ASSERT_TRUE(clipper.Execute(ctXor, tree, pftEvenOdd, pftEvenOdd));
    int walked = 0;
    for (const TPolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) ++walked;
    EXPECT_EQ(walked, 2);
    EXPECT_EQ(tree.Total(), walked);
}

TEST(PolyTree, EmptyTree) {
    const TPolyTree tree;
    EXPECT_EQ(tree.GetFirst(), nullptr);
    EXPECT_EQ(tree.Total(), 0);
    EXPECT_TRUE(tree.IsHole());
    EXPECT_TRUE(PolyTreeToPaths(tree).empty());
    EXPECT_EQ(tree.GetNext(), nullptr);
    try {
        (void)tree.GetChild(-1);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "TPolyNode range error: -1");
    }
}

TEST(PolyTree, OutlinesHolesAndIslands) {
    TPolyTree tree;
    NestedSquares(3, tree);
    ASSERT_EQ(tree.ChildCount(), 1);
    const TPolyNode* outline = tree.GetFirst();
    ASSERT_EQ(outline->ChildCount(), 1);
    const TPolyNode* hole = outline->GetChild(0);
    ASSERT_EQ(hole->ChildCount(), 1);
    const TPolyNode* island = hole->GetChild(0);
    EXPECT_FALSE(outline->IsHole());
    EXPECT_TRUE(hole->IsHole());
    EXPECT_FALSE(island->IsHole());
    EXPECT_EQ(island->Parent(), hole);
    EXPECT_EQ(tree.Total(), 3);
    EXPECT_GT(Area(outline->Contour()), 0);
    EXPECT_LT(Area(hole->Contour()), 0);

    // Pre-order: each node before its children.
    EXPECT_EQ(PolyTreeToPaths(tree), (TPaths{outline->Contour(), hole->Contour(), island->Contour()}));
    EXPECT_EQ(ClosedPathsFromPolyTree(tree).size(), 3u);
    EXPECT_TRUE(OpenPathsFromPolyTree(tree).empty());
    EXPECT_EQ(tree.GetNext(), outline);
    EXPECT_EQ(outline->GetNext(), hole);
    EXPECT_EQ(island->GetNext(), nullptr);
    try {
        (void)outline->GetChild(5);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "TPolyNode range error: 5");
    }
}

// The walk of one subtree, the node first; ntOpen collects nothing, as open contours hang only at the root.
TEST(PolyTree, AddPolyNodeToPathsAppendsOneSubtree) {
    TPolyTree tree;
    NestedSquares(3, tree);
    const TPolyNode* hole = tree.GetFirst()->GetChild(0);
    TPaths paths{Rect(0, 0, 1, 1)};
    AddPolyNodeToPaths(*hole, ntAny, paths);
    EXPECT_EQ(paths, (TPaths{Rect(0, 0, 1, 1), hole->Contour(), hole->GetChild(0)->Contour()}));
    AddPolyNodeToPaths(*hole, ntOpen, paths);
    EXPECT_EQ(paths.size(), 3u);

    TClipper clipper;
    clipper.AddPath(Rect(0, 0, 10, 10), ptSubject, true);
    clipper.AddPath(TPath{{-5, 50}, {500, 50}}, ptSubject, false);
    ASSERT_TRUE(clipper.Execute(ctUnion, tree, pftNonZero));
    TPaths closed;
    AddPolyNodeToPaths(tree, ntClosed, closed);
    EXPECT_EQ(closed, ClosedPathsFromPolyTree(tree));
    EXPECT_EQ(closed.size(), 1u);
    TPaths all;
    AddPolyNodeToPaths(tree, ntAny, all);
    EXPECT_EQ(all, PolyTreeToPaths(tree));
    EXPECT_EQ(all.size(), 2u);
}

TEST(PolyTree, DeepNestingIsWalkedWithoutRecursion) {
    TPolyTree tree;
    NestedSquares(49, tree);
    EXPECT_EQ(tree.Total(), 49);
    const TPaths paths = PolyTreeToPaths(tree);
    ASSERT_EQ(paths.size(), 49u);
    for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(Area(paths[i]) > 0, i % 2 == 0) << i;
    int visited = 0;
    for (const TPolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) ++visited;
    EXPECT_EQ(visited, 49);
}

TEST(PolyTree, SiblingsKeepTheirOrderAndOpenPathsHangAtTheRoot) {
    TClipper clipper;
    for (int i = 0; i < 20; ++i) clipper.AddPath(Rect(20 * i, 0, 20 * i + 10, 10), ptSubject, true);
    clipper.AddPath(TPath{{-5, 50}, {500, 50}}, ptSubject, false);
    TPolyTree tree;
    ASSERT_TRUE(clipper.Execute(ctUnion, tree, pftNonZero));
    EXPECT_EQ(tree.ChildCount(), 21);
    EXPECT_EQ(tree.Total(), 21);
    int openCount = 0;
    for (int i = 0; i < tree.ChildCount(); ++i) {
        EXPECT_EQ(tree.GetChild(i)->Index(), i);
        if (tree.GetChild(i)->IsOpen()) ++openCount;
    }
    EXPECT_EQ(openCount, 1);
    // An open result may run either way.
    const TPaths open = OpenPathsFromPolyTree(tree);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0] == (TPath{{-5, 50}, {500, 50}}) || open[0] == (TPath{{500, 50}, {-5, 50}}));
    EXPECT_EQ(ClosedPathsFromPolyTree(tree).size(), 20u);
    tree.Clear();
    EXPECT_EQ(tree.ChildCount(), 0);
    EXPECT_EQ(tree.Total(), 0);
}

// Joins and strict cuts split rings long after the sweep placed them. This strict xor once hung six outlines
// under a small hole that holds none of their vertices; now every node lies inside its parent and is
// oriented as IsHole says, with and without the switches.
TEST(PolyTree, NodesLieInsideTheirParentsAndFollowIsHole) {
    const TPaths subjects{{{95300000, 8000000}, {73600000, 48700000}, {500000, 24100000}, {31300000, 67900000},
                           {73100000, 1000000}, {84700000, 34300000}, {34400000, 15000000}, {28000000, 37200000}},
                          {{69600000, 43300000}, {83600000, 40000000}, {56900000, 7500000}, {22700000, 87500000},
                           {4700000, 19400000}}};
    const TPaths clips{{{39300000, 48900000}, {76400000, 12000000}, {4900000, 96500000}, {43600000, 85500000},
                        {77000000, 36600000}, {36400000, 51800000}, {3000000, 34800000}, {41200000, 4300000},
                        {3000000, 71700000}}};
    for (int options = 0; options < 8; ++options) {
        TInitOptions set;
        if (options & 1) set.Include(ioStrictlySimple);
        if (options & 2) set.Include(ioReverseSolution);
        if (options & 4) set.Include(ioPreserveCollinear);
        TClipper clipper(set);
        clipper.AddPaths(subjects, ptSubject, true);
        clipper.AddPaths(clips, ptClip, true);
        TPolyTree tree;
        ASSERT_TRUE(clipper.Execute(ctXor, tree, pftEvenOdd, pftEvenOdd));
        EXPECT_GT(tree.Total(), 0);
        EXPECT_EQ(testing::TreeFault(tree, set.Contains(ioReverseSolution)), "") << "options " << options;
    }
}

// The union of an n x n grid of squares with every (odd, odd) cell missing: the sweep makes one ring, and joins
// cut the holes off it one by one. The tree holds the outline with every inner missing cell as its hole.
TEST(PolyTree, GridOfHolesCutOffByJoins) {
    constexpr int kCells = 60;
    TClipper clipper;
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j)
            if (i % 2 == 0 || j % 2 == 0)
                clipper.AddPath(Rect(100 * i, 100 * j, 100 * i + 100, 100 * j + 100), ptSubject, true);
    TPolyTree tree;
    ASSERT_TRUE(clipper.Execute(ctUnion, tree, pftNonZero));
    ASSERT_EQ(tree.ChildCount(), 1);
    const TPolyNode* outline = tree.GetChild(0);
    // Missing cells in the last row or column are notches of the outline, the others holes.
    constexpr int kHoles = (kCells / 2 - 1) * (kCells / 2 - 1);
    ASSERT_EQ(outline->ChildCount(), kHoles);
    for (int i = 0; i < kHoles; ++i) {
        EXPECT_EQ(Area(outline->GetChild(i)->Contour()), -10000.0);
        EXPECT_EQ(outline->GetChild(i)->ChildCount(), 0);
    }
    EXPECT_EQ(Area(outline->Contour()) - 10000.0 * kHoles, 10000.0 * (kCells * kCells - kCells * kCells / 4));
}

}  // namespace
}  // namespace vornalgo
