// The union of 50 x 50 regular 32-gons of radius 6 at pitch 10 (neighbours overlap, so the result is one sheet
// with holes; area about 238,147): our engine uniting all of them in one sweep (non-zero fill) against GEOS's
// unary union of the same polygons as one multipolygon.
//
// The check: the areas agree within 1e-7 relative.

#include <benchmark/benchmark.h>

#include "Harness.h"
#include "Shapes.h"

namespace {

using namespace vornalgo;
using namespace vornalgo::bench;

constexpr int kGrid = 50;

struct TUnionInput {
    TPaths polygons;
    TGeosContext geos;
    GEOSGeometry* geosPolygons = nullptr;

    TUnionInput() {
        std::vector<GEOSGeometry*> parts;
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                polygons.push_back(RegularPolygon(32, 6.0, 10.0 * i, 10.0 * j));
                parts.push_back(geos.Polygon(polygons.back()));
            }
        }
        geosPolygons = GEOSGeom_createCollection_r(geos.Handle(), GEOS_MULTIPOLYGON, parts.data(),
                                                   static_cast<unsigned>(parts.size()));
    }
    TUnionInput(const TUnionInput&) = delete;
    TUnionInput& operator=(const TUnionInput&) = delete;
    ~TUnionInput() { GEOSGeom_destroy_r(geos.Handle(), geosPolygons); }
};

const TUnionInput& Input() {
    static const TUnionInput input;
    return input;
}

double OursArea() {
    TClipper clipper;
    clipper.AddPaths(Input().polygons, ptSubject, true);
    TPaths solution;
    if (!clipper.Execute(ctUnion, solution, pftNonZero, pftNonZero)) throw std::runtime_error("union failed");
    return AreaOf(solution);
}

double GeosArea() {
    const TUnionInput& input = Input();
    return input.geos.TakeArea(GEOSUnaryUnion_r(input.geos.Handle(), input.geosPolygons));
}

template <double (*Work)()>
void Run(benchmark::State& state) {
    Input();
    for (auto _ : state) benchmark::DoNotOptimize(Work());
}
BENCHMARK(Run<OursArea>)->Name("union/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Run<GeosArea>)->Name("union/geos unary union")->Unit(benchmark::kMillisecond);

const bool kChecked = RegisterCheck("union", [] { return CompareValues("area", OursArea(), GeosArea(), 1e-7); });

}  // namespace
