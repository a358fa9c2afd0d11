// scallop(n) offset by +0.5 and -0.5 with round joins at sample tolerance 0.01: our exact offset (TCADOffsetTool,
// through the clean-up union) against the GEOS buffer of the outline sampled at 0.01, with the quadrant segment
// count that keeps GEOS's chords within 0.01. scallop(20,000) shows how the time grows with 10 x the pieces.
//
// The check: one component each, and areas (ours sampled at 0.01) that agree within what sampling explains:
// each side's boundary lies within 0.01 of the exact one, so within 2 x 0.01 x the perimeter.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

#include "Harness.h"
#include "tests/UoffSetTool/OffsetOracle.h"
#include "tests/support/OffsetOracle.h"
#include "vornalgo/algorithms/UoffSetTool.h"

namespace {

using namespace vornalgo;

constexpr double kDistance = 0.5;
constexpr double kSampleTol = 0.01;

// scallop(n): n points on a circle of radius n, joined in turn by a line and by an arc of bulge 0.5.
std::unique_ptr<TGeCompositeCurve2D> Scallop(int n) {
    auto outline = std::make_unique<TGeCompositeCurve2D>();
    const auto at = [n](int k) {
        const double a = 2.0 * std::numbers::pi * (k % n) / n;
        return TPoint2D(n * std::cos(a), n * std::sin(a));
    };
    for (int k = 0; k < n; ++k) {
        if (k % 2 == 0)
            outline->AddCurve(std::make_unique<TGeLine2D>(at(k), at(k + 1)));
        else
            outline->AddCurve(std::make_unique<TGeCircularArc2D>(at(k), 0.5, at(k + 1)));
    }
    return outline;
}

const TGeCompositeCurve2D& Outline(int n) {
    static const auto small = Scallop(2000);
    static const auto large = Scallop(20000);
    return n == 2000 ? *small : *large;
}

TDynPoints2D Sampled(const TGeCurve2D& curve) {
    TDynPoints2D points;
    curve.GetSamplePoints(kSampleTol, points);
    return points;
}

std::unique_ptr<TGeCurve2Ds> Ours(int n, double distance) {
    TCADOffsetTool tool(distance, kSampleTol, jtRound, 0.1, true);
    return tool.CalcOffset(Outline(n));
}

int Segments() { return testing::QuadrantSegmentsFor(kDistance, kSampleTol); }

void RunOurs(benchmark::State& state, int n) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Ours(n, kDistance));
        benchmark::DoNotOptimize(Ours(n, -kDistance));
    }
}
// The headline row carries no argument, so that the harness pairs it with the peer's.
void CurveOffsetOurs(benchmark::State& state) { RunOurs(state, 2000); }
void CurveOffsetSweep(benchmark::State& state) { RunOurs(state, static_cast<int>(state.range(0))); }
void CurveOffsetGeos(benchmark::State& state) {
    testing::TGeosOffsetOracle geos;
    GEOSGeometry* polygon = geos.Polygon(Sampled(Outline(2000)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(geos.Area(geos.Buffer(polygon, kDistance, Segments(), false, 5.0)));
        benchmark::DoNotOptimize(geos.Area(geos.Buffer(polygon, -kDistance, Segments(), false, 5.0)));
    }
}
BENCHMARK(CurveOffsetOurs)->Name("curve-offset/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(CurveOffsetGeos)->Name("curve-offset/geos buffer")->Unit(benchmark::kMillisecond);
BENCHMARK(CurveOffsetSweep)->Name("curve-offset_sweep/ours")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

const bool kChecked = bench::RegisterCheck("curve-offset", [] {
    std::ostringstream detail;
    detail.precision(10);
    bool ok = true;
    for (const double distance : {kDistance, -kDistance}) {
        testing::TGeosOffsetOracle geos;
        GEOSGeometry* buffer = geos.Buffer(geos.Polygon(Sampled(Outline(2000))), distance, Segments(), false, 5.0);
        const auto result = Ours(2000, distance);
        std::vector<TDynPoints2D> rings;
        for (const TGeCurve2D* chain : *result) rings.push_back(Sampled(*chain));
        GEOSGeometry* ours = geos.Region(rings);
        const double allowed = 2.0 * kSampleTol * geos.Length(buffer);
        const double difference = std::fabs(geos.Area(ours) - geos.Area(buffer));
        ok = ok && result->Count() == 1 && geos.Components(buffer) == 1 && difference <= allowed;
        detail << "d " << distance << " area ours " << geos.Area(ours) << " peer " << geos.Area(buffer) << " allowed "
               << allowed << "; ";
    }
    return bench::TCheck{ok, detail.str()};
});

}  // namespace
