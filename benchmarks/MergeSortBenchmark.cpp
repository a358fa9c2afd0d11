// Stable sort of 1,000,000 records by a Double key: our merge sort against std::stable_sort.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Harness.h"
#include "vornalgo/platform/MergeSort.h"

namespace {

// Index is the record's position before sorting, which makes the order among equal keys visible to
// the check.
struct TRecord {
    double Key;
    int Index;
};

const std::vector<TRecord>& Records() {
    static const std::vector<TRecord> records = [] {
        // A million records share 100,000 possible keys, about ten records to a key, so ties are
        // common and stability is really tested.
        std::mt19937_64 random(7);
        std::vector<TRecord> result(1000000);
        for (int i = 0; i < static_cast<int>(result.size()); ++i)
            result[i] = {static_cast<double>(random() % 100000) * 0.01, i};
        return result;
    }();
    return records;
}

// Compares the key alone. Adding Index would remove the ties, and an unstable sort would then pass
// the check.
const auto kLess = [](const TRecord& a, const TRecord& b) { return a.Key < b.Key; };

void SortOurs(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // The sort works in place, so each iteration needs a new unsorted copy, made while the
        // clock is stopped.
        std::vector<TRecord> records = Records();
        state.ResumeTiming();
        vornalgo::StableSort(records, kLess);
        benchmark::DoNotOptimize(records.data());
    }
}
void SortPeer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TRecord> records = Records();
        state.ResumeTiming();
        std::stable_sort(records.begin(), records.end(), kLess);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(SortOurs)->Name("mergesort/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SortPeer)->Name("mergesort/std::stable_sort")->Unit(benchmark::kMillisecond);

const bool kChecked = vornalgo::bench::RegisterCheck("mergesort", [] {
    std::vector<TRecord> ours = Records();
    std::vector<TRecord> peer = Records();
    vornalgo::StableSort(ours, kLess);
    std::stable_sort(peer.begin(), peer.end(), kLess);
    // A stable sort has exactly one correct result, so both outputs must match record by record in
    // key and in original position.
    const bool same = std::equal(ours.begin(), ours.end(), peer.begin(),
                                 [](const TRecord& a, const TRecord& b) { return a.Key == b.Key && a.Index == b.Index; });
    return vornalgo::bench::TCheck{same, same ? "same order as std::stable_sort" : "order differs from std::stable_sort"};
});

}  // namespace
