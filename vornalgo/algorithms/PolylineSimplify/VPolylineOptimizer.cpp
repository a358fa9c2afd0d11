#include "vornalgo/algorithms/PolylineSimplify/VPolylineOptimizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/PolylineSimplify/BlockBoxes.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

using polyline_simplify::TBlockBoxes;

constexpr double kScale = 100000.0;
// Distances, areas and angles that differ by no more than this are equal.
constexpr double kTolerance = 1e-6;
// Spans up to this many points are searched without their blocks' boxes.
constexpr int kScanLength = 64;

// The chord areas of windows [i, j] whose ends only move forward, in amortised constant time a window: a
// running shoelace sum about an anchor point, rebuilt from the window's own start once it has been moved more
// often than the window is long (which keeps the anchor near the window, and so the sums precise). Short
// windows are summed directly.
class TChordAreas {
public:
    explicit TChordAreas(const TVPoint2DList& points) : FPoints(points) {}

    double Area(int i, int j) {
        if (j - i <= kDirectLength) return TVPolylineOptimizer::CalcChordArea(FPoints, i, j);
        if (FFrom < 0 || i < FFrom || j < FTo || FMoves > j - i) Rebuild(i, j);
        for (; FFrom < i; ++FFrom, ++FMoves) FSum -= Term(FFrom);
        for (; FTo < j; ++FTo, ++FMoves) FSum += Term(FTo);
        return std::fabs(FSum + (FPoints[j] - FAnchor).CrossMul(FPoints[i] - FAnchor));
    }

private:
    static constexpr int kDirectLength = 32;

    double Term(int k) const { return (FPoints[k] - FAnchor).CrossMul(FPoints[k + 1] - FAnchor); }
    void Rebuild(int i, int j) {
        FAnchor = FPoints[i];
        FFrom = i;
        FTo = i;
        FSum = 0.0;
        FMoves = 0;
        for (; FTo < j; ++FTo) FSum += Term(FTo);
    }

    const TVPoint2DList& FPoints;
    TPoint2D FAnchor;
    int FFrom = -1;
    int FTo = -1;
    int FMoves = 0;
    double FSum = 0.0;
};

// Among the vertices strictly between s and e, the one whose two chords (to s and to e) come closest to
// turning back; -1 when every one of them lies on the straight line from s to e.
int FindSharpestVertex(const TVPoint2DList& points, int s, int e) {
    int sharpest = -1;
    double best = 0.0;
    for (int k = s + 1; k < e; ++k) {
        const double deviation = std::fabs((points[e] - points[k]).AngleFrom(points[s] - points[k]) - kPi);
        if (fGreat(deviation, best, kTolerance)) {
            best = deviation;
            sharpest = k;
        }
    }
    return sharpest;
}

// Douglas-Peucker on the points s .. e - 1, setting the flags of the points kept; the spans still to reduce
// wait on a stack. The first point that lies farther from the chord than every point before it (by more than
// 1e-6) wins; blocks of points none of which can do that are passed over, which keeps a run that sheds one
// point a split (a zigzag) from costing time quadratic in its length.
void FitSpanDP(const TVPoint2DList& points, const TBlockBoxes& blocks, int s, int e, double tol, std::vector<bool>& keep) {
    std::vector<std::pair<int, int>> spans{{s, e}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        keep[from] = true;
        keep[to - 1] = true;
        if (from + 2 >= to) continue;
        const TVLine2D chord(points[from], points[to - 1]);
        int winner = -1;
        double best = 0.0;
        // Short spans are scanned point by point: no block of theirs would be worth its test.
        const int levels = to - from > kScanLength ? blocks.Levels() : 0;
        for (int k = from + 1; k <= to - 2;) {
            bool passed = false;
            for (int level = levels; level >= 1 && !passed; --level) {
                const int size = TBlockBoxes::BlockSize(level);
                if (k % size != 0 || k + size - 1 > to - 2) continue;
                if (blocks.MayExceed(level, k, chord, best + kTolerance)) continue;
                k += size;
                passed = true;
            }
            if (passed) continue;
            const double distance = chord.SegmentDistanceTo(points[k]);
            if (fGreat(distance, best, kTolerance)) {
                best = distance;
                winner = k;
            }
            ++k;
        }
        if (winner < 0 || !fGreat(best, tol, kTolerance)) continue;
        keep[winner] = true;
        spans.emplace_back(winner, to);
        spans.emplace_back(from, winner + 1);
    }
}

}  // namespace

void TVPolylineOptimizer::Simplify(TVPolyline2D& polyline, double dist) {
    const std::unique_ptr<TVPoint2DList> fitted = OneOrderFit(polyline, dist);
    polyline.Clear();
    polyline.AddRange(fitted->Items());
}

