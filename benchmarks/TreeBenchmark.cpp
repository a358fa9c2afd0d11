// The union of a 160 x 160 grid of squares of side 100 with every (odd, odd) cell missing (one sheet of area
// 1.92e8 with 6,241 holes, each cut off the sheet's single sweep ring by a join): our engine returning a tree
// of outlines and holes against the same run returning paths. The tree form has to place every hole without
// testing it against every other ring at every cut.
//
// The check: the tree's contours have the area of the paths result, and every inner missing cell is a hole of
// the one outline.

#include <benchmark/benchmark.h>

#include "Harness.h"
#include "Shapes.h"

namespace {

using namespace vornalgo;
using namespace vornalgo::bench;

constexpr int kCells = 160;

// The square of side 100 with its lower left corner at (x, y), counter-clockwise.
TPath Square(double x, double y) {
    return {IntPoint(x * kScale, y * kScale), IntPoint((x + 100.0) * kScale, y * kScale),
            IntPoint((x + 100.0) * kScale, (y + 100.0) * kScale), IntPoint(x * kScale, (y + 100.0) * kScale)};
}

const TPaths& Squares() {
    static const TPaths squares = [] {
        TPaths result;
        for (int i = 0; i < kCells; ++i)
            for (int j = 0; j < kCells; ++j)
                if (i % 2 == 0 || j % 2 == 0)
                    result.push_back(Square(100.0 * i, 100.0 * j));
        return result;
    }();
    return squares;
}

TPaths PathsForm() {
    TClipper clipper;
    clipper.AddPaths(Squares(), ptSubject, true);
    TPaths solution;
    if (!clipper.Execute(ctUnion, solution, pftNonZero)) throw std::runtime_error("union failed");
    return solution;
}

void TreeForm(TPolyTree& tree) {
    TClipper clipper;
    clipper.AddPaths(Squares(), ptSubject, true);
    if (!clipper.Execute(ctUnion, tree, pftNonZero)) throw std::runtime_error("union failed");
}

void RunTree(benchmark::State& state) {
    Squares();
    for (auto _ : state) {
        TPolyTree tree;
        TreeForm(tree);
        benchmark::DoNotOptimize(tree.Total());
    }
}
void RunPaths(benchmark::State& state) {
    Squares();
    for (auto _ : state) benchmark::DoNotOptimize(PathsForm().size());
}
BENCHMARK(RunTree)->Name("tree/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(RunPaths)->Name("tree/paths form")->Unit(benchmark::kMillisecond);

const bool kChecked = RegisterCheck("tree", [] {
    TPolyTree tree;
    TreeForm(tree);
    constexpr int kHoles = (kCells / 2 - 1) * (kCells / 2 - 1);
    if (tree.ChildCount() != 1 || tree.GetChild(0)->ChildCount() != kHoles)
        return TCheck{false, "the tree is not one outline with " + std::to_string(kHoles) + " holes"};
    return CompareValues("area", AreaOf(ClosedPathsFromPolyTree(tree)), AreaOf(PathsForm()), 0.0);
});

}  // namespace
