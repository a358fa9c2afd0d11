#pragma once
// The free routines of the nesting outlines: the Melkman hull of a simple polyline as vertex indices, the
// concave hull of an outline through the disc roller, cleaning through the clipping engine, Douglas-Peucker
// of point lists, integer paths and polygons with holes, and the removal of burrs from an outline. New
// results belong to the caller; arguments stay as they were unless a routine says it works in place.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// Appends to hull the indices of the convex hull vertices of the simple polyline `points` (a repeated
/// closing point is left out), ascending with the first repeated at the end, and returns hull's new count.
/// Collinear hull points are not vertices. The walk runs from the lowest point (of equally low ones the
/// rightmost) on; where it and the next two points are collinear, the walk starts from the second one moved
/// by (-2.97e-6, 1.82e-6). `points` stays as it is. Fewer than 3 points: -1 and hull untouched.
int MelkmanAlg(const TList<TPoint2D>& points, TList<int>& hull);
/// MelkmanAlg; where it gives nothing, it runs again on a copy whose collinear triples are broken by moves of
/// up to 1e-6 drawn from the library's generator. Throws Exception "Error Input for [MelkmanAlg]" where that
/// still gives no hull (fewer than 3 distinct points).
void MelkmanAlg64(const TList<TPoint2D>& points, TList<int>& hull);

/// The outline's rolling-disc concave hull (level 4 above 700 points, else 3; `level` does not enter), reduced
/// by Douglas-Peucker with tolerance 0.015.
[[nodiscard]] std::unique_ptr<TVPolyline2D> GetConcaveHull(const TVPolyline2D& aPoly, std::uint8_t level);
/// The outline cleaned by the clipping engine at scale 1e5: vertices within `distance` of a neighbour or of
/// the line through their neighbours go.
[[nodiscard]] std::unique_ptr<TVPolyline2D> CleanPolyline(const TVPolyline2D& aPoly, double distance);
/// Douglas-Peucker of the points (restrict: also keep vertices at edges longer than 10); the input's points
/// where fewer than 3 survive.
[[nodiscard]] std::unique_ptr<TVPolyline2D> DPSimplify(const TVPoint2DList& list, double tol, bool restrict);
/// The same on an integer path at scale 1e5; tol is in drawing units.
[[nodiscard]] TPath DPSimplify(const TPath& path, double tol, bool restrict);
/// In place: every ring reduced with the restricted variant; a reduction to 3 points or fewer with an area
/// below 1e-6 is dropped and the ring keeps its points. The Boolean does not enter.
void DPSimplify(TVHPolygon& hPolygon, double tol, bool unused);
/// In place: the previous overload on every polygon.
void DPSimplify(TVHPolygonList& hPolygons, double tol);
/// The outline without spikes and notches of about `size`: reduced, offset out and back (in and back with
/// shrinkFirst), intersected with the input and reduced again. Falls back to the reduced outline where an
/// offset yields nothing usable; outlines reduced to fewer than 150 points are returned reduced.
[[nodiscard]] std::unique_ptr<TVPolyline2D> PolyDeburring(const TVPolyline2D& aPoly, bool shrinkFirst, double size);

}  // namespace vornalgo
