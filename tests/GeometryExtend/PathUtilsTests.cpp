/*
 * Checks TPathUtils both as a bridge between floating-point shapes and integer paths and as a
 * toolbox for such paths: grouping, comparing, measuring, transforming and finding extreme points.
 * Values are multiplied by a rate and rounded on the way in, and divided by it on the way back.
 * Expected numbers mostly follow from small counter-clockwise squares, with a reversed copy
 * serving as a hole. Orientation is carried by the sign of the area, positive for
 * counter-clockwise, which ties the hole, grouping and area tests together. A seeded random test
 * at the end compares areas with Boost.Geometry.
 */
#include <gtest/gtest.h>

#include <boost/geometry.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using P = TPathUtils;

// Counter-clockwise and open, so its signed area is side * side. Tests that need a closed path
// append the first point themselves.
TPath Square(std::int64_t left, std::int64_t bottom, std::int64_t side) {
    return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
}

// Works on its own copy; turning the order round flips the orientation and the sign of the area.
TPath Reversed(TPath path) {
    std::reverse(path.begin(), path.end());
    return path;
}

TEST(PathConversions, PointsRoundHalvesToEven) {
    // A half goes to the even neighbour: 0.5 becomes 0 and 2.5 becomes 2, but 1.5 becomes 2.
    EXPECT_EQ(P::CreateIntPoint({0.5, 2.5}, 1), (TIntPoint{0, 2}));
    EXPECT_EQ(P::CreateIntPoint({1.5, -2.5}, 1), (TIntPoint{2, -2}));
    EXPECT_EQ(P::CreateIntPoint({1.234567, -2}, 1e5), (TIntPoint{123457, -200000}));
    EXPECT_EQ(P::CreatePoint2D({150000, -5}, 1e5), TPoint2D(1.5, -0.00005));
    EXPECT_THROW((void)P::CreateIntPoint({std::nan(""), 0}, 1), EConvertError);
    // The rectangle's path starts at the upper left corner and runs counter-clockwise, with each
    // coordinate scaled by 10.
    EXPECT_EQ(P::CreatePath(TVRect2D(1, 0, 0, 1), 10), (TPath{{0, 10}, {0, 0}, {10, 0}, {10, 10}}));
    EXPECT_TRUE(P::CreatePath(static_cast<const TVPolyline2D*>(nullptr), 10).empty());
    const TVPolyline2D polyline{{0.25, 0.75}, {1, 1}};
    // At rate 2 the first point becomes (0.5, 1.5) and rounds to (0, 2). The two other point
    // containers must give the same path.
    EXPECT_EQ(P::CreatePath(polyline, 2), (TPath{{0, 2}, {2, 2}}));
    EXPECT_EQ(P::CreatePath(polyline.ToTDynPoints2D(), 2), P::CreatePath(polyline, 2));
    EXPECT_EQ(P::CreatePath(polyline.ToTPoint2DList(), 2), P::CreatePath(polyline, 2));
    const std::unique_ptr<TVPolyline2D> back = P::CreatePolyline({{1, 2}, {3, 4}}, 2);
    EXPECT_EQ(back->Items(), (std::vector<TPoint2D>{{0.5, 1}, {1.5, 2}}));
    // NaN is tried beside zero because it compares unequal to everything, so a plain test against
    // zero would let it through.
    for (const double rate : {0.0, std::nan("")}) {
        TVPolyline2D kept{{7, 7}};
        EXPECT_THROW(P::AssignToPolyline({{1, 2}}, kept, rate), EParamError);
        // The rate is checked before the target is touched: the old point is still there after the
        // throw.
        EXPECT_EQ(kept.Count(), 1);
    }
}

