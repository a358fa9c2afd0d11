// Noding and linking of sheet(k), the first half of part extraction: k x k plates at pitch 110 x 70, every curve its
// own entity, shuffled. A plate is 100 x 60: four lines, four corner arcs of radius 10 (8 segments each) and four
// holes of radius 4 (32 segments each) about the arcs' centres. No peer yet: the target is sheet(100), 9.8 times
// the entities of sheet(32), in at most 13 times its time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Harness.h"
#include "vornalgo/algorithms/UPolygonGetter.h"
#include "vornalgo/platform/FloatCompare.h"

namespace {

using vornalgo::TPoint2D;
using Curve = std::vector<TPoint2D>;

std::vector<Curve> SheetCurves(int k) {
    constexpr double kPi = vornalgo::kPi;
    std::vector<Curve> curves;
    for (int column = 0; column < k; ++column) {
        for (int row = 0; row < k; ++row) {
            const double x = column * 110.0;
            const double y = row * 70.0;
            curves.push_back({{x + 10, y}, {x + 90, y}});
            curves.push_back({{x + 100, y + 10}, {x + 100, y + 50}});
            curves.push_back({{x + 90, y + 60}, {x + 10, y + 60}});
            curves.push_back({{x, y + 50}, {x, y + 10}});
            const TPoint2D centres[4] = {{x + 90, y + 10}, {x + 90, y + 50}, {x + 10, y + 50}, {x + 10, y + 10}};
            for (int corner = 0; corner < 4; ++corner) {
                Curve arc;
                for (int step = 0; step <= 8; ++step) {
                    const double angle = (corner - 1) * kPi / 2 + step * (kPi / 2) / 8;
                    arc.push_back(centres[corner] + TPoint2D(std::cos(angle), std::sin(angle)) * 10.0);
                }
                curves.push_back(arc);
                Curve hole;
                for (int step = 0; step <= 32; ++step) {
                    const double angle = (step % 32) * 2 * kPi / 32;
                    hole.push_back(centres[corner] + TPoint2D(std::cos(angle), std::sin(angle)) * 4.0);
                }
                curves.push_back(hole);
            }
        }
    }
    std::mt19937_64 random(7);
    std::shuffle(curves.begin(), curves.end(), random);
    return curves;
}

const std::vector<Curve>& Sheet(int k) {
    static std::map<int, std::vector<Curve>> sheets;
    auto [at, added] = sheets.try_emplace(k);
    if (added) at->second = SheetCurves(k);
    return at->second;
}

vornalgo::TPointerPolyline2Ds Drawing(const std::vector<Curve>& curves) {
    vornalgo::TPointerPolyline2Ds drawing;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        auto polyline = std::make_unique<vornalgo::TVPolyline2D>();
        for (const TPoint2D& point : curves[i]) polyline->Add(point);
        auto list = std::make_unique<vornalgo::TVPolyline2DList>(true);
        list->Add(std::move(polyline));
        drawing.Add(reinterpret_cast<const void*>((i + 1) * 16), std::move(list));
    }
    return drawing;
}

std::unique_ptr<vornalgo::TTopoLinks> NodeAndLink(vornalgo::TPointerPolyline2Ds& drawing) {
    const vornalgo::TMChainsScatter scatter(drawing);
    return vornalgo::TTopoLinks::CreateTopoLink(*scatter.FChains);
}

void ExtractNoding(benchmark::State& state) {
    const std::vector<Curve>& curves = Sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        vornalgo::TPointerPolyline2Ds drawing = Drawing(curves);
        state.ResumeTiming();
        benchmark::DoNotOptimize(NodeAndLink(drawing)->Count());
    }
}
BENCHMARK(ExtractNoding)->Name("extract_noding/ours")->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

// A plate's curves meet only at the four line-arc junctions on each corner, and each hole is cut into three
// monotone pieces: 20 nodes and 40 half-edges a plate.
const bool kChecked = vornalgo::bench::RegisterCheck("extract_noding", [] {
    vornalgo::TPointerPolyline2Ds drawing = Drawing(Sheet(32));
    const auto graph = NodeAndLink(drawing);
    int halfEdges = 0;
    for (const auto& [key, node] : *graph) halfEdges += node->Count();
    const bool ok = graph->Count() == 20 * 32 * 32 && halfEdges == 40 * 32 * 32;
    return vornalgo::bench::TCheck{ok, std::to_string(graph->Count()) + " nodes, " + std::to_string(halfEdges) +
                                           " half-edges" + (ok ? "" : ", not 20 and 40 a plate")};
});

}  // namespace
