/*
 * Checks the polygon measures of TPolygonBasicAlgo in two ways: against hand-computed figures on
 * small shapes, and on random convex hulls against a brute force over edges and vertex pairs. The
 * hand-written loops are left open, while the hulls repeat their first point at the end, so both
 * forms of input pass through the same methods. The last test draws from the shared TRandom
 * generator, so it sets a seed first and puts the default one back when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

using A = TPolygonBasicAlgo;

// Counter-clockwise from the origin; the expected corner order of the bounding rectangle and the
// edge direction (4, 0) below both depend on that.
const TVPolyline2D kRectangle{{0, 0}, {4, 0}, {4, 2}, {0, 2}};

TEST(PolygonMeasures, ExtremesAndTangents) {
    TVPoint2DList points;
    for (const TPoint2D p : {TPoint2D(0, 0), TPoint2D(2, 1), TPoint2D(1, 3)}) points.Add(p);
    int maxPt = -1;
    int minPt = -1;
    // The dot products with (2, 0) are 0, 4 and 2; their spread of 4 over the direction's length 2
    // gives 2, so the direction need not be a unit vector.
    EXPECT_EQ(A::ExtremePoints(points, {2, 0}, maxPt, minPt), 2.0);
    EXPECT_EQ(maxPt, 1);
    EXPECT_EQ(minPt, 0);
    EXPECT_EQ(A::ProjectionLength(points, {0, 5}), 3.0);
    // The integer path overload answers in drawing units: 300000 units make 3.0.
    EXPECT_EQ(A::ProjectionLength(TPath{{0, 0}, {300000, 0}}, {1, 0}), 3.0);
    int first = -1;
    int second = -1;
    // Seen from (3, 0.5), the near side of the square spans the view, so its ends at indices 1 and
    // 2 are the tangent points.
    A::PointTangants(TList<TPoint2D>(std::vector<TPoint2D>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}), {3, 0.5}, first, second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The three-point form gives the cross product, twice the triangle's area of 0.5.
    EXPECT_EQ(A::Area({0, 0}, {1, 0}, {0, 1}), 1.0);
}

TEST(PolygonMeasures, RectanglesWidthsAndDiameters) {
    TVPoint2DList mabb;
    EXPECT_DOUBLE_EQ(A::ConvexMABB(kRectangle, mabb), 8.0);
    ASSERT_EQ(mabb.Count(), 4);
    const std::vector<TPoint2D> corners{{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mabb[i].X, corners[static_cast<std::size_t>(i)].X, 1e-12);
        EXPECT_NEAR(mabb[i].Y, corners[static_cast<std::size_t>(i)].Y, 1e-12);
    }
    TVPolyline2D clockwise = kRectangle;
    clockwise.Reverse();
    // The reversed loop now holds (4, 2) twice in a row, an edge of length zero that must not
    // disturb the result.
    clockwise.Insert(2, clockwise[1]);
    EXPECT_DOUBLE_EQ(A::ConvexMABB(clockwise, mabb), 8.0);
    // Four equal points span no rectangle: the answer is 0 and the corners left from the previous
    // call are cleared.
    EXPECT_EQ(A::ConvexMABB(TVPolyline2D{{1, 1}, {1, 1}, {1, 1}, {1, 1}}, mabb), 0.0);
    EXPECT_TRUE(mabb.IsEmpty());
    EXPECT_EQ(A::ConvexMABB(TVPolyline2D{{1, 1}, {2, 2}}, mabb), 0.0);

    TPoint2D direct(-9, -9);
    EXPECT_DOUBLE_EQ(A::ConvexWidth(kRectangle, direct), 2.0);
    // The direction is the edge vector itself, not normalised: (0, 0) to (4, 0).
    EXPECT_EQ(direct, TPoint2D(4, 0));
    EXPECT_DOUBLE_EQ(A::ConvexWidth(TVPolyline2D{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, direct), 2.0);
    // All four edges of the square tie at width 2; the one expected is the second, from (2, 0) to
    // (2, 2).
    EXPECT_EQ(direct, TPoint2D(0, 2));
    direct = TPoint2D(-9, -9);
    // Too few points give -1 and leave the caller's direction as it was, which the marker (-9, -9)
    // shows.
    EXPECT_EQ(A::ConvexWidth(TVPolyline2D{{0, 0}, {1, 1}}, direct), -1.0);
    EXPECT_EQ(direct, TPoint2D(-9, -9));
    // Collinear points have no width; the antipode stops after a full turn.
    EXPECT_EQ(A::ConvexWidth(TVPolyline2D{{0, 0}, {1, 0}, {2, 0}, {3, 0}}), 0.0);

    EXPECT_DOUBLE_EQ(A::ConvexDiameter(kRectangle), std::sqrt(20.0));
    EXPECT_DOUBLE_EQ(A::ConvexDiameter(TVPolyline2D{{0, 0}, {3, 0}, {0, 4}}), 5.0);
    EXPECT_EQ(A::ConvexDiameter(TVPolyline2D{{0, 0}, {1, 0}}), -1.0);
    EXPECT_EQ(A::ConvexDiameter(TVPolyline2D{}), -1.0);
    EXPECT_EQ(A::ConvexDiameter(TVPolyline2D{{2, 2}}), -1.0);
    // The notch at (2, 1) lies inside the hull, which is the 4 by 2 rectangle, so the results
    // equal the rectangle's.
    const TVPolyline2D notched{{0, 0}, {4, 0}, {4, 2}, {2, 1}, {0, 2}};
    EXPECT_DOUBLE_EQ(A::SimpleDiameter(notched), std::sqrt(20.0));
    EXPECT_DOUBLE_EQ(A::SimpleWidth(notched), 2.0);
    EXPECT_DOUBLE_EQ(A::SimpleMABB(notched, mabb), 8.0);
    EXPECT_DOUBLE_EQ(A::PointSetMABB(notched, mabb), 8.0);
}

// Random convex hulls: rectangles and widths against a brute force over the hull edges, diameters against all
// vertex pairs.
TEST(PolygonMeasuresOracle, CalipersAgreeWithBruteForce) {
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> coordinate(-50, 50);
    for (int round = 0; round < 300; ++round) {
        TVPoint2DList points;
        const int count = 3 + round % 40;
        for (int i = 0; i < count; ++i) points.Add({coordinate(random) * (1 + round % 3), coordinate(random)});
        const auto hull = TConvexHullCalculator::CalcConvexHull(points);
        // A closed hull with fewer than four entries has fewer than three distinct vertices and
        // encloses nothing.
        if (hull->Count() < 4) continue;
        const int n = hull->Count() - 1;
        double bestBox = 1e300;
        double bestWidth = 1e300;
        double bestDiameter = 0;
        // A smallest enclosing rectangle has a side along some hull edge, and the width is also
        // reached at an edge, so trying each edge is enough. With a counter-clockwise hull, v
        // points inwards and top is the height above the edge.
        for (int e = 0; e < n; ++e) {
            const TPoint2D u = ((*hull)[e + 1] - (*hull)[e]).Normal();
            const TPoint2D v(-u.Y, u.X);
            double lo = 1e300, hi = -1e300, top = -1e300;
            for (int i = 0; i < n; ++i) {
                const TPoint2D q = (*hull)[i] - (*hull)[e];
                lo = std::min(lo, u.DotMul(q));
                hi = std::max(hi, u.DotMul(q));
                top = std::max(top, v.DotMul(q));
                bestDiameter = std::max(bestDiameter, (*hull)[i].DistanceTo((*hull)[e]));
            }
            bestBox = std::min(bestBox, (hi - lo) * top);
            bestWidth = std::min(bestWidth, top);
        }
        TVPoint2DList mabb;
        ASSERT_NEAR(A::ConvexMABB(*hull, mabb), bestBox, 1e-6 * bestBox) << round;
        ASSERT_NEAR(A::ConvexWidth(*hull), bestWidth, 1e-9 * bestWidth) << round;
        ASSERT_NEAR(A::ConvexDiameter(*hull), bestDiameter, 1e-9 * bestDiameter) << round;
        for (const TPoint2D& p : points) {
            // The rectangle comes back as four corners, so the first is appended to close it. The
            // points tested include those inside the hull, not just its vertices.
            TVPolyline2D box(mabb.Items());
            box.Add(box.First());
            EXPECT_NE(box.RelationWithPoint(p, 1e-6), 2) << round;
        }
    }
}

TEST(PolygonMeasures, RandomConvexPolygonsOnADisc) {
    // Two points cannot form a polygon, so the result is empty.
    EXPECT_TRUE(A::GenerateConvexPolyOnDisc(2, 5, false)->IsEmpty());
    TRandom::SetSeed(99);
    const auto polygon = A::GenerateConvexPolyOnDisc(1000, 5, false);
    ASSERT_GT(polygon->Count(), 4);
    EXPECT_TRUE(polygon->IsClosed(0));
    EXPECT_GT(polygon->Area(), 0);
    EXPECT_TRUE(polygon->IsConvexPolygon());
    for (const TPoint2D& p : *polygon) EXPECT_LE(p.Mag(), 5 + 1e-9);
    // The same seed must replay the same draws, and so the same vertices in the same order.
    TRandom::SetSeed(99);
    EXPECT_EQ(A::GenerateConvexPolyOnDisc(1000, 5, false)->Items(), polygon->Items());
    EXPECT_GT(A::GenerateConvexPolyOnDisc(5000, 1, true)->Count(), 4);
    // Few points may never surround the origin: the first phase then ends with the hull of all of them.
    EXPECT_LE(A::GenerateConvexPolyOnDisc(3, 1, false)->Count(), 4);
    // The generator is shared by the whole process; without this, later tests would start from
    // this test's state.
    TRandom::SetSeed(TRandom::kDefaultSeed);
}

}  // namespace
}  // namespace vornalgo
