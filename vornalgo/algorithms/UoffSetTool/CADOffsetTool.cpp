// The offset tool's entry point, its dispatch by curve kind and the offsets of single lines and arcs.

#include "vornalgo/algorithms/UoffSetTool/CADOffsetTool.h"

#include <chrono>
#include <cmath>
#include <string>

#include "vornalgo/algorithms/UoffSetTool/OffsetSettings.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"

namespace vornalgo {

namespace {

// Start and end of a closed curve may differ by this much.
constexpr double kClosedTol = 1e-6;
// Lines shorter than this have no offset.
constexpr double kShortestLine = 1e-5;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const char* ClassName(const TGeCurve2D& curve) {
    if (dynamic_cast<const TGeLine2D*>(&curve) != nullptr) return "TGeLine2D";
    if (dynamic_cast<const TGeCircularArc2D*>(&curve) != nullptr) return "TGeCircularArc2D";
    if (dynamic_cast<const TGePolyline2D*>(&curve) != nullptr) return "TGePolyline2D";
    if (dynamic_cast<const TGePolyBezier2D*>(&curve) != nullptr) return "TGePolyBezier2D";
    if (dynamic_cast<const TGeCompositeCurve2D*>(&curve) != nullptr) return "TGeCompositeCurve2D";
    return "TGeCurve2D";
}

}  // namespace

TCADOffsetTool::TCADOffsetTool(double offSize, double sampleTol, TJoinType joinType, double angleTol,
                               bool checkSelfCross)
    : FJoinType(joinType), FAngleTol(angleTol), FoffSize(offSize), FSampleTol(sampleTol),
      FCheckSelfCross(checkSelfCross) {
    // A NaN distance would pass the range test of CalcOffset, and a chord tolerance of 0 has no sampling.
    if (std::isnan(offSize) || !(sampleTol > 0.0)) throw EParamError("[Error] TCADOffsetTool.Create: 参数错误");
}

std::unique_ptr<TGeCurve2Ds> TCADOffsetTool::CalcOffset(const TGeCurve2D& aGeCurve) {
    // Each call reports its own outcome, also on a reused tool.
    FSucceed = true;
    FDelCurvesCnt = 0;
    FSpecialArcs.Clear();
    if (std::fabs(FoffSize) > kMaxOffSize) {
        FSucceed = false;
        return nullptr;
    }
    FCurveBoundBox = aGeCurve.GetBoundBox();
    // A composite without pieces has no points and counts as open: it gives an empty result.
    FClosed = aGeCurve.GetIsClosed(TGeTolerance{kClosedTol, kClosedTol});

    auto result = std::make_unique<TGeCurve2Ds>();
    const auto start = std::chrono::steady_clock::now();
    if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&aGeCurve)) {
        // An open arc and a full circle alike: a positive distance lies to the right of travel.
        if (auto off = CalcArcOffset(*arc, FoffSize > 0.0)) result->Add(std::move(off));
    } else if (const auto* line = dynamic_cast<const TGeLine2D*>(&aGeCurve)) {
        if (auto off = CalcLineOffset(*line, FoffSize > 0.0)) result->Add(std::move(off));
    } else if (const auto* composite = dynamic_cast<const TGeCompositeCurve2D*>(&aGeCurve)) {
        TGeCurve2Ds pieces(false);
        for (int i = 0; i < composite->GetCurveCount(); ++i) pieces.Add(composite->GetCurve(i));
        std::unique_ptr<TGeCurve2DsContainer> chains = CalcLwPolylineOffset(pieces, composite->IsClockwise());
        for (TGeCurve2Ds* chain : *chains) {
            TObjectList<TGeCurve2D>& curves = *chain;
            result->Add(std::make_unique<TGeCompositeCurve2D>(std::move(curves)));
        }
    } else {
        throw EAssertionFailed(std::string("not Supported ") + ClassName(aGeCurve));
    }
    if (result->IsEmpty()) FDelCurvesCnt = 1;
    MaMethodTime = MillisecondsSince(start);
    return result;
}

std::unique_ptr<TGeCurve2DsContainer> TCADOffsetTool::CalcLwPolylineOffset(TGeCurve2Ds& pieces, bool clockwise) {
    const auto start = std::chrono::steady_clock::now();
    auto container = std::make_unique<TGeCurve2DsContainer>();
    if (pieces.IsEmpty()) return container;
    if (!FClosed) {
        std::unique_ptr<TGeCurve2Ds> chain = CalcCurvesOffset(pieces, clockwise);
        if (!chain->IsEmpty()) container->Add(std::move(chain));
    } else if (pieces.ArcCount() > 0 || FJoinType == jtRound) {
        return CalcClosedLwPolyline(pieces, clockwise);
    } else {
        std::unique_ptr<TGeCurve2Ds> polylines = CalcOffSetByClipper(pieces);
        while (!polylines->IsEmpty()) {
            auto chain = std::make_unique<TGeCurve2Ds>();
            chain->Add(polylines->Extract(0));
            container->Add(std::move(chain));
        }
    }
    MaMethodTime = MillisecondsSince(start);
    return container;
}

