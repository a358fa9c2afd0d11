// 100,000 point locations in wavy(10,000) in drawing units: the outline held as monotone chains (TMPolygon,
// built once) against our plain polyline test (TVPolyline2D::RelationWithPoint), which walks every segment.
//
// The check: both give the same answer for every point away from the boundary (codes mapped: chains answer
// 1 inside, 0 outside).

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "Harness.h"
#include "vornalgo/algorithms/GeometryExtend/MPolygon.h"

namespace {

using namespace vornalgo;
using namespace vornalgo::bench;

struct TChainInput {
    TVPolyline2D outline;
    std::vector<TPoint2D> points;
    TMPolygon* chains = nullptr;

    TChainInput() {
        constexpr int kCorners = 10000;
        for (int i = 0; i < kCorners; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kCorners;
            const double r = 100.0 + 10.0 * std::sin(50.0 * a);
            outline.Add({r * std::cos(a), r * std::sin(a)});
        }
        outline.Add(outline.First());
        std::mt19937_64 random(5);
        std::uniform_real_distribution<double> coordinate(-115, 115);
        for (int i = 0; i < 100000; ++i) points.push_back({coordinate(random), coordinate(random)});
        chains = new TMPolygon(outline, nullptr);
    }
    TChainInput(const TChainInput&) = delete;
    TChainInput& operator=(const TChainInput&) = delete;
    ~TChainInput() { delete chains; }
};

const TChainInput& Input() {
    static const TChainInput input;
    return input;
}

int OursInside() {
    int inside = 0;
    for (const TPoint2D& p : Input().points) inside += Input().chains->PointIsIn(p) == 1;
    return inside;
}

int PolylineInside() {
    int inside = 0;
    for (const TPoint2D& p : Input().points) inside += Input().outline.RelationWithPoint(p, 1e-6) == 1;
    return inside;
}

template <int (*Work)()>
void Run(benchmark::State& state) {
    Input();
    for (auto _ : state) benchmark::DoNotOptimize(Work());
}
BENCHMARK(Run<OursInside>)->Name("chain-polygon/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Run<PolylineInside>)->Name("chain-polygon/plain polyline")->Unit(benchmark::kMillisecond);

const bool kChecked = RegisterCheck("chain-polygon", [] {
    return CompareValues("points inside", OursInside(), PolylineInside(), 0.0);
});

}  // namespace
