#pragma once
// The two halves of TLinearSolveTool::Gaussian. Module-private.

#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"

namespace vornalgo::gaussian_elimination {

/// For each column k of the n x n matrix A: the row p from k on with the largest |A[p][k]| (the first of equal
/// maxima) is exchanged with row k (all columns, and b); then for every row i below it f = A[i][k] / A[k][k],
/// and, when f is not 0, f times row k is subtracted from row i (columns k on, so column k keeps the rounding
/// residue) and f * b[k] from b[i]. A column whose largest value is 0 is skipped.
void EliminateWithPartialPivoting(const TFloatMatrix& A, double* b, int n);

/// x from the bottom up on the upper triangle of A. A zero diagonal element takes x[i] = 1 when its right side
/// is exactly 0 (a free variable) and returns False otherwise (an inconsistent system), with x solved below.
bool SubstituteBackwards(const TFloatMatrix& A, const double* b, double* x, int n);

}  // namespace vornalgo::gaussian_elimination
