/*
 * Checks the sampling of circles and arcs into polylines, where a first argument of 0 makes the
 * second a chord height and 1 makes it a step of the curve's parameter. The first two tests
 * recompute the piece count for a chord height and then measure the real heights with
 * LargestChordHeight. The other two cover refused values and the cap on the number of pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/lines/VCircle2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;

void ExpectNear(const TPoint2D& actual, const TPoint2D& expected, double tol = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

// The farthest any piece of the polyline strays inside the circle: its middle's depth below the radius.
double LargestChordHeight(const TVPolyline2D& polyline, const TPoint2D& center, double radius) {
    // Fewer than two points leave this at 0, which would pass an upper bound, so the callers
    // assert the point count first.
    double largest = 0;
    for (int i = 1; i < polyline.Count(); ++i)
        largest = std::max(largest, radius - ((polyline[i - 1] + polyline[i]) / 2).DistanceTo(center));
    return largest;
}

TEST(ArcSampling, CircleByStepAndByChordHeight) {
    const TVCircle2D circle({1, 1}, 2);
    const auto quarters = circle.SampleToPolyline(1, 0.25, 0);
    ASSERT_EQ(quarters->Count(), 5);
    ExpectNear((*quarters)[0], {3, 1});
    ExpectNear((*quarters)[1], {1, 3});
    ExpectNear((*quarters)[2], {-1, 1});
    ExpectNear((*quarters)[3], {1, -1});
    EXPECT_EQ((*quarters)[4], (*quarters)[0]);
    EXPECT_EQ(circle.SampleToPolyline(1, 0.3, 0)->Count(), 5);  // Ceil(1 / 0.3) pieces
    EXPECT_EQ(circle.SampleToPolyline(1, 2.0, 0)->Count(), 1);  // one piece: its point already closes it

    for (const double height : {1.0, 0.01, 1e-5}) {
        SCOPED_TRACE(height);
        const auto polyline = circle.SampleToPolyline(0, height, 0);
        // At height 1.0 a piece spans 2 * acos(0.5), a third of the turn, and its chord height is
        // the full 1.0; the slack of 1e-9 below is for rounding.
        const int pieces = static_cast<int>(std::ceil(kTwoPi / (2 * std::acos(1 - height / 2))));
        ASSERT_EQ(polyline->Count(), pieces + 1);
        EXPECT_LE(LargestChordHeight(*polyline, circle.Center, circle.Radius), height * (1 + 1e-9));
        // Halving a piece's angle cuts its chord height to about a quarter, so this fails once
        // about twice as many pieces as needed are made.
        EXPECT_GT(LargestChordHeight(*polyline, circle.Center, circle.Radius), height / 4);
        EXPECT_EQ(polyline->Last(), polyline->First());
    }
    EXPECT_EQ(circle.SampleToPolyline(0, 4.0, 0)->Count(), 1);  // the height of the diameter: one piece
}

TEST(ArcSampling, ArcByStepAndByChordHeight) {
    const TVArc2D arc({0, 0}, {2, 0}, {0, 2}, false);
    const auto tenths = arc.SampleToPolyline(1, 0.1);
    ASSERT_EQ(tenths->Count(), 11);
    EXPECT_EQ(tenths->First(), arc.StartPoint);
    EXPECT_EQ(tenths->Last(), arc.EndPoint);
    for (int i = 1; i < 10; ++i) ExpectNear((*tenths)[i], arc.CalcPointByParam(0.1 * i), 1e-12);
    EXPECT_EQ(arc.SampleToPolyline(1, 0.3)->Count(), 4);  // Round(1 / 0.3) pieces of 0.3: the last one shorter
    EXPECT_EQ(arc.SampleToPolyline(1, 0.4)->Count(), 3);  // Round(2.5) is 2, halves to even
    // Round(1 / 3.0) is 0, yet one piece remains, and an open arc needs both its ends: 2 points
    // where the circle gave 1.
    EXPECT_EQ(arc.SampleToPolyline(1, 3.0)->Count(), 2);

    const TVArc2D clockwise = TVArc2D({5, 5}, 100, 1.0, -4.0);
    for (const TVArc2D& a : {arc, clockwise}) {
        const auto polyline = a.SampleToPolyline(0, 0.001);
        // The sweep of -4 needs the fabs. Radius 2 gives a quarter turn / 0.0632, so 25 pieces;
        // radius 100 gives 4 / 0.00894, so 448.
        const int pieces = static_cast<int>(std::ceil(std::fabs(a.AngleRange()) / (2 * std::acos(1 - 0.001 / a.Radius()))));
        ASSERT_EQ(polyline->Count(), pieces + 1);
        EXPECT_EQ(polyline->First(), a.StartPoint);
        EXPECT_EQ(polyline->Last(), a.EndPoint);
        EXPECT_LE(LargestChordHeight(*polyline, a.Center, a.Radius()), 0.001 * (1 + 1e-6));
    }
}

TEST(ArcSampling, BadParametersAreRefused) {
    const TVCircle2D circle({0, 0}, 1);
    const TVArc2D arc({0, 0}, {1, 0}, {0, 1}, false);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The diameter, 2 here, is the greatest height accepted. NaN fails every ordered comparison,
    // so it needs its own case.
    for (const double height : {0.0, -0.1, 2.0 + 1e-9, nan}) {
        SCOPED_TRACE(height);
        ExpectFailure<EParamError>([&] { (void)circle.SampleToPolyline(0, height, 0); }, "[Error] TVCircle2D.SampleToPolyline: 参数错误");
        ExpectFailure<EParamError>([&] { (void)arc.SampleToPolyline(0, height); }, "[Error] TVArc2D.SampleToPolyline: 参数错误");
    }
    // An infinite step is refused, although a finite step longer than the whole curve, such as 2.0
    // or 3.0 above, gives one piece.
    for (const double step : {0.0, -0.1, nan, infinity}) {
        SCOPED_TRACE(step);
        ExpectFailure<EParamError>([&] { (void)circle.SampleToPolyline(2, step, 0); }, "[Error] TVCircle2D.SampleToPolyline: 参数错误");
        ExpectFailure<EParamError>([&] { (void)arc.SampleToPolyline(1, step); }, "[Error] TVArc2D.SampleToPolyline: 参数错误");
    }
    // A circle of radius 0 has no chord height, but may be stepped round.
    ExpectFailure<EParamError>([] { (void)TVCircle2D({0, 0}, 0).SampleToPolyline(0, 0.1, 0); },
                               "[Error] TVCircle2D.SampleToPolyline: 参数错误");
    ExpectFailure<EParamError>([] { (void)TVArc2D({0, 0}, {0, 0}, false).SampleToPolyline(0, 0.1); },
                               "[Error] TVArc2D.SampleToPolyline: 参数错误");
    EXPECT_EQ(TVCircle2D({0, 0}, 0).SampleToPolyline(1, 0.5, 0)->Count(), 2);  // already closed: nothing appended
}

TEST(ArcSampling, PieceCountIsBounded) {
    constexpr int kMaxPieces = 1 << 20;
    // The chord height vanishes against the radius: the angle step rounds to 0.
    const auto fine = TVCircle2D({0, 0}, 1e6).SampleToPolyline(0, 1e-12, 0);
    // 1e-12 / 1e6 is 1e-18, too small to change 1 in a double, so acos(1) gives 0 and the cap has
    // to stand in for the quotient.
    EXPECT_EQ(fine->Count(), kMaxPieces + 1);
    const TVArc2D arc({0, 0}, {1, 0}, {0, 1}, false);
    const auto stepped = arc.SampleToPolyline(1, 1e-9);
    ASSERT_EQ(stepped->Count(), kMaxPieces + 1);
    // The step is stretched to 1 / 2^20. Kept at 1e-9, the pieces would cover only about 0.001 of
    // the arc before a last jump to its end.
    ExpectNear((*stepped)[1], arc.CalcPointByParam(1.0 / kMaxPieces), 1e-15);
    ExpectNear((*stepped)[kMaxPieces - 1], arc.CalcPointByParam(1.0 - 1.0 / kMaxPieces), 1e-9);
    EXPECT_EQ(stepped->Last(), arc.EndPoint);
    EXPECT_EQ(arc.SampleToPolyline(0, 1e-300)->Count(), kMaxPieces + 1);
}

}  // namespace
}  // namespace vornalgo
