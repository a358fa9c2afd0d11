// The convex hull of 1,000,000 points uniform in a square: ours (sort, then Melkman's walk) against
// Boost.Geometry's convex_hull of the same points.
//
// The check: the hull areas agree within 1e-9 relative.

#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>

#include <random>

#include "Harness.h"
#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"

namespace {

using namespace vornalgo;
using namespace vornalgo::bench;
namespace bg = boost::geometry;
using TBoostPoint = bg::model::d2::point_xy<double>;

struct THullInput {
    TVPoint2DList points;
    bg::model::multi_point<TBoostPoint> boostPoints;

    THullInput() {
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> coordinate(0, 1000);
        for (int i = 0; i < 1000000; ++i) {
            const TPoint2D p(coordinate(random), coordinate(random));
            points.Add(p);
            boostPoints.emplace_back(p.X, p.Y);
        }
    }
};

const THullInput& Input() {
    static const THullInput input;
    return input;
}

double OursArea() { return TConvexHullCalculator::CalcConvexHull(Input().points)->Area(); }

double BoostArea() {
    bg::model::polygon<TBoostPoint, false, true> hull;
    bg::convex_hull(Input().boostPoints, hull);
    return bg::area(hull);
}

template <double (*Work)()>
void Run(benchmark::State& state) {
    Input();
    for (auto _ : state) benchmark::DoNotOptimize(Work());
}
BENCHMARK(Run<OursArea>)->Name("hull/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Run<BoostArea>)->Name("hull/boost")->Unit(benchmark::kMillisecond);

const bool kChecked = RegisterCheck("hull", [] { return CompareValues("area", OursArea(), BoostArea(), 1e-9); });

}  // namespace
