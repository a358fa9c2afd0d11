#include "vornalgo/algorithms/ShapeApp/SymmetryFinder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

constexpr double kScale = 100000.0;
constexpr double kMinArea = 1e-6;
// A move of the centre counts when it shrinks the uncovered area by more than this fraction of the part's.
constexpr double kImprovement = 1.0 / 1000.0;

// The part as integer paths turned about integer centres by one angle.
class TTurnedDifference {
public:
    TTurnedDifference(const TPaths& paths, double angle) : FPaths(paths), FCos(std::cos(angle)), FSin(std::sin(angle)) {}

    /// The part minus its copy turned about `centre`, into `region`; its area in drawing units squared.
    double Uncovered(const TIntPoint& centre, TPaths& region) const {
        TPaths turned = FPaths;
        for (TPath& path : turned)
            for (TIntPoint& point : path) {
                const double dx = static_cast<double>(CheckedSub(point.X, centre.X));
                const double dy = static_cast<double>(CheckedSub(point.Y, centre.Y));
                point = {CheckedAdd(centre.X, RoundToInt64(dx * FCos - dy * FSin)),
                         CheckedAdd(centre.Y, RoundToInt64(dx * FSin + dy * FCos))};
            }
        TClipper clipper;
        clipper.AddPaths(FPaths, ptSubject, true);
        clipper.AddPaths(turned, ptClip, true);
        region.clear();
        ExecuteClipper(clipper, ctDifference, region, pftPositive, "TSymmetryFinder.CalcSymmetry");
        double area = 0.0;
        for (const TPath& path : region) area += std::fabs(Area(path)) * 1e-05 * 1e-05;
        return area;
    }

private:
    const TPaths& FPaths;
    double FCos;
    double FSin;
};

// The area centroid of the region in drawing units; the undivided sums when its summed area is not positive
// (only an empty region gets there, which gives (0, 0)).
TPoint2D Centroid(const TPaths& region) {
    double doubledArea = 0.0;
    TPoint2D moment;
    for (const TPath& path : region)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const TPoint2D p = TPathUtils::CreatePoint2D(path[i], kScale);
            const TPoint2D q = TPathUtils::CreatePoint2D(path[(i + 1) % path.size()], kScale);
            const double cross = p.CrossMul(q);
            doubledArea += cross;
            moment += (p + q) * cross;
        }
    return doubledArea > 0.0 ? moment / doubledArea / 3.0 : moment;
}

// A copy of the part, each outline counter-clockwise and each hole clockwise, so that the positive fill rule
// reads it as its region. The copy owns its loops even when the caller's list only borrows them.
std::unique_ptr<TVHPolygonList> OrientedCopy(const TVHPolygonList& polygons) {
    auto copy = std::make_unique<TVHPolygonList>(true);
    for (const TVHPolygon* polygon : polygons) {
        auto oriented = std::make_unique<TVHPolygon>(false);
        for (int i = 0; i < polygon->Count(); ++i) {
            auto loop = std::make_unique<TVPolyline2D>((*polygon)[i].Items());
            loop->SetIsClockwise(i != 0);
            oriented->Add(std::move(loop));
        }
        copy->Add(std::move(oriented));
    }
    return copy;
}

}  // namespace

double TSymmetryFinder::CalcSymmetry(const TVHPolygonList& polygon, int step, int maxCnt, TPoint2D& aCenter,
                                     double tolerance) {
    if (step < 2) return kTwoPi;
    double angle = kTwoPi / step;
    double previousAngle = -1.0;
    double firstScore = 0.0;
    const std::unique_ptr<TVHPolygonList> work = OrientedCopy(polygon);
    for (int i = 0; i < maxCnt; ++i) {
        TPoint2D centre;
        const double tested = i == 1 && previousAngle > 0.0 ? previousAngle : angle;
        const double score = CalcAngleSymmetry(*work, tested, centre, tolerance);
        if (i == 0) firstScore = score;
        const double average = (score + firstScore) / 2.0;
        if (score > 0.98 - 0.01 * i || (i == 1 && average > 0.96 && std::max(score, firstScore) > 0.988)) {
            aCenter = centre;
            angle /= step;
        } else if (i == 0 && score > 0.925) {
            previousAngle = angle / step;
        } else if (i == 1 && previousAngle > 0.0 && score > 0.925 && average > 0.938 && IsNearlySquare(work->BoundBox())) {
            aCenter = centre;
            angle = previousAngle / step;
        } else {
            break;
        }
    }
    return step * angle;
}

double TSymmetryFinder::CalcAngleSymmetry(const TVHPolygonList& polygons, double angle, TPoint2D& centre,
                                          double tolerance) {
    const double area = polygons.Area();
    const TPaths paths = TPathUtils::CreatePaths(polygons, kScale);
    if (!(area >= kMinArea)) return 0.0;
    const TTurnedDifference difference(paths, angle);

    TPoint2D current = polygons.BoundBox().Center();
    TPaths region;
    double uncovered = difference.Uncovered(TPathUtils::CreateIntPoint(current, kScale), region);
    centre = current;
    if (uncovered < kMinArea) return 1.0;

    // Bisect between the centre and the centroid of what stays uncovered while that pays; the spans still to
    // bisect wait on a stack, left halves first. Each move shrinks the uncovered area by more than
    // kImprovement of the part's, which bounds the work.
    TPoint2D target = Centroid(region);
    while ((target - current).Mag() / std::sqrt(area) >= tolerance) {
        TPaths improvedRegion;
        bool improved = false;
        std::vector<std::pair<TPoint2D, TPoint2D>> spans{{current, target}};
        while (!spans.empty()) {
            const auto [from, to] = spans.back();
            spans.pop_back();
            const TPoint2D middle = (from + to) / 2;
            const double tried = difference.Uncovered(TPathUtils::CreateIntPoint(middle, kScale), region);
            if (!(uncovered - tried > area * kImprovement)) continue;
            current = middle;
            uncovered = tried;
            improvedRegion = region;
            improved = true;
            spans.emplace_back(middle, to);
            spans.emplace_back(from, middle);
        }
        if (!improved || improvedRegion.empty()) break;
        target = Centroid(improvedRegion);
    }
    centre = current;
    return 1.0 - uncovered / area;
}

bool TSymmetryFinder::IsNearlySquare(const TVRect2D& box) {
    const double difference = std::fabs(box.Width() - box.Height());
    return difference < 50.0 && difference / std::min(box.Width(), box.Height()) < 0.035;
}

}  // namespace vornalgo
