/*
 * Pins the results of TVRect2D and of the interval comparison that sorts two ranges into holding,
 * held, crossing or apart. The Box helper writes most expected rectangles, and exact equality is
 * used wherever the sides are only copied or come out without rounding. A rectangle whose sides
 * are out of order counts as invalid, and InvalidRect is the standard one; the tests fix how each
 * operation passes on, replaces or refuses such a value. Each test builds its own rectangles, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;

// Left, bottom, right, top: easier to read than the constructor's own order.
TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }

static_assert(!TVRect2D::InvalidRect.IsValid());
// Both sides of InvalidRect run backwards, so a plain width times height would come out positive.
// Area therefore has to answer -1 for an invalid rectangle.
static_assert(TVRect2D::InvalidRect.Area() == -1.0);

TEST(ShapeRelationUtils, CalcRegionRelationOfTwoIntervals) {
    struct Case {
        double l1, r1, l2, r2, tol;
        TRangeRelation relation;
    };
    // The relation is that of the first interval to the second: 0..1 against 0..2 is rgContained.
    // Equal intervals fit both ways and must give rgContain. Touching ends cross, and with tol
    // 1e-6 a gap of 5e-7 still crosses while 2e-6 is apart.
    const Case cases[] = {
        {0, 1, 0, 1, 1e-6, rgContain},      {0, 1, 1, 2, 1e-6, rgCross},        {0, 1, 1.5, 2, 1e-6, rgDeviate},
        {0.5, 1, 0, 2, 1e-6, rgContained},  {0, 1, 0, 2, 1e-6, rgContained},    {0, 3, 1, 2, 1e-6, rgContain},
        {1, 2, 0, 1, 1e-6, rgCross},        {1.5, 2, 0, 1, 1e-6, rgDeviate},    {1, 3, 0, 2, 1e-6, rgCross},
        {0, 2, 1, 3, 1e-6, rgCross},        {0, 1, 1 + 5e-7, 2, 1e-6, rgCross}, {0, 1, 1 + 2e-6, 2, 1e-6, rgDeviate},
        {1e-7, 1, 0, 1 - 1e-7, 1e-6, rgContain},  // equal within the tolerance
        {0, 1, 1 + 1e-13, 2, 0, rgCross},   // tol 0: the runtime's default resolution
        {0, 1, 1 + 1e-11, 2, 0, rgDeviate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TShapeRelationUtils::CalcRegionRelation(c.l1, c.r1, c.l2, c.r2, c.tol), c.relation)
            << c.l1 << ' ' << c.r1 << ' ' << c.l2 << ' ' << c.r2;
}

TEST(VRect2D, ConstructorsAndTheInvalidRectangle) {
    // The constructor takes top, left, bottom, right and stores them without sorting. Top 1 lies
    // below bottom 3 here, so the result is invalid.
    const TVRect2D byNumbers(1, 2, 3, 4);
    EXPECT_EQ(byNumbers.Top, 1.0);
    EXPECT_EQ(byNumbers.Left, 2.0);
    EXPECT_EQ(byNumbers.Bottom, 3.0);
    EXPECT_EQ(byNumbers.Right, 4.0);
    EXPECT_FALSE(byNumbers.IsValid());
    // Two opposite corners may come in either order: X values 3 and -1 become left -1 and right 3.
    EXPECT_EQ(TVRect2D(TPoint2D(3, 1), TPoint2D(-1, 5)), Box(-1, 1, 3, 5));
    EXPECT_EQ(TVRect2D(TRect2D(1, 2, 3, 4)), Box(1, 2, 3, 4));
    // A single point gives a valid rectangle of zero size, so its area is 0 and not the -1 of an
    // invalid one.
    const TVRect2D point(TPoint2D(2, 3));
    EXPECT_TRUE(point.IsValid());
    EXPECT_EQ(point.Area(), 0.0);
    EXPECT_EQ(point, Box(2, 3, 2, 3));

    // The bit pattern is compared so that even a neighbouring Double would fail. The opposite
    // sides are exact negatives of each other, which lets them cancel to a centre of exactly (0,
    // 0).
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TVRect2D::InvalidRect.Left), 0x7FEE42D130773B76u);
    EXPECT_EQ(TVRect2D::InvalidRect.Right, -TVRect2D::InvalidRect.Left);
    EXPECT_EQ(TVRect2D::InvalidRect.Bottom, TVRect2D::InvalidRect.Left);
    EXPECT_EQ(TVRect2D::InvalidRect.Top, TVRect2D::InvalidRect.Right);
    EXPECT_EQ(TVRect2D::InvalidRect.Center(), TPoint2D(0, 0));
}

TEST(VRect2D, AccessorsAndMeasures) {
    const TVRect2D r = Box(1, 2, 5, 4);
    EXPECT_EQ(r.GetCoor(drLeft), 1.0);
    EXPECT_EQ(r.GetCoor(drDown), 2.0);
    EXPECT_EQ(r.GetCoor(drRight), 5.0);
    EXPECT_EQ(r.GetCoor(drUp), 4.0);
    // Only the four single sides name a coordinate; a combined or open direction must throw
    // instead of picking one.
    ExpectFailure<Exception>([&] { (void)r.GetCoor(drAny); }, "[Error] TVRect2D.GetCoor: 参数错误");
    ExpectFailure<Exception>([&] { (void)r.GetCoor(drLeftUp); }, "[Error] TVRect2D.GetCoor: 参数错误");
    EXPECT_EQ(r.Center(), TPoint2D(3, 3));
    EXPECT_EQ(r.GetTopLeft(), TPoint2D(1, 4));
    EXPECT_EQ(r.GetBottomRight(), TPoint2D(5, 2));
    EXPECT_EQ(r.GetLeftCenter(), TPoint2D(1, 3));
    EXPECT_EQ(r.GetTopCenter(), TPoint2D(3, 4));
    EXPECT_EQ(r.Width(), 4.0);
    EXPECT_EQ(r.Height(), 2.0);
    EXPECT_NEAR(r.HypotLength(), std::sqrt(20.0), 1e-15);
    EXPECT_TRUE(r.LengthIsX());
    // The ratio is the longer side over the shorter whichever axis is longer: 4 / 2 = 2 here, and
    // 8 / 2 = 4 for the upright box below.
    EXPECT_EQ(r.Ratio(), 2.0);
    EXPECT_EQ(Box(0, 0, 2, 8).Ratio(), 4.0);
    EXPECT_EQ(r.Area(), 8.0);
    EXPECT_EQ(r.GeneralPerimeter(), 12.0);
    // With height -1, Area gives its fixed marker -1, while GeneralArea keeps the signed product 2
    // * -1 = -2.
    EXPECT_EQ(Box(0, 0, 2, -1).Area(), -1.0);
    EXPECT_EQ(Box(0, 0, 2, -1).GeneralArea(), -2.0);
    TVRect2D moved = r;
    moved.SetTopLeft({0, 9});
    moved.SetBottomRight({7, -1});
    EXPECT_EQ(moved, Box(0, -1, 7, 9));
}

TEST(VRect2D, DivisionsByAZeroSideFailAsFloatingPointErrors) {
    // Both 5 / 0 and 0 / 0 must throw, so that no infinity or NaN reaches the caller.
    EXPECT_THROW((void)Box(0, 0, 5, 0).Ratio(), EFloatingPoint);
    EXPECT_THROW((void)Box(0, 0, 0, 0).Ratio(), EFloatingPoint);
    // The zero side belongs to the rectangle the method is called on, once as width and once as
    // height.
    EXPECT_THROW((void)Box(0, 0, 0, 3).SameAs(Box(0, 0, 1, 3), 0.1), EFloatingPoint);
    EXPECT_THROW((void)Box(0, 0, 3, 0).SameAs(Box(0, 0, 1, 3), 0.1), EFloatingPoint);
    // The tolerance is relative: widths 10 and 10.5 differ by 5 percent, heights 5 and 4.9 by 2
    // percent, so 0.1 accepts and 0.04 refuses. A quarter turn is not tried, unlike in SizeEquals.
    EXPECT_TRUE(Box(0, 0, 10, 5).SameAs(Box(0, 0, 10.5, 4.9), 0.1));
    EXPECT_FALSE(Box(0, 0, 10, 5).SameAs(Box(0, 0, 10.5, 4.9), 0.04));
    EXPECT_FALSE(Box(0, 0, 10, 5).SameAs(Box(0, 0, 5, 10), 0.5));
}

TEST(VRect2D, Transforms) {
    const TVRect2D r = Box(0, 0, 2, 2);
    EXPECT_EQ(r.Translate({1, -1}), Box(1, -1, 3, 1));
    // Zoom keeps the centre: around (1, 1) the half side grows from 1 to 2, giving -1..3.
    EXPECT_EQ(r.Zoom(2), Box(-1, -1, 3, 3));
    EXPECT_EQ(r.Zoom(0.5), Box(0.5, 0.5, 1.5, 1.5));
    ExpectFailure<Exception>([&] { (void)r.Zoom(0); }, "Error Input");
    ExpectFailure<Exception>([&] { (void)r.Zoom(-1); }, "Error Input");
    // NaN compares false with everything, so a test written as factor <= 0 would let it through.
    ExpectFailure<Exception>([&] { (void)r.Zoom(std::numeric_limits<double>::quiet_NaN()); }, "Error Input");
    // The arguments move left, right, top and bottom in that order: 0 + 1, 2 + 2, 2 + 3 and 0 + 4.
    const TVRect2D offset = r.Offset(1, 2, 3, 4);
    EXPECT_EQ(offset, Box(1, 4, 4, 5));
    // Multiplication scales the coordinates about the origin, not the centre. A factor of -1 puts
    // right at -2 below left at 0, and the sides are not sorted again.
    EXPECT_EQ(r * 3, Box(0, 0, 6, 6));
    EXPECT_FALSE((r * -1).IsValid());
    EXPECT_EQ(r.Inflate(1), Box(-1, -1, 3, 3));
    EXPECT_FALSE(r.Inflate(-2).IsValid());  // no validity test
    // The turn is counterclockwise about the origin: (x, y) goes to (-y, x), so X spans -1..0 and
    // Y spans 1..2. The cosine of kPi / 2 is not exactly zero, hence the small tolerance.
    const TVRect2D turned = Box(1, 0, 2, 1).Rotate(kPi / 2);
    EXPECT_NEAR(turned.Left, -1, 1e-15);
    EXPECT_NEAR(turned.Right, 0, 1e-15);
    EXPECT_NEAR(turned.Bottom, 1, 1e-15);
    EXPECT_NEAR(turned.Top, 2, 1e-15);
    // The result is the upright box around the turned corners, so it grows: corner (1, 1) lies
    // sqrt(2) from the origin.
    const TVRect2D diamond = Box(-1, -1, 1, 1).Rotate(kPi / 4);
    EXPECT_NEAR(diamond.Right, std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(diamond.Bottom, -std::sqrt(2.0), 1e-15);
    // Boxes that are apart give left = max(0, 2) = 2 and right = min(1, 3) = 1. Callers must test
    // IsValid before using an intersection.
    EXPECT_EQ(Box(0, 0, 1, 1).Intersect(Box(2, 2, 3, 3)), Box(2, 2, 1, 1));
    EXPECT_EQ(Box(0, 0, 2, 2).Intersect(Box(1, -1, 3, 1)), Box(1, 0, 2, 1));
}

TEST(VRect2D, InflateByAxesShrinksDownToInvalidRect) {
    const TVRect2D r = Box(0, 0, 10, 4);
    EXPECT_EQ(r.Inflate(1, 2), Box(-1, -2, 11, 6));
    // Taking 5 from both ends of a width of 10 leaves exactly 0, which is still valid. Any further
    // and the whole result becomes InvalidRect, unlike with the one-argument Inflate.
    const TVRect2D flat = r.Inflate(-5, 0);
    EXPECT_EQ(flat.Width(), 0.0);
    EXPECT_TRUE(flat.IsValid());
    EXPECT_EQ(r.Inflate(-5.000001, 0), TVRect2D::InvalidRect);
    EXPECT_EQ(r.Inflate(0, -2), Box(0, 2, 10, 2));
    EXPECT_EQ(r.Inflate(0, -2.000001), TVRect2D::InvalidRect);
    // An invalid rectangle comes back unchanged. Plain arithmetic would move its X sides 3 and 1
    // both to 2 and make it look valid.
    const TVRect2D inverted = Box(3, 0, 1, 1);
    EXPECT_EQ(inverted.Inflate(1, 1), inverted);
    EXPECT_EQ(TVRect2D::InvalidRect.Inflate(5, 5), TVRect2D::InvalidRect);
}

TEST(VRect2D, ExpandTreatsInvalidRectanglesAsEmpty) {
    const TVRect2D a = Box(0, 0, 1, 1);
    const TVRect2D b = Box(2, -1, 3, 0.5);
    const TVRect2D inverted = Box(5, 5, 4, 4);
    EXPECT_EQ(a.Expand(b), Box(0, -1, 3, 1));
    EXPECT_EQ(a.Expand(inverted), a);
    EXPECT_EQ(TVRect2D::InvalidRect.Expand(b), b);
    EXPECT_EQ(inverted.Expand(b), b);
    // Expand returns InvalidRect when neither side is valid, whereas ExpandInPlace below keeps the
    // old coordinates.
    EXPECT_EQ(inverted.Expand(inverted), TVRect2D::InvalidRect);
    EXPECT_EQ(a.Expand(TPoint2D(-1, 4)), Box(-1, 0, 1, 4));
    EXPECT_EQ(inverted.Expand(TPoint2D(-1, 4)), Box(-1, 4, -1, 4));

    TVRect2D grown = inverted;
    grown.ExpandInPlace(inverted);
    EXPECT_EQ(grown, inverted);  // stays invalid as it was
    grown.ExpandInPlace(a);
    EXPECT_EQ(grown, a);
    grown.ExpandInPlace(inverted);
    EXPECT_EQ(grown, a);
    grown.ExpandInPlace(TPoint2D(4, -2));
    EXPECT_EQ(grown, Box(0, -2, 4, 1));

    // Growing from InvalidRect by every point of a set gives its exact box.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::vector<TPoint2D> points;
    for (int i = 0; i < 200; ++i) points.push_back({coordinate(random), coordinate(random)});
    TVRect2D box = TVRect2D::InvalidRect;
    // The starting limits lie far outside -1000..1000, so the first point replaces all four.
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const TPoint2D& p : points) {
        box.ExpandInPlace(p);
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        bottom = std::min(bottom, p.Y);
        top = std::max(top, p.Y);
    }
    // Sides are only picked from the points and never calculated, so exact equality holds.
    EXPECT_EQ(box, Box(left, bottom, right, top));
}

// NaN is never dropped from a box: std::min and std::max would drop a NaN second argument and Expand would
// restart from the next point, so that a polyline with a NaN vertex got a finite box.
TEST(VRect2D, NaNCoordinatesMakeTheBoxNotFinite) {
    const double nan = std::nan("");
    const auto hasNaN = [](const TVRect2D& r) { return std::isnan(r.Left) || std::isnan(r.Right) || std::isnan(r.Bottom) || std::isnan(r.Top); };
    for (const TPoint2D& bad : {TPoint2D(nan, 0), TPoint2D(0, nan)}) {
        EXPECT_TRUE(hasNaN(TVRect2D(bad, {1, 1})));
        EXPECT_TRUE(hasNaN(TVRect2D({1, 1}, bad)));
        EXPECT_TRUE(hasNaN(Box(0, 0, 1, 1).Expand(bad)));
        EXPECT_TRUE(hasNaN(TVRect2D::InvalidRect.Expand(bad)));
        TVRect2D grown = TVRect2D::InvalidRect;
        // The bad point comes second, so the finite points after it must not wash the NaN out.
        for (const TPoint2D& p : {TPoint2D(0, 0), bad, TPoint2D(2, 3), TPoint2D(-1, -1)}) grown.ExpandInPlace(p);
        EXPECT_TRUE(hasNaN(grown));
        // A box with a NaN side must not pass for an empty one, or Expand would simply return the
        // other operand.
        const TVRect2D nanBox(bad);
        EXPECT_TRUE(hasNaN(Box(0, 0, 1, 1).Expand(nanBox)));
        EXPECT_TRUE(hasNaN(nanBox.Expand(Box(0, 0, 1, 1))));
        TVRect2D taken = Box(0, 0, 1, 1);
        taken.ExpandInPlace(nanBox);
        EXPECT_TRUE(hasNaN(taken));
    }
    EXPECT_EQ(TVRect2D({3, -1}, {1, 2}), Box(1, -1, 3, 2));
}

TEST(VRect2D, PointTests) {
    const TVRect2D r = Box(0, 0, 10, 10);
    // The answers are 1 inside, 0 on the border within a small tolerance, -1 outside and -2 for an
    // invalid rectangle.
    EXPECT_EQ(r.RelationWith({0, 0}), 0);
    EXPECT_EQ(r.RelationWith({10, 5}), 0);
    EXPECT_EQ(r.RelationWith({10 + 5e-7, 5}), 0);
    EXPECT_EQ(r.RelationWith({-2e-6, 5}), -1);
    EXPECT_EQ(r.RelationWith({5, 5}), 1);
    EXPECT_EQ(TVRect2D::InvalidRect.RelationWith({0, 0}), -2);
    EXPECT_TRUE(r.IsPointIn({10.5, 5}, 0.5));
    EXPECT_FALSE(r.IsPointIn({10.5, 5}, 0.4));
    EXPECT_TRUE(r.IsPointIn({5, -1e-13}, 0));  // the runtime's default resolution
    EXPECT_FALSE(r.IsPointIn({5, -1e-11}, 0));
    EXPECT_FALSE(TVRect2D::InvalidRect.IsPointIn({0, 0}, 1e300));
}

TEST(VRect2D, RelationWithRectangle) {
    struct Case {
        const char* name;
        TVRect2D self, other;
        TRangeRelation relation;
    };
    const TVRect2D base = Box(0, 0, 10, 10);
    // Each axis is compared by itself and the two answers are joined. "wider, lower" holds the
    // base in X but is held in Y, which makes rgCross; being apart on one axis is enough for
    // rgDeviate.
    const Case cases[] = {
        {"itself", base, base, rgContain},
        {"inside", Box(2, 2, 8, 8), base, rgContained},
        {"holds", base, Box(2, 2, 8, 8), rgContain},
        {"sharing an edge", base, Box(10, 0, 20, 10), rgCross},
        {"sharing a corner", base, Box(10, 10, 20, 20), rgCross},
        {"overlapping", base, Box(5, 5, 15, 15), rgCross},
        {"wider, lower", Box(-1, 2, 11, 8), base, rgCross},
        {"apart", base, Box(10.5, 0, 20, 10), rgDeviate},
        {"apart within the tolerance", base, Box(10 + 5e-7, 0, 20, 10), rgCross},
        {"apart in Y only", base, Box(0, 11, 10, 20), rgDeviate},
        {"invalid other", base, TVRect2D::InvalidRect, rgDeviate},
        {"invalid self", Box(5, 5, 1, 1), base, rgDeviate},
    };
    for (const Case& c : cases) EXPECT_EQ(c.self.RelationWithRectangle(c.other, 1e-6), c.relation) << c.name;
}

TEST(VRect2D, SizeComparisons) {
    const TVRect2D wide = Box(0, 0, 10, 5);
    const TVRect2D tall = Box(3, 3, 8, 13);
    // Only sizes count, not positions. Holds gives 0 for equal sizes, 1 when the other fits and -1
    // when it does not.
    EXPECT_EQ(wide.Holds(tall), -1);
    // Holds90 also allows a quarter turn: 5 by 10 turned is 10 by 5 and fits, which gives 1 even
    // though the sizes then match. The same size without a turn gives 0.
    EXPECT_EQ(wide.Holds90(tall), 1);
    EXPECT_EQ(wide.Holds(wide.Translate({7, 7})), 0);
    EXPECT_EQ(wide.Holds90(wide), 0);
    EXPECT_EQ(wide.Holds(Box(0, 0, 9, 5)), 1);
    EXPECT_EQ(wide.Holds(Box(0, 0, 9, 6)), -1);
    EXPECT_EQ(wide.Holds90(Box(0, 0, 6, 11)), -1);
    EXPECT_TRUE(wide.SizeEquals(tall, 1e-9));
    // The differences are 0.05 / 10 = 0.005 and 0.02 / 5 = 0.004, both under 0.01; the next line
    // has 0.2 / 10 = 0.02.
    EXPECT_TRUE(wide.SizeEquals(Box(0, 0, 10.05, 5.02), 0.01));
    EXPECT_FALSE(wide.SizeEquals(Box(0, 0, 10.2, 5), 0.01));
    EXPECT_FALSE(wide.SizeEquals(TVRect2D::InvalidRect, 1.0));
    EXPECT_TRUE(Box(0, 0, 5, 0).SizeEquals(Box(1, 1, 6, 1 + 5e-7), 1e-6));  // a zero side is compared absolutely
    EXPECT_TRUE(Box(0, 0, 5, 5).SizeEquals(Box(0, 0, 5, 5), 1e-9));
    EXPECT_TRUE(wide == Box(0, 0, 10, 5));
    EXPECT_TRUE(wide != tall);
}

}  // namespace
}  // namespace vornalgo
