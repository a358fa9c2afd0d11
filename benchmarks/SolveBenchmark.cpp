// A dense 300 x 300 system with entries uniform in [-1, 1): our Gaussian elimination with partial pivoting
// against Eigen's PartialPivLU factorisation and solve. Both start from a fresh copy of the system each time,
// since both overwrite their own working matrix.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <random>
#include <sstream>

#include "Harness.h"
#include "vornalgo/algorithms/UMatrixAlgo/LinearSolveTool.h"

namespace {

constexpr int kOrder = 300;

struct TSystem {
    vornalgo::TFloatMatrix A;
    vornalgo::TFloatVector B;
    Eigen::MatrixXd peerA;
    Eigen::VectorXd peerB;
};

const TSystem& System() {
    static const TSystem system = [] {
        std::mt19937_64 random(300);
        std::uniform_real_distribution<double> entry(-1.0, 1.0);
        TSystem result{vornalgo::TFloatMatrix(kOrder, kOrder), vornalgo::TFloatVector(kOrder),
                       Eigen::MatrixXd(kOrder, kOrder), Eigen::VectorXd(kOrder)};
        for (int r = 0; r < kOrder; ++r) {
            for (int c = 0; c < kOrder; ++c) result.peerA(r, c) = result.A(r, c) = entry(random);
            result.peerB(r) = result.B[r] = entry(random);
        }
        return result;
    }();
    return system;
}

vornalgo::TFloatVector Ours() {
    vornalgo::TFloatVector x;
    if (!vornalgo::TLinearSolveTool::Gaussian(x, System().A.Clone(), System().B.Clone())) x.FreeData();
    return x;
}

Eigen::VectorXd Peer() {
    const Eigen::PartialPivLU<Eigen::MatrixXd> lu(System().peerA);
    return lu.solve(System().peerB);
}

void SolveOurs(benchmark::State& state) {
    System();
    for (auto _ : state) benchmark::DoNotOptimize(Ours());
}
void SolvePeer(benchmark::State& state) {
    System();
    for (auto _ : state) benchmark::DoNotOptimize(Peer());
}
BENCHMARK(SolveOurs)->Name("solve/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SolvePeer)->Name("solve/eigen partialpivlu")->Unit(benchmark::kMillisecond);

// The solutions must agree within 1e-9 relative (both eliminate with partial pivoting, in other orders).
const bool kChecked = vornalgo::bench::RegisterCheck("solve", [] {
    const vornalgo::TFloatVector ours = Ours();
    const Eigen::VectorXd peer = Peer();
    if (ours.GetSize() != kOrder) return vornalgo::bench::TCheck{false, "Gaussian reported no solution"};
    Eigen::VectorXd difference(kOrder);
    for (int i = 0; i < kOrder; ++i) difference(i) = ours[i] - peer(i);
    const double relative = difference.norm() / peer.norm();
    std::ostringstream detail;
    detail << "|x - x_eigen| / |x_eigen| = " << relative;
    return vornalgo::bench::TCheck{relative <= 1e-9, detail.str()};
});

}  // namespace