TEST(PathConversions, PolygonWithHolesFromPaths) {
    // Two counter-clockwise paths: the outline stays counter-clockwise and the hole turns clockwise.
    const std::unique_ptr<TVHPolygon> polygon = P::CreateHPolygon({Square(0, 0, 10), Square(2, 2, 3)}, 1);
    ASSERT_EQ(polygon->Count(), 2);
    EXPECT_TRUE((*polygon)[0].IsClosed(0));
    EXPECT_FALSE((*polygon)[0].IsClockwise());
    EXPECT_TRUE((*polygon)[1].IsClockwise());
    // The outline's 100 less the hole's 9.
    EXPECT_DOUBLE_EQ(polygon->Area(), 91.0);
    // The cast picks the overload. A null node gives an empty polygon, not a null pointer.
    EXPECT_EQ(P::CreateHPolygon(static_cast<const TPolyNode*>(nullptr), 1)->Count(), 0);

    TPaths paths{Square(0, 0, 10), Reversed(Square(2, 2, 6)), Square(4, 4, 2)};
    const std::unique_ptr<TVHPolygonList> polygons = P::CreateHPolygons(paths, 1);
    // The island inside the hole starts a polygon of its own: the first has 100 - 36 = 64, the
    // second 4.
    ASSERT_EQ(polygons->Count(), 2);
    EXPECT_DOUBLE_EQ((*polygons)[0].Area(), 64.0);
    EXPECT_DOUBLE_EQ((*polygons)[1].Area(), 4.0);
    const TPaths back = P::CreatePaths(*polygons, 1);
    // Going back, outlines and holes are listed side by side: two paths from the first polygon and
    // one from the second.
    EXPECT_EQ(back.size(), 3u);
}

TEST(PathConversions, StrictlySimplePolygonsFromATreeNode) {
    EXPECT_EQ(P::CreateStrictSimpleHPolygon(nullptr, 1)->Count(), 0);
    // The returned node belongs to the caller's tree, so that tree has to live as long as the node
    // is used.
    auto firstNode = [](const TPaths& paths, TPolyTree& tree) {
        TClipper clipper;
        clipper.AddPaths(paths, ptSubject, true);
        EXPECT_TRUE(clipper.Execute(ctUnion, tree, pftNonZero, pftNonZero));
        return tree.GetChild(0);
    };
    TPolyTree holed;
    const std::unique_ptr<TVHPolygonList> one = P::CreateStrictSimpleHPolygon(firstNode({Square(0, 0, 20), Reversed(Square(5, 5, 10))}, holed), 1);
    ASSERT_EQ(one->Count(), 1);
    EXPECT_EQ((*one)[0].Count(), 2);
    EXPECT_DOUBLE_EQ(one->Area(), 300.0);
    // Squares that meet at a corner: each simple piece is a polygon of its own.
    TPolyTree touching;
    const TPolyNode* node = firstNode({Square(0, 0, 10), Square(10, 10, 10)}, touching);
    const std::unique_ptr<TVHPolygonList> pieces = P::CreateStrictSimpleHPolygon(node, 1);
    double area = 0;
    for (const TVHPolygon* polygon : *pieces) area += polygon->Area();
    // The union may report the touching squares as one node or as two. One node must yield both
    // squares, 200 in total; with two nodes, the first covers just its own 100.
    EXPECT_DOUBLE_EQ(area, touching.ChildCount() == 1 ? 200.0 : 100.0);
}

TEST(PathGrouping, NormalizeNestsByFirstPointsUpToTwelvePaths) {
    const TPaths shapes{Square(0, 0, 10), Reversed(Square(2, 2, 6)), Square(4, 4, 2)};
    std::unique_ptr<TPathsList> groups;
    P::NormalizeTPaths(shapes, groups);
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->Count(), 2);
    // A group starts with its outline and its holes follow; the island opens a second group.
    EXPECT_EQ((*groups)[0], (TPaths{shapes[0], shapes[1]}));
    EXPECT_EQ((*groups)[1], (TPaths{shapes[2]}));
    EXPECT_EQ(groups->PathCount(), 3);

    // From 13 paths on the union decides: the island inside the hole is gone.
    TPaths many = shapes;
    for (int i = 0; i < 10; ++i) many.push_back(Square(100 + 20 * i, 0, 5));
    P::NormalizeTPaths(many, groups);
    // One group for the holed square and ten for the added ones. A surviving island would make it
    // 12.
    ASSERT_EQ(groups->Count(), 11);
    int holes = 0;
    double area = 0;
    for (const TPaths& group : *groups) {
        // The first path of a group is the outline, so the remaining ones are its holes.
        holes += static_cast<int>(group.size()) - 1;
        for (const TPath& path : group) area += Area(path);
    }
    EXPECT_EQ(holes, 1);
    // Signed areas let the hole subtract itself: 100 - 36, plus ten squares of 25.
    EXPECT_DOUBLE_EQ(area, 100 - 36 + 250);
    P::NormalizeTPaths({}, groups);
    // No paths still give a list, merely an empty one, in place of the previous groups.
    EXPECT_EQ(groups->Count(), 0);
}

