/*
 * Turns lists of expressions into numbers: every item goes through ValueOf, which asserts that it
 * is not nullptr before evaluating it into a vector entry or matrix cell.
 */
#include "vornalgo/algorithms/UMExpr/MExprList.h"

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

double ValueOf(const TMExprPtr& item) {
    VORNALGO_ASSERT(item != nullptr);
    return item->Eval();
}

}  // namespace

TFloatVector TMExprList::Eval() const {
    TFloatVector values(Count());
    for (int i = 0; i < Count(); ++i) values[i] = ValueOf((*this)[i]);
    return values;
}

TFloatMatrix TMExprLists::Eval() const {
    if (IsEmpty()) return {};
    const int cols = First().Count();
    // Checked before the fill, whose column loop indexes every list by the first one's count.
    for (const TMExprList* list : *this) VORNALGO_ASSERT(list->Count() == cols);
    TFloatMatrix values(Count(), cols);
    for (int row = 0; row < Count(); ++row)
        for (int col = 0; col < cols; ++col) values(row, col) = ValueOf((*this)[row][col]);
    return values;
}

}  // namespace vornalgo
