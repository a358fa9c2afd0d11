// The corners between neighbouring offset pieces: trimmed to their crossing where the pieces overlap, filled
// with a join where a gap opens.

#include <cmath>
#include <utility>

#include "vornalgo/algorithms/UoffSetTool/CADOffsetTool.h"
#include "vornalgo/algorithms/UoffSetTool/ConnectCurveTool.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo {

namespace {

// Offset ends this close already meet.
constexpr double kMeetTol = 1e-6;
// A turn this close to none or to a whole turn counts as straight on.
constexpr double kStraightTurn = 0.001;
// Straight-on pieces this close need no bridge.
constexpr double kBridgeTol = 0.0001;
// A failed trim still counts when the pieces end this close.
constexpr double kTrimTol = 1e-4;

bool OnBothPieces(const TIntersectPoint2D& crossing) {
    return crossing.Param1 >= 0.0 && crossing.Param1 <= 1.0 && crossing.Param2 >= 0.0 && crossing.Param2 <= 1.0;
}

// The arc cut down to the part of its sweep from parameter `from` to `to`.
void KeepSweep(TGeCircularArc2D& arc, double from, double to) {
    const double start = arc.GetStartAngle();
    const double sweep = arc.GetSweepAngle();
    arc.SetStartAngle(start + sweep * from);
    arc.SetSweepAngle(sweep * (to - from));
}

}  // namespace

std::unique_ptr<TGeCurve2Ds> TCADOffsetTool::ConnectOffCurvesByCorner(const TGeCurve2Ds& pieces,
                                                                      const TCurveInfos& infos, TOwnedPieces& offsets,
                                                                      bool closed, double d) {
    auto result = std::make_unique<TGeCurve2Ds>();
    const int count = infos.Count();
    for (int i = 0; i < count; ++i) {
        result->Add(std::move(offsets[static_cast<std::size_t>(i)]));
        // After one failed corner the rest of the pieces are handed on as they are.
        if (i + 1 < count && FSucceed && !ConnectCorner(pieces, infos, i, i + 1, d, *result)) FSucceed = false;
    }
    if (FSucceed && closed && count > 1 && !ConnectCorner(pieces, infos, count - 1, 0, d, *result)) FSucceed = false;
    if (closed && count == 1) {
        // One piece (an arc a hair short of a full turn) has no corner with itself: trimming it against itself
        // would cut it away. Its ends are bridged.
        const TPoint2D end = infos[0].OffCurve2D->EndPoint();
        const TPoint2D start = infos[0].OffCurve2D->StartPoint();
        if (!end.Equals(start, kMeetTol)) result->Add(std::make_unique<TGeLine2D>(end, start));
    }
    return result;
}

bool TCADOffsetTool::ConnectCorner(const TGeCurve2Ds& pieces, const TCurveInfos& infos, int i, int j, double d,
                                   TGeCurve2Ds& result) {
    TGeCurve2D* pre = infos[i].OffCurve2D;
    TGeCurve2D* cur = infos[j].OffCurve2D;
    VORNALGO_ASSERT(pre != nullptr && cur != nullptr);
    const TPoint2D preEnd = pre->EndPoint();
    const TPoint2D curStart = cur->StartPoint();
    if (preEnd.Equals(curStart, kMeetTol)) return true;

    const TPoint2D vertex = pieces[i].EndPoint();
    const TPoint2D nextStart = pieces[j].StartPoint();
    const double angle = infos[j].AngleInfo.StartVec.AngleFrom(infos[i].AngleInfo.EndVec);
    const bool convex = CheckIsConvex(angle, d);
    const bool straight = kTwoPi - angle < kStraightTurn || std::fabs(angle) < kStraightTurn;
    if (!convex || straight) {
        const bool trimmed = ConnectOffCurvesByIntersection(*pre, *cur);
        if (!trimmed && straight) {
            if (preEnd.DistanceTo(curStart) > kBridgeTol) result.Add(std::make_unique<TGeLine2D>(preEnd, curStart));
            return true;
        }
        if (!convex) {
            if (trimmed) return true;
            // A closed chain gets a small loop about the vertex, which its clean-up removes.
            if (!FClosed) return false;
            TCalcConnectCurveTool::AddConnectCurves(infos[i], infos[j], vertex, nextStart, jtRound, result, false);
            return true;
        }
        // Straight on and trimmed: the pieces meet, a join would have no length.
        if (pre->EndPoint().Equals(cur->StartPoint(), kMeetTol)) return true;
    }

    TJoinType joinType = FJoinType;
    if (FJoinType == jtRound) {
        // A turn below the angle tolerance gets a miter instead of a tiny arc.
        const double folded = angle <= kPi ? angle : kTwoPi - angle;
        joinType = fSmall(folded, FAngleTol, 1e-6) ? jtMiter : jtRound;
    } else if (FJoinType == jtMiter) {
        // Near a reversal a miter would be a long spike.
        joinType = fSmall(FAngleTol, std::fabs(kPi - angle), 1e-6) ? jtMiter : jtSquare;
    }
    TCalcConnectCurveTool::AddConnectCurves(infos[i], infos[j], vertex, nextStart, joinType, result, true);
    return true;
}

