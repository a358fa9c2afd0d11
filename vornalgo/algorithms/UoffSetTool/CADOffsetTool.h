#pragma once
// TCADOffsetTool offsets one curve of the curve package by a signed distance and returns the offset as chains
// of exact lines and arcs.
//
//   TCADOffsetTool off(2.0, 0.01, jtRound, 0.1, true);
//   std::unique_ptr<TGeCurve2Ds> result = off.CalcOffset(curve);   // nullptr: distance out of range
//   bool joined = off.Succeed();
//
// Sides. A positive distance moves an open curve (a line, an arc, an open composite) to the right of its
// direction of travel (Y up) and a negative one to the left; so does a full circle, which thus grows with a
// positive distance when it runs counter-clockwise and shrinks when it runs clockwise; a closed composite grows
// with a positive distance whatever its orientation.
//
// What CalcOffset returns, a new owning list:
// - a line: its offset line; a line shorter than 1e-5 has none;
// - an arc or a full circle: the arc about the same centre with the radius moved by the distance. An open arc
//   whose radius would reach 0 or less has none; a circle offset inwards beyond its radius turns inside out
//   (radius |r'|, start angle turned by pi);
// - a composite of lines and arcs: one TGeCompositeCurve2D per resulting chain. Each piece is offset on its own
//   and neighbouring pieces are trimmed to their crossing where they overlap and joined where a gap opens: a
//   round join (jtRound), the lines extended to their meeting point (jtMiter) or a chamfer (jtSquare). A round
//   join at a turn below AngleTol becomes a miter and a miter at a near reversal (within AngleTol of pi) a
//   square; lines shorter than 1e-5 and arcs that vanish are dropped and their neighbours joined. A closed
//   composite that holds arcs, or is offset with jtRound, is cleaned of the loops its offset makes through the
//   clipping engine (sampled at SampleTol, united, rebuilt as exact lines and arcs; with CheckSelfCross an
//   input that crosses itself is split into its loops first, leaving out what encloses nothing, such as a
//   tail drawn out and back); its chains are closed and counter-clockwise. A
//   closed composite of lines only with jtSquare or jtMiter is offset by the clipping engine's polygon
//   offsetter instead and comes back as closed TGePolyline2D chains (CalcOffSetByClipper).
//
// A convex round join at a reversal (a tail drawn out and back) goes round the far side of the vertex, and a
// closed composite of a single piece (an arc a hair short of a full turn) gets its ends bridged by a line.
//
// Succeed: False when the distance was out of range or when a concave corner of an open chain has no crossing
// (the chain is still returned, the corners after it unjoined). Every CalcOffset starts with it True.
// DelCurvesCnt: 1 when CalcOffset yields nothing; after a clean-up through the clipping engine the number of
// its polygons less one, or 1 when there is none. It is thus 1 both for no result and for two pieces, as hosts
// of this interface read it; tell the two apart by the result's count. Every CalcOffset starts with it 0.
//
// Failures: a sample tolerance that is not above 0, and a NaN distance, throw EParamError
// "[Error] TCADOffsetTool.Create: 参数错误" from the constructor. A curve other than a line, an arc or a
// composite throws EAssertionFailed "not Supported " plus its class name ("not Supported TGePolyline2D"); a
// composite piece that is neither a line nor an arc fails an assertion. The input is never changed.
//
// One tool belongs to one thread; the exported settings (OffsetSettings.h) are shared by all.

#include <memory>
#include <vector>

#include "vornalgo/algorithms/UoffSetTool/CurveChains.h"
#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo {

class TIntPointInfoDic;

class TCADOffsetTool {
public:
    /// The largest |offSize| CalcOffset accepts.
    static constexpr double kMaxOffSize = 2147483647.0;

    /// A tool for one request: the signed distance in drawing units, the chord tolerance of every sampling
    /// (above 0), the join type at convex corners, the angle tolerance of the join rules in radians (it also
    /// sets the miter limit 1 / sin(angleTol / 2) of CalcOffSetByClipper) and whether a closed input that
    /// crosses itself is split into its loops first.
    TCADOffsetTool(double offSize, double sampleTol, TJoinType joinType, double angleTol, bool checkSelfCross);
    TCADOffsetTool(const TCADOffsetTool&) = delete;
    TCADOffsetTool& operator=(const TCADOffsetTool&) = delete;

