// Construction, element access and shape editing of TFloatMatrix.

#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vornalgo {

namespace {

// rows * cols as an element count; shapes beyond the store's index range are refused like negative ones.
int ElementCount(int rows, int cols) {
    // Negative sizes go first, so the 64-bit product below is of two non-negative ints and cannot
    // overflow: 50000 x 50000 gives 2500000000, which is above INT_MAX and is refused instead of
    // wrapping.
    CheckMatrixSize(rows >= 0 && cols >= 0);
    const std::int64_t count = static_cast<std::int64_t>(rows) * cols;
    CheckMatrixSize(count <= INT_MAX);
    return static_cast<int>(count);
}

// Reads values `stride` apart, so one loop serves a row (stride 1) and a column of the row-major
// store (stride FCols): column 1 of a 2 x 3 matrix is at offsets 1 and 4.
double SquaredLength(const double* values, int count, int stride) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double value = values[static_cast<std::ptrdiff_t>(i) * stride];
        sum += value * value;
    }
    return sum;
}

}  // namespace

TFloatMatrix::TFloatMatrix(int rows, int cols) : TFloatMatrix(rows, cols, 0.0) {}

TFloatMatrix::TFloatMatrix(int n) : TFloatMatrix(n, n, 0.0) {
    for (int i = 0; i < n; ++i) RowData(i)[i] = 1.0;
}

// The shape check runs while FData is initialised and sees `cols` as passed, so 0 x -1 is refused
// although 0 rows would set FCols to 0 anyway.
TFloatMatrix::TFloatMatrix(int rows, int cols, double value)
    : FRows(rows), FCols(rows == 0 ? 0 : cols), FData(ElementCount(rows, cols), value) {}

// An empty vector gives a 1 x 0 matrix as a row but the 0 x 0 matrix as a column, since 0 rows
// force 0 columns.
TFloatMatrix::TFloatMatrix(const TFloatVector& vector, bool asColumn)
    : TFloatMatrix(asColumn ? vector.GetSize() : 1, asColumn ? 1 : vector.GetSize()) {
    std::copy_n(vector.Data(), vector.GetSize(), Data());
}

TFloatMatrix::TFloatMatrix(const TFloatVector& v1, const TFloatVector& v2)
    : TFloatMatrix(v1.GetSize(), v2.GetSize()) {
    for (int i = 0; i < FRows; ++i)
        for (int j = 0; j < FCols; ++j) RowData(i)[j] = v1.Data()[i] * v2.Data()[j];
}

int TFloatMatrix::Checked(int row, int col) const {
    if (row < 0 || row >= FRows || col < 0 || col >= FCols)
        throw ERangeError("Matrix index out of bounds (" + std::to_string(row) + ", " + std::to_string(col) +
                          "), shape " + std::to_string(FRows) + " x " + std::to_string(FCols));
    // For indices in range the offset stays below rows * cols, which the shape checks hold within
    // INT_MAX. In a 3 x 4 matrix (1, 2) gives 1 * 4 + 2 = 6.
    return row * FCols + col;
}

template <typename Fill>
void TFloatMatrix::Rebuild(int rows, int cols, Fill fill) {
    if (rows == 0) cols = 0;
    std::vector<double> values(static_cast<std::size_t>(ElementCount(rows, cols)));
    // `fill` still reads the old store and shape through RowData, because the members change only
    // after it returns; updating any of them earlier would make it read wrong offsets. `values`
    // starts as 0.0, so cells that `fill` leaves out, as in a growing Resize, are zeros.
    fill(values.data(), cols);
    FData.Assign(std::move(values));
    FRows = rows;
    FCols = cols;
}

void TFloatMatrix::Resize(int rows, int cols) {
    // Called for its checks alone: the SetLength path below multiplies rows by cols as int and
    // relies on the product fitting.
    ElementCount(rows, cols);
    if (rows == 0) cols = 0;
    if (rows == FRows && cols == FCols) return;
    if (cols == FCols) {
        // Rows are appended or cut at the end of the row-major store: in place when it is not shared.
        FData.SetLength(rows * cols);
        FRows = rows;
        return;
    }
    // A new column count moves every row after the first: from 2 x 3 to 3 x 2, element (1, 0) goes
    // from offset 3 to 2. Two rows of two elements are copied and the third row stays 0.0.
    const int keptRows = std::min(rows, FRows);
    const int keptCols = std::min(cols, FCols);
    Rebuild(rows, cols, [&](double* target, int width) {
        for (int r = 0; r < keptRows; ++r)
            std::copy_n(RowData(r), keptCols, target + static_cast<std::ptrdiff_t>(r) * width);
    });
}

void TFloatMatrix::SetRowCnt(int rows) { Resize(rows, FCols); }

void TFloatMatrix::SetColCnt(int cols) {
    CheckMatrixSize(cols >= 0);
    Resize(FRows, cols);
}