TEST(PathGrouping, HousekeepingAndHoles) {
    TPaths paths{Square(0, 0, 10), Reversed(Square(1, 1, 2)), Square(5, 5, 1)};
    // The clockwise path is the one taken for a hole; with a single outline there is none.
    EXPECT_EQ(P::ExtractHoles(paths, true), (TPaths{paths[1]}));
    EXPECT_TRUE(P::ExtractHoles({Square(0, 0, 1)}, true).empty());
    EXPECT_EQ(P::GetPathsPointCount(paths), 12);
    // Counts 4 for each path and 16 for each point, here 12 + 192 = 204.
    EXPECT_EQ(P::MemoryUse(paths), 4 * 3 + 16 * 12);
    TPath path = Square(0, 0, 1);
    // An index outside 0 to 3 is refused by the return value, without a throw.
    EXPECT_FALSE(P::Delete(path, -1));
    EXPECT_FALSE(P::Delete(path, 4));
    EXPECT_TRUE(P::Delete(path, 0));
    EXPECT_EQ(path.size(), 3u);
    EXPECT_FALSE(P::IsClosed(path));
    P::ConnectHeadTail(path);
    EXPECT_TRUE(P::IsClosed(path));
    // Closing a path that is already closed adds no second copy of the first point.
    P::ConnectHeadTail(path);
    EXPECT_EQ(path.size(), 4u);
    EXPECT_FALSE(P::IsClosed(TPath{}));
    P::Free(paths);
    // Free empties the paths but keeps their places in the set.
    EXPECT_EQ(paths.size(), 3u);
    EXPECT_TRUE(paths[0].empty());
    // An empty path is marked by a box of area -1, which no real box has.
    EXPECT_EQ(P::BoundBox(TPath{}).Area(), -1.0);
    const TVRect2D box = P::BoundBox(TPaths{Square(-5, 0, 1), Square(3, 4, 2)});
    EXPECT_EQ(box.Left, -5.0);
    // Top is the greater Y here, 4 + 2 from the second square, unlike in IntBoundbox.
    EXPECT_EQ(box.Top, 6.0);
}

TEST(PathComparison, CyclicReadingsInBothDirections) {
    const TIntPoint a{0, 0}, b{1, 0}, c{0, 1}, z{5, 5};
    // The last argument is the index in the second path at which the first path's opening point
    // sits. Here a is at index 2, and reading on from there cyclically gives a, b, c; in the next
    // line reading backwards does.
    EXPECT_TRUE(P::ComparePath({a, b, c}, {b, c, a}, 2));
    EXPECT_TRUE(P::ComparePath({a, b, c}, {c, b, a}, 2));
    EXPECT_FALSE(P::ComparePath({a, b}, {a, z}, 0));
    EXPECT_TRUE(P::ComparePath({a, b}, {b, a}, 1));
    EXPECT_TRUE(P::ComparePath({}, {}, 0));
    EXPECT_FALSE(P::ComparePath({a}, {a, b}, 0));
    // The index must lie within the path: for two points, 2 is already too far.
    EXPECT_THROW((void)P::ComparePath({a, b}, {b, a}, 2), EAssertionFailed);

    const TPath t1{{0, 0}, {4, 0}, {0, 3}};
    // The same triangle moved by 10, so shape alone must not make the two equal.
    const TPath t2{{10, 0}, {14, 0}, {10, 3}};
    // Neither the order of the paths nor their direction matters.
    EXPECT_TRUE(P::Equal(TPaths{t1, t2}, TPaths{Reversed(t2), t1}));
    // Each path of the second set pairs with one of the first only.
    EXPECT_TRUE(P::Equal(TPaths{t1, t1}, TPaths{t1, t1}));
    EXPECT_FALSE(P::Equal(TPaths{t1, t1}, TPaths{t1, t2}));
    // An empty path does not stand for any other.
    EXPECT_FALSE(P::Equal(TPaths{t1, {}}, TPaths{t1, t2}));
    EXPECT_TRUE(P::Equal(TPaths{t1, {}}, TPaths{{}, t1}));
    EXPECT_FALSE(P::Equal(TPaths{t1}, TPaths{t1, t2}));
}

