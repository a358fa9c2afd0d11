/*
 * Checks how TPathUtils relates points and cutting lines to integer paths: point codes for boxes,
 * polygons and regions, the parameter of a point along a path, distances and shared stretches.
 * Fixed squares pin the codes and edge cases, then a seeded random test compares some of the same
 * queries with a winding number and an exact segment test. The functions use different codes for
 * one answer: a boundary point is -1 for PointInPolygon but 0 for RelationWithPoint, whose outside
 * is 2. Some results come back through reference arguments, so several tests preset these to see
 * whether a call wrote them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using P = TPathUtils;

// The path is counter-clockwise and open, its first point not repeated. The parameter tests rely
// on this order: segment 0 is the bottom, 1 the right side, 2 the top, and the left side is the
// closing segment 3.
TPath Square(std::int64_t left, std::int64_t bottom, std::int64_t side) {
    return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
}

TEST(PathRelations, PointsAgainstBoxes) {
    const TIntRect box{0, 10, 10, 0};  // Left, Top, Right, Bottom with Top the greater Y
    EXPECT_EQ(P::PointInRect({5, 5}, box), 1);
    EXPECT_EQ(P::PointInRect({0, 5}, box), -1);
    EXPECT_EQ(P::PointInRect({11, 5}, box), 0);
    // With Top 0 and Bottom 10 the same square reads as empty, so even its centre gives 0.
    EXPECT_EQ(P::PointInRect({5, 5}, TIntRect{0, 0, 10, 10}), 0);
    const TPath triangle{{0, 0}, {10, 0}, {0, 10}};
    // The box rejects only points outside it; on its border the polygon decides.
    EXPECT_EQ(P::PointInPolygon({10, 10}, triangle, box), 0);
    EXPECT_EQ(P::PointInPolygon({0, 5}, triangle, box), -1);
    EXPECT_EQ(P::PointInPolygon({2, 2}, triangle, box), 1);
    EXPECT_EQ(P::PointInPolygon({20, 2}, triangle, box), 0);
    // A box read as empty (the engine's Y-down box) rejects nothing.
    EXPECT_EQ(P::PointInPolygon({2, 2}, triangle, P::IntBoundbox(triangle)), 1);
}

TEST(PathRelations, RegionsWithHoles) {
    const TPaths region{Square(0, 0, 100), Square(20, 20, 20), Square(60, 60, 20)};
    int outline = 99;
    // A point on a hole's edge gives -2 and the hole's index; a point on the outer outline gives
    // -1, as (0, 30) does below.
    EXPECT_EQ(P::PointInPolygons({30, 20}, region, outline), -2);
    EXPECT_EQ(outline, 1);
    EXPECT_EQ(P::PointInPolygons({30, 30}, region), 0);
    EXPECT_EQ(P::PointInPolygons({0, 30}, region), -1);
    EXPECT_EQ(P::PointInPolygons({50, 50}, region), 1);
    EXPECT_EQ(P::PointInPolygons({150, 50}, region), 0);
    // With no paths there is no outline to name, so the preset 99 has to survive the call.
    outline = 99;
    EXPECT_EQ(P::PointInPolygons({1, 1}, TPaths{}, outline), 0);
    EXPECT_EQ(outline, 99);
    TList<TIntRect> rects;
    for (const TPath& path : region) {
        const TIntRect engine = P::IntBoundbox(path);
        // IntBoundbox puts the smaller Y in Top, while the rect overload wants the greater one
        // there, so the two are swapped: {20, 20, 40, 40} becomes {20, 40, 40, 20}. Unswapped
        // boxes would read as empty.
        rects.Add({engine.Left, engine.Bottom, engine.Right, engine.Top});
    }
    EXPECT_EQ(P::PointInPolygons({30, 20}, region, rects, outline), -2);
    EXPECT_EQ(P::PointInPolygons({50, 50}, region, rects, outline), 1);
    EXPECT_EQ(P::PointInPolygons({150, 50}, region, rects, outline), 0);
}

TEST(PathRelations, RelationCodesOnTheSquare) {
    const TPath square = Square(0, 0, 100);
    struct Case {
        TIntPoint point;
        int expected;
    };
    // The codes are 1 inside, 0 on the boundary and 2 outside; edges and corners alike count as
    // boundary.
    for (const Case& c : {Case{{50, 50}, 1}, Case{{0, 50}, 0}, Case{{100, 100}, 0}, Case{{50, 0}, 0}, Case{{150, 50}, 2}, Case{{-1, 100}, 2}})
        EXPECT_EQ(P::RelationWithPoint(square, c.point), c.expected) << c.point.X << ", " << c.point.Y;
    EXPECT_EQ(P::RelationWithPoint(TPath{}, {0, 0}), 2);
    const TPaths nested{square, Square(40, 40, 20)};
    EXPECT_EQ(P::RelationWithPoint(nested, {20, 20}), 1);
    // The middle of the hole is outside the material, so it gives 2 although the outer square
    // surrounds it.
    EXPECT_EQ(P::RelationWithPoint(nested, {50, 50}), 2);
    EXPECT_EQ(P::RelationWithPoint(nested, {40, 50}), 0);
    EXPECT_EQ(P::RelationWithPoint(TPaths{}, {0, 0}), 2);
}

TEST(PathRelations, ParametersAlongThePath) {
    const TPath square = Square(0, 0, 100);
    // The whole part of a parameter picks the segment and the fraction the place on it. Parameter
    // 4 is the end of the closing segment, which is the first vertex again; 3.5 is halfway from
    // (0, 100) down to (0, 0).
    EXPECT_EQ(P::PointByParam(square, 4), (TIntPoint{0, 0}));
    EXPECT_EQ(P::PointByParam(square, 3.5), (TIntPoint{0, 50}));
    EXPECT_EQ(P::PointByParam(square, 0.25), (TIntPoint{25, 0}));
    // A tiny overshoot past the last parameter is taken as the end, whereas 4.5 throws.
    EXPECT_EQ(P::PointByParam(square, 4.0000001), (TIntPoint{0, 0}));
    testing::ExpectFailure<Exception>([&] { (void)P::PointByParam(square, 4.5); }, "[Error] TPathUtils.PointByParam: 参数超出取值范围");
    EXPECT_THROW((void)P::PointByParam(TPath{}, 0), ERangeError);

    double param = -1;
    EXPECT_TRUE(P::ParamByPoint(square, {100, 0}, param, 1e-6));
    EXPECT_DOUBLE_EQ(param, 1.0);  // the end of the earlier segment
    // Segment 1 runs from (100, 0) to (100, 100), so 30 units along it gives 1 + 30 / 100.
    EXPECT_TRUE(P::ParamByPoint(square, {100, 30}, param, 1e-6));
    EXPECT_DOUBLE_EQ(param, 1.3);
    param = -1;
    EXPECT_FALSE(P::ParamByPoint(square, {50, 50}, param, 1e-6));
    EXPECT_FALSE(P::ParamByPoint(square, {0, 50}, param, 1e-6));  // on the closing segment, not an open one
    // A failed search leaves the argument as it was. PointByParam accepts 3.5 for (0, 50), but
    // ParamByPoint does not lead back there.
    EXPECT_EQ(param, -1);
    EXPECT_TRUE(P::ParamByPoint(TPath{{3, 3}}, {3, 3}, param, 1e-6));
    EXPECT_EQ(param, 0);
    // The accurate form takes the nearest carrying segment.
    const TPath zigzag{{0, 0}, {100000, 0}, {100000, 1}, {0, 1}};
    EXPECT_TRUE(P::AccurateParamByPoint(zigzag, {50000, 1}, param, 1e-4));
    EXPECT_NEAR(param, 2.5, 1e-9);
    // The plain form stops at the first segment that accepts the point. At this tolerance that is
    // segment 0, although the point lies one unit above it, hence 0.5; the accurate form goes on
    // to segment 2, which carries the point exactly.
    EXPECT_TRUE(P::ParamByPoint(zigzag, {50000, 1}, param, 1e-4));
    EXPECT_NEAR(param, 0.5, 1e-9);
}

TEST(PathRelations, NearestPoints) {
    const TPaths paths{Square(0, 0, 10)};
    TPointL2D nearest(-1, -1);
    EXPECT_EQ(P::DistanceTo(paths, TPointL2D(5, 13), nearest), 3.0);
    EXPECT_EQ(nearest, TPointL2D(5, 10));
    double distance = -1;
    // The limit is exclusive: a distance of 3 is not near at 3, but is at 4.
    EXPECT_FALSE(P::IsNearByPoint(paths, TPointL2D(5, 13), 3, distance, nearest));
    EXPECT_TRUE(P::IsNearByPoint(paths, TPointL2D(5, 13), 4, distance, nearest));
    nearest = TPointL2D(-1, -1);
    // With nothing to measure, whether there are no paths or one empty path, the result is the
    // huge value 1.7e308 and the nearest point stays unwritten.
    EXPECT_EQ(P::DistanceTo(TPaths{}, TPointL2D(5, 13), nearest), 1.7e308);
    EXPECT_EQ(P::DistanceTo(TPaths{{}}, TPointL2D(5, 13), nearest), 1.7e308);
    EXPECT_EQ(nearest, TPointL2D(-1, -1));
}

TEST(PathRelations, PiecesOfACutterAlongEdges) {
    const TPath square = Square(0, 0, 1000000);
    const TPaths pieces = P::CutByPath(square, {{200000, 0}, {500000, 0}}, 1e-3);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], (TPath{{200000, 0}, {500000, 0}}));
    // A cutter beyond an edge's end gives the shared stretch only.
    const TPaths beyond = P::CutByPath(square, {{800000, 0}, {1500000, 0}}, 1e-3);
    ASSERT_EQ(beyond.size(), 1u);
    EXPECT_EQ(beyond[0], (TPath{{800000, 0}, {1000000, 0}}));
    // Crossing the edge at one point shares no stretch, and neither does a cutter in line with the
    // edge but past its end; both give no piece.
    EXPECT_TRUE(P::CutByPath(square, {{500000, -100}, {500000, 200}}, 1e-3).empty());
    EXPECT_TRUE(P::CutByPath(square, {{2000000, 0}, {3000000, 0}}, 1e-3).empty());
    // Each path is cut on its own, so two equal squares yield the same piece twice.
    EXPECT_EQ(P::CutByPaths(TPaths{square, square}, {{200000, 0}, {500000, 0}}, 1e-3).size(), 2u);
}

// Generated integer stars: point codes against a winding number and a brute-force segment test.
TEST(PathRelationsOracle, PointCodesAgreeWithWindingAndSegments) {
    std::mt19937_64 random(8);
    std::uniform_int_distribution<std::int64_t> radius(200, 1000);
    std::uniform_int_distribution<std::int64_t> coordinate(-1100, 1100);
    auto onSegment = [](const TIntPoint& a, const TIntPoint& b, const TIntPoint& p) {
        // Integer arithmetic keeps this test exact: zero means p is on the line through a and b,
        // and the range checks then confine it to the segment.
        const __int128 cross = static_cast<__int128>(b.X - a.X) * (p.Y - a.Y) - static_cast<__int128>(b.Y - a.Y) * (p.X - a.X);
        return cross == 0 && std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y && p.Y <= std::max(a.Y, b.Y);
    };
    int checked = 0;
    for (int round = 0; round < 150; ++round) {
        const int corners = 3 + round % 30;
        TPath path;
        for (int i = 0; i < corners; ++i) {
            // Angles rise evenly with one vertex at each, so the path goes once round the origin
            // counter-clockwise whatever the radii.
            const double a = 2 * std::numbers::pi * (i + 0.5) / corners;
            const double r = static_cast<double>(radius(random));
            path.push_back({std::llround(r * std::cos(a)), std::llround(r * std::sin(a))});
        }
        for (int k = 0; k < 300; ++k) {
            TIntPoint p{coordinate(random), coordinate(random)};
            // Purely random points would seldom meet the awkward cases. One in five is therefore a
            // vertex, and another one in five shares its Y with a vertex, so that a horizontal ray
            // from it passes through a corner.
            if (k % 5 == 0) p = path[static_cast<std::size_t>(k) % path.size()];
            if (k % 5 == 1) p.Y = path[static_cast<std::size_t>(k) % path.size()].Y;
            bool on = false;
            int winding = 0;
            for (std::size_t i = 0; i < path.size(); ++i) {
                const TIntPoint& a = path[i];
                const TIntPoint& b = path[(i + 1) % path.size()];
                on = on || onSegment(a, b, p);
                const __int128 side = static_cast<__int128>(b.X - a.X) * (p.Y - a.Y) - static_cast<__int128>(p.X - a.X) * (b.Y - a.Y);
                // Rising edges with p on their left add one, falling edges with p on their right
                // take one off. Each range includes one end only, so a vertex level with p is not
                // counted twice and horizontal edges are not counted at all.
                if (a.Y <= p.Y && b.Y > p.Y && side > 0) ++winding;
                if (a.Y > p.Y && b.Y <= p.Y && side < 0) --winding;
            }
            // Points within 0.1 unit of an edge count as on it; only exact oracle answers are compared.
            double gap = 1e300;
            for (std::size_t i = 0; i < path.size(); ++i)
                gap = std::min(gap, TVLine2D(TPoint2D(path[i].X, path[i].Y), TPoint2D(path[(i + 1) % path.size()].X, path[(i + 1) % path.size()].Y))
                                        .SegmentDistanceTo(TPoint2D(p.X, p.Y)));
            // The margin of 0.2 leaves room beyond the 0.1 unit, so points the oracle calls off
            // the path but the code might call on it are skipped.
            if (!on && gap < 0.2) continue;
            const int expected = on ? 0 : winding != 0 ? 1 : 2;
            ASSERT_EQ(P::RelationWithPoint(path, p), expected) << round << ": " << p.X << ", " << p.Y;
            ASSERT_EQ(P::PointInPolygons(p, TPaths{path}), on ? -1 : winding != 0 ? 1 : 0);
            double param = -1;
            const bool found = P::ParamByPoint(path, p, param, 1e-9);
            // The closing segment is left out here because ParamByPoint does not search it.
            const bool onOpenSegment = [&] {
                for (std::size_t i = 0; i + 1 < path.size(); ++i)
                    if (onSegment(path[i], path[i + 1], p)) return true;
                return false;
            }();
            ASSERT_EQ(found, onOpenSegment) << round;
            if (found) {
                // A found parameter has to lead back to the very same integer point after
                // rounding.
                EXPECT_EQ(P::PointByParam(path, param), p);
            }
            ++checked;
        }
    }
    // There are 150 * 300 = 45000 candidates; the bound makes sure the skip above has not emptied
    // the test.
    EXPECT_GT(checked, 30000);
}

}  // namespace
}  // namespace vornalgo
