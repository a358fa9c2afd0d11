#pragma once
// TMaxCutOff: how far a straight cut runs through the inside of a closed outline, the cut line staying
// perpendicular to one axis direction and moving along it. At each position the cut line meets the edges in
// pairs of points, each pair a span inside the outline. The tool reports the longest single span (or the
// longest total of the spans at one position) over the stretch of the outline within MaxLength of its first
// vertex in the sweep direction, with the two ends of that cut.
//
// Directions: 0 sweeps toward +X, 1 toward -Y, 2 toward -X, 3 toward +Y.
//
//   TMaxCutOff cut(outline, maxLength, 1);
//   double length = cut.MaxCutOffLen(true, pt1, pt2);

#include <functional>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/SweepLine/SweepLine.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// How far point a lies ahead of point b in the sweep direction.
using TComparePt = std::function<double(const TPoint2D& a, const TPoint2D& b)>;

class TMaxCutOff : public TSweepLine {
public:
    /// Builds the vertex events of `poly`, which stays the caller's. Throws Exception "此图形不封闭,无法计算"
    /// when it is not closed within 1e-6, and EParamError "[Error] TMaxCutOff.Create: 参数错误" for a
    /// direction above 3 or a vertex that is NaN or infinite.
    TMaxCutOff(const TVPolyline2D& poly, double maxLength, std::uint8_t direct);

    /// Runs the sweep: the longest span (isSinglePart) or the longest total of spans at one position, with
    /// the cut's ends in pt1 and pt2. A later cut must exceed the best by more than 0.001 to replace it;
    /// when none exceeds 0.001 the result is 0 and pt1, pt2 are left as they were. The final measurement is
    /// taken exactly MaxLength ahead of the first vertex when vertices beyond it were dropped.
    double MaxCutOffLen(bool isSinglePart, TPoint2D& pt1, TPoint2D& pt2);

    // Steps of the run.
    [[nodiscard]] double CalLength();
    double ProcessLen(double len, TPoint2D& pt1, TPoint2D& pt2);
    void HandleEventPoint();
    void FindNeibours() override;
    /// CompareLineAngle with each direction turned toward +X instead of upward.
    [[nodiscard]] int CompareLineAngleByX(int left, int right) const;

private:
    // The point where segment `line` meets the cut line through the current event.
    [[nodiscard]] TPoint2D PointAtCut(int line) const;
    void RemoveEdgeThrough(const TPoint2D& pt);

    const TEndPtInfo* FCurEvent = nullptr;
    double FCurLength = 0.0;
    std::vector<std::unique_ptr<TEndPtInfo>> FEventLst;
    bool FIsDirectX = false;
    int FEveCount = 0;
    bool FHaveRemoved = false;
    TPoint2D FLastPt;
    double FMaxLength = 0.0;
    TComparePt FComp;
    bool FIsSingle = true;
    int FSinglePartIdx = 0;
    std::unique_ptr<TEndPtInfo> FCutEvent;
};

}  // namespace vornalgo
