/*
 * Takes polylines apart into chain pieces and checks what single pieces and lists of them report.
 * TransToLocalType reads a whole drawing and may move points in the drawing itself.
 * MergeEqualPointsToLocal and TransToTMChainExtends show thinning and splitting on one polyline,
 * and TransToValid turns the split pieces upward. The later tests build their pieces straight from
 * points with Piece, so no earlier step can alter the input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawingFixtures.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"

namespace vornalgo {
namespace {

using testing::AddEntity;
using testing::Points;
using testing::Polyline;

using PointList = std::vector<TPoint2D>;

TMChainExtend Piece(const PointList& points) {
    TVPoint2DList list;
    for (const TPoint2D& point : points) list.Add(point);
    return TMChainExtend(list, testing::EntityKey(0), testing::EntityKey(0));
}

std::vector<PointList> PiecePoints(const TMChainExtends& pieces) {
    std::vector<PointList> all;
    for (const TMChainExtend* piece : pieces) all.push_back(Points(*piece));
    return all;
}

// Closing moves the last point onto the first in the drawing's own polyline and appends nothing:
// (0, 0.0005) becomes (0, 0) and the count stays at four, while a gap of 0.002 is left open.
TEST(TransToLocalType, ClosesTheHostPolylineOnlyWhenItsEndsLieCloserThanTheGap) {
    TPointerPolyline2Ds drawing;
    TVPolyline2D& near = AddEntity(drawing, Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0.0005}}));
    TVPolyline2D& far = AddEntity(drawing, Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0.002}}));
    // A segment is never closed: 571.403 - 571.402 falls just short of 0.001, and closed it would vanish.
    TVPolyline2D& stroke = AddEntity(drawing, Polyline({{571.403, 22.667}, {571.402, 22.667}}));
    AddEntity(drawing, Polyline({{7, 7}}));
    TVPolyline2DExtends working;
    working.TransToLocalType(drawing);
    EXPECT_EQ(Points(near), (PointList{{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
    EXPECT_EQ(Points(far), (PointList{{0, 0}, {10, 0}, {10, 10}, {0, 0.002}}));
    EXPECT_EQ(Points(stroke), (PointList{{571.403, 22.667}, {571.402, 22.667}}));
    // The single point contributes nothing; pieces are numbered across entities, keyed by their entity.
    ASSERT_EQ(working.Count(), 3);
    int number = 0;
    for (int id = 0; id < working.Count(); ++id) {
        EXPECT_EQ(working[id].ID, id);
        for (const TMChainExtend* piece : *working[id].LinkValue) {
            EXPECT_EQ(piece->FIndex, number++);
            EXPECT_EQ(piece->FOriInf, testing::EntityKey(id));
            EXPECT_EQ(piece->FParent, testing::EntityKey(id));
        }
    }
    // Both outlines have a level, a rising and a falling part, and the stroke is a single piece: 3
    // + 3 + 1.
    EXPECT_EQ(number, 7);
}

TEST(MergeEqualPointsToLocal, DropsNearPointsAndKeepsBothEnds) {
    struct Case {
        PointList input;
        PointList expected;
    };
    // When the last point has a near neighbour, the earlier one goes: (5, 0) yields to (5,
    // 0.0004). The first point stays even so, which can leave two points closer than the
    // tolerance, as with 0 and 0.0002.
    const Case cases[] = {
        {{{0, 0}, {0.0005, 0}, {5, 0}, {5, 0.0004}}, {{0, 0}, {5, 0.0004}}},
        {{{0, 0}, {0.0002, 0}}, {{0, 0}, {0.0002, 0}}},
        {{{0, 0}, {0.0005, 0}, {0.0008, 0}}, {{0, 0}, {0.0008, 0}}},
        {{{0, 0}, {1, 0}, {1.0011, 0}, {2, 0}}, {{0, 0}, {1, 0}, {1.0011, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        TVPolyline2D source;
        for (const TPoint2D& point : c.input) source.Add(point);
        TVPolyline2DExtend merged;
        merged.MergeEqualPointsToLocal(source, 0.001);
        EXPECT_EQ(Points(merged), c.expected);
    }
}

TEST(TransToTMChainExtends, SplitsAtTurnsAndLevelStepsAndCopyTurnsPiecesUpward) {
    TVPolyline2DExtend triangle;
    for (const TPoint2D& point : PointList{{0, 0}, {10, 0}, {5, 8}, {0, 0}}) triangle.Add(point);
    const auto pieces = triangle.TransToTMChainExtends();
    EXPECT_EQ(PiecePoints(*pieces), (std::vector<PointList>{{{0, 0}, {10, 0}}, {{10, 0}, {5, 8}}, {{5, 8}, {0, 0}}}));
    // A falling piece is reversed, so (5, 8) to (0, 0) becomes (0, 0) to (5, 8). A level piece is
    // stored from right to left: (0, 0) to (10, 0) becomes (10, 0) to (0, 0).
    const auto valid = pieces->TransToValid();
    EXPECT_EQ(PiecePoints(*valid), (std::vector<PointList>{{{10, 0}, {0, 0}}, {{10, 0}, {5, 8}}, {{0, 0}, {5, 8}}}));
    for (int i = 0; i < valid->Count(); ++i) {
        EXPECT_EQ((*valid)[i].FIndex, i);
        EXPECT_TRUE((*valid)[i].FPositive);
    }

    // The plain chains split the same way; a zigzag gives one piece a direction.
    TVPolyline2D zigzag;
    // The first three points keep rising and stay together although the slope changes. The two
    // level steps at height 1 run the same way, yet each becomes its own piece.
    for (const TPoint2D& point : PointList{{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 1}, {5, 1}, {6, 4}}) zigzag.Add(point);
    const TMChainList chains(zigzag);
    std::vector<PointList> chainPoints;
    for (const TMChain* chain : chains) chainPoints.push_back(Points(*chain));
    EXPECT_EQ(chainPoints, (std::vector<PointList>{{{0, 0}, {1, 2}, {2, 3}},
                                                   {{2, 3}, {3, 1}},
                                                   {{3, 1}, {4, 1}},
                                                   {{4, 1}, {5, 1}},
                                                   {{5, 1}, {6, 4}}}));
}

TEST(TMChainExtend, MergeHorizontalLineKeepsTheEndsOfALevelRun) {
    struct Case {
        PointList input;
        PointList expected;
    };
    // Neighbours that differ by 0.0005 in height still count as level; slanted points in a
    // straight line are left alone.
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 5}}, {{0, 0}, {3, 0}, {3, 5}}},
        {{{0, 0}, {1, 0.0005}, {2, 0}, {3, 5}}, {{0, 0}, {2, 0}, {3, 5}}},
        // A level run that turns back is no straight run.
        {{{0, 0}, {2, 0}, {1, 0}, {1, 5}}, {{0, 0}, {2, 0}, {1, 0}, {1, 5}}},
        {{{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {1, 1}, {2, 2}}},
        {{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        TMChainExtend piece = Piece(c.input);
        piece.MergeHorizontalLine();
        EXPECT_EQ(Points(piece), c.expected);
        double right = c.expected.front().X;
        for (const TPoint2D& point : c.expected) right = std::max(right, point.X);
        EXPECT_EQ(piece.Right(), right);
    }
}

TEST(TMChainExtend, GetIdxYvalueBracketsAHeight) {
    const TMChainExtend piece = Piece({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    struct Case {
        double y;
        bool up;
        bool found;
        int idx;
    };
    // Heights equal indexes here. Going up gives the first point strictly above, so 1.0 gives 2;
    // going down gives the last one strictly below, so 1.0 gives 0. At 3.5 nothing lies above, yet
    // going up still finds the end point 3, while going down finds nothing; -0.5 mirrors this.
    const Case cases[] = {
        {1.5, true, true, 2},  {1.5, false, true, 1}, {3.5, true, true, 3},  {-0.5, true, false, 0},
        {-0.5, false, true, 0}, {3.5, false, false, 0}, {3.0005, true, true, 3}, {1.0, true, true, 2},
        {1.0, false, true, 0},
    };
    for (const Case& c : cases) {
        // A start value that no case expects, which shows that a failed search writes 0 too.
        int idx = -7;
        EXPECT_EQ(piece.GetIdxYvalue(c.y, c.up, idx), c.found) << c.y << ' ' << c.up;
        EXPECT_EQ(idx, c.idx) << c.y << ' ' << c.up;
    }
}

TEST(TMChainExtend, EqualsToComparesCountCornersAndGridPoints) {
    const TMChainExtend piece = Piece({{0, 0}, {1, 1}, {2, 3}});
    EXPECT_TRUE(piece.EqualsTo(Piece({{-0.0004, 0}, {1, 0.9996}, {2, 3}})));
    EXPECT_FALSE(piece.EqualsTo(Piece({{0, 0}, {1, 1}, {1.5, 2}, {2, 3}})));
    EXPECT_FALSE(piece.EqualsTo(Piece({{0, 0}, {1.2, 1}, {2, 3}})));
    EXPECT_FALSE(piece.EqualsTo(Piece({{-0.0012, 0}, {1, 1}, {2, 3}})));
}

TEST(TMChainExtend, CopyLengthAngleAndBridgeMarks) {
    TMChainExtend piece = Piece({{3, 4}, {0, 0}});
    piece.FIndex = 9;
    piece.FIsOverLap = true;
    piece.FIsBridge = true;
    TMChainExtend other = Piece({{0, 0}, {3, 4}});
    piece.FReverseChain = &other;
    other.FReverseChain = &piece;
    const auto copy = piece.Copy();
    EXPECT_EQ(Points(*copy), (PointList{{0, 0}, {3, 4}}));
    EXPECT_EQ(copy->FIndex, 9);
    EXPECT_TRUE(copy->FIsOverLap);
    // The bridge mark is not carried over, whereas the overlap mark, the index and the key are,
    // and the reverse link still names the same other piece.
    EXPECT_FALSE(copy->FIsBridge);
    EXPECT_EQ(copy->FReverseChain, &other);
    EXPECT_EQ(copy->FOriInf, piece.FOriInf);
    EXPECT_DOUBLE_EQ(copy->Length(), 5.0);
    // For the direction (-3, -4) atan2 gives about -2.214, and a full turn brings it to about
    // 4.069. The angle follows the stored direction of the piece, not the upward one of its copy.
    EXPECT_NEAR(piece.AngleToXAxis(), std::atan2(-4.0, -3.0) + 2 * M_PI, 1e-12);
    EXPECT_EQ(piece.FAngleToXAxis, piece.AngleToXAxis());

    piece.SetIsBridge(false, false);
    other.FIsBridge = true;
    EXPECT_FALSE(piece.FIsBridge);
    EXPECT_TRUE(other.FIsBridge);
    piece.SetIsBridge(true, true);
    EXPECT_TRUE(piece.FIsBridge);
    EXPECT_TRUE(other.FIsBridge);
}

TEST(TMChainExtends, IndexOfByValueAndTheOpenHull) {
    TMChainExtends pieces(true);
    pieces.Add(std::make_unique<TMChainExtend>(Piece({{0, 0}, {4, 1}}), nullptr, nullptr));
    pieces.Add(std::make_unique<TMChainExtend>(Piece({{4, 1}, {2, 5}}), nullptr, nullptr));
    // The stored pieces have null keys and the one searched for has EntityKey(0), so the match
    // rests on points, not on keys or identity.
    EXPECT_EQ(pieces.ValueIndexOf(Piece({{4, 1}, {2, 5}})), 1);
    EXPECT_EQ(pieces.ValueIndexOf(Piece({{4, 1}, {2, 6}})), -1);
    const auto hull = pieces.GetOpenConvexHull();
    EXPECT_EQ(hull->Count(), 4);
    // The corners (0, 0), (4, 1) and (2, 5) span (4 * 5 - 2 * 1) / 2 = 9.
    EXPECT_NEAR(hull->Area(), 9.0, 1e-9);
}

}  // namespace
}  // namespace vornalgo
