/*
 * Checks the ear-cutting triangulation and the mid-line drawn through its diagonals. Fixed
 * outlines pin down the cutting order, the error text and the mid-line's point count, while seeded
 * random stars are held to geometric rules instead of stored results. Triangles are index triples
 * into the outline, so coordinates are read back through the very outline that was divided. The
 * mid-line depends on the triangulation, so an outline that cannot be divided fails in both
 * classes with the same message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/ShapeApp/PolyMidLinesGenerator.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using A = TPolygonBasicAlgo;

std::vector<std::vector<int>> Triples(const TList<TList<int>>& triangles) {
    std::vector<std::vector<int>> result;
    for (const TList<int>& t : triangles) result.push_back(t.Items());
    return result;
}

TEST(TriangleDivide, QualitiesDecideTheOrder) {
    const TVPolyline2D quad{{0, 0}, {4, 0}, {4, 1}, {0, 3}};
    // Each value is the smallest angle of the triangle a corner forms with its two neighbours. At
    // corner 0 the legs are 3 and 4, so it is atan(3/4) = 0.6435. Corner 3 scores highest with
    // 0.7086 and is cut first as {3, 0, 2}, which leaves 0, 1 and 2.
    EXPECT_NEAR(A::MinInternalAngle(quad[3], quad[0], quad[1]), 0.6435, 1e-4);
    EXPECT_NEAR(A::MinInternalAngle(quad[0], quad[1], quad[2]), 0.2450, 1e-4);
    EXPECT_NEAR(A::MinInternalAngle(quad[1], quad[2], quad[3]), 0.1799, 1e-4);
    EXPECT_NEAR(A::MinInternalAngle(quad[2], quad[3], quad[0]), 0.7086, 1e-4);
    const auto triangles = Triples(A::TriangleDivide(quad));
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_EQ(triangles[0], (std::vector<int>{3, 0, 2}));
    // Compared as a set, so the last triangle may start at any of its corners.
    EXPECT_EQ(std::set<int>(triangles[1].begin(), triangles[1].end()), (std::set<int>{0, 1, 2}));
    // The repeated closing point is not a corner of its own: four points, one triangle.
    EXPECT_EQ(A::TriangleDivide(TVPolyline2D{{0, 0}, {1, 0}, {0, 1}, {0, 0}}).Count(), 1);
    EXPECT_EQ(A::MinInternalAngle({0, 0}, {1, 0}, {2, 0}), 0.0);
}

TEST(TriangleDivide, BadOutlinesThrow) {
    const std::string message = "Error In FUNC[TriangleDivide]";
    testing::ExpectFailure<Exception>([] { (void)A::TriangleDivide(TVPolyline2D{{0, 0}, {1, 0}}); }, message);
    // A heptagram crosses itself everywhere: every ear triangle holds another vertex.
    TVPolyline2D heptagram;
    for (int k = 0; k < 7; ++k) heptagram.Add({std::cos(k * 6 * std::numbers::pi / 7), std::sin(k * 6 * std::numbers::pi / 7)});
    testing::ExpectFailure<Exception>([&] { (void)A::TriangleDivide(heptagram); }, message);
    // A vertex repeated at the waist lies on every candidate ear.
    const TVPolyline2D waist{{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}};
    testing::ExpectFailure<Exception>([&] { (void)A::TriangleDivide(waist); }, message);
    testing::ExpectFailure<Exception>([&] { (void)TPolyMidLinesGenerator(waist).GetMidLines(); }, message);
}

// Random star polygons in both orientations: n - 2 triangles that tile the polygon, no ear reflex, no
// triangle holding another vertex.
TEST(TriangleDivideOracle, TrianglesTileThePolygon) {
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> radius(1, 10);
    for (int round = 0; round < 200; ++round) {
        const int n = 3 + round % 60;
        TVPolyline2D poly;
        for (int i = 0; i < n; ++i) {
            // Evenly rising angles with radii of at least 1 keep the outline from crossing itself,
            // even at n = 3 with steps of 120 degrees.
            const double a = 2 * std::numbers::pi * i / n;
            const double r = radius(random);
            poly.Add({r * std::cos(a), r * std::sin(a)});
        }
        if (round % 2 == 1) poly.Reverse();
        const auto triangles = A::TriangleDivide(poly);
        ASSERT_EQ(triangles.Count(), n - 2) << round;
        double area = 0;
        for (const TList<int>& t : triangles) {
            // A::Area returns twice the signed area, hence the halving when it is summed.
            const double twice = A::Area(poly[t[0]], poly[t[1]], poly[t[2]]);
            EXPECT_EQ(twice > 0, poly.Area() > 0) << round;
            area += twice / 2;
            for (int q = 0; q < n; ++q) {
                if (q == t[0] || q == t[1] || q == t[2]) continue;
                const double s1 = A::Area(poly[t[0]], poly[t[1]], poly[q]);
                const double s2 = A::Area(poly[t[1]], poly[t[2]], poly[q]);
                const double s3 = A::Area(poly[t[2]], poly[t[0]], poly[q]);
                // A vertex is inside when all three signs agree, whichever way the outline runs;
                // the 1e-12 margin lets it lie on an edge.
                EXPECT_FALSE((s1 > 1e-12 && s2 > 1e-12 && s3 > 1e-12) || (s1 < -1e-12 && s2 < -1e-12 && s3 < -1e-12)) << round;
            }
        }
        EXPECT_NEAR(area, poly.Area(), 1e-9 * std::abs(poly.Area())) << round;
    }
}

TEST(MidLines, ThroughTheDiagonals) {
    EXPECT_TRUE(TPolyMidLinesGenerator(TVPolyline2D{{0, 0}, {1, 0}, {0, 1}, {0, 0}}).GetMidLines()->IsEmpty());
    TPolyMidLinesGenerator quad(TVPolyline2D{{0, 0}, {4, 0}, {5, 2}, {0, 3}});
    const auto line = quad.GetMidLines();
    // Two triangles share one diagonal: its midpoint and the two ends make three points.
    ASSERT_EQ(line->Count(), 3);
    // A second call on the same generator must give the same points, not add to them.
    EXPECT_EQ(quad.GetMidLines()->Items(), line->Items());
    // A long strip: from one short end to the other, every inner point a diagonal midpoint inside the strip.
    TVPolyline2D strip;
    for (int i = 0; i <= 10; ++i) strip.Add({10.0 * i, 0});
    for (int i = 10; i >= 0; --i) strip.Add({10.0 * i, 3});
    TPolyMidLinesGenerator generator(strip);
    const auto mid = generator.GetMidLines();
    ASSERT_GE(mid->Count(), 3);
    EXPECT_FALSE(mid->IsClosed(1e-6));
    // The strip is 100 long, so the line has to span most of it.
    EXPECT_GT(mid->First().DistanceTo(mid->Last()), 80.0);
    TVPolyline2D closedStrip = strip;
    closedStrip.Add(strip.First());
    for (int i = 1; i + 1 < mid->Count(); ++i) EXPECT_EQ(closedStrip.RelationWithPoint((*mid)[i], 1e-9), 1);
}

}  // namespace
}  // namespace vornalgo
