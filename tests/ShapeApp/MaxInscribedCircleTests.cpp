#define GEOS_USE_ONLY_R_API
#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "tests/support/ExpectNear.h"
#include "tests/support/FuzzRounds.h"
#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/ShapeApp/MaxInscribedCircle.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {
namespace {

using M = TMaxInscribedCircle;
using testing::ExpectNear;

constexpr int kRounds = 100;

std::unique_ptr<TVPolyline2D> Loop(const std::vector<TPoint2D>& points) {
    auto loop = std::make_unique<TVPolyline2D>(TList<TPoint2D>(points));
    loop->Add(points.front());
    return loop;
}

std::unique_ptr<TVHPolygonList> Region(const std::vector<std::vector<TPoint2D>>& loops) {
    auto polygon = std::make_unique<TVHPolygon>();
    for (const auto& points : loops) polygon->Add(Loop(points));
    auto polygons = std::make_unique<TVHPolygonList>();
    polygons->Add(std::move(polygon));
    return polygons;
}

std::vector<TPoint2D> RegularPolygon(TPoint2D centre, double radius, int sides) {
    std::vector<TPoint2D> points;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / sides;
        points.push_back({centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)});
    }
    return points;
}

// The least distance from `point` to the loops of the paths, in integer units.
double DistanceToBoundary(const TPaths& paths, const TPoint2D& point) {
    double least = 1.7e308;
    for (const TPath& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const TIntPoint& a = path[i];
            const TIntPoint& b = path[(i + 1) % path.size()];
            const TVLine2D side({static_cast<double>(a.X), static_cast<double>(a.Y)},
                                {static_cast<double>(b.X), static_cast<double>(b.Y)});
            least = std::min(least, side.SegmentDistanceTo(point));
        }
    }
    return least;
}

TEST(MaxInscribedCircle, AxisParallelRectangleIsExact) {
    const TPaths vertical{{{0, 0}, {0, 400000}, {600000, 400000}, {600000, 0}, {0, 0}}};
    const TPaths horizontal{{{0, 0}, {600000, 0}, {600000, 400000}, {0, 400000}, {0, 0}}};
    for (const TPaths& region : {vertical, horizontal}) {
        TVCircle2D circle;
        ASSERT_TRUE(M::TryRectMIC(region, circle));
        EXPECT_EQ(circle.Center, TPoint2D(300000, 200000));
        EXPECT_EQ(circle.Radius, 200000);
        EXPECT_EQ(M::MIC(region, 0).Radius, 200000);
    }
    for (const auto& corners : {std::vector<TPoint2D>{{0, 0}, {0, 4}, {6, 4}, {6, 0}},
                                std::vector<TPoint2D>{{0, 0}, {6, 0}, {6, 4}, {0, 4}}}) {
        const TVCircle2D circle = M::MIC(*Region({corners}), kRounds);
        ExpectNear(circle.Center, {3, 2});
        EXPECT_DOUBLE_EQ(circle.Radius, 2.0);
    }
    // Odd spans: the halves are rounded towards zero, on either side of the origin.
    TVCircle2D odd;
    ASSERT_TRUE(M::TryRectMIC({{{-5, -3}, {-5, 4}, {4, 4}, {4, -3}, {-5, -3}}}, odd));
    EXPECT_EQ(odd.Center, TPoint2D(0, 0));
    EXPECT_EQ(odd.Radius, 3);
}

