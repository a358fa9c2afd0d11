#pragma once
// TFloatMatrix: a dense matrix of Doubles, row-major and 0-based, with the storage rules of TFloatVector:
// - a copy shares the element store, so an element written through one copy shows in every other;
// - a change of shape (SetRowCnt, SetColCnt, Resize, FreeData, the Expand..., Except... and RemoveZero...
//   operations) first gives the matrix a private store when the store is shared, so the other copies keep their
//   shape and elements; grown elements are 0.0, kept ones keep their values;
// - Clone is an independent deep copy, and the operators always return new storage.
// The elements lie in one contiguous row-major store. A matrix with 0 rows has 0 columns; a matrix may have
// rows of 0 columns. In place below means that the matrix's own store is written, and with it every copy
// that shares it. Shape failures throw EGeometry with kMatrixSizeError before anything changes; an index out
// of range throws ERangeError.

#include <filesystem>
#include <string>
#include <vector>

#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"

namespace vornalgo {

class TFloatMatrix {
public:
    /// The 0 x 0 matrix.
    TFloatMatrix() = default;
    /// rows x cols, all 0.0. Shape check: rows >= 0 and cols >= 0.
    TFloatMatrix(int rows, int cols);
    /// The n x n identity. Shape check: n >= 0.
    explicit TFloatMatrix(int n);
    /// rows x cols, all `value`. Shape check: rows >= 0 and cols >= 0.
    TFloatMatrix(int rows, int cols, double value);
    /// `vector` as one column (size x 1) when `asColumn`, else as one row (1 x size).
    TFloatMatrix(const TFloatVector& vector, bool asColumn);
    /// The outer product: size(v1) x size(v2), element (i, j) = v1[i] * v2[j].
    TFloatMatrix(const TFloatVector& v1, const TFloatVector& v2);

    [[nodiscard]] int GetRowCnt() const { return FRows; }
    [[nodiscard]] int GetColCnt() const { return FCols; }
    /// Changes one dimension and keeps the other; growing adds 0.0. Shape check: not negative.
    void SetRowCnt(int rows);
    void SetColCnt(int cols);
    /// rows x cols, keeping the elements of the common block; growing adds 0.0. Shape check: not negative.
    void Resize(int rows, int cols);
    /// 0 x 0.
    void FreeData() { Resize(0, 0); }

    /// Element (row, col); ERangeError unless both indices are in range.
    [[nodiscard]] double GetItem(int row, int col) const { return FData.Data()[Checked(row, col)]; }
    /// Writes element (row, col) in place; ERangeError unless both indices are in range.
    void SetItem(int row, int col, double value) { FData.Data()[Checked(row, col)] = value; }
    /// Element (row, col) for reading and writing in place; ERangeError unless both indices are in range.
    [[nodiscard]] double& operator()(int row, int col) const { return FData.Data()[Checked(row, col)]; }
    /// The elements, row-major and contiguous (element (r, c) at r * GetColCnt() + c), for loops that keep
    /// their indices in range themselves; null when there are none. Valid until the shape changes.
    [[nodiscard]] double* Data() const { return FData.Data(); }
    /// True when both matrices write into one store.
    [[nodiscard]] bool SharesStore(const TFloatMatrix& other) const { return FData.SharesWith(other.FData); }

    [[nodiscard]] TFloatMatrix Clone() const;
    /// A new cols x rows matrix.
    [[nodiscard]] TFloatMatrix Transpose() const;
    /// A new matrix of the block of `rowCount` x `colCount` elements from (rowStart, colStart).
    /// Shape check: all four >= 0 and the block inside the matrix.
    [[nodiscard]] TFloatMatrix SubMatrix(int rowStart, int colStart, int rowCount, int colCount) const;

