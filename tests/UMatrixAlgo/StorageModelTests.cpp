// The storage rules of matrices against a model: random sequences of element writes, copies, clones and shape
// changes on a few matrix handles, each mirrored on a plain array of rows that is shared between copies and
// copied before a shape change while shared.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "MatrixBuilders.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"

namespace vornalgo {
namespace {

using TRows = std::vector<std::vector<double>>;

// Reference for one matrix handle. Copying a TModel copies the pointer, so both copies then refer
// to the same rows, just as matrix copies share a store. The rows must all have the same length,
// since the column count is read from the first one.
struct TModel {
    std::shared_ptr<TRows> rows = std::make_shared<TRows>();

    int RowCount() const { return static_cast<int>(rows->size()); }
    // Without rows there is nowhere to keep a width, which agrees with the matrix rule that zero
    // rows means zero columns.
    int ColCount() const { return rows->empty() ? 0 : static_cast<int>(rows->front().size()); }
    // Before a change of shape (and only then): a private copy when the rows are shared.
    TRows& Own() {
        // A use count above 1 means another handle refers to these rows; that handle keeps the old
        // array and this one continues with the copy.
        if (rows.use_count() > 1) rows = std::make_shared<TRows>(*rows);
        return *rows;
    }
    void Resize(int rowCount, int colCount) {
        // An unchanged size must return before Own, because such a call leaves the sharing in
        // place and later writes still have to reach the other copies.
        if (rowCount == RowCount() && colCount == ColCount()) return;
        TRows& own = Own();
        // Added rows get the new width at once, and the loop below cuts or pads the old ones. From
        // 2 by 3 to 3 by 2, one zero row is added and two rows lose their last value.
        own.resize(static_cast<std::size_t>(rowCount), std::vector<double>(static_cast<std::size_t>(colCount), 0.0));
        for (auto& row : own) row.resize(static_cast<std::size_t>(colCount), 0.0);
    }
};

void ExpectMatches(const TFloatMatrix& matrix, const TModel& model) {
    // The counts are asserted first so that the loops below never index outside either side. A
    // failed ASSERT only leaves this function, so the caller has to look for the failure itself.
    ASSERT_EQ(matrix.GetRowCnt(), model.RowCount());
    ASSERT_EQ(matrix.GetColCnt(), model.ColCount());
    for (int r = 0; r < model.RowCount(); ++r)
        for (int c = 0; c < model.ColCount(); ++c) ASSERT_EQ(matrix(r, c), (*model.rows)[r][c]) << r << ", " << c;
}

TEST(StorageModelTest, RandomOperationSequences) {
    // The fixed seed makes each run draw the same sequence, so a failure can be repeated.
    std::mt19937_64 random(2801);
    // Gives 0 to bound - 1, and 0 when the bound is not positive.
    const auto below = [&random](int bound) { return bound <= 0 ? 0 : static_cast<int>(random() % bound); };
    constexpr int kHandles = 4;
    for (int round = 0; round < testing::Rounds(40, 2000); ++round) {
        // All handles start empty and unshared: the default member initializer gives each model
        // its own array.
        std::vector<TFloatMatrix> matrices(kHandles);
        std::vector<TModel> models(kHandles);
        for (int operation = 0; operation < 60; ++operation) {
            const int h = below(kHandles);
            TFloatMatrix& m = matrices[static_cast<std::size_t>(h)];
            TModel& model = models[static_cast<std::size_t>(h)];
            const int rows = model.RowCount();
            const int cols = model.ColCount();
            switch (below(11)) {
                case 0: {  // a copy shares
                    const int from = below(kHandles);
                    // The source may be the handle itself, so self-assignment is covered too.
                    m = matrices[static_cast<std::size_t>(from)];
                    model = models[static_cast<std::size_t>(from)];
                    break;
                }
                case 1: {  // a clone does not
                    const int from = below(kHandles);
                    m = matrices[static_cast<std::size_t>(from)].Clone();
                    // A new array even when the source is the same handle, which then leaves the
                    // group it shared with.
                    model.rows = std::make_shared<TRows>(*models[static_cast<std::size_t>(from)].rows);
                    break;
                }
                case 2:
                case 3:
                    // Two case labels lead here, so element writes are drawn twice as often as any
                    // other operation.
                    if (rows > 0 && cols > 0) {
                        const int r = below(rows);
                        const int c = below(cols);
                        // Small whole numbers from -3 to 3 make zeros frequent, which gives
                        // RemoveZeroRows something to remove.
                        const double value = static_cast<double>(below(7)) - 3;
                        // The model write below does not go through Own either: every handle that
                        // shares the store must see the new value.
                        m(r, c) = value;
                        (*model.rows)[r][c] = value;
                    }
                    break;
                case 4: {
                    const int newRows = below(5);
                    m.SetRowCnt(newRows);
                    model.Resize(newRows, newRows == 0 ? 0 : cols);
                    break;
                }
                case 5: {
                    const int newRows = below(5);
                    const int newCols = newRows == 0 ? 0 : below(5);
                    m.Resize(newRows, newCols);
                    model.Resize(newRows, newCols);
                    break;
                }
                case 6: {
                    // An empty matrix accepts a row of any width, here 1 to 4; otherwise the row
                    // must match the current width, which may be 0.
                    const int size = rows == 0 ? 1 + below(4) : cols;
                    TFloatVector row(size);
                    for (int c = 0; c < size; ++c) row[c] = static_cast<double>(below(5));
                    m.ExpandARow(row);
                    model.Own().emplace_back(row.Data(), row.Data() + size);
                    break;
                }
                case 7:
                    if (rows > 0) {
                        const int start = below(rows);
                        // The extra 1 lets the count reach the end: with 4 rows and start 1 it is
                        // 0 to 3.
                        const int count = below(rows - start + 1);
                        m.ExceptRows(start, count);
                        // Removing nothing is not a change of shape, so the handle must go on
                        // sharing.
                        if (count > 0) {
                            TRows& own = model.Own();
                            own.erase(own.begin() + start, own.begin() + start + count);
                            if (own.empty()) own.clear();
                        }
                    }
                    break;
                case 8:
                    if (cols > 0) {
                        const int start = below(cols);
                        // All columns may go. The model then keeps its rows as empty vectors, so
                        // three rows become 3 by 0.
                        const int count = below(cols - start + 1);
                        m.ExceptColumns(start, count);
                        if (count > 0)
                            for (auto& row : model.Own()) row.erase(row.begin() + start, row.begin() + start + count);
                    }
                    break;
                case 9: {
                    const double tol = static_cast<double>(below(4));
                    m.RemoveZeroRows(tol);
                    TRows kept;
                    for (const auto& row : *model.rows) {
                        double sum = 0.0;
                        for (const double value : row) sum += value * value;
                        // A row whose length equals the tolerance is dropped: {1, 2, 2} has length
                        // 3 and goes at 3. With tolerance 0 only rows of zeros go.
                        if (std::sqrt(sum) > tol) kept.push_back(row);
                    }
                    // The rows are detached only if at least one was dropped; otherwise the
                    // sharing stays.
                    if (kept.size() < model.rows->size()) model.Own() = kept;
                    break;
                }
                case 10:
                    if (rows > 1) {
                        const int i = below(rows);
                        const int j = below(rows);
                        m.SwapRows(i, j);
                        // Row order is content, not shape, so the swap is made in the shared array
                        // and appears in all copies.
                        std::swap((*model.rows)[i], (*model.rows)[j]);
                    }
                    break;
            }
            // All handles are compared after each operation, not just the one used. A write that
            // misses a sharing copy, or a shape change that leaks into one, shows up in another
            // handle.
            for (int k = 0; k < kHandles; ++k)
                ExpectMatches(matrices[static_cast<std::size_t>(k)], models[static_cast<std::size_t>(k)]);
            // Stops at the first mismatch, since later operations would only add failures that
            // follow from it.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace vornalgo
