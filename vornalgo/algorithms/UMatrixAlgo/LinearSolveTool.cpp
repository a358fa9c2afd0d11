/*
 * Solves dense systems by elimination with row exchanges, by two triangular factorisations for
 * symmetric matrices, or by two iterations that start from zero and stop at a residual bound. The
 * direct solvers work inside the element store of A, so the matrix turns into its factors, and
 * SSOR rescales both A and B. The least-squares routine builds on this: it forms a normal matrix,
 * hands clones to Gaussian because the matrix is needed again for the residual check, tries LDLT
 * when the check fails, and maps the result back to the variables.
 */
#include "vornalgo/algorithms/UMatrixAlgo/LinearSolveTool.h"

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/UMatrixAlgo/GaussianElimination.h"

namespace vornalgo {

namespace {

constexpr int kCgIterations = 500;
constexpr int kCgResidualRefresh = 50;
// On the squared residual norm, compared in extended precision.
constexpr long double kCgTol = 1e-20L;
constexpr double kSorFactor = 1.1;
constexpr double kSorTol = 1e-10;
constexpr int kSorSweeps = 201;
// A residual entry of the normal system at least this large calls for the LDLT solution.
constexpr long double kNormalResidualTol = 0.1L;

// The order of the square system A x = B; an assertion fails unless A is n x n for the n entries of B.
int SquareOrder(const TFloatMatrix& A, const TFloatVector& B) {
    const int n = B.GetSize();
    VORNALGO_ASSERT(A.GetRowCnt() == n && A.GetColCnt() == n);
    return n;
}

// The pointer is writable although A is const, and the in-place solvers depend on that. Element
// (i, j) lies at i * columns + j.
double* Row(const TFloatMatrix& A, int row) { return A.Data() + static_cast<std::ptrdiff_t>(row) * A.GetColCnt(); }

// A count of 0 gives 0, which Cholesky needs at step 0, when there are no earlier columns.
double Dot(const double* x, const double* y, int count) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += x[i] * y[i];
    return sum;
}

// The residual B - A X into r.
void Residual(const TFloatMatrix& A, const TFloatVector& B, const TFloatVector& X, TFloatVector& r) {
    const int n = B.GetSize();
    for (int i = 0; i < n; ++i) r.Data()[i] = B.Data()[i] - Dot(Row(A, i), X.Data(), n);
}

}  // namespace

bool TLinearSolveTool::Gaussian(TFloatVector& X, TFloatMatrix A, TFloatVector B) {
    const int n = SquareOrder(A, B);
    X = TFloatVector(n);
    gaussian_elimination::EliminateWithPartialPivoting(A, B.Data(), n);
    return gaussian_elimination::SubstituteBackwards(A, B.Data(), X.Data(), n);
}

bool TLinearSolveTool::Cholesky(TFloatVector& X, TFloatMatrix A, TFloatVector B) {
    const int n = SquareOrder(A, B);
    for (int i = 0; i < n; ++i) {
        double* rowI = Row(A, i);
        // Clamping at 0 turns a negative pivot into 0, so the test below catches both cases and
        // sqrt gets no negative number. Rows (4, 2) and (2, 5) give L00 = 2, L10 = 2 / 2 = 1 and
        // L11 = sqrt(5 - 1) = 2.
        rowI[i] = std::sqrt(std::max(rowI[i] - Dot(rowI, rowI, i), 0.0));
        if (rowI[i] == 0.0) return false;
        for (int j = i + 1; j < n; ++j) {
            double* rowJ = Row(A, j);
            rowJ[i] = (rowJ[i] - Dot(rowJ, rowI, i)) / rowI[i];
        }
        for (int r = 0; r < i; ++r) Row(A, r)[i] = 0.0;
    }
    // Both substitutions overwrite x, so it must be a clone of B. The first solves L y = B
    // downwards, the second transpose(L) x = y upwards, reading L by columns. With the factor
    // above and B = (8, 8), y = (4, 2) and x = (1.5, 1).
    X = B.Clone();
    double* x = X.Data();
    for (int i = 0; i < n; ++i) {
        const double* row = Row(A, i);
        for (int k = 0; k < i; ++k) x[i] -= x[k] * row[k];
        x[i] = x[i] / row[i];
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int k = i + 1; k < n; ++k) x[i] -= x[k] * Row(A, k)[i];
        if (Row(A, i)[i] == 0.0) return false;
        x[i] = x[i] / Row(A, i)[i];
    }
    return true;
}

bool TLinearSolveTool::LDLT(TFloatVector& X, TFloatMatrix A, TFloatVector B) {
    const int n = SquareOrder(A, B);
    for (int i = 0; i < n; ++i) {
        double* rowI = Row(A, i);
        // No root is taken here, so negative pivots are accepted. Rows (4, 2) and (2, 5) give D0 =
        // 4, L10 = 0.5 and D1 = 5 - 0.5 * 0.5 * 4 = 4.
        double pivot = rowI[i];
        for (int k = 0; k < i; ++k) pivot -= rowI[k] * rowI[k] * Row(A, k)[k];
        rowI[i] = pivot;
        if (pivot == 0.0) return false;
        for (int j = i + 1; j < n; ++j) {
            double* rowJ = Row(A, j);
            double s = rowJ[i];
            for (int k = 0; k < i; ++k) s -= rowJ[k] * rowI[k] * Row(A, k)[k];
            rowJ[i] = s / pivot;
        }
        for (int r = 0; r < i; ++r) Row(A, r)[i] = 0.0;
    }
    X = B.Clone();
    double* x = X.Data();
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < i; ++k) x[i] -= x[k] * Row(A, i)[k];
    for (int i = 0; i < n; ++i) {
        if (Row(A, i)[i] == 0.0) return false;
        x[i] = x[i] / Row(A, i)[i];
    }
    for (int i = n - 1; i >= 0; --i)
        for (int k = i + 1; k < n; ++k) x[i] -= x[k] * Row(A, k)[i];
    return true;
}