    /// `vector` := a new copy of row `index`. Shape check: 0 <= index < GetRowCnt.
    void GetRow(int index, TFloatVector& vector) const;
    /// `vector` := a new copy of row `index` from column `firstCol` on (size Max(cols - firstCol, 0)).
    /// Shape check: 0 <= index < GetRowCnt; an assertion fails when firstCol < 0.
    void GetRow(int index, int firstCol, TFloatVector& vector) const;
    /// `vector` := a new copy of column `index`. Shape check: 0 <= index < GetColCnt.
    void GetColumn(int index, TFloatVector& vector) const;
    /// `vector` := a new copy of column `index` from row `firstRow` on (size Max(rows - firstRow, 0)).
    /// Shape check: 0 <= index < GetColCnt; an assertion fails when firstRow < 0.
    void GetColumn(int index, int firstRow, TFloatVector& vector) const;
    /// In place: row `index` := `vector`. Shape check: 0 <= index < GetRowCnt, then size = GetColCnt.
    void SetRow(int index, const TFloatVector& vector);
    /// In place: column `index` := `vector`. Shape check: 0 <= index < GetColCnt, then size = GetRowCnt.
    void SetColumn(int index, const TFloatVector& vector);
    /// The Euclidean length of a row or column; an assertion fails unless the index is in range.
    [[nodiscard]] double GetRowMag(int index) const;
    [[nodiscard]] double GetColumnMag(int index) const;
    /// In place: exchanges two rows or columns (nothing when i = j). Shape check: both indices in range.
    void SwapRows(int i, int j);
    void SwapColumns(int i, int j);

    /// Appends `vector` as a new last row; a matrix with 0 rows becomes the 1 x size row matrix.
    /// Shape check (a matrix with rows): size = GetColCnt.
    void ExpandARow(const TFloatVector& vector);
    /// Appends `vector` as a new last column; a matrix with 0 rows becomes the size x 1 column matrix.
    /// Shape check (a matrix with rows): size = GetRowCnt.
    void ExpandAColumn(const TFloatVector& vector);
    /// Appends the rows of `matrix` below. Shape check: equal column counts (a 0 x 0 matrix has 0 columns).
    void ExpandRows(const TFloatMatrix& matrix);
    /// Appends the columns of `matrix` on the right. Shape check: equal row counts.
    void ExpandColumns(const TFloatMatrix& matrix);
    /// Removes `count` rows or columns from `start`; the later ones move up or left. The matrix detaches first,
    /// so copies that shared its store keep their elements. Shape check: start >= 0, count >= 0 and
    /// start + count <= the row or column count.
    void ExceptRows(int start, int count);
    void ExceptColumns(int start, int count);
    /// Removes the last k rows or columns. Shape check: k <= the count; an assertion fails when k < 0.
    void ExceptLastRows(int k);
    void ExceptLastColumns(int k);
    /// Removes every row or column whose Euclidean length is not greater than `tol`; the others keep their
    /// order. An all-small matrix ends with 0 rows (0 x 0), or with rows of 0 columns. Detaches first.
    void RemoveZeroRows(double tol);
    void RemoveZeroColumns(double tol);

    /// In place: elementwise sum or difference. Shape check: equal shapes.
    void Add(const TFloatMatrix& matrix);
    void Subtract(const TFloatMatrix& matrix);
    /// In place: every element times `factor`.
    void Multiply(double factor);
    /// In place: every element times 1 / divisor; an assertion fails when divisor = 0.
    void Divide(double divisor);
    /// In place: every element negated.
    void Negative();

    /// A new n x n matrix of the elements on and above the diagonal, 0.0 below. Shape check: square.
    [[nodiscard]] TFloatMatrix UpperTriangleMat() const;
    /// A new n x n unit lower triangle: the elements below the diagonal, 1.0 on it, 0.0 above.
    /// Shape check: square.
    [[nodiscard]] TFloatMatrix LowerTriangleMat() const;
    /// A new rows x rows matrix M * transpose(M), computed on the upper triangle and mirrored, so it is
    /// exactly symmetric.
    [[nodiscard]] TFloatMatrix AAT() const;
    /// Replaces the matrix by its inverse (Gauss-Jordan with partial pivoting, first of equal pivots wins).
    /// False for a matrix that is not square or meets an exactly zero pivot; the matrix is then unchanged.
    /// There is no tolerance: a nearly singular matrix gives a large inverse.
    bool TryReverse();
    /// The determinant from the interchanging LU factorisation (TMatrixDCMPTool::PLU) of a clone; 0.0 for
    /// the 0 x 0 matrix. Shape check: square.
    [[nodiscard]] double Determinant() const;
    /// True when the shapes are equal and every |a - b| <= tol (fEqual).
    [[nodiscard]] bool Equls(const TFloatMatrix& matrix, double tol) const;

