/*
 * Turns the bounds of one search node into extra constraint rows below those already in the
 * matrix, with one matching sense each.
 */
#include "vornalgo/algorithms/UDualSimplex/InequalityData.h"

namespace vornalgo {

void TInequalityDataList::AddDatato(TFloatMatrix& coefMatrix, TIntegerVec& inequality) const {
    VORNALGO_ASSERT(coefMatrix.GetRowCnt() > 0);
    const int firstRow = coefMatrix.GetRowCnt();
    const int cols = coefMatrix.GetColCnt();
    // Column 0 is refused because it takes the bound's value.
    for (const TInequalityData& bound : *this) VORNALGO_ASSERT(bound.FXID >= 1 && bound.FXID < cols);
    coefMatrix.SetRowCnt(firstRow + Count());
    const int firstSense = inequality.GetSize();
    inequality.SetSize(firstSense + Count());
    for (int k = 0; k < Count(); ++k) {
        const TInequalityData& bound = (*this)[k];
        // For x_2 <= 3 the row gets 3 in column 0 and 1 in column 2, with sense -1; the other
        // cells are not written here, so they rely on SetRowCnt for their zeros.
        coefMatrix(firstRow + k, 0) = static_cast<double>(bound.FValue);
        coefMatrix(firstRow + k, bound.FXID) = 1.0;
        inequality[firstSense + k] = bound.FIESign;
    }
}

}  // namespace vornalgo
