// Thickening of open polylines and the merging of loose outlines into one part outline.

#include "vornalgo/algorithms/ShapeApp/PolylineMerge.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/ShapeApp/LargestItem.h"
#include "vornalgo/algorithms/ShapeApp/PolyOffsetter.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/Paths.h"

namespace vornalgo {
namespace {

constexpr double kTwoDegrees = 2.0 * std::numbers::pi / 180.0;
constexpr double kMergeRate = 1e9;
constexpr double kMergeAreaRate = kMergeRate * kMergeRate;
constexpr double kContainAbsTol = 1e-8;
constexpr double kContainRelTol = 1e-13;
constexpr int kMostOpen = 50;
constexpr int kMostClosed = 100;
constexpr int kMostExamined = 49;  // more closed outlines are not sorted into outline and holes
constexpr int kMostRegions = 15;

// Result codes.
constexpr int kMerged = 1;
constexpr int kMergedLosingHoles = 0;
constexpr int kTooManyOpen = -1;
constexpr int kTooManyClosed = -2;
constexpr int kNoBand = -4;
constexpr int kEmptyUnion = -5;
constexpr int kStrayRegion = -6;
constexpr int kImplausible = -7;
constexpr int kOverlapOrThin = -8;
constexpr int kFailed = -10;

int Contains(const TVPolyline2D& a, const TVPolyline2D& b) {
    return TPolygonBasicAlgo::PolyContains(a, b, kContainAbsTol, kContainRelTol);
}

std::unique_ptr<TVPolyline2D> Clone(const TVPolyline2D& polyline) {
    return std::make_unique<TVPolyline2D>(polyline.ToTPoint2DList());
}

// The work of one merge on its own clones of the input.
class TOutlineMerger {
public:
    TOutlineMerger(const TVPolyline2DList& closedPolys, const TVPolyline2DList& openPolys, double halfWidth)
        : FHalfWidth(halfWidth) {
        for (const TVPolyline2D* polyline : openPolys) FOpen.Add(Clone(*polyline));
        for (const TVPolyline2D* polyline : closedPolys) FClosed.Add(Clone(*polyline));
        CloseNearlyClosed();
    }

    // The result code; `output` receives the loops to append on 1 and 0.
    int Run(TVPolyline2DList& output) {
        if (const int code = SortOutlines(); code != kMerged) return code;
        OrientOutlines();
        if (const int code = MakeBands(); code != kMerged) return code;
        TPaths solution = Unite();
        if (solution.empty()) return kEmptyUnion;
        if (const int code = KeepLargestRegion(solution); code != kMerged) return code;
        if (FOuter == -1) FOk = false;
        if (const int code = CheckPlausible(solution); code != kMerged) return code;
        // More paths than closed outlines means holes the input did not have: only the outline is kept.
        const int kept = static_cast<int>(solution.size()) > FClosed.Count() ? 1 : static_cast<int>(solution.size());
        for (int i = 0; i < kept; ++i) {
            auto loop = TPathUtils::CreatePolyline(solution[i], kMergeRate);
            loop->ConnectHeadTail();
            output.Add(std::move(loop));
        }
        return FOk ? kMerged : kMergedLosingHoles;
    }

private:
    // Open polylines whose ends nearly meet join the closed outlines, closed by their first point.
    void CloseNearlyClosed() {
        for (int i = FOpen.Count() - 1; i >= 0; --i) {
            const TVPolyline2D& polyline = FOpen[i];
            const double gap = polyline.Last().DistanceTo(polyline.First());
            const double length = polyline.TotalLength();
            if (gap < 5.0 && length > 0 && gap / length < 0.1) {
                auto closed = FOpen.Extract(i);
                closed->Add(closed->First());
                FClosed.Add(std::move(closed));
            }
        }
    }

