#pragma once
// The cyclic (length, corner angle) sequences through which TSymmetry compares outlines: the outline is cut into
// elements (single edges, or runs of short edges merged into one), and each element becomes one Tuple2 of its
// length and the angle at its start between the chords to the neighbouring elements' far ends. Internal to
// ShapeApp.

#include <cstdint>
#include <optional>
#include <vector>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Tuple2.h"

namespace vornalgo::outline_tuples {

/// A copy of the outline without the points that repeat the point before them within 1e-6, whose last point
/// is then removed, repeatedly, while it equals the first within 0.001; an outline whose points all coincide
/// becomes empty.
[[nodiscard]] TVPolyline2D WorkingOutline(const TVPolyline2D& outline);

/// The elements of an outline in walking order: element j runs from vertex Starts[j] to vertex Starts[j + 1]
/// (cyclically) and is Lengths[j] long, the sum of its edges.
struct TElements {
    std::vector<int> Starts;
    std::vector<double> Lengths;
};

/// Every edge its own element, starting at vertex 0.
[[nodiscard]] TElements EveryEdge(const TVPolyline2D& points);
/// Runs of edges shorter than `threshold` merged into one element each. The walk starts at vertex 0 when the
/// closing edge is long, else at the first vertex that starts a long edge, so that the run holding the closing
/// edge comes last. Empty when every edge is short.
[[nodiscard]] std::optional<TElements> MergedElements(const TVPolyline2D& points, double threshold);
/// The same elements walked backwards from the same start vertex.
[[nodiscard]] TElements Reversed(const TElements& elements);

/// Which way the corner angle of an element turns: from the chord to the previous element's start towards the
/// chord to the element's end (caForward, the corner angle of the symmetry tests), or the other way
/// (caBackward). Both are counter-clockwise angles in [0, 2*pi); a straight continuation gives pi.
enum TCornerAngle : std::uint8_t { caForward, caBackward };

/// One tuple per element: (its length, the corner angle at its start vertex).
[[nodiscard]] std::vector<Tuple2> Tuples(const TVPolyline2D& points, const TElements& elements, TCornerAngle angle);

/// `tuples` followed by its first Count - 1 tuples again (2n - 1): every cyclic shift is a window of it.
[[nodiscard]] std::vector<Tuple2> Doubled(const std::vector<Tuple2>& tuples);

}  // namespace vornalgo::outline_tuples
