/*
 * Checks the point reductions of TPolyDecimator on small lists with known answers and on a bumpy
 * circle of 1000 points. A decimator works on the caller's own list, given to the constructor or
 * SetParams, so that list has to outlive it. DouglasPeucker and the triangle clipping hand back a
 * new list, while SimplifyRadialDistance and CollinearSmooth rewrite the caller's list in place.
 * HybridDecimate is then compared at both settings of its flag, and DecimateWithRestrictions has
 * to equal one of those two results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/NestOptimizeAlgo/OutlineBuilders.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/PolyDecimator.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

TList<TPoint2D> StraightRun(int count, double step) {
    TList<TPoint2D> points;
    for (int i = 0; i < count; ++i) points.Add(TPoint2D(i * step, 0));
    return points;
}

bool Holds(const TList<TPoint2D>& list, const TPoint2D& p) { return list.IndexOf(p) >= 0; }

TEST(PolyDecimator, LongRunsAreReducedInBlocksWhoseEndsSurvive) {
    // A straight run keeps its two ends, plus the shared end of every pair of blocks.
    struct Case {
        int count;
        int kept;
    };
    // 7499 and 7500 lie on either side of the count at which a second block begins. 12499 still
    // has one shared end, at index 5000, while 20000 has three, which with the two outer ends
    // makes 5.
    for (const Case c : {Case{12499, 3}, Case{7500, 3}, Case{7499, 2}, Case{2, 2}, Case{20000, 5}}) {
        TList<TPoint2D> run = StraightRun(c.count, 0.5);
        TPolyDecimator decimator(run, 0.01);
        const TList<TPoint2D> reduced = decimator.DouglasPeucker(false);
        EXPECT_EQ(reduced.Count(), c.kept) << c.count;
        EXPECT_EQ(reduced.First(), run.First());
        EXPECT_EQ(reduced.Last(), run.Last());
        if (c.kept == 3) {
            EXPECT_TRUE(Holds(reduced, run[5000])) << c.count;
        }
    }
}

TEST(PolyDecimator, DouglasPeuckerKeepsWhatLeavesTheTolerance) {
    // Against the base line from (0, 0) to (5, 0) the point (3, 0.02) is farthest and splits the
    // run. On the left (2, 0) lies 0.0133 off the new line and stays, then (1, 0.005) is only
    // 0.005 off and goes. On the right (4, 0) is just under 0.01 off and goes.
    TList<TPoint2D> zigzag{{0, 0}, {1, 0.005}, {2, 0}, {3, 0.02}, {4, 0}, {5, 0}};
    TPolyDecimator decimator(zigzag, 0.0);  // 0 stands for 0.01
    const TList<TPoint2D> reduced = decimator.DouglasPeucker(false);
    EXPECT_EQ(reduced, (TList<TPoint2D>{{0, 0}, {2, 0}, {3, 0.02}, {5, 0}}));
    EXPECT_DOUBLE_EQ(decimator.Tol(), 0.01);

    // First and last point coincide, so the base line has no length; the reduction must still find
    // the corners and keep the closing point.
    TList<TPoint2D> triangle{{0, 0}, {1, 0}, {0, 1}, {0, 0}};
    TPolyDecimator closed(triangle, 0.01);
    const TList<TPoint2D> kept = closed.DouglasPeucker(false);
    EXPECT_EQ(kept, triangle);
}

TEST(PolyDecimator, RestrictedVariantKeepsEveryVertexOfLongEdges) {
    // Edges of 10.5 count as long and hold their vertices even on a straight line; edges of 9.9 do
    // not, so that run falls to its two ends.
    TList<TPoint2D> run = StraightRun(5, 10.5);
    TPolyDecimator decimator(run, 0.01);
    EXPECT_EQ(decimator.DouglasPeucker(false).Count(), 2);
    EXPECT_EQ(decimator.DouglasPeucker(true), run);
    TList<TPoint2D> shortEdges = StraightRun(5, 9.9);
    TPolyDecimator second(shortEdges, 0.01);
    EXPECT_EQ(second.DouglasPeucker(true).Count(), 2);
}

TEST(PolyDecimator, EmptyRangesAreRefused) {
    TList<TPoint2D> empty;
    TPolyDecimator decimator(empty, 0.01);
    const std::string message = "Bad Input: beginIndex must less than endIndex.";
    testing::ExpectFailure<Exception>([&] { (void)decimator.DouglasPeucker(false); }, message);
    TList<TPoint2D> run = StraightRun(4, 1);
    decimator.SetParams(run, 0.01);
    testing::ExpectFailure<Exception>([&] { (void)decimator.DouglasPeucker(3, 2, false); }, message);
    testing::ExpectFailure<Exception>([&] { (void)decimator.ClipTriangles(2, 1); }, message);
    // The range 0 to 4 is in order, but the last index of four points is 3, so the failure is a
    // range error and not the message above.
    EXPECT_THROW((void)decimator.DouglasPeucker(0, 4, false), ERangeError);
    EXPECT_EQ(run.Count(), 4);
}

TEST(PolyDecimator, SimplifyRadialDistanceDropsNearDuplicatesAndTheClosingPoint) {
    // The two near duplicates lie about 0.00032 and 0.00036 from the point before them. The
    // closing point equals the start, so the result is an open ring.
    TList<TPoint2D> square{{0, 0}, {0.0003, 0.0001}, {1, 0}, {1, 1}, {1.0002, 1.0003}, {0, 1}, {0, 0}};
    TPolyDecimator decimator(square, 0.0);
    decimator.SimplifyRadialDistance();
    EXPECT_EQ(square, (TList<TPoint2D>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    TList<TPoint2D> one{{2, 2}};
    decimator.SetParams(one, 0.0);
    decimator.SimplifyRadialDistance();
    EXPECT_EQ(one.Count(), 1);
}

TEST(PolyDecimator, CollinearSmoothLeavesTheCornersOpen) {
    TList<TPoint2D> square{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
    TPolyDecimator decimator(square, 0.0);
    decimator.CollinearSmooth(1e-6);
    EXPECT_EQ(square, (TList<TPoint2D>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
}

TEST(PolyDecimator, ClipTrianglesTakesTheSenseFromTheLowestCorner) {
    // Counter-clockwise and closed, starting at its lowest point; the top edge has a shallow dent at (5, 9.9)
    // and a shallow bump at (2, 10.1). Only the dent goes: the closing point is no neighbour of the start.
    TList<TPoint2D> outline{{5, -1}, {10, 0}, {10, 10}, {5, 9.9}, {2, 10.1}, {0, 10}, {0, 0}, {5, -1}};
    // The dent at (5, 9.9) gives a cross product of -1.3 with its neighbours, opposite in sign to
    // the outline's corners and within 3.0 in size. The bump turns the same way as the corners and
    // stays.
    TPolyDecimator decimator(outline, 0.0);  // 0 stands for 3.0
    const TList<TPoint2D> clipped = decimator.ClipConcaveTriangles();
    EXPECT_EQ(clipped, (TList<TPoint2D>{{5, -1}, {10, 0}, {10, 10}, {2, 10.1}, {0, 10}, {0, 0}, {5, -1}}));

    // Run clockwise, the dent is still the concave corner that goes.
    TList<TPoint2D> reversed = outline;
    // Reversing flips the sign of every cross product, so a fixed sign for concave would now pick
    // the bump.
    reversed.Reverse();
    TPolyDecimator backward(reversed, 3.0);
    const TList<TPoint2D> clippedBack = backward.ClipConcaveTriangles();
    EXPECT_TRUE(Holds(clippedBack, TPoint2D(2, 10.1)));
    EXPECT_FALSE(Holds(clippedBack, TPoint2D(5, 9.9)));
    EXPECT_EQ(clippedBack.Count(), reversed.Count() - 1);
}

TEST(PolyDecimator, ClipTrianglesSpendsTheAllowanceAlongARunOfCorners) {
    // A dent of four corners: the first corner (area 1) is clipped, the second (3) exceeds what is left of the
    // allowance 3 and stays; the third is clipped again from that new start.
    TList<TPoint2D> outline{{0, -1}, {10, 0}, {10, 10}, {8, 9}, {6, 8.5}, {4, 8.5}, {2, 9}, {0, 10}, {0, -1}};
    // The areas 1 and 3 are cross products, twice the triangles' own areas. After (8, 9) an
    // allowance of 2 is left, so (6, 8.5) stays; from there (4, 8.5) costs 1, and (2, 9) would
    // cost 3 against 2.
    TPolyDecimator decimator(outline, 3.0);
    EXPECT_EQ(decimator.ClipConcaveTriangles(),
              (TList<TPoint2D>{{0, -1}, {10, 0}, {10, 10}, {6, 8.5}, {2, 9}, {0, 10}, {0, -1}}));
    // The same concave corner (8, 9) stays here, as a list of three points comes back whole.
    TList<TPoint2D> open{{10, 10}, {8, 9}, {6, 8.5}};
    decimator.SetParams(open, 3.0);
    EXPECT_EQ(decimator.ClipConcaveTriangles().Count(), 3);
}

// A circle of many points whose every other point lies 0.05 out: the base reduction keeps the bumps, a
// smoothing tolerance of 0.1 or more drops them.
TList<TPoint2D> BumpyCircle(int count) {
    TList<TPoint2D> points;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * 3.141592653589793 * i / count;
        const double r = 50 + (i % 2 == 0 ? 0.0 : 0.05);
        points.Add(TPoint2D(r * std::cos(a), r * std::sin(a)));
    }
    points.Add(points.First());
    return points;
}

TEST(PolyDecimator, HybridDecimateSchedules) {
    TList<TPoint2D> circle = BumpyCircle(1000);
    TPolyDecimator decimator(circle, 1.0);
    EXPECT_EQ(decimator.HybridDecimate(circle.Count(), true), circle);
    // The count of 100 lets the reduction run but does not bound its result: more than 900 of the
    // 1001 points remain.
    const TList<TPoint2D> base = decimator.HybridDecimate(100, false);
    EXPECT_GT(base.Count(), 900);
    const TList<TPoint2D> smoothed = decimator.HybridDecimate(100, true);
    EXPECT_LT(smoothed.Count(), 400);

    // The share of long edges decides: here every edge is short.
    EXPECT_EQ(decimator.DecimateWithRestrictions(100, 0.45), smoothed);
    // The share of long edges is 0 here: not above 0.45, so smoothing runs, but above -1, which
    // turns it off.
    EXPECT_EQ(decimator.DecimateWithRestrictions(100, -1.0), base);
}

TEST(PolyDecimator, DecimateWithRestrictionsSkipsSmoothingWhereLongEdgesDominate) {
    // 60 % of the perimeter in one edge longer than 5.
    TList<TPoint2D> points = BumpyCircle(1000);
    points.Delete(points.Count() - 1);
    const double perimeter = 2 * 3.141592653589793 * 50;
    // The new edge is 1.5 of about 2.5 perimeters, a share near 0.6, between the limits 0.45 and
    // 0.7. The edge back to the start must not count, as it would lift the share to about 0.75.
    points.Add(points.Last() + TPoint2D(0, -1.5 * perimeter));
    TPolyDecimator decimator(points, 1.0);
    EXPECT_EQ(decimator.DecimateWithRestrictions(100, 0.45), decimator.HybridDecimate(100, false));
    EXPECT_EQ(decimator.DecimateWithRestrictions(100, 0.7), decimator.HybridDecimate(100, true));
}

bool InsideOrOn(const TList<TPoint2D>& ring, const TPoint2D& p, double tol) {
    // Any winding other than 0 is inside, so the ring may run either way; the distance admits
    // points on an edge.
    const std::vector<TPoint2D>& points = ring.Items();
    return testing::Winding(points, p) != 0 || testing::DistanceToRing(points, p) <= tol;
}

TEST(PolyDecimator, SmoothingGrowsTheOutlineBeforeReducingIt) {
    TList<TPoint2D> circle = BumpyCircle(1000);
    TPolyDecimator decimator(circle, 1.0);
    const TList<TPoint2D> smoothed = decimator.HybridDecimate(100, true);
    // Reducing alone could cut off bumps by up to 0.05, far more than the 1e-4 allowed here.
    for (const TPoint2D& p : circle) EXPECT_TRUE(InsideOrOn(smoothed, p, 1e-4)) << p.X << " " << p.Y;
}

TEST(PolyDecimator, InscribedHullsAndPlatesLieInsideTheirOutline) {
    TList<TPoint2D> circle;
    for (int i = 0; i < 600; ++i) circle.Add(TPoint2D(50 * std::cos(i * 2 * kPi / 600), 50 * std::sin(i * 2 * kPi / 600)));
    circle.Add(circle.First());
    const TVPolyline2D outline(circle);
    for (const std::uint8_t level : {std::uint8_t{0}, std::uint8_t{3}, std::uint8_t{9}}) {
        const auto inscribed = TPolyDecimator::GetInscribedHull(outline, level);
        const auto plate = TPolyDecimator::PlateSimplify(outline, level);
        EXPECT_LT(inscribed->Count(), outline.Count());
        EXPECT_LT(plate->Count(), outline.Count());
        for (const TPoint2D& p : inscribed->Items()) EXPECT_TRUE(InsideOrOn(circle, p, 1e-9)) << int(level);
        for (const TPoint2D& p : plate->Items()) EXPECT_TRUE(InsideOrOn(circle, p, 1e-9)) << int(level);
        EXPECT_GT(std::fabs(inscribed->Area()), 0.99 * std::fabs(outline.Area()));
    }
}

TEST(PolyDecimator, PlateSimplifyCopiesSmallPlates) {
    TVPolyline2D plate;
    // 98 steps of 0.0634 reach 6.21, just short of a full turn, so no point repeats.
    for (int i = 0; i < 99; ++i) plate.Add(TPoint2D(std::cos(i * 0.0634), std::sin(i * 0.0634)));
    const auto copy = TPolyDecimator::PlateSimplify(plate, 3);
    EXPECT_EQ(copy->Items(), plate.Items());
}

}  // namespace
}  // namespace vornalgo
