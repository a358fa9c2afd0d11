#pragma once
// Connectors between passes. A connector leaves the pose (PtOut, VecOut) at the end of one cut and arrives at
// the pose (PtIn, VecIn) at the start of the next, without cutting and without stopping: one smooth cubic when
// the turn is gentle, else a three-piece Bezier (straight lead-out, cubic, straight lead-in, with a sideways
// loop for reversals), else a four-point polyline. The directions are used as given: pass unit vectors. The
// lengths come from the settings flyscanAlgo::ScanConnectSegLength (the leads), BezierControlLength and
// MaxSharpAngle, and flyscanAlgo::ConnectStyle picks the polyline over the three-piece Bezier.

#include <memory>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/Circle2D.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/Line2D.h"

namespace vornalgo {

class TFlyscanTool {
public:
    TFlyscanTool() = delete;

    /// The connector: a poly-Bezier of the single smooth cubic when one fits; else, unless ConnectStyle is 1
    /// or AngleTooSharp refuses it, the three-piece Bezier; else the four-point polyline.
    [[nodiscard]] static std::unique_ptr<TGeCurve2D> CreateConnectCurve(const TPoint2D& ptOut, const TPoint2D& vecOut,
                                                                        const TPoint2D& ptIn, const TPoint2D& vecIn);
    /// The single cubic from PtOut to PtIn, leaving along VecOut and arriving along VecIn, its control arms
    /// ending where the perpendiculars at a quarter and three quarters of the chord cross the pose lines (never
    /// beyond the straight leads). False (bezierSeg untouched) when the chord is below 0.3 or a pose direction
    /// turns from the chord by more than flyscanAlgo::SmoothBezierMaxAngle.
    static bool GetSmoothBezierSeg(const TPoint2D& ptOut, const TPoint2D& vecOut, const TPoint2D& ptIn,
                                   const TPoint2D& vecIn, TBezierSegment2D& bezierSeg);
    /// Lead-out, [sideways loop,] main cubic, lead-in, in travel order, tangent-continuous. The loop goes in
    /// when the poses are nearly parallel (|VecOut . VecIn| > 0.999) and the arriving control point lies
    /// within 0.1 of the leaving line: a reversal or a straight continuation.
    [[nodiscard]] static std::unique_ptr<TGePolyBezier2D> CreateTriBezierConnect(const TPoint2D& ptOut,
                                                                               const TPoint2D& vecOut,
                                                                               const TPoint2D& ptIn,
                                                                               const TPoint2D& vecIn);
    /// PtOut, the end of the lead-out, the start of the lead-in, PtIn.
    [[nodiscard]] static std::unique_ptr<TGePolyline2D> CreateTriLineConnect(const TPoint2D& ptOut,
                                                                           const TPoint2D& vecOut,
                                                                           const TPoint2D& ptIn,
                                                                           const TPoint2D& vecIn);
    /// The three-piece Bezier with leads of `length` would turn sharper than flyscanAlgo::MaxSharpAngle at one
    /// of the joints of its control polygon.
    [[nodiscard]] static bool AngleTooSharp(const TPoint2D& ptOut, const TPoint2D& vecOut, const TPoint2D& ptIn,
                                            const TPoint2D& vecIn, double length);
    /// The host's test of a polyline turn at `pt`: below 1 radian when both legs run mainly along one axis,
    /// else below 0.5.
    [[nodiscard]] static bool AngleCamValid(const TPoint2D& ptLast, const TPoint2D& pt, const TPoint2D& ptNext);
    /// A common tangent of two directed circles, from `first` at angle firstAngle to `second` at angle
    /// secondAngle (radians, [0, 2*pi)): an inner tangent when the clockwise flags differ, an outer one when
    /// they are equal. Throws Exception "Connect calculate tangent" when the circles have no such tangent (the
    /// radius sum or difference exceeds the centre distance, in size) or their centres lie within 0.0001.
    static TLine2D CalcTangentLine(const TCircle2D& first, const TCircle2D& second, double& firstAngle,
                                   double& secondAngle);
    /// The curve sampled at chord tolerance `chordEps` (TGeCurve2D::GetSamplePoints, which throws for a
    /// tolerance not above 0).
    [[nodiscard]] static TVPolyline2D GetPolyline2D(const TGeCurve2D& geCurve, double chordEps);
};

}  // namespace vornalgo
