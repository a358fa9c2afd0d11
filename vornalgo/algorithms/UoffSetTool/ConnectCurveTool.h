#pragma once
// The join curves that fill the corner between two offset pieces: a round join about the corner vertex, or the
// pieces extended to a miter or a square. Arcs are never lengthened: at an arc end the join is built from
// straight lines along the arc's tangent.

#include "vornalgo/algorithms/UoffSetTool/CurveChains.h"
#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/platform/GeCurve2D.h"

namespace vornalgo {

class TCalcConnectCurveTool {
public:
    TCalcConnectCurveTool() = delete;

    /// Appends to `curves` the join between the offset pieces of `curvePreInfo` (ending at its end point) and
    /// `curveCurInfo` (starting at its start point). `curvePreEndPoint` and `curveCurStartPoint` are the ends
    /// of the two source pieces: when they lie more than 1e-5 apart the source has a gap there, and one line
    /// from the offset end to the offset start is appended, whatever the join type. Otherwise the join of
    /// `joinType` about that vertex (see AddConnectCurvesByJoinType); lines may be extended in place. A convex
    /// round join at a reversal goes round the far side of the vertex, on in the direction pre ends with.
    static void AddConnectCurves(const TOffCurveInfo& curvePreInfo, const TOffCurveInfo& curveCurInfo,
                                 const TPoint2D& curvePreEndPoint, const TPoint2D& curveCurStartPoint,
                                 TJoinType joinType, TGeCurve2Ds& curves, bool isConvex);
    /// The arc about `c` from `a` to the direction of `b`: the short way round for a convex join, the long way
    /// for a concave one (a half turn exactly goes clockwise either way).
    [[nodiscard]] static std::unique_ptr<TGeCircularArc2D> CalcCircle(const TPoint2D& a, const TPoint2D& b,
                                                                      const TPoint2D& c, bool convex);
    /// How far a piece is extended at the corner `c` between the offset ends `a` and `b`: |a - c| times the
    /// tangent of half the angle a-c-b (a miter), or of a quarter of it for a square join and for a reversal.
    [[nodiscard]] static double GetMoveLen(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, bool square);

    /// The joins by pair of piece kinds, about the corner vertex `c`; tangents are the source pieces' (only
    /// their directions count). An unknown join type adds nothing.
    static void AddConnectCurvesByJoinType(TGeLine2D& pre, TGeLine2D& cur, const TPoint2D& c, TJoinType joinType,
                                           TGeCurve2Ds& curves, bool isConvex);
    static void AddConnectCurvesByJoinType(TGeLine2D& pre, const TGeCircularArc2D& cur, const TPoint2D& c,
                                           const TPoint2D& curTangent, TJoinType joinType, TGeCurve2Ds& curves,
                                           bool isConvex);
    static void AddConnectCurvesByJoinType(const TGeCircularArc2D& pre, const TGeCircularArc2D& cur, const TPoint2D& c,
                                           const TPoint2D& preTangent, const TPoint2D& curTangent, TJoinType joinType,
                                           TGeCurve2Ds& curves, bool isConvex);
    static void AddConnectCurvesByJoinType(const TGeCircularArc2D& pre, TGeLine2D& cur, const TPoint2D& c,
                                           const TPoint2D& preTangent, TJoinType joinType, TGeCurve2Ds& curves,
                                           bool isConvex);

private:
    // One offset piece at the corner: a line that may be extended, or an arc with its source tangent there.
    struct TJoinSide {
        TGeLine2D* Line;
        const TGeCircularArc2D* Arc;
        TPoint2D Tangent;
    };
    static void AddJoin(const TJoinSide& pre, const TJoinSide& cur, const TPoint2D& c, TJoinType joinType,
                        TGeCurve2Ds& curves, bool isConvex);
};

}  // namespace vornalgo
