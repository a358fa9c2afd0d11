#pragma once
// TGeometryUtils: crossings of cubic Bezier segments with segments, arcs and other Beziers, the test whether
// one Bezier lies on another, de Casteljau splitting, the composition of rigid moves and the angle bisector
// at a corner. A holder of class operations: never instantiated, no state.
//
// The crossings are found by halving the curves until their pieces' control boxes are smaller than the
// tolerance tol (drawing units). Each operation appends to lists the caller owns and passes in and removes
// nothing that was there before. A crossing is a point in crossPts and, when a parameter list is given (it
// may be null), the parameter of that point on the first curve (the Bezier; Bezier1 for two Beziers), one per
// point and in the same order. Common stretches are reported as segments when both curves are straight and
// as a whole Bezier when one Bezier lies on the other; near places closer than 2 * tol merge into one point.
//
// The halving is bounded: each piece is halved at most 64 times, and a call visits at most 2^20 pairs of
// pieces a run. Curves that run within tol of each other over a long stretch would need more: the call then
// runs again, at most twice, each time with a coarser tolerance, max(16 * tol, 16 * L / 2^20), L being the two
// curves' lengths added (a Bezier's along its control polygon), so that it finishes. Its crossings then have
// that coarser accuracy, and a stretch of near coincidence gives one point. Should the last run still run
// out, the crossings found until then are reported. Isolated crossings and touches stay far below the bound
// and keep the plain tolerance.
//
// Every crossing operation and IsBezierOverlap throws EParamError "[Error] TGeometryUtils.<operation>: 参数错误"
// for a tolerance that is not a positive finite number or for a coordinate that is not finite.

#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TGeometryUtils {
public:
    TGeometryUtils() = delete;

    /// The crossings of the Bezier with the segment `line`. A Bezier straight within 1e-6 is its chord:
    /// TVLine2D::RelationWithSegLine within tol gives one point (its parameter: the projection parameter on
    /// the chord) or one overlap segment in overlapLines. Otherwise the curve is halved in the segment's frame
    /// against the band of half-width tol around the segment (ends widened by tol); a run of near places along
    /// the segment gives one point, the one nearest the segment's line. True when crossPts or overlapLines grew.
    static bool BezierCrossWithSegline(const TBezierSegment2D& bezier, const TVLine2D& line, double tol,
                                       TList<TPoint2D>& crossPts, TList<TVLine2D>& overlapLines,
                                       TList<double>* params = nullptr);
    /// The crossings of the Bezier with the arc (a clockwise arc gives the points of its counter-clockwise
    /// reverse), sorted along the Bezier. A Bezier straight within 1e-6 is its chord, crossed with
    /// TVArc2D::CrossWithSegline within tol. True when crossPts grew.
    static bool BezierCrossWithArc(const TBezierSegment2D& bezier, const TVArc2D& arc, double tol, TList<TPoint2D>& crossPts,
                                   TList<double>* crossPtParams = nullptr);
    /// The crossings of two Beziers (parameters on bezier1), sorted along bezier1. Two Beziers straight within
    /// 1e-6 are their chords (one point or one overlap segment, as for a segment). When one lies on the other
    /// (IsBezierOverlap) it is appended to overlapBeziers and no crossings are looked for. True when crossPts
    /// or overlapLines grew or one Bezier lies on the other.
    static bool BezierCrossWithBezier(const TBezierSegment2D& bezier1, const TBezierSegment2D& bezier2, double tol,
                                      TList<TPoint2D>& crossPts, TList<TVLine2D>& overlapLines,
                                      TList<TBezierSegment2D>& overlapBeziers, TList<double>* params = nullptr);
    /// One Bezier lies on the other: both ends of bezier1 lie within tol of bezier2 and the piece of bezier2
    /// between their nearest places has bezier1's control points within tol (TPoint2D::Equals), in order or
    /// reversed; bezier1 is then appended to overlapBeziers. When bezier1's ends do not both lie on bezier2, the
    /// same with the roles exchanged (bezier2 appended). Ends that both lie at the end of the other curve
    /// leave a piece of one point there, which only a Bezier shrunk to that point matches.
    static bool IsBezierOverlap(const TBezierSegment2D& bezier1, const TBezierSegment2D& bezier2, double tol,
                                TList<TBezierSegment2D>& overlapBeziers);
    /// The de Casteljau split of (p0, p1, p2, p3) at t: left piece (p0, l1, l2, m), right piece (m, r1, r2, p3).
    static void SplitBezier(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3, double t,
                            TPoint2D& l1, TPoint2D& l2, TPoint2D& m, TPoint2D& r1, TPoint2D& r2);

    /// Step i turns a point about the origin by radians[i] (counter-clockwise) and then moves it by trans[i];
    /// the steps apply in list order. equRadian and equTrans receive the one step (turn, then move) with the
    /// same effect: the sum of the turns, and trans[n-1] plus each trans[i-1] turned by the turns after it.
    /// Empty lists give the identity. False, outputs untouched, when the lists differ in length.
    static bool CalcEqualRotateAndTrans(const TList<double>& radians, const TList<TPoint2D>& trans, double& equRadian,
                                        TPoint2D& equTrans);
    /// The same for two steps: equRadian = radian1 + radian2, equTrans = trans2 + trans1 turned by radian2.
    static bool CalcEqualRotateAndTrans(double radian1, const TPoint2D& trans1, double radian2, const TPoint2D& trans2,
                                        double& equRadian, TPoint2D& equTrans);
    /// The segment from the corner p2 to the middle of the unit points towards p1 and p3: along the bisector
    /// of the angle p1-p2-p3, of the length cos(angle / 2). When the arms are collinear (their cross terms
    /// equal within 1e-6; a side of length 0 included) the segment from p2 to p2 + (p1 - p2) turned a quarter
    /// turn counter-clockwise.
    [[nodiscard]] static TVLine2D CalcAngleBisector(const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p3);
};

}  // namespace vornalgo
