#pragma once
// The union that the offsetter, the simplification and the Minkowski routines end with.

#include <string>

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

/// Runs ctUnion of the paths queued in `clipper` under `fillType` into `solution` (paths or a tree). When
/// `hasInput` is false (intake accepted no path) the union is empty and `solution` is left alone. Throws
/// Exception "<operation>: the union failed" when the run fails, so that a failure never reads as an empty
/// answer.
template <typename TSolution>
void RunUnion(TClipper& clipper, bool hasInput, TPolyFillType fillType, TSolution& solution, const char* operation) {
    if (hasInput && !clipper.Execute(ctUnion, solution, fillType, fillType))
        throw Exception(std::string(operation) + ": the union failed");
}

}  // namespace vornalgo
