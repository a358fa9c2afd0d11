#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "vornalgo/algorithms/TaloType/polylines/MelkmanHull.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

bool ByXThenY(const TPoint2D& a, const TPoint2D& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); }

}  // namespace

TList<int> TConvexHullCalculator::CalcSimplePolylineConvexHull(TVPolyline2D& polyline) {
    TList<int> result;
    const int count = polyline.Count();
    if (count == 0) return result;
    if (count == 1) {
        result.Add(0);
        return result;
    }
    int used = count;
    if (count > 2 && polyline.First() == polyline.Last()) --used;
    if (count == 2 || used == 2) {
        result.AddRange(std::vector<int>{0, 1});
        return result;
    }
    std::vector<TPoint2D>& points = polyline.Items();
    double turn = melkman::TurnCross(points[0], points[1], points[2]);
    if (turn == 0.0) {
        // Collinear first points give the walk no orientation to start from.
        points[1] = points[1] + TPoint2D(0.000011, -0.00001);
        turn = melkman::TurnCross(points[0], points[1], points[2]);
    }
    const std::vector<int> deque = melkman::HullDeque(points, used, points[1], turn > 0, true);
    // The deque's bottom and top hold the same point: read from just above the bottom, then close.
    result.AddRange(std::vector<int>(deque.begin() + 1, deque.end()));
    result.Add(result.First());
    return result;
}

std::unique_ptr<TVPolyline2D> TConvexHullCalculator::CalcConvexHull(const TVPoint2DList& pts) {
    auto hull = std::make_unique<TVPolyline2D>();
    if (pts.IsEmpty()) return hull;
    std::vector<TPoint2D> sorted = pts.Items();
    // Points that tie in this exact order are the same point, so no result depends on how ties fall.
    std::sort(sorted.begin(), sorted.end(), ByXThenY);
    // Merged in place: each point that is not within 1e-6 of the last one kept moves up.
    std::size_t last = 0;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (!sorted[i].Equals(sorted[last], 1e-6)) sorted[++last] = sorted[i];
    sorted.resize(last + 1);
    TVPolyline2D kept;
    kept.Items() = std::move(sorted);
    const TList<int> ids = CalcSimplePolylineConvexHull(kept);
    hull->SetCapacity(ids.Count());
    for (const int id : ids) hull->Add(kept[id]);
    return hull;
}

TList<int> TConvexHullCalculator::CalcConvexHullPtIds(const TVPoint2DList& pts) {
    std::vector<int> order(static_cast<std::size_t>(pts.Count()));
    std::iota(order.begin(), order.end(), 0);
    const std::vector<TPoint2D>& points = pts.Items();
    StableSort(order, [&points](int a, int b) { return ByXThenY(points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]); });
    // Exact duplicates would give the walk zero turns where it starts; the first of each stands for them.
    order.erase(std::unique(order.begin(), order.end(),
                            [&points](int a, int b) { return points[static_cast<std::size_t>(a)] == points[static_cast<std::size_t>(b)]; }),
                order.end());
    TVPolyline2D working;
    working.SetCapacity(static_cast<int>(order.size()));
    for (const int id : order) working.Add(points[static_cast<std::size_t>(id)]);
    TList<int> ids = CalcSimplePolylineConvexHull(working);
    for (int& id : ids) id = order[static_cast<std::size_t>(id)];
    return ids;
}

}  // namespace vornalgo
