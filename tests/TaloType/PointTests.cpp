/*
 * Checks the integer point TPointL2D, the small point records and the TPoint2DUtils helpers
 * against values worked out by hand. The types meet in a few places: a TPoint2D divided by a step
 * and rounded to a TPointL2D serves as a hash key, and the exact comparers drive StableSort. The
 * tests share nothing but the two constants for the ends of the 64-bit range, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/algorithms/TaloType/values/PointRecords.h"
#include "vornalgo/containers/Collection.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {
namespace {

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// Checked at compile time, so Zero and the comparison must both stay usable in constant
// expressions.
static_assert(TPointL2D::Zero == TPointL2D(0, 0));

TEST(PointL2D, RoundsHalvesToEvenAndRefusesWhatHasNoInteger) {
    EXPECT_EQ(TPointL2D(TPoint2D(2.5, -3.5)), TPointL2D(2, -4));
    EXPECT_EQ(TPointL2D(TPoint2D(3.5, -2.5)), TPointL2D(4, -2));
    EXPECT_EQ(TPointL2D(TPoint2D(-0.4, 0.6)), TPointL2D(0, 1));
    // 9.2e18 still fits below 2^63, about 9.223e18, while 9.3e18 in the list below does not and
    // must be refused.
    EXPECT_EQ(TPointL2D(TPoint2D(-9.2e18, 9.2e18)), TPointL2D(-9200000000000000000, 9200000000000000000));
    const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          9.3e18, -9.3e18};
    // The bad value is tried in each coordinate with a valid other one, so a check of X alone
    // would not pass.
    for (double value : bad) {
        EXPECT_THROW((void)TPointL2D(TPoint2D(value, 0)), EFloatingPoint) << value;
        EXPECT_THROW((void)TPointL2D(TPoint2D(0, value)), EFloatingPoint) << value;
    }
}

TEST(PointL2D, ConversionsMeasuresAndTurns) {
    EXPECT_EQ(TPointL2D(Cadtypes::TIntPoint(-5, 7)), TPointL2D(-5, 7));
    // The conversion keeps the low 32 bits without a range check: 2^32 + 5 becomes 5.
    EXPECT_EQ(TPointL2D((std::int64_t{1} << 32) + 5, -1).ToCADIntPoint(), Cadtypes::TIntPoint(5, -1));
    EXPECT_EQ(TPointL2D(3, -4).ToPoint2D(), TPoint2D(3, -4));
    EXPECT_EQ(TPointL2D(3, -4).Length(), 5.0);
    // Angles run from 0 up to a full turn, so straight down is 1.5 pi and not -pi / 2.
    EXPECT_NEAR(TPointL2D(0, -4).Angle(), 1.5 * kPi, 1e-15);
    EXPECT_EQ(TPointL2D::Zero.Angle(), 0.0);
    EXPECT_EQ(TPointL2D(1, 1).DistanceTo(TPointL2D(4, 5)), 5.0);
    EXPECT_EQ(TPointL2D(1, 0).RotateBy90(), TPointL2D(0, 1));
    EXPECT_EQ(TPointL2D(1, 0).RotateBy270(), TPointL2D(0, -1));
    EXPECT_EQ(TPointL2D(3, 7).RotateBy90().RotateBy270(), TPointL2D(3, 7));
}

TEST(PointL2D, OperatorsWrapInTwosComplement) {
    EXPECT_EQ(TPointL2D(1, 2) + TPointL2D(10, 20), TPointL2D(11, 22));
    EXPECT_EQ(TPointL2D(1, 2) - TPointL2D(10, 20), TPointL2D(-9, -18));
    EXPECT_EQ(-TPointL2D(1, -2), TPointL2D(-1, 2));
    // Signed overflow is undefined in C++, so the operators cannot use plain signed arithmetic at
    // these ends and still promise the wrapped result.
    EXPECT_EQ(TPointL2D(kMax64, 0) + TPointL2D(1, 0), TPointL2D(kMin64, 0));
    EXPECT_EQ(TPointL2D(0, kMin64) - TPointL2D(0, 1), TPointL2D(0, kMax64));
    // The lowest value has no positive counterpart in 64 bits; negating it wraps back to itself.
    // RotateBy90 negates Y, so it meets the same case below.
    EXPECT_EQ(-TPointL2D(kMin64, kMin64), TPointL2D(kMin64, kMin64));
    EXPECT_EQ(TPointL2D(0, kMin64).RotateBy90(), TPointL2D(kMin64, 0));
    EXPECT_NE(TPointL2D(1, 2), TPointL2D(2, 1));
}

TEST(PointL2D, GridKeysOfAHashSet) {
    // Points closer than the grid step mostly share a key; distinct keys stay distinct.
    TCollection<TPointL2D> keys;
    constexpr double step = 1e-6;
    // Scaled, this is (1000000.1, 2000000) and the next point (1000000.2, 2000000.1). Both round
    // to the key (1000000, 2000000), so the second Add reports a duplicate; the third point has X
    // 1000002 and is new.
    EXPECT_TRUE(keys.Add(TPointL2D(TPoint2D(1.0000001, 2.0) / step)));
    EXPECT_FALSE(keys.Add(TPointL2D(TPoint2D(1.0000002, 2.0000001) / step)));
    EXPECT_TRUE(keys.Add(TPointL2D(TPoint2D(1.000002, 2.0) / step)));
    for (std::int64_t x = -50; x < 50; ++x)
        for (std::int64_t y = -50; y < 50; ++y) keys.Add(TPointL2D(x * 1000003, y));
    // The two keys from above plus a grid of 100 by 100, none of which coincide.
    EXPECT_EQ(keys.Count(), 2 + 100 * 100);
    EXPECT_TRUE(keys.Contains(TPointL2D(-50 * 1000003, 49)));
    EXPECT_FALSE(keys.Contains(TPointL2D(-50 * 1000003, 50)));
    // A hash that merely combined both coordinates symmetrically, such as a plain XOR, would fail
    // here.
    EXPECT_NE(std::hash<TPointL2D>{}(TPointL2D(1, 2)), std::hash<TPointL2D>{}(TPointL2D(2, 1)));
}

TEST(PointRecords, ConstructorsKeepWhatTheyAreGiven) {
    EXPECT_EQ(TNullablePoint2D(true), TNullablePoint2D(true, TPoint2D::FZero));
    const TNullablePoint2D absent(false, {3, 4});
    EXPECT_FALSE(absent.HasValue);
    // The coordinates are kept even when HasValue is false, so callers must test the flag and not
    // the value.
    EXPECT_EQ(absent.Value, TPoint2D(3, 4));
    TLWPolyline polyline;
    polyline.Add(TLWPoint2D({1, 2}, 0.5));
    polyline.Add(TLWPoint2D({3, 4}, 0.0));
    EXPECT_EQ(polyline.Count(), 2);
    EXPECT_EQ(polyline[0].Bulge, 0.5);
    EXPECT_EQ(TPointLink({1, 2}, 7).FIdx, 7);
}

TEST(Point2DUtils, ExactOrderingsSortByOneAxisThenTheOther) {
    EXPECT_EQ(TPoint2DUtils::CompareByXY({1, 5}, {1, 2}), 1);
    EXPECT_EQ(TPoint2DUtils::CompareByYX({9, 1}, {0, 2}), -1);
    EXPECT_EQ(TPoint2DUtils::CompareByXY({1, 2}, {1, 2}), 0);
    EXPECT_EQ(TPoint2DUtils::CompareByXY({1, 2}, {1 + 1e-15, 0}), -1);  // no tolerance
    EXPECT_EQ(TPoint2DUtils::CompareByYX({-1e308, 0}, {1e308, 0}), -1);  // no overflow of a difference
    std::vector<TPoint2D> points = {{2, 1}, {1, 3}, {2, 0}, {1, 1}};
    StableSort(points, TPoint2DUtils::CompareByXY);
    EXPECT_EQ(points, (std::vector<TPoint2D>{{1, 1}, {1, 3}, {2, 0}, {2, 1}}));
    // No two of these points are equal, so the order left by the first sort has no influence on
    // the result.
    StableSort(points, TPoint2DUtils::CompareByYX);
    EXPECT_EQ(points, (std::vector<TPoint2D>{{2, 0}, {1, 1}, {2, 1}, {1, 3}}));
    EXPECT_EQ(TPoint2DUtils::GetCoor({4, 5}, 0), 4.0);
    EXPECT_EQ(TPoint2DUtils::GetCoor({4, 5}, 7), 5.0);
}

TEST(Point2DUtils, QuadrantsAndAxes) {
    struct Case {
        TPoint2D point;
        int quadrant;
    };
    // Quadrants count 1 to 4 counter-clockwise; the half-axes get -1 to -4 in the same sense,
    // starting at +X, and the origin 0. Negative zero equals zero in comparisons, so (-0.0, 5)
    // lies on the +Y axis.
    const Case cases[] = {{{1, 1}, 1},   {{-1, 1}, 2},  {{-1, -1}, 3},  {{1, -1}, 4},   {{1, 0}, -1},
                          {{0, 1}, -2},  {{-1, 0}, -3}, {{0, -1}, -4},  {{0, 0}, 0},    {{-0.0, 5}, -2},
                          {{5, -0.0}, -1}, {{-0.0, -0.0}, 0}};
    for (const Case& c : cases) EXPECT_EQ(TPoint2DUtils::Quadrant(c.point), c.quadrant) << c.point.X << ", " << c.point.Y;
}

TEST(Point2DUtils, VectorMeasures) {
    // A zero vector has no direction to stretch along and comes back unchanged. Otherwise the
    // second argument is the new length: (3, 4) has length 5, so 10 doubles it and -5 reverses it.
    EXPECT_EQ(TPoint2DUtils::Stretch({0, 0}, 5), TPoint2D(0, 0));
    EXPECT_EQ(TPoint2DUtils::Stretch({3, 4}, 10), TPoint2D(6, 8));
    EXPECT_EQ(TPoint2DUtils::Stretch({3, 4}, -5), TPoint2D(-3, -4));
    EXPECT_EQ(TPoint2DUtils::YMirror({3, 4}), TPoint2D(-3, 4));
    // The result lies between 0 and pi whichever way the turn goes, as the swapped quarter turns
    // below show.
    EXPECT_NEAR(TPoint2DUtils::AbsAngle({1, 0}, {-1, 0}), kPi, 1e-15);
    EXPECT_NEAR(TPoint2DUtils::AbsAngle({1, 0}, {0, -1}), kPi / 2, 1e-15);
    EXPECT_NEAR(TPoint2DUtils::AbsAngle({0, -1}, {1, 0}), kPi / 2, 1e-15);
    EXPECT_EQ(TPoint2DUtils::AbsAngle({2, 2}, {1, 1}), 0.0);
    EXPECT_EQ(TPoint2DUtils::TriangleArea({0, 0}, {4, 0}, {0, 3}, false), 6.0);
    EXPECT_EQ(TPoint2DUtils::TriangleArea({0, 0}, {0, 3}, {4, 0}, false), -6.0);
    EXPECT_EQ(TPoint2DUtils::TriangleArea({0, 0}, {0, 3}, {4, 0}, true), 6.0);
    // The sign tells the side of the infinite line through the first two points, so a point beyond
    // the segment's end counts too.
    EXPECT_GT(TPoint2DUtils::IsLeft({0, 0}, {1, 0}, {5, 1}), 0.0);
    EXPECT_LT(TPoint2DUtils::IsLeft({0, 0}, {1, 0}, {5, -1}), 0.0);
    EXPECT_EQ(TPoint2DUtils::IsLeft({0, 0}, {1, 1}, {7, 7}), 0.0);
    // With coinciding corners the perimeter is 0, so weighting by side lengths would divide by
    // zero; the common point is expected instead.
    EXPECT_EQ(TPoint2DUtils::InCenter({2, 3}, {2, 3}, {2, 3}), TPoint2D(2, 3));
    // A 3-4-5 right triangle has the inner radius (3 + 4 - 5) / 2 = 1, which puts the centre at
    // (1, 1).
    const TPoint2D center = TPoint2DUtils::InCenter({0, 0}, {4, 0}, {0, 3});
    EXPECT_NEAR(center.X, 1.0, 1e-15);
    EXPECT_NEAR(center.Y, 1.0, 1e-15);
}

TEST(Point2DUtils, WriteToFileWritesTheColourABlankAndThePoint) {
    std::ostringstream text;
    TPoint2DUtils::WriteToFile({1, 2}, text, "#000000", false);
    EXPECT_EQ(text.str(), " (1.00, 2.00)");
    // Empties the buffer so that the next comparison sees one call's output.
    text.str("");
    TPoint2DUtils::WriteToFile({-0.125, 1.0 / 3.0}, text, "#FF0000", true);
    EXPECT_EQ(text.str(), "#FF0000 (-0.1250000000000000, 0.3333333333333333)");
    text.str("");
    TPoint2DUtils::WriteToFile({2.675, 1e6}, text, "", false);
    EXPECT_EQ(text.str(), " (2.67, 1000000.00)");  // 2.675 is stored a little below the half
    std::ostringstream closed;
    // A stream in this state fails on every write; the helper must report that by throwing, not
    // lose the text silently.
    closed.setstate(std::ios::badbit);
    EXPECT_THROW(TPoint2DUtils::WriteToFile({1, 2}, closed, "", false), EInOutError);
}

}  // namespace
}  // namespace vornalgo
