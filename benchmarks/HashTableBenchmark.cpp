// 1,000,000 inserts and look-ups of grid points: our insertion-ordered hash table against std::unordered_map.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "Harness.h"
#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/platform/HashTable.h"

namespace {

using TGridPoint = vornalgo::TPointL2D;
// Both tables use the grid key's own hash.
using TGridPointHash = std::hash<vornalgo::TPointL2D>;

constexpr int kPoints = 1000000;

const std::vector<TGridPoint>& Points() {
    static const std::vector<TGridPoint> points = [] {
        // The fixed seed gives both tables the same keys in the same order on each run.
        std::mt19937_64 random(42);
        std::vector<TGridPoint> result(kPoints);
        // About one point in five repeats, as grid keys of a drawing do.
        for (auto& p : result) p = {static_cast<std::int64_t>(random() % 900000), static_cast<std::int64_t>(random() % 900)};
        return result;
    }();
    return points;
}

// Inserts each point with its position as the value, then sums what the look-ups return. The two
// operations come in as callables because the tables name them differently.
template <typename Map, typename Insert, typename Find>
std::int64_t InsertAndLookUp(Map& map, Insert insert, Find find) {
    for (int i = 0; i < kPoints; ++i) insert(map, Points()[i], i);
    // Needs 64 bits: a million positions below 1,000,000 can add up to about 5e11, which still
    // converts to double exactly for the check.
    std::int64_t sum = 0;
    for (const TGridPoint& p : Points()) sum += find(map, p);
    return sum;
}

std::int64_t Ours() {
    vornalgo::THashMap<TGridPoint, int, TGridPointHash> map;
    // The look-up result is dereferenced without a test, which holds only because the same points
    // were all inserted first.
    return InsertAndLookUp(
        map, [](auto& m, const TGridPoint& p, int i) { m.TryAdd(p, i); },
        [](auto& m, const TGridPoint& p) { return static_cast<std::int64_t>(*m.Lookup(p)); });
}

std::int64_t Peer() {
    std::unordered_map<TGridPoint, int, TGridPointHash> map;
    // emplace leaves the first position in place when a key repeats, so the sums agree only if
    // TryAdd does the same.
    return InsertAndLookUp(
        map, [](auto& m, const TGridPoint& p, int i) { m.emplace(p, i); },
        [](auto& m, const TGridPoint& p) { return static_cast<std::int64_t>(m.find(p)->second); });
}

void HashTableOurs(benchmark::State& state) {
    // Each iteration builds and destroys its own table, so growth from empty is part of the time.
    for (auto _ : state) benchmark::DoNotOptimize(Ours());
}
void HashTablePeer(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Peer());
}
BENCHMARK(HashTableOurs)->Name("hashtable/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(HashTablePeer)->Name("hashtable/std::unordered_map")->Unit(benchmark::kMillisecond);

// Tolerance 0 asks for equal sums, so one wrong value for a repeated key is enough to fail.
const bool kChecked = vornalgo::bench::RegisterCheck("hashtable", [] {
    return vornalgo::bench::CompareValues("sum of found values", static_cast<double>(Ours()), static_cast<double>(Peer()), 0);
});

}  // namespace
