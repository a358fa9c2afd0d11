// Part extraction of sheet(k): k x k plates at pitch 110 x 70, every curve its own entity, shuffled. A plate is
// 100 x 60: four lines, four corner arcs of radius 10 (8 segments each) and four holes of radius 4 (32 segments
// each) about the arcs' centres. extract_noding times the first half (noding and linking); extract the whole of
// GetParts against GEOS noding and polygonizing the same curves; extract_framed the same sheet inside one frame
// rectangle, so that every plate becomes a hole-bearing feature of one big polygon group; extract_nested k
// concentric squares.

#include <benchmark/benchmark.h>
#include <geos_c.h>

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

std::vector<Curve> FramedSheet(int k) {
    std::vector<Curve> curves = Sheet(k);
    const double right = k * 110.0;
    const double top = k * 70.0;
    curves.push_back({{-20, -20}, {right + 10, -20}, {right + 10, top + 10}, {-20, top + 10}, {-20, -20}});
    return curves;
}

std::unique_ptr<vornalgo::TPartExtends> ExtractParts(vornalgo::TPointerPolyline2Ds& drawing) {
    std::unique_ptr<vornalgo::TPartExtends> parts;
    vornalgo::TPartGetter::GetParts(drawing, parts, true, 0.5, 0.1, 0.5);
    return parts;
}

void Extract(benchmark::State& state, bool framed) {
    const int k = static_cast<int>(state.range(0));
    const std::vector<Curve> curves = framed ? FramedSheet(k) : Sheet(k);
    for (auto _ : state) {
        state.PauseTiming();
        vornalgo::TPointerPolyline2Ds drawing = Drawing(curves);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ExtractParts(drawing)->Count());
    }
}
BENCHMARK_CAPTURE(Extract, plain, false)->Name("extract/ours")->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Extract, framed, true)->Name("extract_framed/ours")->Arg(100)->Unit(benchmark::kMillisecond);

// grid(k): k x k unit cells whose sides are shared, as a table or parts cut with common lines are drawn: one
// entity for each full row and column line, or (cells) one for each cell side. Every cell is a face of one
// polygon group, so placement meets k * k polygons whose boxes all touch.
std::vector<Curve> GridCurves(int k, bool perCellSide) {
    std::vector<Curve> curves;
    const double size = k;
    for (int i = 0; i <= k; ++i) {
        const double at = i;
        if (!perCellSide) {
            curves.push_back({{0, at}, {size, at}});
            curves.push_back({{at, 0}, {at, size}});
            continue;
        }
        for (int j = 0; j < k; ++j) {
            const double from = j;
            curves.push_back({{from, at}, {from + 1, at}});
            curves.push_back({{at, from}, {at, from + 1}});
        }
    }
    return curves;
}

void ExtractGrid(benchmark::State& state, bool perCellSide) {
    const std::vector<Curve> curves = GridCurves(static_cast<int>(state.range(0)), perCellSide);
    for (auto _ : state) {
        state.PauseTiming();
        vornalgo::TPointerPolyline2Ds drawing = Drawing(curves);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ExtractParts(drawing)->Count());
    }
}
BENCHMARK_CAPTURE(ExtractGrid, lines, false)
    ->Name("extract_grid/ours")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExtractGrid, cells, true)
    ->Name("extract_grid_cells/ours")
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// nested(k): k concentric squares of half-sides 1 .. k, each one closed polyline, as a frame around frames: every
// square's box holds all the smaller ones, so searches by whole boxes would make noding and grouping quadratic.
std::vector<Curve> NestedCurves(int k) {
    std::vector<Curve> curves;
    for (int i = 1; i <= k; ++i) {
        const double half = i;
        curves.push_back({{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}});
    }
    return curves;
}

void ExtractNested(benchmark::State& state) {
    const std::vector<Curve> curves = NestedCurves(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        vornalgo::TPointerPolyline2Ds drawing = Drawing(curves);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ExtractParts(drawing)->Count());
    }
}
BENCHMARK(ExtractNested)->Name("extract_nested/ours")->Arg(5000)->Unit(benchmark::kMillisecond);

// GEOS: the curves as one multi-line string, noded, then polygonized.
int GeosNodePolygonize(GEOSContextHandle_t context, const std::vector<Curve>& curves) {
    std::vector<GEOSGeometry*> lines;
    lines.reserve(curves.size());
    for (const Curve& curve : curves) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, static_cast<unsigned>(curve.size()), 2);
        for (std::size_t i = 0; i < curve.size(); ++i)
            GEOSCoordSeq_setXY_r(context, sequence, static_cast<unsigned>(i), curve[i].X, curve[i].Y);
        lines.push_back(GEOSGeom_createLineString_r(context, sequence));
    }
    GEOSGeometry* all = GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, lines.data(),
                                                    static_cast<unsigned>(lines.size()));
    GEOSGeometry* noded = GEOSNode_r(context, all);
    const GEOSGeometry* input[] = {noded};
    GEOSGeometry* polygons = GEOSPolygonize_r(context, input, 1);
    const int count = GEOSGetNumGeometries_r(context, polygons);
    GEOSGeom_destroy_r(context, polygons);
    GEOSGeom_destroy_r(context, noded);
    GEOSGeom_destroy_r(context, all);
    return count;
}

void ExtractGeos(benchmark::State& state) {
    const std::vector<Curve>& curves = Sheet(static_cast<int>(state.range(0)));
    GEOSContextHandle_t context = GEOS_init_r();
    for (auto _ : state) benchmark::DoNotOptimize(GeosNodePolygonize(context, curves));
    GEOS_finish_r(context);
}
BENCHMARK(ExtractGeos)->Name("extract/geos")->Arg(32)->Arg(100)->Unit(benchmark::kMillisecond);

// Each plate is one part: its outline and four holes, all ptNormal.
const bool kPartsChecked = vornalgo::bench::RegisterCheck("extract", [] {
    vornalgo::TPointerPolyline2Ds drawing = Drawing(Sheet(32));
    const auto parts = ExtractParts(drawing);
    bool ok = parts->Count() == 32 * 32;
    for (const vornalgo::TPartExtend* part : *parts)
        ok = ok && part->Count() == 5 && part->FStatus.Bits() == vornalgo::TPartStatus{vornalgo::pstPartNormal}.Bits();
    return vornalgo::bench::TCheck{ok, std::to_string(parts->Count()) + " parts" + (ok ? "" : ", not 1024 of 5 normal polygons")};
});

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
