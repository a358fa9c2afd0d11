#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OffsetTestSupport.h"
#include "tests/support/ExpectNear.h"

namespace vornalgo {
namespace {

using testing::AsArc;
using testing::AsLine;
using testing::ExpectNear;
constexpr double kPi = std::numbers::pi;

// Ends of the result's pieces, and of each piece whether it is an arc.
struct TPieceEnds {
    TPoint2D Start, End;
    bool Arc = false;
};

void ExpectPieces(const TGeCurve2D& composite, std::initializer_list<TPieceEnds> expected) {
    const auto pieces = testing::Pieces(composite);
    ASSERT_EQ(pieces.size(), expected.size());
    std::size_t k = 0;
    for (const TPieceEnds& e : expected) {
        SCOPED_TRACE(::testing::Message() << "piece " << k);
        EXPECT_EQ(AsArc(pieces[k]) != nullptr, e.Arc);
        ExpectNear(pieces[k]->StartPoint(), e.Start, 1e-9);
        ExpectNear(pieces[k]->EndPoint(), e.End, 1e-9);
        ++k;
    }
}

TEST(CornerJoins, RightAngleCornerByJoinType) {
    // (0,0)-(10,0)-(10,10) turns left: a positive distance lies outside the corner.
    const auto corner = testing::LineChain({{0, 0}, {10, 0}, {10, 10}}, false);
    const double square = 2.0 * std::tan(kPi / 8);
    struct Case {
        TJoinType Join;
        double Distance;
        std::initializer_list<TPieceEnds> Pieces;
    };
    const Case cases[] = {
        {jtRound, 2.0, {{{0, -2}, {10, -2}}, {{10, -2}, {12, 0}, true}, {{12, 0}, {12, 10}}}},
        {jtMiter, 2.0, {{{0, -2}, {12, -2}}, {{12, -2}, {12, 10}}}},
        {jtSquare, 2.0, {{{0, -2}, {10 + square, -2}}, {{10 + square, -2}, {12, -square}}, {{12, -square}, {12, 10}}}},
        {jtRound, -2.0, {{{0, 2}, {8, 2}}, {{8, 2}, {8, 10}}}},
        {jtMiter, -2.0, {{{0, 2}, {8, 2}}, {{8, 2}, {8, 10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "join " << int(c.Join) << " distance " << c.Distance);
        TCADOffsetTool off(c.Distance, 0.01, c.Join, 0.1, true);
        const auto result = off.CalcOffset(*corner);
        ASSERT_EQ(result->Count(), 1);
        ExpectPieces(result->First(), c.Pieces);
        EXPECT_TRUE(off.Succeed());
    }
    // The round join is the quarter circle of radius |d| about the vertex.
    TCADOffsetTool off(2.0, 0.01, jtRound, 0.1, true);
    const auto result = off.CalcOffset(*corner);
    const auto* join = AsArc(testing::Pieces(result->First())[1]);
    ExpectNear(join->GetCenter(), {10, 0});
    EXPECT_NEAR(join->GetRadius(), 2.0, 1e-12);
    EXPECT_NEAR(join->GetSweepAngle(), kPi / 2, 1e-12);
}

TEST(CornerJoins, SmallTurnsReversalsGapsAndStraightRuns) {
    struct Case {
        const char* Name;
        std::initializer_list<TPoint2D> Points;
        TJoinType Join;
        double Distance;
        int Pieces;
        int Arcs;
    };
    const Case cases[] = {
        // A turn below AngleTol gets a miter instead of a round join.
        {"small turn", {{0, 0}, {10, 0}, {20, 0.5}}, jtRound, 1.0, 2, 0},
        // A hairpin gets a near half circle with round joins and a square (two chamfer lines) with miters.
        {"hairpin round", {{0, 0}, {10, 0}, {0, 0.01}}, jtRound, 1.0, 3, 1},
        {"hairpin miter", {{0, 0}, {10, 0}, {0, 0.01}}, jtMiter, 1.0, 3, 0},
        // Collinear pieces already meet.
        {"collinear", {{0, 0}, {5, 0}, {10, 0}}, jtRound, 1.0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCADOffsetTool off(c.Distance, 0.01, c.Join, 0.1, true);
        const auto result = off.CalcOffset(*testing::LineChain(c.Points, false));
        ASSERT_EQ(result->Count(), 1);
        const auto pieces = testing::Pieces(result->First());
        EXPECT_EQ(static_cast<int>(pieces.size()), c.Pieces);
        int arcs = 0;
        for (const TGeCurve2D* piece : pieces) arcs += AsArc(piece) != nullptr;
        EXPECT_EQ(arcs, c.Arcs);
        for (std::size_t k = 1; k < pieces.size(); ++k)
            ExpectNear(pieces[k - 1]->EndPoint(), pieces[k]->StartPoint(), 1e-9);
        EXPECT_TRUE(off.Succeed());
    }
    // Source pieces with a gap are bridged by one straight line whatever the join type.
    TGeCompositeCurve2D gap;
    gap.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(10, 0)));
    gap.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(10, 1), TPoint2D(10, 10)));
    TCADOffsetTool off(1.0, 0.01, jtRound, 0.1, true);
    const auto result = off.CalcOffset(gap);
    ExpectPieces(result->First(), {{{0, -1}, {10, -1}}, {{10, -1}, {11, 1}}, {{11, 1}, {11, 10}}});
}

TEST(CornerJoins, RoundJoinAtAnExactReversalGoesRoundTheFarSide) {
    // A tail drawn out and back: both ways round the vertex are half turns, and the offset ends decide by their
    // rounding. The cap must lie beyond the vertex, at vertex + |d| along the way in.
    for (const double heading : {0.0, 0.7, 2.9}) {
        SCOPED_TRACE(::testing::Message() << "heading " << heading);
        const TPoint2D start(1, 2);
        const TPoint2D way(std::cos(heading), std::sin(heading));
        const TPoint2D vertex = start + way * 7.0;
        TCADOffsetTool off(1.5, 0.01, jtRound, 0.1, true);
        const auto result = off.CalcOffset(*testing::LineChain({start, vertex, start + way * 2.0}, false));
        ASSERT_EQ(result->Count(), 1);
        const auto pieces = testing::Pieces(result->First());
        ASSERT_EQ(pieces.size(), 3u);
        const auto* cap = AsArc(pieces[1]);
        ASSERT_NE(cap, nullptr);
        EXPECT_NEAR(cap->GetSweepAngle(), kPi, 1e-9);
        ExpectNear(cap->PointAt(0.5), vertex + way * 1.5, 1e-9);
    }
}

TEST(CornerJoins, ArcCornersAreTrimmedAndJoined) {
    // A line into a clockwise quarter arc about the origin that heads down: a right turn of 90 degrees.
    TGeCompositeCurve2D corner;
    corner.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(10, 0)));
    corner.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(0, 0), 10.0, 0.0, -kPi / 2));
    for (const TJoinType join : {jtRound, jtSquare, jtMiter}) {
        SCOPED_TRACE(int(join));
        // Outside of the right turn (left, d < 0) a gap opens; inside (d > 0) the pieces cross.
        TCADOffsetTool outside(-1.0, 0.01, join, 0.1, true);
        const auto open = outside.CalcOffset(corner);
        const auto pieces = testing::Pieces(open->First());
        EXPECT_GE(pieces.size(), 3u);
        for (std::size_t k = 1; k < pieces.size(); ++k)
            ExpectNear(pieces[k - 1]->EndPoint(), pieces[k]->StartPoint(), 1e-9);
        TCADOffsetTool inside(1.0, 0.01, join, 0.1, true);
        const auto insideResult = inside.CalcOffset(corner);
        const auto trimmed = testing::Pieces(insideResult->First());
        ASSERT_EQ(trimmed.size(), 2u);
        ExpectNear(trimmed[0]->EndPoint(), trimmed[1]->StartPoint(), 1e-9);
        EXPECT_NEAR(trimmed[1]->StartPoint().DistanceTo({0, 0}), 9.0, 1e-9);
        EXPECT_NEAR(trimmed[0]->EndPoint().Y, -1.0, 1e-12);
    }
}

