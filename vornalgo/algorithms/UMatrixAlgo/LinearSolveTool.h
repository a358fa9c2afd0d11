#pragma once
// TLinearSolveTool: solvers of the dense system A x = B. Every operation is static and returns whether it
// succeeded, with the solution in its first argument.
//
// A and B are taken by value, and a copy shares its element store with the caller's matrix and vector: the
// writes listed for each solver land in the caller's data, also when the solver fails. Pass clones to keep
// them. For the square solvers n is the size of B, and an assertion fails unless A is n x n; X is replaced by
// a new vector of size n.

#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"

namespace vornalgo {

class TLinearSolveTool {
public:
    TLinearSolveTool() = delete;

    /// Gaussian elimination with partial pivoting (first of equal pivots wins). A becomes upper triangular
    /// with its rows exchanged, B follows the row operations. A column without a non-zero pivot is skipped,
    /// so a consistent singular system is solved with every free variable set to 1.0; an inconsistent one
    /// (a zero diagonal element against a non-zero right side) returns False with X solved from the bottom up
    /// to that row and zeros above.
    static bool Gaussian(TFloatVector& X, TFloatMatrix A, TFloatVector B);
    /// Cholesky factorisation for a symmetric positive definite A; only its lower triangle is read. A becomes
    /// the factor L (zeros above the diagonal); B is unchanged. False when a pivot is not positive (X then as
    /// the caller passed it).
    static bool Cholesky(TFloatVector& X, TFloatMatrix A, TFloatVector B);
    /// LDL-transpose factorisation for a symmetric A; only its lower triangle is read. A becomes L strictly
    /// below the diagonal, D on it and zeros above; B is unchanged. False at an exactly zero pivot (X then as
    /// the caller passed it).
    static bool LDLT(TFloatVector& X, TFloatMatrix A, TFloatVector B);
    /// Conjugate gradients for a symmetric positive definite A, from X = 0, until the squared residual is at
    /// most 1e-20, in fewer than 500 iterations; the true residual is recomputed every 50 iterations. False
    /// otherwise or on a breakdown, with X the last iterate. A and B are unchanged.
    static bool ConjugateGradient(TFloatVector& X, TFloatMatrix A, TFloatVector B);
    /// Successive over-relaxation (forward sweeps, factor 1.1) after every row of A and its entry of B are
    /// divided by A's diagonal element, in place. True once 1.1 times the largest residual of a sweep is at
    /// most 1e-10; False after 201 sweeps (X the last sweep) or at a zero diagonal element (before any sweep).
    static bool SSOR(TFloatVector& X, TFloatMatrix A, TFloatVector B);
    /// The weighted minimum-norm solution x = S^2 transpose(A) inverse(A S^2 transpose(A)) b of m equations in
    /// n variables (aMatrix m x n, bValues m entries), S = diag(pScale). When pScale has exactly n entries the
    /// columns of aMatrix are scaled by it in place; with any other size no scaling is done. The normal system
    /// is solved by Gaussian elimination, and again by LDLT when a residual entry reaches 0.1. False when the
    /// normal system is inconsistent; xValues is then unchanged. Shape check: bValues has m entries (checked
    /// before anything changes).
    static bool SolveLeastSquares(TFloatMatrix& aMatrix, const TFloatVector& bValues, TFloatVector& xValues,
                                  const TFloatVector& pScale);
    /// The same without scaling.
    static bool SolveLeastSquares(TFloatMatrix& aMatrix, const TFloatVector& bValues, TFloatVector& xValues);
};

}  // namespace vornalgo
