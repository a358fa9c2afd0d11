/*
 * Pins down the geometry of circles and arcs with values small enough to work out by hand. The
 * circle tests cover the integer codes that classify lines, points and other circles; the arc
 * tests start from the constructors and move on to angles, boxes, parameters and splitting. An arc
 * is held as centre, start point, end point and a direction flag, so angles and sweep follow from
 * the points, and equal ends read as a full circle. Many cases sit just inside and just outside a
 * tolerance of 1e-6, so a changed tolerance or comparison shows up here. Refused input is matched
 * by exception type and message text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/lines/VCircle2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;

// Reorders the edges: the rectangle constructor takes top, left, bottom, right, so Box(-2, -1, 4,
// 5) becomes TVRect2D(5, -2, -1, 4).
TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }

// The tolerance is absolute and applies to each coordinate separately; the default of 1e-12 suits
// coordinates around 1. A NaN coordinate fails the check, because no comparison with NaN holds.
void ExpectNear(const TPoint2D& actual, const TPoint2D& expected, double tol = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

void ExpectBoxNear(const TVRect2D& actual, const TVRect2D& expected, double tol = 1e-12) {
    EXPECT_NEAR(actual.Left, expected.Left, tol);
    EXPECT_NEAR(actual.Right, expected.Right, tol);
    EXPECT_NEAR(actual.Bottom, expected.Bottom, tol);
    EXPECT_NEAR(actual.Top, expected.Top, tol);
}

TEST(VCircle2D, BoxAndPoints) {
    const TVCircle2D circle({1, 2}, 3);
    EXPECT_EQ(circle.Boundbox(), Box(-2, -1, 4, 5));
    // The parameter counts whole turns from angle 0 counter-clockwise: 0.25 is a quarter turn,
    // which gives (1, 2 + 3). The radian form at pi gives (1 - 3, 2).
    ExpectNear(circle.CalcPointByParam(0.25), {1, 5});
    ExpectNear(circle.CalcPointByRadian(kPi), {-2, 2});
}

TEST(VCircle2D, RelationsWithLinesAndSegments) {
    const TVCircle2D circle({0, 0}, 1);
    // The result is the number of common points. The line counts as infinite: its defining points
    // at x = 5 and 6 lie outside the circle, and only the height matters. Height 1 + 5e-7 is
    // within 1e-6 of the radius and is a tangent, not a miss.
    EXPECT_EQ(circle.RelationWithLine(TVLine2D({5, 2}, {6, 2})), 0);
    EXPECT_EQ(circle.RelationWithLine(TVLine2D({5, 1 + 5e-7}, {6, 1 + 5e-7})), 1);
    EXPECT_EQ(circle.RelationWithLine(TVLine2D({5, 0.5}, {6, 0.5})), 2);

    struct TCase {
        const char* Name;
        TVLine2D Segment;
        int Expected;
    };
    // A segment end on the circle counts only if the segment goes inside from there: the chord
    // counts both ends, while the segment from (1, 0) to (3, 0) counts none. A tangent point
    // counts only if it lies within the segment, which separates the two tangent cases.
    const TCase cases[] = {
        {"starts on the circle and leads away", {{1, 0}, {3, 0}}, 0},
        {"a chord", {{-1, 0}, {1, 0}}, 2},
        {"strictly inside", {{-0.5, 0}, {0.5, 0.1}}, 0},
        {"one end inside, the other on the circle", {{0, 0}, {0, 1}}, 1},
        {"one end inside, the other outside", {{0, 0}, {3, 0}}, 1},
        {"passes through", {{-3, 0.2}, {3, 0.2}}, 2},
        {"on the line through the circle but beside it", {{2, 0.2}, {3, 0.2}}, 0},
        {"tangent at its middle", {{-1, 1}, {1, 1}}, 1},
        {"tangent line, foot beyond the segment", {{1, 1}, {2, 1}}, 0},
        {"misses", {{-1, 2}, {1, 2}}, 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(circle.RelationWithSegLine(c.Segment), c.Expected) << c.Name;
}

TEST(VCircle2D, RelationsWithPointsAndCircles) {
    const TVCircle2D circle({0, 0}, 2);
    // The codes are 0 inside, 1 on the circle, 2 outside. A distance 5e-7 beyond the radius still
    // counts as on the circle, 2e-6 does not.
    EXPECT_EQ(circle.RelationWithPoint({2 + 5e-7, 0}), 1);
    EXPECT_EQ(circle.RelationWithPoint({2 + 2e-6, 0}), 2);
    EXPECT_EQ(circle.RelationWithPoint({0, -2.5}), 2);
    EXPECT_EQ(circle.RelationWithPoint({1.5, 1.5}), 2);  // both coordinates within the radius, the point beyond it
    EXPECT_EQ(circle.RelationWithPoint({1, 1}), 0);

    struct TCase {
        const char* Name;
        TVCircle2D Other;
        int Expected;
    };
    // With radii 2 and 1 the code follows from the centre distance d compared with 2 - 1 and 2 +
    // 1: d = 0.5 gives 1, d = 1 gives 2, d = 2 gives 3, d = 3 gives 4 and d = 4 gives 5. Code 0
    // needs equal centres and radii, here with the radii 5e-7 apart.
    const TCase cases[] = {
        {"the same circle", {{0, 0}, 2 + 5e-7}, 0},
        {"concentric", {{0, 0}, 1}, 1},
        {"inside, apart", {{0.5, 0}, 1}, 1},
        {"touching from inside", {{1, 0}, 1}, 2},
        {"two crossings", {{2, 0}, 1}, 3},
        {"touching from outside", {{3, 0}, 1}, 4},
        {"apart", {{4, 0}, 1}, 5},
    };
    for (const TCase& c : cases) EXPECT_EQ(circle.RelationWithCircle(c.Other), c.Expected) << c.Name;
}

TEST(VCircle2D, CrossingsWithCircles) {
    const TVCircle2D circle({0, 0}, 1);
    TPoint2D p1(9, 9);
    TPoint2D p2(9, 9);
    // Unit circles one apart cross halfway between the centres, at x = 0.5 and y = +-sqrt(1 -
    // 0.25). On this circle these points have the angles pi/3 and 5*pi/3, which fixes the order of
    // p1 and p2.
    ASSERT_EQ(circle.CrossWithCircle(TVCircle2D({1, 0}, 1), p1, p2), 2);
    ExpectNear(p1, {0.5, std::sqrt(0.75)});  // ascending angle on this circle
    ExpectNear(p2, {0.5, -std::sqrt(0.75)});
    ASSERT_EQ(circle.CrossWithCircle(TVCircle2D({2, 0}, 1), p1, p2), 1);
    ExpectNear(p1, {1, 0});
    // Both outputs get a marker value again so that the next checks can show they are left alone.
    // For coinciding circles the result 3 is a code, not a number of points, and p1 and p2 must
    // not be read.
    p1 = p2 = TPoint2D(9, 9);
    EXPECT_EQ(circle.CrossWithCircle(TVCircle2D({0, 0}, 1), p1, p2), 3);
    EXPECT_EQ(p1, TPoint2D(9, 9));
    EXPECT_EQ(p2, TPoint2D(9, 9));
    EXPECT_EQ(circle.CrossWithCircle(TVCircle2D({5, 0}, 1), p1, p2), 0);
}

TEST(VArc2D, CentreRadiusAndAnglesConstructor) {
    // The last argument is the signed sweep, not the end angle. From angle 0 on radius 2 the start
    // is (1 + 2, 1), and a quarter turn on, the end is (1, 1 + 2).
    const TVArc2D quarter({1, 1}, 2, 0, kPi / 2);
    ExpectNear(quarter.StartPoint, {3, 1});
    ExpectNear(quarter.EndPoint, {1, 3});
    EXPECT_FALSE(quarter.IsClockwise);

    const TVArc2D zeroSweep({0, 0}, 1, kPi / 3, 0);  // a clockwise full circle
    EXPECT_TRUE(zeroSweep.IsClockwise);
    EXPECT_TRUE(zeroSweep.IsCircle());
    EXPECT_EQ(zeroSweep.AngleRange(), -kTwoPi);
    // A positive sweep of a whole turn or more becomes exactly one counter-clockwise turn, so 3*pi
    // gives a full circle and not a half. Negative sweeps behave differently: below, -2.5*pi loses
    // a whole turn and leaves -pi/2.
    for (const double sweep : {kTwoPi, 3 * kPi}) {
        const TVArc2D full({0, 0}, 1, 1.0, sweep);
        EXPECT_FALSE(full.IsClockwise);
        EXPECT_EQ(full.StartPoint, full.EndPoint);
        EXPECT_EQ(full.AngleRange(), kTwoPi);
    }
    const TVArc2D minusTurn({0, 0}, 1, 1.0, -kTwoPi);
    EXPECT_TRUE(minusTurn.IsCircle());
    EXPECT_TRUE(minusTurn.IsClockwise);

    const TVArc2D wrapped({0, 0}, 1, 0, -2.5 * kPi);  // a turn and a quarter clockwise: ends a quarter below
    EXPECT_TRUE(wrapped.IsClockwise);
    ExpectNear(wrapped.EndPoint, {0, -1});
    EXPECT_NEAR(wrapped.AngleRange(), -kPi / 2, 1e-12);
}

// A NaN coordinate, radius or angle gives no arc or circle points: refused, not passed on as NaN points.
TEST(VArc2D, NaNInputIsRefused) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Each constructor form must fail with this one message, whichever argument is bad, so the
    // cases below put the NaN or infinity into one argument at a time.
    const auto refusedArc = [](auto make) { ExpectFailure<Exception>(make, "[Error] TVArc2D.Create: 参数错误"); };
    refusedArc([&] { TVArc2D({0, 0}, nan, 0, 1); });
    refusedArc([&] { TVArc2D({nan, 0}, 1, 0, 1); });
    refusedArc([&] { TVArc2D({0, 0}, 1, nan, 1); });
    refusedArc([&] { TVArc2D({0, 0}, 1, 0, nan); });
    refusedArc([&] { TVArc2D({0, 0}, 1, 0, -inf); });
    refusedArc([&] { TVArc2D({0, 0}, inf, 0, 1); });
    refusedArc([&] { TVArc2D({nan, 0}, {1, 0}, 2.0, false, false); });
    refusedArc([&] { TVArc2D(TVLine2D({0, 0}, {1, nan}), 2.0, false, false); });
    // Plus infinity is a sweep of at least a whole turn and therefore gives a full circle. Minus
    // infinity is refused above, since taking whole turns off it leaves no angle.
    EXPECT_TRUE(TVArc2D({0, 0}, 1, 0, inf).IsCircle());

    // Building these circles must succeed, because it happens outside the failure check. The
    // refusal belongs to the methods that use the values, and both sampling modes have to make it.
    for (const TVCircle2D& circle : {TVCircle2D({0, 0}, nan), TVCircle2D({nan, 0}, 1), TVCircle2D({0, 0}, inf)}) {
        for (const int mode : {0, 1})
            ExpectFailure<EParamError>([&] { (void)circle.SampleToPolyline(mode, 0.25, 0); },
                                       "[Error] TVCircle2D.SampleToPolyline: 参数错误");
        ExpectFailure<EParamError>([&] { (void)circle.RelationWithPoint({0, 0}); }, "[Error] TVCircle2D.RelationWithPoint: 参数错误");
    }
    ExpectFailure<EParamError>([&] { (void)TVCircle2D({0, 0}, 1).RelationWithPoint({nan, 0}); },
                               "[Error] TVCircle2D.RelationWithPoint: 参数错误");
    // The form with centre, start and end accepts a NaN end as well; here the error is raised only
    // when the arc is sampled.
    const TVArc2D nanEnd({0, 0}, {1, 0}, {0, nan}, false);
    ExpectFailure<EParamError>([&] { (void)nanEnd.SampleToPolyline(1, 0.25); }, "[Error] TVArc2D.SampleToPolyline: 参数错误");
}

TEST(VArc2D, BulgeConstructor) {
    // The bulge is the tangent of a quarter of the sweep, and its sign is the direction. A quarter
    // turn gives tan(pi/8), and the opposite sign moves the centre across the chord from (0, 0) to
    // (1, 1). Bulge 1 is tan(pi/4), a half circle with its centre on the chord.
    const TVArc2D quarter({1, 0}, {0, 1}, std::tan(kPi / 8));
    ExpectNear(quarter.Center, {0, 0});
    EXPECT_FALSE(quarter.IsClockwise);
    const TVArc2D clockwise({1, 0}, {0, 1}, -std::tan(kPi / 8));
    ExpectNear(clockwise.Center, {1, 1});
    EXPECT_TRUE(clockwise.IsClockwise);
    const TVArc2D half({0, 0}, {2, 0}, 1.0);
    ExpectNear(half.Center, {1, 0});
    EXPECT_NEAR(half.AngleRange(), kPi, 1e-12);
    // The bulge comes back, for short and long arcs either way round.
    for (const double bulge : {0.001, 0.3, 1.0, 2.5, 40.0, -0.7, -1.0, -3.0}) {
        const TVArc2D arc({2, 1}, {-1, 5}, bulge);
        // The tolerance scales with the bulge because the values run from 0.001 to 40. Magnitudes
        // above 1 are arcs longer than a half circle: 2.5 stands for a sweep of 4*atan(2.5), about
        // 4.76 radians.
        EXPECT_NEAR(arc.Bulge(), bulge, 1e-9 * std::fabs(bulge)) << bulge;
        EXPECT_NEAR(arc.Center.DistanceTo(arc.EndPoint), arc.Radius(), 1e-9);
    }
}

TEST(VArc2D, BulgeConstructorRefusesInputWithoutACentre) {
    const std::string message = "[Error] TVArc2D.Create: 参数错误";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct TCase {
        const char* Name;
        TPoint2D Start, End;
        double Bulge;
    };
    // Equal ends leave the direction of the chord open, and bulge 0 is a straight line, so neither
    // has a centre. In the overflow case the radius chord*(1 + b*b)/(4*b) is about 1e6/4e-310 =
    // 2.5e315, more than a double can hold.
    const TCase cases[] = {
        {"equal ends", {1, 1}, {1, 1}, 0.5},
        {"equal ends within 1e-6, a tiny bulge", {1, 1}, {1 + 5e-7, 1}, 1e-9},
        {"equal ends, bulge 0", {1, 1}, {1, 1}, 0.0},
        {"bulge 0", {0, 0}, {1, 0}, 0.0},
        {"NaN bulge", {0, 0}, {1, 0}, nan},
        {"radius overflows", {0, 0}, {1e6, 0}, 1e-310},
        {"infinite bulge", {0, 0}, {1, 0}, std::numeric_limits<double>::infinity()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectFailure<Exception>([&] { (void)TVArc2D(c.Start, c.End, c.Bulge); }, message);
    }
}

TEST(VArc2D, EndsAndRadiusConstructors) {
    const double r = 1.0;
    // The flags are clockwise, then large arc. Two unit circles pass through (1, 0) and (0, 1),
    // with centres (0, 0) and (1, 1). Equal flags pick the first and different flags the second,
    // so the four combinations give four different arcs on the same ends.
    const TVArc2D shortCcw({1, 0}, {0, 1}, r, false, false);
    ExpectNear(shortCcw.Center, {0, 0});
    EXPECT_NEAR(shortCcw.AngleRange(), kPi / 2, 1e-12);
    const TVArc2D longCw({1, 0}, {0, 1}, r, true, true);
    ExpectNear(longCw.Center, {0, 0});
    EXPECT_NEAR(longCw.AngleRange(), -1.5 * kPi, 1e-12);
    const TVArc2D longCcw({1, 0}, {0, 1}, r, false, true);
    ExpectNear(longCcw.Center, {1, 1});
    EXPECT_NEAR(longCcw.AngleRange(), 1.5 * kPi, 1e-12);
    const TVArc2D shortCw({1, 0}, {0, 1}, r, true, false);
    ExpectNear(shortCw.Center, {1, 1});
    EXPECT_NEAR(shortCw.AngleRange(), -kPi / 2, 1e-12);

    // The same arcs on a line.
    const TVLine2D chord({1, 0}, {0, 1});
    ExpectNear(TVArc2D(chord, r, false, false).Center, {0, 0});
    ExpectNear(TVArc2D(chord, r, true, true).Center, {0, 0});
    ExpectNear(TVArc2D(chord, r, false, true).Center, {1, 1});
    EXPECT_TRUE(TVArc2D(chord, r, true, false).IsClockwise);

    // A radius up to 1e-6 below half the chord gives the half circle, whatever the large-arc flag.
    const TVLine2D diameter({0, 0}, {2, 0});
    for (const bool large : {false, true}) {
        EXPECT_EQ(TVArc2D(diameter, 1 - 5e-7, false, large).Center, TPoint2D(1, 0));
        ExpectNear(TVArc2D({0, 0}, {2, 0}, 1 - 5e-7, false, large).Center, {1, 0});
        ExpectNear(TVArc2D({0, 0}, {2, 0}, 1.0, true, large).Center, {1, 0});
    }
    // A radius 2e-6 below half the chord is outside the tolerance. The form taking a line and the
    // form taking two points report this with different exception types and texts, so each is
    // checked on its own.
    ExpectFailure<Exception>([&] { (void)TVArc2D(diameter, 1 - 2e-6, false, false); },
                             "[Error]TVArc2D.Create: 不存在此参数对应的圆");
    ExpectFailure<EAssertionFailed>([] { (void)TVArc2D({0, 0}, {2, 0}, 1 - 2e-6, false, false); },
                                    "[Error] TVArc2D.Create: 直径 < 弦长。");
    // A radius that is no number has no circle; it used to give a NaN centre.
    for (const double radius : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        ExpectFailure<Exception>([&] { (void)TVArc2D({0, 0}, {2, 0}, radius, false, false); }, "[Error] TVArc2D.Create: 参数错误");
        ExpectFailure<Exception>([&] { (void)TVArc2D(diameter, radius, false, false); }, "[Error] TVArc2D.Create: 参数错误");
    }
}

TEST(VArc2D, HalfCircleFromRoundedRadiusIsNotRefused) {
    // Ends whose half chord, squared coordinate by coordinate, exceeds the square of the radius computed from
    // it: the discriminant comes out just below 0.
    int negative = 0;
    for (int i = 1; i <= 200; ++i) {
        const TPoint2D start(0.1 * i, 0.3);
        const TPoint2D end(0.7 + 0.013 * i, 1.9 - 0.01 * i);
        const TPoint2D half = (end - start) / 2;
        const double radius = half.Mag();
        // Keeps only the inputs where rounding really pushes the discriminant below 0. It repeats
        // the subtraction in the order radius squared, X, Y, because another order could round
        // differently.
        if (!(radius * radius - half.X * half.X - half.Y * half.Y < 0)) continue;
        ++negative;
        const TVArc2D arc(start, end, radius, true, false);
        ExpectNear(arc.Center, (start + end) / 2, 1e-12);
        EXPECT_NEAR(std::fabs(arc.AngleRange()), kPi, 1e-7);
    }
    // Guards against an empty test: if no input produced a negative discriminant, the loop would
    // have checked nothing and still passed.
    EXPECT_GT(negative, 0);
}

TEST(VArc2D, QuarterArcMeasures) {
    const TVArc2D quarter({0, 0}, {1, 0}, {0, 1}, false);
    EXPECT_EQ(quarter.Radius(), 1.0);
    EXPECT_NEAR(quarter.AngleRange(), kPi / 2, 1e-15);
    EXPECT_NEAR(quarter.Bulge(), std::tan(kPi / 8), 1e-15);
    EXPECT_NEAR(quarter.Length(), kPi / 2, 1e-15);
    ExpectBoxNear(quarter.BoundBox(), Box(0, 0, 1, 1));
    // Reversing swaps the ends and flips the direction, so the same points are covered: the sweep
    // and the bulge change sign while the box stays as it was.
    const TVArc2D reversed = quarter.Reverse();
    EXPECT_EQ(reversed, TVArc2D({0, 0}, {0, 1}, {1, 0}, true));
    EXPECT_NEAR(reversed.AngleRange(), -kPi / 2, 1e-15);
    EXPECT_NEAR(reversed.Bulge(), -std::tan(kPi / 8), 1e-15);
    ExpectBoxNear(reversed.BoundBox(), Box(0, 0, 1, 1));
    EXPECT_EQ(quarter.StartAngle(), 0.0);
    EXPECT_NEAR(quarter.EndAngle(), kPi / 2, 1e-15);

    // The package stores a start angle and a signed sweep, not two angles.
    const TArc2D package = quarter.ToArc2D();
    EXPECT_EQ(package.Radius, 1.0);
    EXPECT_EQ(package.StartAngle, 0.0);
    EXPECT_NEAR(package.SweepAngle, kPi / 2, 1e-15);
    EXPECT_EQ(quarter.Translate({1, 2}), TVArc2D({1, 2}, {2, 2}, {1, 3}, false));
    const TVArc2D turned = quarter.Rotate(kPi / 2);
    ExpectNear(turned.StartPoint, {0, 1}, 1e-15);
    ExpectNear(turned.EndPoint, {-1, 0}, 1e-15);
    EXPECT_FALSE(turned.IsClockwise);
}

TEST(VArc2D, FullCircleMeasures) {
    for (const bool clockwise : {false, true}) {
        // Without an end point the arc is a full circle from the given start, here of radius 2.
        // Its length 2*2*pi is positive in both directions. The bulge would be tan(pi/2), so a
        // finite +-1.7e308 takes its place and only its sign carries information.
        const TVArc2D circle({1, 1}, {3, 1}, clockwise);
        EXPECT_TRUE(circle.IsCircle());
        EXPECT_EQ(circle.AngleRange(), clockwise ? -kTwoPi : kTwoPi);
        EXPECT_EQ(circle.Length(), 2 * kTwoPi);
        EXPECT_EQ(circle.Bulge(), clockwise ? -1.7e308 : 1.7e308);
        EXPECT_EQ(circle.BoundBox(), Box(-1, -1, 3, 3));
        for (const double angle : {0.0, 1.0, 3.0, 5.5}) EXPECT_TRUE(circle.IsPointOn(circle.CalcPointByRadian(angle), 1e-9));
    }
    // Ends within 1e-6 also make a full circle.
    EXPECT_TRUE(TVArc2D({0, 0}, {1, 0}, {1, 5e-7}, false).IsCircle());
}

TEST(VArc2D, BoxesOfArcsThroughTheAxisAngles) {
    // Counter-clockwise from 3*pi/2 through 0 to pi/2: only the right side reaches the circle.
    const TVArc2D throughZero({0, 0}, {0, -1}, {0, 1}, false);
    ExpectBoxNear(throughZero.BoundBox(), Box(0, -1, 1, 1));
    ExpectBoxNear(throughZero.Reverse().Reverse().BoundBox(), Box(0, -1, 1, 1));
    // Its clockwise twin passes pi instead.
    ExpectBoxNear(TVArc2D({0, 0}, {0, -1}, {0, 1}, true).BoundBox(), Box(-1, -1, 0, 1));
    // From 45 degrees to 135 degrees: the top only.
    const double s = std::sqrt(0.5);
    // The ends lie at height s and the arc passes the top, so the box runs from s up to 1 and is
    // no wider than the ends.
    ExpectBoxNear(TVArc2D({0, 0}, {s, s}, {-s, s}, false).BoundBox(), Box(-s, s, s, 1));
    // Nearly a whole turn, the end angle within 1e-6 of the start angle: the circle's box.
    const TPoint2D start = TPoint2D(10, 0).RotateBy(1.0);
    // On radius 10 a gap of 5e-7 radians is 5e-6 long. The ends are thus too far apart to count as
    // equal although their angles agree within 1e-6, and a box taken from the angles alone could
    // mistake the whole turn for no sweep.
    const TVArc2D nearlyFull({0, 0}, start, start.RotateBy(-5e-7), false);
    ASSERT_FALSE(nearlyFull.IsCircle());
    ASSERT_GT(nearlyFull.AngleRange(), 6.28);
    EXPECT_EQ(nearlyFull.BoundBox(), Box(-10, -10, 10, 10));
    // A sweep below 1e-6 radians of a huge circle only covers what it sweeps.
    const double radius = 1e6;
    // The circle's top lies at the origin, and the arc runs from 2e-7 to 6e-7 radians past it.
    // That is about 0.4 long, so the ends are distinct; taking the angles as equal and the arc as
    // full would give a box 2e6 wide.
    const TVArc2D sliver({0, -radius}, TPoint2D(0, radius).RotateBy(2e-7) + TPoint2D(0, -radius),
                         TPoint2D(0, radius).RotateBy(6e-7) + TPoint2D(0, -radius), false);
    ASSERT_FALSE(sliver.IsCircle());
    const TVRect2D box = sliver.BoundBox();
    EXPECT_LT(box.Width(), 1.0);
    EXPECT_LT(box.Height(), 1.0);
    // Just across the top: the top itself bounds it.
    const TVArc2D acrossTop({0, -radius}, TPoint2D(0, radius).RotateBy(-3e-7) + TPoint2D(0, -radius),
                            TPoint2D(0, radius).RotateBy(3e-7) + TPoint2D(0, -radius), false);
    // Both ends lie about 1e6*(3e-7)^2/2 = 4.5e-8 below the top. That exceeds the tolerance of
    // 1e-9, so a box built from the ends alone fails here.
    EXPECT_NEAR(acrossTop.BoundBox().Top, 0.0, 1e-9);
}

TEST(VArc2D, AnglesFoldAtAWholeTurn) {
    // A start at -1e-7 radians would read as just under 2*pi; within 1e-6 of a whole turn it
    // becomes exactly 0. At -2e-6 it keeps its large value.
    const TVArc2D arc({0, 0}, TPoint2D(1, 0).RotateBy(-1e-7), {0, 1}, false);
    EXPECT_EQ(arc.StartAngle(), 0.0);
    EXPECT_NEAR(TVArc2D({0, 0}, TPoint2D(1, 0).RotateBy(-2e-6), {0, 1}, false).StartAngle(), kTwoPi - 2e-6, 1e-12);
}

TEST(VArc2D, PointsAndParameters) {
    const TVArc2D ccw({0, 0}, {2, 0}, {0, 2}, false);
    const TVArc2D cw = ccw.Reverse();
    const double s = std::sqrt(2.0);
    EXPECT_TRUE(ccw.IsPointOn({s, s}, 1e-9));
    EXPECT_TRUE(ccw.IsPointOn({s + 1e-7, s}, 1e-6));
    EXPECT_FALSE(ccw.IsPointOn({s + 1e-5, s}, 1e-6));
    EXPECT_FALSE(ccw.IsPointOn({-s, s}, 1e-6));  // on the circle, beyond the end
    EXPECT_TRUE(cw.IsPointOn({s, s}, 1e-9));
    EXPECT_FALSE(cw.IsPointOn({s, -s}, 1e-6));

    // The parameter is the angle from the start, measured in the arc's own direction and divided
    // by the sweep. With a sweep of pi/2, the point (-2, 0) is pi away and gets 2. It is not
    // limited to 1, so a result in range has to be checked by the caller.
    EXPECT_NEAR(ccw.CalcParamByPoint({s, s}), 0.5, 1e-15);
    EXPECT_NEAR(ccw.CalcParamByPoint({-2, 0}), 2.0, 1e-15);  // beyond the end
    EXPECT_NEAR(ccw.CalcParamByPoint({0, -2}), 3.0, 1e-15);
    EXPECT_NEAR(cw.CalcParamByPoint({2, 0}), 1.0, 1e-15);
    EXPECT_NEAR(cw.CalcParamByPoint({0, -2}), 2.0, 1e-15);
    EXPECT_EQ(ccw.CalcParamByPoint(TPoint2D(2, 0).RotateBy(-1e-7)), 0.0);  // within 1e-6 of a whole turn

    ExpectNear(ccw.CalcPointByParam(0.5), {s, s});
    ExpectNear(cw.CalcPointByParam(0.5), {s, s});
    ExpectNear(ccw.CalcPointByParam(2.0), {-2, 0});
    // The derivative is taken per radian, not per parameter: its length is the radius 2, where the
    // parameter would give 2*pi/2. It points along the direction of travel, so the clockwise arc
    // leaves (0, 2) towards positive X.
    ExpectNear(ccw.CalcDerivative(0), {0, 2});
    ExpectNear(cw.CalcDerivative(0), {2, 0});
    ExpectNear(cw.CalcDerivative(1), {0, -2});

    // A sweep of 0: its start has the parameter 0, any other point none.
    const TVArc2D point({0, 0}, {0, 0}, {0, 0}, false);
    // The ends are 2e-6 apart, too far to make a full circle, yet seen from the centre they differ
    // by only 1e-12 radians. The sweep is then practically 0 and cannot serve as a divisor.
    const TVArc2D degenerate({0, 0}, {1, 0}, {1 + 2e-6, 1e-12}, false);
    ASSERT_NEAR(degenerate.AngleRange(), 0.0, 1e-6);
    EXPECT_EQ(degenerate.CalcParamByPoint({1 + 5e-7, 0}), 0.0);
    ExpectFailure<Exception>([&] { (void)degenerate.CalcParamByPoint({0, 1}); },
                             "[Error] TVArc2D.CalcParamByPoint: 圆弧退化为点");
    EXPECT_EQ(point.AngleRange(), kTwoPi);  // equal ends: a full circle, of radius 0
}

TEST(VArc2D, SplitByParam) {
    const TVArc2D arc({0, 0}, {2, 0}, {-2, 0}, true);  // the lower half, clockwise
    TVArc2D first;
    TVArc2D second;
    arc.SplitByParam(0.5, first, second);
    EXPECT_EQ(first.StartPoint, arc.StartPoint);
    ExpectNear(first.EndPoint, {0, -2});
    // Exact equality matters: both pieces share one split point, so joining them leaves no gap.
    EXPECT_EQ(second.StartPoint, first.EndPoint);
    EXPECT_EQ(second.EndPoint, arc.EndPoint);
    EXPECT_TRUE(first.IsClockwise);
    EXPECT_TRUE(second.IsClockwise);
    EXPECT_NEAR(first.AngleRange() + second.AngleRange(), arc.AngleRange(), 1e-12);

    // At parameter 0 the first piece has no extent, but its equal ends make it a whole turn.
    // Adding up the sweeps of the pieces therefore holds only for splits away from the ends.
    arc.SplitByParam(0.0, first, second);
    EXPECT_TRUE(first.IsCircle());  // a piece with equal ends reads as a full circle
    EXPECT_NEAR(second.AngleRange(), -kPi, 1e-12);
    TVArc2D same = arc;
    // The split must take what it needs from the arc before it writes the first piece, or the
    // second would start from changed data. A quarter of the sweep -pi puts that start at -pi/4.
    same.SplitByParam(0.25, same, second);  // the first piece may be the arc itself
    ExpectNear(second.StartPoint, TPoint2D(2, 0).RotateBy(-kPi / 4));
}

}  // namespace
}  // namespace vornalgo