bool TLinearSolveTool::ConjugateGradient(TFloatVector& X, TFloatMatrix A, TFloatVector B) {
    const int n = SquareOrder(A, B);
    X = TFloatVector(n);
    TFloatVector r(n);
    Residual(A, B, X, r);
    // The preconditioner is the identity, so z is r itself.
    TFloatVector p = r.Clone();
    TFloatVector q(n);
    double rz = r * r;
    int iteration = 0;
    while (iteration < kCgIterations && static_cast<long double>(rz) > kCgTol) {
        for (int i = 0; i < n; ++i) q.Data()[i] = Dot(Row(A, i), p.Data(), n);
        const double pq = p * q;
        if (pq == 0.0) return false;
        const double alpha = rz / pq;
        for (int i = 0; i < n; ++i) X.Data()[i] += alpha * p.Data()[i];
        // Iterations 0, 50, 100 and so on pay for another product with A to drop the rounding
        // error that the cheaper update in the other branch accumulates.
        if (iteration % kCgResidualRefresh == 0)
            Residual(A, B, X, r);
        else
            for (int i = 0; i < n; ++i) r.Data()[i] -= alpha * q.Data()[i];
        const double previous = rz;
        rz = r * r;
        if (previous == 0.0) return false;
        const double beta = rz / previous;
        for (int i = 0; i < n; ++i) p.Data()[i] = r.Data()[i] + beta * p.Data()[i];
        ++iteration;
    }
    // A bound first met in the 500th iteration leaves the counter at 500 and still counts as
    // failure.
    return iteration < kCgIterations;
}

bool TLinearSolveTool::SSOR(TFloatVector& X, TFloatMatrix A, TFloatVector B) {
    const int n = SquareOrder(A, B);
    X = TFloatVector(n);
    for (int i = 0; i < n; ++i) {
        double* row = Row(A, i);
        if (row[i] == 0.0) return false;
        // Taken before the loop below overwrites row[i]. With the diagonal scaled to 1, the
        // residual of row i is the change in x[i] that would satisfy that equation.
        const double scale = 1.0 / row[i];
        B.Data()[i] *= scale;
        for (int j = 0; j < n; ++j) row[j] *= scale;
    }
    double* x = X.Data();
    for (int sweep = 0; sweep < kSorSweeps; ++sweep) {
        double largest = 0.0;
        for (int i = 0; i < n; ++i) {
            // x already holds this sweep's values for the rows before i, so the rows must be
            // visited one after another.
            const double residual = B.Data()[i] - Dot(Row(A, i), x, n);
            largest = std::max(largest, std::fabs(residual));
            x[i] += kSorFactor * residual;
        }
        if (kSorFactor * largest <= kSorTol) return true;
    }
    return false;
}

bool TLinearSolveTool::SolveLeastSquares(TFloatMatrix& aMatrix, const TFloatVector& bValues, TFloatVector& xValues,
                                         const TFloatVector& pScale) {
    const int m = aMatrix.GetRowCnt();
    const int n = aMatrix.GetColCnt();
    CheckMatrixSize(bValues.GetSize() == m);
    const bool scaled = pScale.GetSize() == n;
    if (scaled)
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j) Row(aMatrix, i)[j] *= pScale.Data()[j];
    const TFloatMatrix normal = aMatrix.AAT();
    TFloatVector y;
    if (!Gaussian(y, normal.Clone(), bValues.Clone())) return false;
    const TFloatVector residual = normal * y - bValues;
    const bool inaccurate = std::any_of(residual.Data(), residual.Data() + m, [](double entry) {
        return static_cast<long double>(std::fabs(entry)) >= kNormalResidualTol;
    });
    if (inaccurate) {
        const TFloatVector kept = y.Clone();
        if (!LDLT(y, normal.Clone(), bValues.Clone())) y = kept;
    }
    TFloatVector x(n);
    for (int i = 0; i < m; ++i) {
        const double* row = Row(aMatrix, i);
        for (int j = 0; j < n; ++j) {
            // When scaled, row[j] already carries one factor pScale[j], and the second one here
            // completes S^2. For A = (1, 1), b = 2 and pScale = (1, 2), the scaled row is (1, 2),
            // the normal matrix is 5, y = 0.4 and x = (0.4, 1.6), which sums to 2.
            if (scaled)
                x.Data()[j] += row[j] * y.Data()[i] * pScale.Data()[j];
            else
                x.Data()[j] += row[j] * y.Data()[i];
        }
    }
    xValues = x;
    return true;
}

bool TLinearSolveTool::SolveLeastSquares(TFloatMatrix& aMatrix, const TFloatVector& bValues, TFloatVector& xValues) {
    return SolveLeastSquares(aMatrix, bValues, xValues, TFloatVector());
}

}  // namespace vornalgo
