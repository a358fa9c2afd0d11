// One wavy(160,000) ring united with itself under non-zero fill, with StrictlySimple against the same run
// without it: the cost of the strictly simple pass over one large ring that needs no cut.
//
// The check: both runs give one ring of the same area.

#include <benchmark/benchmark.h>

#include <string>

#include "Harness.h"
#include "Shapes.h"

namespace {

using namespace vornalgo;
using namespace vornalgo::bench;

constexpr int kPoints = 160000;

const TPath& Ring() {
    static const TPath ring = Wavy(kPoints);
    return ring;
}

TPaths Unite(TInitOptions options) {
    TClipper clipper(options);
    clipper.AddPath(Ring(), ptSubject, true);
    TPaths solution;
    if (!clipper.Execute(ctUnion, solution, pftNonZero)) throw std::runtime_error("union failed");
    return solution;
}

TPaths Strict() { return Unite({ioStrictlySimple}); }
TPaths Plain() { return Unite({}); }

template <TPaths (*Work)()>
void Run(benchmark::State& state) {
    Ring();
    for (auto _ : state) benchmark::DoNotOptimize(Work());
}
BENCHMARK(Run<Strict>)->Name("strict/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Run<Plain>)->Name("strict/plain")->Unit(benchmark::kMillisecond);

const bool kChecked = RegisterCheck("strict", [] {
    const TPaths strict = Strict();
    const TPaths plain = Plain();
    if (strict.size() != 1 || plain.size() != 1)
        return TCheck{false, "rings: " + std::to_string(strict.size()) + " strict, " + std::to_string(plain.size()) + " plain"};
    return CompareValues("area", AreaOf(strict), AreaOf(plain), 1e-12);
});

}  // namespace
