#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "OffsetTestSupport.h"
#include "tests/support/ExpectNear.h"

namespace vornalgo {
namespace {

using testing::AsArc;
using testing::ExpectNear;
using testing::SampledArea;
constexpr double kPi = std::numbers::pi;

std::unique_ptr<TGeCompositeCurve2D> TwoHalfCircles(double radius) {
    auto circle = std::make_unique<TGeCompositeCurve2D>();
    circle->AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(0, 0), radius, 0.0, kPi));
    circle->AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(0, 0), radius, kPi, kPi));
    return circle;
}

TEST(ClosedOffset, CircleOfTwoHalfArcs) {
    const auto circle = TwoHalfCircles(5.0);
    TCADOffsetTool inward(-1.0, 0.01, jtRound, 0.1, true);
    const auto result = inward.CalcOffset(*circle);
    ASSERT_EQ(result->Count(), 1);
    const auto pieces = testing::Pieces(result->First());
    ASSERT_EQ(pieces.size(), 2u);
    for (const TGeCurve2D* piece : pieces) {
        ASSERT_NE(AsArc(piece), nullptr);
        EXPECT_NEAR(AsArc(piece)->GetRadius(), 4.0, 1e-12);
    }
    EXPECT_EQ(inward.DelCurvesCnt(), 0);
    EXPECT_TRUE(inward.Succeed());

    // Past the radius the arcs turn inside out, become chords and fail the area test.
    TCADOffsetTool beyond(-6.0, 0.01, jtRound, 0.1, true);
    EXPECT_TRUE(beyond.CalcOffset(*circle)->IsEmpty());
    EXPECT_EQ(beyond.DelCurvesCnt(), 1);
    EXPECT_TRUE(beyond.Succeed());
}

TEST(ClosedOffset, OrientationDoesNotChangeTheOutline) {
    // A positive distance grows a closed composite whichever way it runs; the result runs counter-clockwise.
    const auto ccw = testing::LineChain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const auto cw = testing::LineChain({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true);
    for (const TJoinType join : {jtRound, jtMiter}) {
        double areas[2];
        int k = 0;
        for (const TGeCompositeCurve2D* input : {ccw.get(), cw.get()}) {
            TCADOffsetTool off(1.0, 0.001, join, 0.1, true);
            const auto result = off.CalcOffset(*input);
            ASSERT_EQ(result->Count(), 1);
            areas[k++] = SampledArea(result->First());
        }
        const double expected = join == jtRound ? 100.0 + 40.0 + kPi : 144.0;
        EXPECT_NEAR(areas[0], expected, 0.01);
        EXPECT_NEAR(areas[1], expected, 0.01);
    }
}

TEST(ClosedOffset, NarrowNeckSplitsIntoTwoLoops) {
    // Two 10 x 10 squares joined by a neck of width 2.
    const auto dumbbell = testing::LineChain(
        {{0, 0}, {10, 0}, {10, 4}, {14, 4}, {14, 0}, {24, 0}, {24, 10}, {14, 10}, {14, 6}, {10, 6}, {10, 10}, {0, 10}},
        true);
    TCADOffsetTool off(-1.5, 0.01, jtRound, 0.1, true);
    const auto result = off.CalcOffset(*dumbbell);
    ASSERT_EQ(result->Count(), 2);
    EXPECT_EQ(off.DelCurvesCnt(), 1);
    for (const TGeCurve2D* loop : *result) {
        // The 7 x 7 square and, at the neck's mouth, the lens of points still 1.5 from every wall.
        EXPECT_GT(SampledArea(*loop), 49.0);
        EXPECT_LT(SampledArea(*loop), 49.3);
        EXPECT_TRUE(loop->GetIsClosed());
    }
    // The neck is still open at a smaller distance: one loop.
    TCADOffsetTool thin(-0.5, 0.01, jtRound, 0.1, true);
    EXPECT_EQ(thin.CalcOffset(*dumbbell)->Count(), 1);
    EXPECT_EQ(thin.DelCurvesCnt(), 0);
}

TEST(ClosedOffset, FigureEightSplitsIntoItsLobes) {
    // The bow tie crosses itself at (5, 5); its lobes are the triangles on either side.
    const auto bowTie = testing::LineChain({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true);
    TCADOffsetTool off(-0.5, 0.01, jtRound, 0.1, true);
    const auto result = off.CalcOffset(*bowTie);
    ASSERT_EQ(result->Count(), 2);
    // Each lobe, a right triangle of legs 10 and 5 (area 25), shrinks by its inradius-scaled factor.
    const double inradius = 25.0 / ((10.0 + 2.0 * std::sqrt(50.0)) / 2.0);
    const double scale = (inradius - 0.5) / inradius;
    for (const TGeCurve2D* lobe : *result) {
        EXPECT_NEAR(SampledArea(*lobe), 25.0 * scale * scale, 1e-6);
        for (const TGeCurve2D* piece : testing::Pieces(*lobe)) EXPECT_NE(testing::AsLine(piece), nullptr);
    }
}

TEST(ClosedOffset, ALobeThatTurnsInsideOutLeavesTheOtherLobesArcs) {
    // A figure eight whose small lobe ends in a half circle of radius 3 and whose large lobe in an arc of radius
    // about 7.3. Offset inwards by 3.2 the small lobe turns inside out (its arc among the special ones) and is
    // dropped; the large lobe keeps its arc, which must not be taken for a special one.
    TGeCompositeCurve2D eight;
    eight.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(20, 8)));
    eight.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(20, 8), -1.0, TPoint2D(20, 2)));
    eight.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(20, 2), TPoint2D(0, 10)));
    eight.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(0, 10), 0.4, TPoint2D(0, 0)));
    TCADOffsetTool off(-3.2, 0.01, jtRound, 0.1, true);
    const auto result = off.CalcOffset(eight);
    ASSERT_EQ(result->Count(), 1);
    int arcs = 0;
    for (const TGeCurve2D* piece : testing::Pieces(result->First())) {
        if (const auto* arc = AsArc(piece)) {
            ++arcs;
            EXPECT_LT(arc->GetCenter().X, 10.0);
        }
    }
    EXPECT_GE(arcs, 1);
    EXPECT_LT(result->First().GetBoundBox().Right, 12.5);
}

