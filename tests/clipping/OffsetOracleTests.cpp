// Round-join offsets against exact and peer answers: Steiner's formula for convex polygons and GEOS buffers
// for simple ones.
//
// How far a round-join offset may lie from the true one: each chord of a join spans at most 1.5 arc steps
// (the last step of a join is what rounding the step count leaves), so it lies within 2.25 Y of its arc,
// where Y is the effective arc tolerance, and the circular segments it cuts off hold at most
// 2/3 × 2.25 Y × their arc length = 1.5 Y × Delta × turn. Rounding the vertices to integers and the single
// point of an almost straight vertex move the boundary by less than one unit, which changes the area by at
// most the perimeter. A GEOS buffer with q segments to a quadrant lies within Delta × (1 - cos(π / 4q)) of
// its arcs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ClipTestShapes.h"
#include "tests/support/GeosBuffer.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

using testing::TotalArea;

double Perimeter(const TPaths& paths) {
    double length = 0.0;
    for (const TPath& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) length += path[i].DistanceTo(path[(i + 1) % path.size()]);
    }
    return length;
}

// The sum of the left turns of a counter-clockwise polygon, in radians: the arcs a positive offset adds.
double ConvexTurn(const TPath& path) {
    double turn = 0.0;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TDoublePoint a = DoublePoint(path[(i + n - 1) % n]);
        const TDoublePoint b = DoublePoint(path[i]);
        const TDoublePoint c = DoublePoint(path[(i + 1) % n]);
        const double cross = (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
        const double dot = (b.X - a.X) * (c.X - b.X) + (b.Y - a.Y) * (c.Y - b.Y);
        turn += std::max(0.0, std::atan2(cross, dot));
    }
    return turn;
}

TPaths RoundOffset(const TPath& path, double delta, double arcTolerance) {
    TClipperOffset offsetter(2.0, arcTolerance);
    offsetter.AddPath(path, jtRound, etClosedPolygon);
    TPaths solution;
    offsetter.Execute(solution, delta);
    return solution;
}

// A convex polygon: `count` points on a circle at well separated angles, counter-clockwise.
TPath RandomConvex(double radius, int count) {
    const double step = 2.0 * std::numbers::pi / count;
    TPath path;
    for (int i = 0; i < count; ++i) {
        const double angle = step * (i + 0.5 * TRandom::NextDouble());
        path.push_back(IntPoint(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return path;
}

TEST(OffsetOracle, RoundOffsetsOfConvexPolygonsMeetSteiner) {
    TRandom::SetSeed(TRandom::kDefaultSeed);
    for (int trial = 0; trial < 40; ++trial) {
        const TPath polygon = RandomConvex(1e6, 3 + static_cast<int>(TRandom::NextInt(30)));
        const double delta = 1e4 * (1 + TRandom::NextInt(100));
        const double tolerance = std::min(delta / 4, 10.0 * (1 + TRandom::NextInt(100)));
        const TPaths solution = RoundOffset(polygon, delta, tolerance);
        ASSERT_EQ(solution.size(), 1u) << trial;
        const double steiner =
            Area(polygon) + Perimeter({polygon}) * delta + std::numbers::pi * delta * delta;
        const double arcs = 1.5 * tolerance * delta * 2 * std::numbers::pi;
        EXPECT_LE(TotalArea(solution), steiner + Perimeter(solution)) << trial;
        EXPECT_GE(TotalArea(solution), steiner - arcs - Perimeter(solution)) << trial;
    }
}

TEST(OffsetOracle, RoundOffsetsOfSimplePolygonsMeetGeosBuffers) {
    TRandom::SetSeed(TRandom::kDefaultSeed + 1);
    for (int trial = 0; trial < 40; ++trial) {
        const TPath polygon = testing::RandomStar(0, 0, 1e6, 5 + static_cast<int>(TRandom::NextInt(40)));
        const double delta = 1e3 * (1 + TRandom::NextInt(300));
        const double tolerance = std::min(delta / 4, 10.0 * (1 + TRandom::NextInt(100)));
        const TPaths solution = RoundOffset(polygon, delta, tolerance);
        const int quadrantSegments = testing::QuadrantSegmentsFor(delta, tolerance);
        const double geos = testing::TGeosPolygon(polygon, 1.0).BufferArea(delta, quadrantSegments);
        const double arcs = (1.5 * tolerance + testing::GeosSagitta(delta, quadrantSegments)) * delta *
                            ConvexTurn(polygon);
        EXPECT_NEAR(TotalArea(solution), geos, arcs + Perimeter(solution))
            << trial << " relative " << std::fabs(TotalArea(solution) - geos) / geos;
    }
}

}  // namespace
}  // namespace vornalgo