    /// Writes the matrix as text: a line "rows cols", then one line for each row holding each element in the
    /// 23-character form " 1.50000000000000E+0000" followed by a blank; lines end in CR LF and '.' is the
    /// decimal separator whatever the locale. 15 significant digits are written, so a read back agrees to about
    /// 1e-15 relative, not bit for bit. A file that cannot be written throws EInOutError.
    void SaveToFile(const std::filesystem::path& fileName) const;
    /// Reads what SaveToFile writes (LF line ends are accepted as well as CR LF). The matrix changes only after
    /// the whole file has been read and agrees with its header. A missing file, a malformed number or a file
    /// that ends before the header's counts are met throws EInOutError; a wrong separator (not a blank between
    /// the numbers, more numbers on a line than columns) fails an assertion. On any failure the matrix is as
    /// it was.
    void LoadFromFile(const std::filesystem::path& fileName);
    /// Diagnostic text through OutputDebugStr (discarded unless the host installed a sink): the title, then one
    /// line of " %20.18f " for each element of each row.
    void TestShow(const std::string& title) const;

    /// True when the shapes are equal and every pair of elements is exactly equal.
    friend bool operator==(const TFloatMatrix& a, const TFloatMatrix& b);
    /// New matrices: elementwise sum or difference. Shape check: equal shapes.
    friend TFloatMatrix operator+(const TFloatMatrix& a, const TFloatMatrix& b);
    friend TFloatMatrix operator-(const TFloatMatrix& a, const TFloatMatrix& b);
    /// A new rows(a) x cols(b) product. Shape check: cols(a) = rows(b).
    friend TFloatMatrix operator*(const TFloatMatrix& a, const TFloatMatrix& b);
    /// A new vector of size rows(matrix): matrix * vector. Shape check: cols(matrix) = size(vector).
    friend TFloatVector operator*(const TFloatMatrix& matrix, const TFloatVector& vector);
    /// A new vector of size cols(matrix): transpose(vector) * matrix. Shape check: size(vector) = rows(matrix).
    friend TFloatVector operator*(const TFloatVector& vector, const TFloatMatrix& matrix);
    /// New matrices: every element times `factor`.
    friend TFloatMatrix operator*(const TFloatMatrix& matrix, double factor);
    friend TFloatMatrix operator*(double factor, const TFloatMatrix& matrix);
    /// A new matrix: every element times 1 / divisor; an assertion fails when divisor = 0.
    friend TFloatMatrix operator/(const TFloatMatrix& matrix, double divisor);
    /// A new matrix: every element negated.
    friend TFloatMatrix operator-(const TFloatMatrix& matrix);

private:
    [[nodiscard]] int Checked(int row, int col) const;
    [[nodiscard]] double* RowData(int row) const { return FData.Data() + static_cast<std::ptrdiff_t>(row) * FCols; }
    // Gives the matrix the shape rows x cols in a private store built by `fill` (which writes every element);
    // used where the new layout cannot be reached in place.
    template <typename Fill>
    void Rebuild(int rows, int cols, Fill fill);
    // Keeps the rows or columns whose indices are listed, in that order.
    void KeepRows(const std::vector<int>& kept);
    void KeepColumns(const std::vector<int>& kept);

    int FRows = 0;
    int FCols = 0;
    TMFloatDynArray FData;
};

}  // namespace vornalgo