TEST(ClosedOffset, ATailDrawnOutAndBack) {
    // The square of side 10 with a tail from (10, 0) out to (20, 0) and back, offset outwards by 1.
    const auto tailed = testing::LineChain({{0, 0}, {10, 0}, {20, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    // Split into its loops first, the tail encloses nothing and goes: the offset of the square is left.
    TCADOffsetTool split(1.0, 0.001, jtRound, 0.1, true);
    const auto square = split.CalcOffset(*tailed);
    ASSERT_EQ(square->Count(), 1);
    EXPECT_NEAR(SampledArea(square->First()), 140.0 + kPi, 0.01);
    // Offset as it is, the tail is widened too (the band below it fills the corner at (10, 0)), its end capped
    // by a half circle beyond (20, 0).
    TCADOffsetTool whole(1.0, 0.001, jtRound, 0.1, false);
    const auto widened = whole.CalcOffset(*tailed);
    ASSERT_EQ(widened->Count(), 1);
    EXPECT_NEAR(widened->First().GetBoundBox().Right, 21.0, 1e-9);
    EXPECT_NEAR(SampledArea(widened->First()), 140.0 + 9.0 * 2.0 + 1.0 + kPi * (1.0 + 0.5 - 0.25), 0.01);
}

TEST(ClosedOffset, AnArcAHairShortOfAFullTurn) {
    // Its ends lie within the closing tolerance, so it is a closed curve of one piece; scaled by the offset the
    // gap between them grows past that tolerance.
    TGeCompositeCurve2D circle;
    circle.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(0, 0), 5.0, 0.0, 2.0 * kPi - 1e-7));
    for (const double d : {6.0, -1.0}) {
        for (const TJoinType join : {jtRound, jtSquare, jtMiter}) {
            SCOPED_TRACE(::testing::Message() << "distance " << d << " join " << int(join));
            TCADOffsetTool off(d, 0.001, join, 0.1, true);
            const auto result = off.CalcOffset(circle);
            ASSERT_EQ(result->Count(), 1);
            const double area = kPi * (5.0 + d) * (5.0 + d);
            EXPECT_NEAR(SampledArea(result->First()), area, 1e-3 * area);
            EXPECT_TRUE(result->First().GetIsClosed(TGeTolerance{1e-6, 1e-6}));
        }
    }
}

TEST(ClosedOffset, ClipperOffsetOfLineChains) {
    const auto square = testing::LineChain({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    // Through CalcOffset (lines only, miter joins) and directly.
    TCADOffsetTool off(1.0, 0.01, jtMiter, 0.1, true);
    const auto result = off.CalcOffset(*square);
    ASSERT_EQ(result->Count(), 1);
    const auto pieces = testing::Pieces(result->First());
    ASSERT_EQ(pieces.size(), 1u);
    const auto* ring = dynamic_cast<const TGePolyline2D*>(pieces[0]);
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->GetPointCount(), 5);
    EXPECT_EQ(ring->GetPoint(0), ring->GetPoint(4));
    const TRect2D box = ring->GetBoundBox();
    EXPECT_EQ(box, TRect2D(-1, -1, 11, 11));
    EXPECT_EQ(off.DelCurvesCnt(), 0);

    TGeCurve2Ds chain(false);
    for (int i = 0; i < square->GetCurveCount(); ++i) chain.Add(square->GetCurve(i));
    TCADOffsetTool squareJoins(1.0, 0.01, jtSquare, 0.1, true);
    const auto cut = squareJoins.CalcOffSetByClipper(chain);
    ASSERT_EQ(cut->Count(), 1);
    EXPECT_GT(dynamic_cast<const TGePolyline2D&>(cut->First()).GetPointCount(), 5);
    EXPECT_GT(ClipperTime, -1.0);

    // A line and its reverse enclose nothing: a band around it.
    TGeCurve2Ds flat;
    flat.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(10, 0)));
    flat.Add(std::make_unique<TGeLine2D>(TPoint2D(10, 0), TPoint2D(0, 0)));
    const auto band = squareJoins.CalcOffSetByClipper(flat);
    ASSERT_EQ(band->Count(), 1);
    EXPECT_NEAR(band->First().GetBoundBox().Top, 1.0, 1e-9);

    // An open chain has no inside: nothing, and no success.
    TGeCurve2Ds open;
    open.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(10, 0)));
    ClipperTime = -5.0;
    EXPECT_TRUE(squareJoins.CalcOffSetByClipper(open)->IsEmpty());
    EXPECT_FALSE(squareJoins.Succeed());
    EXPECT_EQ(ClipperTime, -5.0);
    ClipperTime = 0.0;
}

TEST(ClosedOffset, SelfCheckOffOffsetsTheChainAsItIs) {
    const auto bowTie = testing::LineChain({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true);
    TCADOffsetTool off(-0.5, 0.01, jtRound, 0.1, false);
    const auto result = off.CalcOffset(*bowTie);
    // Only the lobe that runs counter-clockwise survives the positive union.
    EXPECT_LE(result->Count(), 1);
}

}  // namespace
}  // namespace vornalgo
