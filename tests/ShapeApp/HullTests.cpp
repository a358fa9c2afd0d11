/*
 * Checks convex hulls returned as polygons, as indices into the input and by the core that walks a
 * closed polyline, first on small and degenerate inputs, then on random sets against
 * Boost.Geometry. A polygon may contain slightly moved points, while indices lead back to the
 * input coordinates, so the random test measures both forms.
 */
#include <gtest/gtest.h>

#include <boost/geometry.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"

namespace vornalgo {
namespace {

std::vector<TPoint2D> PointsOf(const TVPolyline2D& p) { return p.Items(); }

TVPoint2DList ListOf(std::initializer_list<TPoint2D> points) {
    TVPoint2DList list;
    for (const TPoint2D& p : points) list.Add(p);
    return list;
}

TEST(ConvexHull, SmallAndDegenerateSets) {
    EXPECT_TRUE(TConvexHullCalculator::CalcConvexHull(TVPoint2DList())->IsEmpty());
    EXPECT_TRUE(TConvexHullCalculator::CalcConvexHullPtIds(TVPoint2DList()).IsEmpty());
    EXPECT_EQ(PointsOf(*TConvexHullCalculator::CalcConvexHull(ListOf({{3, 4}}))), (std::vector<TPoint2D>{{3, 4}}));
    // Two points come back with the smaller x first and no closing copy. The indices refer to
    // input order, so (1, 9) is 1.
    EXPECT_EQ(PointsOf(*TConvexHullCalculator::CalcConvexHull(ListOf({{3, 4}, {1, 9}}))), (std::vector<TPoint2D>{{1, 9}, {3, 4}}));
    EXPECT_EQ(TConvexHullCalculator::CalcConvexHullPtIds(ListOf({{3, 4}, {1, 9}})).Items(), (std::vector<int>{1, 0}));
    // (1, 0) lies on the bottom edge and is dropped. The corners run counterclockwise and the
    // first is repeated at the end.
    EXPECT_EQ(PointsOf(*TConvexHullCalculator::CalcConvexHull(ListOf({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}}))),
              (std::vector<TPoint2D>{{0, 2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    // Collinear points keep the nudged middle point, so part extraction gets a thin closed hull.
    EXPECT_EQ(PointsOf(*TConvexHullCalculator::CalcConvexHull(ListOf({{2, 0}, {0, 0}, {1, 0}}))),
              (std::vector<TPoint2D>{{0, 0}, {1.000011, -0.00001}, {2, 0}, {0, 0}}));
    // Points within 1e-6 merge for the polygon but stay candidates for the indices.
    const TVPoint2DList near = ListOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1.0000005, 1}});
    // (1, 1) and (1.0000005, 1) become one corner, so the count is four corners plus the closing
    // copy.
    EXPECT_EQ(TConvexHullCalculator::CalcConvexHull(near)->Count(), 5);
    EXPECT_EQ(TConvexHullCalculator::CalcConvexHullPtIds(near).Count(), 5);
}

TEST(ConvexHull, TheMelkmanCoreOnClosedPolylines) {
    TVPolyline2D left{{0, 0}, {1, 0}, {0, 1}, {0, 0}};
    EXPECT_EQ(TConvexHullCalculator::CalcSimplePolylineConvexHull(left).Items(), (std::vector<int>{0, 1, 2, 0}));
    TVPolyline2D right{{0, 0}, {0, 1}, {1, 0}, {0, 0}};
    // Clockwise input comes out counterclockwise: 1, 0, 2 visits (0, 1), (0, 0), (1, 0).
    EXPECT_EQ(TConvexHullCalculator::CalcSimplePolylineConvexHull(right).Items(), (std::vector<int>{1, 0, 2, 1}));
    TVPolyline2D pair{{0, 0}, {1, 0}, {0, 0}};
    // Two distinct points enclose no area, and their index list is not closed.
    EXPECT_EQ(TConvexHullCalculator::CalcSimplePolylineConvexHull(pair).Items(), (std::vector<int>{0, 1}));
}

// Random point sets, duplicates and collinear runs included: the hull agrees with Boost.Geometry's.
TEST(ConvexHullOracle, AgreesWithBoostGeometry) {
    namespace bg = boost::geometry;
    using BoostPoint = bg::model::d2::point_xy<double>;
    std::mt19937_64 random(3);
    for (int round = 0; round < 300; ++round) {
        // Small grids force duplicates: round 40 puts 41 points on 16 grid positions.
        std::uniform_int_distribution<int> grid(0, 3 + round % 40);
        TVPoint2DList points;
        bg::model::multi_point<BoostPoint> set;
        const int count = 1 + round % 60;
        for (int i = 0; i < count; ++i) {
            TPoint2D p(grid(random), grid(random));
            // Every third round uses only the rows y = 0, 2, 4, 6 and 8, which gives long
            // horizontal runs with fractional x.
            if (round % 3 == 0) p = TPoint2D(grid(random) * 0.37 + i % 3, 2.0 * (i % 5));
            points.Add(p);
            bg::append(set, BoostPoint(p.X, p.Y));
        }
        bg::model::polygon<BoostPoint, false, true> expected;
        bg::convex_hull(set, expected);
        const auto hull = TConvexHullCalculator::CalcConvexHull(points);
        const double boostArea = bg::area(expected);
        if (boostArea < 1e-9) continue;  // collinear sets: ours keeps the nudged thin triangle
        // The absolute 1e-4 leaves room for nudged points, which a relative tolerance alone would
        // not do on small hulls.
        EXPECT_NEAR(hull->Area(), boostArea, 1e-9 * boostArea + 1e-4) << round;
        std::set<std::pair<double, double>> ours;
        // The loop stops before the closing copy; on the Boost side the set absorbs it. Sets also
        // make the starting corner irrelevant.
        for (int i = 0; i + 1 < hull->Count(); ++i) ours.insert({(*hull)[i].X, (*hull)[i].Y});
        std::set<std::pair<double, double>> theirs;
        for (const BoostPoint& p : expected.outer()) theirs.insert({p.x(), p.y()});
        // A nudged point can stay as an extra corner and change the area a little, so corners are
        // compared only when the areas agree.
        if (std::abs(hull->Area() - boostArea) < 1e-9) {
            EXPECT_EQ(ours, theirs) << round;
        }
        const TList<int> ids = TConvexHullCalculator::CalcConvexHullPtIds(points);
        TVPolyline2D byIds;
        for (const int id : ids) byIds.Add(points[id]);
        EXPECT_NEAR(byIds.Area(), boostArea, 1e-9 * boostArea + 1e-4) << round;
        // The hull must contain its own input; the 1e-4 tolerance covers points beside a nudged
        // edge.
        for (const TPoint2D& p : points) EXPECT_NE(hull->RelationWithPoint(p, 1e-4), 2) << round;
    }
}

}  // namespace
}  // namespace vornalgo
