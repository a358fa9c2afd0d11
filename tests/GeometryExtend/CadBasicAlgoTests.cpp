// Bezier-to-arc fitting: the shapes of the result for the named cases, the refused tolerances, and the fitted
// elements staying within the tolerance of densely sampled generated curves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <random>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/GeometryExtend/CadBasicAlgo.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

/// The distance from p to the element: to the segment of a straight one, else to the arc (its circle where p
/// lies within the sweep, otherwise the nearer end).
double DistanceToElement(const TArc2D& element, const TPoint2D& p) {
    const TPoint2D a = element.StartPoint();
    const TPoint2D b = element.EndPoint();
    if (element.IsLine) {
        const TPoint2D d = b - a;
        const double length2 = d.X * d.X + d.Y * d.Y;
        const double t = length2 == 0.0 ? 0.0 : std::clamp(((p - a).X * d.X + (p - a).Y * d.Y) / length2, 0.0, 1.0);
        return p.DistanceTo(a + d * t);
    }
    const double sweep = element.GetSweepAngle();
    const double angle = (p - element.Center).Angle();
    double offset = sweep > 0.0 ? angle - element.StartAngle : element.StartAngle - angle;
    offset = std::fmod(offset + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
    if (offset <= std::fabs(sweep)) return std::fabs(p.DistanceTo(element.Center) - element.Radius);
    return std::min(p.DistanceTo(a), p.DistanceTo(b));
}

double DistanceToElements(const TList<TArc2D>& elements, const TPoint2D& p) {
    double best = std::numeric_limits<double>::infinity();
    for (const TArc2D& element : elements) best = std::min(best, DistanceToElement(element, p));
    return best;
}

/// The elements run from P0 to P3, each starting where the one before ends within `gap`.
void ExpectJoined(const TBezierSegment2D& bezier, const TList<TArc2D>& elements, double gap = 1e-6) {
    ASSERT_FALSE(elements.IsEmpty());
    EXPECT_TRUE(elements.First().StartPoint().Equals(bezier.P0, 1e-9));
    EXPECT_TRUE(elements.Last().EndPoint().Equals(bezier.P3, 1e-9));
    for (int i = 1; i < elements.Count(); ++i)
        EXPECT_TRUE(elements[i].StartPoint().Equals(elements[i - 1].EndPoint(), gap))
            << "gap of " << elements[i].StartPoint().DistanceTo(elements[i - 1].EndPoint()) << " before element " << i;
}

// The control points of a Bezier close to the quarter circle of radius 10 from (10, 0) to (0, 10).
constexpr double kKappa = 0.5522847498 * 10.0;
const TBezierSegment2D kQuarter({10, 0}, {10, kKappa}, {kKappa, 10}, {0, 10});

TEST(Bezier2Arcs, CollinearControlPointsGiveOneStraightElement) {
    const TBezierSegment2D bezier({0, 0}, {1, 1}, {3, 3}, {5, 5});
    const TList<TArc2D> elements = TCadBasicAlgo::Bezier2Arcs(bezier, 0.01);
    ASSERT_EQ(elements.Count(), 1);
    EXPECT_TRUE(elements[0].IsLine);
    ExpectJoined(bezier, elements);
}

TEST(Bezier2Arcs, QuarterCircleGivesTwoArcsOrOneWhenTheRadiiAgree) {
    // A quarter turn between ends at unequal distances from the tangents' crossing: two radii.
    const TBezierSegment2D squashed({10, 0}, {10, 5}, {5, 12}, {0, 12});
    const TList<TArc2D> pair = TCadBasicAlgo::Bezier2Arcs(squashed, 1.0);
    ASSERT_EQ(pair.Count(), 2);
    EXPECT_FALSE(pair[0].IsLine);
    EXPECT_GT(pair[0].GetSweepAngle(), 0.0);
    EXPECT_GT(pair[1].GetSweepAngle(), 0.0);
    EXPECT_GT(std::fabs(pair[0].Radius - pair[1].Radius), 0.01);
    ExpectJoined(squashed, pair);

    // The usual circle handles give radii that agree within 0.01 and 1e-4 relative: one arc.
    const TList<TArc2D> quarter = TCadBasicAlgo::Bezier2Arcs(kQuarter, 0.01);
    ASSERT_EQ(quarter.Count(), 1);
    EXPECT_NEAR(quarter[0].Radius, 10.0, 1e-3);
    ExpectJoined(kQuarter, quarter);

    // Control points on an exact circle about the origin make both biarc circles that circle.
    const double angle = 0.6;
    const double handle = 4.0 / 3.0 * std::tan(angle / 4.0) * 10.0;
    const TBezierSegment2D arcLike({10, 0}, {10, handle},
                                   {10 * std::cos(angle) + handle * std::sin(angle), 10 * std::sin(angle) - handle * std::cos(angle)},
                                   {10 * std::cos(angle), 10 * std::sin(angle)});
    const TList<TArc2D> one = TCadBasicAlgo::Bezier2Arcs(arcLike, 0.01);
    ASSERT_EQ(one.Count(), 1);
    EXPECT_NEAR(one[0].Radius, 10.0, 1e-3);
    EXPECT_NEAR(one[0].GetSweepAngle(), angle, 1e-6);
    ExpectJoined(arcLike, one);
}

TEST(Bezier2Arcs, SShapeIsSplitAtItsInflection) {
    const TBezierSegment2D s({0, 0}, {10, 10}, {10, -10}, {20, 0});
    const TList<double> inflections = s.CurvatureChangedPlaces();
    ASSERT_EQ(inflections.Count(), 1);
    const TPoint2D inflection = s.EvalPoint(inflections[0]);
    const TList<TArc2D> elements = TCadBasicAlgo::Bezier2Arcs(s, 0.01);
    ExpectJoined(s, elements);
    bool endsThere = false;
    for (const TArc2D& element : elements) {
        endsThere = endsThere || element.EndPoint().Equals(inflection, 1e-9);
        // Every element turns one way only, so none of them spans the inflection.
        if (!element.IsLine) {
            EXPECT_LT(std::fabs(element.GetSweepAngle()), std::numbers::pi);
        }
    }
    EXPECT_TRUE(endsThere);
    const bool firstLeft = elements.First().GetSweepAngle() > 0.0;
    const bool lastLeft = elements.Last().GetSweepAngle() > 0.0;
    EXPECT_NE(firstLeft, lastLeft);
}

TEST(Bezier2Arcs, ClosedCurveTurningFarIsSplitInTheMiddleFirst) {
    const TBezierSegment2D loop({0, 0}, {10, 10}, {-10, 10}, {0, 0});
    ASSERT_TRUE(loop.CurvatureChangedPlaces().IsEmpty());
    const TList<TArc2D> elements = TCadBasicAlgo::Bezier2Arcs(loop, 0.01);
    ExpectJoined(loop, elements);
    bool endsAtMiddle = false;
    for (const TArc2D& element : elements) endsAtMiddle = endsAtMiddle || element.EndPoint().Equals(loop.EvalPoint(0.5), 1e-9);
    EXPECT_TRUE(endsAtMiddle);
}

TEST(Bezier2Arcs, FlatArcComesBackStraight) {
    // A bow of sagitta 1e-4 over a chord of 100: radius about 12500, sweep 0.008 / 2 pieces.
    const TBezierSegment2D flat({0, 0}, {100.0 / 3, 1.3333e-4}, {200.0 / 3, 1.3333e-4}, {100, 0});
    TLine2D chord;
    ASSERT_FALSE(flat.IsLinear(chord, 1e-5));
    const TList<TArc2D> loose = TCadBasicAlgo::Bezier2Arcs(flat, 0.01);
    for (const TArc2D& element : loose) EXPECT_TRUE(element.IsLine);
    // With a tolerance below five sagittas the arcs stay.
    const TList<TArc2D> tight = TCadBasicAlgo::Bezier2Arcs(flat, 1e-6);
    bool anyArc = false;
    for (const TArc2D& element : tight) anyArc = anyArc || !element.IsLine;
    EXPECT_TRUE(anyArc);
}

TEST(Bezier2Arcs, RefusesATolerancethatNoFitMeets) {
    for (double tol : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        testing::ExpectFailure<EParamError>([&] { (void)TCadBasicAlgo::Bezier2Arcs(kQuarter, tol); },
                                            "[Error] TCadBasicAlgo.Bezier2Arcs: Tol must be a positive number");
}

TEST(BiarcFit, SplittingStopsAtTheDepthBoundForAToleranceOfZero) {
    const TList<TArc2D> elements = TCadBasicAlgo::BiarcFit(kQuarter, 0.0);
    EXPECT_LE(elements.Count(), 2 << TCadBasicAlgo::kMaxSplitDepth);
    ExpectJoined(kQuarter, elements);
}

TEST(BiarcFit, ParallelTangentsGiveTheChord) {
    const TBezierSegment2D u({0, 0}, {0, 10}, {10, 10}, {10, 0});
    const TList<TArc2D> elements = TCadBasicAlgo::BiarcFit(u, 0.01);
    ASSERT_EQ(elements.Count(), 1);
    EXPECT_TRUE(elements[0].IsLine);
}

// Generated curves: every point of a dense sampling lies within Tol of the fitted elements.
TEST(Bezier2Arcs, GeneratedCurvesStayWithinTheTolerance) {
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    const int trials = std::getenv("VORNALGO_LONG_TESTS") != nullptr ? 5000 : 300;
    for (int trial = 0; trial < trials; ++trial) {
        const TBezierSegment2D bezier({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)},
                                      {coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)});
        const double tol = trial % 2 == 0 ? 0.01 : 0.5;
        SCOPED_TRACE(trial);
        const TList<TArc2D> elements = TCadBasicAlgo::Bezier2Arcs(bezier, tol);
        // The one-arc form of a biarc ends at its radius from the mean centre, a little off the piece's end.
        ExpectJoined(bezier, elements, tol / 100.0);
        double worst = 0.0;
        for (int i = 0; i <= 2000; ++i) worst = std::max(worst, DistanceToElements(elements, bezier.EvalPoint(i / 2000.0)));
        EXPECT_LE(worst, tol * 1.05) << "trial " << trial;
    }
}

}  // namespace
}  // namespace vornalgo
