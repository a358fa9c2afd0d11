/*
 * Builds half-edge graphs and checks their nodes, the order of edges around a node, and the
 * comparers for edges, grid points and polygons. GraphOf cuts a drawing into pieces first, while
 * Pieces hands points uncut to CreateTopoLink. Either way a half-edge hangs on the node keyed by
 * its first point in thousandths, so 5000 in a key means a coordinate of 5. Stepping around a node
 * works with edge indexes and both reads and writes FIsAvailable, so the order of those calls
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawingFixtures.h"
#include "vornalgo/algorithms/UPolygonGetter/CompareTool.h"
#include "vornalgo/algorithms/UPolygonGetter/TopoLinks.h"

namespace vornalgo {
namespace {

using testing::Drawing;
using testing::ExpectReverseLinksSymmetric;
using testing::GraphOf;
using testing::Points;

using PointList = std::vector<TPoint2D>;

// A piece counts twice, once at either end, so two separate copies of one line give 4.
int HalfEdges(const TTopoLinks& graph) {
    int count = 0;
    for (const auto& [key, node] : graph) count += node->Count();
    return count;
}

std::unique_ptr<TMChainExtends> Pieces(std::initializer_list<PointList> pieces) {
    auto list = std::make_unique<TMChainExtends>(true);
    int number = 0;
    for (const PointList& points : pieces) {
        TVPoint2DList copy;
        for (const TPoint2D& point : points) copy.Add(point);
        list->Add(std::make_unique<TMChainExtend>(copy, testing::EntityKey(number), testing::EntityKey(number)));
        ++number;
    }
    return list;
}

TEST(TopoLinks, AClosedSquareGivesFourNodesOfTwoHalfEdges) {
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}});
    const auto graph = GraphOf(drawing);
    EXPECT_EQ(graph->Count(), 4);
    for (const auto& [key, node] : *graph) {
        EXPECT_EQ(node->Count(), 2);
        EXPECT_TRUE(node->FIsAvailable);
        EXPECT_EQ(node->FDfn, -1);
    }
    ExpectReverseLinksSymmetric(*graph);
}

TEST(TopoLinks, CreateTopoLinkLeavesOutPiecesOnOneGridPointAndStoresLevelPiecesRightToLeft) {
    // 0.0002 rounds to grid 0 and 0.0005 to 1, so the first piece joins two nodes although it is
    // just 0.0003 long; both ends of the second round to 0. The list of pieces dies with this
    // statement, so the graph has to hold edges of its own.
    const auto graph = TTopoLinks::CreateTopoLink(*Pieces({{{0.0002, 0}, {0.0005, 0}}, {{0, 0}, {0.0003, 0}}}));
    EXPECT_EQ(graph->Count(), 2);
    EXPECT_NE(graph->Lookup(TIntPoint{0, 0}), nullptr);
    EXPECT_NE(graph->Lookup(TIntPoint{1, 0}), nullptr);

    for (const PointList& level : {PointList{{0, 0}, {5, 0}}, PointList{{5, 0}, {0, 0}}}) {
        TMChainExtends one(true);
        TVPoint2DList points;
        for (const TPoint2D& point : level) points.Add(point);
        one.Add(std::make_unique<TMChainExtend>(points, nullptr, nullptr));
        const auto levelGraph = TTopoLinks::CreateTopoLink(one);
        ASSERT_EQ(levelGraph->Count(), 2);
        EXPECT_EQ(Points((*levelGraph)[TIntPoint{5000, 0}][0]), (PointList{{5, 0}, {0, 0}}));
        EXPECT_EQ(Points((*levelGraph)[TIntPoint{0, 0}][0]), (PointList{{0, 0}, {5, 0}}));
        EXPECT_TRUE(((*levelGraph)[TIntPoint{0, 0}][0].FPositive));
    }
}

TEST(TopoLinks, ALineOfTwoEntitiesOverlapsUnlessItIsTiny) {
    struct Case {
        PointList line;
        int halfEdges;
        bool overlap;
    };
    // Longer lines keep a pair of half-edges for each entity, all marked as overlapping. The line
    // to (0.0008, 0.0008) ends on grid point (1, 1), but its two copies leave a single unmarked
    // pair.
    const Case cases[] = {
        {{{0, 0}, {10, 0}}, 4, true},
        {{{0, 0}, {3, 7}}, 4, true},
        {{{0, 0}, {0.0008, 0.0008}}, 2, false},
        // Closed into a point when the drawing is read: nothing.
        {{{0, 0}, {0.0006, 0.0006}, {0, 0.0004}}, 0, false},
    };
    for (const Case& c : cases) {
        TPointerPolyline2Ds drawing = Drawing({c.line, c.line});
        const auto graph = GraphOf(drawing);
        EXPECT_EQ(HalfEdges(*graph), c.halfEdges);
        for (const auto& [key, node] : *graph)
            for (const TMChainExtend* edge : *node) EXPECT_EQ(edge->FIsOverLap, c.overlap);
        ExpectReverseLinksSymmetric(*graph);
    }
}

TEST(TopoLinks, APieceEqualToItsOwnReverseInsideOneCellLeavesNoHalfReversedEdge) {
    // Both ends in grid cell (1, 1), the middle point in cell (2, 1): the reverse equals the piece and is tiny.
    const auto graph = TTopoLinks::CreateTopoLink(*Pieces({{{0.0009, 0.0001}, {0.0011, 0.0002}, {0.0009, 0.0003}}}));
    EXPECT_EQ(graph->Count(), 0);
    ExpectReverseLinksSymmetric(*graph);
}

TEST(TopoLinks, SortDicIntPointOrdersByYThenXDescending) {
    const auto graph = TTopoLinks::CreateTopoLink(*Pieces({{{0, 0}, {2, 1}}, {{5, 0}, {2, 1}}}));
    // Cleared first so that the effect of the argument shows: false sorts and leaves the marks
    // alone, true sets them again.
    for (const auto& [key, node] : *graph)
        for (TMChainExtend* edge : *node) edge->FIsAvailable = false;
    EXPECT_EQ(graph->SortDicIntPoint(false), (TIntPointList{{5000, 0}, {0, 0}, {2000, 1000}}));
    EXPECT_FALSE(((*graph)[TIntPoint{0, 0}][0].FIsAvailable));
    (void)graph->SortDicIntPoint(true);
    EXPECT_TRUE(((*graph)[TIntPoint{0, 0}][0].FIsAvailable));
}

TEST(TopoLinks, SortTopoChainsOrdersTheHalfEdgesOfANodeByAngle) {
    // A star at the origin: arms to the east, north, west and south-west.
    TPointerPolyline2Ds drawing = Drawing({{{-5, -5}, {0, 0}}, {{0, 0}, {0, 5}}, {{0, 0}, {5, 0}}, {{-5, 0}, {0, 0}}});
    const auto graph = GraphOf(drawing);
    // This reference is held across both sorts, so they have to reorder the edges inside the node
    // and not replace it.
    TNodeEdges& centre = (*graph)[TIntPoint{0, 0}];
    ASSERT_EQ(centre.Count(), 4);
    const auto angles = [&centre] {
        std::vector<double> all;
        for (const TMChainExtend* edge : centre) all.push_back(edge->FAngleToXAxis);
        return all;
    };
    const auto expectAngles = [&angles](const std::vector<double>& expected) {
        const std::vector<double> actual = angles();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
    };
    graph->SortTopoChainsMin();
    // Angles are taken outward from the node, whichever way an arm was drawn: the one drawn from
    // (-5, -5) leaves at 5 pi / 4, not at pi / 4.
    expectAngles({0.0, M_PI / 2, M_PI, 5 * M_PI / 4});
    graph->SortTopoChainsMax();
    expectAngles({5 * M_PI / 4, M_PI, M_PI / 2, 0.0});
    EXPECT_LT(TCompareTool::CompareByAngleMin(centre[3], centre[0]), 0);
    EXPECT_GT(TCompareTool::CompareByAngleMax(centre[3], centre[0]), 0);
}

TEST(NodeEdges, NextAndPreviousHalfEdgesTurnAroundTheNode) {
    auto pieces = Pieces({{{0, 0}, {5, 1}}, {{0, 0}, {5, 1}}, {{0, 0}, {-3, 4}}});
    // The node does not own its edges; the list does. Insertion order is already rising angle,
    // about 0.197 twice and then 2.214, so index steps follow the turn around the node without a
    // sort.
    TNodeEdges node(false);
    for (TMChainExtend* piece : *pieces) node.Add(*piece);
    TMChainExtend& a = node[0];
    TMChainExtend& twin = node[1];
    TMChainExtend& other = node[2];
    // Of three, the copy equal to the arriving piece is passed over.
    EXPECT_EQ(node.GetNextChains(a, false), 2);
    EXPECT_EQ(node.GetPreChains(a, false), 2);
    EXPECT_EQ(node.GetNextChains(other, false), 0);
    EXPECT_EQ(node.GetPreChains(other, false), 1);
    // The search by value returns the first equal edge, so twin is found at the index of a.
    EXPECT_EQ(node.IndexofByValue(twin), 0);
    EXPECT_TRUE(node.IsContains(other));

    other.FIsAvailable = false;
    // Only its copy is left: back along the copy when asked, else as above.
    EXPECT_EQ(node.GetPreChains(a, false, true), 1);
    // With true the search falls back to the index of the arriving piece and leaves its mark; with
    // false it gives -1 and clears the mark. After that write the same call with true gives -1 as
    // well.
    EXPECT_EQ(node.GetNextChains(a, true), 0);
    EXPECT_TRUE(a.FIsAvailable);
    EXPECT_EQ(node.GetNextChains(a, false), -1);
    EXPECT_FALSE(a.FIsAvailable);
    EXPECT_EQ(node.GetNextChains(a, true), -1);
    TMChainExtend stranger;
    EXPECT_EQ(node.GetNextChains(stranger, true), -1);

    // Of two, the other is next even when equal.
    a.FIsAvailable = true;
    TNodeEdges pair(false);
    pair.Add(a);
    pair.Add(twin);
    EXPECT_EQ(pair.GetNextChains(twin, false), 0);

    TNodeEdges owning(true);
    // Ownership of a moves from the list to this node; the two earlier nodes merely point at it,
    // so it is freed once.
    owning.Add((*pieces).Extract(0));
    TMChainExtend& held = owning[0];
    // The edge is taken out of the node and handed over alive, so the reference to it stays valid
    // as long as the returned pointer holds it.
    std::unique_ptr<TMChainExtend> back = owning.DeleteReverse(held, false);
    EXPECT_EQ(back.get(), &held);
    EXPECT_TRUE(owning.IsEmpty());
}

TEST(CompareTool, PlainComparers) {
    EXPECT_LT(TCompareTool::CompareByYX(TIntPoint{9, 0}, TIntPoint{0, 1}), 0);
    EXPECT_LT(TCompareTool::CompareByYX(TIntPoint{9, 1}, TIntPoint{0, 1}), 0);
    EXPECT_EQ(TCompareTool::CompareByYX(TIntPoint{9, 1}, TIntPoint{9, 1}), 0);
    EXPECT_GT(TCompareTool::CompareByValue(3, -2), 0);
    EXPECT_EQ(TCompareTool::CompareByValue(-2, -2), 0);
    // Subtracting these two would overflow an int, so the sign has to come from comparing them.
    EXPECT_LT(TCompareTool::CompareByValue(-2147483647 - 1, 2147483647), 0);
    EXPECT_LT(TCompareTool::CompareByParam(TCutNode{{}, 0.25, UPolygonGetter::ntLineCutNode},
                                           TCutNode{{}, 0.5, UPolygonGetter::ntLineEndNote}),
              0);
}

TEST(CompareTool, PolygonsArePlacedLargestBoxFirstThenFurtherRightThenHigher) {
    // The rectangle takes top, left, bottom and right, in that order.
    const auto box = [](double left, double bottom, double size) {
        TVPolyline2D outline(TVRect2D{bottom + size, left, bottom, left + size});
        return outline;
    };
    TPartPolygon big(box(0, 0, 10), ptNormal, optClose);
    TPartPolygon small(box(0, 0, 5), ptNormal, optClose);
    TPartPolygon right(box(3, 0, 5), ptNormal, optClose);
    TPartPolygon high(box(0, 2, 5), ptNormal, optClose);
    TPartPolygon dangling(box(0, 0, 5), ptDangling, optConvex);
    EXPECT_LT(TCompareTool::CompareByPolygonArea(big, small), 0);
    EXPECT_LT(TCompareTool::CompareByPolygonArea(right, small), 0);
    EXPECT_LT(TCompareTool::CompareByPolygonArea(high, small), 0);
    // The boxes are equal here, so the kind decides and the normal polygon goes before the
    // dangling one.
    EXPECT_LT(TCompareTool::CompareByPolygonArea(small, dangling), 0);
    EXPECT_EQ(TCompareTool::CompareByPolygonArea(small, small), 0);
}

}  // namespace
}  // namespace vornalgo
