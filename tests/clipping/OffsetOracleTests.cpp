// Round-join offsets against exact and peer answers: Steiner's formula for convex polygons and GEOS buffers
// for simple ones, within the bound of tests/support/OffsetOracle.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ClipTestShapes.h"
#include "tests/support/OffsetOracle.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

using testing::ArcLoss;
using testing::ConvexTurn;
using testing::Perimeter;
using testing::TotalArea;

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
        // With 4 points the step is 90°: point 1 falls between 90° and 135°, point 2 at 180° or
        // later. Neighbours stay at least half a step apart, so rounding to integers cannot spoil
        // the convexity at the radius used below.
        const double angle = step * (i + 0.5 * TRandom::NextDouble());
        path.push_back(IntPoint(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return path;
}

TEST(OffsetOracle, RoundOffsetsOfConvexPolygonsMeetSteiner) {
    // A fixed seed makes a failing trial number repeatable.
    TRandom::SetSeed(TRandom::kDefaultSeed);
    for (int trial = 0; trial < 40; ++trial) {
        const TPath polygon = RandomConvex(1e6, 3 + static_cast<int>(TRandom::NextInt(30)));
        const double delta = 1e4 * (1 + TRandom::NextInt(100));
        const double tolerance = std::min(delta / 4, 10.0 * (1 + TRandom::NextInt(100)));
        const TPaths solution = RoundOffset(polygon, delta, tolerance);
        ASSERT_EQ(solution.size(), 1u) << trial;
        // Area + perimeter × delta + π × delta²: a square of side 100 grown by 10 gives 10000 +
        // 4000 + 314.
        const double steiner =
            Area(polygon) + Perimeter({polygon}) * delta + std::numbers::pi * delta * delta;
        // The corners of a convex polygon turn by 2π in all, so its arcs add up to one full
        // circle.
        const double arcs = ArcLoss(testing::OurSagitta(tolerance), delta, 2 * std::numbers::pi);
        EXPECT_LE(TotalArea(solution), steiner + Perimeter(solution)) << trial;
        // Chords only cut area away, so their loss widens the lower bound alone; rounding to the
        // grid can go either way and is allowed for on both sides.
        EXPECT_GE(TotalArea(solution), steiner - arcs - Perimeter(solution)) << trial;
    }
}

TEST(OffsetOracle, RoundOffsetsOfSimplePolygonsMeetGeosBuffers) {
    TRandom::SetSeed(TRandom::kDefaultSeed + 1);
    for (int trial = 0; trial < 40; ++trial) {
        const TPath polygon = testing::RandomStar(0, 0, 1e6, 5 + static_cast<int>(TRandom::NextInt(40)));
        const double delta = 1e3 * (1 + TRandom::NextInt(300));
        // The cap matters for small offsets: at a delta of 1000 a drawn tolerance of 600 becomes
        // 250.
        const double tolerance = std::min(delta / 4, 10.0 * (1 + TRandom::NextInt(100)));
        const TPaths solution = RoundOffset(polygon, delta, tolerance);
        const int quadrantSegments = testing::QuadrantSegmentsFor(delta, tolerance);
        const double geos = testing::TGeosPolygon(polygon, 1.0).BufferArea(delta, quadrantSegments);
        // Only convex corners get arcs. In a polygon with reflex corners the convex ones turn by
        // more than 2π in total, so a full circle would set the bound too low.
        const double turn = ConvexTurn(polygon);
        // Both results replace arcs by chords, each with its own sagitta, so the two losses are
        // added.
        const double arcs = ArcLoss(testing::OurSagitta(tolerance), delta, turn) +
                            ArcLoss(testing::GeosSagitta(delta, quadrantSegments), delta, turn);
        EXPECT_NEAR(TotalArea(solution), geos, arcs + Perimeter(solution))
            << trial << " relative " << std::fabs(TotalArea(solution) - geos) / geos;
    }
}

}  // namespace
}  // namespace vornalgo
