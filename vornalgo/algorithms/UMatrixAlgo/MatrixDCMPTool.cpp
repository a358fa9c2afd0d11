/*
 * Factorises dense matrices and builds inverses and orthogonal bases from the factors, working
 * mostly in place through raw row pointers. The LU routines pack both factors into one matrix,
 * with the unit diagonal of L implied. Inversion depends on a fixed order: factor A, write the
 * inverse of U into a new matrix, fill in the inverse of L below its diagonal, then multiply the
 * two. QR applies reflections to a copy of its input, and the singular value routine finds one
 * pair of vectors at a time, keeping it orthogonal to the pairs found before.
 */
#include "vornalgo/algorithms/UMatrixAlgo/MatrixDCMPTool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vornalgo/platform/Random.h"

namespace vornalgo {

namespace {

// Pivots of the interchange-free factorisations below this magnitude fail.
constexpr double kPivotTol = 1e-16;
// Rows of at most this squared length are no directions for Gram-Schmidt.
constexpr double kGramSchmidtTol = 1e-11;
// Singular values: the convergence bound on the squared change of the left vector, the smallest value (and
// start-vector length) that counts, and the iterations each value gets.
constexpr double kSvdTol = 1e-12;
constexpr int kSvdIterations = 100;

// Row-major view of a square or rectangular matrix for the inner loops; indices are the caller's to keep.
class TRows {
public:
    // The data pointer and column count are captured once, so a view must be made after its matrix
    // has been resized or assigned, not before.
    explicit TRows(const TFloatMatrix& matrix) : FData(matrix.Data()), FCols(matrix.GetColCnt()) {}
    double* operator[](int row) const { return FData + static_cast<std::ptrdiff_t>(row) * FCols; }

private:
    double* FData;
    int FCols;
};

// The shared body of LUCMP and LUCMPExt; they differ only in how row k of U is reduced.
template <typename ReduceURow>
bool FactorWithoutInterchanges(TFloatMatrix& A, ReduceURow reduceURow) {
    VORNALGO_ASSERT(A.GetRowCnt() == A.GetColCnt());
    const int n = A.GetRowCnt();
    const TRows a(A);
    if (n >= 2) {
        for (int i = 1; i < n; ++i) {
            if (std::fabs(a[0][0]) < kPivotTol) return false;
            a[i][0] = a[i][0] / a[0][0];
        }
    }
    // A single element is its own U, so no pivot is tested for it here; GetInverseofUpperTriMatrix
    // still rejects an exact zero.
    if (n <= 1) return true;
    // Row k of U must be finished before column k of L, which divides by a[k][k]. Rows (2, 1) and
    // (4, 5) give L10 = 4 / 2 = 2 and U11 = 5 - 2 * 1 = 3. A failure leaves A partly factored.
    for (int k = 1; k < n; ++k) {
        reduceURow(a, n, k);
        if (std::fabs(a[k][k]) < kPivotTol) return false;
        for (int i = k + 1; i < n; ++i) {
            double sum = 0.0;
            for (int t = 0; t < k; ++t) sum += a[i][t] * a[t][k];
            a[i][k] = (a[i][k] - sum) / a[k][k];
        }
    }
    return true;
}

// v := v - dot(direction, v) * direction.
void RemoveProjection(TFloatVector& v, const TFloatVector& direction) {
    VORNALGO_ASSERT(v.GetSize() == direction.GetSize());
    // This removes the whole component only if direction has unit length; a zero direction leaves
    // v unchanged.
    const double d = direction * v;
    for (int i = 0; i < v.GetSize(); ++i) v.Data()[i] -= d * direction.Data()[i];
}

TFloatVector RandomUnitVector(int size) {
    TFloatVector u(size);
    do {
        for (int i = 0; i < size; ++i) u.Data()[i] = TRandom::NextDouble();
    } while (u.Mag() <= kSvdTol);
    u.Divide(u.Mag());
    return u;
}

}  // namespace

void TMatrixDCMPTool::PLU(TFloatMatrix& A, std::optional<TList<int>>& perm) {
    if (A.GetRowCnt() != A.GetColCnt()) {
        perm.reset();
        return;
    }
    const int n = A.GetRowCnt();
    const TRows a(A);
    perm.emplace();
    perm->SetCapacity(n);
    for (int k = 0; k < n; ++k) {
        for (int i = k; i < n; ++i) {
            double s = a[i][k];
            for (int j = 0; j < k; ++j) s -= a[i][j] * a[j][k];
            a[i][k] = s;
        }
        int pivot = k;
        // Starting below 0 lets a column of zeros choose row k itself, so no exchange takes place.
        double best = -1.0;
        for (int i = k; i < n; ++i) {
            if (std::fabs(a[i][k]) > best) {
                best = std::fabs(a[i][k]);
                pivot = i;
            }
        }
        // Entry k is the row exchanged with row k at this step, so perm is a list of exchanges to
        // apply in order and not a final row order. Rows (2, 1) and (4, 6) give perm (1, 1), L10 =
        // 0.5, U = (4, 6) over -2.
        perm->Add(pivot);
        if (pivot != k) std::swap_ranges(a[k], a[k] + n, a[pivot]);
        // When the largest candidate is 0, everything below it is 0 as well and can stay as the
        // factors. The caller gets no failure signal, only a zero on the diagonal of U.
        if (std::fabs(a[k][k]) != 0.0)
            for (int i = k + 1; i < n; ++i) a[i][k] /= a[k][k];
        for (int j = k + 1; j < n; ++j) {
            double s = a[k][j];
            for (int t = 0; t < k; ++t) s -= a[k][t] * a[t][j];
            a[k][j] = s;
        }
    }
}

bool TMatrixDCMPTool::LUCMP(TFloatMatrix& A) {
    return FactorWithoutInterchanges(A, [](const TRows& a, int n, int k) {
        for (int j = k; j < n; ++j) {
            double sum = 0.0;
            for (int t = 0; t < k; ++t) sum += a[k][t] * a[t][j];
            a[k][j] -= sum;
        }
    });
}

bool TMatrixDCMPTool::LUCMPExt(TFloatMatrix& A) {
    return FactorWithoutInterchanges(A, [](const TRows& a, int n, int k) {
        for (int t = 0; t < k; ++t) {
            // Column t lies left of k and is not written by the inner loop. Working along whole
            // rows subtracts each product separately, while LUCMP sums them first, so the two may
            // round differently.
            const double l = a[k][t];
            for (int j = k; j < n; ++j) a[k][j] -= l * a[t][j];
        }
    });
}

bool TMatrixDCMPTool::GetInverseofUpperTriMatrix(const TFloatMatrix& A, TFloatMatrix& inverseMat) {
    CheckMatrixSize(A.GetRowCnt() == A.GetColCnt());
    const int n = A.GetRowCnt();
    // The target is replaced before A is read, so the two must be different objects. Only elements
    // of A on and above the diagonal are used, which lets a packed LU matrix be passed directly.
    inverseMat = TFloatMatrix(n, n);
    const TRows a(A);
    const TRows inverse(inverseMat);
    for (int j = 0; j < n; ++j) {
        if (a[j][j] == 0.0) return false;
        inverse[j][j] = 1.0 / a[j][j];
        for (int i = j - 1; i >= 0; --i) {
            if (a[i][i] == 0.0) return false;
            double sum = 0.0;
            for (int k = i + 1; k <= j; ++k) sum += a[i][k] * inverse[k][j];
            inverse[i][j] = -sum / a[i][i];
        }
    }
    return true;
}

void TMatrixDCMPTool::GetInverseofLowerTriIdeMatrix(const TFloatMatrix& A, TFloatMatrix& inverseMat) {
    CheckMatrixSize(A.GetRowCnt() == A.GetColCnt());
    const int n = A.GetRowCnt();
    inverseMat.Resize(n, n);
    const TRows a(A);
    const TRows inverse(inverseMat);
    for (int j = 0; j < n; ++j) {
        for (int i = j + 1; i < n; ++i) {
            // The unit diagonal contributes a[i][j] itself. The result is subtracted from what the
            // target holds, so its part below the diagonal must be zero on entry. For L10 = 2, L20
            // = 3 and L21 = 4, the inverse has -2 at (1, 0) and -(3 + 4 * -2) = 5 at (2, 0).
            double s = a[i][j];
            for (int k = j + 1; k < i; ++k) s += a[i][k] * inverse[k][j];
            inverse[i][j] -= s;
        }
    }
}

bool TMatrixDCMPTool::GetInverseMatrixByLu(TFloatMatrix& A) {
    // The factorisation overwrites A, so after either failure A holds factors and not its former
    // elements.
    if (!LUCMPExt(A)) return false;
    TFloatMatrix combined;
    if (!GetInverseofUpperTriMatrix(A, combined)) return false;
    // combined: inverse(U) on and above the diagonal, the strictly lower part of inverse(L) below it.
    GetInverseofLowerTriIdeMatrix(A, combined);
    const int n = A.GetRowCnt();
    TFloatMatrix product(n, n);
    const TRows m(combined);
    const TRows r(product);
    for (int i = 0; i < n; ++i) {
        for (int j = i; j < n; ++j) {
            const double u = m[i][j];
            for (int k = 0; k < j; ++k) r[i][k] += u * m[j][k];
            // Adds the implied 1 on the diagonal of inverse(L), whose place in combined is taken
            // by inverse(U).
            r[i][j] += u;
        }
    }
    A = product;
    return true;
}

void TMatrixDCMPTool::GetOrthoByGramSchmidt(TFloatMatrix& matrix) {
    const int rows = matrix.GetRowCnt();
    const int cols = matrix.GetColCnt();
    const TRows a(matrix);
    std::vector<double> squaredLength(static_cast<std::size_t>(rows), 0.0);
    const auto dot = [cols](const double* x, const double* y) {
        double sum = 0.0;
        for (int c = 0; c < cols; ++c) sum += x[c] * y[c];
        return sum;
    };
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < i; ++j) {
            // A row that is nearly zero after its own projections would make the division blow up.
            // Rows are not normalised: (1, 1) and (1, 0) become (1, 1) and (0.5, -0.5).
            if (!(squaredLength[j] > kGramSchmidtTol)) continue;
            const double factor = dot(a[j], a[i]) / squaredLength[j];
            for (int c = 0; c < cols; ++c) a[i][c] -= factor * a[j][c];
        }
        squaredLength[i] = dot(a[i], a[i]);
    }
}

