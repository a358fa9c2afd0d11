#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DrawingFixtures.h"
#include "vornalgo/algorithms/UPolygonGetter/ChainEdge.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainsScatter.h"

namespace vornalgo {
namespace {

using testing::CutPieces;
using testing::Drawing;
using testing::Points;

using PointList = std::vector<TPoint2D>;

// The cut pieces' end points of the pieces that came from entity `entity`, in piece order.
std::vector<PointList> PiecesOf(const TMChainExtends& pieces, int entity) {
    std::vector<PointList> found;
    for (const TMChainExtend* piece : pieces)
        if (piece->FOriInf == testing::EntityKey(entity)) found.push_back(Points(*piece));
    return found;
}

TEST(Noding, CrossingLinesGiveFourPiecesMeetingAtTheCrossing) {
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}});
    const auto pieces = CutPieces(drawing);
    ASSERT_EQ(pieces->Count(), 4);
    EXPECT_EQ(PiecesOf(*pieces, 0), (std::vector<PointList>{{{0, 0}, {5, 5}}, {{5, 5}, {10, 10}}}));
    EXPECT_EQ(PiecesOf(*pieces, 1), (std::vector<PointList>{{{10, 0}, {5, 5}}, {{5, 5}, {0, 10}}}));
    for (int i = 0; i < pieces->Count(); ++i) EXPECT_EQ((*pieces)[i].FIndex, i);
}

TEST(Noding, AnEndNearASegmentTouchesItWithinTheGapAndATenthOfItsOwnSegment) {
    struct Case {
        const char* name;
        PointList stem;
        bool cut;
    };
    const Case cases[] = {
        {"stem 0.0005 short", {{5, -5}, {5, -0.0005}}, true},
        {"stem 0.0005 over", {{5, -5}, {5, 0.0005}}, true},
        {"stem 0.002 short", {{5, -5}, {5, -0.002}}, false},
        {"0.004 stem 0.0005 short", {{5, -0.0045}, {5, -0.0005}}, false},
        {"0.006 stem 0.0005 short", {{5, -0.0065}, {5, -0.0005}}, true},
    };
    for (const Case& c : cases) {
        TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 0}}, c.stem});
        const auto pieces = CutPieces(drawing);
        const std::vector<PointList> bar = PiecesOf(*pieces, 0);
        if (c.cut) {
            // The bar is cut at the stem's end itself, not at its foot.
            EXPECT_EQ(bar, (std::vector<PointList>{{{10, 0}, {5, c.stem.back().Y}}, {{5, c.stem.back().Y}, {0, 0}}}))
                << c.name;
        } else {
            EXPECT_EQ(bar, (std::vector<PointList>{{{10, 0}, {0, 0}}})) << c.name;
        }
        EXPECT_EQ(PiecesOf(*pieces, 1).size(), 1u) << c.name;
    }
}

TEST(Noding, CollinearOverlapsAreCutAtEachOthersInnerEnds) {
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}});
    const auto pieces = CutPieces(drawing);
    EXPECT_EQ(PiecesOf(*pieces, 0), (std::vector<PointList>{{{10, 0}, {5, 0}}, {{5, 0}, {0, 0}}}));
    EXPECT_EQ(PiecesOf(*pieces, 1), (std::vector<PointList>{{{15, 0}, {10, 0}}, {{10, 0}, {5, 0}}}));
}

TEST(Noding, AFigureEightDrawnAsOnePolylineIsCutAtItsCrossing) {
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}});
    const auto pieces = CutPieces(drawing);
    int atCrossing = 0;
    for (const TMChainExtend* piece : *pieces) {
        atCrossing += piece->First() == TPoint2D(5, 5);
        atCrossing += piece->Last() == TPoint2D(5, 5);
    }
    EXPECT_EQ(atCrossing, 4);
}

TEST(Noding, PiecesOfOnePolylineMeetOnlyAtTheirSharedEnds) {
    // A closed square: its pieces touch at the corners only, which cuts nothing.
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}});
    const auto pieces = CutPieces(drawing);
    EXPECT_EQ(pieces->Count(), 4);
}