    /// The offset of `aGeCurve` (see the head of this file); nullptr, with Succeed False, when |OffSize| >
    /// 2147483647.0. An empty list sets DelCurvesCnt to 1. Writes MaMethodTime.
    [[nodiscard]] std::unique_ptr<TGeCurve2Ds> CalcOffset(const TGeCurve2D& aGeCurve);
    /// Offsets the closed chain `oldCurves`, sampled at SampleTol, by the clipping engine's polygon offsetter
    /// at scale 1e5 with the tool's join type (miter limit 1 / sin(AngleTol / 2) and arc tolerance 100 units
    /// for jtMiter, else 2 and 0.25): one closed TGePolyline2D per polygon. The offsetter's sign convention
    /// holds: a positive distance grows a counter-clockwise outline. Samples enclosing no area are widened as a
    /// closed line (a band on both sides); with CheckSelfCross the samples are united first. A chain that does
    /// not close within 1e-6 gives an empty list with Succeed False, and leaves ClipperTime and DelCurvesCnt
    /// alone. Sets DelCurvesCnt and ClipperTime. Coordinates beyond the engine's range throw its range error.
    [[nodiscard]] std::unique_ptr<TGeCurve2Ds> CalcOffSetByClipper(const TGeCurve2Ds& oldCurves);

    [[nodiscard]] bool Succeed() const { return FSucceed; }
    [[nodiscard]] int DelCurvesCnt() const { return FDelCurvesCnt; }
    [[nodiscard]] TJoinType GetJoinType() const { return FJoinType; }

    /// The tangents of a source piece at its start and end (TAngleValue).
    [[nodiscard]] static TAngleValue GetAngle(const TGeLine2D& line);
    [[nodiscard]] static TAngleValue GetAngle(const TGeCircularArc2D& arc);

    /// (angle <= pi and d > 0) or (angle > pi and d <= 0): the corner that turns by `angle` counter-clockwise
    /// opens a gap when offset by `d`.
    [[nodiscard]] static bool CheckIsConvex(double angle, double d);
    /// Keeps of the `count` (0 to 2) crossings of two pieces those with both parameters in [0, 1], the ones
    /// that lie on both pieces, in their order: `count` becomes their number and `first` the first of them.
    static void CheckCrossPoints(int& count, TIntersectPoint2D& first, TIntersectPoint2D& second);

private:
    using TOwnedPieces = std::vector<std::unique_ptr<TGeCurve2D>>;

    // Chains of a composite (CADOffsetTool.cpp).
    std::unique_ptr<TGeCurve2DsContainer> CalcLwPolylineOffset(TGeCurve2Ds& pieces, bool clockwise);
    std::unique_ptr<TGeCurve2Ds> CalcCurvesOffset(TGeCurve2Ds& pieces, bool clockwise);
    [[nodiscard]] std::unique_ptr<TGeLine2D> CalcLineOffset(const TGeLine2D& line, bool right) const;
    [[nodiscard]] std::unique_ptr<TGeCircularArc2D> CalcArcOffset(const TGeCircularArc2D& arc, bool right);

    // Corners (CornerJoins.cpp).
    std::unique_ptr<TGeCurve2Ds> ConnectOffCurvesByCorner(const TGeCurve2Ds& pieces, const TCurveInfos& infos,
                                                          TOwnedPieces& offsets, bool closed, double d);
    bool ConnectCorner(const TGeCurve2Ds& pieces, const TCurveInfos& infos, int i, int j, double d,
                       TGeCurve2Ds& result);
    bool ConnectOffCurvesByIntersection(TGeCurve2D& pre, TGeCurve2D& cur);
    static bool TwoLinesConnect(TGeLine2D& pre, TGeLine2D& cur);
    static bool LineConnectArc(TGeLine2D& pre, TGeCircularArc2D& cur);
    static bool ArcConnectLine(TGeCircularArc2D& pre, TGeLine2D& cur);
    static bool TwoArc2DsConnect(TGeCircularArc2D& pre, TGeCircularArc2D& cur);

    // Clean-up of closed composites (ClosedCleanup.cpp).
    std::unique_ptr<TGeCurve2DsContainer> CalcClosedLwPolyline(TGeCurve2Ds& pieces, bool clockwise);
    void CalcOffCurvesByPaths(const TIntPointInfoDic& dic, const TPaths& polygons, TGeCurve2DsContainer& output);
    std::unique_ptr<TGeCurve2DsContainer> GetOffResultByClipper(TGeCurve2DsContainer& chains);
    void CollectPathsCurves(const TPaths& polygons, const TIntPointInfoDic& dic, TGeCurve2DsContainer& output) const;
    [[nodiscard]] bool CheckCurvesValid(const TGeCurve2Ds& chain) const;
    void ReplaceSpecialArcsByChords(TGeCurve2DsContainer& chains);
    void ForgetSpecialArcs(const TGeCurve2Ds& chain);

    TRect2D FCurveBoundBox = TRect2D::FNull;
    TJoinType FJoinType;
    double FAngleTol;
    double FoffSize;
    double FSampleTol;
    bool FCheckSelfCross;
    TGeCurve2Ds FSpecialArcs{false};
    bool FClosed = true;
    bool FSucceed = true;
    int FDelCurvesCnt = 0;
};

}  // namespace vornalgo