TEST(MaxInscribedCircle, OtherShapesAreNotRectangles) {
    const TPaths cases[] = {
        {{{0, 0}, {0, 400000}, {600000, 400000}, {600000, 0}}},                     // not closed
        {{{0, 0}, {0, 400000}, {0, 400000}, {600000, 400000}, {600000, 0}, {0, 0}}},  // a repeated vertex
        {{{0, 0}, {300000, 300000}, {0, 600000}, {-300000, 300000}, {0, 0}}},        // turned off the axes
        {{{0, 0}, {0, 4}, {6, 4}, {6, 0}, {0, 0}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}},  // with a hole
        {},
    };
    for (const TPaths& region : cases) {
        TVCircle2D circle({7, 7}, 7);
        EXPECT_FALSE(M::TryRectMIC(region, circle));
        EXPECT_EQ(circle.Center, TPoint2D(7, 7));
    }
    // The repeated vertex goes through the bisection: a radius just below the exact one, the same centre.
    const TVCircle2D bisected = M::MIC(cases[1], kRounds);
    EXPECT_LE(bisected.Radius, 200000);
    EXPECT_GT(bisected.Radius, 200000 - M::kBracketWidth);
    ExpectNear(bisected.Center, {300000, 200000});
    // Without rounds: radius 0 on the longest chord through the box centre.
    const TVCircle2D unrefined = M::MIC(cases[1], 0);
    EXPECT_EQ(unrefined.Radius, 0);
    EXPECT_EQ(unrefined.Center, TPoint2D(300000, 200000));
}

TEST(MaxInscribedCircle, LongestStretch) {
    struct TCase {
        std::vector<std::int64_t> Crossings;
        std::int64_t Length, Start;
    };
    const TCase cases[] = {
        {{}, -1, 0},
        {{5}, -1, 0},
        {{0, 4, 10, 12, 20, 24}, 4, 0},  // the first of equal stretches
        {{0, 1, 3, 10, 11}, 7, 3},       // a last odd value pairs with nothing
        {{-9, -9}, 0, -9},
    };
    for (const TCase& c : cases) {
        std::int64_t length = 99, start = 99;
        M::MaxLenSeg(TList<std::int64_t>(c.Crossings), length, start);
        EXPECT_EQ(length, c.Length);
        EXPECT_EQ(start, c.Start);
    }
}

TEST(MaxInscribedCircle, DiscAndDegenerateRegions) {
    const TVCircle2D disc = M::MIC(*Region({RegularPolygon({1, -2}, 5, 720)}), kRounds);
    EXPECT_LE(disc.Radius, 5.0 + M::kArcTolerance / M::kScale);
    EXPECT_GT(disc.Radius, 4.9);
    ExpectNear(disc.Center, {1, -2}, 0.1);
    // A band of width 2 between an outline and its hole: the largest circle sits in a corner of the band,
    // touching two sides of the outline and the hole's corner, with radius 2√2 / (1 + √2).
    const TVCircle2D ring =
        M::MIC(*Region({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}}), kRounds);
    const double cornerRadius = 2.0 * std::numbers::sqrt2 / (1.0 + std::numbers::sqrt2);
    EXPECT_LE(ring.Radius, cornerRadius + M::kArcTolerance / M::kScale);
    EXPECT_GT(ring.Radius, cornerRadius - 0.1);
    const double fromHole = std::max({2 - ring.Center.X, ring.Center.X - 8, 2 - ring.Center.Y, ring.Center.Y - 8});
    EXPECT_GT(fromHole, 0.0);
    // A rounds limit of zero or below runs none.
    EXPECT_EQ(M::MIC(*Region({RegularPolygon({1, -2}, 5, 720)}), -3).Radius, 0);

    const TVCircle2D none = M::MIC(TVHPolygonList(), kRounds);
    EXPECT_EQ(none.Center, TPoint2D(0, 0));
    EXPECT_EQ(none.Radius, 0);
    // A region without area: no stretch on either line, so the box centre.
    const TVCircle2D flat = M::MIC(TPaths{{{0, 0}, {2000000, 0}}}, kRounds);
    EXPECT_EQ(flat.Radius, 0);
    EXPECT_EQ(flat.Center, TPoint2D(1000000, 0));
    EXPECT_THROW((void)M::MIC(*Region({{{0, 0}, {std::nan(""), 0}, {1, 1}}}), kRounds), EConvertError);
}

