#pragma once
// TCadBasicAlgo: replaces a cubic Bezier by circular arcs and straight pieces for machines and chain polygons
// that know only lines and arcs. The method is biarc fitting: two arcs leave P0 along the start tangent, meet
// with a common tangent at the incentre of the triangle (P0, P3, tangent crossing) and reach P3 along the end
// tangent; a pair that strays from the curve by more than the tolerance is halved and each half fitted again.
//
// Results are lists of TArc2D in curve order, each a true arc or the straight form (IsLine) from
// Degenerate2Line or the flat-arc post-pass. Tolerances are distances in drawing units.

#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TCadBasicAlgo {
public:
    TCadBasicAlgo() = delete;

    /// How often BiarcFit may halve a piece of the curve (at most 2^16 pieces). A piece that still does not fit
    /// at this depth keeps its biarc as it is; only tolerances near the rounding of the coordinates get there.
    static constexpr int kMaxSplitDepth = 16;

    /// The elements that replace `bezier`, within `tol` of it: one straight element when the curve is straight
    /// within 1e-4; otherwise the curve is cut at its first two inflections (or, without one, at t = 0.5 when
    /// the tangent turns by more than pi/2 and less than 3*pi/2, or by more than pi/4 on a closed curve) and
    /// each piece goes through BiarcFit. Arcs of sweep below 0.003 and radius above 50 whose sagitta is below
    /// tol / 5 come back straight. A tolerance that is not a positive number, which no fit could meet, throws
    /// EParamError "[Error] TCadBasicAlgo.Bezier2Arcs: Tol must be a positive number".
    [[nodiscard]] static TList<TArc2D> Bezier2Arcs(const TBezierSegment2D& bezier, double tol);
    /// The biarc fit of one piece without inflection handling: [Arc1, Arc2], or one arc when the two radii
    /// agree within 0.01 and 1e-4 relative and both turn the same way, halving the piece (with an explicit
    /// stack, at most kMaxSplitDepth times) while the biarc strays from the curve by more than `tol`. The
    /// error is sampled at t = 0.50, 0.51, 0.49, ..., 0.99, 0.01, as the distance to the nearer of the two
    /// arcs. Parallel end tangents, or tangents without a centre, give Degenerate2Line.
    [[nodiscard]] static TList<TArc2D> BiarcFit(const TBezierSegment2D& bezier, double tol);
    /// The straight form from P0 to P3.
    [[nodiscard]] static TArc2D Degenerate2Line(const TBezierSegment2D& bezier);
};

}  // namespace vornalgo
