/*
 * Builds the curve on which the head travels between two cuts, and offers some separate geometry
 * helpers. CreateConnectCurve tries GetSmoothBezierSeg first, which places one control point per
 * end through the same local function; when that refuses, AngleTooSharp measures the control
 * polygon that CreateTriBezierConnect would draw, and CreateTriLineConnect takes what is left. No
 * state is kept between calls, but lengths and limits come from the flyscanAlgo globals each time,
 * so they must not change between the check and the build. The tangent, turn and sampling helpers
 * take no part in this chain.
 */
#include "vornalgo/algorithms/flyscanAlgo/FlyscanTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "vornalgo/algorithms/flyscanAlgo/FlyscanSettings.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Matrix2D.h"

namespace vornalgo {

namespace {

// The shortest chord between two poses that a single cubic may span.
constexpr double kMinSmoothChord = 0.3;

// The turn between two directions, in [0, pi].
double UnsignedTurn(double angle1, double angle2) {
    const double turn = NormalAngle(angle1 - angle2, true, 1e-6);
    // Folds the long way round onto the short one: 350 and 10 degrees differ by 340, which becomes
    // 20.
    return turn > kPi ? 2.0 * kPi - turn : turn;
}

// The control point of the pose at `pose` whose straight lead ends at `leadEnd`, towards the other pose point
// `other`: where the perpendicular to the chord at its quarter point crosses the lead's line, or the lead's end
// when that lies farther.
std::optional<TPoint2D> CalcBezierControlPoint(const TPoint2D& pose, const TPoint2D& leadEnd, const TPoint2D& other) {
    // Tested before the chord's angle is taken, so coincident poses never reach the angle test.
    if (pose.DistanceTo(other) < kMinSmoothChord) return std::nullopt;
    const TLine2D lead(pose, leadEnd);
    const TLine2D chord(pose, other);
    // Up to this limit the perpendicular meets the lead's line ahead of the pose, at a quarter of
    // the chord divided by the cosine of the turn, so at most about half the chord away.
    if (fGreat(UnsignedTurn(lead.Angle(), chord.Angle()), flyscanAlgo::SmoothBezierMaxAngle, 1e-6))
        return std::nullopt;
    TMatrix2D quarterTurn;
    quarterTurn.Rotate(kPi / 2.0, chord.PointAt(0.25));
    const TLine2D perpendicular(quarterTurn.Transform(chord.StartPoint), quarterTurn.Transform(chord.EndPoint));
    TPoint2D crossing;
    if (perpendicular.Cross(lead, crossing) != 1) return std::nullopt;
    // Parameter 1 is the lead's end. With a lead of 0.5 straight along the chord, a chord of 1 is
    // crossed at 0.25 (parameter 0.5) and the crossing is used; a chord of 4 is crossed at 1
    // (parameter 2), so the control point stays at the lead's end.
    return fSmall(lead.ParamOfPoint(crossing), 1.0, 1e-6) ? crossing : leadEnd;
}

// The joint angle of two legs: pi for a straight continuation, 0 for a reversal.
double JointAngle(const TLine2D& first, const TLine2D& second) {
    // Holds across the full-turn wrap too: legs at 350 and 10 degrees differ by 340, and 340 - 180
    // leaves 160, which is 180 less the turn of 20.
    return std::fabs(std::fabs(first.Angle() - second.Angle()) - kPi);
}

}  // namespace

std::unique_ptr<TGeCurve2D> TFlyscanTool::CreateConnectCurve(const TPoint2D& ptOut, const TPoint2D& vecOut,
                                                             const TPoint2D& ptIn, const TPoint2D& vecIn) {
    TBezierSegment2D cubic;
    if (GetSmoothBezierSeg(ptOut, vecOut, ptIn, vecIn, cubic)) {
        auto curve = std::make_unique<TGePolyBezier2D>();
        curve->AddBezier(cubic);
        return curve;
    }
    // Reached only when the smooth cubic was refused, so ConnectStyle 1 rules out the three-piece
    // Bezier but not the single cubic. The length passed must be the lead that
    // CreateTriBezierConnect uses, or the test would judge a different curve.
    if (flyscanAlgo::ConnectStyle != 1 &&
        !AngleTooSharp(ptOut, vecOut, ptIn, vecIn, flyscanAlgo::ScanConnectSegLength))
        return CreateTriBezierConnect(ptOut, vecOut, ptIn, vecIn);
    return CreateTriLineConnect(ptOut, vecOut, ptIn, vecIn);
}

bool TFlyscanTool::GetSmoothBezierSeg(const TPoint2D& ptOut, const TPoint2D& vecOut, const TPoint2D& ptIn,
                                      const TPoint2D& vecIn, TBezierSegment2D& bezierSeg) {
    const double lead = flyscanAlgo::ScanConnectSegLength;
    const std::optional<TPoint2D> control1 = CalcBezierControlPoint(ptOut, ptOut + vecOut * lead, ptIn);
    if (!control1) return false;
    // The arriving end is solved as a mirror image: its lead runs backwards from ptIn and its
    // chord points at ptOut.
    const std::optional<TPoint2D> control2 = CalcBezierControlPoint(ptIn, ptIn - vecIn * lead, ptOut);
    if (!control2) return false;
    bezierSeg = TBezierSegment2D(ptOut, *control1, *control2, ptIn);
    return true;
}

std::unique_ptr<TGePolyBezier2D> TFlyscanTool::CreateTriBezierConnect(const TPoint2D& ptOut, const TPoint2D& vecOut,
                                                                     const TPoint2D& ptIn, const TPoint2D& vecIn) {
    const double lead = flyscanAlgo::ScanConnectSegLength;
    const double arm = flyscanAlgo::BezierControlLength;
    const TPoint2D leadOutEnd = ptOut + vecOut * lead;
    const TPoint2D leadInStart = ptIn - vecIn * lead;
    // The loop below may move the main cubic's start and first control point; control2 and both
    // leads stay where they are.
    TPoint2D mainStart = leadOutEnd;
    TPoint2D control1 = leadOutEnd + vecOut * arm;
    const TPoint2D control2 = leadInStart - vecIn * arm;

    auto curve = std::make_unique<TGePolyBezier2D>();
    curve->AddBezier(TBezierSegment2D(ptOut, leadOutEnd));
    const TLine2D leaving(mainStart, control1);
    // The distance to this foot is the sideways offset of control2 from the leaving line, however
    // far along it lies.
    const TPoint2D foot = leaving.PointAt(leaving.ParamOfPoint(control2));
    if (control2.DistanceTo(foot) < 0.1 && std::fabs(vecOut.DotMul(vecIn)) > 0.999) {
        // The main cubic alone would fold onto the leaving line: step aside by half a unit first.
        const TPoint2D aside = (vecOut * 0.5).RotateCcw90();
        // With leads of 0.5 and arms of 1, going from (0, 0) heading +x to (10, 0) heading -x
        // gives control1 (1.5, 0) and control2 (11.5, 0); the loop then ends at (6.5, 0.5) and the
        // next control1 becomes (9, 0.5).
        const TPoint2D loopEnd = (control1 + control2) * 0.5 + aside;
        curve->AddBezier(TBezierSegment2D(mainStart, control1, control1 + aside, loopEnd));
        mainStart = loopEnd;
        // Adding `aside` again keeps the joint smooth: the loop arrives at loopEnd, and the main
        // cubic leaves it, parallel to the line from the old control1 to control2.
        control1 = (mainStart + control2 + aside) * 0.5;
    }
    // control2 lies one arm behind leadInStart against vecIn, so the cubic arrives along vecIn and
    // runs into the straight lead-in without a corner.
    curve->AddBezier(TBezierSegment2D(mainStart, control1, control2, leadInStart));
    curve->AddBezier(TBezierSegment2D(leadInStart, ptIn));
    return curve;
}

std::unique_ptr<TGePolyline2D> TFlyscanTool::CreateTriLineConnect(const TPoint2D& ptOut, const TPoint2D& vecOut,
                                                                 const TPoint2D& ptIn, const TPoint2D& vecIn) {
    const double lead = flyscanAlgo::ScanConnectSegLength;
    return std::make_unique<TGePolyline2D>(TDynPoints2D{ptOut, ptOut + vecOut * lead, ptIn - vecIn * lead, ptIn});
}

bool TFlyscanTool::AngleTooSharp(const TPoint2D& ptOut, const TPoint2D& vecOut, const TPoint2D& ptIn,
                                 const TPoint2D& vecIn, double length) {
    const TPoint2D leadOutEnd = ptOut + vecOut * length;
    const TPoint2D leadInStart = ptIn - vecIn * length;
    // These points must stay in step with those of CreateTriBezierConnect; its sideways loop is
    // not part of the polygon measured here.
    const TPoint2D control1 = leadOutEnd + vecOut * flyscanAlgo::BezierControlLength;
    const TPoint2D control2 = leadInStart - vecIn * flyscanAlgo::BezierControlLength;
    const TLine2D first(leadOutEnd, control1);
    const TLine2D middle(control1, control2);
    const TLine2D last(control2, leadInStart);
    // Joint angles are inner angles, so the smaller one is the sharper corner: a limit of 30
    // degrees refuses a turn of more than 150 at either joint.
    return flyscanAlgo::MaxSharpAngle * kPi / 180.0 > std::min(JointAngle(first, middle), JointAngle(middle, last));
}

bool TFlyscanTool::AngleCamValid(const TPoint2D& ptLast, const TPoint2D& pt, const TPoint2D& ptNext) {
    const TPoint2D incoming = pt - ptLast;
    const TPoint2D outgoing = ptNext - pt;
    const double turn = std::min(outgoing.AngleFrom(incoming), incoming.AngleFrom(outgoing));
    auto xDominant = [](const TPoint2D& v) { return fGreat(std::fabs(v.X), std::fabs(v.Y), 1e-6); };
    auto yDominant = [](const TPoint2D& v) { return fSmall(std::fabs(v.X), std::fabs(v.Y), 1e-6); };
    const bool sameAxis = (xDominant(incoming) && xDominant(outgoing)) || (yDominant(incoming) && yDominant(outgoing));
    // Legs (10, -4) and (10, 4) turn by about 0.76 and pass, both being mainly along X; (10, 4)
    // and (4, 10) turn by about 0.81 and fail. A leg at 45 degrees has no main axis, so the
    // stricter limit applies.
    return fSmall(turn, sameAxis ? 1.0 : 0.5, 1e-6);
}

TLine2D TFlyscanTool::CalcTangentLine(const TCircle2D& first, const TCircle2D& second, double& firstAngle,
                                      double& secondAngle) {
    const TPoint2D between = first.Center - second.Center;
    const double direction = between.Angle();
    const double distance = between.Mag();
    const bool sameSense = first.IsClockwise == second.IsClockwise;
    const double radius = sameSense ? first.Radius - second.Radius : first.Radius + second.Radius;
    // |radius| > distance: one circle holds the other (or they overlap for an inner tangent), and arccos
    // would give NaN.
    if (std::fabs(radius) > distance || distance < 0.0001) throw Exception("Connect calculate tangent");
    // The arccosine is the angle at the centre between the centre line and the radius to the
    // tangent point; pi comes off because `direction` points from the second circle back to the
    // first. Two radii of 1 with centres 4 apart and opposite senses give acos(2 / 4), 60 degrees
    // off the centre line.
    const double offset = std::acos(radius / distance) - kPi;
    firstAngle = NormalAngle(first.IsClockwise ? direction - offset : direction + offset, true, 1e-6);
    // The two radii to a tangent are parallel: on the same side for an outer tangent, opposite for
    // an inner one.
    secondAngle = sameSense ? firstAngle : NormalAngle(kPi + firstAngle, true, 1e-6);
    return {first.PointAtAngle(firstAngle), second.PointAtAngle(secondAngle)};
}

TVPolyline2D TFlyscanTool::GetPolyline2D(const TGeCurve2D& geCurve, double chordEps) {
    TDynPoints2D points;
    geCurve.GetSamplePoints(chordEps, points);
    return TVPolyline2D(points);
}

}  // namespace vornalgo
