// wavy(n) intersected with itself moved by (7, 3): our engine (integers at scale 1e5) against Boost.Geometry's
// intersection and GEOS's GEOSIntersection of the same coordinates. "overlay" is n = 10,000 (area about
// 28,052.4); "overlay_sweep" runs n = 1,000 to 100,000 to show how the time grows with the number of points.
//
// The check: the areas agree within 1e-7 relative. The peers work in doubles on the same vertices, so only our
// rounding of the crossing points to the grid separates the answers, by far less than that.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "Harness.h"
#include "Shapes.h"

namespace {

using namespace vornalgo;
using namespace vornalgo::bench;

constexpr int kOverlayPoints = 10000;

struct TOverlayInput {
    TPath subject, clip;
    TBoostPolygon boostSubject, boostClip;
    TGeosContext geos;
    GEOSGeometry* geosSubject = nullptr;
    GEOSGeometry* geosClip = nullptr;

    explicit TOverlayInput(int n) : subject(Wavy(n)), clip(Wavy(n, 7.0, 3.0)) {
        boostSubject = ToBoost(subject);
        boostClip = ToBoost(clip);
        geosSubject = geos.Polygon(subject);
        geosClip = geos.Polygon(clip);
        GEOSNormalize_r(geos.Handle(), geosSubject);
        GEOSNormalize_r(geos.Handle(), geosClip);
    }
    TOverlayInput(const TOverlayInput&) = delete;
    TOverlayInput& operator=(const TOverlayInput&) = delete;
    ~TOverlayInput() {
        GEOSGeom_destroy_r(geos.Handle(), geosSubject);
        GEOSGeom_destroy_r(geos.Handle(), geosClip);
    }
};

const TOverlayInput& Input(int n) {
    static std::map<int, std::unique_ptr<TOverlayInput>> inputs;
    auto& input = inputs[n];
    if (!input) input = std::make_unique<TOverlayInput>(n);
    return *input;
}

TPaths Ours(const TOverlayInput& input) {
    TClipper clipper;
    clipper.AddPath(input.subject, ptSubject, true);
    clipper.AddPath(input.clip, ptClip, true);
    TPaths solution;
    if (!clipper.Execute(ctIntersection, solution, pftNonZero, pftNonZero)) throw std::runtime_error("overlay failed");
    return solution;
}

double BoostArea(const TOverlayInput& input) {
    TBoostMultiPolygon result;
    bg::intersection(input.boostSubject, input.boostClip, result);
    return bg::area(result);
}

double GeosArea(const TOverlayInput& input) {
    return input.geos.TakeArea(GEOSIntersection_r(input.geos.Handle(), input.geosSubject, input.geosClip));
}

double OursArea(const TOverlayInput& input) { return AreaOf(Ours(input)); }

// Every implementation is timed with the area of its result, so that each does the same work.
template <double (*Work)(const TOverlayInput&)>
void Headline(benchmark::State& state) {
    const TOverlayInput& input = Input(kOverlayPoints);
    for (auto _ : state) benchmark::DoNotOptimize(Work(input));
}
template <double (*Work)(const TOverlayInput&)>
void Sweep(benchmark::State& state) {
    const TOverlayInput& input = Input(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Work(input));
}
BENCHMARK(Headline<OursArea>)->Name("overlay/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Headline<BoostArea>)->Name("overlay/boost")->Unit(benchmark::kMillisecond);
BENCHMARK(Headline<GeosArea>)->Name("overlay/geos")->Unit(benchmark::kMillisecond);

void SweepSizes(benchmark::internal::Benchmark* benchmark) {
    for (const int n : {1000, 3000, 10000, 30000, 100000}) benchmark->Arg(n);
    benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(Sweep<OursArea>)->Name("overlay_sweep/ours")->Apply(SweepSizes);
BENCHMARK(Sweep<BoostArea>)->Name("overlay_sweep/boost")->Apply(SweepSizes);
BENCHMARK(Sweep<GeosArea>)->Name("overlay_sweep/geos")->Apply(SweepSizes);

bench::TCheck CheckSize(int n) {
    const TOverlayInput& input = Input(n);
    const double ours = OursArea(input);
    const TCheck boost = CompareValues("area vs boost", ours, BoostArea(input), 1e-7);
    const TCheck geos = CompareValues("area vs geos", ours, GeosArea(input), 1e-7);
    return {boost.ok && geos.ok, boost.detail + "; " + geos.detail};
}

const bool kChecked = RegisterCheck("overlay", [] { return CheckSize(kOverlayPoints); });
const bool kSweepChecked = RegisterCheck("overlay_sweep", [] {
    TCheck all{true, ""};
    for (const int n : {1000, 100000}) {
        const TCheck one = CheckSize(n);
        all.ok = all.ok && one.ok;
        all.detail += (all.detail.empty() ? "" : "; ") + std::to_string(n) + ": " + one.detail;
    }
    return all;
});

}  // namespace
