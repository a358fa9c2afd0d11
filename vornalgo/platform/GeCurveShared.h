#pragma once
// Helpers that the curve objects share: the pieces of a chain, and the measures of one cubic Bezier.

#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rect2D.h"

namespace vornalgo::ge_curve_detail {

/// The piece of a chain of `count` pieces (count >= 1) that parameter t lies on, clamped to 0 .. count - 1;
/// `local` receives t less the piece index (outside [0, 1] beyond the chain's ends). NaN throws EConvertError.
int PieceAt(double t, int count, double& local);
/// Checks a sub-curve's parameters and clamps them into [0, endParam]; throws EParamError when from > to or
/// either is NaN.
void ClampSubRange(double& from, double& to, int endParam);
/// The pieces of a chain of `count` pieces that the clamped range [from, to] touches: first .. last.
void PiecesOfRange(double from, double to, int count, int& first, int& last);
/// The distance from p to the segment a-b and the parameter (in [0, 1]) of the nearest point.
double SegmentNearest(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p, double& param);

/// The equal angles into which an arc of radius > 0 is sampled at a chord tolerance (chords of angle
/// 2 * acos(1 - chordTol / radius)), and the equal parameter steps of a Bezier: at least 1, at most
/// TGeCurve2D::kMaxSamplePieces.
int ArcPieces(double sweep, double radius, double chordTol);
int BezierPieces(const TBezierSegment2D& bezier, double chordTol);
double BezierLength(const TBezierSegment2D& bezier);
/// Half the integral of x dy - y dx along the Bezier.
double BezierAreaTerm(const TBezierSegment2D& bezier);
TRect2D BezierBox(const TBezierSegment2D& bezier);
/// The piece of `bezier` between its parameters from <= to, both in [0, 1].
TBezierSegment2D BezierPart(const TBezierSegment2D& bezier, double from, double to);

}  // namespace vornalgo::ge_curve_detail
