#pragma once
// The number of pieces in which circles and arcs are sampled into polylines (their SampleToPolyline).

#include <initializer_list>

#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo::arc_sampling {

/// The most pieces one sampling makes: a finer chord height or step is coarsened to this count.
inline constexpr int kMaxPieces = 1 << 20;

/// The pieces of the angle step 2 * acos(1 - chordHeight / radius) that cover `sweep` radians (rounded up),
/// at most kMaxPieces. Throws EParamError "[Error] <owner>.SampleToPolyline: 参数错误" unless the radius is
/// positive and finite and the chord height lies in (0, 2 * radius].
[[nodiscard]] int ChordPieces(double sweep, double radius, double chordHeight, const char* owner);
/// Throws the same EParamError unless the points (a centre, an arc's ends) and the radius are finite: the
/// sampled points would be NaN otherwise.
void RequireFinite(std::initializer_list<TPoint2D> points, double radius, const char* owner);
/// 1 / step rounded as `rounding` says, at most kMaxPieces. Throws the same EParamError unless the step is
/// positive and finite.
[[nodiscard]] int StepPieces(double step, TRounding rounding, const char* owner);

}  // namespace vornalgo::arc_sampling
