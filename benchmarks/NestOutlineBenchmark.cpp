// The two nesting outlines of a part: the precise (rolled and decimated) and the rough outline of wavy(2,000)
// and of wavy(20,000) by TDiscRoller with disc radius 5. The forward roll looks at one concave stretch per
// step, so ten times the points should take at most fifteen times as long. There is no peer; the check tests
// that the precise outline holds the part and reports how the two sizes compare.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "Harness.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/DiscRoller.h"
#include "vornalgo/platform/Line2D.h"

namespace {

using vornalgo::TDiscRoller;
using vornalgo::TDynPoints2D;
using vornalgo::TPoint2D;

constexpr double kRadius = 5.0;

TDynPoints2D WavyPoints(int n) {
    TDynPoints2D points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        const double r = 100.0 + 10.0 * std::sin(50.0 * a);
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

// The precise and the rough outline; returns their point counts summed.
int Outlines(const TDynPoints2D& part) {
    TDiscRoller roller(part, kRadius);
    roller.RunSimpleAndDecimate(false);
    return roller.PrecisePoints().Count() + roller.RoughPoints().Count();
}

void NestOutline(benchmark::State& state) {
    const TDynPoints2D part = WavyPoints(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Outlines(part));
}
BENCHMARK(NestOutline)->Name("nest_outline/ours")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

double RunTime(const TDynPoints2D& part) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Outlines(part));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Farthest part point outside the ring; 0 when every point lies inside or on it.
double WorstOutside(const std::vector<TPoint2D>& ring, const TDynPoints2D& part) {
    double worst = 0.0;
    for (const TPoint2D& p : part) {
        int winding = 0;
        double nearest = 1e300;
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const TPoint2D& a = ring[i];
            const TPoint2D& b = ring[i + 1];
            nearest = std::min(nearest, vornalgo::TLine2D(a, b).DistanceDirect(p));
            const double side = (b - a).CrossMul(p - a);
            if (a.Y <= p.Y) {
                if (b.Y > p.Y && side > 0) ++winding;
            } else if (b.Y <= p.Y && side < 0) {
                --winding;
            }
        }
        if (winding == 0) worst = std::max(worst, nearest);
    }
    return worst;
}

vornalgo::bench::TCheck CheckNestOutline() {
    const TDynPoints2D small = WavyPoints(2000);
    const TDynPoints2D large = WavyPoints(20000);
    for (const TDynPoints2D* part : {&small, &large}) {
        TDiscRoller roller(*part, kRadius);
        roller.RunSimpleAndDecimate(false);
        // The reductions allow 0.002 and the decimation about 0.02.
        const double outside = WorstOutside(roller.PrecisePoints().Items(), *part);
        if (outside > 0.025)
            return {false, "a point of wavy(" + std::to_string(part->size()) + ") lies " + std::to_string(outside) + " outside"};
    }
    std::vector<double> smallTimes, largeTimes;
    for (int run = 0; run < 7; ++run) {
        smallTimes.push_back(RunTime(small));
        largeTimes.push_back(RunTime(large));
    }
    const double smallMs = Median(smallTimes);
    const double largeMs = Median(largeTimes);
    char detail[160];
    std::snprintf(detail, sizeof detail, "wavy(20,000) takes %.1f x the time of wavy(2,000) (%.2f ms, %.2f ms; target at most 15 x)",
                  largeMs / std::max(smallMs, 1e-3), largeMs, smallMs);
    return {true, detail};
}

const bool kNestOutlineChecked = vornalgo::bench::RegisterCheck("nest_outline", CheckNestOutline);

}  // namespace
