#pragma once
// Measures and simple transforms of integer paths. None keeps a reference to its argument.

#include "vornalgo/algorithms/clipping/IntPoint.h"

namespace vornalgo {

/// Signed area of the path taken as closed, in squared integer units: positive for counter-clockwise order
/// when Y points up; 0 for fewer than 3 points. Summed exactly in coordinates relative to the first vertex and
/// rounded once, so the area of a ring does not depend on where it lies and its sign is always right. Throws
/// EIntOverflow when the difference of two coordinates leaves 64 bits (impossible within HiRange).
[[nodiscard]] double Area(const TPath& path);

/// True when Area(path) >= 0, so a degenerate path counts as counter-clockwise.
[[nodiscard]] bool Orientation(const TPath& path);

/// A new path with the points in reverse order.
[[nodiscard]] TPath ReversePath(const TPath& path);
/// A new array whose entry i is the reversal of entry i; the paths keep their order.
[[nodiscard]] TPaths ReversePaths(const TPaths& paths);

/// The smallest rectangle holding every point of every path; all four fields 0 when no path has a point.
[[nodiscard]] TIntRect GetBounds(const TPaths& paths);

/// Where `pt` lies against the closed path: 1 inside, 0 outside, -1 on the boundary (a vertex or an edge).
/// Exact for every coordinate (128-bit products); a path of fewer than 3 points gives 0. Throws EIntOverflow
/// when a coordinate difference leaves 64 bits.
[[nodiscard]] int PointInPolygon(const TIntPoint& pt, const TPath& path);

}  // namespace vornalgo