void TMatrixDCMPTool::QRDCMP(const TFloatMatrix& initA, TFloatMatrix& Q, TFloatMatrix& R) {
    const int m = initA.GetRowCnt();
    const int n = initA.GetColCnt();
    Q = TFloatMatrix(m);
    R = initA.Clone();
    const TRows q(Q);
    const TRows r(R);
    // Applies the reflection whose vector is r[k..m-1][k] to column j of `target`.
    const auto reflect = [&](const TRows& target, int k, int j, double beta) {
        double s = 0.0;
        for (int i = k; i < m; ++i) s += r[i][k] * target[i][j];
        if (beta != 0.0) s /= beta;
        for (int i = k; i < m; ++i) target[i][j] -= r[i][k] * s;
    };
    for (int k = 0; k < n; ++k) {
        double scale = 0.0;
        for (int i = k; i < m; ++i) scale += std::fabs(r[i][k]);
        // Also ends the work for k >= m in a wide matrix, where the sum is empty.
        if (scale == 0.0) continue;
        double sigma = 0.0;
        for (int i = k; i < m; ++i) {
            r[i][k] /= scale;
            sigma += r[i][k] * r[i][k];
        }
        const double sign = r[k][k] < 0 ? -1.0 : 1.0;
        // The sign opposite to r[k][k] makes the subtraction below add magnitudes, which avoids
        // cancellation. For the column (3, 4), scale = 7, alpha = -5/7 and the diagonal of R
        // becomes -5.
        const double alpha = -std::sqrt(sigma) * sign;
        r[k][k] -= alpha;
        const double beta = -alpha * r[k][k];
        for (int j = k + 1; j < n; ++j) reflect(r, k, j, beta);
        // Q receives the same reflections from the left as R, so R = Q * initA and initA =
        // transpose(Q) * R. Column k may be overwritten only after this loop, because reflect
        // reads its vector from there.
        for (int j = 0; j < m; ++j) reflect(q, k, j, beta);
        r[k][k] = alpha * scale;
        for (int i = k + 1; i < m; ++i) r[i][k] = 0.0;
    }
}

