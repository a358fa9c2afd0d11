#include "vornalgo/algorithms/UoffSetTool/ConnectCurveTool.h"

#include <cmath>
#include <memory>
#include <utility>

#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo {

namespace {

// Source pieces whose ends lie farther apart than this leave a gap, which a straight line bridges.
constexpr double kGapTol = 1e-5;
// A round join this close to a half turn is a reversal, which either way round reaches.
constexpr double kReversalTol = 1e-6;

// The line's end moved on along its direction by `length`.
void ExtendEnd(TGeLine2D& line, double length) {
    const TPoint2D direction = line.GetDirection();
    line.SetLineEnd(line.GetLineStart() + direction.Normal() * (direction.Mag() + length));
}

// The line's start moved back against its direction by `length`; its end stays.
void ExtendStartBack(TGeLine2D& line, double length) {
    line.SetLineStart(line.GetLineStart() - line.GetDirection().Normal() * length);
}

void AddLine(TGeCurve2Ds& curves, const TPoint2D& from, const TPoint2D& to) {
    curves.Add(std::make_unique<TGeLine2D>(from, to));
}

}  // namespace

void TCalcConnectCurveTool::AddConnectCurves(const TOffCurveInfo& curvePreInfo, const TOffCurveInfo& curveCurInfo,
                                             const TPoint2D& curvePreEndPoint, const TPoint2D& curveCurStartPoint,
                                             TJoinType joinType, TGeCurve2Ds& curves, bool isConvex) {
    TGeCurve2D& pre = *curvePreInfo.OffCurve2D;
    TGeCurve2D& cur = *curveCurInfo.OffCurve2D;
    if (!curvePreEndPoint.Equals(curveCurStartPoint, kGapTol)) {
        AddLine(curves, pre.EndPoint(), cur.StartPoint());
        return;
    }
    const TPoint2D& vertex = curvePreEndPoint;
    const TPoint2D& preTangent = curvePreInfo.AngleInfo.EndVec;
    const TPoint2D& curTangent = curveCurInfo.AngleInfo.StartVec;
    auto* preLine = dynamic_cast<TGeLine2D*>(&pre);
    auto* preArc = dynamic_cast<TGeCircularArc2D*>(&pre);
    auto* curLine = dynamic_cast<TGeLine2D*>(&cur);
    auto* curArc = dynamic_cast<TGeCircularArc2D*>(&cur);
    if (preLine != nullptr && curLine != nullptr) {
        AddConnectCurvesByJoinType(*preLine, *curLine, vertex, joinType, curves, isConvex);
    } else if (preLine != nullptr && curArc != nullptr) {
        AddConnectCurvesByJoinType(*preLine, *curArc, vertex, curTangent, joinType, curves, isConvex);
    } else if (preArc != nullptr && curArc != nullptr) {
        AddConnectCurvesByJoinType(*preArc, *curArc, vertex, preTangent, curTangent, joinType, curves, isConvex);
    } else if (preArc != nullptr && curLine != nullptr) {
        AddConnectCurvesByJoinType(*preArc, *curLine, vertex, preTangent, joinType, curves, isConvex);
    }
}

std::unique_ptr<TGeCircularArc2D> TCalcConnectCurveTool::CalcCircle(const TPoint2D& a, const TPoint2D& b,
                                                                    const TPoint2D& c, bool convex) {
    const TPoint2D fromCenter = a - c;
    const double turn = (b - c).Normal().AngleFrom(fromCenter.Normal());
    const double sweep = (convex && turn < kPi) || (!convex && turn > kPi) ? turn : turn - kTwoPi;
    return std::make_unique<TGeCircularArc2D>(c, fromCenter.Mag(), fromCenter.Angle(), sweep);
}

double TCalcConnectCurveTool::GetMoveLen(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, bool square) {
    double angle = (b - c).AngleFrom(a - c);
    if (angle > kPi) angle = kTwoPi - angle;
    const double half = square || std::fabs(angle - kPi) < 1e-6 ? angle / 4.0 : angle / 2.0;
    return std::fabs(std::tan(half) * (a - c).Mag());
}

void TCalcConnectCurveTool::AddConnectCurvesByJoinType(TGeLine2D& pre, TGeLine2D& cur, const TPoint2D& c,
                                                       TJoinType joinType, TGeCurve2Ds& curves, bool isConvex) {
    AddJoin({&pre, nullptr, {}}, {&cur, nullptr, {}}, c, joinType, curves, isConvex);
}

