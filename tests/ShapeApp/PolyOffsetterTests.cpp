#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ExpectFailure.h"
#include "tests/support/FuzzRounds.h"
#include "tests/support/OffsetOracle.h"
#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/ShapeApp/PolyOffsetter.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using O = TPolyOffsetter;
using testing::ExpectFailure;

constexpr double kTwoDegrees = 2.0 * std::numbers::pi / 180.0;
constexpr double kGrid = 1e-5;  // one integer unit of the engine

TVPolyline2D Square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

TVPolyline2D Reversed(TVPolyline2D polyline) {
    polyline.Reverse();
    return polyline;
}

// The region of a polygon with holes whatever the orientations: outline less holes.
double RegionArea(const TVHPolygonList& polygons) {
    double area = 0.0;
    for (const TVHPolygon* polygon : polygons) area += polygon->Area();
    return area;
}

double LoopArea(const TVPolyline2DList& loops) {
    double area = 0.0;
    for (const TVPolyline2D* loop : loops) area += loop->Area();
    return area;
}

TEST(PolyOffsetter, JoinCodes) {
    const TVPolyline2D square = Square(0, 0, 1, 1);
    struct TCase {
        int joinType;
        int points;  // closed loop, the repeated point included
        double area;
        double tolerance;
    };
    const double cut = 0.1 * (std::numbers::sqrt2 - 1);  // a square cut leaves this of each corner's leg
    const std::vector<TCase> cases{
        {2, 5, 1.44, 1e-9},
        {3, 5, 1.44, 1e-9},  // 90-degree corners stay sharp above the 2-degree limit
        {0, 9, 1.44 - 4 * cut * cut, 8 * 0.1 * kGrid},  // the cut corners are rounded to the grid
        {1, 0, 1.4 + std::numbers::pi * 0.01, 2.0 / 3 * 2.25 * 0.001 * 0.1 * 2 * std::numbers::pi + 4 * kGrid},
    };
    for (const TCase& c : cases) {
        TVPolyline2DList results;
        O::OffsetSimplePolyline2(square, 0.1, results, c.joinType, false, kTwoDegrees);
        ASSERT_EQ(results.Count(), 1) << c.joinType;
        const TVPolyline2D& loop = results[0];
        EXPECT_TRUE(loop.IsClosed(0.0)) << c.joinType;
        if (c.points > 0) {
            EXPECT_EQ(loop.Count(), c.points) << c.joinType;
        }
        EXPECT_NEAR(loop.Area(), c.area, c.tolerance) << c.joinType;
    }
    // Round corners lie on the circles about the corners, within the arc tolerance and the grid.
    TVPolyline2DList round;
    O::OffsetSimplePolyline2(square, 0.1, round, 1, false, kTwoDegrees);
    for (const TPoint2D& p : round[0]) {
        const TPoint2D nearest(std::clamp(p.X, 0.0, 1.0), std::clamp(p.Y, 0.0, 1.0));
        EXPECT_NEAR(p.DistanceTo(nearest), 0.1, 0.001 + kGrid);
    }
}

// Code 3 squares a corner exactly when it is sharper than the miter angle: an isosceles spike of 1.5 degrees
// is cut at about the distance from its tip, one of 3 degrees keeps its miter 1 / sin(1.5 degrees) out.
TEST(PolyOffsetter, LimitedMiterSquaresOnlySharperCorners) {
    const double degree = std::numbers::pi / 180.0;
    const auto tipReach = [&](double apex, int joinType) {
        const double half = 10 * std::tan(apex / 2);
        TVPolyline2DList results;
        O::OffsetSimplePolyline2(TVPolyline2D{{0, -half}, {10, 0}, {0, half}, {0, -half}}, 0.1, results, joinType,
                                 false, kTwoDegrees);
        return results[0].BoundBox().Right - 10;
    };
    EXPECT_LT(tipReach(1.5 * degree, 3), 0.11);
    EXPECT_NEAR(tipReach(3 * degree, 3), 0.1 / std::sin(1.5 * degree), 1e-3);  // the base lies on the grid
    EXPECT_NEAR(tipReach(1.5 * degree, 2), 0.1 / std::sin(0.75 * degree), 1e-3);
}

