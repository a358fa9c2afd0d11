/*
 * Turns a chain of curves into sampled points, integer path vertices, an area, a box or a debug
 * text. Sampling walks the entries in list order, so neighbouring curves are expected to share
 * their joint. CalcPath is the entry to the integer stage: one overload collects path and samples,
 * the other hands those samples to a dictionary, which ties each vertex back to its curves. The
 * records hold plain pointers into the chain.
 */
#include "vornalgo/algorithms/UoffSetTool/CurveChains.h"

#include <string>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"
#include "vornalgo/algorithms/UoffSetTool/IntPointInfo.h"
#include "vornalgo/algorithms/UoffSetTool/OffsetSettings.h"
#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/NumberFormat.h"

namespace vornalgo {

namespace {

bool HasArea(const TGeCurve2D& curve) {
    return dynamic_cast<const TGeLine2D*>(&curve) != nullptr ||
           dynamic_cast<const TGeCircularArc2D*>(&curve) != nullptr ||
           dynamic_cast<const TGePolyline2D*>(&curve) != nullptr ||
           dynamic_cast<const TGeCompositeCurve2D*>(&curve) != nullptr;
}

// Texts are built by appending: g++ 12 warns falsely about chains of operator+ on temporaries.
void AppendPoint(std::string& text, const TPoint2D& p) {
    text.append("(").append(FormatFixed(p.X, 6)).append(", ").append(FormatFixed(p.Y, 6)).append(")");
}

void AppendCurve(std::string& text, const TGeCurve2D& curve) {
    const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&curve);
    VORNALGO_ASSERT(arc != nullptr || dynamic_cast<const TGeLine2D*>(&curve) != nullptr);
    text.append(arc != nullptr ? "圆弧 " : "直线 ");
    AppendPoint(text, curve.StartPoint());
    text.append(" - ");
    AppendPoint(text, curve.EndPoint());
    if (arc != nullptr) {
        text.append(" 旋转角:").append(FormatFixed(arc->GetSweepAngle(), 6));
        text.append(" 半径:").append(FormatFixed(arc->GetRadius(), 6));
        text.append(" 起始角:").append(FormatFixed(arc->GetStartAngle(), 6));
    }
    text.append("\n");
}

}  // namespace

int TGeCurve2Ds::ArcCount() const {
    int count = 0;
    for (const TGeCurve2D* curve : *this)
        if (dynamic_cast<const TGeCircularArc2D*>(curve) != nullptr) ++count;
    return count;
}

double TGeCurve2Ds::CalcArea(double tol) const {
    TDynPoints2D all;
    TDynPoints2D points;
    std::vector<double> params;
    for (const TGeCurve2D* curve : *this) {
        if (!HasArea(*curve)) continue;
        // Relies on each call replacing the contents of points, since the whole buffer is appended
        // to all after every curve.
        curve->GetSamplePoints(tol, points, params);
        all.insert(all.end(), points.begin(), points.end());
    }
    return TCADExtendUtils::CalcArea(all);
}

TRect2D TGeCurve2Ds::GetBoundBox() const {
    TRect2D box = TRect2D::FNull;
    for (const TGeCurve2D* curve : *this) box = box.Union(curve->GetBoundBox());
    return box;
}

int TGeCurve2Ds::GetSamplePoints(double epsChord, TDynPoints2D& points) const {
    points.clear();
    TDynPoints2D samples;
    for (int k = 0; k < Count(); ++k) {
        (*this)[k].GetSamplePoints(epsChord, samples);
        // Chains with 3 and 4 samples give 3 + 3 = 6 points. The empty test keeps begin() + 1 from
        // running past the end.
        points.insert(points.end(), samples.begin() + (k == 0 || samples.empty() ? 0 : 1), samples.end());
    }
    return static_cast<int>(points.size());
}

void TGeCurve2Ds::ReverseDirection() {
    // Both reversals are needed: A-B, B-C must become C-B, B-A, and either one alone would break
    // the joints. Borrowed curves change for their other holders too.
    Reverse();
    for (TGeCurve2D* curve : *this) curve->Reverse();
}

void TGeCurve2Ds::CalcPath(double tolerance, TIntPointInfoDic& intPointInfoDic, TPath& polyPath) const {
    std::vector<TPathSample> samples;
    CalcPath(tolerance, samples, polyPath);
    intPointInfoDic.AddSamples(samples);
}

void TGeCurve2Ds::CalcPath(double tolerance, std::vector<TPathSample>& samples, TPath& polyPath) const {
    // Only the path is cleared; samples keeps growing, so several chains can share one vector,
    // with k restarting at 0 for each.
    polyPath.clear();
    TDynPoints2D points;
    std::vector<double> params;
    for (int k = 0; k < Count(); ++k) {
        const TGeCurve2D& curve = (*this)[k];
        curve.GetSamplePoints(tolerance, points, params);
        for (std::size_t m = 0; m < points.size(); ++m) {
            const TIntPoint ip = TPathUtils::CreateIntPoint(points[m], kOffsetPathScale);
            if (polyPath.empty() || polyPath.back() != ip) polyPath.push_back(ip);
            // Stored outside the duplicate test: a square of four lines with two samples each
            // gives 8 records but 4 vertices.
            samples.push_back({ip, TIntPointInfo(params[m], k, &curve)});
        }
    }
    // One removal is enough, because equal neighbours were already dropped. The size test keeps a
    // path of a single point from being emptied.
    if (polyPath.size() > 1 && polyPath.back() == polyPath.front()) polyPath.pop_back();
}

void TGeCurve2Ds::TestShowCurves(const std::string& str) const {
    // Returning here also skips the class assertion in AppendCurve.
    if (!ShowInfo) return;
    std::string text = str;
    text.append("\n");
    for (const TGeCurve2D* curve : *this) AppendCurve(text, *curve);
    OutputDebugStr(text);
}

void TGeCurve2DsContainer::TestShowCurves(const std::string& str) const {
    for (const TGeCurve2Ds* chain : *this) chain->TestShowCurves(str);
}

}  // namespace vornalgo
