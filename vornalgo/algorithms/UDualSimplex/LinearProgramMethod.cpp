/*
 * Runs one TSimplexAndDualMethod per call and hands its status, solution and objective value to
 * the caller; the constructor does the solving, so the results are ready at once.
 */
#include "vornalgo/algorithms/UDualSimplex/LinearProgramMethod.h"

namespace vornalgo {

double TLinearProgramMethod::Solve(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality,
                                   const TFloatVector& cVec, bool maxflag, TFloatVector& xVec,
                                   TSimSolveStatus& succeed, bool integerLP, int maxIterCnt) {
    const TSimplexAndDualMethod solver(cstCoefMatrix, inequality, cVec, maxflag, integerLP, maxIterCnt);
    succeed = solver.Status();
    // A plain vector copy would share the element store, so Clone gives the caller one independent
    // of the solver's.
    xVec = solver.XVec().Clone();
    return solver.Extrema();
}

// Takes the steps of the shorter overload and copies the objective-row entries out as well.
double TLinearProgramMethod::Solve(const TFloatMatrix& cstCoefMatrix, const TIntegerVec& inequality,
                                   const TFloatVector& cVec, bool maxflag, TFloatVector& xVec, TFloatVector& wVec,
                                   TSimSolveStatus& succeed, bool integerLP, int maxIterCnt) {
    const TSimplexAndDualMethod solver(cstCoefMatrix, inequality, cVec, maxflag, integerLP, maxIterCnt);
    succeed = solver.Status();
    xVec = solver.XVec().Clone();
    wVec = solver.W().Clone();
    TMatrixTool::PrintVec(xVec, xVec.GetSize(), 0, "X", integerLP ? "整数解为：" : "解为：");
    TMatrixTool::PrintVec(wVec, wVec.GetSize(), 0, "w", "W为：");
    return solver.Extrema();
}

}  // namespace vornalgo
