/*
 * Solves a linear program on a dense tableau with the reduced costs in row 0, the right-hand sides
 * in column 0 and the objective value at their corner. The constructor drives everything: Solve
 * calls Dispatch up to four times, which builds the tableau, picks the primal or dual simplex by
 * the signs it finds and reads the answer out with FillSolution. The pivot steps share FSMA and
 * FBasicVev, which names the basic column of each row, and both have to change together.
 */
#include "vornalgo/algorithms/UDualSimplex/SimplexAndDualMethod.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

double Time0 = 0.0;
double Time1 = 0.0;
double Time2 = 0.0;
int SMCnt = 0;
int DSMCnt = 0;
std::int64_t AllTime = 0;
int MaxBranchAndBoundNodes = 100000;

namespace {

constexpr double kZeroTol = 1e-10;   // input cleaning and tie-breaks
constexpr double kSignTol = 1e-6;    // feasibility and pivot signs
// M is the largest tableau entry plus this margin, times the scale: a largest entry of 40 gives
// 50, then 50,000, then 50 million and at last 50 billion.
constexpr double kBoundMargin = 10.0;
constexpr double kBoundGrowth = 1000.0;
constexpr int kBoundAttempts = 4;

// Adds the whole milliseconds between construction and destruction to a statistics counter.
class TStopwatch {
public:
    explicit TStopwatch(double& total) : FTotal(total), FStart(std::chrono::steady_clock::now()) {}
    ~TStopwatch() {
        const auto elapsed = std::chrono::steady_clock::now() - FStart;
        // The cast truncates, so a run shorter than a millisecond adds 0.
        FTotal += static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    TStopwatch(const TStopwatch&) = delete;
    TStopwatch& operator=(const TStopwatch&) = delete;

private:
    double& FTotal;
    std::chrono::steady_clock::time_point FStart;
};

double Cleaned(double value) { return std::fabs(value) <= kZeroTol ? 0.0 : value; }

// A NaN or infinite coefficient makes every pivot through it NaN, and the run would still end "solved".
void CheckFinite(const TFloatMatrix& cstCoefMatrix, const TFloatVector& cVec) {
    const double* data = cstCoefMatrix.Data();
    // Widened before multiplying, since the product of two int dimensions can overflow int.
    const long long count = static_cast<long long>(cstCoefMatrix.GetRowCnt()) * cstCoefMatrix.GetColCnt();
    const auto isFinite = [](double value) { return std::isfinite(value); };
    const bool finite = std::all_of(data, data + count, isFinite) &&
                        std::all_of(cVec.Data(), cVec.Data() + cVec.GetSize(), isFinite);
    if (!finite) throw EParamError("[Error] TSimplexAndDualMethod.Create: 参数错误 (NaN 或无穷大)");
}

}  // namespace

TSimplexAndDualMethod::TSimplexAndDualMethod(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality,
                                             const TFloatVector& cVec, bool maxflag, bool integerLP, int maxIterCnt)
    : FIntegerLP(integerLP), FMaxIterCnt(maxIterCnt) {
    VORNALGO_ASSERT(cstCoefMatrix.GetRowCnt() > 0);
    // Has to come before the tableau is built: comparisons with NaN are false, so the sign checks
    // would take such entries as feasible.
    CheckFinite(cstCoefMatrix, cVec);
    FStatus = Solve(cstCoefMatrix, inequality, cVec, maxflag);
    if (FStatus == tsstSucceed && FIntegerLP) FStatus = SolveByBranchAndBound(cstCoefMatrix, inequality, cVec, maxflag);
}

double& TSimplexAndDualMethod::At(int row, int col) const { return FSMA(row, col); }

TSimSolveStatus TSimplexAndDualMethod::Solve(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality,
                                             const TFloatVector& cVec, bool maxflag) {
    TSimSolveStatus status = tsstUnSolved;
    double boundScale = 1.0;
    // Each attempt rebuilds the tableau from the input, so no entry computed with a smaller M
    // remains.
    for (int attempt = 0; attempt < kBoundAttempts; ++attempt, boundScale *= kBoundGrowth)
        if (Dispatch(cstCoefMatrix, inequality, cVec, maxflag, boundScale, status) == kDone) return status;
    // Still decided by the artificial bound at the largest M: the objective grows without limit.
    return tsstUnSolved;
}

TSimplexAndDualMethod::TDispatchResult TSimplexAndDualMethod::Dispatch(const TFloatMatrix& cstCoefMatrix,
                                                                       const TIntegerVec& inequality,
                                                                       const TFloatVector& cVec, bool maxflag,
                                                                       double boundScale, TSimSolveStatus& status) {
    const int rows = cstCoefMatrix.GetRowCnt();
    const int cols = cstCoefMatrix.GetColCnt();
    BuiltSimpleTab(cstCoefMatrix, inequality, cVec, maxflag);
    // Dual feasible means no negative reduced cost, primal feasible no negative right-hand side.
    // Either one alone lets the matching simplex start from the slack basis; with neither,
    // ChangeSMA has to create the first.
    const bool dualFeasible = CheckReducedCostAllPositive();
    const bool primalFeasible = CheckObjValueAllPositive();
    if (dualFeasible && !primalFeasible) {
        status = SolveByDualSimplex();
        ++DSMCnt;
        if (status == tsstSucceed) FillSolution(maxflag, rows, cols);
        return kDone;
    }
    if (primalFeasible && !dualFeasible) {
        status = SolveBySimplex();
        if (status == tsstSucceed) FillSolution(maxflag, rows, cols);
        ++SMCnt;
        return kDone;
    }
    if (!ChangeSMA(boundScale)) {
        // Feasible both ways at the start: every variable at 0 is the optimum.
        OutputDebugStr("此方法不适合求解此问题, 返回0解");
        FXVec = TFloatVector(cols);
        FExtrema = 0.0;
        FW.FreeData();
        status = tsstSucceed;
        return kDone;
    }
    // The artificial bound made the tableau dual feasible; it may be primal feasible (optimal) already.
    status = CheckObjValueAllPositive() ? tsstSucceed : SolveByDualSimplex();
    if (status != tsstSucceed) return kDone;
    // The reduced cost of the bound's slack is the bound's dual value. If it is positive, a larger
    // M would still improve the objective, so the result depends on M and not on the problem
    // alone.
    if (At(0, FBoundSlackCol) > kSignTol) return kBoundDecides;
    FillSolution(maxflag, rows, cols);
    return kDone;
}

void TSimplexAndDualMethod::BuiltSimpleTab(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality,
                                           const TFloatVector& cVec, bool maxflag) {
    const int rows = cstCoefMatrix.GetRowCnt();
    const int cols = cstCoefMatrix.GetColCnt();
    const int vars = cols - 1;
    VORNALGO_ASSERT(rows > 0 && vars >= 1);
    VORNALGO_ASSERT(inequality.GetSize() == rows);
    VORNALGO_ASSERT(cVec.GetSize() <= vars);
    int equalities = 0;
    for (int i = 0; i < rows; ++i)
        if (inequality[i] == 0) ++equalities;
    const int tableauRows = 1 + rows + equalities;
    FSMA = TFloatMatrix(tableauRows, cols);
    // Row 0 holds the negated coefficients of a function to be maximised. Minimising c x is
    // maximising -c x, hence the unchanged c; FillSolution turns the sign of the value back.
    for (int j = 1; j <= cVec.GetSize(); ++j) At(0, j) = Cleaned(maxflag ? -cVec[j - 1] : cVec[j - 1]);
    int nextEquality = rows + 1;
    for (int i = 0; i < rows; ++i) {
        // Multiplying by -1 turns a >= row into a <= row: 2x >= 6 is stored as -2x <= -6.
        const double sign = inequality[i] == 1 ? -1.0 : 1.0;
        for (int j = 0; j < cols; ++j) At(i + 1, j) = sign * Cleaned(cstCoefMatrix(i, j));
        // An equality becomes a x <= b plus the mirror -a x <= -b, placed after the m rows: 3
        // constraints with 1 equality fill rows 1 to 4, the mirror in row 4.
        if (inequality[i] == 0) {
            for (int j = 0; j < cols; ++j) At(nextEquality, j) = -At(i + 1, j);
            ++nextEquality;
        }
    }
    FBasicVev = TIntegerVec(tableauRows + vars);
    // Row k starts with its own slack basic, numbered vars + k although AddRelaxColumn appends
    // that column only later.
    for (int k = 1; k < tableauRows; ++k) FBasicVev[k] = vars + k;
    FBoundSlackCol = -1;
}

// Appends one slack column per constraint row, at zero cost. Only the ones are written, so
// SetColCnt has to keep the old entries and fill the new ones with 0.
void TSimplexAndDualMethod::AddRelaxColumn() {
    const int rows = FSMA.GetRowCnt();
    const int cols = FSMA.GetColCnt();
    FSMA.SetColCnt(cols + rows - 1);
    for (int k = 1; k < rows; ++k) At(k, cols - 1 + k) = 1.0;
}

bool TSimplexAndDualMethod::CheckReducedCostAllPositive() const {
    for (int j = 1; j < FSMA.GetColCnt(); ++j)
        if (At(0, j) < -kSignTol) return false;
    return true;
}

bool TSimplexAndDualMethod::CheckObjValueAllPositive() const {
    for (int i = 1; i < FSMA.GetRowCnt(); ++i)
        if (At(i, 0) < -kSignTol) return false;
    return true;
}

// Adds the row x_1 + ... + x_n <= M and pivots in it on the most negative cost, which subtracts
// that cost from all the others: -3, 2, -5 become 2, 7, 0 and the new slack gets 5, so none is
// negative. Returns false, without a pivot, when no cost counts as negative.
bool TSimplexAndDualMethod::ChangeSMA(double boundScale) {
    const int rows = FSMA.GetRowCnt();
    const int cols = FSMA.GetColCnt();
    double largest = 0.0;
    const double* data = FSMA.Data();
    for (int k = 0; k < rows * cols; ++k) largest = std::max(largest, data[k]);
    FSMA.SetRowCnt(rows + 1);
    At(rows, 0) = (largest + kBoundMargin) * boundScale;
    for (int j = 1; j < cols; ++j) At(rows, j) = 1.0;
    FBasicVev.SetSize(FBasicVev.GetSize() + 1);
    AddRelaxColumn();
    FBoundSlackCol = FSMA.GetColCnt() - 1;
    FBasicVev[rows] = FBoundSlackCol;
    const int entering = GetColCNMinNegative();
    if (entering == 0) return false;
    FBasicVev[rows] = entering;
    UpdateSMA(rows, entering);
    return true;
}

TSimSolveStatus TSimplexAndDualMethod::SolveBySimplex() {
    TStopwatch stopwatch(Time1);
    AddRelaxColumn();
    std::int64_t pivots = 0;
    while (!CheckReducedCostAllPositive()) {
        // Optimality is tested first, so a run that finishes with its last permitted pivot still
        // succeeds.
        if (pivots > FMaxIterCnt) return tsstMaxIter;
        const int col = GetColCNMinNegative();
        if (col == 0) return tsstUnSolved;
        const int row = FindNewBaseIdxByB(col);
        // Without a positive entry in the column no row limits the entering variable, so the
        // objective is unbounded.
        if (row == 0) return tsstUnSolved;
        FBasicVev[row] = col;
        UpdateSMA(row, col);
        ++pivots;
    }
    return tsstSucceed;
}

TSimSolveStatus TSimplexAndDualMethod::SolveByDualSimplex() {
    TStopwatch stopwatch(Time0);
    // After ChangeSMA the slacks exist already, and this block repeats the current basic columns.
    // Equal columns give equal ratios and FindNewBaseIdxByCN keeps the lower index, so the repeats
    // do not enter the basis.
    AddRelaxColumn();
    std::vector<bool> visited(static_cast<std::size_t>(FSMA.GetRowCnt()), false);
    int stalls = 0;
    double last = 0.0;
    std::int64_t pivots = 0;
    for (;;) {
        if (CheckObjValueAllPositive()) return tsstSucceed;
        // The objective is compared with the value at the last real change, so slow drift adds up
        // and counts as progress. Six stalls in a row switch the leaving-row rule, as repeating
        // the same choices could cycle: tbvmUp, tbvmNormal, tbvmExclusion, tbvmDown and round
        // again. The rule is a member and carries over to the object's next run.
        if (pivots > 1 && std::fabs(last - At(0, 0)) < kZeroTol) {
            if (++stalls == 6) {
                FBaseVarMethod = static_cast<TBaseVarMethod>((FBaseVarMethod + 1) % 4);
                stalls = 0;
            }
        } else {
            stalls = 0;
            last = At(0, 0);
        }
        if (pivots > FMaxIterCnt) return tsstMaxIter;
        const int row = GetRowBMinNegative(visited);
        if (row < 1) return tsstUnSolved;
        visited[static_cast<std::size_t>(row)] = true;
        const int col = FindNewBaseIdxByCN(row);
        // The right-hand side is negative but no entry is: non-negative terms cannot sum to a
        // negative value, so the constraints are infeasible.
        if (col == 0) return tsstUnSolved;
        FBasicVev[row] = col;
        UpdateSMA(row, col);
        ++pivots;
    }
}

// Column 0 is the right-hand side and cannot enter, which leaves 0 free to mean that no cost is
// negative.
int TSimplexAndDualMethod::GetColCNMinNegative() const {
    double best = -kSignTol;
    int col = 0;
    for (int j = 1; j < FSMA.GetColCnt(); ++j) {
        const double cost = At(0, j);
        if (cost < best && std::fabs(cost - best) > kZeroTol) {
            best = cost;
            col = j;
        }
    }
    return col;
}

// The smallest ratio keeps the right-hand sides non-negative. With 8 and 9 over entries 2 and 3
// the ratios are 4 and 3, so row 2 leaves and row 1 keeps 8 - 2 * 3 = 2; taking row 1 would give
// row 2 the value 9 - 3 * 4 = -3.
int TSimplexAndDualMethod::FindNewBaseIdxByB(int col) const {
    int row = 0;
    double best = 0.0;
    for (int i = 1; i < FSMA.GetRowCnt(); ++i) {
        const double entry = At(i, col);
        if (entry <= kSignTol) continue;
        const double ratio = At(i, 0) / entry;
        if (row == 0 || ratio < best - kZeroTol) {
            row = i;
            best = ratio;
        }
    }
    return row;
}

int TSimplexAndDualMethod::GetRowBMinNegative(const std::vector<bool>& visited) const {
    const int rows = FSMA.GetRowCnt();
    const auto qualifies = [this](int i) { return At(i, 0) < -kSignTol; };
    const auto mostNegative = [&] {
        double best = -kSignTol;
        int row = -1;
        for (int i = 1; i < rows; ++i)
            if (At(i, 0) < best && std::fabs(best - At(i, 0)) > kZeroTol) {
                best = At(i, 0);
                row = i;
            }
        return row;
    };
    switch (FBaseVarMethod) {
    case tbvmDown:
        for (int i = rows - 1; i >= 1; --i)
            if (qualifies(i)) return i;
        return -1;
    case tbvmUp:
        for (int i = 1; i < rows; ++i)
            if (qualifies(i)) return i;
        return -1;
    case tbvmNormal:
        return mostNegative();
    case tbvmExclusion:
        // The marks last for the whole run, so once every qualifying row has left before, the
        // choice falls back to the most negative one.
        for (int i = 1; i < rows; ++i)
            if (qualifies(i) && !visited[static_cast<std::size_t>(i)]) return i;
        return mostNegative();
    }
    VORNALGO_ASSERT(false && "leaving-row rule");
    return -1;
}

// The ratio nearest 0 keeps the reduced costs non-negative. Costs 6 and 4 over entries -2 and -4
// give -3 and -1, so the second column enters and the first cost becomes 6 - 4 * 0.5 = 4; the
// other choice would give 4 - 6 * 2 = -8.
int TSimplexAndDualMethod::FindNewBaseIdxByCN(int row) const {
    int col = 0;
    double best = 0.0;
    for (int j = 1; j < FSMA.GetColCnt(); ++j) {
        const double entry = At(row, j);
        if (entry >= -kSignTol) continue;
        const double ratio = At(0, j) / entry;
        if (col == 0 || ratio > best + kZeroTol) {
            col = j;
            best = ratio;
        }
    }
    return col;
}

// Gauss-Jordan step over the whole tableau, row 0 included, so costs and objective value follow
// the constraints. The pivot must not be zero: the ratio tests return entries beyond 1e-6 and
// ChangeSMA pivots on a 1.
void TSimplexAndDualMethod::UpdateSMA(int row, int col) {
    const int rows = FSMA.GetRowCnt();
    const int cols = FSMA.GetColCnt();
    double* data = FSMA.Data();
    double* pivotRow = data + static_cast<std::ptrdiff_t>(row) * cols;
    const double pivot = pivotRow[col];
    for (int j = 0; j < cols; ++j) pivotRow[j] /= pivot;
    pivotRow[col] = 1.0;
    for (int i = 0; i < rows; ++i) {
        if (i == row) continue;
        double* target = data + static_cast<std::ptrdiff_t>(i) * cols;
        const double factor = target[col];
        if (factor == 0.0) continue;
        for (int j = 0; j < cols; ++j) target[j] -= factor * pivotRow[j];
        // Set exactly instead of left to rounding, so basic columns remain true unit vectors.
        target[col] = 0.0;
    }
}

void TSimplexAndDualMethod::FillSolution(bool maxflag, int rows, int cols) {
    // Changes the tableau in place, so a second call on the same minimisation tableau would flip
    // the sign back.
    if (!maxflag) At(0, 0) = -At(0, 0);
    FExtrema = At(0, 0);
    const int tableauCols = FSMA.GetColCnt();
    FW = TFloatVector(rows);
    for (int k = 0; k < rows; ++k) FW[k] = At(0, tableauCols - rows + k);
    FXVec = TFloatVector(cols);
    for (int i = 1; i < FSMA.GetRowCnt(); ++i) {
        const int basic = FBasicVev[i];
        // Columns from cols up are slacks and are passed over; a variable outside the basis has
        // the value 0.
        if (basic >= 1 && basic < cols) FXVec[basic] = At(i, 0) + 0.0;  // no -0 in the answer
    }
}

}  // namespace vornalgo
