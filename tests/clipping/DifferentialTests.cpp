// The engine against Boost.Geometry on generated polygon pairs, and area identities at the top of the range.

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint, false>;  // counter-clockwise, as the engine's outlines
using BoostMultiPolygon = bg::model::multi_polygon<BoostPolygon>;

BoostPolygon ToBoost(const TPath& path) {
    BoostPolygon polygon;
    for (const TIntPoint& p : path) bg::append(polygon.outer(), BoostPoint(double(p.X), double(p.Y)));
    bg::correct(polygon);
    return polygon;
}

double BoostArea(TClipType clipType, const BoostPolygon& a, const BoostPolygon& b) {
    BoostMultiPolygon result;
    switch (clipType) {
        case ctIntersection: bg::intersection(a, b, result); break;
        case ctUnion: bg::union_(a, b, result); break;
        case ctDifference: bg::difference(a, b, result); break;
        case ctXor: bg::sym_difference(a, b, result); break;
    }
    return bg::area(result);
}

// True when `pt` lies within one unit of an edge of the closed path.
bool NearPath(const TIntPoint& pt, const TPath& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const TDoublePoint a = DoublePoint(path[i]);
        const TDoublePoint b = DoublePoint(path[(i + 1) % path.size()]);
        const double dx = b.X - a.X;
        const double dy = b.Y - a.Y;
        const double t = std::clamp(((pt.X - a.X) * dx + (pt.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        if (std::hypot(pt.X - (a.X + t * dx), pt.Y - (a.Y + t * dy)) <= 1.0) return true;
    }
    return false;
}

// How far rounding crossings to the integer grid may move the result's area: a vertex moved by at most
// sqrt(2)/2 changes the area by at most half that distance times the length of its two edges. A crossing may
// round onto a vertex of one input when it passes within a unit of the other input.
double RoundingAllowance(const TPaths& solution, const TPath& a, const TPath& b) {
    THashSet<TIntPoint> verticesOfA;
    THashSet<TIntPoint> verticesOfB;
    for (const TIntPoint& p : a) verticesOfA.Add(p);
    for (const TIntPoint& p : b) verticesOfB.Add(p);
    double allowance = 0.0;
    for (const TPath& ring : solution) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TIntPoint& v = ring[i];
            if (verticesOfA.Contains(v) && !NearPath(v, b)) continue;
            if (verticesOfB.Contains(v) && !NearPath(v, a)) continue;
            const TIntPoint& prev = ring[(i + ring.size() - 1) % ring.size()];
            const TIntPoint& next = ring[(i + 1) % ring.size()];
            allowance += 0.5 * std::sqrt(0.5) * (v.DistanceTo(prev) + v.DistanceTo(next));
        }
    }
    return allowance;
}

// Compares the four operations on `pairs` generated pairs; `makePolygon` draws one polygon.
template <typename MakePolygon>
void CompareWithBoost(int pairs, MakePolygon makePolygon) {
    int valid = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        const TPath a = makePolygon();
        const TPath b = makePolygon();
        if (a.size() < 3 || b.size() < 3) continue;
        const BoostPolygon boostA = ToBoost(a);
        const BoostPolygon boostB = ToBoost(b);
        if (!bg::is_valid(boostA) || !bg::is_valid(boostB)) continue;
        ++valid;
        const double reference = std::abs(Area(a)) + std::abs(Area(b));
        for (TClipType clipType : {ctIntersection, ctUnion, ctDifference, ctXor}) {
            for (TPolyFillType fillType : {pftNonZero, pftEvenOdd}) {
                TClipper clipper;
                clipper.AddPath(a, ptSubject, true);
                clipper.AddPath(b, ptClip, true);
                TPaths solution;
                ASSERT_TRUE(clipper.Execute(clipType, solution, fillType));
                const double ours = testing::TotalArea(solution);
                const double theirs = BoostArea(clipType, boostA, boostB);
                const double deviation =
                    std::max(0.0, std::abs(ours - theirs) - RoundingAllowance(solution, a, b)) / reference;
                EXPECT_LT(deviation, 1e-9) << "pair " << pair << " operation " << int(clipType);
            }
        }
    }
    EXPECT_GT(valid, pairs / 2) << "most generated pairs must be valid polygons";
}

TEST(ClipperDifferential, AreasAgreeWithBoostGeometry) {
    TRandom::SetSeed(20240611);
    const double scale = 1e9;
    CompareWithBoost(1500, [&] {
        return testing::RandomStar(scale * TRandom::NextDouble(), scale * TRandom::NextDouble(),
                                   scale * (0.05 + 0.45 * TRandom::NextDouble()), 3 + int(TRandom::NextInt(12)));
    });
}

// Vertices on a coarse grid: shared vertices, collinear overlaps and touching edges everywhere.
TEST(ClipperDifferential, AreasAgreeOnACoarseGrid) {
    TRandom::SetSeed(7);
    CompareWithBoost(1500, [] {
        TPath star = testing::RandomStar(5, 5, 5, 4 + int(TRandom::NextInt(6)));
        for (TIntPoint& p : star) p = TIntPoint{p.X * 1000, p.Y * 1000};
        return star;
    });
}

// Near 2^61 every product needs 128 bits; the four areas must still add up.
TEST(ClipperDifferential, AreaIdentitiesHoldNearTheTopOfTheRange) {
    TRandom::SetSeed(99);
    const double scale = std::ldexp(1.0, 61);
    for (int pair = 0; pair < 300; ++pair) {
        const auto make = [&] {
            return testing::RandomStar(scale * (0.25 + 0.5 * TRandom::NextDouble()),
                                       scale * (0.25 + 0.5 * TRandom::NextDouble()),
                                       scale * (0.05 + 0.2 * TRandom::NextDouble()), 3 + int(TRandom::NextInt(10)));
        };
        // Stars are simple by construction (Boost's validity test itself overflows at these coordinates).
        const TPath a = make();
        const TPath b = make();
        double area[4];
        for (TClipType clipType : {ctIntersection, ctUnion, ctDifference, ctXor}) {
            TClipper clipper;
            clipper.AddPath(a, ptSubject, true);
            clipper.AddPath(b, ptClip, true);
            TPaths solution;
            ASSERT_TRUE(clipper.Execute(clipType, solution, pftNonZero)) << pair;
            area[clipType] = testing::TotalArea(solution);
        }
        const double areaA = std::abs(Area(a));
        const double areaB = std::abs(Area(b));
        const double tolerance = 1e-9 * (areaA + areaB);
        EXPECT_NEAR(area[ctUnion] + area[ctIntersection], areaA + areaB, tolerance) << pair;
        EXPECT_NEAR(area[ctDifference] + area[ctIntersection], areaA, tolerance) << pair;
        EXPECT_NEAR(area[ctXor], area[ctUnion] - area[ctIntersection], tolerance) << pair;
    }
}

}  // namespace
}  // namespace vornalgo
