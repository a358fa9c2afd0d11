#pragma once
// Whole-path clean-up: simplification of self-intersecting polygons by a union, removal of near-duplicate and
// near-collinear vertices, and release of the points of a path collection. None keeps a reference to its
// argument; the results are new collections.

#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"

namespace vornalgo {

/// The union of `poly` under `fillType`, as strictly simple output: no ring passes the same point twice or has
/// a vertex inside one of its own edges; a ring that touched itself is cut there into rings that share that
/// point, and different rings may touch. A self-crossing figure-eight becomes two triangles. Outlines have positive Area, holes negative.
/// A path that clipper intake rejects (fewer than 3 distinct points, all collinear) gives an empty result.
/// Throws Exception "Coordinate exceeds range bounds" beyond ±HiRange, and Exception "SimplifyPolygon: the
/// union failed" when the union run fails.
[[nodiscard]] TPaths SimplifyPolygon(const TPath& poly, TPolyFillType fillType);
/// The same for the union of all `polys` ("SimplifyPolygons: the union failed").
[[nodiscard]] TPaths SimplifyPolygons(const TPaths& polys, TPolyFillType fillType);

/// `poly` without the vertices that lie near a neighbour or near the line through their two neighbours. Near
/// means a squared distance compared with D := Distance² rounded to a whole number (a tie to even): two
/// points whose squared distance is at most D are merged; a vertex whose squared distance from the line is
/// below D goes (of three nearly collinear points the one lying between the other two is measured, so spikes
/// go too); where a vertex and the one after the next coincide within D, the spike vertex and the one after it
/// go. A removal makes the previous vertex be examined again. With Distance below about 0.7071 (D = 0) only
/// repeated points go; exactly collinear vertices stay. Empty when fewer than 3 vertices remain.
/// Throws EIntOverflow when a coordinate difference leaves 64 bits.
[[nodiscard]] TPath CleanPolygon(const TPath& poly, double distance);
/// CleanPolygon of every path; entries that clean away stay as empty paths in their places.
[[nodiscard]] TPaths CleanPolygons(const TPaths& polys, double distance);
/// One forward pass over `poly`: at vertex i, when its squared distance from the line through vertices i + 1
/// and i + 2 (cyclically) is below D (as in CleanPolygon), vertex i + 1 goes and the pass goes on at i + 2;
/// otherwise at i + 1. Vertices are always measured at their input positions. Where vertices i + 1 and i + 2
/// coincide, the line is that point. The kept vertices stay in input order; there is no minimum size.
/// Throws EIntOverflow when a coordinate difference leaves 64 bits.
[[nodiscard]] TPath CleanPolygonEx(const TPath& poly, double distance);

/// Empties every path of `paths` and releases its points; the number of paths stays.
void FreePaths(TPaths& paths);
/// Empties every path and then `paths` itself.
void FreeAllPaths(TPaths& paths);

}  // namespace vornalgo
