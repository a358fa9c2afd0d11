/*
 * Checks the smallest distance between two outlines and the smallest circle around a point set,
 * first on small inputs with known answers, then on random inputs against an exhaustive search.
 * The random engines start from constant seeds and a failed comparison prints its round, so a
 * failing case can be found again. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/PointsBasicAlgo.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"

namespace vornalgo {
namespace {

using A = TPolygonBasicAlgo;
using C = TPointsBasicAlgo;

// The arguments are two opposite corners, not a corner and a size, and the first point is repeated
// to close the outline.
TVPolyline2D Box(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
}

TEST(MinPolyDistance, ClosestPairsBothWays) {
    TPointParam p1, p2, p3, p4;
    EXPECT_DOUBLE_EQ(A::MinPolyDistance(Box(0, 0, 1, 1), Box(3, 0, 4, 1), 1.7e38, p1, p2, p3, p4), 2.0);
    EXPECT_EQ(p1.Key.X, 1.0);
    EXPECT_GE(p1.Value, 0.0);
    EXPECT_EQ(p2.Key.X, 3.0);
    EXPECT_GE(p2.Value, 0.0);
    // The gap of 2 exceeds the limit of 0.5, so the result is 1.7e308 instead of a distance, and
    // the Value fields checked here are -1, where a found pair has 0 or more.
    EXPECT_EQ(A::MinPolyDistance(Box(0, 0, 1, 1), Box(3, 0, 4, 1), 0.5, p1, p2, p3, p4), 1.7e308);
    EXPECT_EQ(p2.Value, -1.0);
    EXPECT_EQ(p4.Value, -1.0);
    // The closing segment from (10, 10) to (0, 0) counts although the outline is open: (2, 3) is
    // |2 - 3| / sqrt(2) = 0.707 from it, but 3 from the base.
    EXPECT_NEAR(A::MinPolyDistance(TVPolyline2D{{0, 0}, {10, 0}, {10, 10}}, TVPolyline2D{{2, 3}}), std::sqrt(0.5), 1e-12);
}

TEST(MinCircle, TableOfSets) {
    // All three points of an acute triangle lie on the circle: 1 + y * y = (5 - y) * (5 - y) gives
    // y = 2.4 and radius 5 - 2.4 = 2.6.
    const TVCircle2D circumcircle = C::FindMinCircle(TList<TPoint2D>(std::vector<TPoint2D>{{0, 0}, {2, 0}, {1, 5}}));
    EXPECT_NEAR(circumcircle.Center.X, 1, 1e-12);
    EXPECT_NEAR(circumcircle.Center.Y, 2.4, 1e-12);
    EXPECT_NEAR(circumcircle.Radius, 2.6, 1e-12);
    // The angle at (2, 1) is obtuse, so the other two points span the diameter and this one lies
    // inside.
    const TVCircle2D onTwo = C::FindMinCircle(TList<TPoint2D>(std::vector<TPoint2D>{{0, 0}, {4, 0}, {2, 1}}));
    EXPECT_EQ(onTwo.Center, TPoint2D(2, 0));
    EXPECT_EQ(onTwo.Radius, 2);
    // (3, 7), (10, 3) and (5, 1) fix this circle; the other three points lie inside.
    const TVCircle2D six = C::FindMinCircle(TList<TPoint2D>(std::vector<TPoint2D>{{8, 2}, {3, 7}, {9, 2}, {10, 4}, {10, 3}, {5, 1}}));
    EXPECT_NEAR(six.Center.X, 6.38235294, 1e-7);
    EXPECT_NEAR(six.Center.Y, 4.79411764, 1e-7);
    EXPECT_NEAR(six.Radius, 4.03809, 1e-5);
    EXPECT_EQ(C::FindMinCircle(TList<TPoint2D>()).Radius, 0);
    EXPECT_EQ(C::FindMinCircle(TList<TPoint2D>(std::vector<TPoint2D>{{3, 3}})).Center, TPoint2D(3, 3));
    // The circle rests on (0, 0) and (3, 0.1), with radius sqrt(9.01) / 2. The circumcircle of so
    // flat a triangle would be far larger.
    const TVCircle2D three = C::FindMinCircleOf3Point({3, 0.1}, {0, 0}, {1, 0});
    EXPECT_NEAR(three.Center.X, 1.5, 1e-12);
    EXPECT_NEAR(three.Center.Y, 0.05, 1e-12);
    EXPECT_NEAR(three.Radius, 1.50083, 1e-5);
    EXPECT_NEAR(C::FindMinCircleOf3Point({0, 0}, {1, 0}, {2, 0}).Radius, 1.0, 1e-12);
    // A point in line with the two the circle must pass through: the circle on the farthest two.
    const TVCircle2D collinear = C::FindMinCircleWith2Point(TList<TPoint2D>(std::vector<TPoint2D>{{5, 0}}), {0, 0}, {1, 0});
    // Collinear points have no circumcircle, and dividing by their zero determinant would not give
    // a finite centre.
    EXPECT_TRUE(std::isfinite(collinear.Center.X));
    EXPECT_NEAR(collinear.Radius, 2.5, 1e-12);
}

// Random sets: the circle holds every point, and no circle through two or three of the points that holds them
// all is smaller.
TEST(MinCircleOracle, AgreesWithABruteForceOverPairsAndTriples) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    for (int round = 0; round < 100; ++round) {
        std::vector<TPoint2D> points;
        for (int i = 0; i < 2 + round % 12; ++i) points.push_back({coordinate(random), coordinate(random)});
        const TVCircle2D circle = C::FindMinCircle(TList<TPoint2D>(points));
        for (const TPoint2D& p : points) EXPECT_LE(p.DistanceTo(circle.Center), circle.Radius + 1e-5) << round;
        double best = 1e300;
        // The 1e-7 slack keeps rounding from rejecting a circle because of the very points that
        // define it.
        auto consider = [&](const TVCircle2D& c) {
            for (const TPoint2D& p : points)
                if (p.DistanceTo(c.Center) > c.Radius + 1e-7) return;
            best = std::min(best, c.Radius);
        };
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t j = i + 1; j < points.size(); ++j) {
                consider(C::FindMinCircleOf2Point(points[i], points[j]));
                for (std::size_t k = j + 1; k < points.size(); ++k) consider(C::FindMinCircleOf3Point(points[i], points[j], points[k]));
            }
        EXPECT_NEAR(circle.Radius, best, 1e-5) << round;
    }
}

// Random outline pairs: the distance agrees with every vertex-segment pair.
TEST(MinPolyDistanceOracle, AgreesWithAllVertexSegmentPairs) {
    std::mt19937_64 random(6);
    std::uniform_real_distribution<double> coordinate(-10, 10);
    for (int round = 0; round < 100; ++round) {
        TVPolyline2D a;
        TVPolyline2D b;
        for (int i = 0; i < 2 + round % 9; ++i) a.Add({coordinate(random), coordinate(random)});
        // The shift puts b at x from 5 to 25, so the outlines can still cross; the expected value
        // is then the nearest vertex-to-segment distance, not zero.
        for (int i = 0; i < 2 + round % 7; ++i) b.Add({coordinate(random) + 15, coordinate(random)});
        double best = 1e300;
        auto measure = [&best](const TVPolyline2D& from, const TVPolyline2D& to) {
            for (const TPoint2D& q : from)
                for (int j = 0; j < to.Count(); ++j) best = std::min(best, TVLine2D(to[j], to[(j + 1) % to.Count()]).SegmentDistanceTo(q));
        };
        // Both directions are needed, since the nearest vertex may belong to either outline.
        measure(a, b);
        measure(b, a);
        EXPECT_NEAR(A::MinPolyDistance(a, b), best, 1e-9) << round;
    }
}

}  // namespace
}  // namespace vornalgo
