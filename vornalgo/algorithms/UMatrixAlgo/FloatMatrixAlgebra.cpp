// Arithmetic, products, the Gauss-Jordan inverse and the determinant of TFloatMatrix.

#include <algorithm>
#include <cmath>
#include <optional>

#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/MatrixDCMPTool.h"
#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo {

namespace {

// Both dimensions have to agree, not just the element count: a 2x3 and a 3x2 matrix hold six
// elements each but do not match.
bool SameShape(const TFloatMatrix& a, const TFloatMatrix& b) {
    return a.GetRowCnt() == b.GetRowCnt() && a.GetColCnt() == b.GetColCnt();
}

int ElementsOf(const TFloatMatrix& matrix) { return matrix.GetRowCnt() * matrix.GetColCnt(); }

// A new matrix of `matrix`'s shape whose every element is `operation` of the element at the same place.
template <typename Operation>
TFloatMatrix Mapped(const TFloatMatrix& matrix, Operation operation) {
    // The result has storage of its own, so the operators built on this leave their operand
    // unchanged.
    TFloatMatrix result(matrix.GetRowCnt(), matrix.GetColCnt());
    for (int i = 0; i < ElementsOf(matrix); ++i) result.Data()[i] = operation(matrix.Data()[i]);
    return result;
}

// Every element of `target` := `operation` of it and the element of `other` at the same place.
template <typename Operation>
void CombineInto(const TFloatMatrix& target, const TFloatMatrix& other, Operation operation) {
    // The check comes before the first write, so a mismatch leaves the target untouched. Passing
    // the same matrix twice works, because both values at an index are read before that index is
    // written; subtracting a matrix from itself gives zeros.
    CheckMatrixSize(SameShape(target, other));
    double* values = target.Data();
    const double* others = other.Data();
    for (int i = 0; i < ElementsOf(target); ++i) values[i] = operation(values[i], others[i]);
}

// Shared by Divide and operator/, which multiply by this one quotient. The result can therefore
// differ in the last bit from dividing each element directly.
double Reciprocal(double divisor) {
    VORNALGO_ASSERT(divisor != 0.0);
    return 1.0 / divisor;
}

}  // namespace

void TFloatMatrix::Add(const TFloatMatrix& matrix) {
    CombineInto(*this, matrix, [](double a, double b) { return a + b; });
}

void TFloatMatrix::Subtract(const TFloatMatrix& matrix) {
    CombineInto(*this, matrix, [](double a, double b) { return a - b; });
}

void TFloatMatrix::Multiply(double factor) {
    for (int i = 0; i < ElementsOf(*this); ++i) Data()[i] *= factor;
}

void TFloatMatrix::Divide(double divisor) { Multiply(Reciprocal(divisor)); }

void TFloatMatrix::Negative() {
    for (int i = 0; i < ElementsOf(*this); ++i) Data()[i] = -Data()[i];
}

TFloatMatrix TFloatMatrix::UpperTriangleMat() const {
    CheckMatrixSize(FRows == FCols);
    TFloatMatrix result(FRows, FCols);
    // Row r is copied from its diagonal element onwards, and the places to its left keep the
    // result's initial value. For [[5,6],[7,8]] the rows copied are 5,6 and 8.
    for (int r = 0; r < FRows; ++r) std::copy(RowData(r) + r, RowData(r) + FCols, result.RowData(r) + r);
    return result;
}

TFloatMatrix TFloatMatrix::LowerTriangleMat() const {
    CheckMatrixSize(FRows == FCols);
    // This constructor gives the identity, as in TryReverse, so the diagonal stays 1 and this
    // matrix's own diagonal is not copied. Row r contributes just its first r elements:
    // [[5,6],[7,8]] gives [[1,0],[7,1]].
    TFloatMatrix result(FRows);
    for (int r = 0; r < FRows; ++r) std::copy_n(RowData(r), r, result.RowData(r));
    return result;
}