TEST(PolyOffsetter, RefusesUnknownJoinCodes) {
    const std::string message = "[Error] TPolyOffsetter.GetJoinType: 角处理参数错误";
    const TVPolyline2D square = Square(0, 0, 1, 1);
    TVHPolygon polygon;
    polygon.Add(std::make_unique<TVPolyline2D>(square));
    TVHPolygonList polygons;
    polygons.Add(std::make_unique<TVHPolygon>());
    polygons[0].Add(std::make_unique<TVPolyline2D>(square));
    TVPolyline2DList results;
    results.Add(std::make_unique<TVPolyline2D>(square));
    const std::vector<std::function<void()>> calls{
        [&] { O::OffsetSimplePolyline2(square, 1, results, 4, false, 0); },
        [&] { O::OffsetSimplePolyline2(square, 1, results, -1, false, 0); },
        [&] { O::IsometricPolyline(square, 1, results, 4, false, 0); },
        [&] { (void)O::OffsetPolyline(square, 1, 4, 0); },
        [&] { (void)O::OffsetOutline(square, 1, 260); },
        [&] { (void)O::OffsetHPolygonTrue(polygon, 1, 4, 0); },
        [&] { (void)O::OffsetHPolygon(polygon, 1, 4, 0); },
        [&] { (void)O::OffsetHPolygons(polygons, 1, 4, 0); },
        [&] { (void)O::OffsetPathsToPolyTree({square.ToPath(1e5)}, 1, 4, 0); },
    };
    for (const auto& call : calls) ExpectFailure<Exception>(call, message);
    EXPECT_EQ(results.Count(), 1);
    // The one-sided offset refuses nothing: an unknown code gives sharp corners.
    O::IsometricPolyline(TVPolyline2D{{0, 0}, {10, 0}, {10, 10}}, 1, results, 4, false, 0);
    EXPECT_EQ(results.Count(), 2);
}

TEST(PolyOffsetter, BandsAndSelfCrossings) {
    // A closed polyline of no area becomes a band around it.
    TVPolyline2DList band;
    O::OffsetSimplePolyline2(TVPolyline2D{{0, 0}, {10, 0}, {0, 0}}, 1, band, 0, false, 0);
    ASSERT_EQ(band.Count(), 1);
    EXPECT_NEAR(band[0].Area(), 24.0, 1e-6);  // square ends reach 1 beyond both ends
    // An open polyline becomes a band with square ends.
    TVPolyline2DList open;
    O::OffsetSimplePolyline2(TVPolyline2D{{0, 0}, {10, 0}}, 1, open, 2, false, 0);
    ASSERT_EQ(open.Count(), 1);
    EXPECT_NEAR(open[0].Area(), 24.0, 1e-9);
    EXPECT_NEAR(open[0].BoundBox().Left, -1, 1e-12);
    EXPECT_NEAR(open[0].BoundBox().Right, 11, 1e-12);
    // A figure-eight with lobes of 6.4 and 0.4: united first, both lobes grow; raw, the small lobe, which
    // winds the other way, shrinks away. (A bow tie with equal lobes has no area and would become a band.)
    const TVPolyline2D eight{{0, 0}, {4, 4}, {4, 0}, {0, 1}, {0, 0}};
    TVPolyline2DList united;
    TVPolyline2DList raw;
    O::OffsetSimplePolyline2(eight, 0.05, united, 1, true, 0);
    O::OffsetSimplePolyline2(eight, 0.05, raw, 1, false, 0);
    EXPECT_GT(std::fabs(LoopArea(united)), 6.8 + 0.05 * 4);
    EXPECT_LT(std::fabs(LoopArea(raw)), 6.4 + 0.05 * 14);
}

