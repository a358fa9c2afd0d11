/*
 * Computes signed area, orientation, reversed copies, bounds and point location without changing
 * the paths passed in. The area and point tests treat a path as a closed ring, supplying the edge
 * from last point to first themselves, and give 0 below three points.
 */
#include "vornalgo/algorithms/clipping/Paths.h"

#include <cstddef>

#include "vornalgo/algorithms/clipping/PointInRing.h"
#include "vornalgo/algorithms/clipping/RingArea.h"

namespace vornalgo {

double Area(const TPath& path) {
    const std::size_t count = path.size();
    if (count < 3) return 0.0;
    TRingArea area(path[0]);
    // j trails i by one and starts at the last point: four points give edges 3-0, 0-1, 1-2, 2-3.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) area.AddEdge(path[j], path[i]);
    return area.Area();
}

// Zero area counts as true, so a path of fewer than three points does too.
bool Orientation(const TPath& path) { return Area(path) >= 0.0; }

TPath ReversePath(const TPath& path) { return TPath(path.rbegin(), path.rend()); }

TPaths ReversePaths(const TPaths& paths) {
    TPaths result;
    result.reserve(paths.size());
    for (const TPath& path : paths) result.push_back(ReversePath(path));
    return result;
}

TIntRect GetBounds(const TPaths& paths) {
    std::size_t first = 0;
    while (first < paths.size() && paths[first].empty()) ++first;
    if (first == paths.size()) return TIntRect{};
    const TIntPoint& start = paths[first].front();
    TIntRect bounds{start.X, start.Y, start.X, start.Y};
    for (std::size_t i = first; i < paths.size(); ++i) {
        for (const TIntPoint& p : paths[i]) {
            // The else is sound because the box starts as one point, keeping Left <= Right: no X
            // is beyond both.
            if (p.X < bounds.Left) bounds.Left = p.X;
            else if (p.X > bounds.Right) bounds.Right = p.X;
            if (p.Y < bounds.Top) bounds.Top = p.Y;
            else if (p.Y > bounds.Bottom) bounds.Bottom = p.Y;
        }
    }
    return bounds;
}

int PointInPolygon(const TIntPoint& pt, const TPath& path) {
    const std::size_t count = path.size();
    if (count < 3) return 0;
    int inside = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const TIntPoint& ip = path[i];
        const TIntPoint& ipNext = path[i + 1 < count ? i + 1 : 0];
        // A false return ends the walk at once with -1, discarding the state gathered in `inside`.
        if (!CountRingCrossing(pt, ip, ipNext, inside)) return -1;
    }
    return inside;
}

}  // namespace vornalgo
