/*
 * Solves small linear systems with each method of TLinearSolveTool and compares the solution with
 * values worked out by hand. The direct and iterative methods return false when they cannot solve
 * a system, while wrongly sized input throws. Several methods use the matrix, and some the right
 * side too, as working storage, so the tests also check what is left in them. Because matrix
 * copies share their store, a caller that needs the input afterwards has to pass a clone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatrixBuilders.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/UMatrixAlgo/LinearSolveTool.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectMatrixNear;
using testing::ExpectVectorNear;
using testing::Matrix;

TEST(GaussianTest, SingularAndPermutedSystems) {
    TFloatVector x;
    // Both equations say x0 + x1 = 2. The free variable is set to 1, which leaves x0 = 1.
    EXPECT_TRUE(TLinearSolveTool::Gaussian(x, Matrix({{1, 1}, {1, 1}}), TFloatVector{2, 2}));
    EXPECT_EQ(x, (TFloatVector{1, 1}));
    // Elimination turns the second equation into 0 = 1, so there is no solution.
    EXPECT_FALSE(TLinearSolveTool::Gaussian(x, Matrix({{1, 1}, {1, 1}}), TFloatVector{2, 3}));

    // The caller's A and B receive the elimination.
    TFloatMatrix a = Matrix({{0, 1}, {1, 0}});
    TFloatVector b{5, 7};
    // The zero at (0, 0) forces a row exchange. A ends as the identity and B as the solution.
    EXPECT_TRUE(TLinearSolveTool::Gaussian(x, a, b));
    EXPECT_EQ(x, (TFloatVector{7, 5}));
    EXPECT_EQ(a, TFloatMatrix(2));
    EXPECT_EQ(b, (TFloatVector{7, 5}));

    // A zero column is skipped; its variable is free and set to 1.
    EXPECT_TRUE(TLinearSolveTool::Gaussian(x, Matrix({{0, 2}, {0, 4}}), TFloatVector{2, 4}));
    EXPECT_EQ(x, (TFloatVector{1, 1}));
    EXPECT_TRUE(TLinearSolveTool::Gaussian(x, TFloatMatrix(), TFloatVector()));
    EXPECT_EQ(x.GetSize(), 0);
    EXPECT_THROW(TLinearSolveTool::Gaussian(x, TFloatMatrix(2, 3), TFloatVector(2)), EAssertionFailed);
    EXPECT_THROW(TLinearSolveTool::Gaussian(x, TFloatMatrix(2, 2), TFloatVector(3)), EAssertionFailed);
}

TEST(CholeskyTest, FactorIsLeftInA) {
    TFloatMatrix a = Matrix({{4, 2}, {2, 3}});
    const TFloatVector b{2, 1};
    TFloatVector x;
    EXPECT_TRUE(TLinearSolveTool::Cholesky(x, a, b));
    ExpectVectorNear(x, TFloatVector{0.5, 0}, 1e-15);
    // The factor is 2 = sqrt(4), 1 = 2 / 2 and sqrt(3 - 1 * 1), with the part above the diagonal
    // cleared.
    EXPECT_EQ(a, Matrix({{2, 0}, {1, std::sqrt(2.0)}}));
    EXPECT_EQ(b, (TFloatVector{2, 1}));

    TFloatVector untouched{9};
    // The second pivot would be 1 - 2 * 2 = -3, which has no real root. On failure x keeps its
    // former size and value.
    EXPECT_FALSE(TLinearSolveTool::Cholesky(untouched, Matrix({{1, 2}, {2, 1}}), TFloatVector{1, 1}));
    EXPECT_EQ(untouched, TFloatVector{9});
}

TEST(LDLTTest, FactorsAndZeroPivot) {
    TFloatMatrix a = Matrix({{4, 2}, {2, 3}});
    TFloatVector x;
    EXPECT_TRUE(TLinearSolveTool::LDLT(x, a, TFloatVector{2, 1}));
    ExpectVectorNear(x, TFloatVector{0.5, 0}, 1e-15);
    // D is stored on the diagonal and the unit lower factor below it: 2 / 4 = 0.5 and 3 - 0.5 *
    // 0.5 * 4 = 2.
    EXPECT_EQ(a, Matrix({{4, 0}, {0.5, 2}}));
    // Indefinite but regular matrices are factored too.
    EXPECT_TRUE(TLinearSolveTool::LDLT(x, Matrix({{1, 2}, {2, 1}}), TFloatVector{3, 3}));
    ExpectVectorNear(x, TFloatVector{1, 1}, 1e-15);

    TFloatVector untouched{9};
    // The matrix is regular, but its first pivot is 0 and rows are not exchanged, so the call
    // fails. Gaussian solves a system with this matrix above.
    EXPECT_FALSE(TLinearSolveTool::LDLT(untouched, Matrix({{0, 1}, {1, 0}}), TFloatVector{1, 1}));
    EXPECT_EQ(untouched, TFloatVector{9});
}

TEST(IterativeSolverTest, ConjugateGradientAndSSOR) {
    // The old size and content of x do not matter: it comes back with two zeros for a zero right
    // side.
    TFloatVector x{5};
    EXPECT_TRUE(TLinearSolveTool::ConjugateGradient(x, Matrix({{4, 1}, {1, 3}}), TFloatVector{0, 0}));
    EXPECT_EQ(x, TFloatVector(2));
    const TFloatMatrix a = Matrix({{4, 1}, {1, 3}});
    EXPECT_TRUE(TLinearSolveTool::ConjugateGradient(x, a, TFloatVector{1, 2}));
    ExpectVectorNear(x, TFloatVector{1.0 / 11, 7.0 / 11}, 1e-12);
    EXPECT_EQ(a, Matrix({{4, 1}, {1, 3}}));

    // The second diagonal element is 0, and the method divides by the diagonal.
    EXPECT_FALSE(TLinearSolveTool::SSOR(x, Matrix({{1, 1}, {1, 0}}), TFloatVector{1, 1}));
    TFloatMatrix single = Matrix({{2}});
    TFloatVector four{4};
    EXPECT_TRUE(TLinearSolveTool::SSOR(x, single, four));
    EXPECT_NEAR(x[0], 2, 1e-10);
    // The equation was divided by its diagonal element in the caller's own objects: 2 became 1 and
    // 4 became 2.
    EXPECT_EQ(single, Matrix({{1}}));
    EXPECT_EQ(four, TFloatVector{2});
    TFloatMatrix dominant = Matrix({{4, 1, 0}, {1, 5, 2}, {0, 2, 6}});
    // The right side is the row sums 5, 8 and 8, so the solution is all ones. The clone takes the
    // scaling instead of dominant.
    EXPECT_TRUE(TLinearSolveTool::SSOR(x, dominant.Clone(), TFloatVector{5, 8, 8}));
    ExpectVectorNear(x, TFloatVector{1, 1, 1}, 1e-9);
    // Divergent sweeps stop after their limit.
    EXPECT_FALSE(TLinearSolveTool::SSOR(x, Matrix({{1, 3}, {3, 1}}), TFloatVector{1, 1}));
}

TEST(LeastSquaresTest, MinimumNormAndScaling) {
    TFloatMatrix a = Matrix({{1, 1}});
    const TFloatVector b{2};
    TFloatVector x;
    EXPECT_TRUE(TLinearSolveTool::SolveLeastSquares(a, b, x));
    ExpectVectorNear(x, TFloatVector{1, 1}, 1e-15);
    // The scale multiplies the columns of A, which leaves {1, 0} in the caller's matrix. The
    // second unknown then drops out and the first must supply the whole 2.
    EXPECT_TRUE(TLinearSolveTool::SolveLeastSquares(a, b, x, TFloatVector{1, 0}));
    ExpectVectorNear(x, TFloatVector{2, 0}, 1e-15);
    EXPECT_EQ(a, Matrix({{1, 0}}));
    EXPECT_EQ(b, TFloatVector{2});

    // A scale of another size does nothing.
    TFloatMatrix c = Matrix({{1, 2, 2}, {0, 1, 0}});
    EXPECT_TRUE(TLinearSolveTool::SolveLeastSquares(c, TFloatVector{9, 1}, x, TFloatVector{5}));
    ExpectVectorNear(c * x, TFloatVector{9, 1}, 1e-13);
    // The second equation fixes x1 = 1, leaving x0 + 2 * x2 = 7. Its shortest solution is 7/5 and
    // 14/5.
    ExpectVectorNear(x, TFloatVector{1.4, 1, 2.8}, 1e-13);

    // A zero equation with a non-zero right side makes the normal system inconsistent.
    TFloatMatrix zero(1, 2);
    TFloatVector untouched{7};
    EXPECT_FALSE(TLinearSolveTool::SolveLeastSquares(zero, TFloatVector{1}, untouched));
    EXPECT_EQ(untouched, TFloatVector{7});
}

TEST(LeastSquaresTest, RightSideOfTheWrongSizeIsRefused) {
    TFloatMatrix a = Matrix({{1, 1}, {1, -1}});
    TFloatVector x{7};
    // The scale {2, 2} would have altered a, so finding it unchanged below shows that the size is
    // checked before scaling.
    ExpectFailure<EGeometry>([&] { TLinearSolveTool::SolveLeastSquares(a, TFloatVector{2}, x, TFloatVector{2, 2}); },
                             kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { TLinearSolveTool::SolveLeastSquares(a, TFloatVector{1, 2, 3}, x); },
                             kMatrixSizeError);
    EXPECT_EQ(a, Matrix({{1, 1}, {1, -1}}));
    EXPECT_EQ(x, TFloatVector{7});
}

}  // namespace
}  // namespace vornalgo
