#pragma once
// Regions from loose drawing geometry: an open polyline thickened into a strip or a band, and one part
// outline with its holes merged from closed outlines and open polylines. Inputs are never changed.

#include <memory>

#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"

namespace vornalgo {

/// An open polyline given an area, as a new polyline. One-sided: the strip between the polyline and its
/// parallel at the signed `distance` (positive to the right of travel, sharp corners): the polyline's
/// points, then the parallel's from the far end back, so that the strip closes on its own without a repeated
/// point. Two-sided: the closed band of half-width `distance` with square ends (the largest loop of
/// TPolyOffsetter::OffsetSimplePolyline2 with join code 0). Empty when the offset gives nothing (an empty
/// polyline, or a band of no width).
[[nodiscard]] std::unique_ptr<TVPolyline2D> ThickenOpenPoly(const TVPolyline2D& polyline, double distance,
                                                            bool oneSided);

/// Merges closed outlines and open polylines into one part outline with holes: open polylines whose ends lie
/// less than 5 apart and less than a tenth of their length count as closed; each other open polyline becomes
/// a band of half-width `halfWidth` (at least 0.001); a closed outline that lies inside the one enclosing all
/// others, one level deep and touched by no open polyline, stays a hole; everything is united at 1e9 integer
/// units per drawing unit. On 1 and 0 the merged outline (first) and its kept holes are appended to
/// `result`, each closed by a repeated first point; on every other code `result` is untouched.
///
///    1  merged; the closed outlines formed one outline with holes and no open polyline touches a hole
///    0  merged, but the hole structure was not kept (no enclosing outline, nesting deeper than one level,
///       50 or more closed outlines, a hole touched by an open polyline, or several regions reduced to the
///       largest, all lying inside it)
///   -1  more than 50 open polylines        -2  more than 100 closed outlines
///   -4  an open polyline gave no band
///   -5  the union is empty: also a lone closed outline with no open polyline at all, which is taken for a
///       hole (see -7)
///   -6  more than 15 separate regions, or a region outside the largest one
///   -7  a closed outline is not simple, or the merged region is too small or too narrow for its bands.
///       Without an open polyline the bands' box is empty and this test always fails. Kept as it always was:
///       a lone closed outline that no open polyline touches has no children, so it is taken for a hole,
///       drops out of the union and leaves the bands alone, which answers -7 too
///   -8  two closed outlines overlap in part, or the merged region is too thin against its longest band
///  -10  an error was raised during the work, a failed clipping run included
///
/// An open polyline without points throws ERangeError before any work.
[[nodiscard]] int TryMerge(const TVPolyline2DList& closedPolys, const TVPolyline2DList& openPolys, TVHPolygon& result,
                           double halfWidth);

}  // namespace vornalgo
