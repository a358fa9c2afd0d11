#pragma once
// The host's entry points for linear programs: TLinearProgramMethod::Solve creates a solver for one problem,
// copies its results out and frees it. TMatrixTool holds printing hooks that do nothing.

#include <string>

#include "vornalgo/algorithms/UDualSimplex/SimplexAndDualMethod.h"

namespace vornalgo {

class TLinearProgramMethod {
public:
    /// Solves the problem in the module's input form (see SimplexAndDualMethod.h), with every variable integral
    /// when `integerLP`. `xVec` gets n+1 entries (entry j = x_j, entry 0 = 0) on tsstSucceed, else it is empty;
    /// the result is c x, 0 when nothing was solved. `maxIterCnt` limits each simplex run to maxIterCnt + 1
    /// pivots. An integer search reports tsstUnSolved when no integral solution exists and tsstMaxIter when it
    /// left nodes unexplored (pivot limit, or MaxBranchAndBoundNodes); xVec then holds the best integral
    /// solution found, if any.
    static double Solve(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality, const TFloatVector& cVec,
                        bool maxflag, TFloatVector& xVec, TSimSolveStatus& succeed, bool integerLP, int maxIterCnt);
    /// The same, also giving the objective-row entries of the tableau's last m columns (the dual values of the
    /// rows for a problem of <= and >= rows solved without the artificial bound).
    static double Solve(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality, const TFloatVector& cVec,
                        bool maxflag, TFloatVector& xVec, TFloatVector& wVec, TSimSolveStatus& succeed,
                        bool integerLP, int maxIterCnt);
};

class TMatrixTool {
public:
    static void PrintLp(const TFloatMatrix&, const TIntegerVec&, const TFloatVector&, bool) {}
    static void PrintVec(const TFloatVector&, int, int, const std::string&, const std::string&) {}
    static void PrintVec(const TIntegerVec&, const std::string&) {}
};

}  // namespace vornalgo
