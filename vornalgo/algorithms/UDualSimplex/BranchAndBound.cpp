// The breadth-first branch and bound of TSimplexAndDualMethod on top of its continuous solve.

#include <cmath>
#include <deque>
#include <limits>
#include <string>

#include "vornalgo/algorithms/UDualSimplex/InequalityData.h"
#include "vornalgo/algorithms/UDualSimplex/SimplexAndDualMethod.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {
constexpr double kIntegralTol = 1e-6;
}

bool TSimplexAndDualMethod::IsInteger(const TFloatVector& x, int count, int& index) {
    const int last = std::min(x.GetSize(), count);
    for (int i = 0; i < last; ++i) {
        const double value = x[i];
        const double sign = value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
        // Halves round away from zero; the test needs no integer type, so no value can overflow it.
        if (std::fabs(std::trunc(value + sign * 0.5) - value) > kIntegralTol) {
            index = i;
            return false;
        }
    }
    return true;
}

TSimSolveStatus TSimplexAndDualMethod::SolveByBranchAndBound(const TFloatMatrix& cstCoefMatrix,
                                                              const TIntegerVec& inequality,
                                                              const TFloatVector& cVec, bool maxflag) {
    VORNALGO_ASSERT(cstCoefMatrix.GetRowCnt() > 0 && cstCoefMatrix.GetColCnt() > 0);
    const int cols = cstCoefMatrix.GetColCnt();
    int fractional = 0;
    if (IsInteger(FXVec, cols, fractional)) return tsstSucceed;

    // Bounds are whole 32-bit numbers; a value beyond that range throws EConvertError here.
    const auto branchValue = [this](int variable) {
        const std::int32_t below = ToInt32(FXVec[variable], rdTrunc);
        if (below == std::numeric_limits<std::int32_t>::max())
            throw EConvertError("branch and bound: bound above " + std::to_string(below) + " out of range");
        return below;
    };
    // The node's solution satisfies its bounds, so a new bound on a variable is always tighter than an earlier
    // one of the same sense and takes its place: a node keeps at most two bound rows a variable, and a deep
    // search does not grow every tableau by one row a level.
    const auto child = [](const TInequalityDataList& parent, int variable, int value, int sign) {
        TInequalityDataList node = parent.Clone();
        for (int k = 0; k < node.Count(); ++k)
            if (node[k].FXID == variable && node[k].FIESign == sign) {
                node[k].FValue = value;
                return node;
            }
        node.AddData(variable, value, sign);
        return node;
    };
    std::deque<TInequalityDataList> queue;
    const auto enqueueChildren = [&](const TInequalityDataList& parent, int variable) {
        const int below = branchValue(variable);
        TInequalityDataList down = child(parent, variable, below, -1);
        TInequalityDataList up = child(parent, variable, below + 1, +1);
        queue.push_back(std::move(down));
        queue.push_back(std::move(up));
    };
    enqueueChildren(TInequalityDataList(), fractional);

    TFloatMatrix workMatrix = cstCoefMatrix.Clone();
    TIntegerVec workSenses = inequality.Clone();
    const int baseRows = cstCoefMatrix.GetRowCnt();
    const int baseSenses = inequality.GetSize();
    bool haveIncumbent = false;
    bool nodeLost = false;
    double bestValue = 0.0;
    TFloatVector bestX;
    int solvedNodes = 0;
    const auto better = [maxflag](double value, double than) { return maxflag ? value > than : value < than; };

    while (!queue.empty()) {
        if (solvedNodes >= MaxBranchAndBoundNodes) {
            nodeLost = true;
            break;
        }
        TInequalityDataList node = std::move(queue.front());
        queue.pop_front();
        workMatrix.SetRowCnt(baseRows);
        workSenses.SetSize(baseSenses);
        node.AddDatato(workMatrix, workSenses);
        ++solvedNodes;
        const TSimSolveStatus nodeStatus = Solve(workMatrix, workSenses, cVec, maxflag);
        if (nodeStatus != tsstSucceed) {
            // An infeasible node is settled; one stopped by the pivot limit leaves its subtree unexplored.
            if (nodeStatus == tsstMaxIter) nodeLost = true;
            continue;
        }
        if (IsInteger(FXVec, cols, fractional)) {
            if (!haveIncumbent || better(FExtrema, bestValue)) {
                haveIncumbent = true;
                bestX = FXVec.Clone();
                bestValue = FExtrema;
            }
            continue;
        }
        if (haveIncumbent && better(bestValue, FExtrema)) continue;
        enqueueChildren(node, fractional);
    }

    FXVec = bestX;
    FExtrema = bestValue;
    if (nodeLost) return tsstMaxIter;
    return haveIncumbent ? tsstSucceed : tsstUnSolved;
}

}  // namespace vornalgo
