#pragma once
// TMatrixDCMPTool: factorisations of dense matrices. Every operation is static. "In place" means that the
// matrix argument's element store is overwritten (and with it every copy sharing it).
//
// Compact LU storage (PLU, LUCMP, LUCMPExt): U on and above the diagonal, the multipliers of L strictly below
// it; L's unit diagonal is implied and not stored.

#include <optional>

#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TMatrixDCMPTool {
public:
    TMatrixDCMPTool() = delete;

    /// LU factorisation with partial pivoting (left-looking Doolittle), in place. `perm` receives the
    /// interchange record: for each step k the row exchanged with row k (k itself when none), a sequence of
    /// exchanges applied in order, not a permutation table. The first of equal pivots wins and a zero column
    /// picks row k. Never fails: a zero pivot leaves a zero on U's diagonal and its column's multipliers
    /// undivided. A non-square A is left unchanged and `perm` is emptied (std::nullopt).
    static void PLU(TFloatMatrix& A, std::optional<TList<int>>& perm);
    /// LU factorisation without interchanges, in place, in the dot-product form. False when a pivot's absolute
    /// value is below 1e-16 (A then holds the factors computed so far); a 1 x 1 matrix is accepted whatever its
    /// value. An assertion fails unless A is square.
    static bool LUCMP(TFloatMatrix& A);
    /// The same factorisation in the row-update form: same checks, same factors up to rounding.
    static bool LUCMPExt(TFloatMatrix& A);
    /// `inverseMat` := a new n x n matrix holding the inverse of A's upper triangle (n = rows of A); only that
    /// triangle of A is read. False at an exactly zero diagonal element. Shape check: A square.
    static bool GetInverseofUpperTriMatrix(const TFloatMatrix& A, TFloatMatrix& inverseMat);
    /// Writes the strictly lower part of the inverse of the unit lower triangle of A into `inverseMat`, which
    /// is resized to n x n keeping its contents; A's diagonal is taken as 1 and only its strictly lower part is
    /// read. Nothing else is written, so the strictly lower part of `inverseMat` must be zero on entry (a fresh
    /// matrix, or the result of GetInverseofUpperTriMatrix), and a fresh result keeps 0.0 on its diagonal.
    /// Shape check: A square.
    static void GetInverseofLowerTriIdeMatrix(const TFloatMatrix& A, TFloatMatrix& inverseMat);
    /// Replaces A by its inverse computed from LUCMPExt: inverse(U) * inverse(L). False when the factorisation
    /// fails (A keeps the partial factors) or U has a zero diagonal element (A holds the factors). No row
    /// interchanges: a matrix that needs one (a zero in the top-left corner) fails. An assertion fails unless A
    /// is square.
    static bool GetInverseMatrixByLu(TFloatMatrix& A);
    /// Makes the rows mutually orthogonal in place (modified Gram-Schmidt, no normalisation). Rows whose
    /// squared length is 1e-11 or less (zero rows, rows dependent on earlier ones) take no part as directions.
    static void GetOrthoByGramSchmidt(TFloatMatrix& matrix);
    /// Householder QR of the m x n matrix `initA`: Q (m x m, orthogonal) and R (m x n, upper triangular) with
    /// Q * initA = R, so initA = transpose(Q) * R. R's diagonal carries the sign opposite to the column's
    /// leading entry; the last row's single entry (n >= m) is reflected too. `initA` is not changed.
    static void QRDCMP(const TFloatMatrix& initA, TFloatMatrix& Q, TFloatMatrix& R);
    /// Singular value decomposition by power iteration with deflation: U (m x m), S (Max(m, n) entries) and
    /// V (n x n) with A * V column s = S[s] * U column s. Only the first Min(m, n) entries of S and columns of
    /// U and V are ever filled, in the order the iteration finds them (largest first for well-separated
    /// values). Each value gets at most 100 iterations to move its left vector by less than 1e-12 (squared);
    /// 0.0 with zero vectors stands for a value below 1e-12 and also for one that did not converge (values
    /// close together converge slowly). Start vectors are drawn from TRandom, so the signs of the vectors
    /// follow its seed.
    static void SVDCMP(const TFloatMatrix& A, TFloatMatrix& U, TFloatVector& S, TFloatMatrix& V);
};

}  // namespace vornalgo
