// Gaussian elimination is blocked for speed; it must give, bit for bit, what the plain elimination gives.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "MatrixBuilders.h"
#include "vornalgo/algorithms/UMatrixAlgo/LinearSolveTool.h"

namespace vornalgo {
namespace {

// Column by column: the first largest pivot, skipped when 0; rows exchanged over all columns; f = 0 changes
// nothing; then back substitution with free variables set to 1.
bool PlainGaussian(TFloatVector& X, TFloatMatrix A, TFloatVector B) {
    const int n = B.GetSize();
    X = TFloatVector(n);
    for (int k = 0; k < n; ++k) {
        int p = k;
        double best = 0.0;
        for (int i = k; i < n; ++i)
            if (std::fabs(A(i, k)) > best) {
                best = std::fabs(A(i, k));
                p = i;
            }
        if (best == 0.0) continue;
        if (p != k) {
            A.SwapRows(k, p);
            std::swap(B[k], B[p]);
        }
        for (int i = k + 1; i < n; ++i) {
            const double f = A(i, k) / A(k, k);
            if (f == 0.0) continue;
            for (int j = k; j < n; ++j) A(i, j) -= f * A(k, j);
            B[i] -= f * B[k];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = B[i];
        for (int j = n - 1; j > i; --j) s -= X[j] * A(i, j);
        if (A(i, i) != 0.0)
            X[i] = s / A(i, i);
        else if (s != 0.0)
            return false;
        else
            X[i] = 1.0;
    }
    return true;
}

void ExpectSameAsPlain(const TFloatMatrix& a, const TFloatVector& b) {
    TFloatMatrix blockedA = a.Clone();
    TFloatVector blockedB = b.Clone();
    TFloatMatrix plainA = a.Clone();
    TFloatVector plainB = b.Clone();
    TFloatVector blockedX;
    TFloatVector plainX;
    EXPECT_EQ(TLinearSolveTool::Gaussian(blockedX, blockedA, blockedB), PlainGaussian(plainX, plainA, plainB));
    EXPECT_EQ(blockedA, plainA);
    EXPECT_EQ(blockedB, plainB);
    EXPECT_EQ(blockedX, plainX);
}

TEST(GaussianEliminationTest, BlockedIsBitIdenticalToPlain) {
    std::mt19937_64 random(29);
    std::vector<int> orders = {1, 2, 7, 31, 32, 33, 63, 64, 65, 97, 150};
    for (int extra = testing::Rounds(0, 100); extra > 0; --extra) orders.push_back(1 + static_cast<int>(random() % 300));
    for (const int n : orders) {
        SCOPED_TRACE(n);
        ExpectSameAsPlain(testing::RandomMatrix(random, n, n), testing::RandomVector(random, n));
        // Small integers: exact zeros (skipped updates), tied pivots, dependent rows, zero columns.
        TFloatMatrix sparse(n, n);
        TFloatVector b(n);
        for (int i = 0; i < n * n; ++i) sparse.Data()[i] = random() % 3 == 0 ? static_cast<double>(random() % 5) - 2 : 0.0;
        for (int i = 0; i < n; ++i) b[i] = static_cast<double>(random() % 3);
        if (n > 3) {
            for (int r = 0; r < n; ++r) sparse(r, n / 3) = 0.0;
            TFloatVector row;
            sparse.GetRow(0, row);
            sparse.SetRow(n - 1, row);
        }
        ExpectSameAsPlain(sparse, b);
    }
}

}  // namespace
}  // namespace vornalgo
