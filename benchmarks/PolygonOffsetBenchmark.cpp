// wavy(2,000) offset by +2 with round joins at arc tolerance 0.01: our offsetter (at scale 1e5) against the
// GEOS buffer of the same outline with the quadrant segment count that keeps its chords within 0.01.
//
// The check compares the areas within what arc approximation and rounding explain (tests/support/
// OffsetOracle.h): the chords of both lose at most 2/3 × sagitta × 2 × the outline's convex turn, and rounding
// to the 1e-5 grid moves the boundary by less than 1e-5 × our perimeter. The area is about 35,705.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "Harness.h"
#include "tests/support/OffsetOracle.h"
#include "vornalgo/algorithms/clipping.h"

namespace {

using namespace vornalgo;

constexpr double kScale = 1e5;
constexpr double kDelta = 2.0;
constexpr double kArcTolerance = 0.01;
constexpr int kPoints = 2000;

// wavy(n): n points at equal angles a, at radius 100 + 10 sin(50a), on the integer grid at kScale.
const TPath& Wavy() {
    static const TPath path = [] {
        TPath result;
        for (int i = 0; i < kPoints; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kPoints;
            const double r = 100.0 + 10.0 * std::sin(50.0 * a);
            result.push_back(IntPoint(r * std::cos(a) * kScale, r * std::sin(a) * kScale));
        }
        return result;
    }();
    return path;
}

int QuadrantSegments() { return testing::QuadrantSegmentsFor(kDelta, kArcTolerance); }

const testing::TGeosPolygon& GeosWavy() {
    static const testing::TGeosPolygon polygon(Wavy(), 1.0 / kScale);
    return polygon;
}

TPaths Ours() {
    TClipperOffset offsetter(2.0, kArcTolerance * kScale);
    offsetter.AddPath(Wavy(), jtRound, etClosedPolygon);
    TPaths solution;
    offsetter.Execute(solution, kDelta * kScale);
    return solution;
}

void PolygonOffsetOurs(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Ours());
}
void PolygonOffsetGeos(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GeosWavy().BufferArea(kDelta, QuadrantSegments()));
}
BENCHMARK(PolygonOffsetOurs)->Name("polygon-offset/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(PolygonOffsetGeos)->Name("polygon-offset/geos buffer")->Unit(benchmark::kMillisecond);

const bool kChecked = bench::RegisterCheck("polygon-offset", [] {
    const TPaths solution = Ours();
    double ours = 0.0;
    for (const TPath& ring : solution) ours += Area(ring);
    ours /= kScale * kScale;
    const double peer = GeosWavy().BufferArea(kDelta, QuadrantSegments());
    const double turn = testing::ConvexTurn(Wavy());
    const double allowed = testing::ArcLoss(testing::OurSagitta(kArcTolerance), kDelta, turn) +
                           testing::ArcLoss(testing::GeosSagitta(kDelta, QuadrantSegments()), kDelta, turn) +
                           testing::Perimeter(solution) / (kScale * kScale);
    std::ostringstream detail;
    detail.precision(10);
    detail << "area ours " << ours << " peer " << peer << " allowed " << allowed;
    return bench::TCheck{std::fabs(ours - peer) <= allowed, detail.str()};
});

}  // namespace