TEST(PathComparison, CongruenceByTheCommonArea) {
    const TPaths a{Square(0, 0, 10)};
    EXPECT_TRUE(P::IsCongruent(a, a, {}, 1));
    // Squares of side 10 set one unit apart share 9 * 10 = 90. That is 10 short of the full area,
    // beyond the tolerance of 1, but it passes once 90 is given as the area to reach.
    EXPECT_FALSE(P::IsCongruent(a, TPaths{Square(1, 0, 10)}, {}, 1));
    EXPECT_TRUE(P::IsCongruent(a, TPaths{Square(1, 0, 10)}, TNullable<double>(true, 90.0), 1));
    // Squares that do not overlap fail even when the given area is 0.
    EXPECT_FALSE(P::IsCongruent(a, TPaths{Square(20, 0, 10)}, TNullable<double>(true, 0.0), 1));
    // The smaller square lies wholly inside the larger one, yet 100 against 121 is no match.
    EXPECT_FALSE(P::IsCongruent(a, TPaths{Square(0, 0, 11)}, {}, 1));
}

TEST(PathComparison, CrossingsWithAxisLines) {
    const TPath square = Square(0, 0, 10);
    EXPECT_EQ(P::CalcYByX(square, 5, 0, true).Items(), (std::vector<std::int64_t>{0, 10}));
    // The line runs along the right side here, and each end is still reported once.
    EXPECT_EQ(P::CalcYByX(square, 10, 0, true).Items(), (std::vector<std::int64_t>{0, 10}));
    // Results follow the order of the edges, not their size: the right side is met before the
    // closing left side.
    EXPECT_EQ(P::CalcXByY(square, 5, 0, true).Items(), (std::vector<std::int64_t>{10, 0}));
    EXPECT_EQ(P::CalcYByX(square, 5, 0, false).Items(), (std::vector<std::int64_t>{0, 10}));
    EXPECT_TRUE(P::CalcYByX(square, 11, 0, true).IsEmpty());
    EXPECT_TRUE(P::CalcYByX({{0, 0}, {1, 1}, {0, 0}}, 0, 5, true).IsEmpty());
    // The set form takes its last two arguments in the opposite order to the single-path form. Its
    // results are joined path after path.
    EXPECT_EQ(P::CalcYByX(TPaths{square, Square(2, 20, 4)}, 3, true, 0).Items(), (std::vector<std::int64_t>{0, 10, 20, 24}));
}

TEST(PathGeometry, VectorOperations) {
    // The first point is subtracted from the second, giving the vector from one to the other.
    EXPECT_EQ(P::Sub({1, 1}, {4, 5}), (TIntPoint{3, 4}));
    EXPECT_EQ(P::Divide({5, 5}, 2), (TIntPoint{2, 2}));
    EXPECT_EQ(P::PointMul({3, -3}, 0.5), (TIntPoint{2, -2}));
    // The vector keeps its direction and gets the given length: (3, 4) has length 5 and is
    // doubled. A zero vector has no direction and stays zero.
    EXPECT_EQ(P::Strech({3, 4}, 10), (TIntPoint{6, 8}));
    EXPECT_EQ(P::Strech({0, 0}, 10), (TIntPoint{0, 0}));
    EXPECT_EQ(P::Rotate({100, 0}, std::numbers::pi / 2), (TIntPoint{0, 100}));
    // The smallest 64-bit value has no positive counterpart, so negating it wraps round to itself.
    EXPECT_EQ(P::Negative({std::numeric_limits<std::int64_t>::min(), 3}), (TIntPoint{std::numeric_limits<std::int64_t>::min(), -3}));
    EXPECT_TRUE(P::SameVector({1, 0}, {1, 1}));
    EXPECT_FALSE(P::SameVector({1, 0}, {-1, 1}));
    // Perpendicular vectors point neither the same way nor the opposite way, and are refused by an
    // assertion.
    EXPECT_THROW((void)P::SameVector({1, 0}, {0, 1}), EAssertionFailed);
    EXPECT_NEAR(P::Angle({1, 0}, {0, 1}), std::numbers::pi / 2, 1e-12);
    // Angles run counter-clockwise from the first vector to the second and are not negative: a
    // quarter turn clockwise reads as three quarters of a turn.
    EXPECT_NEAR(P::Angle({0, 1}, {1, 0}), 3 * std::numbers::pi / 2, 1e-12);
}