void TMatrixDCMPTool::SVDCMP(const TFloatMatrix& A, TFloatMatrix& U, TFloatVector& S, TFloatMatrix& V) {
    const int m = A.GetRowCnt();
    const int n = A.GetColCnt();
    U = TFloatMatrix(m, m);
    V = TFloatMatrix(n, n);
    S = TFloatVector(std::max(m, n));
    std::vector<TFloatVector> leftVectors;
    std::vector<TFloatVector> rightVectors;
    for (int s = 0; s < std::min(m, n); ++s) {
        TFloatVector u = RandomUnitVector(m);
        TFloatVector keptV(n);
        double change = 1.0;
        double mag = 0.0;
        for (int iteration = 0; change >= kSvdTol && iteration < kSvdIterations; ++iteration) {
            TFloatVector v = u * A;
            mag = v.Mag();
            if (mag < kSvdTol) break;
            v.Divide(mag);
            // Without these projections the iteration would drift back to a singular vector that
            // has already been found.
            for (const TFloatVector& earlier : rightVectors) RemoveProjection(v, earlier);
            v.Normalize();
            TFloatVector w = A * v;
            mag = w.Mag();
            if (mag < kSvdTol) break;
            w.Divide(mag);
            for (const TFloatVector& earlier : leftVectors) RemoveProjection(w, earlier);
            w.Normalize();
            change = (w - u).MagSqr();
            u = w;
            keptV = v;
        }
        // A value counts once its left vector has settled, in the last allowed iteration too.
        const bool converged = mag >= kSvdTol && change < kSvdTol;
        if (converged) {
            S.SetItem(s, mag);
            U.SetColumn(s, u);
            V.SetColumn(s, keptV);
        } else {
            // Zero vectors keep the lists aligned with s and remove nothing in later projections,
            // whereas an unsettled vector would distort the values that follow.
            u = TFloatVector(m);
            keptV = TFloatVector(n);
        }
        leftVectors.push_back(u);
        rightVectors.push_back(keptV);
    }
}

}  // namespace vornalgo