// Computes this matrix times its transpose. The product is symmetric, so the first pass sums the
// diagonal and the part above it, and the second mirrors that part. For [[1,2],[3,4]] the sums are
// 5, 11 and 25, and 11 is then copied below the diagonal.
TFloatMatrix TFloatMatrix::AAT() const {
    TFloatMatrix result(FRows, FRows);
    for (int i = 0; i < FRows; ++i) {
        double* target = result.RowData(i);
        for (int k = 0; k < FCols; ++k) {
            const double a = RowData(i)[k];
            target[i] += a * a;
            for (int j = i + 1; j < FRows; ++j) target[j] += a * RowData(j)[k];
        }
    }
    for (int i = 0; i < FRows; ++i)
        for (int j = 0; j < i; ++j) result.RowData(i)[j] = result.RowData(j)[i];
    return result;
}

// Gauss-Jordan elimination with row pivoting on n rows of 2n elements: as the left half is reduced
// to a diagonal, the right half turns into the inverse. For [[0,2],[4,0]] the rows are swapped
// first, then divided by 4 and 2, which gives [[0,0.25],[0.5,0]].
bool TFloatMatrix::TryReverse() {
    if (FRows != FCols) return false;
    const int n = FRows;
    const int width = 2 * n;
    // W = [this | I], worked on apart from this matrix, which changes only on success.
    TFloatMatrix work(*this);
    work.ExpandColumns(TFloatMatrix(n));
    const auto row = [&work, width](int r) { return work.Data() + static_cast<std::ptrdiff_t>(r) * width; };
    for (int i = 0; i < n; ++i) {
        int pivot = i;
        double best = 0.0;
        for (int r = i; r < n; ++r) {
            if (std::fabs(row(r)[i]) > best) {
                best = std::fabs(row(r)[i]);
                pivot = r;
            }
        }
        // The largest candidate in the column is exactly zero, so no row can serve as pivot and
        // the matrix is singular. The test has no tolerance: a tiny nonzero pivot is accepted.
        if (row(pivot)[i] == 0.0) return false;
        if (pivot != i) std::swap_ranges(row(i), row(i) + width, row(pivot));
        const double* pivotRow = row(i);
        // Rows above the pivot are reduced as well as those below, so no back substitution is
        // needed.
        for (int r = 0; r < n; ++r) {
            if (r == i) continue;
            double* target = row(r);
            const double factor = target[i] / pivotRow[i];
            // Starting at i + 1 leaves old values in column i of the other rows. Later steps read
            // only columns further right and each row's own diagonal, and the left half is dropped
            // at the end, so those leftovers have no effect.
            for (int k = i + 1; k < width; ++k) target[k] -= factor * pivotRow[k];
        }
    }
    for (int i = 0; i < n; ++i) {
        double* target = row(i);
        // Kept in a local because the loop overwrites target[i] when k reaches i. Reading the
        // element afresh each time would divide the right half by 1 from then on.
        const double diagonal = target[i];
        for (int k = 0; k < width; ++k) target[k] /= diagonal;
    }
    *this = work.SubMatrix(0, n, n, n);
    return true;
}

double TFloatMatrix::Determinant() const {
    CheckMatrixSize(FRows == FCols);
    // Without this return the empty product below would give 1.0 for an empty matrix.
    if (FRows == 0) return 0.0;
    if (FRows == 1) return Data()[0];
    // PLU works in place on its argument, so it gets a deep copy and this matrix keeps its
    // elements.
    TFloatMatrix factors = Clone();
    std::optional<TList<int>> interchanges;
    TMatrixDCMPTool::PLU(factors, interchanges);
    double result = 1.0;
    for (int i = 0; i < FRows; ++i) result *= factors.RowData(i)[i];
    // Each entry that differs from its own index counts as one row swap and flips the sign. With a
    // diagonal of 4 and 2 and interchanges 1, 1, only k = 0 flips, giving -8.
    for (int k = 0; k < FRows; ++k)
        if ((*interchanges)[k] != k) result = -result;
    return result;
}

