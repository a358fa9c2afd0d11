#pragma once
// The numerical toolkit's linear programs (module UDualSimplex), for hosts: the simplex solver with integer
// branch and bound behind TLinearProgramMethod::Solve, and the MPS reader TLPFile::ReadMPS. Library code
// includes the single header it needs.

#include "vornalgo/algorithms/UDualSimplex/InequalityData.h"
#include "vornalgo/algorithms/UDualSimplex/IntegerVec.h"
#include "vornalgo/algorithms/UDualSimplex/LPFile.h"
#include "vornalgo/algorithms/UDualSimplex/LinearProgramMethod.h"
#include "vornalgo/algorithms/UDualSimplex/SimplexAndDualMethod.h"