TFloatMatrix TFloatMatrix::Clone() const {
    TFloatMatrix copy;
    copy.FRows = FRows;
    copy.FCols = FCols;
    copy.FData = FData.Clone();
    return copy;
}

TFloatMatrix TFloatMatrix::Transpose() const {
    // A matrix with rows of 0 columns loses its row count here: 3 x 0 becomes 0 x 0.
    TFloatMatrix result(FCols, FRows);
    for (int r = 0; r < FRows; ++r)
        for (int c = 0; c < FCols; ++c) result.RowData(c)[r] = RowData(r)[c];
    return result;
}

TFloatMatrix TFloatMatrix::SubMatrix(int rowStart, int colStart, int rowCount, int colCount) const {
    // The counts are compared with a difference because rowStart + rowCount could overflow for
    // large arguments.
    CheckMatrixSize(rowStart >= 0 && colStart >= 0 && rowCount >= 0 && colCount >= 0 &&
                    rowCount <= FRows - rowStart && colCount <= FCols - colStart);
    TFloatMatrix result(rowCount, colCount);
    for (int r = 0; r < result.FRows; ++r)
        std::copy_n(RowData(rowStart + r) + colStart, result.FCols, result.RowData(r));
    return result;
}

void TFloatMatrix::GetRow(int index, TFloatVector& vector) const { GetRow(index, 0, vector); }

void TFloatMatrix::GetRow(int index, int firstCol, TFloatVector& vector) const {
    CheckMatrixSize(index >= 0 && index < FRows);
    VORNALGO_ASSERT(firstCol >= 0);
    const int count = std::max(FCols - firstCol, 0);
    // The start is clamped to the row's end, so the pointer stays within the store when firstCol
    // lies beyond it: with 4 columns and firstCol = 6 the span is empty and begins at offset 4 of
    // the row.
    const double* first = RowData(index) + std::min(firstCol, FCols);
    vector = TFloatVector(std::span<const double>(first, static_cast<std::size_t>(count)));
}

void TFloatMatrix::GetColumn(int index, TFloatVector& vector) const { GetColumn(index, 0, vector); }

void TFloatMatrix::GetColumn(int index, int firstRow, TFloatVector& vector) const {
    CheckMatrixSize(index >= 0 && index < FCols);
    VORNALGO_ASSERT(firstRow >= 0);
    TFloatVector column(std::max(FRows - firstRow, 0));
    for (int r = firstRow; r < FRows; ++r) column.Data()[r - firstRow] = RowData(r)[index];
    vector = column;
}

void TFloatMatrix::SetRow(int index, const TFloatVector& vector) {
    CheckMatrixSize(index >= 0 && index < FRows);
    CheckMatrixSize(vector.GetSize() == FCols);
    std::copy_n(vector.Data(), FCols, RowData(index));
}

void TFloatMatrix::SetColumn(int index, const TFloatVector& vector) {
    CheckMatrixSize(index >= 0 && index < FCols);
    CheckMatrixSize(vector.GetSize() == FRows);
    for (int r = 0; r < FRows; ++r) RowData(r)[index] = vector.Data()[r];
}

double TFloatMatrix::GetRowMag(int index) const {
    VORNALGO_ASSERT(index >= 0 && index < FRows);
    return std::sqrt(SquaredLength(RowData(index), FCols, 1));
}

double TFloatMatrix::GetColumnMag(int index) const {
    VORNALGO_ASSERT(index >= 0 && index < FCols);
    return std::sqrt(SquaredLength(Data() + index, FRows, FCols));
}

void TFloatMatrix::SwapRows(int i, int j) {
    CheckMatrixSize(i >= 0 && i < FRows && j >= 0 && j < FRows);
    // swap_ranges needs ranges that do not overlap, so a row is not swapped with itself.
    if (i != j) std::swap_ranges(RowData(i), RowData(i) + FCols, RowData(j));
}

void TFloatMatrix::SwapColumns(int i, int j) {
    CheckMatrixSize(i >= 0 && i < FCols && j >= 0 && j < FCols);
    if (i == j) return;
    for (int r = 0; r < FRows; ++r) std::swap(RowData(r)[i], RowData(r)[j]);
}

void TFloatMatrix::ExpandARow(const TFloatVector& vector) {
    if (FRows == 0) {
        *this = TFloatMatrix(vector, false);
        return;
    }
    CheckMatrixSize(vector.GetSize() == FCols);
    ExpandRows(TFloatMatrix(vector, false));
}

void TFloatMatrix::ExpandAColumn(const TFloatVector& vector) {
    if (FRows == 0) {
        *this = TFloatMatrix(vector, true);
        return;
    }
    CheckMatrixSize(vector.GetSize() == FRows);
    ExpandColumns(TFloatMatrix(vector, true));
}

