/*
 * Checks how TVPoint2DList measures, slices, copies, changes in place and searches when sorted.
 * Expected values are worked out by hand, except that random areas are compared with
 * Boost.Geometry and random searches with the stored points themselves. Each test builds its own
 * lists, so the tests share no state and can run in any order. The random engines have fixed
 * seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <typeinfo>
#include <vector>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

// Reorders the arguments: TVRect2D takes top, left, bottom, right, so Box(-1, -2, 4, 7) becomes
// TVRect2D(7, -1, -2, 4).
TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }

// A descendant as the polyline will be one: it only replaces New.
class TTracedPoints : public TVPoint2DList {
public:
    using TVPoint2DList::TVPoint2DList;
    // The base class cannot name this type, so the CloneKeepsTheClass test passes only if Clone
    // gets its new object from here.
    [[nodiscard]] std::unique_ptr<TVPoint2DList> New() const override { return std::make_unique<TTracedPoints>(); }
};

TEST(VPoint2DList, SignedAreaOfTheClosedRing) {
    EXPECT_EQ(TVPoint2DList({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).Area(), 1.0);
    EXPECT_EQ(TVPoint2DList({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).Area(), -1.0);
    // Repeating the first point adds a side of length 0, which contributes nothing, so open and
    // closed rings give the same area.
    EXPECT_EQ(TVPoint2DList({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}).Area(), 1.0);
    EXPECT_EQ(TVPoint2DList({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}).Area(), -1.0);
    EXPECT_EQ(TVPoint2DList({{0, 0}, {5, 5}}).Area(), 0.0);
    EXPECT_EQ(TVPoint2DList().Area(), 0.0);
    // A figure eight: the lobes cancel.
    EXPECT_EQ(TVPoint2DList({{0, 0}, {2, 2}, {2, 0}, {0, 2}}).Area(), 0.0);
}

TEST(VPoint2DList, AreaAgreesWithBoostGeometry) {
    namespace bg = boost::geometry;
    using BoostPoint = bg::model::d2::point_xy<double>;
    using BoostRing = bg::model::ring<BoostPoint, false, false>;  // counter-clockwise, open
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    for (int trial = 0; trial < 200; ++trial) {
        // A star-shaped ring around the origin, counter-clockwise, of 3 to 40 points.
        const int count = 3 + trial % 38;
        TVPoint2DList points;
        BoostRing ring;
        for (int i = 0; i < count; ++i) {
            // The jitter stays below half a step, so neighbouring angles differ by less than 1.5
            // steps. Even with 3 points that is under 180 degrees, so every triangle with the
            // origin counts positive and the expected area cannot cancel to 0, which the relative
            // tolerance below relies on.
            const double angle = kTwoPi * (i + 0.5 * std::uniform_real_distribution<double>(0, 1)(random)) / count;
            const double radius = 1 + std::fabs(coordinate(random));
            const TPoint2D p(radius * std::cos(angle), radius * std::sin(angle));
            points.Add(p);
            ring.push_back(BoostPoint(p.X, p.Y));
        }
        const double expected = bg::area(ring);
        EXPECT_NEAR(points.Area(), expected, 1e-9 * std::fabs(expected));
        points.Reverse();
        EXPECT_NEAR(points.Area(), -expected, 1e-9 * std::fabs(expected));
    }
}

TEST(VPoint2DList, BoundBoxSnipAndExtremes) {
    EXPECT_EQ(TVPoint2DList().BoundBox(), TVRect2D::InvalidRect);
    EXPECT_EQ(TVPoint2DList({{2, 3}}).BoundBox(), Box(2, 3, 2, 3));
    const TVPoint2DList points({{2, 3}, {-1, 7}, {4, -2}, {4, 0}, {-1, 1}});
    EXPECT_EQ(points.BoundBox(), Box(-1, -2, 4, 7));

    // The end index is exclusive: Snip(1, 3) takes the points 1 and 2.
    EXPECT_EQ(points.Snip(1, 3)->Items(), (std::vector<TPoint2D>{{-1, 7}, {4, -2}}));
    EXPECT_EQ(points.Snip(0, points.Count())->Items(), points.Items());
    // Empty, negative, overlong (6 of 5 points) and reversed ranges give an empty list, not an
    // exception.
    for (auto [s1, s2] : {std::pair{2, 2}, {-1, 3}, {0, 6}, {4, 1}}) EXPECT_EQ(points.Snip(s1, s2)->Count(), 0) << s1 << ", " << s2;
    // Unlike Clone, Snip returns the base class even when called on a descendant.
    EXPECT_EQ(typeid(*TTracedPoints({{1, 1}, {2, 2}}).Snip(0, 1)), typeid(TVPoint2DList));

    EXPECT_EQ(points.FindMostValueId(0, true), 2);  // X 4 at indexes 2 and 3: the lowest
    EXPECT_EQ(points.FindMostValueId(0, false), 1);
    EXPECT_EQ(points.FindMostValueId(1, true), 1);
    // An axis other than 0 is read as Y, so 7 finds the lowest Y, -2, at index 2.
    EXPECT_EQ(points.FindMostValueId(7, false), 2);
    EXPECT_EQ(TVPoint2DList().FindMostValueId(0, true), -1);
}

TEST(VPoint2DList, CloneKeepsTheClass) {
    const TTracedPoints traced({{1, 2}, {3, 4}});
    const std::unique_ptr<IVGeometry2D> copy = traced.Clone();
    EXPECT_EQ(typeid(*copy), typeid(TTracedPoints));
    const std::unique_ptr<TVPoint2DList> typed = CloneOf<TVPoint2DList>(traced);
    EXPECT_EQ(typeid(*typed), typeid(TTracedPoints));
    EXPECT_EQ(typed->Items(), traced.Items());
    EXPECT_EQ(typeid(*TVPoint2DList({{1, 2}}).Clone()), typeid(TVPoint2DList));
    EXPECT_EQ(QueryInterface(traced, kIVGeometry2DIID), &static_cast<const IVGeometry2D&>(traced));
    EXPECT_EQ(QueryInterface(traced, TGUID{0xDDE8F880, 0x2713, 0x45E0, {0xB0, 0x39, 0xF8, 0xDA, 0x57, 0xC9, 0xD9, 0x68}}), nullptr);
}

TEST(VPoint2DList, TransformsInPlace) {
    const TVPoint2DList original({{1, 2}, {-3, 0.5}, {0, -4}});
    TVPoint2DList points = original;
    points.RotateBy90();
    // A quarter turn maps (x, y) to (-y, x), so (-3, 0.5) becomes (-0.5, -3).
    EXPECT_EQ(points.Items(), (std::vector<TPoint2D>{{-2, 1}, {-0.5, -3}, {4, 0}}));
    points.RotateBy_90();
    EXPECT_EQ(points.Items(), original.Items());
    points.YMirror();
    EXPECT_EQ(points[0], TPoint2D(-1, 2));
    points.YMirror();
    EXPECT_EQ(points.Items(), original.Items());
    points.Translate({1, -1});
    EXPECT_EQ(points[1], TPoint2D(-2, -0.5));
    points.Zoom(2);
    EXPECT_EQ(points[1], TPoint2D(-4, -1));
    points.Rotate(0.3);
    // The third point went from (0, -4) to (1, -5) by the translation and to (2, -10) by the zoom
    // before this turn.
    EXPECT_EQ(points[2], (TPoint2D(2, -10)).RotateBy(0.3));
    TMatrix2D matrix;
    matrix.Translate(5, 6);
    points = original;
    points.Transform(matrix);
    EXPECT_EQ(points[0], TPoint2D(6, 8));
    static_cast<IVGeometry2D&>(points).Transform(matrix);
    EXPECT_EQ(points[0], TPoint2D(11, 14));
}

TEST(VPoint2DList, RoundToDecimalsAndRefusalsThatChangeNothing) {
    TVPoint2DList points({{1.23456, -0.125}, {2.5, 1e-9}});
    points.RoundTo(2);
    // Halves go to the even digit: -0.125 becomes -0.12 here, and 2.5 becomes 2 in the next call.
    // A negative accuracy rounds left of the decimal point, so -1 rounds to tens.
    EXPECT_EQ(points.Items(), (std::vector<TPoint2D>{{1.23, -0.12}, {2.5, 0}}));
    points.RoundTo(0);
    EXPECT_EQ(points.Items(), (std::vector<TPoint2D>{{1, -0.0}, {2, 0}}));
    points.RoundTo(-1);
    EXPECT_EQ(points.Items(), (std::vector<TPoint2D>{{0, 0}, {0, 0}}));

    TVPoint2DList withNaN({{1.26, 1}, {std::nan(""), 2}});
    EXPECT_THROW(withNaN.RoundTo(1), EConvertError);
    // The first point could be rounded to 1.3 before the NaN is met; it must keep 1.26, so a
    // refused call leaves no half-rounded list.
    EXPECT_EQ(withNaN[0], TPoint2D(1.26, 1));
    TVPoint2DList plain({{1.26, 1}});
    for (int accuracy : {38, -38, INT_MIN, INT_MAX}) EXPECT_THROW(plain.RoundTo(accuracy), ERangeError) << accuracy;
    EXPECT_EQ(plain[0], TPoint2D(1.26, 1));
}

TEST(VPoint2DList, IndexOfByXYInASortedList) {
    // The binary search ends beside the point that equals the query within the tolerance.
    const TVPoint2DList sorted({{0, 0}, {1 - 5e-7, 9}, {1, 0}, {2, 0}, {3, 0}});
    // In exact order (1, 9) falls after (1, 0) at index 2, so the search has to look back past
    // that point to reach index 1, whose X is 5e-7 smaller.
    EXPECT_EQ(sorted.IndexOfByXY({1, 9}, 1e-6), 1);
    EXPECT_EQ(sorted.IndexOfByXY({2 + 1e-7, -1e-7}, 1e-6), 3);
    EXPECT_EQ(sorted.IndexOfByXY({1, 9}, 1e-7), -1);
    EXPECT_EQ(sorted.IndexOfByXY({2.5, 0}, 1e-6), -1);
    EXPECT_EQ(sorted.IndexOfByXY({3, 0}, 0), 4);
    EXPECT_EQ(sorted.IndexOfByXY({-1, 0}, 0.5), -1);
    EXPECT_EQ(TVPoint2DList().IndexOfByXY({0, 0}, 1), -1);
    // Scanning stops at the first X beyond the tolerance: a point farther on is not found.
    const TVPoint2DList gap({{0, 5}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}});
    EXPECT_EQ(gap.IndexOfByXY({1 - 5e-7, 5}, 1e-6), -1);
    // The query sorts before all points with X 1, so the scan must pass four points with the wrong
    // Y before it reaches index 5.
    EXPECT_EQ(gap.IndexOfByXY({1 - 5e-7, 4 + 5e-7}, 1e-6), 5);
    // Every stored point is found from a query near it.
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int> grid(0, 30);
    TVPoint2DList many;
    for (int i = 0; i < 300; ++i) many.Add({grid(random) * 0.01, grid(random) * 0.01});
    // IndexOfByXY relies on this order; on an unsorted list its binary search could miss points.
    many.Sort(TPoint2DUtils::CompareByXY);
    for (int i = 0; i < many.Count(); ++i) {
        // The shift puts the query after every point of its X column, yet the match must be found.
        // Grid points lie 0.01 apart, so only equal points fit the tolerance. Duplicates can
        // occur, hence points are compared below, not indexes.
        const int found = many.IndexOfByXY(many[i] + TPoint2D(3e-7, -3e-7), 1e-6);
        // Must stop the test on failure, since -1 would be used as an index in the next line.
        ASSERT_GE(found, 0);
        EXPECT_EQ(many[found], many[i]);
    }
}

}  // namespace
}  // namespace vornalgo
