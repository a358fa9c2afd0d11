#pragma once
// The offsets, simplification and intersection of outlines that the nesting outlines call: the shape tools'
// offsetter and clipping tests, each returning a new owning list. An empty list means that the operation
// yielded nothing, and each caller then keeps the outline it had.

#include <memory>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"

namespace vornalgo::nest_outline {

/// Join codes of the polygon offsetter: 0 square, 1 round, 2 miter with limit 1000000.0, 3 miter limited by
/// the miter angle.
inline constexpr int kSquareJoin = 0;
inline constexpr int kMiterJoin = 2;
/// The miter angle (2 degrees, radians) every nesting offset passes.
inline constexpr double kMiterRadian = 0.0349066;

/// The closed outline offset by `delta` (positive outward), without the self-crossing check; the loops of the
/// result, the one of greatest area first.
[[nodiscard]] std::unique_ptr<TVPolyline2DList> OffsetSimpleOutline(const TVPolyline2D& outline, double delta, int joinType,
                                                                    double miterRadian);
/// The outline, read as closed, offset by `delta`: its loops in the engine's order.
[[nodiscard]] std::unique_ptr<TVPolyline2DList> OffsetOutline(const TVPolyline2D& outline, double delta, int joinType,
                                                              double miterRadian);
/// The outline made simple at the integer scale `rate`.
[[nodiscard]] std::unique_ptr<TVPolyline2DList> SimplifyOutline(const TVPolyline2D& outline, double rate);
/// The common region of two closed outlines.
[[nodiscard]] std::unique_ptr<TVPolyline2DList> IntersectOutlines(const TVPolyline2D& a, const TVPolyline2D& b);

}  // namespace vornalgo::nest_outline
