// Joins where many ends meet in one place: a star of n two-point spokes from one common point, joined by
// ConnectPolylines and cleared of repeats by DeleteRepeat, at 1,000 and 16,000 spokes. The joins find meeting
// ends through a grid, so 16 times the spokes should take about 16 times as long (the target is at most 20).
// There is no peer; the check tests the joined result and reports how the two sizes compare (a time is a
// figure to read, not a result to fail on).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Harness.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"

namespace {

using vornalgo::TPoint2D;
using vornalgo::TVPolyline2D;
using vornalgo::TVPolyline2DList;

constexpr double kTol = 1e-6;

std::unique_ptr<TVPolyline2DList> Star(int spokes) {
    auto star = std::make_unique<TVPolyline2DList>();
    for (int k = 0; k < spokes; ++k) {
        const double angle = 2 * std::numbers::pi * k / spokes;
        star->Add(std::make_unique<TVPolyline2D>(
            std::initializer_list<TPoint2D>{{5, 5}, {5 + 100 * std::cos(angle), 5 + 100 * std::sin(angle)}}));
    }
    return star;
}

void Join(TVPolyline2DList& star) { star.ConnectPolylines(kTol); }
void DeleteRepeats(TVPolyline2DList& star) { star.DeleteRepeat(true, kTol); }

void Run(benchmark::State& state, void (*operation)(TVPolyline2DList&)) {
    for (auto _ : state) {
        state.PauseTiming();
        auto star = Star(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        operation(*star);
        benchmark::DoNotOptimize(star->Count());
    }
}
void JoinStar(benchmark::State& state) { Run(state, Join); }
void DeleteRepeatStar(benchmark::State& state) { Run(state, DeleteRepeats); }
BENCHMARK(JoinStar)->Name("join_star/ours")->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteRepeatStar)->Name("repeat_star/ours")->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Milliseconds of one run on a fresh star.
double RunTime(int spokes, void (*operation)(TVPolyline2DList&)) {
    auto star = Star(spokes);
    const auto start = std::chrono::steady_clock::now();
    operation(*star);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

vornalgo::bench::TCheck CheckScaling(void (*operation)(TVPolyline2DList&), int expectedCount) {
    auto star = Star(16000);
    operation(*star);
    if (star->Count() != expectedCount)
        return {false, std::to_string(star->Count()) + " polylines left of 16,000 spokes, not " + std::to_string(expectedCount)};
    // The two sizes take turns, so that a busy machine slows both alike; the medians count.
    std::vector<double> smallTimes, largeTimes;
    for (int run = 0; run < 15; ++run) {
        smallTimes.push_back(RunTime(1000, operation));
        largeTimes.push_back(RunTime(16000, operation));
    }
    const double small = Median(smallTimes);
    const double large = Median(largeTimes);
    const double ratio = large / std::max(small, 1e-3);
    char detail[128];
    std::snprintf(detail, sizeof detail, "16,000 spokes take %.1f x the time of 1,000 (%.2f ms, %.2f ms; target at most 20 x)",
                  ratio, large, small);
    return {true, detail};
}

const bool kJoinChecked = vornalgo::bench::RegisterCheck("join_star", [] { return CheckScaling(Join, 8000); });
const bool kRepeatChecked = vornalgo::bench::RegisterCheck("repeat_star", [] { return CheckScaling(DeleteRepeats, 16000); });

}  // namespace
