// Shapes that real sheets meet and that put many edges into one scanbeam or offset by more than an edge:
// - comb: a comb of 10,000 teeth united with itself moved by half a tooth (20,000 edges active in the beams
//   of the teeth), against GEOSUnion;
// - row: 16,000 disjoint unit squares in one row, united (32,000 edges active in one beam), against GEOS's
//   unary union;
// - circle-offset: a circle of 1,000,000 vertices and radius 1e8 grid units (edges about 628 long) grown by
//   1,000 and by 5e5 with round joins at the default arc tolerance, against the GEOS buffer of the same
//   coordinates with the quadrant segment count that keeps its chords within that tolerance.
//
// The checks: the areas agree within 1e-7 relative (1e-6 for the offsets, whose arcs the two cut into chords
// of their own).

#include <benchmark/benchmark.h>

#include "Harness.h"
#include "Shapes.h"

namespace {

using namespace vornalgo;
using namespace vornalgo::bench;

constexpr int kTeeth = 10000;
constexpr int kSquares = 16000;
constexpr int kCircleVertices = 1000000;
constexpr double kCircleRadius = 1e8;
constexpr double kArcTolerance = TClipperOffset::kDefaultArcTolerance;

struct TSheetsInput {
    TPath comb = Comb(kTeeth), combMoved = Comb(kTeeth, 0.5);
    TPaths squares = SquaresInRow(kSquares);
    TPath circle = Circle(kCircleVertices, kCircleRadius);
    TGeosContext geos;
    GEOSGeometry* geosComb = nullptr;
    GEOSGeometry* geosCombMoved = nullptr;
    GEOSGeometry* geosSquares = nullptr;
    testing::TGeosPolygon geosCircle{circle, 1.0 / kScale};

    TSheetsInput() {
        geosComb = geos.Polygon(comb);
        geosCombMoved = geos.Polygon(combMoved);
        std::vector<GEOSGeometry*> parts;
        for (const TPath& square : squares) parts.push_back(geos.Polygon(square));
        geosSquares = GEOSGeom_createCollection_r(geos.Handle(), GEOS_MULTIPOLYGON, parts.data(),
                                                  static_cast<unsigned>(parts.size()));
    }
    TSheetsInput(const TSheetsInput&) = delete;
    TSheetsInput& operator=(const TSheetsInput&) = delete;
    ~TSheetsInput() {
        GEOSGeom_destroy_r(geos.Handle(), geosComb);
        GEOSGeom_destroy_r(geos.Handle(), geosCombMoved);
        GEOSGeom_destroy_r(geos.Handle(), geosSquares);
    }
};

const TSheetsInput& Input() {
    static const TSheetsInput input;
    return input;
}

double UnionArea(const TPaths& subjects, const TPaths& clips) {
    TClipper clipper;
    clipper.AddPaths(subjects, ptSubject, true);
    clipper.AddPaths(clips, ptClip, true);
    TPaths solution;
    if (!clipper.Execute(ctUnion, solution, pftNonZero, pftNonZero)) throw std::runtime_error("union failed");
    return AreaOf(solution);
}

double CombOurs() { return UnionArea({Input().comb}, {Input().combMoved}); }
double CombGeos() {
    const TSheetsInput& input = Input();
    return input.geos.TakeArea(GEOSUnion_r(input.geos.Handle(), input.geosComb, input.geosCombMoved));
}
double RowOurs() { return UnionArea(Input().squares, {}); }
double RowGeos() {
    const TSheetsInput& input = Input();
    return input.geos.TakeArea(GEOSUnaryUnion_r(input.geos.Handle(), input.geosSquares));
}

template <int Distance>
double CircleOurs() {
    TClipperOffset offsetter(2.0, kArcTolerance);
    offsetter.AddPath(Input().circle, jtRound, etClosedPolygon);
    TPaths solution;
    offsetter.Execute(solution, Distance);
    return AreaOf(solution);
}
template <int Distance>
double CircleGeos() {
    return Input().geosCircle.BufferArea(Distance / kScale,
                                         testing::QuadrantSegmentsFor(Distance / kScale, kArcTolerance / kScale));
}

template <double (*Work)()>
void Run(benchmark::State& state) {
    Input();
    for (auto _ : state) benchmark::DoNotOptimize(Work());
}
// One iteration a repetition and three repetitions: our side takes seconds on these shapes.
void Slow(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
}
BENCHMARK(Run<CombOurs>)->Name("comb/ours")->Apply(Slow);
BENCHMARK(Run<CombGeos>)->Name("comb/geos union")->Apply(Slow);
BENCHMARK(Run<RowOurs>)->Name("row/ours")->Apply(Slow);
BENCHMARK(Run<RowGeos>)->Name("row/geos unary union")->Apply(Slow);
BENCHMARK(Run<CircleOurs<1000>>)->Name("circle-offset/ours/1000")->Apply(Slow);
BENCHMARK(Run<CircleGeos<1000>>)->Name("circle-offset/geos buffer/1000")->Apply(Slow);
BENCHMARK(Run<CircleOurs<500000>>)->Name("circle-offset/ours/500000")->Apply(Slow);
BENCHMARK(Run<CircleGeos<500000>>)->Name("circle-offset/geos buffer/500000")->Apply(Slow);

const bool kCombChecked = RegisterCheck("comb", [] { return CompareValues("area", CombOurs(), CombGeos(), 1e-7); });
const bool kRowChecked = RegisterCheck("row", [] { return CompareValues("area", RowOurs(), RowGeos(), 1e-7); });
const bool kCircleChecked = RegisterCheck("circle-offset", [] {
    const TCheck near = CompareValues("area at 1000", CircleOurs<1000>(), CircleGeos<1000>(), 1e-6);
    const TCheck far = CompareValues("area at 500000", CircleOurs<500000>(), CircleGeos<500000>(), 1e-6);
    return TCheck{near.ok && far.ok, near.detail + "; " + far.detail};
});

}  // namespace
