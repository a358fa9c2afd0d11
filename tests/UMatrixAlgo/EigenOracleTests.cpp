// Factorisations and solvers against Eigen on random matrices of fixed seeds: general matrices for the
// interchanging LU, the inverses and QR, symmetric positive definite ones for the symmetric solvers, and
// matrices of well separated singular values for the power-iteration SVD.

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "MatrixBuilders.h"
#include "vornalgo/algorithms/UMatrixAlgo/LinearSolveTool.h"
#include "vornalgo/algorithms/UMatrixAlgo/MatrixDCMPTool.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

using testing::RandomMatrix;
using testing::RandomVector;

// Copies element by element through the accessors, so the result does not depend on how either
// library lays out its storage.
Eigen::MatrixXd ToEigen(const TFloatMatrix& matrix) {
    Eigen::MatrixXd result(matrix.GetRowCnt(), matrix.GetColCnt());
    for (int r = 0; r < matrix.GetRowCnt(); ++r)
        for (int c = 0; c < matrix.GetColCnt(); ++c) result(r, c) = matrix(r, c);
    return result;
}

Eigen::VectorXd ToEigen(const TFloatVector& vector) {
    Eigen::VectorXd result(vector.GetSize());
    for (int i = 0; i < vector.GetSize(); ++i) result(i) = vector[i];
    return result;
}

TFloatMatrix FromEigen(const Eigen::MatrixXd& matrix) {
    TFloatMatrix result(static_cast<int>(matrix.rows()), static_cast<int>(matrix.cols()));
    for (int r = 0; r < result.GetRowCnt(); ++r)
        for (int c = 0; c < result.GetColCnt(); ++c) result(r, c) = matrix(r, c);
    return result;
}

// The floor of 1e-300 avoids 0 / 0 when the peer is the zero vector: two zero vectors give 0,
// while a nonzero result against a zero peer gives a huge error.
double RelativeError(const Eigen::VectorXd& ours, const Eigen::VectorXd& peer) {
    return (ours - peer).norm() / std::max(peer.norm(), 1e-300);
}

// The orders every test visits, up to 60; the long run adds random orders.
std::vector<int> Orders(std::mt19937_64& random) {
    std::vector<int> orders = {1, 2, 3, 4, 5, 8, 13, 21, 34, 60};
    // The extra orders, from 1 to 60, come from the caller's generator, so a long run also gets
    // different matrices from a quick run for the ten fixed orders.
    for (int extra = testing::Rounds(0, 200); extra > 0; --extra) orders.push_back(1 + static_cast<int>(random() % 60));
    return orders;
}

// B * transpose(B) + n I: symmetric positive definite with eigenvalues of at least n.
TFloatMatrix RandomSymmetricPositiveDefinite(std::mt19937_64& random, int n) {
    const TFloatMatrix b = RandomMatrix(random, n, n);
    TFloatMatrix result = b.AAT();
    // The entries of b lie in [-1, 1), so the eigenvalues of b.AAT() add up to at most n * n.
    // After the shift they lie between n and n * n + n, which bounds the condition number by n +
    // 1, or 61 for the largest order.
    result.Add(TFloatMatrix(n) * static_cast<double>(n));
    return result;
}

TEST(EigenOracleTest, DeterminantAndGaussianMatchPartialPivLU) {
    std::mt19937_64 random(101);
    for (const int n : Orders(random)) {
        SCOPED_TRACE(n);
        const TFloatMatrix a = RandomMatrix(random, n, n);
        const TFloatVector b = RandomVector(random, n);
        const Eigen::PartialPivLU<Eigen::MatrixXd> lu(ToEigen(a));
        // The tolerance is relative because the size of a determinant varies widely with the
        // order; a fixed bound would be too loose for some orders and too tight for others.
        EXPECT_NEAR(a.Determinant(), lu.determinant(), 1e-9 * std::fabs(lu.determinant()));
        TFloatVector x;
        // Clones keep a and b intact whatever the solver does to its arguments; b is needed again
        // for the peer's solution.
        ASSERT_TRUE(TLinearSolveTool::Gaussian(x, a.Clone(), b.Clone()));
        EXPECT_LE(RelativeError(ToEigen(x), lu.solve(ToEigen(b))), 1e-9);
    }
}

