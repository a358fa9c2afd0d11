/*
 * Tests the crossings of a cubic Bezier with a segment, an arc and another Bezier, first on shapes
 * with known answers and then on random ones. WithSegment, WithArc and WithBezier run one call
 * each into a fresh TCrossings. For the random shapes SignChanges or SampledCrossings finds the
 * crossings by another route and marks doubtful rounds as ambiguous so that they are skipped, and
 * ExpectSameCrossings compares the rest one by one. Those rounds draw from one shared engine, so
 * the shapes a test gets depend on the tests run before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/curves/GeometryUtils.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;

void ExpectNear(const TPoint2D& actual, const TPoint2D& expected, double tol) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

double DistanceToCurve(const TBezierSegment2D& curve, const TPoint2D& p) {
    // The parameter and the foot are outputs the call demands; only the distance is used here.
    double param = 0;
    TPoint2D foot;
    return curve.DistanceTo(p, DefTol, param, foot);
}

// The curves' results of one call.
struct TCrossings {
    TList<TPoint2D> Points;
    TList<double> Params;
    TList<TVLine2D> Lines;
    // Filled by WithBezier alone; the other two helpers leave it empty.
    TList<TBezierSegment2D> Beziers;
    bool Found = false;
};

TCrossings WithSegment(const TBezierSegment2D& curve, const TVLine2D& segment, double tol = 1e-6) {
    TCrossings c;
    c.Found = TGeometryUtils::BezierCrossWithSegline(curve, segment, tol, c.Points, c.Lines, &c.Params);
    return c;
}

TCrossings WithArc(const TBezierSegment2D& curve, const TVArc2D& arc, double tol = 1e-6) {
    TCrossings c;
    c.Found = TGeometryUtils::BezierCrossWithArc(curve, arc, tol, c.Points, &c.Params);
    return c;
}

TCrossings WithBezier(const TBezierSegment2D& curve, const TBezierSegment2D& other, double tol = 1e-6) {
    TCrossings c;
    c.Found = TGeometryUtils::BezierCrossWithBezier(curve, other, tol, c.Points, c.Lines, c.Beziers, &c.Params);
    return c;
}

// A cubic that touches the X axis at the origin from above, at t = 0.5.
const TBezierSegment2D kValley({-1, 1}, {-1.0 / 3, -1.0 / 3}, {1.0 / 3, -1.0 / 3}, {1, 1});

TEST(BezierCrossings, StraightBezierAgainstASegment) {
    // This Bezier rises from y = -1 to y = 1, so the height 0.5 lies at (0.5 + 1) / 2 = 0.75 of
    // it.
    const TBezierSegment2D upwards(TPoint2D(0, -1), TPoint2D(0, 1));
    TCrossings c = WithSegment(upwards, TVLine2D({-1, 0.5}, {1, 0.5}));
    EXPECT_TRUE(c.Found);
    ASSERT_EQ(c.Points.Count(), 1);
    ExpectNear(c.Points[0], {0, 0.5}, 1e-15);
    EXPECT_NEAR(c.Params[0], 0.75, 1e-15);  // on the chord

    // On one line, 0..2 and 1..3 share the stretch 1..2. It comes back as a line and not as
    // points, so Found can be true while Points is empty.
    c = WithSegment(TBezierSegment2D(TPoint2D(0, 0), TPoint2D(2, 0)), TVLine2D({1, 0}, {3, 0}));
    EXPECT_TRUE(c.Found);
    EXPECT_EQ(c.Points.Count(), 0);
    ASSERT_EQ(c.Lines.Count(), 1);
    EXPECT_EQ(c.Lines[0], TVLine2D({1, 0}, {2, 0}));
}

TEST(BezierCrossings, TangentTouchGivesOnePoint) {
    // kValley is the parabola y = x * x with x = 2t - 1. At 5e-7 the line really cuts it twice, at
    // x = -7.1e-4 and 7.1e-4, and at -5e-7 it misses it, but both lie within the tolerance of 1e-6
    // and must give the single point of a touch.
    for (const double offset : {0.0, -5e-7, 5e-7}) {
        SCOPED_TRACE(offset);
        const TCrossings c = WithSegment(kValley, TVLine2D({-2, offset}, {2, offset}));
        ASSERT_EQ(c.Points.Count(), 1);
        EXPECT_NEAR(c.Points[0].X, 0.0, 1e-3);
        EXPECT_LE(std::fabs(c.Points[0].Y - offset), 1e-6);  // the hit nearest the line
        EXPECT_NEAR(c.Params[0], 0.5, 1e-3);
    }
    // The same touch on a turned and moved segment.
    TBezierSegment2D turned = kValley;
    TMatrix2D move;
    move.Rotate(0.7);
    move.Translate(3, -2);
    turned.TransformBy(move);
    // The segment's ends go through the same matrix as the curve, so the touch stays the image of
    // the origin while neither shape lies along an axis any more.
    const TCrossings c = WithSegment(turned, TVLine2D(move.Transform({-2, 0}), move.Transform({2, 0})));
    ASSERT_EQ(c.Points.Count(), 1);
    ExpectNear(c.Points[0], move.Transform({0, 0}), 1e-3);

    // A mirrored cubic touches it from below, and a circle from below.
    const TBezierSegment2D hill({-1, -1}, {-1.0 / 3, 1.0 / 3}, {1.0 / 3, 1.0 / 3}, {1, -1});
    // The two parabolas are 2 * x * x apart, which is under 1e-6 for x up to about 7e-4 on either
    // side. All hits in that stretch must merge into one.
    const TCrossings two = WithBezier(kValley, hill);
    ASSERT_EQ(two.Points.Count(), 1);
    ExpectNear(two.Points[0], {0, 0}, 1e-3);
    EXPECT_NEAR(two.Params[0], 0.5, 1e-3);
    // The circle starts and ends at the touch point itself, which must still be counted once.
    const TCrossings round = WithArc(kValley, TVArc2D({0, -1}, {0, 0}, false));
    ASSERT_EQ(round.Points.Count(), 1);
    ExpectNear(round.Points[0], {0, 0}, 1e-3);
}

TEST(BezierCrossings, BezierBesideTheBandGivesNothing) {
    // The lowest point of the curve is at y = 0, so this line passes 2e-6 below it, twice the
    // tolerance.
    const TCrossings c = WithSegment(kValley, TVLine2D({-2, -2e-6}, {2, -2e-6}));
    EXPECT_FALSE(c.Found);
    EXPECT_EQ(c.Points.Count(), 0);
    // This segment begins at x = 2, beyond the curve's greatest x of 1.
    EXPECT_FALSE(WithSegment(kValley, TVLine2D({2, -1}, {5, 1})).Found);
}

TEST(BezierCrossings, BezierAgainstArcs) {
    const TBezierSegment2D wave({-2, 0}, {-1, 1}, {1, -1}, {2, 0});
    const TVArc2D circle({0, 0}, {0, 1}, false);
    const TCrossings c = WithArc(wave, circle);
    ASSERT_EQ(c.Points.Count(), 2);
    EXPECT_LT(c.Params[0], c.Params[1]);  // sorted along the Bezier
    // Each point is checked on the circle, on the curve and against its own parameter, so a right
    // point paired with the wrong parameter fails too. The slack is twice the tolerance of the
    // call.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(c.Points[i].Mag(), 1.0, 2e-6);
        EXPECT_LE(DistanceToCurve(wave, c.Points[i]), 2e-6);
        ExpectNear(wave.EvalPoint(c.Params[i]), c.Points[i], 2e-6);
    }
    // A clockwise arc gives the points of its counter-clockwise reverse.
    const TVArc2D right({0, 0}, {0, -1}, {0, 1}, false);
    const TCrossings forward = WithArc(wave, right);
    const TCrossings backward = WithArc(wave, right.Reverse());
    // The half circle from (0, -1) to (0, 1) runs counter-clockwise through (1, 0), so the
    // crossing on the left drops out. The lists are compared exactly: reversing the arc may not
    // change even the rounding.
    ASSERT_EQ(forward.Points.Count(), 1);
    EXPECT_EQ(forward.Points, backward.Points);
    // An arc from 350 to 10 degrees runs through 0.
    const TVArc2D aroundZero({0, 0}, 1, -kPi / 18, kPi / 9);
    // The curve stays close to the cosine of 5 degrees, so it cuts the unit circle some 5 degrees
    // below and above the angle 0, well inside the arc's 10 degrees on either side. A plain test
    // of start <= angle <= end would lose points where the angle wraps.
    const double x = std::cos(kPi / 36);
    const TCrossings across = WithArc(TBezierSegment2D({x, -0.5}, {x - 1e-3, -0.2}, {x - 1e-3, 0.2}, {x, 0.5}), aroundZero);
    ASSERT_EQ(across.Points.Count(), 2);
    EXPECT_LT(across.Points[0].Y, 0);
    EXPECT_GT(across.Points[1].Y, 0);
    // A straight Bezier is its chord.
    const TCrossings chord = WithArc(TBezierSegment2D(TPoint2D(-2, 0.5), TPoint2D(2, 0.5)), circle);
    ASSERT_EQ(chord.Points.Count(), 2);
    // The bound of 1e-12 is far tighter than the tolerance of 1e-6, so a hit that is merely within
    // the tolerance does not pass. The circle meets y = 0.5 at x = -0.866 and 0.866, and the first
    // is at (2 - 0.866) / 4 = 0.2835 of the chord.
    ExpectNear(chord.Points[0], {-std::sqrt(0.75), 0.5}, 1e-12);
    EXPECT_NEAR(chord.Params[0], (2 - std::sqrt(0.75)) / 4, 1e-12);
}

// The sliver of radius 10 from the angle -5e-7 to 0 folds both end angles to 0; a curve that crosses its
// circle twice near (-10, 0), far from the sliver, meets nothing.
TEST(BezierCrossings, SliverBelowTheAngleZeroIsNoFullCircle) {
    const TVArc2D sliver({0, 0}, 10, -5e-7, 5e-7);
    const TBezierSegment2D bow({-11, -2}, {-8, -0.5}, {-8, 0.5}, {-11, 2});
    // The full circle is the control: it shows that the bow does cross radius 10 twice, so finding
    // nothing with the sliver means the arc's range was respected.
    EXPECT_EQ(WithArc(bow, TVArc2D({0, 0}, {10, 0}, false)).Points.Count(), 2);
    const TCrossings c = WithArc(bow, sliver);
    EXPECT_FALSE(c.Found);
    EXPECT_EQ(c.Points.Count(), 0);
    EXPECT_FALSE(WithArc(bow, sliver.Reverse()).Found);
}

TEST(BezierCrossings, BeziersLyingOnEachOther) {
    const TBezierSegment2D curve({0, 0}, {1, 2}, {3, -1}, {4, 1});
    const TBezierSegment2D reversed(curve.P3, curve.P2, curve.P1, curve.P0);
    for (const TBezierSegment2D& other : {curve, reversed}) {
        const TCrossings c = WithBezier(curve, other);
        EXPECT_TRUE(c.Found);
        EXPECT_EQ(c.Points.Count(), 0);
        ASSERT_EQ(c.Beziers.Count(), 1);
        // The overlap is reported in the direction of the first curve, even when the second one
        // runs backwards.
        EXPECT_EQ(c.Beziers[0], curve);
    }
    // A piece of a Bezier lies on it, either way round.
    TBezierSegment2D head;
    TBezierSegment2D tail;
    // The tail covers 0.3 to 1 of the curve, and its first half, the middle, covers 0.3 to 0.65.
    curve.Split(0.3, head, tail);
    TBezierSegment2D middle;
    TBezierSegment2D rest;
    tail.Split(0.5, middle, rest);
    TList<TBezierSegment2D> overlaps;
    EXPECT_TRUE(TGeometryUtils::IsBezierOverlap(middle, curve, 1e-6, overlaps));
    EXPECT_TRUE(TGeometryUtils::IsBezierOverlap(curve, middle, 1e-6, overlaps));
    // The calls add to the list without clearing it, hence 2 after two calls. In both argument
    // orders the overlap is the shorter curve.
    ASSERT_EQ(overlaps.Count(), 2);
    EXPECT_EQ(overlaps[0], middle);
    EXPECT_EQ(overlaps[1], middle);
    // The head and the tail share only the point at 0.3, which is no overlap, and a failed test
    // leaves the list as it was.
    EXPECT_FALSE(TGeometryUtils::IsBezierOverlap(head, tail, 1e-6, overlaps));
    EXPECT_EQ(overlaps.Count(), 2);
}

TEST(BezierCrossings, OverlapTestWithBothEndsAtTheOtherCurvesEnd) {
    const TBezierSegment2D curve({0, 0}, {1, 2}, {3, -1}, {4, 1});
    TList<TBezierSegment2D> overlaps;
    // A Bezier shrunk to the end point lies on the curve there; a loop through that point does not.
    const TBezierSegment2D point(curve.P3, curve.P3, curve.P3, curve.P3);
    EXPECT_TRUE(TGeometryUtils::IsBezierOverlap(point, curve, 1e-6, overlaps));
    ASSERT_EQ(overlaps.Count(), 1);
    EXPECT_EQ(overlaps[0], point);
    // Both ends of the loop lie on the curve, so a test that looks at the ends alone would take it
    // for an overlap; its inner points have to be checked as well.
    const TBezierSegment2D loop(curve.P3, {6, 3}, {6, -1}, curve.P3);
    EXPECT_FALSE(TGeometryUtils::IsBezierOverlap(loop, curve, 1e-6, overlaps));
    EXPECT_EQ(overlaps.Count(), 1);
}

TEST(BezierCrossings, SharedEndPointIsOneCrossing) {
    // The curves join smoothly: the last control leg of the first and the first leg of the second
    // are both (1, -2). They run on in one direction without lying on each other, so the join is a
    // point and not an overlap.
    const TBezierSegment2D first({0, 0}, {1, 2}, {3, 2}, {4, 0});
    const TBezierSegment2D second({4, 0}, {5, -2}, {7, 1}, {8, -1});
    const TCrossings c = WithBezier(first, second);
    ASSERT_EQ(c.Points.Count(), 1);
    ExpectNear(c.Points[0], {4, 0}, 1e-6);
    EXPECT_NEAR(c.Params[0], 1.0, 1e-6);
    // Straight Beziers meet as their chords.
    const TCrossings straight =
        WithBezier(TBezierSegment2D(TPoint2D(0, 0), TPoint2D(2, 2)), TBezierSegment2D(TPoint2D(0, 2), TPoint2D(2, 0)));
    ASSERT_EQ(straight.Points.Count(), 1);
    ExpectNear(straight.Points[0], {1, 1}, 1e-12);
    EXPECT_NEAR(straight.Params[0], 0.5, 1e-12);
}

TEST(BezierCrossings, ParameterListMayBeNull) {
    TList<TPoint2D> points;
    TList<TVLine2D> lines;
    TList<TBezierSegment2D> beziers;
    // The parameter list is left out here and in the next two calls. This line meets the valley at
    // x = -0.707 and 0.707.
    EXPECT_TRUE(TGeometryUtils::BezierCrossWithSegline(kValley, TVLine2D({-2, 0.5}, {2, 0.5}), 1e-6, points, lines));
    EXPECT_TRUE(TGeometryUtils::BezierCrossWithArc(kValley, TVArc2D({0, 0}, {1, 0}, false), 1e-6, points));
    EXPECT_TRUE(TGeometryUtils::BezierCrossWithBezier(kValley, TBezierSegment2D(TPoint2D(-1, 0.5), TPoint2D(1, 0.5)), 1e-6,
                                                      points, lines, beziers));
    // Each of the three shapes meets the valley in two points, so a count above 2 also shows that
    // the calls append to the list.
    EXPECT_GT(points.Count(), 2);
}

TEST(BezierCrossings, BadTolerancesAndCoordinatesAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    TList<TPoint2D> points;
    TList<TVLine2D> lines;
    TList<TBezierSegment2D> beziers;
    const TVLine2D segment({-2, 0}, {2, 0});
    const TVArc2D arc({0, 0}, {1, 0}, false);
    // Infinity is listed because it would pass a check for tol > 0, and NaN because it would pass
    // one that only refuses tol <= 0.
    for (const double tol : {0.0, -1e-6, nan, infinity}) {
        SCOPED_TRACE(tol);
        ExpectFailure<EParamError>([&] { TGeometryUtils::BezierCrossWithSegline(kValley, segment, tol, points, lines); },
                                   "[Error] TGeometryUtils.BezierCrossWithSegline: 参数错误");
        ExpectFailure<EParamError>([&] { TGeometryUtils::BezierCrossWithArc(kValley, arc, tol, points); },
                                   "[Error] TGeometryUtils.BezierCrossWithArc: 参数错误");
        ExpectFailure<EParamError>([&] { TGeometryUtils::BezierCrossWithBezier(kValley, kValley, tol, points, lines, beziers); },
                                   "[Error] TGeometryUtils.BezierCrossWithBezier: 参数错误");
        ExpectFailure<EParamError>([&] { TGeometryUtils::IsBezierOverlap(kValley, kValley, tol, beziers); },
                                   "[Error] TGeometryUtils.IsBezierOverlap: 参数错误");
    }
    // A copy is spoiled, since kValley is shared by the other tests. One NaN in an inner control
    // point must be enough for a refusal.
    TBezierSegment2D broken = kValley;
    broken.P1.X = nan;
    ExpectFailure<EParamError>([&] { TGeometryUtils::BezierCrossWithSegline(broken, segment, 1e-6, points, lines); },
                               "[Error] TGeometryUtils.BezierCrossWithSegline: 参数错误");
    ExpectFailure<EParamError>([&] { TGeometryUtils::BezierCrossWithSegline(kValley, TVLine2D({-infinity, 0}, {2, 0}), 1e-6, points, lines); },
                               "[Error] TGeometryUtils.BezierCrossWithSegline: 参数错误");
    ExpectFailure<EParamError>([&] { TGeometryUtils::BezierCrossWithArc(kValley, TVArc2D({nan, 0}, {1, 0}, false), 1e-6, points); },
                               "[Error] TGeometryUtils.BezierCrossWithArc: 参数错误");
    // The bad curve is now the second argument, so checking the first one alone would not do.
    ExpectFailure<EParamError>([&] { TGeometryUtils::BezierCrossWithBezier(kValley, broken, 1e-6, points, lines, beziers); },
                               "[Error] TGeometryUtils.BezierCrossWithBezier: 参数错误");
    // The refusals come before any result is written, so the caller's list is still empty.
    EXPECT_EQ(points.Count(), 0);
}

// Curves that run within the tolerance of each other for thousands of times its length: the halving
// finishes within its bound and reports a few points near both curves.
TEST(BezierCrossings, HalvingFinishesOnCoincidentCurves) {
    TMatrix2D turn;
    turn.Rotate(0.3);
    // The curve strays at most about 1.2e-4 from its chord of length 1000, so all of it lies
    // within the tolerance of 1e-3. It truly meets the chord only at t = 0, 0.5 and 1.
    TBezierSegment2D alongSegment({0, 0}, {300, 4e-4}, {700, -4e-4}, {1000, 0});
    alongSegment.TransformBy(turn);
    const TVLine2D segment(turn.Transform({0, 0}), turn.Transform({1000, 0}));
    const TCrossings axis = WithSegment(alongSegment, segment, 1e-3);
    EXPECT_GE(axis.Points.Count(), 1);
    EXPECT_LE(axis.Points.Count(), 3);
    // The bound is a hundred times the tolerance: where everything is near, the test asks for
    // plausible points and not for exact ones.
    for (const TPoint2D& p : axis.Points) EXPECT_LE(segment.SegmentDistanceTo(p), 0.1);

    // Two pieces of one Bezier that share the stretch from 0.3 to 0.7.
    const TBezierSegment2D curve({0, 0}, {30, 60}, {70, -40}, {100, 20});
    TBezierSegment2D first;
    TBezierSegment2D second;
    TBezierSegment2D unused;
    // The first piece keeps 0 to 0.7 and the second 0.3 to 1; the other halves are dropped.
    curve.Split(0.7, first, unused);
    curve.Split(0.3, unused, second);
    const TCrossings shared = WithBezier(first, second);
    // Neither piece lies wholly on the other, so the shared stretch is not reported as a Bezier
    // and has to go through the halving.
    EXPECT_EQ(shared.Beziers.Count(), 0);
    EXPECT_GE(shared.Points.Count(), 1);
    EXPECT_LE(shared.Points.Count(), 5);
    for (const TPoint2D& p : shared.Points) {
        EXPECT_LE(DistanceToCurve(first, p), 0.1);
        EXPECT_LE(DistanceToCurve(second, p), 0.1);
    }

    // A Bezier that follows an arc of radius 1000 to within far less than the tolerance.
    const double sweep = 0.1;
    const TVArc2D arc({0, 0}, 1000, 1.0, sweep);
    // The usual handle length for a cubic that imitates an arc, here about 33.34. For a sweep of
    // 0.1 at radius 1000 it leaves the curve only about 4e-8 off the arc, against a tolerance of
    // 1e-6.
    const double reach = 4.0 / 3 * std::tan(sweep / 4) * 1000;
    const TBezierSegment2D hugging(arc.StartPoint, arc.StartPoint + arc.CalcDerivative(0).Normal() * reach,
                                   arc.EndPoint - arc.CalcDerivative(1).Normal() * reach, arc.EndPoint);
    const TCrossings round = WithArc(hugging, arc);
    EXPECT_GE(round.Points.Count(), 1);
    EXPECT_LE(round.Points.Count(), 5);
    for (const TPoint2D& p : round.Points) EXPECT_NEAR(p.Mag(), 1000.0, 0.1);
}

std::mt19937_64& Engine() {
    // The fixed seed makes a run repeatable, and the static keeps one sequence going across the
    // calls.
    static std::mt19937_64 engine(77031);
    return engine;
}
double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(Engine()); }
// Braces evaluate from left to right, so X is drawn before Y, which keeps the sequence fixed.
TPoint2D RandomPoint(double extent) { return {Uniform(-extent, extent), Uniform(-extent, extent)}; }
TBezierSegment2D RandomBezier() { return {RandomPoint(10), RandomPoint(10), RandomPoint(10), RandomPoint(10)}; }

// Independent of the halving: the B(t) where f(B(t)) changes sign, from dense samples refined by bisection.
// Empty with `ambiguous` set when f comes within `margin` of 0 without a sign change nearby (a near touch)
// or at an end of the curve.
template <typename F>
std::vector<double> SignChanges(const TBezierSegment2D& curve, F f, double margin, bool& ambiguous) {
    constexpr int kSamples = 4000;
    std::vector<double> values(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) values[i] = f(curve.EvalPoint(static_cast<double>(i) / kSamples));
    // This assignment wipes an earlier mark, so callers add their own reasons only after this
    // function has returned.
    ambiguous = std::fabs(values.front()) < margin || std::fabs(values.back()) < margin;
    std::vector<double> roots;
    for (int i = 1; i <= kSamples; ++i) {
        // Zero counts as not negative, so the samples -1, 0, 1 give one change and not two.
        const bool change = (values[i - 1] < 0) != (values[i] < 0);
        // Values next to a crossing are small by nature. Looking at the intervals before and after
        // keeps them from being taken for a near touch.
        const bool nearChange = change || (i >= 2 && (values[i - 2] < 0) != (values[i - 1] < 0)) ||
                                (i < kSamples && (values[i] < 0) != (values[i + 1] < 0));
        if (!nearChange && std::fabs(values[i]) < margin) ambiguous = true;
        if (!change) continue;
        double low = static_cast<double>(i - 1) / kSamples;
        double high = static_cast<double>(i) / kSamples;
        const bool lowNegative = values[i - 1] < 0;
        // Eighty halvings shrink an interval of 1 / 4000 far below the spacing of doubles, so no
        // stopping test is needed. The end that moves is the one whose sign the middle shares, so
        // the change stays between low and high.
        for (int k = 0; k < 80; ++k) {
            const double middle = (low + high) / 2;
            ((f(curve.EvalPoint(middle)) < 0) == lowNegative ? low : high) = middle;
        }
        roots.push_back((low + high) / 2);
    }
    return roots;
}

void ExpectSameCrossings(const TBezierSegment2D& curve, const std::vector<double>& expected, const TCrossings& found) {
    // A failed ASSERT leaves only this helper, not the test that called it, but it does keep the
    // loop below from reading past the shorter list. Entries are paired by index, so both lists
    // must ascend along the first curve.
    ASSERT_EQ(found.Points.Count(), static_cast<int>(expected.size()));
    ASSERT_EQ(found.Params.Count(), found.Points.Count());
    for (int i = 0; i < found.Points.Count(); ++i) {
        ExpectNear(found.Points[i], curve.EvalPoint(expected[i]), 1e-5);
        EXPECT_NEAR(found.Params[i], expected[i], 1e-4);
    }
}

TEST(BezierCrossings, SegmentCrossingsAgreeWithDenseSampling) {
    // A thousand times the tolerance of the calls: nearer than this to a touch or an end, either
    // answer could be right, so the round is skipped.
    constexpr double kMargin = 1e-3;
    int compared = 0;
    int crossings = 0;
    for (int round = 0; round < 150; ++round) {
        const TBezierSegment2D curve = RandomBezier();
        const TVLine2D segment(RandomPoint(12), RandomPoint(12));
        // The unit normal turns the dot product below into a signed distance from the endless
        // line, which makes kMargin a length.
        const TPoint2D normal = segment.Vector().RotateCcw90().Normal();
        bool ambiguous = false;
        std::vector<double> expected;
        for (const double t : SignChanges(curve, [&](const TPoint2D& p) { return normal.DotMul(p - segment.StartPoint); }, kMargin, ambiguous)) {
            // SignChanges knows nothing of the segment's ends, so the hit is projected and its
            // parameter scaled to a length. With length 10, a parameter of 0.25 gives 2.5, and
            // only 0 to 10 is kept.
            const double along = segment.CalcParamByPointProjection(curve.EvalPoint(t)) * segment.Length();
            if (std::fabs(along) < kMargin || std::fabs(along - segment.Length()) < kMargin) ambiguous = true;
            if (along >= 0 && along <= segment.Length()) expected.push_back(t);
        }
        if (ambiguous) continue;
        SCOPED_TRACE(round);
        ExpectSameCrossings(curve, expected, WithSegment(curve, segment));
        ++compared;
        crossings += static_cast<int>(expected.size());
    }
    // These floors keep the test from passing with nearly every round skipped or with hardly a
    // crossing seen.
    EXPECT_GT(compared, 100);
    EXPECT_GT(crossings, 60);
}

TEST(BezierCrossings, ArcCrossingsAgreeWithDenseSampling) {
    constexpr double kMargin = 1e-3;
    int compared = 0;
    int crossings = 0;
    for (int round = 0; round < 150; ++round) {
        const TBezierSegment2D curve = RandomBezier();
        const bool clockwise = Uniform(0, 1) < 0.5;
        // About a fifth of the rounds take a full circle. The others stay 0.2 away from an empty
        // and from a full turn, where the ends would nearly meet.
        const double sweep = Uniform(0, 1) < 0.2 ? kTwoPi : Uniform(0.2, kTwoPi - 0.2);
        const TVArc2D made(RandomPoint(8), Uniform(1, 8), Uniform(0, kTwoPi), sweep);
        // Expectations are worked out on the counter-clockwise arc, while the call may get its
        // reverse, which covers the same points.
        const TVArc2D arc = clockwise ? made.Reverse() : made;
        const double radius = made.Radius();
        bool ambiguous = false;
        std::vector<double> expected;
        for (const double t : SignChanges(curve, [&](const TPoint2D& p) { return p.DistanceTo(made.Center) - radius; }, kMargin, ambiguous)) {
            const TPoint2D p = curve.EvalPoint(t);
            if (made.IsCircle()) {
                expected.push_back(t);
                continue;
            }
            // The crossing's turn from the counter-clockwise arc's start, against its sweep.
            double turn = (p - made.Center).Angle() - (made.StartPoint - made.Center).Angle();
            // From a start at 350 degrees to a crossing at 10 the difference is -340, which
            // becomes 20.
            if (turn < 0) turn += kTwoPi;
            // Multiplied by the radius, the angles become lengths along the arc. A turn close to
            // kTwoPi lies just before the start, so it is as doubtful as one close to 0.
            if (std::fabs(turn) * radius < kMargin || std::fabs(turn - sweep) * radius < kMargin ||
                std::fabs(turn - kTwoPi) * radius < kMargin)
                ambiguous = true;
            if (turn <= sweep) expected.push_back(t);
        }
        if (ambiguous) continue;
        SCOPED_TRACE(round);
        ExpectSameCrossings(curve, expected, WithArc(curve, arc));
        ++compared;
        crossings += static_cast<int>(expected.size());
    }
    EXPECT_GT(compared, 100);
    EXPECT_GT(crossings, 40);
}

// The crossings of two Beziers from polylines of dense samples, refined by Newton steps on
// B1(s) - B2(t) = 0. Ambiguous when two curves meet at a small angle, near an end of either, or twice nearby.
std::vector<double> SampledCrossings(const TBezierSegment2D& a, const TBezierSegment2D& b, bool& ambiguous) {
    constexpr int kPieces = 200;
    std::vector<TPoint2D> pa(kPieces + 1);
    std::vector<TPoint2D> pb(kPieces + 1);
    for (int i = 0; i <= kPieces; ++i) {
        pa[i] = a.EvalPoint(static_cast<double>(i) / kPieces);
        pb[i] = b.EvalPoint(static_cast<double>(i) / kPieces);
    }
    // The derivative of the cubic, needed for the Newton steps and for the angle between the
    // curves.
    const auto derivative = [](const TBezierSegment2D& c, double t) {
        const double s = 1 - t;
        return (c.P1 - c.P0) * (3 * s * s) + (c.P2 - c.P1) * (6 * s * t) + (c.P3 - c.P2) * (3 * t * t);
    };
    ambiguous = false;
    std::vector<double> roots;
    for (int i = 0; i < kPieces; ++i) {
        for (int j = 0; j < kPieces; ++j) {
            const TPoint2D da = pa[i + 1] - pa[i];
            const TPoint2D db = pb[j + 1] - pb[j];
            const double denominator = da.CrossMul(db);
            if (denominator == 0) continue;
            const TPoint2D w = pb[j] - pa[i];
            // Solves pa[i] + u * da = pb[j] + v * db by cross products: crossing both sides with
            // db removes v, and crossing with da removes u.
            const double u = w.CrossMul(db) / denominator;
            const double v = w.CrossMul(da) / denominator;
            // The ranges are half open, so a crossing on a shared sample belongs to the later
            // piece and is not counted twice.
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            // Turns a place within a piece into a parameter of the whole curve: i = 50 and u = 0.4
            // give 50.4 / 200 = 0.252.
            double s = (i + u) / kPieces;
            double t = (j + v) / kPieces;
            for (int k = 0; k < 30; ++k) {
                const TPoint2D gap = a.EvalPoint(s) - b.EvalPoint(t);
                const TPoint2D ds = derivative(a, s);
                // Negated because the gap is a minus b. The 2 by 2 system for the step is then
                // solved by Cramer's rule, with det 0 when the tangents are parallel and no step
                // exists.
                const TPoint2D dt = -derivative(b, t);
                const double det = ds.CrossMul(dt);
                if (det == 0) break;
                s -= gap.CrossMul(dt) / det;
                t -= ds.CrossMul(gap) / det;
            }
            const TPoint2D ta = derivative(a, s);
            const TPoint2D tb = derivative(b, t);
            // The cross product over both lengths is the sine of the angle, so 0.05 rejects curves
            // that meet at less than about 3 degrees.
            if (std::fabs(ta.CrossMul(tb)) < 0.05 * ta.Mag() * tb.Mag()) ambiguous = true;
            // This also catches Newton steps that ran out of the range 0 to 1, and the next line
            // those that did not settle.
            if (s < 0.002 || s > 0.998 || t < 0.002 || t > 0.998) ambiguous = true;
            if (a.EvalPoint(s).DistanceTo(b.EvalPoint(t)) > 1e-9) ambiguous = true;
            roots.push_back(s);
        }
    }
    // The double loop finds crossings piece by piece, not strictly in order of s, while the
    // comparison pairs them by index. Sorting also lets the loop below look at neighbours only.
    std::sort(roots.begin(), roots.end());
    for (std::size_t i = 1; i < roots.size(); ++i)
        if (a.EvalPoint(roots[i]).DistanceTo(a.EvalPoint(roots[i - 1])) < 1e-2) ambiguous = true;
    return roots;
}

TEST(BezierCrossings, BezierCrossingsAgreeWithDenseSampling) {
    int compared = 0;
    int crossings = 0;
    for (int round = 0; round < 80; ++round) {
        const TBezierSegment2D first = RandomBezier();
        const TBezierSegment2D second = RandomBezier();
        bool ambiguous = false;
        const std::vector<double> expected = SampledCrossings(first, second, ambiguous);
        if (ambiguous) continue;
        SCOPED_TRACE(round);
        ExpectSameCrossings(first, expected, WithBezier(first, second));
        ++compared;
        crossings += static_cast<int>(expected.size());
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(crossings, 50);
}

}  // namespace
}  // namespace vornalgo