std::unique_ptr<TGeCurve2Ds> TCADOffsetTool::CalcCurvesOffset(TGeCurve2Ds& pieces, bool clockwise) {
    if (pieces.IsEmpty()) return std::make_unique<TGeCurve2Ds>();
    const bool closed = pieces.First().StartPoint().Equals(pieces.Last().EndPoint(), kClosedTol);
    // A closed chain grows with a positive distance whichever way it runs.
    const double d = closed && clockwise ? -FoffSize : FoffSize;
    const bool right = d > 0.0;

    if (ShowInfo) pieces.TestShowCurves("原曲线为：");
    TCurveInfos infos;
    TOwnedPieces offsets;
    infos.SetCapacity(pieces.Count());
    offsets.reserve(static_cast<std::size_t>(pieces.Count()));
    // A piece that vanishes leaves the list, so that its neighbours are joined directly and the lists stay
    // index-aligned: the pieces kept move up in order (`kept` of them so far) and the vanished ones, gathered
    // behind them, are deleted from the end, where deleting moves nothing. Deleting each in place would move
    // the rest of the list every time.
    int kept = 0;
    for (int i = 0; i < pieces.Count(); ++i) {
        std::unique_ptr<TGeCurve2D> off;
        TAngleValue angle;
        if (const auto* line = dynamic_cast<const TGeLine2D*>(pieces.Item(i))) {
            off = CalcLineOffset(*line, right);
            angle = GetAngle(*line);
        } else if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(pieces.Item(i))) {
            off = CalcArcOffset(*arc, right);
            angle = GetAngle(*arc);
        } else {
            FailAssertion("composite piece is a line or an arc", __FILE__, __LINE__);
        }
        if (off == nullptr) continue;
        if (kept != i) pieces.Exchange(kept, i);
        ++kept;
        infos.Add({off.get(), angle});
        offsets.push_back(std::move(off));
    }
    while (pieces.Count() > kept) pieces.Delete(pieces.Count() - 1);
    std::unique_ptr<TGeCurve2Ds> chain = ConnectOffCurvesByCorner(pieces, infos, offsets, closed, d);
    if (ShowInfo) chain->TestShowCurves("原曲线为：");
    return chain;
}

std::unique_ptr<TGeLine2D> TCADOffsetTool::CalcLineOffset(const TGeLine2D& line, bool right) const {
    if (line.Length() < kShortestLine) return nullptr;
    const TPoint2D direction = line.GetDirection().Normal();
    const TPoint2D shift = (right ? direction.RotateCw90() : direction.RotateCcw90()) * std::fabs(FoffSize);
    return std::make_unique<TGeLine2D>(line.GetLineStart() + shift, line.GetLineEnd() + shift);
}

std::unique_ptr<TGeCircularArc2D> TCADOffsetTool::CalcArcOffset(const TGeCircularArc2D& arc, bool right) {
    const double side = right ? 1.0 : -1.0;
    const double distance = std::fabs(FoffSize);
    const bool clockwise = arc.GetSweepAngle() < 0.0;
    // Right of a counter-clockwise arc is away from its centre.
    const double radius = clockwise ? arc.GetRadius() - side * distance : arc.GetRadius() + side * distance;
    // An open arc that shrinks onto its centre or beyond has no offset (radius 0 would be a point).
    if (!FClosed && radius <= 0.0) return nullptr;
    const bool insideOut = radius < 0.0;
    const double startAngle = NormalAngle(arc.GetStartAngle() + (insideOut ? kPi : 0.0), true, 1e-6);
    auto off = std::make_unique<TGeCircularArc2D>(arc.GetCenter(), std::fabs(radius), startAngle, arc.GetSweepAngle());
    if (FClosed && insideOut) FSpecialArcs.Add(*off);
    return off;
}

TAngleValue TCADOffsetTool::GetAngle(const TGeLine2D& line) {
    const TPoint2D direction = line.GetDirection().Normal();
    return {direction, direction};
}

TAngleValue TCADOffsetTool::GetAngle(const TGeCircularArc2D& arc) {
    const TPoint2D toStart = arc.GetCenter() - arc.StartPoint();
    const TPoint2D toEnd = arc.GetCenter() - arc.EndPoint();
    if (arc.GetSweepAngle() < 0.0) return {toStart.RotateCcw90(), toEnd.RotateCcw90()};
    return {toStart.RotateCw90(), toEnd.RotateCw90()};
}

bool TCADOffsetTool::CheckIsConvex(double angle, double d) {
    return (angle <= kPi && d > 0.0) || (angle > kPi && d <= 0.0);
}

}  // namespace vornalgo
