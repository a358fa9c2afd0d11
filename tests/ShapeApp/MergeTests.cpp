/*
 * Tests TryMerge, which joins closed outlines, their holes and open polylines thickened into
 * bands, and ThickenOpenPoly, which makes such bands. Fixed cases pin down the return codes: 1 for
 * a merge that keeps the outline and its holes, 0 for a merge that does not keep that structure,
 * and negative values for refusals and errors. Most cases go through the Merge helper, which
 * builds the lists, calls TryMerge and checks that the inputs are unchanged. A random test then
 * compares merged areas with Boost.Geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/ShapeApp/BoostOracle.h"
#include "tests/support/FuzzRounds.h"

#include "vornalgo/algorithms/ShapeApp/PolylineMerge.h"
#include "vornalgo/algorithms/ShapeApp/ShapeAppSettings.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

// The first point is repeated at the end, so the loop is closed; with x0 < x1 and y0 < y1 it runs
// counter-clockwise and its area is positive.
TVPolyline2D Square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// Each polyline is copied into an object that the list owns, so the caller's vector can later
// serve as the reference for spotting changes.
std::unique_ptr<TVPolyline2DList> ListOf(const std::vector<TVPolyline2D>& polylines) {
    auto list = std::make_unique<TVPolyline2DList>();
    for (const TVPolyline2D& polyline : polylines) list->Add(std::make_unique<TVPolyline2D>(polyline));
    return list;
}

// Result starts as an empty polygon, so a count of 0 after a refusal means that no loop was put
// into it.
struct TMerge {
    int Code;
    std::unique_ptr<TVHPolygon> Result;
};

// The checks here are EXPECT, not ASSERT, because a fatal GoogleTest assertion needs a function
// that returns void.
TMerge Merge(const std::vector<TVPolyline2D>& closed, const std::vector<TVPolyline2D>& open, double halfWidth = 1) {
    const auto closedList = ListOf(closed);
    const auto openList = ListOf(open);
    TMerge merge{0, std::make_unique<TVHPolygon>()};
    merge.Code = TryMerge(*closedList, *openList, *merge.Result, halfWidth);
    // The caller's lists stay as they were.
    for (int i = 0; i < closedList->Count(); ++i) EXPECT_EQ((*closedList)[i].Items(), closed[i].Items());
    for (int i = 0; i < openList->Count(); ++i) EXPECT_EQ((*openList)[i].Items(), open[i].Items());
    return merge;
}

const TVPolyline2D kOutline = Square(0, 0, 100, 100);
const TVPolyline2D kHole = Square(40, 40, 60, 60);  // counter-clockwise, as the drawing gives it
// Crosses the outline's left side at x = 0 and ends at x = 10, well short of the hole at x = 40.
const TVPolyline2D kLeftTail{{-10, 50}, {10, 50}};

TEST(TryMerge, OutlineWithHoleAndTail) {
    const TMerge merge = Merge({kOutline, kHole}, {kLeftTail});
    ASSERT_EQ(merge.Code, 1);
    const TVHPolygon& result = *merge.Result;
    ASSERT_EQ(result.Count(), 2);
    // The band sticks out 11 by 2 on the left; the hole stays open.
    EXPECT_NEAR(result[0].Area(), 10000 + 22, 1e-6);
    // The hole went in counter-clockwise and comes out with the opposite sense, so its area is
    // negative and the polygon's total is a plain sum.
    EXPECT_NEAR(result[1].Area(), -400, 1e-6);
    EXPECT_NEAR(result.Area(), 10022 - 400, 1e-6);
    for (const TVPolyline2D* loop : result) EXPECT_TRUE(loop->IsClosed(0.0));
    // A half-width of 0 is raised to 0.001.
    const TMerge thin = Merge({kOutline, kHole}, {kLeftTail}, 0);
    ASSERT_EQ(thin.Code, 1);
    // The band now sticks out 10 + 0.001 and is 2 * 0.001 wide, adding 0.020002; the tolerance is
    // fine enough to notice if it were missing.
    EXPECT_NEAR((*thin.Result)[0].Area(), 10000 + 10.001 * 0.002, 1e-6);
}

// In this table a negative code goes with an empty result, 0 with a single loop and 1 with an
// outline plus its hole. The code -7 answers several different inputs, so it does not identify one
// cause.
TEST(TryMerge, ResultCodes) {
    struct TCase {
        const char* name;
        std::vector<TVPolyline2D> closed;
        std::vector<TVPolyline2D> open;
        int expected;
        int loops;
    };
    // Starts inside the hole, crosses its right side at x = 60 and leaves the outline at x = 100.
    const TVPolyline2D crossingHole{{50, 50}, {150, 50}};
    const TVPolyline2D farTail{{300, 0}, {400, 0}};
    // The last two rows bracket the gap at which an open polyline still counts as closed: a gap of
    // 1 makes it an outline, a gap of 6 does not.
    const std::vector<TCase> cases{
        {"a tail through the hole", {kOutline, kHole}, {crossingHole}, 0, 1},
        {"no open polyline", {kOutline, kHole}, {}, -7, 0},
        {"a lone outline and no open polyline: taken for a hole, nothing is left", {kOutline}, {}, -5, 0},
        {"a tail into a lone outline", {kOutline}, {kLeftTail}, 0, 1},
        {"a lone outline that no tail touches", {kOutline}, {farTail}, -7, 0},
        {"a tail far from the part", {kOutline, kHole}, {kLeftTail, farTail}, -6, 0},
        {"outlines overlapping in part", {kOutline, Square(50, 50, 150, 150)}, {kLeftTail}, -8, 0},
        {"a crossing outline", {TVPolyline2D{{0, 0}, {100, 100}, {100, 0}, {0, 100}, {0, 0}}}, {kLeftTail}, -7, 0},
        {"no outline holds the others", {Square(0, 0, 10, 10), Square(20, 0, 30, 10)},
         {TVPolyline2D{{5, 5}, {25, 5}}}, 0, 1},
        {"a nearly closed tail is an outline", {kHole},
         {TVPolyline2D{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 1}}, kLeftTail}, 1, 2},
        {"a gap of 6 leaves it a tail", {},
         {TVPolyline2D{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 6}}, kLeftTail}, -7, 0},
    };
    for (const TCase& c : cases) {
        const TMerge merge = Merge(c.closed, c.open);
        EXPECT_EQ(merge.Code, c.expected) << c.name;
        EXPECT_EQ(merge.Result->Count(), c.loops) << c.name;
    }
}

TEST(TryMerge, LimitsAndErrors) {
    // Both refusals rest on the number of polylines alone: 51 open ones give -1 and 101 closed
    // ones give -2, though each polyline is acceptable by itself.
    EXPECT_EQ(Merge({kOutline}, std::vector<TVPolyline2D>(51, kLeftTail)).Code, -1);
    EXPECT_EQ(Merge(std::vector<TVPolyline2D>(101, kHole), {kLeftTail}).Code, -2);
    // Errors during the work are answered with -10 and leave the result alone: a closed outline of two
    // points, an open polyline of one, a coordinate beyond the clipping range at the merging scale.
    EXPECT_EQ(Merge({kOutline, TVPolyline2D{{1, 1}, {2, 2}}}, {kLeftTail}).Code, -10);
    EXPECT_EQ(Merge({kOutline, kHole}, {TVPolyline2D{{3, 3}}}).Code, -10);
    EXPECT_EQ(Merge({Square(0, 0, 1e10, 1e10)}, {TVPolyline2D{{-10, 50}, {10, 50}}}).Code, -10);
    // An open polyline without points fails before the work.
    const auto closed = ListOf({kOutline});
    const auto open = ListOf({TVPolyline2D()});
    TVHPolygon result;
    EXPECT_THROW((void)TryMerge(*closed, *open, result, 1), ERangeError);
    // Many closed outlines are not sorted into outline and holes: the holes are lost, the part is merged.
    std::vector<TVPolyline2D> many{kOutline};
    // Forty-nine squares of side 5 on a 7 by 7 grid with pitch 12 bring the closed outlines to 50.
    // The tail's band covers y from 49 to 51 and passes between the rows ending at 46 and starting
    // at 53, so it touches none of them.
    for (int i = 0; i < 49; ++i) many.push_back(Square(5 + i % 7 * 12, 5 + i / 7 * 12, 10 + i % 7 * 12, 10 + i / 7 * 12));
    const TMerge crowded = Merge(many, {kLeftTail});
    EXPECT_EQ(crowded.Code, 0);
    ASSERT_EQ(crowded.Result->Count(), 1);
    // This is the outline's 10000 plus the band's 22; had the squares been cut out, 49 * 25 = 1225
    // would be missing.
    EXPECT_NEAR((*crowded.Result)[0].Area(), 10022, 1e-6);
}

// With true, the result is a one-sided strip: the original points, then the moved copies in
// reverse, to the right of travel for a positive distance and to the left for a negative one. With
// false, it is a band on both sides whose ends also reach out by the half-width, here 12 by 2.
TEST(ThickenOpenPoly, StripsAndBands) {
    const TVPolyline2D segment{{0, 0}, {10, 0}};
    EXPECT_EQ(ThickenOpenPoly(segment, 1, true)->Items(), (std::vector<TPoint2D>{{0, 0}, {10, 0}, {10, -1}, {0, -1}}));
    EXPECT_EQ(ThickenOpenPoly(segment, -1, true)->Items(), (std::vector<TPoint2D>{{0, 0}, {10, 0}, {10, 1}, {0, 1}}));
    const auto band = ThickenOpenPoly(segment, 1, false);
    EXPECT_NEAR(band->Area(), 24, 1e-9);
    const TVRect2D box = band->BoundBox();
    EXPECT_NEAR(box.Left, -1, 1e-12);
    EXPECT_NEAR(box.Right, 11, 1e-12);
    EXPECT_NEAR(box.Bottom, -1, 1e-12);
    EXPECT_NEAR(box.Top, 1, 1e-12);
    EXPECT_TRUE(ThickenOpenPoly(TVPolyline2D(), 1, true)->IsEmpty());
    EXPECT_TRUE(ThickenOpenPoly(TVPolyline2D(), 1, false)->IsEmpty());
    EXPECT_TRUE(ThickenOpenPoly(segment, -1, false)->IsEmpty());  // a band of no width
}

// Oracle: on an outline with holes and tails that cross it, the merged region is Boost.Geometry's union of
// the outline and the tails' bands less the holes.
using testing::BoostMultiPolygon;
using testing::BoostPoint;
using testing::BoostPolygon;
using testing::ToBoost;
namespace bg = boost::geometry;

TEST(TryMergeOracle, MergedAreaIsTheUnionLessTheHoles) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Lower left corners of 4 by 4 holes. Their farthest point is about 14.2 from the origin,
    // while the outline stays more than 21 away, so the holes lie wholly inside.
    const TPoint2D slots[] = {{-10, -2}, {10, -2}, {-2, 10}};
    const int rounds = testing::FuzzRounds(30);
    for (int round = 0; round < rounds; ++round) {
        TVPolyline2D outline;
        const int corners = 5 + round % 20;
        for (int i = 0; i < corners; ++i) {
            // The jitter is below one step, so the corners keep their angular order and the
            // outline cannot cross itself.
            const double angle = (i + 0.45 * unit(random)) * 2 * std::numbers::pi / corners;
            const double r = 50 * (1 - 0.3 * unit(random));
            outline.Add({r * std::cos(angle), r * std::sin(angle)});
        }
        outline.ConnectHeadTail();
        std::vector<TVPolyline2D> closed{outline};
        for (int i = 0; i < round % 4; ++i) closed.push_back(Square(slots[i].X, slots[i].Y, slots[i].X + 4, slots[i].Y + 4));
        std::vector<TVPolyline2D> open;
        const double halfWidth = 0.2 + unit(random);
        BoostMultiPolygon region;
        bg::convert(ToBoost(outline), region);
        for (int i = 0; i <= round % 3; ++i) {
            const double angle = unit(random) * 2 * std::numbers::pi;
            // The tail runs inwards along a ray and stops at radius 25 or more; with a half-width
            // below 1.2 its band stays clear of the holes.
            const double inner = 25 + 10 * unit(random);
            open.push_back({{70 * std::cos(angle), 70 * std::sin(angle)}, {inner * std::cos(angle), inner * std::sin(angle)}});
            BoostMultiPolygon grown;
            // The bands come from ThickenOpenPoly itself, so this comparison tests the merging
            // only; the band's shape is checked in the test above.
            bg::union_(region, ToBoost(*ThickenOpenPoly(open.back(), halfWidth, false)), grown);
            region = grown;
        }
        double expected = bg::area(region);
        // Each hole is 4 by 4 and meets no band, so subtracting its full area is exact.
        for (std::size_t i = 1; i < closed.size(); ++i) expected -= 16;
        const TMerge merge = Merge(closed, open, halfWidth);
        // Without holes the lone outline is a candidate hole that a tail enters: merged, structure not kept.
        ASSERT_EQ(merge.Code, closed.size() > 1 ? 1 : 0) << round;
        EXPECT_EQ(merge.Result->Count(), static_cast<int>(closed.size())) << round;
        EXPECT_NEAR(merge.Result->Area(), expected, 1e-6 * expected) << round;
    }
}

TEST(ShapeAppSettings, Defaults) {
    EXPECT_EQ(DAccuracy, 1e-6);
    EXPECT_EQ(CAccuracy, 1e-6);
}

}  // namespace
}  // namespace vornalgo
