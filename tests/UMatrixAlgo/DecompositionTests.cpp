/*
 * Checks the matrix factorisations and the determinant on small inputs whose results can be worked
 * out by hand. The in-place routines overwrite the matrix they are given, and the tests compare
 * that matrix afterwards. QR and SVD fill separate outputs, which later calls in the same test
 * reuse, so leftovers from an earlier shape would show. The convergence test also depends on the
 * shared TRandom state, so it sets the seed before each factorisation and restores the default at
 * its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "MatrixBuilders.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/UMatrixAlgo/MatrixDCMPTool.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectMatrixNear;
using testing::ExpectVectorNear;
using testing::Matrix;

TEST(DeterminantTest, SmallMatrices) {
    struct Case {
        const char* name;
        TFloatMatrix matrix;
        double determinant;
    };
    // Each interchange flips the sign. In the last case two of them bring the pivots 3, 5 and 2 to
    // the diagonal, so the result is +30. An empty matrix is expected to give 0, not the 1 of an
    // empty product.
    const std::vector<Case> cases = {
        {"one interchange", Matrix({{0, 1}, {1, 0}}), -1},
        {"pivot row 1 first", Matrix({{1, 2}, {3, 4}}), -2},
        {"empty", TFloatMatrix(), 0},
        {"single element", Matrix({{-3.5}}), -3.5},
        {"singular", Matrix({{1, 2}, {2, 4}}), 0},
        {"zero first column", Matrix({{0, 1, 2}, {0, 3, 4}, {0, 5, 7}}), 0},
        {"two interchanges", Matrix({{0, 0, 2}, {3, 0, 0}, {0, 5, 0}}), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TFloatMatrix before = c.matrix.Clone();
        EXPECT_DOUBLE_EQ(c.matrix.Determinant(), c.determinant);
        // The clone taken before the call shows that the elimination leaves the caller's matrix as
        // it was.
        EXPECT_EQ(c.matrix, before);
    }
    ExpectFailure<EGeometry>([] { (void)TFloatMatrix(2, 3).Determinant(); }, kMatrixSizeError);
}

TEST(PLUTest, InterchangeRecordAndZeroPivots) {
    TFloatMatrix a = Matrix({{1, 2}, {3, 4}});
    std::optional<TList<int>> perm;
    TMatrixDCMPTool::PLU(a, perm);
    ASSERT_TRUE(perm.has_value());
    // Entry k is the row exchanged with row k at step k, not a final permutation: step 0 swaps
    // rows 0 and 1, step 1 keeps row 1. A permutation vector would read {1, 0}.
    EXPECT_EQ(*perm, (TList<int>{1, 1}));
    // Both factors share the matrix: U on and above the diagonal, multipliers below it. The
    // multiplier is 1 / 3, so the second pivot is 2 - 4 / 3.
    ExpectMatrixNear(a, Matrix({{3, 4}, {1.0 / 3, 2 - 4.0 / 3}}), 1e-15);

    // A zero first column: step 0 keeps row 0, U gets a zero pivot, nothing is divided by it.
    TFloatMatrix zero = Matrix({{0, 1}, {0, 2}});
    TMatrixDCMPTool::PLU(zero, perm);
    EXPECT_EQ(*perm, (TList<int>{0, 1}));
    EXPECT_EQ(zero, Matrix({{0, 1}, {0, 2}}));

    TFloatMatrix wide(2, 3, 1.0);
    // perm still holds the previous record, so the call must clear it; an empty perm is how PLU
    // reports a matrix that is not square.
    TMatrixDCMPTool::PLU(wide, perm);
    EXPECT_FALSE(perm.has_value());
    EXPECT_EQ(wide, TFloatMatrix(2, 3, 1.0));
}

TEST(LUCMPTest, FactorsWithoutInterchanges) {
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "LUCMPExt" : "LUCMP");
        const auto factor = [extended](TFloatMatrix& m) {
            return extended ? TMatrixDCMPTool::LUCMPExt(m) : TMatrixDCMPTool::LUCMP(m);
        };
        // The matrix is invertible, but its first pivot is 0 and these routines exchange no rows,
        // so they report failure.
        TFloatMatrix swap = Matrix({{0, 1}, {1, 0}});
        EXPECT_FALSE(factor(swap));
        TFloatMatrix single = Matrix({{0}});
        EXPECT_TRUE(factor(single));
        // A pivot of 1e-16 is still accepted, so the test for failure is not a tolerance near that
        // size.
        TFloatMatrix tiny = Matrix({{1e-16, 1}, {1, 1}});
        EXPECT_TRUE(factor(tiny));
        // 1 + 1e-17 rounds to 1.0 in double, so the second pivot is exactly 1 - 1 = 0.
        TFloatMatrix tooSmall = Matrix({{1, 1}, {1, 1 + 1e-17}});
        EXPECT_FALSE(factor(tooSmall));

        // The leading minors 4, -6 and -20 are nonzero, so elimination reaches the end without an
        // interchange.
        const TFloatMatrix original = Matrix({{4, 3, 2}, {6, 3, 1}, {2, 5, 9}});
        TFloatMatrix a = original.Clone();
        ASSERT_TRUE(factor(a));
        ExpectMatrixNear(a.LowerTriangleMat() * a.UpperTriangleMat(), original, 1e-14);
        // Unlike PLU, which returns with an empty record, these raise for a matrix that is not
        // square.
        TFloatMatrix wide(2, 3);
        EXPECT_THROW(factor(wide), EAssertionFailed);
    }
}

TEST(InverseTest, ThroughLUFactors) {
    TFloatMatrix a = Matrix({{4, 3}, {6, 3}});
    ASSERT_TRUE(TMatrixDCMPTool::GetInverseMatrixByLu(a));
    ExpectMatrixNear(a, Matrix({{-0.5, 0.5}, {1, -2.0 / 3}}), 1e-15);
    // The determinant is -1, so an inverse exists, but the zero first pivot stops the
    // factorisation; false does not mean singular.
    TFloatMatrix needsInterchange = Matrix({{0, 1}, {1, 1}});
    EXPECT_FALSE(TMatrixDCMPTool::GetInverseMatrixByLu(needsInterchange));

    TFloatMatrix upperInverse;
    // The 99 below the diagonal must be ignored. The corner entry of the inverse is -1 / (2 * 4) =
    // -0.125.
    EXPECT_TRUE(TMatrixDCMPTool::GetInverseofUpperTriMatrix(Matrix({{2, 1}, {99, 4}}), upperInverse));
    EXPECT_EQ(upperInverse, Matrix({{0.5, -0.125}, {0, 0.25}}));
    EXPECT_FALSE(TMatrixDCMPTool::GetInverseofUpperTriMatrix(Matrix({{2, 1}, {0, 0}}), upperInverse));
    ExpectFailure<EGeometry>([&] { TMatrixDCMPTool::GetInverseofUpperTriMatrix(TFloatMatrix(2, 1), upperInverse); },
                             kMatrixSizeError);

    // The diagonal of a fresh result stays 0.0: the unit diagonal is implied.
    TFloatMatrix lowerInverse;
    // The 9s on and above the diagonal must not be read. With multipliers 2, 3 and 4 the corner
    // entry is 2 * 4 - 3 = 5.
    TMatrixDCMPTool::GetInverseofLowerTriIdeMatrix(Matrix({{9, 9, 9}, {2, 9, 9}, {3, 4, 9}}), lowerInverse);
    EXPECT_EQ(lowerInverse, Matrix({{0, 0, 0}, {-2, 0, 0}, {5, -4, 0}}));
}

TEST(GramSchmidtTest, DependentRowsBecomeZero) {
    TFloatMatrix rows = Matrix({{1, 0}, {1, 1}, {2, 2}});
    TMatrixDCMPTool::GetOrthoByGramSchmidt(rows);
    // Rows are made orthogonal but not scaled to length 1; {2, 2} is twice the sum of the first
    // two results, so nothing remains of it.
    EXPECT_EQ(rows, Matrix({{1, 0}, {0, 1}, {0, 0}}));
    TFloatMatrix spatial = Matrix({{1, 1, 0}, {1, 0, 1}, {0, 1, 1}});
    TMatrixDCMPTool::GetOrthoByGramSchmidt(spatial);
    // Off-diagonal entries of A * transpose(A) are dot products of rows, so zeros there prove
    // orthogonality; the diagonal holds the squared lengths 2, 1.5 and 4 / 3.
    ExpectMatrixNear(spatial.AAT(), Matrix({{2, 0, 0}, {0, 1.5, 0}, {0, 0, 4.0 / 3}}), 1e-15);
}

TEST(QRTest, HouseholderReflections) {
    TFloatMatrix Q;
    TFloatMatrix R;
    const TFloatMatrix column = Matrix({{3}, {4}});
    TMatrixDCMPTool::QRDCMP(column, Q, R);
    // R takes the sign opposite to the leading entry 3, hence -5. The convention is Q * A = R, so
    // Q is the transpose of the factor in A = Q * R.
    ExpectMatrixNear(R, Matrix({{-5}, {0}}), 1e-15);
    ExpectMatrixNear(Q, Matrix({{-0.6, -0.8}, {-0.8, 0.6}}), 1e-15);
    EXPECT_EQ(column, Matrix({{3}, {4}}));

    // The first reflection leaves (-8 + 5) / sqrt(17), about -0.73, at (1, 1). Only a further
    // reflection of that lone entry makes it positive.
    const TFloatMatrix wide = Matrix({{1, 2, 3}, {4, 5, 6}});
    TMatrixDCMPTool::QRDCMP(wide, Q, R);
    ExpectMatrixNear(Q * wide, R, 1e-14);
    EXPECT_EQ(R(1, 0), 0.0);
    ExpectMatrixNear(Q * Q.Transpose(), TFloatMatrix(2), 1e-15);
    // The last row's single entry is reflected too.
    EXPECT_GT(R(1, 1), 0.0);

    // The two-argument constructor gives zeros and the one-argument form the identity: zero
    // columns need no reflection, so Q stays the identity.
    TMatrixDCMPTool::QRDCMP(TFloatMatrix(2, 2), Q, R);
    EXPECT_EQ(Q, TFloatMatrix(2));
    EXPECT_EQ(R, TFloatMatrix(2, 2));
}

TEST(SVDTest, ShapesAndZeroMatrix) {
    TFloatMatrix U;
    TFloatMatrix V;
    TFloatVector S;
    const TFloatMatrix tall = Matrix({{3, 0}, {0, 2}, {0, 0}});
    TMatrixDCMPTool::SVDCMP(tall, U, S, V);
    EXPECT_EQ(U.GetRowCnt(), 3);
    EXPECT_EQ(U.GetColCnt(), 3);
    EXPECT_EQ(V.GetRowCnt(), 2);
    EXPECT_EQ(V.GetColCnt(), 2);
    // S has max(rows, columns) entries, padded with 0.0, and the column of U that belongs to a
    // zero value stays zero. U is therefore not a full orthogonal basis here.
    ASSERT_EQ(S.GetSize(), 3);
    EXPECT_NEAR(S[0], 3, 1e-12);
    EXPECT_NEAR(S[1], 2, 1e-12);
    EXPECT_EQ(S[2], 0.0);
    TFloatVector u2;
    U.GetColumn(2, u2);
    EXPECT_EQ(u2, TFloatVector(3));
    for (int s = 0; s < 2; ++s) {
        TFloatVector u;
        TFloatVector v;
        U.GetColumn(s, u);
        V.GetColumn(s, v);
        // The vectors settle to about the square root of the 1e-12 bound on their squared change.
        ExpectVectorNear(tall * v, u * S[s], 1e-5);
    }

    TMatrixDCMPTool::SVDCMP(TFloatMatrix(2, 3), U, S, V);
    EXPECT_EQ(S, TFloatVector(3));
    EXPECT_EQ(U, TFloatMatrix(2, 2));
    EXPECT_EQ(V, TFloatMatrix(3, 3));
}

TEST(SVDTest, ConvergenceInTheLastIterationCounts) {
    // From the default seed the largest value of diag(1, ratio) settles in iteration 100 for 0.9475 (reported)
    // and in iteration 101 for 0.9481, beyond the limit (reported as 0.0, like a zero value).
    TFloatMatrix U;
    TFloatMatrix V;
    TFloatVector S;
    TRandom::SetSeed(TRandom::kDefaultSeed);
    TMatrixDCMPTool::SVDCMP(Matrix({{1, 0}, {0, 0.9475}}), U, S, V);
    EXPECT_NEAR(S[0], 1.0, 1e-9);
    // The sign of a singular vector is arbitrary, so only its magnitude is compared.
    EXPECT_NEAR(std::fabs(U(0, 0)), 1.0, 1e-6);
    TRandom::SetSeed(TRandom::kDefaultSeed);
    TMatrixDCMPTool::SVDCMP(Matrix({{1, 0}, {0, 0.9481}}), U, S, V);
    EXPECT_EQ(S[0], 0.0);
    EXPECT_EQ(U(0, 0), 0.0);
    // The generator is shared by the whole process; later tests would otherwise continue from this
    // one's sequence.
    TRandom::SetSeed(TRandom::kDefaultSeed);
}

}  // namespace
}  // namespace vornalgo
