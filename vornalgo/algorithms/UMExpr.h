#pragma once
// Symbolic expressions over the host's parameters (module UMExpr), for hosts: the parameter interface, the
// expression nodes with evaluation, derivatives, printing, copies and folds, the geometric formula builders,
// expression vectors and expression lists. Library code includes the single header it needs.

#include "vornalgo/algorithms/UMExpr/Param.h"
#include "vornalgo/algorithms/UMExpr/MExpr.h"
#include "vornalgo/algorithms/UMExpr/MExprList.h"
#include "vornalgo/algorithms/UMExpr/MExprVector.h"
