// 100,000 boxes of side 1 to 30 in a field of 10,000, inserted one by one into an R-tree of capacity 8, then
// searched with each box: our TRTree<int> against Boost.Geometry's rtree with the quadratic<8> split.
// Coordinates lie on a grid of 1/64, so boxes either touch or lie at least 1/64 apart: our tolerance of 1e-6
// then finds exactly the pairs that Boost's closed-box intersection does.

#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "Harness.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using TBoostPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using TBoostBox = bg::model::box<TBoostPoint>;
using TBoostValue = std::pair<TBoostBox, int>;

constexpr int kBoxes = 100000;
// Both trees take this value, Boost's as a template argument, so it must stay a compile-time
// constant.
constexpr int kCapacity = 8;
constexpr double kTol = 1e-6;

const std::vector<vornalgo::TVRect2D>& Boxes() {
    static const std::vector<vornalgo::TVRect2D> boxes = [] {
        // The fixed seed and plain integer arithmetic, with no library distribution, give the same
        // boxes on every run.
        std::mt19937_64 random(11);
        const auto onGrid = [&random](double from, double to) {
            // Counts the grid steps in the range; the + 1 below makes both ends reachable. For
            // onGrid(1, 30) that is 29 × 64 = 1,856 steps, so 1,857 possible values. Sixty-fourths
            // of this size are exact in a double, so no rounding moves a box off the grid.
            const auto steps = static_cast<std::uint64_t>((to - from) * 64);
            return from + static_cast<double>(random() % (steps + 1)) / 64;
        };
        std::vector<vornalgo::TVRect2D> result;
        result.reserve(kBoxes);
        for (int i = 0; i < kBoxes; ++i) {
            const double width = onGrid(1, 30);
            const double height = onGrid(1, 30);
            // The sizes are drawn first because these limits depend on them: a box 30 wide starts
            // at 9,970 at most and so stays in the field.
            const double left = onGrid(0, 10000 - width);
            const double bottom = onGrid(0, 10000 - height);
            // The arguments go in as top, left, bottom, right.
            result.emplace_back(bottom + height, left, bottom, left + width);
        }
        return result;
    }();
    return boxes;
}

std::int64_t Ours() {
    vornalgo::TRTree<int> tree(kCapacity);
    const auto& boxes = Boxes();
    for (int i = 0; i < kBoxes; ++i) tree.Insert(i, boxes[i]);
    vornalgo::TList<int> hits;
    std::int64_t total = 0;
    for (const vornalgo::TVRect2D& box : boxes) {
        hits.Clear();
        tree.Search(box, hits, kTol);
        total += hits.Count();
    }
    return total;
}

std::int64_t Peer() {
    bgi::rtree<TBoostValue, bgi::quadratic<kCapacity>> tree;
    std::vector<TBoostBox> boxes;
    boxes.reserve(kBoxes);
    for (const vornalgo::TVRect2D& box : Boxes())
        boxes.emplace_back(TBoostPoint(box.Left, box.Bottom), TBoostPoint(box.Right, box.Top));
    for (int i = 0; i < kBoxes; ++i) tree.insert(TBoostValue(boxes[i], i));
    std::vector<TBoostValue> hits;
    std::int64_t total = 0;
    for (const TBoostBox& box : boxes) {
        hits.clear();
        tree.query(bgi::intersects(box), std::back_inserter(hits));
        // A box intersects itself, and two boxes that meet are found from both sides: two touching
        // boxes alone would add 4.
        total += static_cast<std::int64_t>(hits.size());
    }
    return total;
}

void RTreeOurs(benchmark::State& state) {
    // Fills the shared static before the loop, so that generating the boxes is not timed; building
    // the tree is, on each call of Ours.
    Boxes();
    for (auto _ : state) benchmark::DoNotOptimize(Ours());
}
void RTreePeer(benchmark::State& state) {
    Boxes();
    for (auto _ : state) benchmark::DoNotOptimize(Peer());
}
BENCHMARK(RTreeOurs)->Name("rtree/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(RTreePeer)->Name("rtree/boost quadratic<8>")->Unit(benchmark::kMillisecond);

const bool kChecked = vornalgo::bench::RegisterCheck("rtree", [] {
    // Only the totals are compared, with tolerance 0: both are whole numbers far below 2^53, so
    // they convert to double exactly.
    return vornalgo::bench::CompareValues("total hits", static_cast<double>(Ours()), static_cast<double>(Peer()), 0);
});

}  // namespace