TEST(EigenOracleTest, QRDiagonalMatchesHouseholderQR) {
    std::mt19937_64 random(102);
    for (const int n : Orders(random)) {
        // Square, tall and wide shapes. For n = 1 the half is 0, which the maximum lifts to 1.
        for (const int m : {n, n + 3, std::max(1, n / 2)}) {
            SCOPED_TRACE(::testing::Message() << m << " x " << n);
            const TFloatMatrix a = RandomMatrix(random, m, n);
            TFloatMatrix Q;
            TFloatMatrix R;
            TMatrixDCMPTool::QRDCMP(a, Q, R);
            const Eigen::HouseholderQR<Eigen::MatrixXd> qr(ToEigen(a));
            // matrixQR() packs the Householder vectors below the diagonal, so only the upper
            // triangle is R.
            const Eigen::MatrixXd peerR = qr.matrixQR().triangularView<Eigen::Upper>();
            // QR of a full-rank matrix is unique only up to the signs of the rows of R, so
            // magnitudes are compared.
            for (int k = 0; k < std::min(m, n); ++k)
                EXPECT_NEAR(std::fabs(R(k, k)), std::fabs(peerR(k, k)), 1e-12 * std::sqrt(n) * (1 + std::fabs(peerR(k, k))));
            // Q multiplies A from the left to give R, so no transpose is applied here.
            EXPECT_LE((ToEigen(Q) * ToEigen(a) - ToEigen(R)).norm(), 1e-13 * m * n);
            EXPECT_LE((ToEigen(Q) * ToEigen(Q).transpose() - Eigen::MatrixXd::Identity(m, m)).norm(), 1e-13 * m);
            // Entries below the diagonal must be exactly 0.0, not merely small. The inner bound
            // min(r, n) also covers the rows of a tall matrix that lie wholly below the diagonal.
            for (int r = 0; r < m; ++r)
                for (int c = 0; c < std::min(r, n); ++c) EXPECT_EQ(R(r, c), 0.0);
        }
    }
}

TEST(EigenOracleTest, SVDMatchesJacobiSVDForSeparatedValues) {
    std::mt19937_64 random(103);
    // The factorisation draws from TRandom, not from the local generator, so it needs its own seed
    // for a repeatable run.
    TRandom::SetSeed(103);
    for (int round = 0; round < testing::Rounds(12, 200); ++round) {
        const int m = 1 + static_cast<int>(random() % 12);
        const int n = 1 + static_cast<int>(random() % 12);
        SCOPED_TRACE(::testing::Message() << m << " x " << n);
        // A = P diag(10 * 0.5^k) transpose(Q) with random orthogonal P and Q.
        const Eigen::MatrixXd p = Eigen::HouseholderQR<Eigen::MatrixXd>(ToEigen(RandomMatrix(random, m, m))).householderQ();
        const Eigen::MatrixXd q = Eigen::HouseholderQR<Eigen::MatrixXd>(ToEigen(RandomMatrix(random, n, n))).householderQ();
        Eigen::MatrixXd values = Eigen::MatrixXd::Zero(m, n);
        // Halving gives 10, 5, 2.5 and so on, down to about 0.0049 for twelve values. Power
        // iteration converges more slowly as neighbouring values approach each other, so this
        // spacing keeps it far from the iteration limit.
        for (int k = 0; k < std::min(m, n); ++k) values(k, k) = 10 * std::pow(0.5, k);
        const TFloatMatrix a = FromEigen(p * values * q.transpose());
        TFloatMatrix U;
        TFloatMatrix V;
        TFloatVector S;
        TMatrixDCMPTool::SVDCMP(a, U, S, V);
        // Without computation options Eigen computes only the singular values, in decreasing
        // order, so S must be sorted the same way.
        const Eigen::JacobiSVD<Eigen::MatrixXd> svd(ToEigen(a));
        ASSERT_EQ(S.GetSize(), std::max(m, n));
        for (int k = 0; k < std::min(m, n); ++k) {
            EXPECT_NEAR(S[k], svd.singularValues()(k), 1e-9 * svd.singularValues()(k));
            TFloatVector u;
            TFloatVector v;
            U.GetColumn(k, u);
            V.GetColumn(k, v);
            // Checks A * v = s * u instead of comparing vectors with Eigen's: u and v may both
            // change sign together and the equation still holds.
            EXPECT_LE(RelativeError(ToEigen(a * v), ToEigen(u * S[k])), 1e-5);
        }
        // The padding beyond the shorter side must be exactly 0.0; for a square matrix the loop
        // does nothing.
        for (int k = std::min(m, n); k < std::max(m, n); ++k) EXPECT_EQ(S[k], 0.0);
    }
    // Puts the shared generator back for the tests that follow.
    TRandom::SetSeed(TRandom::kDefaultSeed);
}

