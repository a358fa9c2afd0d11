#pragma once
// The numerical toolkit's dense linear algebra (module UMatrixAlgo), for hosts: vectors and matrices of
// Doubles with shared, resize-to-detach storage, their factorisations and the linear solvers. Library code
// includes the single header it needs.

#include "vornalgo/algorithms/UMatrixAlgo/DynArray.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"
#include "vornalgo/algorithms/UMatrixAlgo/LinearSolveTool.h"
#include "vornalgo/algorithms/UMatrixAlgo/MatrixDCMPTool.h"
