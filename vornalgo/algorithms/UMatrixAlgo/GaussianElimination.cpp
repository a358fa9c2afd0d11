// Gaussian elimination, blocked for the cache. The steps of a panel of columns update only the panel (and b)
// at once and record, for every row, its factor at each step; the columns right of the panel receive those
// steps later, row by row and all steps of the panel together, and the panel's row exchanges last. Every
// element still receives the same subtractions in the same order as in the plain column-by-column elimination,
// so the results are identical to the last bit.

#include "vornalgo/algorithms/UMatrixAlgo/GaussianElimination.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace vornalgo::gaussian_elimination {

namespace {

constexpr int kPanelWidth = 32;

double* Row(const TFloatMatrix& A, int row) { return A.Data() + static_cast<std::ptrdiff_t>(row) * A.GetColCnt(); }

// The row of the largest |A[i][k]| for i from k on, first of equal maxima; -1 when that largest value is 0.
int PivotRow(const TFloatMatrix& A, int n, int k) {
    int pivot = -1;
    double best = 0.0;
    for (int i = k; i < n; ++i) {
        const double size = std::fabs(Row(A, i)[k]);
        if (size > best) {
            best = size;
            pivot = i;
        }
    }
    return pivot;
}

// Columns [from, from + Width) of `row` receive, in step order, the subtraction of rowFactors[s] times
// pivotRows[s] for each of the first `steps` steps whose factor is not 0. The loops over the block are unrolled
// completely, so its accumulators stay in registers.
template <int Width>
void SubtractStepsFromBlock(double* row, const double* const* pivotRows, const double* rowFactors, int steps,
                            int from) {
    double values[Width];
#pragma GCC unroll 16
    for (int t = 0; t < Width; ++t) values[t] = row[from + t];
    for (int s = 0; s < steps; ++s) {
        const double factor = rowFactors[s];
        if (factor == 0.0) continue;
        const double* pivotRow = pivotRows[s] + from;
#pragma GCC unroll 16
        for (int t = 0; t < Width; ++t) values[t] -= factor * pivotRow[t];
    }
#pragma GCC unroll 16
    for (int t = 0; t < Width; ++t) row[from + t] = values[t];
}

// The same for columns [from, to): blocks of 16 columns, then of 4, then single ones.
void SubtractSteps(double* row, const double* const* pivotRows, const double* rowFactors, int steps, int from, int to) {
    int j = from;
    for (; j + 16 <= to; j += 16) SubtractStepsFromBlock<16>(row, pivotRows, rowFactors, steps, j);
    for (; j + 4 <= to; j += 4) SubtractStepsFromBlock<4>(row, pivotRows, rowFactors, steps, j);
    for (; j < to; ++j) SubtractStepsFromBlock<1>(row, pivotRows, rowFactors, steps, j);
}

// The steps of one panel, as the columns right of it have still to receive them. Those columns keep their rows
// where they were when the panel started until Replay: RowAt(q) is the row that will then be at position q.
class TPanelSteps {
public:
    TPanelSteps(int n, int width)
        : FOrder(n), FWidth(width), FRowAt(static_cast<std::size_t>(n)), FPivots(static_cast<std::size_t>(width)),
          FFactors(static_cast<std::size_t>(n) * static_cast<std::size_t>(width)),
          FPivotRows(static_cast<std::size_t>(width)) {}

    void Start(int first) {
        FFirst = first;
        FCount = 0;
        std::iota(FRowAt.begin() + first, FRowAt.end(), first);
        std::fill(FFactors.begin() + static_cast<std::ptrdiff_t>(first) * FWidth, FFactors.end(), 0.0);
    }
    // Step k (the next one) exchanged rows k and `pivot`; -1 for a skipped step.
    void Step(int k, int pivot) {
        FPivots[static_cast<std::size_t>(FCount++)] = pivot;
        if (pivot > k) std::swap(FRowAt[static_cast<std::size_t>(k)], FRowAt[static_cast<std::size_t>(pivot)]);
    }
    // The factor of the row at `position` in the last step.
    void SetFactor(int position, double factor) {
        FFactors[static_cast<std::size_t>(RowAt(position)) * FWidth + (FCount - 1)] = factor;
    }
    // Columns [from, to) of every row from the panel's first position on receive the recorded steps, then the
    // recorded exchanges. Rows are visited in their final order, so a pivot row is complete before it is used.
    void Replay(const TFloatMatrix& A, int from, int to) {
        if (from >= to) return;
        const int last = FFirst + FCount;
        for (int s = 0; s < FCount; ++s) FPivotRows[static_cast<std::size_t>(s)] = Row(A, RowAt(FFirst + s));
        for (int q = FFirst; q < FOrder; ++q)
            SubtractSteps(Row(A, RowAt(q)), FPivotRows.data(), FactorsOf(RowAt(q)), std::min(q, last) - FFirst, from,
                          to);
        for (int s = 0; s < FCount; ++s) {
            const int k = FFirst + s;
            const int pivot = FPivots[static_cast<std::size_t>(s)];
            if (pivot > k) std::swap_ranges(Row(A, k) + from, Row(A, k) + to, Row(A, pivot) + from);
        }
    }

private:
    [[nodiscard]] int RowAt(int position) const { return FRowAt[static_cast<std::size_t>(position)]; }
    [[nodiscard]] const double* FactorsOf(int row) const {
        return FFactors.data() + static_cast<std::ptrdiff_t>(row) * FWidth;
    }

    int FOrder;
    int FWidth;
    int FFirst = 0;
    int FCount = 0;
    std::vector<int> FRowAt;
    std::vector<int> FPivots;
    // FFactors[row * FWidth + s]: the factor of `row` (as placed at Start) at step s.
    std::vector<double> FFactors;
    std::vector<const double*> FPivotRows;
};

}  // namespace

void EliminateWithPartialPivoting(const TFloatMatrix& A, double* b, int n) {
    TPanelSteps panel(n, kPanelWidth);
    for (int panelStart = 0; panelStart < n; panelStart += kPanelWidth) {
        const int panelEnd = std::min(panelStart + kPanelWidth, n);
        panel.Start(panelStart);
        for (int k = panelStart; k < panelEnd; ++k) {
            const int pivot = PivotRow(A, n, k);
            panel.Step(k, pivot);
            if (pivot < 0) continue;
            if (pivot != k) {
                std::swap_ranges(Row(A, k), Row(A, k) + panelEnd, Row(A, pivot));
                std::swap(b[k], b[pivot]);
            }
            const double* pivotRow = Row(A, k);
            for (int i = k + 1; i < n; ++i) {
                double* row = Row(A, i);
                const double factor = row[k] / pivotRow[k];
                panel.SetFactor(i, factor);
                if (factor == 0.0) continue;
                for (int j = k; j < panelEnd; ++j) row[j] -= factor * pivotRow[j];
                b[i] -= factor * b[k];
            }
        }
        panel.Replay(A, panelEnd, n);
    }
}

bool SubstituteBackwards(const TFloatMatrix& A, const double* b, double* x, int n) {
    for (int i = n - 1; i >= 0; --i) {
        const double* row = Row(A, i);
        double s = b[i];
        for (int j = n - 1; j > i; --j) s -= x[j] * row[j];
        if (row[i] != 0.0)
            x[i] = s / row[i];
        else if (s != 0.0)
            return false;
        else
            x[i] = 1.0;
    }
    return true;
}

}  // namespace vornalgo::gaussian_elimination