TEST(EigenOracleTest, SymmetricSolversMatchLLTAndLDLT) {
    std::mt19937_64 random(104);
    for (const int n : Orders(random)) {
        SCOPED_TRACE(n);
        const TFloatMatrix a = RandomSymmetricPositiveDefinite(random, n);
        const TFloatVector b = RandomVector(random, n);
        const Eigen::LLT<Eigen::MatrixXd> llt(ToEigen(a));
        const Eigen::LDLT<Eigen::MatrixXd> ldlt(ToEigen(a));
        const Eigen::VectorXd expected = llt.solve(ToEigen(b));
        // The two Eigen solvers must first agree with each other, so that a later mismatch points
        // at our solvers and not at the reference.
        EXPECT_LE(RelativeError(ldlt.solve(ToEigen(b)), expected), 1e-12);

        TFloatMatrix factor = a.Clone();
        TFloatVector x;
        ASSERT_TRUE(TLinearSolveTool::Cholesky(x, factor, b));
        EXPECT_LE(RelativeError(ToEigen(x), expected), 1e-9);
        // Cholesky leaves L in its matrix argument. The norm covers the whole matrix, so entries
        // left above the diagonal would count as errors.
        EXPECT_LE((ToEigen(factor) - Eigen::MatrixXd(llt.matrixL())).norm(), 1e-12 * ToEigen(a).norm());

        // LDLT gets a clone because a must still be the original matrix for the conjugate gradient
        // call.
        ASSERT_TRUE(TLinearSolveTool::LDLT(x, a.Clone(), b));
        EXPECT_LE(RelativeError(ToEigen(x), expected), 1e-9);
        ASSERT_TRUE(TLinearSolveTool::ConjugateGradient(x, a, b));
        EXPECT_LE(RelativeError(ToEigen(x), expected), 1e-9);
    }
}

TEST(EigenOracleTest, InversesTimesTheMatrixGiveTheIdentity) {
    std::mt19937_64 random(105);
    for (const int n : Orders(random)) {
        SCOPED_TRACE(n);
        const TFloatMatrix a = RandomMatrix(random, n, n);
        TFloatMatrix inverse = a.Clone();
        // Replaces the matrix by its inverse in place, so a itself stays available for the
        // product.
        ASSERT_TRUE(inverse.TryReverse());
        // The product of the two Frobenius norms bounds the condition number from above. The
        // allowed distance to Eigen's inverse grows with it, since an ill-conditioned matrix
        // magnifies rounding errors in both results.
        const double scale = ToEigen(a).norm() * ToEigen(inverse).norm();
        // For a matrix, lpNorm with Infinity is the largest absolute entry, not the largest row
        // sum.
        EXPECT_LE((ToEigen(inverse * a) - Eigen::MatrixXd::Identity(n, n)).lpNorm<Eigen::Infinity>(), 1e-9);
        EXPECT_LE((ToEigen(inverse) - ToEigen(a).inverse()).norm(), 1e-13 * scale * ToEigen(inverse).norm());

        // No interchanges: a dominant diagonal keeps the pivots large.
        TFloatMatrix dominant = a.Clone();
        // The diagonal is then at least n - 1, while the other n - 1 entries of a row add up to at
        // most n - 1 in magnitude. For n = 4 that is at least 3 against at most 3.
        dominant.Add(TFloatMatrix(n) * static_cast<double>(n));
        TFloatMatrix luInverse = dominant.Clone();
        ASSERT_TRUE(TMatrixDCMPTool::GetInverseMatrixByLu(luInverse));
        EXPECT_LE((ToEigen(luInverse * dominant) - Eigen::MatrixXd::Identity(n, n)).lpNorm<Eigen::Infinity>(), 1e-9);
        // The product is checked from both sides, since rounding can leave a good left inverse
        // that is a poorer right one.
        EXPECT_LE((ToEigen(dominant * luInverse) - Eigen::MatrixXd::Identity(n, n)).lpNorm<Eigen::Infinity>(), 1e-9);
    }
}

TEST(EigenOracleTest, ProductsMatch) {
    std::mt19937_64 random(106);
    for (const int n : Orders(random)) {
        // The shapes n x (n + 2) and (n + 2) x 3 are not square, so a mix-up of rows and columns
        // cannot go unnoticed.
        const TFloatMatrix a = RandomMatrix(random, n, n + 2);
        const TFloatMatrix b = RandomMatrix(random, n + 2, 3);
        EXPECT_LE((ToEigen(a * b) - ToEigen(a) * ToEigen(b)).norm(), 1e-13 * n);
        EXPECT_LE((ToEigen(a.AAT()) - ToEigen(a) * ToEigen(a).transpose()).norm(), 1e-13 * n);
    }
}

}  // namespace
}  // namespace vornalgo
