#pragma once
// TSimplexAndDualMethod: one linear program solved on a dense full tableau, in the constructor.
//
// Input form (shared by every entry point of the module), m constraints over n non-negative variables:
// - the constraint matrix is m x (n+1): column 0 the right-hand side b_i, columns 1..n the coefficients;
// - the senses: -1 for a_i x <= b_i, +1 for a_i x >= b_i, 0 for a_i x = b_i; any other value counts as <=;
// - the objective c has at most n entries, missing trailing ones are 0; maximised or minimised.
// Entries within 1e-10 of zero count as 0; signs are tested against 1e-6. The input is never changed.
//
// A primal feasible start runs the primal simplex, a dual feasible one the dual simplex. Otherwise the bound
// "sum of all variables <= M" is added, which makes the tableau dual feasible. An answer that this artificial
// bound decides (its row keeps a non-zero dual value) is no answer of the problem: the solve is repeated with
// M a thousand times larger, and when the bound still decides after three repeats the problem is taken as
// unbounded and reported tsstUnSolved.
//
// With integral variables a breadth-first branch and bound follows a successful continuous solve.

#include <cstdint>

#include "vornalgo/algorithms/UDualSimplex/IntegerVec.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"

namespace vornalgo {

enum TSimSolveStatus : std::uint8_t {
    tsstSucceed,   // solved; the results are filled
    tsstMaxIter,   // a simplex run exceeded its pivot limit, or the branch and bound left nodes unexplored
    tsstUnSolved   // no pivot possible: unbounded, infeasible or numerically stuck; no integral solution
};

/// The dual simplex's choice of the leaving row; it rotates to the next rule after 6 pivots without progress.
enum TBaseVarMethod : std::uint8_t {
    tbvmDown,      // the qualifying row nearest the bottom
    tbvmUp,        // the qualifying row nearest the top
    tbvmNormal,    // the most negative right-hand side
    tbvmExclusion  // the first qualifying row not yet left in this run, else as tbvmNormal
};

// Statistics of all solves, not synchronised (concurrent solves make them inexact, nothing more).
extern double Time0;         // milliseconds spent in dual simplex runs
extern double Time1;         // milliseconds spent in primal simplex runs
extern double Time2;         // reserved, stays 0
extern int SMCnt;            // primal simplex runs started from the dispatch
extern int DSMCnt;           // dual simplex runs started directly from the dispatch (dual feasible start)
extern std::int64_t AllTime; // reserved, never read or changed

/// Setting: the most nodes one branch and bound solves; a search stopped by it reports tsstMaxIter.
extern int MaxBranchAndBoundNodes;

class TSimplexAndDualMethod {
public:
    /// Solves at once. `maxIterCnt` limits each simplex run to maxIterCnt + 1 pivots. Assertion failures: a
    /// matrix without rows or without a variable column, senses not of size m, an objective longer than n. A NaN
    /// or infinite entry in the matrix or the objective raises EParamError before anything is solved.
    TSimplexAndDualMethod(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality, const TFloatVector& cVec,
                          bool maxflag, bool integerLP, int maxIterCnt);

    /// c x of the solution; 0 when nothing was solved.
    [[nodiscard]] double Extrema() const { return FExtrema; }
    [[nodiscard]] int MaxIterCnt() const { return FMaxIterCnt; }
    [[nodiscard]] TSimSolveStatus Status() const { return FStatus; }
    /// n+1 entries, entry j = x_j and entry 0 = 0; empty when nothing was solved.
    [[nodiscard]] const TFloatVector& XVec() const { return FXVec; }
    /// Objective-row entries of the final tableau's last m columns: the dual values of the rows when there are
    /// neither = rows nor the artificial bound; empty for the zero solution of a tableau optimal at the start.
    [[nodiscard]] const TFloatVector& W() const { return FW; }

private:
    // What one dispatch found; kBoundDecides asks for a repeat with a larger artificial bound.
    enum TDispatchResult : std::uint8_t { kDone, kBoundDecides };

    TSimSolveStatus Solve(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality, const TFloatVector& cVec,
                          bool maxflag);
    TDispatchResult Dispatch(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality,
                             const TFloatVector& cVec, bool maxflag, double boundScale, TSimSolveStatus& status);
    TSimSolveStatus SolveByBranchAndBound(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality,
                                          const TFloatVector& cVec, bool maxflag);
    [[nodiscard]] static bool IsInteger(const TFloatVector& x, int count, int& index);

    void BuiltSimpleTab(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality, const TFloatVector& cVec,
                        bool maxflag);
    void AddRelaxColumn();
    [[nodiscard]] bool CheckReducedCostAllPositive() const;
    [[nodiscard]] bool CheckObjValueAllPositive() const;
    bool ChangeSMA(double boundScale);
    TSimSolveStatus SolveBySimplex();
    TSimSolveStatus SolveByDualSimplex();
    [[nodiscard]] int GetColCNMinNegative() const;
    [[nodiscard]] int FindNewBaseIdxByB(int col) const;
    [[nodiscard]] int GetRowBMinNegative(const std::vector<bool>& visited) const;
    [[nodiscard]] int FindNewBaseIdxByCN(int row) const;
    void UpdateSMA(int row, int col);
    void FillSolution(bool maxflag, int rows, int cols);

    [[nodiscard]] double& At(int row, int col) const;

    bool FIntegerLP = false;
    TSimSolveStatus FStatus = tsstSucceed;
    TFloatVector FXVec;
    TFloatMatrix FSMA;
    double FExtrema = 0.0;
    TFloatVector FW;
    TIntegerVec FBasicVev;
    int FMaxIterCnt = 0;
    TBaseVarMethod FBaseVarMethod = tbvmUp;
    // Column of the artificial bound's slack while that bound is in the tableau, else -1.
    int FBoundSlackCol = -1;
};

}  // namespace vornalgo