TEST(PathGeometry, MeasuresAndOrientation) {
    const TPath square = Square(0, 0, 10);
    EXPECT_EQ(P::Area(square, false), 100.0);
    EXPECT_EQ(P::Area(Reversed(square), false), -100.0);
    EXPECT_EQ(P::Area(Reversed(square), true), 100.0);
    const TPaths both{square, Reversed(square)};
    // Mode 0 adds signed areas, 100 - 100; mode 2 adds their sizes, 100 + 100.
    EXPECT_EQ(P::Area(both, 0), 0.0);
    EXPECT_EQ(P::Area(TPaths{Reversed(square)}, 1), 100.0);
    EXPECT_EQ(P::Area(both, 2), 200.0);
    TPath closed = square;
    closed.push_back(square.front());
    EXPECT_EQ(P::Area(closed, false), 100.0);
    // The closing edge is counted for an open path too, since the three listed edges alone give
    // 30. Repeating the first point adds an edge of length zero.
    EXPECT_EQ(P::Perimeter(square), 40.0);
    EXPECT_EQ(P::Perimeter(closed), 40.0);
    EXPECT_EQ(P::Perimeter({}), 0.0);
    EXPECT_FALSE(P::GetIsClockwise(square));
    TPath turned = square;
    P::SetIsClockwise(turned, true);
    EXPECT_EQ(turned, Reversed(square));
    TPaths pair{square, Reversed(Square(1, 1, 2))};
    // The last argument decides about the paths after the first: false turns them the opposite
    // way, as holes need, and true turns them the same way.
    P::SetIsClockwise(pair, true, false);
    EXPECT_TRUE(P::GetIsClockwise(pair[0]));
    EXPECT_FALSE(P::GetIsClockwise(pair[1]));
    P::SetIsClockwise(pair, true, true);
    EXPECT_TRUE(P::GetIsClockwise(pair[1]));
    EXPECT_EQ(P::IntBoundbox(square), (TIntRect{0, 0, 10, 10}));
    EXPECT_EQ(P::IntBoundbox({}), (TIntRect{}));
    // Far from the origin the area stays that of the shape.
    EXPECT_EQ(P::Area(Square(1000000000000LL, -1000000000000LL, 100), false), 10000.0);
}