    // Which closed outline holds which, and whether they form one outline with holes one level deep.
    int SortOutlines() {
        const int count = FClosed.Count();
        if (count > kMostExamined) {
            FDeep = true;
            FOuter = 0;  // not examined: counts as found
            return kMerged;
        }
        FChildren.assign(count, {});
        FParents.assign(count, {});
        for (int i = 0; i < count && !FDeep; ++i) {
            if (!TPolygonBasicAlgo::IsSimple(FClosed[i])) return kImplausible;
            for (int j = i + 1; j < count; ++j) {
                const int relation = Contains(FClosed[i], FClosed[j]);
                if (relation == 0) return kOverlapOrThin;
                if (relation == 2) continue;
                const int outer = relation == 1 ? i : j;
                const int inner = relation == 1 ? j : i;
                FChildren[outer].push_back(inner);
                FParents[inner].push_back(outer);
                if (FParents[inner].size() > 1) {
                    FDeep = true;
                    break;
                }
            }
            if (!FDeep) FDeep = HasChainOfThree();
        }
        const auto outer = std::find_if(FChildren.begin(), FChildren.end(),
                                        [count](const std::vector<int>& children) {
                                            return static_cast<int>(children.size()) == count - 1;
                                        });
        FOuter = outer == FChildren.end() ? -1 : static_cast<int>(outer - FChildren.begin());
        if (FOuter == -1) FDeep = true;
        return kMerged;
    }

    // Some outline both holds one and lies in one.
    bool HasChainOfThree() const {
        for (std::size_t k = 0; k < FChildren.size(); ++k)
            if (!FChildren[k].empty() && !FParents[k].empty()) return true;
        return false;
    }

    // Outlines counter-clockwise, holes clockwise, so that the positive union keeps the holes open; a hole
    // that an open polyline enters stays as it came, and the holes are then not kept.
    void OrientOutlines() {
        if (FDeep) {
            for (int i = 0; i < FClosed.Count(); ++i) FClosed[i].SetIsClockwise(false);
            return;
        }
        FOk = true;
        for (int i = 0; i < FClosed.Count(); ++i) {
            if (!FChildren[i].empty()) {
                FClosed[i].SetIsClockwise(false);
            } else if (SharesNoAreaWithOpen(FClosed[i])) {
                FClosed[i].SetIsClockwise(true);
            } else {
                FOk = false;
            }
        }
    }

    bool SharesNoAreaWithOpen(const TVPolyline2D& outline) const {
        for (const TVPolyline2D* open : FOpen)
            if (Contains(outline, *open) != 2) return false;
        return true;
    }

    int MakeBands() {
        for (int i = 0; i < FOpen.Count(); ++i) {
            auto band = ThickenOpenPoly(FOpen[i], FHalfWidth, false);
            if (band->IsEmpty()) return kNoBand;
            band->SetIsClockwise(false);
            std::swap(FOpen[i].Items(), band->Items());
        }
        return kMerged;
    }

    TPaths Unite() const {
        TClipper clipper;
        for (const TVPolyline2D* outline : FClosed) clipper.AddPath(TPathUtils::CreatePath(*outline, kMergeRate), ptSubject, true);
        for (const TVPolyline2D* band : FOpen) clipper.AddPath(TPathUtils::CreatePath(*band, kMergeRate), ptSubject, true);
        TPaths solution;
        ExecuteClipper(clipper, ctUnion, solution, pftPositive, "TryMerge");
        return solution;
    }

