#pragma once
// TMExprList, a list of expressions, and TMExprLists, an owning list of such lists, evaluated into vectors and
// matrices.

#include "vornalgo/algorithms/UMExpr/MExpr.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// A list of expressions; it holds its items like any other holder of nodes, and the same node may be in
/// several lists.
class TMExprList : public TList<TMExprPtr> {
public:
    using TList<TMExprPtr>::TList;

    /// One entry per item, the item's value; a nullptr item throws EAssertionFailed.
    [[nodiscard]] TFloatVector Eval() const;
};

/// An owning list of expression lists.
class TMExprLists : public TObjectList<TMExprList> {
public:
    TMExprLists() : TObjectList<TMExprList>(true) {}

    /// One row per list and one column per item of the first list: row i holds the values of list i. Every
    /// list must have as many items as the first (EAssertionFailed otherwise); no lists give the 0 x 0 matrix.
    [[nodiscard]] TFloatMatrix Eval() const;
};

}  // namespace vornalgo
