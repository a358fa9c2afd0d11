#pragma once
// Melkman's deque walk, the one convex-hull core of the library: the hull of a simple polyline in linear time.
// The polyline's own hull (TVPolyline2D::ConvexHull), the hull of a point set (TConvexHullCalculator, which
// sorts the points first) and the nesting outlines' hulls run it, each with its own nudge of the second point
// and its own reading of the result.

#include <vector>

#include "vornalgo/platform/Point2D.h"

namespace vornalgo::melkman {

/// (b - a) x (c - a): positive when a, b, c turn left. Evaluated to a Double; comparisons with 0 are exact.
[[nodiscard]] inline double TurnCross(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) { return (b - a).CrossMul(c - a); }

/// The deque of the walk over the first `count` points (count >= 3) with point 1 read as `second`, from its
/// bottom to its top, both ends included (they hold the same id): the hull counter-clockwise. `leftTurn` says
/// whether points 0, second, 2 turn left (a zero turn counts as not left). A zero turn counts as outside, so
/// collinear points are popped. Pops always leave at least two ids; with keepFirstPoint they also stop at
/// point 0, which stays on the hull of an x-sorted sequence whatever its collinear neighbours.
[[nodiscard]] std::vector<int> HullDeque(const std::vector<TPoint2D>& points, int count, const TPoint2D& second, bool leftTurn,
                                         bool keepFirstPoint);

}  // namespace vornalgo::melkman
