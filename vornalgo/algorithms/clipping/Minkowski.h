#pragma once
// Minkowski sums and differences of integer paths, as unions of the quads that each edge of a path sweeps
// with each edge of a pattern.

#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"

namespace vornalgo {

/// The outline of `pattern` swept along `path` (closed when `pathIsClosed`): the non-zero union of the quads
/// path[i] + pattern[j], path[i + 1] + pattern[j], path[i + 1] + pattern[j + 1], path[i] + pattern[j + 1].
/// The interior of a closed path is not added. An empty pattern or path, or an open path of one point, gives
/// an empty result. Outlines have positive Area, holes negative.
/// Throws EIntOverflow when a sum leaves 64 bits, Exception "Coordinate exceeds range bounds" beyond ±HiRange,
/// and Exception "MinkowskiSum: the union failed" when the union run fails.
[[nodiscard]] TPaths MinkowskiSum(const TPath& pattern, const TPath& path, bool pathIsClosed);
/// The union, under `pathFillType`, of the sweeps of `pattern` along every path; when `pathIsClosed`, each
/// path's interior is included as the path moved by pattern[0]. An empty pattern gives an empty result.
/// Throws as the single-path form.
[[nodiscard]] TPaths MinkowskiSum(const TPath& pattern, const TPaths& paths, TPolyFillType pathFillType,
                                  bool pathIsClosed);
/// The outline of the Minkowski difference: the non-zero union of the quads of poly2[i] - poly1[j], with
/// poly2 taken as closed. Throws as MinkowskiSum ("MinkowskiDiff: the union failed").
[[nodiscard]] TPaths MinkowskiDiff(const TPath& poly1, const TPath& poly2);

}  // namespace vornalgo
