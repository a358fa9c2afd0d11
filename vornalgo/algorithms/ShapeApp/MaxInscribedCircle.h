#pragma once
// TMaxInscribedCircle: an approximate largest circle inside a region bounded by polygons with holes, for part
// outlines; a holder of static operations that keeps nothing between calls and changes no input.
//
// The region is shrunk by the clipping engine's offsetter in a bisection on the inward distance until the core
// that remains is about to vanish. The radius is the last distance that left a core, so it lies below the true
// radius by less than 0.1 drawing units once the bisection has converged, or above it by at most the arc
// tolerance of the offsetter's round joins. (Round joins erode a concave corner exactly; square ones would cut
// it by a line and lose up to 30 % of a radius held by such a corner.) The centre is the middle of the longest
// inside stretch of the vertical or the horizontal line through the box centre of the core's first path (the
// longer of the two wins; the vertical one only when strictly longer). One axis-parallel rectangle is answered
// exactly, without offsetting.
//
// Cost: about log2(inradius / 0.1) offsets of the whole region. An offset deep into a densely sampled outline
// meets many crossings of its own raw edges, so outlines of thousands of points take seconds.
//
// Integer units: 100000 to a drawing unit, as everywhere the library hands geometry to the clipping engine.

#include <cstdint>

#include "vornalgo/algorithms/TaloType/lines/VCircle2D.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TMaxInscribedCircle {
public:
    TMaxInscribedCircle() = delete;

    /// The integer units to a drawing unit of the path form.
    static constexpr double kScale = 100000.0;
    /// The bisection stops once its bracket is narrower than this, in integer units (0.1 drawing units).
    static constexpr double kBracketWidth = 10000.0;
    /// The most the chords of the round joins stray from their arcs, in integer units (0.001 drawing units):
    /// a hundredth of the bracket, so that the joins stay short.
    static constexpr double kArcTolerance = kBracketWidth / 100.0;

    /// The circle of the region bounded by every loop of every polygon (outlines and holes, each hole oriented
    /// against its outline, as TVHPolygon keeps them), in drawing units: the path form below on the loops at
    /// scale 100000, scaled back by 1e-5. At most `maxRounds` bisection rounds run (none for 0 or less). No
    /// polygon, or no loop with a point, gives the zero circle at the origin. Coordinates that the conversion
    /// or the offsetter cannot take throw their exceptions.
    [[nodiscard]] static TVCircle2D MIC(const TVHPolygonList& polygons, int maxRounds);
    /// The same for a region given as integer paths (outlines counter-clockwise, holes clockwise, or the other
    /// way round throughout), in integer units: the centre and the radius are whole numbers or halves.
    /// With no round allowed, or when the region vanishes at the first offset, the radius is 0 and the
    /// centre lies on the longest chord through the box centre of the region's first path with a point; where
    /// neither line finds a stretch inside (a region without area) the centre is that box centre.
    [[nodiscard]] static TVCircle2D MIC(const TPaths& region, int maxRounds);
    /// True when the region is one path of five points, the fifth equal to the first, whose sides run
    /// alternately along the axes starting with either: `circle` then receives the exact inscribed circle (the
    /// halves rounded towards zero). False, and `circle` untouched, otherwise. Sums and differences that leave
    /// 64 bits throw EIntOverflow.
    static bool TryRectMIC(const TPaths& region, TVCircle2D& circle);
    /// The longest inside stretch of a sorted crossing list, whose values pair off as (first, second), (third,
    /// fourth), ... (a last odd value is left alone): `length` and `start` receive its length and its lower
    /// end; of equally long stretches the first wins. Fewer than two values give -1 and 0. A length beyond
    /// 64 bits throws EIntOverflow.
    static void MaxLenSeg(const TList<std::int64_t>& crossings, std::int64_t& length, std::int64_t& start);
};

}  // namespace vornalgo
