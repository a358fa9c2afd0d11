/*
 * Pins down how TFloatMatrix behaves by building small matrices, applying one or more operations
 * and comparing the result with literal rows. Two rules run through the tests: a plain copy shares
 * its element store, so element writes show in both copies, while a change of shape first gives
 * the changed matrix its own store. Refused calls are checked for the kind of exception, and often
 * for leaving the matrix as it was. Where a test needs an independent matrix it calls Clone,
 * because plain assignment would let in-place operations reach the source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "MatrixBuilders.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/platform/DebugOutput.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectMatrixNear;
using testing::Matrix;

// Reads the two counts separately, which suits shapes such as 3 by 0, where there are no elements
// to compare.
void ExpectShape(const TFloatMatrix& matrix, int rows, int cols) {
    EXPECT_EQ(matrix.GetRowCnt(), rows);
    EXPECT_EQ(matrix.GetColCnt(), cols);
}

TEST(FloatMatrixTest, Construction) {
    ExpectShape(TFloatMatrix(), 0, 0);
    // Without rows the column count is dropped, so 0 by 5 becomes 0 by 0, while 3 by 0 keeps its
    // three rows.
    ExpectShape(TFloatMatrix(0, 5), 0, 0);
    ExpectShape(TFloatMatrix(3, 0), 3, 0);
    // A single size gives the identity, not a matrix of zeros.
    EXPECT_EQ(TFloatMatrix(2), Matrix({{1, 0}, {0, 1}}));
    EXPECT_EQ(TFloatMatrix(2, 3, 1.5), Matrix({{1.5, 1.5, 1.5}, {1.5, 1.5, 1.5}}));
    EXPECT_EQ(TFloatMatrix(TFloatVector{1, 2}, true), Matrix({{1}, {2}}));
    EXPECT_EQ(TFloatMatrix(TFloatVector{1, 2}, false), Matrix({{1, 2}}));
    // Two vectors give their outer product: element (r, c) is first[r] * second[c], so (1, 2) is 2
    // * 5 = 10.
    EXPECT_EQ(TFloatMatrix(TFloatVector{1, 2}, TFloatVector{3, 4, 5}), Matrix({{3, 4, 5}, {6, 8, 10}}));
    // In the last pair each dimension is valid alone, but 70000 * 70000 = 4,900,000,000 elements
    // is more than a 32-bit int can count. The lambda copies the structured bindings into r and c
    // by init capture.
    for (const auto& [rows, cols] : std::vector<std::pair<int, int>>{{-1, 2}, {2, -1}, {70000, 70000}})
        ExpectFailure<EGeometry>([r = rows, c = cols] { TFloatMatrix(r, c); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([] { TFloatMatrix(-1); }, kMatrixSizeError);
}

TEST(FloatMatrixTest, CopiesShareTheStoreUntilAShapeChange) {
    TFloatMatrix a = Matrix({{1, 2}, {3, 4}});
    TFloatMatrix b = a;
    b.SetItem(0, 1, 20);
    EXPECT_EQ(a.GetItem(0, 1), 20);
    a(1, 0) = 30;
    EXPECT_EQ(b(1, 0), 30);
    // Swapping rows rewrites elements without changing the shape, so it goes through the shared
    // store: a held {1, 20}, {30, 4} and now sees them exchanged.
    b.SwapRows(0, 1);
    EXPECT_EQ(a, Matrix({{30, 4}, {1, 20}}));

    // One shape-changing call with the label that SCOPED_TRACE prints. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Change {
        const char* name;
        void (*apply)(TFloatMatrix&);
    };
    // Each call has to really alter the 2 by 2 matrix {30, 4}, {1, 20}. Its row lengths are about
    // 30.27 and 20.02, so a tolerance of 31 removes both rows. Its column lengths are about 30.02
    // and 20.40, so 20.5 removes the second column only.
    const std::vector<Change> changes = {
        {"SetRowCnt", [](TFloatMatrix& m) { m.SetRowCnt(3); }},
        {"SetColCnt", [](TFloatMatrix& m) { m.SetColCnt(1); }},
        {"Resize", [](TFloatMatrix& m) { m.Resize(1, 3); }},
        {"ExpandARow", [](TFloatMatrix& m) { m.ExpandARow(TFloatVector{7, 7}); }},
        {"ExpandAColumn", [](TFloatMatrix& m) { m.ExpandAColumn(TFloatVector{7, 7}); }},
        {"ExceptRows", [](TFloatMatrix& m) { m.ExceptRows(0, 1); }},
        {"ExceptColumns", [](TFloatMatrix& m) { m.ExceptColumns(0, 1); }},
        {"ExceptLastRows", [](TFloatMatrix& m) { m.ExceptLastRows(1); }},
        {"RemoveZeroRows", [](TFloatMatrix& m) { m.RemoveZeroRows(31); }},
        {"RemoveZeroColumns", [](TFloatMatrix& m) { m.RemoveZeroColumns(20.5); }},
        {"FreeData", [](TFloatMatrix& m) { m.FreeData(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Built from literals, so it stays a valid reference even if a change leaked into the
        // store that changed and other share.
        const TFloatMatrix original = Matrix({{30, 4}, {1, 20}});
        // A clone for each entry keeps a intact for the next one, and the copy below makes the
        // store shared at the moment the change is applied.
        TFloatMatrix changed = a.Clone();
        const TFloatMatrix other = changed;
        change.apply(changed);
        EXPECT_EQ(other, original);
        EXPECT_FALSE(changed.SharesStore(other));
        // Some changes leave no element (0, 0) to write, as when RemoveZeroRows drops both rows.
        // Otherwise a write after the change must not reach the other copy either.
        if (changed.GetRowCnt() > 0 && changed.GetColCnt() > 0) {
            changed(0, 0) = -1;
            EXPECT_EQ(other, original);
        }
    }
    TFloatMatrix c = a.Clone();
    c(0, 0) = 0;
    EXPECT_EQ(a(0, 0), 30);
    EXPECT_FALSE((a + c).SharesStore(a));
}

TEST(FloatMatrixTest, IndicesAreChecked) {
    TFloatMatrix a(2, 3);
    EXPECT_THROW((void)a.GetItem(2, 0), ERangeError);
    EXPECT_THROW((void)a.GetItem(0, 3), ERangeError);
    EXPECT_THROW(a.SetItem(-1, 0, 1), ERangeError);
    EXPECT_THROW((void)a(0, -1), ERangeError);
    // Row 0 exists in a 3 by 0 matrix but column 0 does not, so the column index has to be checked
    // as well.
    EXPECT_THROW((void)TFloatMatrix(3, 0)(0, 0), ERangeError);
    // The refused SetItem wrote nothing: all elements are still zero.
    EXPECT_EQ(a, TFloatMatrix(2, 3));
    // The magnitude functions report a bad index as EAssertionFailed, unlike element access, which
    // throws ERangeError.
    EXPECT_THROW((void)a.GetRowMag(2), EAssertionFailed);
    EXPECT_THROW((void)a.GetColumnMag(-1), EAssertionFailed);
}

// Elements keep their row and column through a resize, and new cells are zero. Each step works on
// the result of the one before, so the order matters.
TEST(FloatMatrixTest, ResizeKeepsTheCommonBlock) {
    TFloatMatrix a = Matrix({{1, 2, 3}, {4, 5, 6}});
    a.Resize(3, 2);
    EXPECT_EQ(a, Matrix({{1, 2}, {4, 5}, {0, 0}}));
    a.SetColCnt(3);
    EXPECT_EQ(a, Matrix({{1, 2, 0}, {4, 5, 0}, {0, 0, 0}}));
    a.SetRowCnt(1);
    EXPECT_EQ(a, Matrix({{1, 2, 0}}));
    // With no rows the column count falls to 0 and SetColCnt(4) has no effect. The two rows added
    // afterwards are therefore 2 by 0, not 2 by 4 or 2 by 3.
    a.SetRowCnt(0);
    ExpectShape(a, 0, 0);
    a.SetColCnt(4);
    ExpectShape(a, 0, 0);
    a.SetRowCnt(2);
    ExpectShape(a, 2, 0);
    ExpectFailure<EGeometry>([&] { a.Resize(-1, 2); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { a.SetColCnt(-1); }, kMatrixSizeError);
    // Both refused calls left the shape alone.
    ExpectShape(a, 2, 0);
}

TEST(FloatMatrixTest, RowsColumnsAndBlocks) {
    const TFloatMatrix a = Matrix({{1, 2, 3}, {4, 5, 6}});
    TFloatVector row;
    a.GetRow(1, row);
    EXPECT_EQ(row, (TFloatVector{4, 5, 6}));
    a.GetRow(0, 1, row);
    EXPECT_EQ(row, (TFloatVector{2, 3}));
    // A start column past the end gives an empty vector and no error, whereas a negative start,
    // tested below, raises EAssertionFailed.
    a.GetRow(0, 5, row);
    EXPECT_EQ(row.GetSize(), 0);
    TFloatVector column;
    a.GetColumn(2, column);
    EXPECT_EQ(column, (TFloatVector{3, 6}));
    a.GetColumn(0, 1, column);
    EXPECT_EQ(column, (TFloatVector{4}));
    ExpectFailure<EGeometry>([&] { a.GetRow(2, row); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { a.GetColumn(3, column); }, kMatrixSizeError);
    EXPECT_THROW(a.GetRow(0, -1, row), EAssertionFailed);
    EXPECT_THROW(a.GetColumn(0, -1, column), EAssertionFailed);

    EXPECT_EQ(a.Transpose(), Matrix({{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(a.SubMatrix(0, 1, 2, 2), Matrix({{2, 3}, {5, 6}}));
    // An empty block may start at the corner just past the last element, since 2 + 0 rows and 3 +
    // 0 columns still fit.
    ExpectShape(a.SubMatrix(2, 3, 0, 0), 0, 0);
    // The four numbers are start row, start column, row count and column count. The block {0, 2,
    // 1, 2} fails because it needs columns 2 and 3 while the last column is 2.
    for (const auto& block : std::vector<std::vector<int>>{{-1, 0, 1, 1}, {0, 0, 3, 1}, {0, 2, 1, 2}, {0, 0, -1, 1}})
        ExpectFailure<EGeometry>([&] { (void)a.SubMatrix(block[0], block[1], block[2], block[3]); }, kMatrixSizeError);

    TFloatMatrix b = a.Clone();
    b.SetRow(0, TFloatVector{7, 8, 9});
    // The column is written after the row, so its 0 replaces the 8 just stored at (0, 1).
    b.SetColumn(1, TFloatVector{0, 0});
    EXPECT_EQ(b, Matrix({{7, 0, 9}, {4, 0, 6}}));
    ExpectFailure<EGeometry>([&] { b.SetRow(0, TFloatVector{1}); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { b.SetColumn(3, TFloatVector{1, 2}); }, kMatrixSizeError);
    b.SwapColumns(0, 2);
    EXPECT_EQ(b, Matrix({{9, 0, 7}, {6, 0, 4}}));
    ExpectFailure<EGeometry>([&] { b.SwapRows(0, 2); }, kMatrixSizeError);
    // Row 0 is {9, 0, 7}, giving 81 + 49 = 130; column 0 is {9, 6}, giving 81 + 36 = 117. The sums
    // are exact integers, so the roots can be compared exactly.
    EXPECT_EQ(b.GetRowMag(0), std::sqrt(130.0));
    EXPECT_EQ(b.GetColumnMag(0), std::sqrt(117.0));
}

TEST(FloatMatrixTest, ExpandingRowsAndColumns) {
    TFloatMatrix a;
    // An empty matrix takes its width from the first row added; later rows must match that width.
    a.ExpandARow(TFloatVector{1, 2, 3});
    EXPECT_EQ(a, Matrix({{1, 2, 3}}));
    TFloatMatrix wide(2, 4);
    ExpectFailure<EGeometry>([&] { wide.ExpandARow(TFloatVector{1, 2, 3}); }, kMatrixSizeError);
    EXPECT_EQ(wide, TFloatMatrix(2, 4));

    TFloatMatrix column;
    column.ExpandAColumn(TFloatVector{1, 2});
    EXPECT_EQ(column, Matrix({{1}, {2}}));
    column.ExpandAColumn(TFloatVector{3, 4});
    EXPECT_EQ(column, Matrix({{1, 3}, {2, 4}}));
    ExpectFailure<EGeometry>([&] { column.ExpandAColumn(TFloatVector{1}); }, kMatrixSizeError);

    // The matrix is appended to itself, so the rows being read belong to the object that is
    // growing. Exactly the two original rows must be added, and likewise the two original columns
    // below.
    column.ExpandRows(column);
    EXPECT_EQ(column, Matrix({{1, 3}, {2, 4}, {1, 3}, {2, 4}}));
    column.ExpandColumns(column);
    EXPECT_EQ(column.SubMatrix(0, 2, 4, 2), column.SubMatrix(0, 0, 4, 2));
    ExpectFailure<EGeometry>([&] { column.ExpandRows(TFloatMatrix(1, 3)); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { column.ExpandColumns(TFloatMatrix(3, 1)); }, kMatrixSizeError);
    ExpectShape(column, 4, 4);
}

TEST(FloatMatrixTest, RemovingRowsAndColumns) {
    const TFloatMatrix original = Matrix({{1, 0, 2, 3}, {4, 0, 5, 6}, {7, 0, 8, 9}});
    TFloatMatrix a = original.Clone();
    a.ExceptRows(0, 2);
    EXPECT_EQ(a, Matrix({{7, 0, 8, 9}}));
    a = original.Clone();
    a.ExceptColumns(1, 2);
    EXPECT_EQ(a, Matrix({{1, 3}, {4, 6}, {7, 9}}));
    // Removing all columns keeps the three rows, but removing all rows, as below, gives 0 by 0.
    a.ExceptLastColumns(2);
    ExpectShape(a, 3, 0);
    a = original.Clone();
    a.ExceptLastRows(3);
    ExpectShape(a, 0, 0);
    a = original.Clone();
    // The arguments are start and count: {2, 2} asks for rows 2 and 3 of a matrix whose last row
    // is 2.
    for (const auto& [start, count] : std::vector<std::pair<int, int>>{{-1, 1}, {0, -1}, {2, 2}})
        ExpectFailure<EGeometry>([&, s = start, n = count] { a.ExceptRows(s, n); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { a.ExceptColumns(3, 2); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { a.ExceptLastRows(4); }, kMatrixSizeError);
    EXPECT_THROW(a.ExceptLastColumns(-1), EAssertionFailed);
    EXPECT_EQ(a, original);

    // The middle zero column goes, the others keep their order; a length of exactly Tol goes too.
    a.RemoveZeroColumns(0.0);
    EXPECT_EQ(a, Matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    // The row lengths are 5, 0, 1 and 10, so a tolerance of 5 leaves only the last row.
    TFloatMatrix b = Matrix({{3, 4}, {0, 0}, {0, 1}, {6, 8}});
    b.RemoveZeroRows(5);
    EXPECT_EQ(b, Matrix({{6, 8}}));
    b.RemoveZeroRows(100);
    ExpectShape(b, 0, 0);
    // The column length is the root of 0.5, about 0.71, which is below 1. The column goes and both
    // rows stay.
    TFloatMatrix c = Matrix({{0.5}, {0.5}});
    c.RemoveZeroColumns(1);
    ExpectShape(c, 2, 0);
}

TEST(FloatMatrixTest, ArithmeticAndProducts) {
    const TFloatMatrix a = Matrix({{1, 2}, {3, 4}, {5, 6}});
    const TFloatMatrix b = Matrix({{1, 0, -1}, {2, 1, 0}});
    EXPECT_EQ(a * b, Matrix({{5, 2, -1}, {11, 4, -3}, {17, 6, -5}}));
    // A vector on the right acts as a column and one on the left as a row: {1, 0, -1} * a is {1 -
    // 5, 2 - 6}.
    EXPECT_EQ((a * TFloatVector{1, -1}), (TFloatVector{-1, -1, -1}));
    EXPECT_EQ((TFloatVector{1, 0, -1} * a), (TFloatVector{-4, -4}));
    EXPECT_EQ(a + a, a * 2.0);
    EXPECT_EQ(2.0 * a, a / 0.5);
    EXPECT_EQ(a - a, TFloatMatrix(3, 2));
    EXPECT_EQ(-a, a * -1.0);
    ExpectFailure<EGeometry>([&] { (void)(a * a); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { (void)(a * TFloatVector{1}); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { (void)(TFloatVector{1} * a); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { (void)(a + b); }, kMatrixSizeError);
    EXPECT_THROW((void)(a / 0.0), EAssertionFailed);

    // Element (0, 0) goes 1, 2, 1, -1, -2, -0.5 through the five steps. The clone keeps these
    // in-place calls away from a, which is used again below.
    TFloatMatrix c = a.Clone();
    c.Add(a);
    c.Subtract(b.Transpose());
    c.Negative();
    c.Multiply(2);
    c.Divide(4);
    EXPECT_EQ(c, Matrix({{-0.5, -1}, {-3, -3.5}, {-5.5, -6}}));
    EXPECT_THROW(c.Divide(0), EAssertionFailed);

    EXPECT_EQ(a.AAT(), a * a.Transpose());
    ExpectShape(TFloatMatrix(0, 0).AAT(), 0, 0);
    const TFloatMatrix square = Matrix({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // The upper part keeps the diagonal of the matrix, while the lower part replaces it with ones.
    EXPECT_EQ(square.UpperTriangleMat(), Matrix({{1, 2, 3}, {0, 5, 6}, {0, 0, 9}}));
    EXPECT_EQ(square.LowerTriangleMat(), Matrix({{1, 0, 0}, {4, 1, 0}, {7, 8, 1}}));
    ExpectFailure<EGeometry>([&] { (void)a.UpperTriangleMat(); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { (void)a.LowerTriangleMat(); }, kMatrixSizeError);

    // The tolerance is inclusive here: a difference of exactly 0.5 passes at 0.5. Matrices of
    // different shapes are unequal at any tolerance.
    EXPECT_TRUE(a.Equls(a + TFloatMatrix(3, 2, 0.5), 0.5));
    EXPECT_FALSE(a.Equls(a + TFloatMatrix(3, 2, 0.5), 0.4));
    EXPECT_FALSE(a.Equls(b, 100));
    EXPECT_FALSE(a == a.Transpose().Transpose() * 1.0000001);
}

TEST(FloatMatrixTest, TryReverse) {
    // The zero at (0, 0) cannot serve as a pivot, so this succeeds only if rows or columns are
    // exchanged.
    TFloatMatrix swap = Matrix({{0, 1}, {1, 0}});
    EXPECT_TRUE(swap.TryReverse());
    EXPECT_EQ(swap, Matrix({{0, 1}, {1, 0}}));
    TFloatMatrix general = Matrix({{4, 7}, {2, 6}});
    // Shares the store before the inversion and must keep the old values, so the result may not be
    // written into the shared elements. The determinant is 4 * 6 - 7 * 2 = 10, which gives 6/10,
    // -7/10, -2/10 and 4/10.
    const TFloatMatrix other = general;
    EXPECT_TRUE(general.TryReverse());
    ExpectMatrixNear(general, Matrix({{0.6, -0.7}, {-0.2, 0.4}}), 1e-15);
    EXPECT_EQ(other, Matrix({{4, 7}, {2, 6}}));

    // A singular, a non-square and an all-zero matrix. The loop variable is a copy because the
    // elements of an initializer list are const.
    for (TFloatMatrix refused : {Matrix({{1, 2}, {2, 4}}), TFloatMatrix(2, 3), TFloatMatrix(2, 2)}) {
        const TFloatMatrix before = refused.Clone();
        EXPECT_FALSE(refused.TryReverse());
        EXPECT_EQ(refused, before);
    }
    TFloatMatrix empty;
    EXPECT_TRUE(empty.TryReverse());
    ExpectShape(empty, 0, 0);
}

TEST(FloatMatrixTest, TestShowGoesToTheDebugSink) {
    std::vector<std::string> lines;
    SetDebugSink([&lines](std::string_view text) { lines.emplace_back(text); });
    Matrix({{1, -0.5}}).TestShow("m");
    // The sink refers to the local lines, so it is replaced before that vector goes out of scope.
    SetDebugSink({});
    const std::vector<std::string> expected = {"m", " 1.000000000000000000  -0.500000000000000000 "};
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace vornalgo
