/*
 * Runs TCADOffsetTool on lines, arcs and short chains whose offsets can be worked out by hand, and
 * checks the resulting geometry. A test sets distance and join in the constructor, calls
 * CalcOffset and reads the returned list through the AsLine, AsArc and Pieces helpers. Succeed and
 * DelCurvesCnt are read after the call because they describe the latest one, also when a tool is
 * used again. ChainMeasures works on a TGeCurve2Ds directly, without the tool. The diagnostics
 * test changes global state, the debug sink and ShowInfo, and has to put both back before later
 * tests run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "OffsetTestSupport.h"
#include "tests/support/ExpectFailure.h"
#include "tests/support/ExpectNear.h"
#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectNear;
constexpr double kPi = std::numbers::pi;

TEST(OffsetTool, LineMovesToTheRightOfTravelForPositiveDistances) {
    const TGeLine2D line({0, 0}, {10, 0});
    struct Case {
        double Distance;
        TPoint2D Start, End;
    };
    // Travel is along +X, so the right-hand side is -Y: distance 2 gives y = -2 and distance -2
    // gives y = 2. Checking start and end separately also proves that the offset keeps the
    // direction of travel.
    for (const Case& c : {Case{2.0, {0, -2}, {10, -2}}, Case{-2.0, {0, 2}, {10, 2}}}) {
        TCADOffsetTool off(c.Distance, 0.01, jtRound, 0.1, true);
        const auto result = off.CalcOffset(line);
        ASSERT_EQ(result->Count(), 1);
        const auto* offset = testing::AsLine(result->Item(0));
        ASSERT_NE(offset, nullptr);
        ExpectNear(offset->StartPoint(), c.Start);
        ExpectNear(offset->EndPoint(), c.End);
        EXPECT_TRUE(off.Succeed());
        EXPECT_EQ(off.DelCurvesCnt(), 0);
    }
}

TEST(OffsetTool, ArcAndCircleRadiiFollowSideAndSense) {
    // A single open arc honours the sign of the distance as a line does; a radius reaching 0 has no offset.
    struct Case {
        double Sweep;  // of an arc of radius 5 about the origin from angle 0
        double Distance;
        double Radius;  // -1: no result
        double StartAngle;
    };
    const double whole = 2.0 * kPi;
    // The right of a counter-clockwise arc is its outside, so 2 gives 5 + 2 = 7; for a clockwise
    // arc it is the inside, giving 5 - 2 = 3. The whole circle at -7 passes through its centre: 5
    // - 7 = -2 becomes radius 2 with the start turned by pi, where an open arc would have no
    // result.
    for (const Case& c : {Case{kPi / 2, 2.0, 7.0, 0.0}, Case{kPi / 2, -2.0, 3.0, 0.0}, Case{-kPi / 2, 2.0, 3.0, 0.0},
                          Case{-kPi / 2, -2.0, 7.0, 0.0}, Case{-kPi / 2, 5.0, -1, 0}, Case{-kPi / 2, 6.0, -1, 0},
                          Case{kPi / 2, -5.0, -1, 0}, Case{whole, 1.0, 6.0, 0.0}, Case{whole, -1.0, 4.0, 0.0},
                          Case{whole, -7.0, 2.0, kPi}}) {
        SCOPED_TRACE(::testing::Message() << "sweep " << c.Sweep << " distance " << c.Distance);
        const TGeCircularArc2D arc({0, 0}, 5.0, 0.0, c.Sweep);
        TCADOffsetTool off(c.Distance, 0.01, jtRound, 0.1, true);
        const auto result = off.CalcOffset(arc);
        // A vanished arc is an empty list and a count of 1, not a null result.
        if (c.Radius < 0) {
            EXPECT_TRUE(result->IsEmpty());
            EXPECT_EQ(off.DelCurvesCnt(), 1);
            continue;
        }
        ASSERT_EQ(result->Count(), 1);
        const auto* offset = testing::AsArc(result->Item(0));
        ASSERT_NE(offset, nullptr);
        EXPECT_NEAR(offset->GetRadius(), c.Radius, 1e-12);
        EXPECT_NEAR(offset->GetStartAngle(), c.StartAngle, 1e-12);
        // Compared exactly, since the sweep must be carried over unchanged, sign included, even
        // where the circle has turned through its centre.
        EXPECT_EQ(offset->GetSweepAngle(), c.Sweep);
        EXPECT_EQ(off.DelCurvesCnt(), 0);
    }
}

TEST(OffsetTool, DistanceRangeAndBadSettings) {
    const TGeLine2D line({0, 0}, {10, 0});
    // The largest 32-bit signed integer is the last distance accepted; 2147483648 is refused with
    // either sign, so the range is symmetric about 0.
    TCADOffsetTool largest(2147483647.0, 0.01, jtRound, 0.1, true);
    EXPECT_NE(largest.CalcOffset(line), nullptr);
    EXPECT_TRUE(largest.Succeed());
    for (const double beyond : {2147483648.0, -2147483648.0, std::numeric_limits<double>::infinity()}) {
        TCADOffsetTool off(beyond, 0.01, jtRound, 0.1, true);
        // A distance out of range constructs normally and is refused by CalcOffset with a null
        // pointer, unlike a curve that merely has no offset, which gives an empty list. Callers
        // have to tell the two apart.
        EXPECT_EQ(off.CalcOffset(line), nullptr);
        EXPECT_FALSE(off.Succeed());
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double Distance, SampleTol;
    };
    // These settings throw from the constructor, before any curve is seen. NaN needs its own cases
    // because it compares false with every limit.
    for (const Case& c : {Case{nan, 0.01}, Case{1.0, 0.0}, Case{1.0, -0.01}, Case{1.0, nan}}) {
        ExpectFailure<EParamError>([&] { TCADOffsetTool(c.Distance, c.SampleTol, jtRound, 0.1, true); },
                                   "[Error] TCADOffsetTool.Create: 参数错误");
    }
}

TEST(OffsetTool, UnsupportedCurvesFailWithTheirClassName) {
    TCADOffsetTool off(1.0, 0.01, jtRound, 0.1, true);
    const TGePolyline2D polyline(TDynPoints2D{{0, 0}, {1, 0}, {1, 1}});
    ExpectFailure<EAssertionFailed>([&] { (void)off.CalcOffset(polyline); }, "not Supported TGePolyline2D");
    TGePolyBezier2D bezier;
    bezier.AddBezier(TBezierSegment2D({0, 0}, {1, 1}, {2, 1}, {3, 0}));
    ExpectFailure<EAssertionFailed>([&] { (void)off.CalcOffset(bezier); }, "not Supported TGePolyBezier2D");
    // A composite piece of another kind fails too, and the input stays as it was.
    TGeCompositeCurve2D composite;
    composite.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(1, 0)));
    // The unsupported piece comes second, so the failure is met in a composite that begins with a
    // supported line.
    composite.AddCurve(polyline.CloneCurve());
    EXPECT_THROW((void)off.CalcOffset(composite), EAssertionFailed);
    EXPECT_EQ(composite.GetCurveCount(), 2);
}

TEST(OffsetTool, CurvesWithoutOffsetGiveAnEmptyList) {
    const TGeCompositeCurve2D empty;
    TGeCompositeCurve2D point;
    point.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(1, 1), TPoint2D(1, 1)));
    // Not of zero length, yet short enough to be dropped like the point above.
    const TGeLine2D shortLine({0, 0}, {5e-6, 0});
    for (const TGeCurve2D* curve : {static_cast<const TGeCurve2D*>(&empty), static_cast<const TGeCurve2D*>(&point),
                                    static_cast<const TGeCurve2D*>(&shortLine)}) {
        TCADOffsetTool off(1.0, 0.01, jtRound, 0.1, true);
        const auto result = off.CalcOffset(*curve);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->IsEmpty());
        EXPECT_EQ(off.DelCurvesCnt(), 1);
    }
}

TEST(OffsetTool, ZeroLengthPiecesAreSkippedAndNeighboursJoined) {
    TGeCompositeCurve2D chain;
    chain.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(10, 0)));
    chain.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(10, 0), TPoint2D(10, 0)));
    chain.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(10, 0), TPoint2D(10, 10)));
    // The negative distance moves to the left: the first line goes to y = 2 and the last to x = 8,
    // so they trim each other at (8, 2). A zero-length piece has no direction of its own from
    // which to take a corner.
    TCADOffsetTool off(-2.0, 0.01, jtRound, 0.1, true);
    const auto result = off.CalcOffset(chain);
    ASSERT_EQ(result->Count(), 1);
    const auto pieces = testing::Pieces(result->First());
    ASSERT_EQ(pieces.size(), 2u);
    ExpectNear(pieces[0]->EndPoint(), {8, 2}, 1e-9);
    ExpectNear(pieces[1]->StartPoint(), {8, 2}, 1e-9);
    EXPECT_TRUE(off.Succeed());
    EXPECT_EQ(chain.GetCurveCount(), 3);

    // A staircase with several vanishing pieces between the kept ones: every corner is still taken at its own
    // vertex, the inner one trimmed and the outer one rounded about (10, 10).
    TGeCompositeCurve2D stairs;
    // Repeated points make three of the six lines vanish, one at (10, 0) and two in a row at (10,
    // 10).
    const TPoint2D at[] = {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {10, 10}, {20, 10}};
    for (int k = 0; k + 1 < 7; ++k) stairs.AddCurve(std::make_unique<TGeLine2D>(at[k], at[k + 1]));
    const auto steps = off.CalcOffset(stairs);
    ASSERT_EQ(steps->Count(), 1);
    const auto stepPieces = testing::Pieces(steps->First());
    // Three kept lines and one arc: the path turns left at (10, 0), where the left offsets cross,
    // and right at (10, 10), where they part and the round join fills the gap.
    ASSERT_EQ(stepPieces.size(), 4u);
    ExpectNear(stepPieces[0]->StartPoint(), {0, 2}, 1e-9);
    ExpectNear(stepPieces[1]->StartPoint(), {8, 2}, 1e-9);
    const auto* round = testing::AsArc(stepPieces[2]);
    ASSERT_NE(round, nullptr);
    ExpectNear(round->GetCenter(), {10, 10}, 1e-9);
    ExpectNear(stepPieces[3]->EndPoint(), {20, 12}, 1e-9);
    EXPECT_EQ(stairs.GetCurveCount(), 6);
}

TEST(OffsetTool, EveryCallStartsAfresh) {
    // The first call fails at a concave corner whose offsets do not cross; the same tool then joins again.
    TCADOffsetTool off(-2.0, 0.01, jtRound, 0.1, true);
    // The offsets are y = 2 for x from 0 to 1, and x = -1, so they never meet. A chain is still
    // returned, and only Succeed reports the failed corner.
    const auto hook = testing::LineChain({{0, 0}, {1, 0}, {1, 10}}, false);
    EXPECT_EQ(off.CalcOffset(*hook)->Count(), 1);
    EXPECT_FALSE(off.Succeed());
    const auto corner = testing::LineChain({{0, 0}, {10, 0}, {10, 10}}, false);
    const auto result = off.CalcOffset(*corner);
    EXPECT_TRUE(off.Succeed());
    const auto pieces = testing::Pieces(result->First());
    ASSERT_EQ(pieces.size(), 2u);
    ExpectNear(pieces[0]->EndPoint(), {8, 2}, 1e-9);
    // An empty result is counted per call as well.
    TCADOffsetTool shrink(6.0, 0.01, jtRound, 0.1, true);
    // Clockwise with distance 6 the radius would be 5 - 6 = -1, so nothing is left.
    const TGeCircularArc2D cw({0, 0}, 5.0, 0.0, -1.0);
    EXPECT_TRUE(shrink.CalcOffset(cw)->IsEmpty());
    EXPECT_EQ(shrink.DelCurvesCnt(), 1);
    EXPECT_EQ(shrink.CalcOffset(TGeLine2D({0, 0}, {1, 0}))->Count(), 1);
    EXPECT_EQ(shrink.DelCurvesCnt(), 0);
}

TEST(OffsetTool, ChainMeasures) {
    TGeCurve2Ds chain;
    chain.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(10, 0)));
    chain.Add(std::make_unique<TGeCircularArc2D>(TPoint2D(10, 5), 5.0, -kPi / 2, kPi));
    chain.Add(std::make_unique<TGeLine2D>(TPoint2D(10, 10), TPoint2D(0, 10)));
    chain.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 10), TPoint2D(0, 0)));
    EXPECT_EQ(chain.ArcCount(), 1);
    // The outline is a 10 by 10 square with a half disc of radius 5 on its right side, hence 100 +
    // 12.5 pi. The arc is measured through chords, which is why the tolerance is wider than
    // elsewhere.
    EXPECT_NEAR(chain.CalcArea(1e-4), 100.0 + 12.5 * kPi, 1e-2);
    const TRect2D box = chain.GetBoundBox();
    // The rightmost point, 10 + 5, lies inside the arc and not at an end, so a box of end points
    // alone would stop at 10.
    EXPECT_NEAR(box.Right, 15.0, 1e-12);
    EXPECT_EQ(box.Top, 10.0);
    TDynPoints2D points;
    const int sampled = chain.GetSamplePoints(0.01, points);
    EXPECT_EQ(sampled, static_cast<int>(points.size()));
    EXPECT_EQ(points.front(), points.back());
    chain.ReverseDirection();
    EXPECT_NEAR(chain.CalcArea(1e-4), -(100.0 + 12.5 * kPi), 1e-2);
    // Reversal turns round both the order of the pieces and each piece: the last line, from (0,
    // 10) to (0, 0), is now first and runs upwards.
    ExpectNear(chain.First().StartPoint(), {0, 0});
    ExpectNear(chain.First().EndPoint(), {0, 10});
    EXPECT_EQ(TGeCurve2Ds().GetBoundBox(), TRect2D::FNull);
}

TEST(OffsetTool, DiagnosticsOnlyWhenAsked) {
    int texts = 0;
    SetDebugSink([&texts](std::string_view) { ++texts; });
    // The outline crosses itself at (5, 5) and so has two lobes, matching the two curves expected
    // with and without diagnostics.
    const auto bowTie = testing::LineChain({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true);
    const auto run = [&] {
        TCADOffsetTool off(-0.5, 0.01, jtRound, 0.1, true);
        return off.CalcOffset(*bowTie)->Count();
    };
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(texts, 0);
    ShowInfo = true;
    EXPECT_EQ(run(), 2);
    ShowInfo = false;
    // The sink holds a reference to the local `texts`, so it must be removed before this test
    // returns.
    SetDebugSink({});
    EXPECT_GT(texts, 0);
    EXPECT_GE(MaMethodTime, 0.0);
}

}  // namespace
}  // namespace vornalgo