TEST(CornerJoins, JoinsAtArcEndsAreStraightAlongTheTangent) {
    // The line into the clockwise arc of the test above, and its reverse (an arc into a line, turning left).
    TGeCompositeCurve2D lineArc;
    lineArc.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(10, 0)));
    lineArc.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(0, 0), 10.0, 0.0, -kPi / 2));
    std::unique_ptr<TGeCurve2D> arcLine = lineArc.CloneCurve();
    arcLine->Reverse();
    const double t = std::tan(kPi / 8);
    struct Case {
        const TGeCurve2D* Chain;
        double Distance;
        TJoinType Join;
        std::initializer_list<TPieceEnds> Joins;  // the pieces between the two offset pieces
    };
    const Case cases[] = {
        {&lineArc, -1.0, jtMiter, {{{11, 1}, {11, 0}}}},
        {&lineArc, -1.0, jtSquare, {{{10 + t, 1}, {11, t}}, {{11, t}, {11, 0}}}},
        {&lineArc, -1.0, jtRound, {{{10, 1}, {11, 0}, true}}},
        {arcLine.get(), 1.0, jtMiter, {{{11, 0}, {11, 1}}}},
        {arcLine.get(), 1.0, jtSquare, {{{11, 0}, {11, t}}, {{11, t}, {10 + t, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "distance " << c.Distance << " join " << int(c.Join));
        TCADOffsetTool off(c.Distance, 0.01, c.Join, 0.1, true);
        const auto result = off.CalcOffset(*c.Chain);
        const auto pieces = testing::Pieces(result->First());
        ASSERT_EQ(pieces.size(), c.Joins.size() + 2);
        std::size_t k = 1;
        for (const TPieceEnds& e : c.Joins) {
            EXPECT_EQ(AsArc(pieces[k]) != nullptr, e.Arc);
            ExpectNear(pieces[k]->StartPoint(), e.Start, 1e-9);
            ExpectNear(pieces[k]->EndPoint(), e.End, 1e-9);
            ++k;
        }
        ExpectNear(pieces[0]->EndPoint(), pieces[1]->StartPoint(), 1e-9);
        ExpectNear(pieces[k - 1]->EndPoint(), pieces[k]->StartPoint(), 1e-9);
    }
}

TEST(CornerJoins, OpenConcaveCornerWithoutCrossingClearsSucceed) {
    // The second corner fails; the third is left unjoined as well.
    const auto chain = testing::LineChain({{0, 0}, {10, 0}, {10, 1}, {20, 1}, {20, 20}}, false);
    TCADOffsetTool off(-2.0, 0.01, jtRound, 0.1, true);
    const auto result = off.CalcOffset(*chain);
    EXPECT_FALSE(off.Succeed());
    const auto pieces = testing::Pieces(result->First());
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_FALSE(pieces[2]->EndPoint().Equals(pieces[3]->StartPoint(), 1e-6));
}

TEST(CornerJoins, CheckCrossPointsKeepsOnlyCrossingsOnBothPieces) {
    struct Case {
        int Count;
        TIntersectPoint2D First, Second;
        int Kept;
        double FirstParam;
    };
    const TIntersectPoint2D on{0.5, 0.25, {}};
    const TIntersectPoint2D onToo{0.75, 1.0, {}};
    const TIntersectPoint2D beyond{1.5, 0.5, {}};
    const TIntersectPoint2D before{0.5, -0.1, {}};
    for (const Case& c : {Case{2, on, onToo, 2, 0.5}, Case{2, beyond, on, 1, 0.5}, Case{2, on, beyond, 1, 0.5},
                          Case{2, beyond, before, 0, 0.0}, Case{1, before, on, 0, 0.0}, Case{1, onToo, on, 1, 0.75},
                          Case{0, on, on, 0, 0.0}}) {
        int count = c.Count;
        TIntersectPoint2D first = c.First;
        TIntersectPoint2D second = c.Second;
        TCADOffsetTool::CheckCrossPoints(count, first, second);
        EXPECT_EQ(count, c.Kept);
        if (count > 0) {
            EXPECT_EQ(first.Param1, c.FirstParam);
        }
    }
}

TEST(CornerJoins, JoinGeometry) {
    // The round join takes the short way when convex and the long way when concave.
    const auto convex = TCalcConnectCurveTool::CalcCircle({1, 0}, {0, 1}, {0, 0}, true);
    EXPECT_NEAR(convex->GetSweepAngle(), kPi / 2, 1e-12);
    const auto concave = TCalcConnectCurveTool::CalcCircle({1, 0}, {0, 1}, {0, 0}, false);
    EXPECT_NEAR(concave->GetSweepAngle(), -3 * kPi / 2, 1e-12);
    EXPECT_NEAR(TCalcConnectCurveTool::CalcCircle({1, 0}, {-1, 0}, {0, 0}, true)->GetSweepAngle(), -kPi, 1e-12);
    EXPECT_NEAR(TCalcConnectCurveTool::GetMoveLen({0, -2}, {2, 0}, {0, 0}, false), 2.0, 1e-12);
    EXPECT_NEAR(TCalcConnectCurveTool::GetMoveLen({0, -2}, {2, 0}, {0, 0}, true), 2.0 * std::tan(kPi / 8), 1e-12);
    // A reversal takes a quarter of the angle even for a miter.
    EXPECT_NEAR(TCalcConnectCurveTool::GetMoveLen({0, -2}, {0, 2}, {0, 0}, false), 2.0, 1e-9);
    EXPECT_TRUE(TCADOffsetTool::CheckIsConvex(kPi / 2, 1.0));
    EXPECT_FALSE(TCADOffsetTool::CheckIsConvex(kPi / 2, -1.0));
    EXPECT_TRUE(TCADOffsetTool::CheckIsConvex(3 * kPi / 2, 0.0));
}

}  // namespace
}  // namespace vornalgo
