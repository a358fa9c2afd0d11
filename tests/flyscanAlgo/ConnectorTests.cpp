/*
 * Checks the geometry that joins one scan path to the next: the choice between a smooth
 * poly-Bezier and a four-point polyline, the limits of a single cubic, the validity of a turn, and
 * tangent lines between two circles. A connector is given by a leaving point and direction and an
 * arriving point and direction. ExpectSmoothConnector holds the contract for the smooth kind and
 * serves both the table of fixed cases and the random poses. The connector style is a global
 * setting, so it is changed only under a guard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "tests/support/ExpectFailure.h"
#include "tests/support/ExpectNear.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyscanSettings.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyscanTool.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectNear;

constexpr double kPi = std::numbers::pi;

// Restores a setting at the end of a test.
template <typename T>
class TSettingGuard {
public:
    // FSaved copies the old value before the body overwrites it. The setting is held by reference
    // and must outlive the guard.
    TSettingGuard(T& setting, T value) : FSetting(setting), FSaved(setting) { setting = value; }
    ~TSettingGuard() { FSetting = FSaved; }

private:
    T& FSetting;
    T FSaved;
};

// The poly-Bezier starts at ptOut along vecOut, ends at ptIn along vecIn, and its pieces join with one tangent.
void ExpectSmoothConnector(const TGePolyBezier2D& curve, const TPoint2D& ptOut, const TPoint2D& vecOut,
                           const TPoint2D& ptIn, const TPoint2D& vecIn) {
    // A fatal assertion leaves only this helper, but that is enough to keep the code below from
    // asking for piece -1 of an empty curve.
    ASSERT_GT(curve.GetBezierCount(), 0);
    ExpectNear(curve.StartPoint(), ptOut, 1e-9);
    ExpectNear(curve.EndPoint(), ptIn, 1e-9);
    ExpectNear(curve.GetBezier(0).TangentStart(), vecOut.Normal(), 1e-9);
    ExpectNear(curve.GetBezier(curve.GetBezierCount() - 1).TangentEnd(), vecIn.Normal(), 1e-9);
    // Checks position and tangent at each joint; a single piece has no joint and skips the loop.
    for (int i = 0; i + 1 < curve.GetBezierCount(); ++i) {
        ExpectNear(curve.GetBezier(i).P3, curve.GetBezier(i + 1).P0, 1e-9);
        ExpectNear(curve.GetBezier(i).TangentEnd(), curve.GetBezier(i + 1).TangentStart(), 1e-9);
    }
}

TEST(FlyscanTool, PicksTheConnectorKind) {
    struct Case {
        const char* Name;
        TPoint2D PtOut, VecOut, PtIn, VecIn;
        int ConnectStyle;
        int BezierCount;  // 0: the four-point polyline
    };
    // The style matters for the hairpin, which becomes a polyline under style 1, while the gentle
    // case stays one cubic under both. Arriving in the same direction just 0.2 beside the start
    // gives a polyline even under style 0.
    const Case cases[] = {
        {"gentle", {0, 0}, {1, 0}, {3, 1}, {1, 0}, 0, 1},
        {"hairpin", {0, 0}, {1, 0}, {0, 0.05}, {-1, 0}, 0, 4},
        {"hairpin, polyline style", {0, 0}, {1, 0}, {0, 0.05}, {-1, 0}, 1, 0},
        {"gentle, polyline style", {0, 0}, {1, 0}, {3, 1}, {1, 0}, 1, 1},
        {"wide U-turn", {0, 0}, {1, 0}, {0, 3}, {-1, 0}, 0, 3},
        {"too sharp: arriving beside the start", {0, 0}, {1, 0}, {0, 0.2}, {1, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Lives for one pass of the loop, so each case starts from the original style.
        TSettingGuard style(flyscanAlgo::ConnectStyle, c.ConnectStyle);
        const std::unique_ptr<TGeCurve2D> curve = TFlyscanTool::CreateConnectCurve(c.PtOut, c.VecOut, c.PtIn, c.VecIn);
        if (c.BezierCount == 0) {
            const auto* polyline = dynamic_cast<const TGePolyline2D*>(curve.get());
            ASSERT_NE(polyline, nullptr);
            // The inner points lie half a unit along each direction. For the hairpin that gives
            // (0, 0), (0.5, 0), (0.5, 0.05) and (0, 0.05), since subtracting half of (-1, 0) moves
            // the third point to the right.
            const TDynPoints2D expected{c.PtOut, c.PtOut + c.VecOut * 0.5, c.PtIn - c.VecIn * 0.5, c.PtIn};
            EXPECT_EQ(polyline->Points(), expected);
        } else {
            const auto* bezier = dynamic_cast<const TGePolyBezier2D*>(curve.get());
            ASSERT_NE(bezier, nullptr);
            EXPECT_EQ(bezier->GetBezierCount(), c.BezierCount);
            ExpectSmoothConnector(*bezier, c.PtOut, c.VecOut, c.PtIn, c.VecIn);
        }
    }
}

TEST(FlyscanTool, HairpinLoopStepsAside) {
    const auto curve = TFlyscanTool::CreateTriBezierConnect({0, 0}, {1, 0}, {0, 0.05}, {-1, 0});
    ASSERT_EQ(curve->GetBezierCount(), 4);
    // Lead-out, the loop to the left of travel, the main cubic, the lead-in.
    ExpectNear(curve->GetBezier(0).P3, {0.5, 0});
    // The loop ends one unit ahead of the lead-out and 0.525 to its left, which makes room for the
    // turn that a gap of 0.05 does not offer.
    ExpectNear(curve->GetBezier(1).P3, {1.5, 0.525});
    ExpectNear(curve->GetBezier(3).P0, {0.5, 0.05});
    // Without the loop the straight continuation too gets one.
    EXPECT_EQ(TFlyscanTool::CreateTriBezierConnect({0, 0}, {1, 0}, {4, 0}, {1, 0})->GetBezierCount(), 4);
    // With the end 3 units aside the turn has room enough, so the loop is dropped and three pieces
    // remain.
    EXPECT_EQ(TFlyscanTool::CreateTriBezierConnect({0, 0}, {1, 0}, {0, 3}, {-1, 0})->GetBezierCount(), 3);
    EXPECT_GT(curve->GetBoundBox().Top, 0.5);
}

TEST(FlyscanTool, SmoothCubicLimits) {
    TBezierSegment2D cubic;
    // Direction and chord agree here, so the distance alone decides: 0.29 is too short for a cubic
    // and 0.3 is accepted.
    EXPECT_FALSE(TFlyscanTool::GetSmoothBezierSeg({0, 0}, {1, 0}, {0.29, 0}, {1, 0}, cubic));
    EXPECT_TRUE(TFlyscanTool::GetSmoothBezierSeg({0, 0}, {1, 0}, {0.3, 0}, {1, 0}, cubic));
    // The chord turns 60 degrees from both directions: just inside the limit; 61 degrees is outside.
    for (const auto& [degrees, fits] : {std::pair{60.0, true}, std::pair{61.0, false}}) {
        const double angle = degrees * kPi / 180.0;
        // The chord lies at the angle and the arrival direction at twice the angle, so both ends
        // deviate from the chord equally: for 60 degrees the directions are 0, 60 and 120.
        const TPoint2D target = DcsX.RotateBy(angle) * 4.0;
        EXPECT_EQ(TFlyscanTool::GetSmoothBezierSeg({0, 0}, {1, 0}, target, DcsX.RotateBy(2 * angle), cubic), fits)
            << degrees;
    }
}

TEST(FlyscanTool, ConnectorsMeetRandomPosesSmoothly) {
    std::mt19937_64 random(27);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
    int beziers = 0;
    for (int i = 0; i < 2000; ++i) {
        const TPoint2D ptOut(coordinate(random), coordinate(random));
        const TPoint2D ptIn(coordinate(random), coordinate(random));
        const TPoint2D vecOut = DcsX.RotateBy(angle(random));
        // Every fourth pose is an exact reversal, the hardest turn, which independent random
        // angles would practically never produce.
        const TPoint2D vecIn = i % 4 == 0 ? -vecOut : DcsX.RotateBy(angle(random));
        const auto curve = TFlyscanTool::CreateConnectCurve(ptOut, vecOut, ptIn, vecIn);
        if (const auto* bezier = dynamic_cast<const TGePolyBezier2D*>(curve.get())) {
            SCOPED_TRACE(i);
            ExpectSmoothConnector(*bezier, ptOut, vecOut, ptIn, vecIn);
            ++beziers;
        }
        // Called directly, the multi-piece connector has to be smooth for every pose, including
        // those where the chooser above returned a polyline.
        const auto tri = TFlyscanTool::CreateTriBezierConnect(ptOut, vecOut, ptIn, vecIn);
        ExpectSmoothConnector(*tri, ptOut, vecOut, ptIn, vecIn);
    }
    // Polylines are passed over without a check, so this makes sure that enough smooth curves were
    // really tested.
    EXPECT_GT(beziers, 500);
}

TEST(FlyscanTool, AngleCamValid) {
    struct Case {
        const char* Name;
        TPoint2D Next;  // the turn is at (1, 0), coming from (0, 0)
        bool Valid;
    };
    // The turn is measured between the two legs: for {2, 0.9} the second leg is (1, 0.9), and
    // atan(0.9) gives 0.73 rad. The size alone does not decide, as the direction of the legs also
    // sets how much is allowed.
    const Case cases[] = {
        {"straight on", {2, 0}, true},
        {"0.73 rad, both legs along X", {2, 0.9}, true},
        {"1.01 rad, the second leg along Y", {1.5, 0.8}, false},
        {"0.785 rad, the second leg diagonal", {1.9, 0.9}, false},
        {"0.46 rad, both legs along X", {1.9, 0.45}, true},
        {"reversal", {0, 0.2}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(TFlyscanTool::AngleCamValid({0, 0}, {1, 0}, c.Next), c.Valid) << c.Name;
    // Both legs along Y: the wider limit again.
    EXPECT_TRUE(TFlyscanTool::AngleCamValid({0, 0}, {0, 1}, {0.6, 2}));  // 0.54 rad
    // The second leg (0.85, 0.5) leans towards X while the first runs along Y, the mirror image of
    // the refused 1.01 rad case.
    EXPECT_FALSE(TFlyscanTool::AngleCamValid({0, 0}, {0, 1}, {0.85, 1.5}));  // 1.04 rad
}

TEST(FlyscanTool, TangentLines) {
    double firstAngle = 0.0;
    double secondAngle = 0.0;
    // Equal radii, equal flags: parallel to the centre line.
    const TLine2D outer =
        TFlyscanTool::CalcTangentLine({{0, 0}, 1.0, false}, {{5, 0}, 1.0, false}, firstAngle, secondAngle);
    // The absolute value leaves open on which side of the centres the line runs; the next check
    // makes it parallel to them.
    EXPECT_NEAR(std::fabs(outer.StartPoint.Y), 1.0, 1e-12);
    EXPECT_NEAR(outer.StartPoint.Y, outer.EndPoint.Y, 1e-12);
    EXPECT_EQ(firstAngle, secondAngle);

    struct Case {
        TCircle2D First, Second;
    };
    // Equal flags ask for an outer tangent, with both circles on one side of the line, and
    // opposite flags for an inner one that crosses between them.
    const Case cases[] = {
        {{{0, 0}, 1.0, false}, {{6, 1}, 2.0, true}},  {{{0, 0}, 1.0, true}, {{6, 1}, 2.0, false}},
        {{{0, 0}, 3.0, true}, {{6, 1}, 1.0, true}},   {{{0, 0}, 1.0, false}, {{-4, 3}, 2.5, false}},
    };
    for (const Case& c : cases) {
        const TLine2D tangent = TFlyscanTool::CalcTangentLine(c.First, c.Second, firstAngle, secondAngle);
        // Each end lies on its circle, and the line touches both: the centres lie at their radius from it.
        EXPECT_NEAR(tangent.StartPoint.DistanceTo(c.First.Center), c.First.Radius, 1e-9);
        EXPECT_NEAR(tangent.EndPoint.DistanceTo(c.Second.Center), c.Second.Radius, 1e-9);
        // With a unit vector the cross product is the distance of a centre from the line, and its
        // sign, dropped below, is the side.
        const TPoint2D along = tangent.GetDirection().Normal();
        EXPECT_NEAR(std::fabs(along.CrossMul(c.First.Center - tangent.StartPoint)), c.First.Radius, 1e-9);
        EXPECT_NEAR(std::fabs(along.CrossMul(c.Second.Center - tangent.StartPoint)), c.Second.Radius, 1e-9);
    }

    // One circle inside the other (equal flags) has no tangent: no NaN line, a clear failure.
    const Case refused[] = {
        {{{0, 0}, 5.0, true}, {{1, 0}, 1.0, true}},    // radius difference above the distance
        {{{0, 0}, 1.0, false}, {{1, 0}, 5.0, false}},  // the same the other way round (r < -d)
        {{{0, 0}, 1.0, false}, {{1, 0}, 1.0, true}},   // overlapping: no inner tangent
        {{{0, 0}, 1.0, false}, {{0, 0.00005}, 1.0, false}},
    };
    // In the third row the radii add up to 2 and exceed the distance of 1. In the last the radii
    // are equal and would allow a tangent, but the centres nearly coincide and give no usable
    // direction.
    for (const Case& c : refused)
        ExpectFailure<Exception>([&] { (void)TFlyscanTool::CalcTangentLine(c.First, c.Second, firstAngle, secondAngle); },
                                 "Connect calculate tangent");
}

TEST(FlyscanTool, PolylineOfACurve) {
    const TGeCircularArc2D arc({0, 0}, 10.0, 0.0, kPi);
    const TVPolyline2D polyline = TFlyscanTool::GetPolyline2D(arc, 0.1);
    // A bare chord would also meet both end points, so the count shows that the half circle was
    // really divided.
    ASSERT_GT(polyline.Count(), 3);
    ExpectNear(polyline[0], {10, 0}, 1e-12);
    ExpectNear(polyline[polyline.Count() - 1], {-10, 0}, 1e-9);
}

}  // namespace
}  // namespace vornalgo