// GEOS's inscribed circle of the same integer region, in integer units.
double GeosInscribedRadius(const TPaths& region, double tolerance) {
    GEOSContextHandle_t handle = GEOS_init_r();
    auto ring = [handle](const TPath& path) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle, static_cast<unsigned>(path.size() + 1), 2);
        for (std::size_t i = 0; i <= path.size(); ++i) {
            const TIntPoint& p = path[i % path.size()];
            GEOSCoordSeq_setXY_r(handle, sequence, static_cast<unsigned>(i), static_cast<double>(p.X),
                                 static_cast<double>(p.Y));
        }
        return GEOSGeom_createLinearRing_r(handle, sequence);
    };
    std::vector<GEOSGeometry*> holes;
    for (std::size_t i = 1; i < region.size(); ++i) holes.push_back(ring(region[i]));
    GEOSGeometry* polygon = GEOSGeom_createPolygon_r(handle, ring(region[0]), holes.data(),
                                                     static_cast<unsigned>(holes.size()));
    GEOSGeometry* radiusLine = GEOSMaximumInscribedCircle_r(handle, polygon, tolerance);
    double radius = -1.0;
    if (radiusLine != nullptr) GEOSGeomGetLength_r(handle, radiusLine, &radius);
    GEOSGeom_destroy_r(handle, radiusLine);
    GEOSGeom_destroy_r(handle, polygon);
    GEOS_finish_r(handle);
    if (radius < 0) throw std::runtime_error("GEOS MaximumInscribedCircle failed");
    return radius;
}

// A star-shaped outline about the origin, counter-clockwise, and sometimes a hole: a small convex polygon
// off the centre, well inside the outline's inner radius.
TPaths StarRegion(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int corners = 5 + static_cast<int>(unit(random) * 60);
    const double size = 2e5 + unit(random) * 5e6;
    const double inner = 0.3 + 0.4 * unit(random);
    TPaths region(1);
    for (int i = 0; i < corners; ++i) {
        const double angle = 2.0 * std::numbers::pi * (i + 0.8 * unit(random)) / corners;
        const double radius = size * (inner + (1.0 - inner) * unit(random));
        region[0].push_back({std::llround(radius * std::cos(angle)), std::llround(radius * std::sin(angle))});
    }
    if (unit(random) < 0.5) {
        const double holeRadius = size * inner * 0.3;
        const double at = unit(random) * 2.0 * std::numbers::pi;
        const TPoint2D centre{size * inner * 0.4 * std::cos(at), size * inner * 0.4 * std::sin(at)};
        TPath hole;
        for (int i = 6; i > 0; --i) {
            const double angle = 2.0 * std::numbers::pi * i / 6;
            hole.push_back({std::llround(centre.X + holeRadius * std::cos(angle)),
                            std::llround(centre.Y + holeRadius * std::sin(angle))});
        }
        region.push_back(hole);
    }
    return region;
}

TEST(MaxInscribedCircle, MatchesGeosOnStarShapedRegions) {
    std::mt19937_64 random(20);
    const int rounds = testing::FuzzRounds(60);
    for (int round = 0; round < rounds; ++round) {
        const TPaths region = StarRegion(random);
        const TVCircle2D circle = M::MIC(region, kRounds);
        const double geosTolerance = 10.0;
        const double expected = GeosInscribedRadius(region, geosTolerance);
        SCOPED_TRACE(round);
        EXPECT_LE(circle.Radius, expected + geosTolerance + M::kArcTolerance);
        EXPECT_GE(circle.Radius, expected - M::kBracketWidth);
        // The centre holds the circle: inside the region and as far from every loop as the radius.
        EXPECT_GE(DistanceToBoundary(region, circle.Center), circle.Radius - M::kArcTolerance - 1.0);
        EXPECT_EQ(TPathUtils::PointInPolygons({RoundToInt64(circle.Center.X), RoundToInt64(circle.Center.Y)}, region), 1);
    }
}

}  // namespace
}  // namespace vornalgo
