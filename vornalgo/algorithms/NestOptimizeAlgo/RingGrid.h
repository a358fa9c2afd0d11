#pragma once
// An index grid over the points of a ring, for the disc roller's search of every point near a pivot.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo::nest_outline {

// Cells of the disc's diameter, so that the all-neighbour search reads the nine cells around a pivot rather
// than the whole ring.
class TRingGrid {
public:
    TRingGrid(const TList<TPoint2D>& ring, double cell) : FCell(cell) {
        for (int i = 0; i < ring.Count(); ++i) FCells[Key(CellOf(ring[i].X), CellOf(ring[i].Y))].push_back(i);
    }

    // Every index of the cells around p, ascending; valid until the next call.
    const std::vector<int>& Around(const TPoint2D& p) {
        std::vector<int>& indices = FAround;
        indices.clear();
        const std::int64_t cx = CellOf(p.X);
        const std::int64_t cy = CellOf(p.Y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = FCells.find(Key(cx + dx, cy + dy));
                if (found != FCells.end()) indices.insert(indices.end(), found->second.begin(), found->second.end());
            }
        std::sort(indices.begin(), indices.end());
        return indices;
    }

private:
    [[nodiscard]] std::int64_t CellOf(double value) const { return FloorToInt64(value / FCell); }
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL) ^ static_cast<std::uint64_t>(y);
    }

    double FCell;
    std::unordered_map<std::uint64_t, std::vector<int>> FCells;
    std::vector<int> FAround;
};

}  // namespace vornalgo::nest_outline
