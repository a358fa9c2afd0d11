#pragma once
// The branching bounds of the integer search: one bound x_FXID <= FValue or x_FXID >= FValue, and the bounds
// of one search node from the root down.

#include "vornalgo/algorithms/UDualSimplex/IntegerVec.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

struct TInequalityData {
    int FXID = 0;     // the variable's column in the constraint matrix, 1..n
    int FIESign = 0;  // -1 for <=, +1 for >=
    int FValue = 0;   // the whole-number bound

    TInequalityData() = default;
    TInequalityData(int xId, int bValue, int ieSign) : FXID(xId), FIESign(ieSign), FValue(bValue) {}
};

class TInequalityDataList : public TList<TInequalityData> {
public:
    void AddData(int xId, int bValue, int ieSign) { Add(TInequalityData(xId, bValue, ieSign)); }
    [[nodiscard]] TInequalityDataList Clone() const { return *this; }
    /// Appends one constraint row per bound: the bound in column 0, 1.0 in column FXID, 0.0 elsewhere, and its
    /// sense to `inequality`. Assertion failures: a matrix without rows, a column FXID outside 1..cols-1.
    void AddDatato(TFloatMatrix& coefMatrix, TIntegerVec& inequality) const;
};

}  // namespace vornalgo
