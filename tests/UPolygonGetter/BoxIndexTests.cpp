#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/OutlineBoxes.h"

namespace vornalgo {
namespace {

// Boxes of very different sizes, some touching exactly, some a hair apart, some flat: what the packed boxes find
// for each of them, put in the tree's order, is what a search of a TRTree of the same boxes lists.
TEST(PackedBoxes, FindWhatATreeOfTheSameBoxesFindsInItsOrder) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> place(0.0, 100.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const int count : {0, 1, 7, 8, 9, 65, 700, 3000}) {
        std::vector<TVRect2D> boxes;
        for (int i = 0; i < count; ++i) {
            const double x = place(random);
            const double y = place(random);
            const double kind = unit(random);
            const double width = kind < 0.1 ? 0.0 : (kind < 0.95 ? unit(random) * 3.0 : unit(random) * 60.0);
            const double height = kind < 0.2 ? 0.0 : unit(random) * 3.0;
            boxes.emplace_back(TPoint2D(x, y), TPoint2D(x + width, y + height));
            if (i > 0 && kind < 0.3) {
                // Right of the box before: touching, 1e-6 apart (within the tolerance) or 2e-6 apart (beyond it).
                const TVRect2D& before = boxes[boxes.size() - 2];
                const double gap = kind < 0.1 ? 0.0 : (kind < 0.2 ? 1e-6 : 2e-6);
                boxes.back() = TVRect2D(TPoint2D(before.Right + gap, before.Bottom), TPoint2D(before.Right + gap + 1.0, before.Top + 1.0));
            }
        }
        TRTree<int> tree(8);
        for (int i = 0; i < count; ++i) tree.Insert(i, boxes[static_cast<std::size_t>(i)]);
        const std::vector<int> place = TreeOrder(tree, count, [](int id) { return id; });
        TPackedBoxes packed(boxes);
        std::vector<int> hits;
        for (int i = 0; i < count; ++i) {
            hits.clear();
            packed.Search(boxes[static_cast<std::size_t>(i)], 1e-6, hits);
            std::sort(hits.begin(), hits.end(), [&place](int left, int right) {
                return place[static_cast<std::size_t>(left)] < place[static_cast<std::size_t>(right)];
            });
            ASSERT_EQ(hits, tree.Search(boxes[static_cast<std::size_t>(i)], 1e-6).Items()) << count << " boxes, box " << i;
        }
        hits.clear();
        packed.Search(TVRect2D::InvalidRect, 1e-6, hits);
        EXPECT_TRUE(hits.empty());
    }
}

}  // namespace
}  // namespace vornalgo