TEST(PolyOffsetter, LargestLoopFirstAndConsumedShapes) {
    // A dumbbell whose neck vanishes when it shrinks: the small bell comes first in the outline.
    const TVPolyline2D dumbbell{{12, 3}, {16, 3}, {16, 7}, {12, 7}, {12, 5.4}, {10, 5.4}, {10, 10},
                                {0, 10},  {0, 0},  {10, 0}, {10, 4.6}, {12, 4.6}, {12, 3}};
    TVPolyline2DList results;
    results.Add(std::make_unique<TVPolyline2D>(Square(0, 0, 1, 1)));
    O::OffsetSimplePolyline2(dumbbell, -1, results, 2, false, 0);
    ASSERT_EQ(results.Count(), 2);
    EXPECT_NEAR(std::fabs(results[0].Area()), 64.0, 1e-9);
    EXPECT_NEAR(std::fabs(results[1].Area()), 4.0, 1e-9);
    // Shrunk away: the list keeps what it held.
    O::OffsetSimplePolyline2(Square(0, 0, 1, 1), -0.6, results, 2, false, 0);
    EXPECT_EQ(results.Count(), 2);
    EXPECT_EQ(O::OffsetOutline(Square(0, 0, 1, 1), 0, 2)->Count(), 5);
    EXPECT_TRUE(O::OffsetPolyline(Square(0, 0, 1, 1), -0.6, 2, 0)->IsEmpty());
}

TEST(PolyOffsetter, OpenAndClosedThroughIsometricPolyline) {
    TVPolyline2DList results;
    results.Add(std::make_unique<TVPolyline2D>(Square(5, 5, 6, 6)));
    O::IsometricPolyline(TVPolyline2D{{0, 0}, {10, 0}}, 1, results, 2, false, 0);
    ASSERT_EQ(results.Count(), 2);
    EXPECT_EQ(results[1].Items(), (std::vector<TPoint2D>{{0, -1}, {10, -1}}));
    O::IsometricPolyline(Square(0, 0, 2, 2), 1, results, 2, false, 0);
    ASSERT_EQ(results.Count(), 1);
    EXPECT_NEAR(results[0].Area(), 16.0, 1e-9);
}

TEST(PolyOffsetter, OutlinesAndPolylines) {
    // The sign is ignored: the outline always grows.
    const auto grown = O::OffsetOutline(TVPolyline2D{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, -2, 2);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Items(), O::OffsetOutline(Square(0, 0, 4, 4), 2, 2)->Items());
    EXPECT_NEAR(grown->Area(), 64.0, 1e-9);
    EXPECT_TRUE(grown->IsClosed(0.0));
    // Open or closed, OffsetPolyline reads the points as a polygon; a clockwise one is turned first.
    const auto triangle = O::OffsetPolyline(TVPolyline2D{{0, 0}, {0, 10}, {10, 0}}, 1, 1, 0);
    ASSERT_EQ(triangle->Count(), 1);
    EXPECT_TRUE((*triangle)[0].IsClosed(0.0));
    EXPECT_NEAR((*triangle)[0].Area(), 50 + (20 + std::sqrt(200.0)) + std::numbers::pi, 0.01);
    EXPECT_TRUE(O::OffsetPolyline(TVPolyline2D{{0, 0}, {10, 0}}, 1, 1, 0)->IsEmpty());
    // The distance is rounded to the grid.
    EXPECT_NEAR((*O::OffsetPolyline(Square(0, 0, 1, 1), 0.100004, 2, 0))[0].Area(), 1.44, 1e-12);
}

std::unique_ptr<TVHPolygon> WithHoles(const TVPolyline2D& outline, const std::vector<TVPolyline2D>& holes) {
    auto polygon = std::make_unique<TVHPolygon>();
    polygon->Add(std::make_unique<TVPolyline2D>(outline));
    for (const TVPolyline2D& hole : holes) polygon->Add(std::make_unique<TVPolyline2D>(hole));
    return polygon;
}