TEST(ChainEdge, AddCutNodeNearAnEndTakesTheEndsPlaceWhenItSharesItsGridPoint) {
    // Grid cells: 1.0002 and 1.0007 lie in cell 1001, 10.9996 and 11 in cell 11000, 1.0011 in cell 1002.
    TChainEdge first(TPoint2D(1.0002, 0), TPoint2D(11, 0));
    first.AddNode();
    TChainEdge second(TPoint2D(11, 0), TPoint2D(11, 10));
    second.AddNode();
    first.FNext = &second;

    first.AddCutNode(TPoint2D(1.0007, 0), 0.00005);
    ASSERT_EQ(first.CutNodes().Count(), 2);
    EXPECT_EQ(first.CutNodes()[0].FType, UPolygonGetter::ntLineCutNode);
    EXPECT_EQ(first.CutNodes()[0].FPos, TPoint2D(1.0007, 0));
    EXPECT_EQ(first.CutNodes()[0].FPara, 0.0);

    first.AddCutNode(TPoint2D(10.9996, 0), 0.99996);
    ASSERT_EQ(first.CutNodes().Count(), 2);
    EXPECT_EQ(first.CutNodes()[1].FType, UPolygonGetter::ntLineCutNode);
    EXPECT_EQ(first.CutNodes()[1].FPara, 1.0);
    EXPECT_EQ(second.CutNodes()[0].FType, UPolygonGetter::ntLineCutNode);
    EXPECT_EQ(second.CutNodes()[0].FPos, TPoint2D(10.9996, 0));

    // Near an end but on another grid point: an ordinary cut; beyond the segment: nothing.
    first.AddCutNode(TPoint2D(1.0011, 0), 0.00009);
    first.AddCutNode(TPoint2D(6, 0), 0.5);
    first.AddCutNode(TPoint2D(12, 0), 1.1);
    first.AddCutNode(TPoint2D(0, 0), -0.1);
    ASSERT_EQ(first.CutNodes().Count(), 4);
    EXPECT_EQ(first.CutNodes()[2].FPara, 0.00009);
    EXPECT_EQ(first.CutNodes()[3].FPara, 0.5);
    EXPECT_TRUE(TChainEdge(TPoint2D(0, 1), TPoint2D(5, 1 + 1e-9)).IsHorizontal());
    EXPECT_FALSE(TChainEdge(TPoint2D(0, 1), TPoint2D(5, 1 + 1e-7)).IsHorizontal());
}

TEST(ChainEdge, ACrossingNearAnEndIsTakenAtThatEnd) {
    TChainEdge bar(TPoint2D(0, 0), TPoint2D(10, 0));
    bar.AddNode();
    TChainEdge stem(TPoint2D(5, -5), TPoint2D(5.0004, 0.0009));
    stem.AddNode();
    ASSERT_TRUE(stem.IntersectWith(bar));
    // The crossing lies within 0.001 of the stem's end, so the stem's end it is, on both segments.
    EXPECT_EQ(stem.CutNodes()[1].FType, UPolygonGetter::ntLineCutNode);
    ASSERT_EQ(bar.CutNodes().Count(), 3);
    EXPECT_EQ(bar.CutNodes()[2].FPos, TPoint2D(5.0004, 0.0009));
    EXPECT_NEAR(bar.CutNodes()[2].FPara, 0.50004, 1e-12);

    TChainEdge dot(TPoint2D(1, 1), TPoint2D(1, 1 + 1e-13));
    dot.AddNode();
    EXPECT_FALSE(dot.IntersectWith(bar));
}

TEST(ScatterToChains, CutsAtSortedNodesAndMergesPointsWithinATenThousandth) {
    TMChainExtends chains(true);
    TVPoint2DList points;
    for (const TPoint2D& point : PointList{{0, 0}, {0, 10}, {0, 20}}) points.Add(point);
    chains.Add(std::make_unique<TMChainExtend>(points, testing::EntityKey(3), testing::EntityKey(3)));
    TMChainExtend& chain = chains[0];
    chain.ScatterToChainLines();
    (*chain.FChainEdges)[0].AddCutNode(TPoint2D(0, 7), 0.7);
    (*chain.FChainEdges)[0].AddCutNode(TPoint2D(0, 2), 0.2);
    (*chain.FChainEdges)[1].AddCutNode(TPoint2D(0, 10.00005), 0.000005);
    const auto cut = TMChainsScatter::ScatterToChains(chains);
    std::vector<PointList> all;
    for (const TMChainExtend* piece : *cut) {
        all.push_back(Points(*piece));
        EXPECT_EQ(piece->FOriInf, testing::EntityKey(3));
        EXPECT_EQ(piece->FParent, &chain);
    }
    EXPECT_EQ(all, (std::vector<PointList>{{{0, 0}, {0, 2}}, {{0, 2}, {0, 7}}, {{0, 7}, {0, 10.00005}}, {{0, 10.00005}, {0, 20}}}));
}

}  // namespace
}  // namespace vornalgo
