/*
 * Checks how polylines are cut into pieces where they cross, touch or overlap. Whole drawings go
 * through CutPieces, while the later tests work on single segments and on one chain, where cut
 * nodes are added by hand. A segment needs its end nodes from AddNode before it takes cuts, and
 * ScatterToChains then turns the nodes into pieces. Points are compared exactly, so the order and
 * direction of pieces are part of what is expected. Generated drawings are compared with a plainer
 * noding built from the same classes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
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
    // EntityKey(entity) is the key of the polyline at that index in the drawing, and a cut piece
    // still carries it in FOriInf.
    for (const TMChainExtend* piece : pieces)
        if (piece->FOriInf == testing::EntityKey(entity)) found.push_back(Points(*piece));
    return found;
}

TEST(Noding, CrossingLinesGiveFourPiecesMeetingAtTheCrossing) {
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}});
    const auto pieces = CutPieces(drawing);
    ASSERT_EQ(pieces->Count(), 4);
    EXPECT_EQ(PiecesOf(*pieces, 0), (std::vector<PointList>{{{0, 0}, {5, 5}}, {{5, 5}, {10, 10}}}));
    // This line was drawn downward, yet its pieces run upward, so the direction of a piece need
    // not be that of the drawing. Horizontal pieces in the tests below run from right to left.
    EXPECT_EQ(PiecesOf(*pieces, 1), (std::vector<PointList>{{{10, 0}, {5, 5}}, {{5, 5}, {0, 10}}}));
    for (int i = 0; i < pieces->Count(); ++i) EXPECT_EQ((*pieces)[i].FIndex, i);
}

TEST(Noding, AnEndNearASegmentTouchesItWithinTheGapAndATenthOfItsOwnSegment) {
    struct Case {
        const char* name;
        PointList stem;
        bool cut;
    };
    // Two limits apply to the gap between stem and bar. The first three cases place the absolute
    // one between 0.0005 and 0.002. In the last two the gap is 0.0005: a tenth of a 0.004 stem is
    // 0.0004, too little to reach, while a tenth of a 0.006 stem is 0.0006, which is enough.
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
    // The shared stretch from 5 to 10 comes out twice, once for each entity; noding cuts overlaps
    // but does not remove the duplicate.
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
    // Both diagonals are cut at (5, 5), which leaves four piece ends there. A piece running
    // through the crossing would add none.
    EXPECT_EQ(atCrossing, 4);
}

TEST(Noding, PiecesOfOnePolylineMeetOnlyAtTheirSharedEnds) {
    // A closed square: its pieces touch at the corners only, which cuts nothing.
    TPointerPolyline2Ds drawing = Drawing({{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}});
    const auto pieces = CutPieces(drawing);
    EXPECT_EQ(pieces->Count(), 4);
}

// Noding as one polyline's turn after another: its pieces among themselves, then the pieces of every later polyline
// whose grown box meets its own, in the order the polylines' R-tree lists them, against its own; then every piece
// cut. Where several cuts fall on one grid point, the order in which a segment meets them decides which point
// its pieces end on.
std::unique_ptr<TMChainExtends> NodedTurnByTurn(TPointerPolyline2Ds& drawing) {
    TVPolyline2DExtends polylines;
    polylines.TransToLocalType(drawing);
    const auto tree = TMChainsScatter::CreateRTree(polylines);
    for (TVPolyline2DExtend* polyline : polylines) {
        polyline->LinkValue->InsertSelfCrossPoint();
        // The box is grown by 0.001 so that a polyline that ends just short of this one is still
        // found. The test on ID takes each pair once, in the turn of the polyline with the lower
        // ID, and leaves out the polyline itself.
        for (const int other : tree->Search(polyline->BoundBox().Inflate(0.001), 1e-6))
            if (other > polyline->ID) polylines[other].LinkValue->InsertCrossPoints(*polyline->LinkValue);
    }
    TMChainExtends all(false);
    for (TVPolyline2DExtend* polyline : polylines)
        for (TMChainExtend* piece : *polyline->LinkValue) all.Add(*piece);
    return TMChainsScatter::ScatterToChains(all);
}

// Stars of segments leaving points a hair apart (below the grid), crossed by random polylines, in random order.
std::vector<PointList> StarsAndCrossings(std::mt19937_64& random) {
    std::uniform_real_distribution<double> place(0.0, 60.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<PointList> drawing;
    for (int star = 0; star < 40; ++star) {
        const TPoint2D centre(place(random), place(random));
        const int rays = 3 + static_cast<int>(unit(random) * 4);
        for (int ray = 0; ray < rays; ++ray) {
            // The start moves by at most 3e-7 along each axis, so the rays of a star mostly share
            // a grid point while their Doubles differ. Which of those Doubles the pieces end on
            // then shows the order in which the cuts were met.
            const TPoint2D from = centre + TPoint2D(unit(random) - 0.5, unit(random) - 0.5) * 6e-7;
            const double angle = unit(random) * 6.283185307179586;
            const double length = 1.0 + unit(random) * 4.0;
            drawing.push_back({from, from + TPoint2D(std::cos(angle), std::sin(angle)) * length});
        }
    }
    for (int line = 0; line < 150; ++line) {
        PointList polyline{{place(random), place(random)}};
        const int steps = 1 + static_cast<int>(unit(random) * 3);
        for (int step = 0; step < steps; ++step)
            polyline.push_back(polyline.back() + TPoint2D(unit(random) - 0.5, unit(random) - 0.5) * 8.0);
        drawing.push_back(polyline);
    }
    // Noding depends on the index of a polyline, so without the shuffle the rays of a star would
    // always be neighbours and come before the crossing lines.
    std::shuffle(drawing.begin(), drawing.end(), random);
    return drawing;
}

// Fixed seeds; VORNALGO_NODING_ORDER_DRAWINGS sets how many drawings.
TEST(Noding, CutsAsTurnByTurnNodingDoesOnGeneratedDrawings) {
    const char* const configured = std::getenv("VORNALGO_NODING_ORDER_DRAWINGS");
    const int count = configured == nullptr ? 40 : std::atoi(configured);
    for (int seed = 1; seed <= count; ++seed) {
        std::mt19937_64 random(static_cast<std::uint64_t>(seed));
        const std::vector<PointList> polylines = StarsAndCrossings(random);
        TPointerPolyline2Ds drawing = testing::DrawingOf(polylines);
        const auto pieces = CutPieces(drawing);
        // Noding takes the drawing by non-const reference, so the second run gets a fresh one
        // built from the same points.
        TPointerPolyline2Ds again = testing::DrawingOf(polylines);
        const auto expected = NodedTurnByTurn(again);
        ASSERT_EQ(pieces->Count(), expected->Count()) << "seed " << seed;
        for (int i = 0; i < pieces->Count(); ++i) {
            ASSERT_EQ(Points((*pieces)[i]), Points((*expected)[i])) << "seed " << seed << ", piece " << i;
            ASSERT_EQ((*pieces)[i].FOriInf, (*expected)[i].FOriInf) << "seed " << seed << ", piece " << i;
            ASSERT_EQ((*pieces)[i].FIndex, i);
        }
    }
}

TEST(ChainEdge, AddCutNodeNearAnEndTakesTheEndsPlaceWhenItSharesItsGridPoint) {
    // Grid cells: 1.0002 and 1.0007 lie in cell 1001, 10.9996 and 11 in cell 11000, 1.0011 in cell 1002.
    TChainEdge first(TPoint2D(1.0002, 0), TPoint2D(11, 0));
    first.AddNode();
    TChainEdge second(TPoint2D(11, 0), TPoint2D(11, 10));
    second.AddNode();
    first.FNext = &second;

    // The cut shares cell 1001 with the start, so no third node appears: the start node takes the
    // new position but keeps parameter 0.
    first.AddCutNode(TPoint2D(1.0007, 0), 0.00005);
    ASSERT_EQ(first.CutNodes().Count(), 2);
    EXPECT_EQ(first.CutNodes()[0].FType, UPolygonGetter::ntLineCutNode);
    EXPECT_EQ(first.CutNodes()[0].FPos, TPoint2D(1.0007, 0));
    EXPECT_EQ(first.CutNodes()[0].FPara, 0.0);

    // The same happens at the far end, and through FNext the start of the next segment moves too.
    // Otherwise the two segments would no longer meet in one point.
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
    // Two end nodes and two cuts; the parameters 1.1 and -0.1 added nothing. New nodes go to the
    // back, so the list is not sorted by parameter.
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
    // The parameter belongs to the stem's end projected onto the bar, 5.0004 / 10. The true
    // crossing would differ by about 7e-9, which the tolerance of 1e-12 tells apart.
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
    // The cuts below need the segments this call makes: three points give two of them.
    chain.ScatterToChainLines();
    (*chain.FChainEdges)[0].AddCutNode(TPoint2D(0, 7), 0.7);
    (*chain.FChainEdges)[0].AddCutNode(TPoint2D(0, 2), 0.2);
    (*chain.FChainEdges)[1].AddCutNode(TPoint2D(0, 10.00005), 0.000005);
    // The cuts at 0.7 and 0.2 were added out of order but must come out sorted. The third, at
    // 10.00005, lies in another grid cell than the corner at 10, so it is a node of its own until
    // the cutting merges the two and keeps the cut's position.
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