bool TCADOffsetTool::ConnectOffCurvesByIntersection(TGeCurve2D& pre, TGeCurve2D& cur) {
    auto* preLine = dynamic_cast<TGeLine2D*>(&pre);
    auto* preArc = dynamic_cast<TGeCircularArc2D*>(&pre);
    auto* curLine = dynamic_cast<TGeLine2D*>(&cur);
    auto* curArc = dynamic_cast<TGeCircularArc2D*>(&cur);
    bool trimmed = false;
    if (preLine != nullptr && curLine != nullptr) {
        trimmed = TwoLinesConnect(*preLine, *curLine);
    } else if (preLine != nullptr && curArc != nullptr) {
        trimmed = LineConnectArc(*preLine, *curArc);
    } else if (preArc != nullptr && curArc != nullptr) {
        trimmed = TwoArc2DsConnect(*preArc, *curArc);
    } else if (preArc != nullptr && curLine != nullptr) {
        trimmed = ArcConnectLine(*preArc, *curLine);
    } else {
        FailAssertion("offset pieces are lines or arcs", __FILE__, __LINE__);
    }
    return trimmed || pre.EndPoint().Equals(cur.StartPoint(), kTrimTol);
}

bool TCADOffsetTool::TwoLinesConnect(TGeLine2D& pre, TGeLine2D& cur) {
    TIntersectPoint2D first;
    TIntersectPoint2D second;
    if (pre.ToLine2D().Intersect(cur.ToLine2D(), first, second) != 1 || !OnBothPieces(first)) return false;
    pre.SetLineEnd(first.Point);
    cur.SetLineStart(first.Point);
    return true;
}

bool TCADOffsetTool::ArcConnectLine(TGeCircularArc2D& pre, TGeLine2D& cur) {
    TIntersectPoint2D first;
    TIntersectPoint2D second;
    int count = pre.ToArc2D().Intersect(cur.ToLine2D(), first, second);
    CheckCrossPoints(count, first, second);
    if (count == 0) return false;
    // Param1 lies on the arc: the crossing farther along pre.
    const TIntersectPoint2D& crossing = count == 2 && second.Param1 > first.Param1 ? second : first;
    cur.SetLineStart(cur.ToLine2D().EvalPoint(crossing.Param2));
    KeepSweep(pre, 0.0, crossing.Param1);
    return true;
}

bool TCADOffsetTool::LineConnectArc(TGeLine2D& pre, TGeCircularArc2D& cur) {
    TIntersectPoint2D first;
    TIntersectPoint2D second;
    int count = cur.ToArc2D().Intersect(pre.ToLine2D(), first, second);
    CheckCrossPoints(count, first, second);
    if (count == 0) return false;
    // Param2 lies on the line: the crossing farther along pre.
    const TIntersectPoint2D& crossing = count == 2 && second.Param2 > first.Param2 ? second : first;
    pre.SetLineEnd(pre.ToLine2D().EvalPoint(crossing.Param2));
    KeepSweep(cur, crossing.Param1, 1.0);
    return true;
}

bool TCADOffsetTool::TwoArc2DsConnect(TGeCircularArc2D& pre, TGeCircularArc2D& cur) {
    TIntersectPoint2D first;
    TIntersectPoint2D second;
    int count = pre.ToArc2D().Intersect(cur.ToArc2D(), first, second);
    CheckCrossPoints(count, first, second);
    if (count == 0) return false;
    const TIntersectPoint2D& crossing = count == 2 && second.Param1 > first.Param1 ? second : first;
    KeepSweep(pre, 0.0, crossing.Param1);
    KeepSweep(cur, crossing.Param2, 1.0);
    return true;
}

void TCADOffsetTool::CheckCrossPoints(int& count, TIntersectPoint2D& first, TIntersectPoint2D& second) {
    // Only a crossing on both pieces can end them: a sweep times a parameter above 1 runs past the arc's end.
    if (count == 2 && !OnBothPieces(second)) count = 1;
    if (count >= 1 && !OnBothPieces(first)) {
        if (count == 2) first = second;
        --count;
    }
}

}  // namespace vornalgo