    // Several regions are reduced to the largest when all others lie inside it.
    int KeepLargestRegion(TPaths& solution) {
        if (solution.size() < 2) return kMerged;
        std::unique_ptr<TPathsList> regions;
        TPathUtils::NormalizeTPaths(solution, regions);
        if (regions->Count() < 2) return kMerged;
        if (regions->Count() > kMostRegions) return kStrayRegion;
        const int largest = IndexOfLargest(regions->Count(), [&](int i) { return std::fabs(Area((*regions)[i][0])); });
        const TPath& outline = (*regions)[largest][0];
        for (int i = 0; i < regions->Count(); ++i)
            if (i != largest && PointInPolygon((*regions)[i][0][0], outline) == 0) return kStrayRegion;
        if (FOuter == -1) {
            const auto grown = TPolyOffsetter::OffsetOutline(*TPathUtils::CreatePolyline(outline, kMergeRate), 0.01, 2);
            if (grown == nullptr) return kFailed;
            for (int i = 0; i < regions->Count(); ++i) {
                if (i == largest) continue;
                if (Contains(*grown, *TPathUtils::CreatePolyline((*regions)[i][0], kMergeRate)) != 1) return kStrayRegion;
            }
        }
        FOk = false;
        solution = {outline};
        return kMerged;
    }

    // The merged region must be larger than its bands, reach as far as they do, and not be a sliver.
    int CheckPlausible(const TPaths& solution) const {
        double area = std::fabs(Area(solution[0])) / kMergeAreaRate;
        const double bandArea = std::fabs(FOpen.Area());
        if (area < std::max(1.01 * bandArea, bandArea + 10)) return kImplausible;
        // An empty box has the area -1: without bands the ratio is negative.
        const double boxArea = TPathUtils::BoundBox(solution[0]).Area() / kMergeAreaRate;
        if (boxArea / FOpen.BoundBox().Area() < 0.999) return kImplausible;
        for (std::size_t i = 1; i < solution.size(); ++i) area -= std::fabs(Area(solution[i])) / kMergeAreaRate;
        double longestBand = 0.0;
        for (const TVPolyline2D* band : FOpen) longestBand = std::max(longestBand, band->TotalLength());
        if (area <= 0.05 * longestBand) return kOverlapOrThin;
        return kMerged;
    }

    double FHalfWidth;
    TVPolyline2DList FClosed;  // the closed outlines, then the open polylines that count as closed
    TVPolyline2DList FOpen;    // the other open polylines; their bands once MakeBands has run
    std::vector<std::vector<int>> FChildren;  // the outlines directly inside each
    std::vector<std::vector<int>> FParents;   // the outlines holding each
    int FOuter = -1;     // the outline holding all others
    bool FDeep = false;  // the outlines are not one outline with holes one level deep
    bool FOk = false;    // the holes stay holes
};

}  // namespace

std::unique_ptr<TVPolyline2D> ThickenOpenPoly(const TVPolyline2D& polyline, double distance, bool oneSided) {
    auto result = std::make_unique<TVPolyline2D>();
    if (oneSided) {
        auto parallel = TPolyOffsetter::IsometricNotClosedPolyline(polyline, distance, 2, kTwoDegrees);
        if (parallel->IsEmpty()) return result;
        // The parallel runs back from the far end, so that the strip closes without crossing itself.
        const TPoint2D end = polyline.Last();
        if (end.DistanceTo(parallel->Last()) <= end.DistanceTo(parallel->First())) parallel->Reverse();
        result->AddRange(polyline);
        result->AddRange(*parallel);
        return result;
    }
    TVPolyline2DList loops;
    TPolyOffsetter::OffsetSimplePolyline2(polyline, distance, loops, 0, false, kTwoDegrees);
    if (!loops.IsEmpty()) std::swap(result->Items(), loops[0].Items());
    return result;
}

int TryMerge(const TVPolyline2DList& closedPolys, const TVPolyline2DList& openPolys, TVHPolygon& result,
             double halfWidth) {
    if (openPolys.Count() > kMostOpen) return kTooManyOpen;
    if (closedPolys.Count() > kMostClosed) return kTooManyClosed;
    TOutlineMerger merger(closedPolys, openPolys, std::max(0.001, halfWidth));
    TVPolyline2DList output;
    int code = kFailed;
    try {
        code = merger.Run(output);
    } catch (const std::exception&) {
        return kFailed;
    }
    while (!output.IsEmpty()) result.Add(output.Extract(0));
    return code;
}

}  // namespace vornalgo
