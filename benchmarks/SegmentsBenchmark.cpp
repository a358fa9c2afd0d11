// 10,000 and 100,000 random segments of length 10, one to each 100 square units, intersected by each of our
// intersectors: the top-to-bottom sweep TLineIntersector and the tolerant intersector's sweep and R-tree
// drivers. No peer: the target is 10 × segments in at most 15 × time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>

#include "Harness.h"
#include "vornalgo/algorithms/SweepLine.h"

namespace {

using vornalgo::TList;
using vornalgo::TPoint2D;
using vornalgo::TVLine2D;

const TList<TVLine2D>& Segments(int count) {
    static std::map<int, TList<TVLine2D>> sets;
    // Each count gets its own list, filled on the first request only. Later insertions into a
    // std::map leave its elements in place, so references handed out earlier stay valid.
    auto [at, added] = sets.try_emplace(count);
    if (added) {
        std::mt19937_64 random(11);
        // The side grows with the square root of the count to keep the density fixed: 1,000 for
        // 10,000 segments, about 3,162 for 100,000. Crossings per segment then stay about the
        // same, so ten times the segments give about ten times the crossings, not a hundred.
        const double side = std::sqrt(100.0 * count);
        std::uniform_real_distribution<double> place(0.0, side);
        std::uniform_real_distribution<double> turn(0.0, 2 * vornalgo::kPi);
        for (int i = 0; i < count; ++i) {
            const TPoint2D start(place(random), place(random));
            const double angle = turn(random);
            // Only the start is confined to the square; the end may lie up to 10 outside it.
            at->second.Add({start, start + TPoint2D(std::cos(angle), std::sin(angle)) * 10.0});
        }
    }
    return at->second;
}

void LineIntersector(benchmark::State& state) {
    const auto& segments = Segments(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built anew in each iteration, since results collect in the object (FResult); its
        // construction is therefore part of the time.
        vornalgo::TLineIntersector intersector(segments, true);
        benchmark::DoNotOptimize(intersector.FindInterSect());
    }
}
void SweepDriver(benchmark::State& state) {
    const auto& segments = Segments(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vornalgo::TSeglinesIntersector::GetIntersectInfosBySweepline(segments, 0.0, 1e-6).Count());
}
void RTreeDriver(benchmark::State& state) {
    const auto& segments = Segments(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vornalgo::TSeglinesIntersector::GetIntersectInfosByRTree(segments, 0.0, 1e-6).Count());
}
BENCHMARK(LineIntersector)->Name("segments_line/ours")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SweepDriver)->Name("segments_sweep/ours")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RTreeDriver)->Name("segments_rtree/ours")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The pairs the R-tree driver reports; on random segments no touch is borderline, so the others must agree.
std::set<std::pair<int, int>> RTreePairs() {
    std::set<std::pair<int, int>> pairs;
    for (const auto& info : vornalgo::TSeglinesIntersector::GetIntersectInfosByRTree(Segments(10000), 0.0, 1e-6))
        pairs.insert({info.LineIdxA, info.LineIdxB});
    return pairs;
}

const bool kLineChecked = vornalgo::bench::RegisterCheck("segments_line", [] {
    vornalgo::TLineIntersector intersector(Segments(10000), true);
    intersector.FindInterSect();
    std::set<std::pair<int, int>> pairs;
    for (const auto& info : intersector.FResult)
        for (std::size_t m = 0; m < info.IdxList.size(); ++m)
            for (std::size_t n = m + 1; n < info.IdxList.size(); ++n)
                pairs.insert({std::min(info.IdxList[m], info.IdxList[n]), std::max(info.IdxList[m], info.IdxList[n])});
    // Completed() is tested first, so an uncompleted sweep fails without the R-tree run.
    const bool same = intersector.Completed() && pairs == RTreePairs();
    return vornalgo::bench::TCheck{same, std::to_string(pairs.size()) + " crossing pairs" +
                                             (same ? ", as the R-tree driver" : ", not those of the R-tree driver")};
});

const bool kSweepChecked = vornalgo::bench::RegisterCheck("segments_sweep", [] {
    std::set<std::pair<int, int>> pairs;
    // The segments and both numeric arguments match those in RTreePairs, so only the driver
    // differs.
    for (const auto& info : vornalgo::TSeglinesIntersector::GetIntersectInfosBySweepline(Segments(10000), 0.0, 1e-6))
        pairs.insert({info.LineIdxA, info.LineIdxB});
    const bool same = pairs == RTreePairs();
    return vornalgo::bench::TCheck{same, std::to_string(pairs.size()) + " pairs" +
                                             (same ? ", as the R-tree driver" : ", not those of the R-tree driver")};
});

const bool kRTreeChecked = vornalgo::bench::RegisterCheck("segments_rtree", [] {
    const auto pairs = RTreePairs();
    // This driver is the reference for the other two checks, so here it only has to find
    // something. At this density 10,000 random segments cross some 3,000 times, so an empty set
    // cannot be a right answer.
    return vornalgo::bench::TCheck{!pairs.empty(), std::to_string(pairs.size()) + " pairs"};
});

}  // namespace