TEST(PolyOffsetter, PolygonsWithHolesLoopByLoop) {
    const auto framed = WithHoles(Square(0, 0, 10, 10), {Square(4, 4, 6, 6)});
    struct TCase {
        double distance;
        int polygons;
        int loops;
        double area;
    };
    const std::vector<TCase> cases{
        {0.5, 1, 2, 121 - 1},    // the hole shrinks to 1 by 1
        {1.5, 1, 1, 169},        // the hole closes
        {-1, 1, 2, 64 - 16},     // the hole grows to 4 by 4
        {-4.5, 0, 0, 0},         // the hole swallows the outline
        {-6, 0, 0, 0},           // more than half the width
    };
    for (const TCase& c : cases) {
        const auto result = O::OffsetHPolygonTrue(*framed, c.distance, 2, 0);
        ASSERT_EQ(result->Count(), c.polygons) << c.distance;
        if (c.polygons == 0) continue;
        EXPECT_EQ((*result)[0].Count(), c.loops) << c.distance;
        EXPECT_NEAR(RegionArea(*result), c.area, 1e-9) << c.distance;
        EXPECT_FALSE((*result)[0].IsClockwise());
        EXPECT_GT((*result)[0][0].Area(), 0);
    }
    // Holes that grow together merge into one.
    const auto twoHoles = WithHoles(Square(0, 0, 20, 10), {Square(4, 4, 6, 6), Reversed(Square(7, 4, 9, 6))});
    const auto merged = O::OffsetHPolygonTrue(*twoHoles, -1, 2, 0);
    ASSERT_EQ(merged->Count(), 1);
    EXPECT_EQ((*merged)[0].Count(), 2);
    EXPECT_NEAR(RegionArea(*merged), 18 * 8 - 7 * 4, 1e-9);
    // A clockwise polygon keeps its orientation.
    const auto clockwise = WithHoles(Square(0, 0, 10, 10), {Square(4, 4, 6, 6)});
    clockwise->SetIsClockwise(true);
    const auto turned = O::OffsetHPolygonTrue(*clockwise, 0.5, 2, 0);
    ASSERT_EQ(turned->Count(), 1);
    EXPECT_TRUE((*turned)[0].IsClockwise());
    EXPECT_LT((*turned)[0][0].Area(), 0);
    EXPECT_NEAR(RegionArea(*turned), 120, 1e-9);
    // A shrinking outline that splits: the larger island comes first.
    const auto bells = WithHoles(TVPolyline2D{{12, 3}, {16, 3}, {16, 7}, {12, 7}, {12, 5.4}, {10, 5.4},
                                                    {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 4.6}, {12, 4.6}, {12, 3}},
                                       {});
    const auto islands = O::OffsetHPolygonTrue(*bells, -1, 2, 0);
    ASSERT_EQ(islands->Count(), 2);
    EXPECT_NEAR((*islands)[0].Area(), 64, 1e-9);
    EXPECT_TRUE(O::OffsetHPolygonTrue(TVHPolygon(), 1, 2, 0)->IsEmpty());
}