bool TFloatMatrix::Equls(const TFloatMatrix& matrix, double tol) const {
    // Matrices of different shape are simply unequal here, whereas Add and Subtract throw for
    // them.
    if (!SameShape(*this, matrix)) return false;
    for (int i = 0; i < ElementsOf(*this); ++i)
        if (!fEqual(Data()[i], matrix.Data()[i], tol)) return false;
    return true;
}

bool operator==(const TFloatMatrix& a, const TFloatMatrix& b) {
    if (!SameShape(a, b)) return false;
    for (int i = 0; i < ElementsOf(a); ++i)
        if (a.Data()[i] != b.Data()[i]) return false;
    return true;
}

TFloatMatrix operator+(const TFloatMatrix& a, const TFloatMatrix& b) {
    CheckMatrixSize(SameShape(a, b));
    // Add writes in place, so it must work on a clone; a plain copy could share its store with the
    // operand.
    TFloatMatrix result = a.Clone();
    result.Add(b);
    return result;
}

TFloatMatrix operator-(const TFloatMatrix& a, const TFloatMatrix& b) {
    CheckMatrixSize(SameShape(a, b));
    TFloatMatrix result = a.Clone();
    result.Subtract(b);
    return result;
}

TFloatMatrix operator*(const TFloatMatrix& a, const TFloatMatrix& b) {
    CheckMatrixSize(a.GetColCnt() == b.GetRowCnt());
    TFloatMatrix result(a.GetRowCnt(), b.GetColCnt());
    const int inner = a.GetColCnt();
    const int cols = b.GetColCnt();
    // The i, k, j order adds multiples of whole rows of b to one result row, so the inner loop
    // runs over contiguous elements. It accumulates with +=, so it relies on the result starting
    // at zero.
    for (int i = 0; i < a.GetRowCnt(); ++i) {
        double* target = result.Data() + static_cast<std::ptrdiff_t>(i) * cols;
        for (int k = 0; k < inner; ++k) {
            const double factor = a.Data()[static_cast<std::ptrdiff_t>(i) * inner + k];
            const double* source = b.Data() + static_cast<std::ptrdiff_t>(k) * cols;
            for (int j = 0; j < cols; ++j) target[j] += factor * source[j];
        }
    }
    return result;
}

TFloatVector operator*(const TFloatMatrix& matrix, const TFloatVector& vector) {
    CheckMatrixSize(matrix.GetColCnt() == vector.GetSize());
    TFloatVector result(matrix.GetRowCnt());
    const int cols = matrix.GetColCnt();
    for (int i = 0; i < matrix.GetRowCnt(); ++i) {
        const double* row = matrix.Data() + static_cast<std::ptrdiff_t>(i) * cols;
        double sum = 0.0;
        for (int j = 0; j < cols; ++j) sum += row[j] * vector.Data()[j];
        result.Data()[i] = sum;
    }
    return result;
}

TFloatVector operator*(const TFloatVector& vector, const TFloatMatrix& matrix) {
    CheckMatrixSize(vector.GetSize() == matrix.GetRowCnt());
    TFloatVector result(matrix.GetColCnt());
    const int cols = matrix.GetColCnt();
    // Adds each matrix row, scaled by its vector element, to the result, so the row-major storage
    // is read in order. For (1,2) and [[1,2],[3,4]] the result goes from (1,2) to (7,10).
    for (int i = 0; i < matrix.GetRowCnt(); ++i) {
        const double factor = vector.Data()[i];
        const double* row = matrix.Data() + static_cast<std::ptrdiff_t>(i) * cols;
        for (int j = 0; j < cols; ++j) result.Data()[j] += factor * row[j];
    }
    return result;
}

TFloatMatrix operator*(const TFloatMatrix& matrix, double factor) {
    return Mapped(matrix, [factor](double x) { return x * factor; });
}

TFloatMatrix operator*(double factor, const TFloatMatrix& matrix) { return matrix * factor; }

TFloatMatrix operator/(const TFloatMatrix& matrix, double divisor) { return matrix * Reciprocal(divisor); }

TFloatMatrix operator-(const TFloatMatrix& matrix) {
    return Mapped(matrix, [](double x) { return -x; });
}

}  // namespace vornalgo
