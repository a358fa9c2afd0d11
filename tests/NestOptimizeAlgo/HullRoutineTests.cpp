/*
 * Checks hull, simplification and clean-up routines on small hand-worked outlines and on seeded
 * random ones. The exact hull checks share one convention: the result lists indices into the input
 * in ascending order and then repeats the first, so four corners give five entries. BruteHull
 * finds the same indices by a different algorithm and is the oracle for the random test. The later
 * tests work on reduced outlines and look at their points, counts and areas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tests/NestOptimizeAlgo/OutlineBuilders.h"
#include "tests/support/ExpectFailure.h"
#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/HullRoutines.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {


// The strictly convex hull vertices of a point set by Andrew's monotone chain, as sorted indices.
std::vector<int> BruteHull(const std::vector<TPoint2D>& points) {
    std::vector<int> order(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return points[a].X < points[b].X || (points[a].X == points[b].X && points[a].Y < points[b].Y);
    });
    // Positive when o, a, b turn left. Popping on zero as well drops collinear points, which keeps
    // the hull strictly convex.
    auto cross = [&](int o, int a, int b) { return (points[a] - points[o]).CrossMul(points[b] - points[o]); };
    std::vector<int> hull(2 * order.size());
    std::size_t k = 0;
    for (const int i : order) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], i) <= 0) --k;
        hull[k++] = i;
    }
    // The j-- in the condition runs before the body, so the walk back starts at the second-last
    // sorted point; the last is already on the stack. Starting t at k + 1 stops the upper chain
    // from popping the finished lower one.
    for (std::size_t j = order.size() - 1, t = k + 1; j-- > 0;) {
        const int i = order[j];
        while (k >= t && cross(hull[k - 2], hull[k - 1], i) <= 0) --k;
        hull[k++] = i;
    }
    // The upper chain ends on the point the lower one started from, so the last entry is a repeat.
    hull.resize(k - 1);
    std::sort(hull.begin(), hull.end());
    return hull;
}

TEST(MelkmanAlg, SquaresInEitherSenseGiveAscendingIndicesClosed) {
    const TList<TPoint2D> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const TList<TPoint2D> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const TList<TPoint2D> closed{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (const TList<TPoint2D>& square : {ccw, cw, closed}) {
        TList<int> hull;
        EXPECT_EQ(MelkmanAlg(square, hull), 5);
        EXPECT_EQ(hull, (TList<int>{0, 1, 2, 3, 0}));
    }
}

TEST(MelkmanAlg, TooFewPointsGiveNoHull) {
    // The second list has three entries but only two distinct points, because its last repeats its
    // first.
    for (const TList<TPoint2D>& few : {TList<TPoint2D>{{0, 0}, {1, 0}}, TList<TPoint2D>{{0, 0}, {1, 0}, {0, 0}}, TList<TPoint2D>{}}) {
        TList<int> hull;
        EXPECT_EQ(MelkmanAlg(few, hull), -1);
        EXPECT_TRUE(hull.IsEmpty());
        testing::ExpectFailure<Exception>([&] { MelkmanAlg64(few, hull); }, "Error Input for [MelkmanAlg]");
    }
}

TEST(MelkmanAlg, CollinearStartLeavesTheCallersPointsAsTheyWere) {
    const TList<TPoint2D> points{{2, 0}, {2, 1}, {2, 2}, {0, 2}, {0, 0}};
    TList<TPoint2D> copy = points;
    TList<int> hull;
    MelkmanAlg(copy, hull);
    EXPECT_EQ(copy, points);
    // Index 1 is missing because (2, 1) lies on the side from (2, 0) to (2, 2).
    EXPECT_EQ(hull, (TList<int>{0, 2, 3, 4, 0}));
    // A start inside the hull loses no vertex.
    const TList<TPoint2D> dent{{5, 1}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    TList<int> dentHull;
    MelkmanAlg(dent, dentHull);
    EXPECT_EQ(dentHull, (TList<int>{1, 2, 3, 4, 1}));
}

TEST(MelkmanAlg64, CollinearRunsStillGiveTheHull) {
    // Every point on the square's sides: the perturbed copy gives a hull, the input stays.
    TList<TPoint2D> points;
    // Each loop stops one short of the next corner, so the 16 points have their corners at 0, 4, 8
    // and 12.
    for (int i = 0; i < 4; ++i) points.Add(TPoint2D(i, 0));
    for (int i = 0; i < 4; ++i) points.Add(TPoint2D(4, i));
    for (int i = 0; i < 4; ++i) points.Add(TPoint2D(4 - i, 4));
    for (int i = 0; i < 4; ++i) points.Add(TPoint2D(0, 4 - i));
    const TList<TPoint2D> before = points;
    TList<int> hull;
    MelkmanAlg64(points, hull);
    EXPECT_EQ(points, before);
    // Four corners and the closing repeat are the minimum; perturbed side points may join them, so
    // no exact list is expected.
    ASSERT_GE(hull.Count(), 5);
    for (const int corner : {0, 4, 8, 12}) EXPECT_TRUE(hull.Contains(corner)) << corner;
    EXPECT_EQ(hull.First(), hull.Last());
}

TEST(MelkmanAlg, MatchesABruteForceHullOnRandomStarPolygonsWhereverTheyStart) {
    std::mt19937 random(22);
    std::uniform_real_distribution<double> radius(10, 100);
    const int rounds = testing::FuzzRounds(200);
    for (int round = 0; round < rounds; ++round) {
        const int count = 3 + static_cast<int>(random() % 300);
        std::vector<double> angles(static_cast<std::size_t>(count));
        for (double& a : angles) a = std::uniform_real_distribution<double>(0, 2 * kPi)(random);
        // Sorted angles lead the outline round the origin in one sense; in drawn order its edges
        // would cross at random, and a Melkman scan relies on a simple chain.
        std::sort(angles.begin(), angles.end());
        TList<TPoint2D> points;
        for (const double a : angles) {
            const double r = radius(random);
            points.Add(TPoint2D(r * std::cos(a), r * std::sin(a)));
        }
        if (round % 2 == 1) points.Reverse();
        // Most start at a point inside the hull.
        std::rotate(points.begin(), points.begin() + static_cast<int>(random() % points.Count()), points.end());
        TList<int> hull;
        const int entries = MelkmanAlg(points, hull);
        ASSERT_EQ(entries, hull.Count());
        // Drops the closing repeat. The ids are not sorted here, so the comparison also checks
        // that they come out ascending.
        std::vector<int> ids(hull.begin(), hull.end() - 1);
        EXPECT_EQ(hull.First(), hull.Last());
        EXPECT_EQ(ids, BruteHull(points.Items())) << round;
    }
}

TEST(DPSimplify, PointListsPathsAndPolygons) {
    TVPolyline2D run{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    EXPECT_EQ(DPSimplify(run, 0.01, false)->Items(), run.Items());  // two points would be left
    // (1, 0) lies about 0.0005 off the chord from (0, 0) to (2, 0.001), well under 0.01, so six
    // points become five.
    TVPolyline2D square{{0, 0}, {1, 0}, {2, 0.001}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_EQ(DPSimplify(square, 0.01, false)->Count(), 5);

    const TPath path = TPathUtils::CreatePath(square, 100000.0);
    const TPath reduced = DPSimplify(path, 0.01, false);
    EXPECT_EQ(reduced.size(), 5u);
    // With (1, 0) gone, (2, 0.001) moves up to index 1. The dropped vertex was about 50 integer
    // units off its chord, so the 0.01 is read in drawing units.
    EXPECT_EQ(reduced[1], (TIntPoint{200000, 100}));

    TVHPolygon polygon;
    polygon.Add(std::make_unique<TVPolyline2D>(square));
    TVPolyline2D tiny{{5, 5}, {5.0001, 5}, {5.0002, 5}, {5.0001, 5.0001}, {5, 5}};
    polygon.Add(std::make_unique<TVPolyline2D>(tiny));
    DPSimplify(polygon, 0.01, false);
    EXPECT_EQ(polygon[0].Count(), 5);
    EXPECT_EQ(polygon[1].Count(), 5);  // its reduction is a sliver of no area: it keeps its points
}

TEST(CleanPolyline, DropsVerticesNearTheirNeighbours) {
    // The third and fourth points are about 0.000014 apart, below the 0.001 limit, so one of the
    // pair goes.
    const TVPolyline2D square{{0, 0}, {10, 0}, {10, 10}, {10.00001, 10.00001}, {0, 10}};
    const auto cleaned = CleanPolyline(square, 0.001);
    EXPECT_EQ(cleaned->Count(), 4);
}

TEST(PolyDeburring, ThinSpikesGoAndTheResultStaysInsideThePart) {
    // A wavy part with a spike 6 long on the base of one edge (0.33 wide); the allowance is about 0.4.
    TVPolyline2D outline(testing::Wavy(2000));
    // Goes in right after the start point (100, 0). The second insert must follow it so that the
    // spike runs out to X = 106 and back, and the ring is closed only afterwards.
    outline.Insert(1, TPoint2D(106, 0.1));
    outline.Insert(2, TPoint2D(106, 0.12));
    outline.Add(outline.First());
    for (const bool shrinkFirst : {false, true}) {
        const auto result = PolyDeburring(outline, shrinkFirst, 0.5);
        EXPECT_LT(result->Count(), outline.Count());
        for (const TPoint2D& p : result->Items()) {
            // Only the run with shrinkFirst is held to losing the tip at X = 106.
            if (shrinkFirst && std::fabs(p.Y) < 1) {
                EXPECT_LT(p.X, 101.0);
            }
            // The winding number can be 0 for a point lying on the ring itself, so the distance
            // test admits those.
            EXPECT_TRUE(testing::Winding(outline.Items(), p) != 0 || testing::DistanceToRing(outline.Items(), p) < 1e-4);
        }
        EXPECT_NEAR(std::fabs(result->Area()), std::fabs(outline.Area()), 0.01 * std::fabs(outline.Area()));
    }
}

TEST(PolyDeburring, SmallOutlinesComeBackReduced) {
    TVPolyline2D circle;
    for (int i = 0; i < 100; ++i) circle.Add(TPoint2D(50 * std::cos(i * 2 * kPi / 100), 50 * std::sin(i * 2 * kPi / 100)));
    circle.Add(circle.First());
    const auto result = PolyDeburring(circle, false, 1.0);
    EXPECT_TRUE(result->IsClosed(1e-6));
    EXPECT_LE(result->Count(), circle.Count());
    // The 100-sided outline has an area of about 7849, so the result may differ by about 392.
    EXPECT_NEAR(result->Area(), circle.Area(), 0.05 * circle.Area());
    TVPolyline2D triangle{{0, 0}, {1, 0}, {0, 1}};
    // The allowance of 100 dwarfs the triangle, yet its three points come back unchanged and still
    // open.
    EXPECT_EQ(PolyDeburring(triangle, true, 100)->Items(), triangle.Items());
}

}  // namespace
}  // namespace vornalgo
