/*
 * Grows a convex ring point by point in a deque whose two ends hold the same id. Each point
 * outside an end edge pops what it hides at both ends and is then pushed at both.
 */
#include "vornalgo/algorithms/TaloType/polylines/MelkmanHull.h"

namespace vornalgo::melkman {

std::vector<int> HullDeque(const std::vector<TPoint2D>& points, int count, const TPoint2D& second, bool leftTurn,
                           bool keepFirstPoint) {
    auto at = [&points, &second](int id) -> const TPoint2D& { return id == 1 ? second : points[static_cast<std::size_t>(id)]; };
    // Each of the count - 3 later points moves either end outward by at most one slot, so the
    // indices stay within 2 and 2 * count - 1.
    std::vector<int> deque(2 * static_cast<std::size_t>(count) + 1);
    int bottom = count - 1;
    int top = count + 2;
    auto d = [&deque](int k) -> int& { return deque[static_cast<std::size_t>(k)]; };
    d(bottom) = 2;
    d(top) = 2;
    // The starting triangle must run counter-clockwise: 2, 0, 1, 2 for a left turn, else 2, 1, 0,
    // 2.
    d(bottom + 1) = leftTurn ? 0 : 1;
    d(bottom + 2) = leftTurn ? 1 : 0;
    auto outsideBottom = [&](const TPoint2D& p) { return TurnCross(at(d(bottom)), at(d(bottom + 1)), p) <= 0; };
    auto outsideTop = [&](const TPoint2D& p) { return TurnCross(at(d(top - 1)), at(d(top)), p) <= 0; };
    for (int i = 3; i < count; ++i) {
        const TPoint2D& p = points[static_cast<std::size_t>(i)];
        // Left of both end edges means inside the hull when the polyline is simple.
        if (!outsideBottom(p) && !outsideTop(p)) continue;
        // The guards keep a deque of at least two ids on input that is not a simple polyline.
        while (bottom + 1 < top && outsideBottom(p)) {
            if (keepFirstPoint && d(bottom) == 0) break;
            ++bottom;
        }
        d(--bottom) = i;
        while (top - 1 > bottom && outsideTop(p)) {
            if (keepFirstPoint && ((d(top - 1) == 0 && top - bottom == 2) || d(top) == 0)) break;
            --top;
        }
        d(++top) = i;
    }
    return std::vector<int>(deque.begin() + bottom, deque.begin() + top + 1);
}

}  // namespace vornalgo::melkman