void TCalcConnectCurveTool::AddConnectCurvesByJoinType(TGeLine2D& pre, const TGeCircularArc2D& cur,
                                                       const TPoint2D& c, const TPoint2D& curTangent,
                                                       TJoinType joinType, TGeCurve2Ds& curves, bool isConvex) {
    AddJoin({&pre, nullptr, {}}, {nullptr, &cur, curTangent}, c, joinType, curves, isConvex);
}

void TCalcConnectCurveTool::AddConnectCurvesByJoinType(const TGeCircularArc2D& pre, const TGeCircularArc2D& cur,
                                                       const TPoint2D& c, const TPoint2D& preTangent,
                                                       const TPoint2D& curTangent, TJoinType joinType,
                                                       TGeCurve2Ds& curves, bool isConvex) {
    AddJoin({nullptr, &pre, preTangent}, {nullptr, &cur, curTangent}, c, joinType, curves, isConvex);
}

void TCalcConnectCurveTool::AddConnectCurvesByJoinType(const TGeCircularArc2D& pre, TGeLine2D& cur,
                                                       const TPoint2D& c, const TPoint2D& preTangent,
                                                       TJoinType joinType, TGeCurve2Ds& curves, bool isConvex) {
    AddJoin({nullptr, &pre, preTangent}, {&cur, nullptr, {}}, c, joinType, curves, isConvex);
}

// One body for the four pairs of kinds: a line is extended in place, an arc gets a straight piece along its
// tangent instead (arcs are never lengthened).
void TCalcConnectCurveTool::AddJoin(const TJoinSide& pre, const TJoinSide& cur, const TPoint2D& c, TJoinType joinType,
                                    TGeCurve2Ds& curves, bool isConvex) {
    const TPoint2D a = pre.Line != nullptr ? pre.Line->EndPoint() : pre.Arc->EndPoint();
    const TPoint2D b = cur.Line != nullptr ? cur.Line->StartPoint() : cur.Arc->StartPoint();
    if (joinType == jtRound) {
        std::unique_ptr<TGeCircularArc2D> arc = CalcCircle(a, b, c, isConvex);
        // At a reversal both ways round are half turns and rounding of the offset ends picks one: a convex join
        // goes on in the direction pre ends with, round the far side of the vertex.
        const double sweep = arc->GetSweepAngle();
        if (isConvex && std::fabs(std::fabs(sweep) - kPi) < kReversalTol) {
            const TPoint2D radial = a - c;
            const TPoint2D heading = sweep > 0.0 ? radial.RotateCcw90() : radial.RotateCw90();
            const TPoint2D preHeading = pre.Line != nullptr ? pre.Line->GetDirection() : pre.Tangent;
            if (heading.DotMul(preHeading) < 0.0) arc->SetSweepAngle(sweep > 0.0 ? sweep - kTwoPi : sweep + kTwoPi);
        }
        curves.Add(std::move(arc));
        return;
    }
    if (joinType != jtSquare && joinType != jtMiter) return;  // no join of an unknown kind
    const bool square = joinType == jtSquare;
    const double move = GetMoveLen(a, b, c, square);
    // The corner point reached from pre's side.
    TPoint2D p = a;
    if (pre.Line != nullptr) {
        ExtendEnd(*pre.Line, move);
        p = pre.Line->EndPoint();
    } else if (square || cur.Arc != nullptr) {
        // A miter from an arc into a line runs straight from the arc's end to the line's extended start.
        p = a + pre.Tangent.Normal() * move;
        AddLine(curves, a, p);
    }
    if (cur.Line != nullptr) {
        if (!square && pre.Line != nullptr) {
            // Two lines meet at the miter point itself.
            cur.Line->SetLineStart(p);
            return;
        }
        ExtendStartBack(*cur.Line, move);
        AddLine(curves, p, cur.Line->StartPoint());
        return;
    }
    if (square) {
        const TPoint2D q = b - cur.Tangent.Normal() * move;
        AddLine(curves, p, q);
        AddLine(curves, q, b);
    } else {
        AddLine(curves, p, b);
    }
}

}  // namespace vornalgo