void TFloatMatrix::ExpandRows(const TFloatMatrix& matrix) {
    // The second condition keeps oldRows + added from overflowing; ElementCount then bounds the
    // element total. Both come before SetLength, so a refused call leaves the matrix as it was.
    CheckMatrixSize(matrix.FCols == FCols && matrix.FRows <= INT_MAX - FRows);
    const int oldRows = FRows;
    const int added = matrix.FRows;
    if (added == 0) return;
    ElementCount(oldRows + added, FCols);
    // Grown first: a shared store detaches, and `matrix` (even this very matrix) keeps its first rows.
    FData.SetLength((oldRows + added) * FCols);
    FRows = oldRows + added;
    // `added` was read before FRows grew, which matters when a matrix is appended to itself: with
    // 2 rows, rows 0 and 1 are copied to rows 2 and 3.
    std::copy_n(matrix.Data(), added * FCols, RowData(oldRows));
}

void TFloatMatrix::ExpandColumns(const TFloatMatrix& matrix) {
    CheckMatrixSize(matrix.FRows == FRows && matrix.FCols <= INT_MAX - FCols);
    const int oldCols = FCols;
    const int added = matrix.FCols;
    if (added == 0) return;
    // The new store is filled before it replaces the old one, so `matrix` may be this very matrix.
    Rebuild(FRows, oldCols + added, [&](double* target, int width) {
        for (int r = 0; r < FRows; ++r) {
            std::copy_n(RowData(r), oldCols, target + static_cast<std::ptrdiff_t>(r) * width);
            std::copy_n(matrix.Data() + static_cast<std::ptrdiff_t>(r) * added, added,
                        target + static_cast<std::ptrdiff_t>(r) * width + oldCols);
        }
    });
}

// Compacts the rows towards the top, then cuts the tail. `kept` must be strictly ascending: then
// kept[k] >= k, and no row is overwritten before it is read. For {0, 2, 3}, row 2 goes to 1, then
// row 3 to 2. Without the Detach, copies sharing the store would see their rows move.
void TFloatMatrix::KeepRows(const std::vector<int>& kept) {
    FData.Detach();
    for (int k = 0; k < static_cast<int>(kept.size()); ++k)
        if (kept[k] != k) std::copy_n(RowData(kept[k]), FCols, RowData(k));
    Resize(static_cast<int>(kept.size()), FCols);
}

void TFloatMatrix::KeepColumns(const std::vector<int>& kept) {
    const int width = static_cast<int>(kept.size());
    // Needs no Detach, unlike KeepRows: the elements go into a new store and the old one is only
    // read.
    Rebuild(FRows, width, [&](double* target, int) {
        for (int r = 0; r < FRows; ++r)
            for (int k = 0; k < width; ++k) target[static_cast<std::ptrdiff_t>(r) * width + k] = RowData(r)[kept[k]];
    });
}

namespace {

// The indices come out ascending, as KeepRows requires: count 5, start 1 and removed 2 give {0, 3,
// 4}. Callers have checked that the removed range lies within `count`.
std::vector<int> IndicesOutside(int count, int start, int removed) {
    std::vector<int> kept;
    kept.reserve(static_cast<std::size_t>(count - removed));
    for (int i = 0; i < count; ++i)
        if (i < start || i >= start + removed) kept.push_back(i);
    return kept;
}

}  // namespace

void TFloatMatrix::ExceptRows(int start, int count) {
    CheckMatrixSize(start >= 0 && count >= 0 && count <= FRows - start);
    // Removing nothing skips the detach too, so the matrix goes on sharing its store.
    if (count > 0) KeepRows(IndicesOutside(FRows, start, count));
}

void TFloatMatrix::ExceptColumns(int start, int count) {
    CheckMatrixSize(start >= 0 && count >= 0 && count <= FCols - start);
    if (count > 0) KeepColumns(IndicesOutside(FCols, start, count));
}

void TFloatMatrix::ExceptLastRows(int k) {
    VORNALGO_ASSERT(k >= 0);
    // Keeps the start passed on from being negative; 5 rows and k = 2 remove rows 3 and 4.
    CheckMatrixSize(k <= FRows);
    ExceptRows(FRows - k, k);
}

void TFloatMatrix::ExceptLastColumns(int k) {
    VORNALGO_ASSERT(k >= 0);
    CheckMatrixSize(k <= FCols);
    ExceptColumns(FCols - k, k);
}

void TFloatMatrix::RemoveZeroRows(double tol) {
    std::vector<int> kept;
    // A row is kept only if its length compares greater than `tol`, so a length equal to it goes,
    // and so does a row holding a NaN, whose comparison is false.
    for (int r = 0; r < FRows; ++r)
        if (GetRowMag(r) > tol) kept.push_back(r);
    if (static_cast<int>(kept.size()) < FRows) KeepRows(kept);
}

void TFloatMatrix::RemoveZeroColumns(double tol) {
    std::vector<int> kept;
    for (int c = 0; c < FCols; ++c)
        if (GetColumnMag(c) > tol) kept.push_back(c);
    // With no column to drop the store is neither rebuilt nor detached.
    if (static_cast<int>(kept.size()) < FCols) KeepColumns(kept);
}

}  // namespace vornalgo