TEST(PolyOffsetter, PolygonsWithHolesInOneRun) {
    const auto framed = WithHoles(Square(0, 0, 10, 10), {Square(4, 4, 6, 6)});
    const auto grown = O::OffsetHPolygon(*framed, 0.5, 2, 0);
    ASSERT_EQ(grown->Count(), 1);
    EXPECT_EQ((*grown)[0].Count(), 2);
    EXPECT_NEAR(RegionArea(*grown), 120, 1e-9);
    // Two polygons offset together merge where they come to overlap.
    TVHPolygonList two;
    two.Add(WithHoles(Square(0, 0, 4, 4), {}));
    two.Add(WithHoles(Square(5, 0, 9, 4), {}));
    const auto joined = O::OffsetHPolygons(two, 1, 2, 0);
    ASSERT_EQ(joined->Count(), 1);
    EXPECT_NEAR(RegionArea(*joined), 11 * 6, 1e-9);
    EXPECT_EQ(O::OffsetHPolygons(two, 0.4, 2, 0)->Count(), 2);
    // Integer paths are offset unscaled.
    const auto tree = O::OffsetPathsToPolyTree({TPath{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}, 10, 2, 0);
    ASSERT_EQ(tree->ChildCount(), 1);
    EXPECT_EQ(vornalgo::Area(tree->GetChild(0)->Contour()), 120.0 * 120.0);
}

// The segment walk, reached through a derived walker as a host would.
class TWalker : public TPolyOffsetter {
public:
    explicit TWalker(double distance) : TPolyOffsetter(distance) {}
    void Walk(const TVPolyline2D& source, TVPolyline2D& target) { DoOffset(source, target); }
};

TEST(PolyOffsetter, SegmentWalk) {
    TVPolyline2D target;
    TWalker(1).Walk(TVPolyline2D{{0, 0}, {10, 0}}, target);
    EXPECT_EQ(target.Items(), (std::vector<TPoint2D>{{0, 0}, {0, -1}, {10, -1}, {10, 0}, {10, 1}, {0, 1}}));
    // A counter-clockwise square turns left at every corner: two envelope points each, outside the square.
    TVPolyline2D around;
    TWalker(1).Walk(Square(0, 0, 10, 10), around);
    ASSERT_EQ(around.Count(), 16);
    for (const TPoint2D& p : around) EXPECT_TRUE(p.X < -0.5 || p.X > 10.5 || p.Y < -0.5 || p.Y > 10.5);
    TVPolyline2D none;
    TWalker(1).Walk(TVPolyline2D{{1, 1}}, none);
    EXPECT_TRUE(none.IsEmpty());
}

// Oracles: Steiner's formula for convex polygons, GEOS buffers for simple ones, both within what chords of
// at most 0.001 from their arcs and the 1e-5 grid explain (tests/support/OffsetOracle.h).
TVPolyline2D RandomStar(std::mt19937_64& random, double radius, int count, double roughness) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TVPolyline2D polygon;
    for (int i = 0; i < count; ++i) {
        const double angle = (i + 0.45 * unit(random)) * 2 * std::numbers::pi / count;
        const double r = radius * (1 - roughness * unit(random));
        polygon.Add({std::round(r * std::cos(angle) * 1e5) / 1e5, std::round(r * std::sin(angle) * 1e5) / 1e5});
    }
    polygon.ConnectHeadTail();
    return polygon;
}

TEST(PolyOffsetterOracle, RoundOffsetsMeetSteinerAndGeos) {
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int rounds = testing::FuzzRounds(40);
    for (int round = 0; round < rounds; ++round) {
        const double distance = 0.05 + 3 * unit(random);
        const double arcLoss = testing::ArcLoss(testing::OurSagitta(0.001), distance, 2 * std::numbers::pi);
        // Convex: points on a circle.
        const TVPolyline2D convex = RandomStar(random, 20, 3 + round % 30, 0.0);
        TVPolyline2DList grown;
        O::OffsetSimplePolyline2(convex, distance, grown, 1, false, 0);
        ASSERT_EQ(grown.Count(), 1);
        const double steiner = convex.Area() + convex.TotalLength() * distance + std::numbers::pi * distance * distance;
        const double grid = grown[0].TotalLength() * kGrid;
        EXPECT_LE(grown[0].Area(), steiner + grid) << round;
        EXPECT_GE(grown[0].Area(), steiner - arcLoss - grid) << round;
        // Simple: a rough star, compared with GEOS on the same grid points.
        const TVPolyline2D star = RandomStar(random, 20, 5 + round % 40, 0.6);
        TVPolyline2DList ours;
        O::OffsetSimplePolyline2(star, distance, ours, 1, false, 0);
        const TPath path = TPathUtils::CreatePath(star, 1e5);
        const int segments = testing::QuadrantSegmentsFor(distance, 0.001);
        const double geos = testing::TGeosPolygon(path, kGrid).BufferArea(distance, segments);
        const double turn = testing::ConvexTurn(TPath(path.begin(), path.end() - 1));
        const double bound = testing::ArcLoss(testing::OurSagitta(0.001), distance, turn) +
                             testing::ArcLoss(testing::GeosSagitta(distance, segments), distance, turn);
        double perimeter = 0.0;
        for (const TVPolyline2D* loop : ours) perimeter += loop->TotalLength();
        EXPECT_NEAR(LoopArea(ours), geos, bound + perimeter * kGrid) << round;
    }
}

}  // namespace
}  // namespace vornalgo
