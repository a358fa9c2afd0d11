#pragma once
// TMExprList, a list of expressions, and TMExprLists, an owning list of such lists.

#include "vornalgo/algorithms/UMExpr/MExpr.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// A list of expressions; it holds its items like any other holder of nodes, and the same node may be in
/// several lists.
class TMExprList : public TList<TMExprPtr> {
public:
    using TList<TMExprPtr>::TList;
};

/// An owning list of expression lists.
class TMExprLists : public TObjectList<TMExprList> {
public:
    TMExprLists() : TObjectList<TMExprList>(true) {}
};

}  // namespace vornalgo