TEST(PathGeometry, TransformsCornersAndRectangles) {
    TPath path{{1, 2}, {3, 4}};
    P::Translate(path, TPointL2D(10, -10));
    EXPECT_EQ(path, (TPath{{11, -8}, {13, -6}}));
    P::Negative(path);
    EXPECT_EQ(path, (TPath{{-11, 8}, {-13, 6}}));
    P::Zoom(path, 0.5);
    // Halves go to even again: -5.5 becomes -6, but -6.5 also becomes -6.
    EXPECT_EQ(path, (TPath{{-6, 4}, {-6, 3}}));
    P::Rotate(path, std::numbers::pi);
    EXPECT_EQ(path, (TPath{{6, -4}, {6, -3}}));
    TPath wrapped{{std::numeric_limits<std::int64_t>::max(), 0}};
    P::Translate(wrapped, TPointL2D(1, 0));
    EXPECT_EQ(wrapped.front().X, std::numeric_limits<std::int64_t>::min());

    TPath closed = Square(0, 0, 10);
    closed.push_back(closed.front());
    // Indexes 0 and 4 are the same corner of the closed path, so the repeated point must not be
    // taken as a neighbour.
    EXPECT_DOUBLE_EQ(P::CornerRadian(closed, 0), P::CornerRadian(closed, 4));
    // For a counter-clockwise square the angle is the one on the outer side, 270 degrees and not
    // 90.
    EXPECT_NEAR(P::CornerRadian(Square(0, 0, 10), 1), 3 * std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(P::CornerRadian({{1, 1}}, 0), std::numbers::pi);
    EXPECT_TRUE(P::IsRectangle({{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    EXPECT_TRUE(P::IsRectangle({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));
    // Five points pass only when the last repeats the first.
    EXPECT_FALSE(P::IsRectangle({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {1, 0}}));
    EXPECT_TRUE(P::IsRectangle({{0, 0}, {2, 2}, {0, 4}, {-2, 2}}));
    EXPECT_FALSE(P::IsRectangle({{0, 0}, {10, 0}, {10, 5}}));

    TPath straight{{0, 0}, {500000, 0}, {1000000, 0}, {1000000, 1000000}, {0, 1000000}};
    P::CollinearSmooth(straight);
    // The midpoint of the bottom edge is dropped, as it does not change the shape.
    EXPECT_EQ(straight.size(), 4u);
}

TEST(PathGeometry, ExtremePointsWithBands) {
    int id = -7;
    EXPECT_EQ(P::LeftTopPoint({{0, 0}, {500, 900}, {3000, 0}}), (TIntPoint{500, 900}));
    // Without points, this form returns the largest coordinates and leaves the index alone;
    // LeftBottomPoint without an index throws instead.
    EXPECT_EQ(P::BottomLeftPoint({}, id, 100), (TIntPoint{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()}));
    EXPECT_EQ(id, -7);
    const TPath points{{0, 0}, {50, -40}, {2000, 5}, {1990, 100}, {-10, 3000}};
    struct Case {
        // The pointer type selects the overload with index and tolerance among those of the same
        // name.
        TIntPoint (*search)(const TPath&, int&, std::int64_t);
        std::int64_t tol;
        TIntPoint expected;
        int expectedId;
    };
    const Case cases[] = {
        {&P::LeftTopPoint, 100, {-10, 3000}, 4},   {&P::RightBottomPoint, 100, {2000, 5}, 2},
        {&P::RightTopPoint, 100, {1990, 100}, 3},  {&P::BottomLeftPoint, 100, {0, 0}, 0},
        {&P::BottomRightPoint, 100, {2000, 5}, 2}, {&P::TopLeftPoint, 100, {-10, 3000}, 4},
        {&P::TopRightPoint, 100, {-10, 3000}, 4},  {&P::BottomLeftPoint, 30, {50, -40}, 1},
    };
    // The side named first sets a band of width tol, and the side named second chooses within it.
    // For BottomLeft with 100, the lowest Y is -40, so Y up to 60 qualifies and the leftmost of
    // those is (0, 0). With 30 the band ends at -10 and holds just (50, -40).
    for (const Case& c : cases) {
        id = -1;
        EXPECT_EQ(c.search(points, id, c.tol), c.expected);
        EXPECT_EQ(id, c.expectedId);
    }
    // The leftmost X is 0. A band of 5 reaches (3, 0), which is lower, while a band of 2 holds (0,
    // 9) alone.
    EXPECT_EQ(P::LeftBottomPoint({{5, 5}, {0, 9}, {3, 0}}, 5), (TIntPoint{3, 0}));
    EXPECT_EQ(P::LeftBottomPoint({{5, 5}, {0, 9}, {3, 0}}, 2), (TIntPoint{0, 9}));
    EXPECT_THROW((void)P::LeftBottomPoint({}, 1), ERangeError);

    // The two-pass search climbs to a point 9000 aside and 200000 higher, not to one only 50000 higher.
    id = -1;
    EXPECT_EQ(P::LeftTopPoint({{0, 0}, {9000, 200000}, {50000, 10}}, id), (TIntPoint{9000, 200000}));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(P::LeftTopPoint({{0, 0}, {9000, 50000}, {50000, 10}}, id), (TIntPoint{0, 0}));
    EXPECT_EQ(id, 0);
}

// Generated star paths: signed areas against Boost.Geometry.
TEST(PathGeometryOracle, AreasAgreeWithBoostGeometry) {
    namespace bg = boost::geometry;
    using BoostPoint = bg::model::d2::point_xy<double>;
    std::mt19937_64 random(17);
    std::uniform_int_distribution<std::int64_t> radius(1000, 1000000000);
    for (int round = 0; round < 200; ++round) {
        const int corners = 3 + round % 50;
        TPath path;
        // The two false arguments declare a counter-clockwise, open ring, matching the path's
        // order, so both areas are positive.
        bg::model::ring<BoostPoint, false, false> ring;
        for (int i = 0; i < corners; ++i) {
            const double a = 2 * std::numbers::pi * (i + 0.5) / corners;
            const double r = static_cast<double>(radius(random));
            path.push_back({std::llround(r * std::cos(a)), std::llround(r * std::sin(a))});
            ring.emplace_back(static_cast<double>(path.back().X), static_cast<double>(path.back().Y));
        }
        const double expected = bg::area(ring);
        // The tolerance is relative because areas reach about 1e18, where neighbouring doubles are
        // themselves 128 apart.
        EXPECT_NEAR(P::Area(path, false), expected, 1e-9 * std::abs(expected)) << round;
        EXPECT_TRUE(P::IsCongruent(TPaths{path}, TPaths{path}, {}, 1e-6 * std::abs(expected))) << round;
    }
}

}  // namespace
}  // namespace vornalgo