void TVPolylineOptimizer::Simplify(TVHPolygon& hPolygon, double dist) {
    for (int i = 0; i < hPolygon.Count(); ++i) Simplify(hPolygon[i], dist);
}

void TVPolylineOptimizer::Simplify(TVHPolygonList& hPolygons, double dist) {
    for (int i = 0; i < hPolygons.Count(); ++i) Simplify(hPolygons[i], dist);
}

TPath TVPolylineOptimizer::Simplify(const TPath& path, std::int64_t dist) {
    const std::unique_ptr<TVPolyline2D> polyline = TPathUtils::CreatePolyline(path, kScale);
    Simplify(*polyline, static_cast<double>(dist) * 1e-5);
    return TPathUtils::CreatePath(*polyline, kScale);
}

TPaths TVPolylineOptimizer::Simplify(const TPaths& paths, std::int64_t dist) {
    const std::unique_ptr<TVPolyline2DList> polylines = TPathUtils::CreatePolylines(paths, kScale);
    for (int i = 0; i < polylines->Count(); ++i) Simplify((*polylines)[i], static_cast<double>(dist) * 1e-5);
    return TPathUtils::CreatePaths(*polylines, kScale);
}

double TVPolylineOptimizer::CalcChordArea(const TVPoint2DList& points, int i, int j) {
    // Measured from points[i], which gives the shoelace sum of the run without the rounding of large
    // coordinates; the closing chord then adds nothing.
    const TPoint2D origin = points[i];
    (void)points[j];
    double doubled = 0.0;
    for (int k = i; k < j; ++k) doubled += (points[k] - origin).CrossMul(points[k + 1] - origin);
    return std::fabs(doubled);
}

void TVPolylineOptimizer::CalcCritialPoints(const TVPoint2DList& points, TList<int>& crit) {
    const int count = points.Count();
    if (count < 3) return;
    double length = 0.0;
    for (int i = 0; i + 1 < count; ++i) length += points[i].DistanceTo(points[i + 1]);
    // The window: 1.5 times the mean edge (the sum divided by the point count); a bulge counts from half its
    // square on.
    const double window = 1.5 * length / count;
    const double threshold = window * window * 0.5;

    // The window of point i ends at the first point at least `window` away; its ends only move forward.
    std::vector<int> ends(static_cast<std::size_t>(count), -1);
    std::vector<double> areas(static_cast<std::size_t>(count), 0.0);
    TChordAreas chordAreas(points);
    for (int i = 0, j = 1; i < count; ++i) {
        if (i > 0) j = ends[i - 1];
        while (j < count && points[j].DistanceTo(points[i]) < window) ++j;
        if (j >= count) break;
        ends[i] = j;
        areas[i] = chordAreas.Area(i, j);
    }

    bool rising = false;
    for (int i = 0; i + 1 < count; ++i) {
        if (fGreat(areas[i], areas[i + 1], kTolerance)) {
            if (rising && areas[i] >= threshold) {
                const int sharpest = FindSharpestVertex(points, i, ends[i]);
                if (sharpest >= 0) crit.Add(sharpest);
            }
            rising = false;
        } else {
            rising = true;
        }
    }
}

std::unique_ptr<TVPoint2DList> TVPolylineOptimizer::OneOrderFit(const TVPoint2DList& points, double tol) {
    auto result = std::make_unique<TVPoint2DList>();
    const int count = points.Count();
    if (count < 3) {
        result->AddRange(points.Items());
        return result;
    }
    std::vector<bool> keep(static_cast<std::size_t>(count), false);
    keep.front() = true;
    keep.back() = true;
    // Spans run between critical points in ascending order, so that every point lies in a span whose ends are
    // kept; a window can end past the next window's critical point.
    TList<int> crit;
    CalcCritialPoints(points, crit);
    std::vector<int> corners = crit.Items();
    StableSort(corners, [](int a, int b) { return a < b; });
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    std::vector<TBlockBoxes::TBox> boxes;
    boxes.reserve(static_cast<std::size_t>(count));
    for (const TPoint2D& point : points) boxes.push_back({point.X, point.Y, point.X, point.Y});
    const TBlockBoxes blocks(std::move(boxes));
    int previous = 0;
    for (const int corner : corners) {
        FitSpanDP(points, blocks, previous, corner + 1, tol, keep);
        previous = corner;
    }
    FitSpanDP(points, blocks, previous, count, tol, keep);
    for (int i = 0; i < count; ++i)
        if (keep[i]) result->Add(points[i]);
    return result;
}

}  // namespace vornalgo
