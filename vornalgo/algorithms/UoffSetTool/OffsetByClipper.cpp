// A closed chain offset as a sampled polygon by the clipping engine's polygon offsetter.

#include <chrono>
#include <cmath>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"
#include "vornalgo/algorithms/UoffSetTool/CADOffsetTool.h"
#include "vornalgo/algorithms/UoffSetTool/IntPointInfo.h"
#include "vornalgo/algorithms/UoffSetTool/OffsetSettings.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/ClipperOffset.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

// Samples the chain to points, scales them to integers, offsets that ring and scales each
// resulting ring back into a polyline. The result is never null; it is empty for an open chain and
// when the offset leaves nothing.
std::unique_ptr<TGeCurve2Ds> TCADOffsetTool::CalcOffSetByClipper(const TGeCurve2Ds& oldCurves) {
    auto result = std::make_unique<TGeCurve2Ds>();
    TDynPoints2D points;
    oldCurves.GetSamplePoints(FSampleTol, points);
    if (points.empty() || !points.front().Equals(points.back(), 1e-6)) {
        // An open chain has no inside to offset: no result, and not a success either.
        FSucceed = false;
        return result;
    }
    const auto start = std::chrono::steady_clock::now();
    // A miter at a corner of angle a reaches 1 / sin(a / 2) times the offset distance, so
    // FAngleTol, in radians, sets the sharpest corner that keeps its point: pi / 3 gives a limit
    // of 2.
    TClipperOffset offsetter(FJoinType == jtMiter ? 1.0 / std::sin(FAngleTol / 2.0) : 2.0,
                             FJoinType == jtMiter ? 100.0 : 0.25);
    const TPath path = TPathUtils::CreatePath(points, kOffsetPathScale);
    if (TMathUtils::FloatEquals(TCADExtendUtils::CalcArea(points), 0.0, 1e-6)) {
        // No area: a band on both sides.
        offsetter.AddPath(path, FJoinType, etClosedLine);
    } else if (FCheckSelfCross) {
        // The union resolves crossings first and may yield several rings, which are offset
        // together.
        offsetter.AddPaths(UnitePath(path, pftNonZero, "TCADOffsetTool.CalcOffSetByClipper"), FJoinType,
                           etClosedPolygon);
    } else {
        offsetter.AddPath(path, FJoinType, etClosedPolygon);
    }
    TPaths solution;
    // The distance takes the same scale as the path's coordinates.
    offsetter.Execute(solution, kOffsetPathScale * FoffSize);
    for (const TPath& polygon : solution) {
        TDynPoints2D ring;
        ring.reserve(polygon.size() + 1);
        for (const TIntPoint& p : polygon) ring.push_back(TPathUtils::CreatePoint2D(p, kOffsetPathScale));
        // Repeats the first point so that the polyline closes; front() needs a non-empty ring.
        if (!ring.empty()) ring.push_back(ring.front());
        result->Add(std::make_unique<TGePolyline2D>(std::move(ring)));
    }
    // Counted against the one chain that went in: three rings give 2, one gives 0, none gives 1.
    FDelCurvesCnt = solution.empty() ? 1 : static_cast<int>(solution.size()) - 1;
    ClipperTime = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace vornalgo
