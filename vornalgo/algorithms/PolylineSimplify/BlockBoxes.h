#pragma once
// Bounding boxes of items (points, or the segments of a chain) in aligned blocks of 16, 256, 4096, ...
// indices, so that a scan for the item farthest from a chord can pass over a block that cannot hold a new
// farthest one. The distance to a segment is convex, so over a box it is greatest at a corner; the margin
// covers the rounding of both distances. Internal to PolylineSimplify.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"

namespace vornalgo::polyline_simplify {

class TBlockBoxes {
public:
    static constexpr int kShift = 4;

    struct TBox {
        double MinX, MinY, MaxX, MaxY;
    };

    /// `items` holds the box of every item, in index order.
    explicit TBlockBoxes(std::vector<TBox> items) {
        // Seven levels reach blocks of 2^28 indices, beyond which a block size would not fit an int.
        while (items.size() > 1 && FLevels.size() < 7) {
            std::vector<TBox> coarser((items.size() + (1u << kShift) - 1) >> kShift);
            for (std::size_t i = 0; i < items.size(); ++i) {
                TBox& box = coarser[i >> kShift];
                const TBox& item = items[i];
                if ((i & ((1u << kShift) - 1)) == 0) {
                    box = item;
                    continue;
                }
                box = {std::min(box.MinX, item.MinX), std::min(box.MinY, item.MinY), std::max(box.MaxX, item.MaxX),
                       std::max(box.MaxY, item.MaxY)};
            }
            FLevels.push_back(coarser);
            items = std::move(coarser);
        }
    }

    /// Levels 1, 2, ...: level L holds the boxes of blocks of 16^L indices.
    [[nodiscard]] int Levels() const { return static_cast<int>(FLevels.size()); }
    [[nodiscard]] static int BlockSize(int level) { return 1 << (kShift * level); }

    /// Whether a point in the box of the level `level` block holding index `k` may lie farther than `limit`
    /// from the chord.
    [[nodiscard]] bool MayExceed(int level, int k, const TVLine2D& chord, double limit) const {
        const TBox& box = FLevels[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(k >> (kShift * level))];
        double farthest = 0.0;
        for (const TPoint2D& corner : {TPoint2D(box.MinX, box.MinY), TPoint2D(box.MaxX, box.MinY),
                                       TPoint2D(box.MinX, box.MaxY), TPoint2D(box.MaxX, box.MaxY)})
            farthest = std::max(farthest, chord.SegmentDistanceTo(corner));
        const double magnitude = std::max({std::fabs(box.MinX), std::fabs(box.MaxX), std::fabs(box.MinY),
                                           std::fabs(box.MaxY), std::fabs(chord.StartPoint.X),
                                           std::fabs(chord.StartPoint.Y), std::fabs(chord.EndPoint.X),
                                           std::fabs(chord.EndPoint.Y)});
        // Not a number anywhere keeps the block.
        return !(farthest + 2e-13 * (magnitude + farthest) <= limit);
    }

private:
    std::vector<std::vector<TBox>> FLevels;
};

}  // namespace vornalgo::polyline_simplify
