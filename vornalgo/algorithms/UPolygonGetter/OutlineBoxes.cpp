#include "vornalgo/algorithms/UPolygonGetter/OutlineBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

double TOutlineBoxes::AppendRuns(const TVPoint2DList& points) {
    double area = 0.0;
    const int count = points.Count();
    int k = 0;
    while (k + 1 < count) {
        TVRect2D box(points[k], points[k + 1]);
        const TPoint2D start = points[k + 1] - points[k];
        const double startSquare = start.X * start.X + start.Y * start.Y;
        ++k;
        while (k + 1 < count) {
            const TPoint2D step = points[k + 1] - points[k];
            const double dot = start.X * step.X + start.Y * step.Y;
            // A turn of 90 degrees or more, or one whose squared cosine is below 1/2.
            if (dot <= 0.0 || 2.0 * dot * dot < startSquare * (step.X * step.X + step.Y * step.Y)) break;
            box.ExpandInPlace(points[k + 1]);
            ++k;
        }
        box = box.Inflate(FReach);
        area += box.GeneralArea();
        FRuns.push_back(box);
    }
    return area;
}

std::unique_ptr<TRTree<int>> TOutlineBoxes::CreateRTree() const {
    // Filled along the Z-curve: nested outlines made from the outside in would otherwise all fall into the first
    // nodes, whose boxes then span everything, and every search would visit every node.
    auto tree = std::make_unique<TRTree<int>>(8);
    for (const int i : CentreOrder(FBoxes)) tree->Insert(i, FBoxes[static_cast<std::size_t>(i)]);
    return tree;
}

namespace {

// Interleaves the low 16 bits of x and y.
std::uint32_t ZOrder(std::uint32_t x, std::uint32_t y) {
    const auto spread = [](std::uint32_t v) {
        v &= 0xFFFFu;
        v = (v | (v << 8)) & 0x00FF00FFu;
        v = (v | (v << 4)) & 0x0F0F0F0Fu;
        v = (v | (v << 2)) & 0x33333333u;
        v = (v | (v << 1)) & 0x55555555u;
        return v;
    };
    return spread(x) | (spread(y) << 1);
}

}  // namespace

std::vector<int> CentreOrder(const std::vector<TVRect2D>& boxes) {
    const int count = static_cast<int>(boxes.size());
    TVRect2D all = TVRect2D::InvalidRect;
    for (const TVRect2D& box : boxes) all.ExpandInPlace(box);
    std::vector<std::pair<std::uint32_t, int>> codes;
    codes.reserve(static_cast<std::size_t>(count));
    const double width = std::max(all.Right - all.Left, 1e-300);
    const double height = std::max(all.Top - all.Bottom, 1e-300);
    for (int i = 0; i < count; ++i) {
        const TVRect2D& box = boxes[static_cast<std::size_t>(i)];
        const double x = ((box.Left + box.Right) / 2 - all.Left) / width * 65535.0;
        const double y = ((box.Bottom + box.Top) / 2 - all.Bottom) / height * 65535.0;
        const auto cell = [](double v) { return static_cast<std::uint32_t>(FloorToInt64(std::clamp(v, 0.0, 65535.0))); };
        codes.emplace_back(ZOrder(cell(x), cell(y)), i);
    }
    std::sort(codes.begin(), codes.end());
    std::vector<int> order;
    order.reserve(codes.size());
    for (const auto& code : codes) order.push_back(code.second);
    return order;
}

namespace {

// Puts `items` in sort-tile order: sorted by the X of their boxes' centres, cut into about sqrt(count / fan-out)
// vertical slices of whole groups, and each slice sorted by the Y of the centres. Consecutive groups of
// `fanOut` items then make nodes of nearly square boxes.
template <typename Item, typename Box>
void TileOrder(std::vector<Item>& items, std::size_t fanOut, Box&& box) {
    if (items.size() <= fanOut) return;
    const auto centreX = [&box](const Item& item) { return box(item).Left + box(item).Right; };
    const auto centreY = [&box](const Item& item) { return box(item).Bottom + box(item).Top; };
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return centreX(a) < centreX(b); });
    const std::size_t groups = (items.size() + fanOut - 1) / fanOut;
    const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(groups))));
    const std::size_t perSlice = (groups + slices - 1) / slices * fanOut;
    for (std::size_t from = 0; from < items.size(); from += perSlice) {
        const auto to = items.begin() + static_cast<std::ptrdiff_t>(std::min(from + perSlice, items.size()));
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(from), to,
                         [&](const Item& a, const Item& b) { return centreY(a) < centreY(b); });
    }
}

}  // namespace

TPackedBoxes::TPackedBoxes(const std::vector<TVRect2D>& boxes) {
    FOrder.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) FOrder[i] = static_cast<int>(i);
    TileOrder(FOrder, kFanOut, [&boxes](int i) -> const TVRect2D& { return boxes[static_cast<std::size_t>(i)]; });
    std::vector<TNode> level;
    level.reserve(boxes.size());
    for (std::size_t k = 0; k < FOrder.size(); ++k)
        level.push_back({boxes[static_cast<std::size_t>(FOrder[k])], k, k + 1});
    FLevels.push_back(std::move(level));
    while (FLevels.back().size() > kFanOut) {
        const std::vector<TNode>& below = FLevels.back();
        std::vector<TNode> above;
        above.reserve((below.size() + kFanOut - 1) / kFanOut);
        for (std::size_t k = 0; k < below.size(); k += kFanOut) {
            const std::size_t end = std::min(k + kFanOut, below.size());
            TVRect2D box = below[k].Box;
            for (std::size_t m = k + 1; m < end; ++m) box.ExpandInPlace(below[m].Box);
            above.push_back({box, k, end});
        }
        // Each node keeps its own children, so the nodes of a level may be put in any order.
        if (above.size() > kFanOut) TileOrder(above, kFanOut, [](const TNode& node) -> const TVRect2D& { return node.Box; });
        FLevels.push_back(std::move(above));
    }
}

void TPackedBoxes::Search(const TVRect2D& region, double tol, std::vector<int>& hits) {
    const rtree_detail::TRegionProbe probe(region, tol);
    if (probe.FindsNothing() || FOrder.empty()) return;
    // A node's box holds its children's, so a node that the probe misses holds no box it would meet. The nodes on
    // the stack are those it meets; their children are tested before they are stacked.
    FStack.clear();
    const std::size_t top = FLevels.size() - 1;
    const auto visit = [this, &probe, &hits](std::size_t level, std::size_t from, std::size_t to) {
        const std::vector<TNode>& nodes = FLevels[level];
        for (std::size_t k = from; k < to; ++k) {
            if (probe.Misses(nodes[k].Box)) continue;
            if (level == 0)
                hits.push_back(FOrder[k]);
            else
                FStack.emplace_back(level, k);
        }
    };
    visit(top, 0, FLevels[top].size());
    while (!FStack.empty()) {
        const auto [level, index] = FStack.back();
        FStack.pop_back();
        const TNode& node = FLevels[level][index];
        visit(level - 1, node.From, node.To);
    }
}

}  // namespace vornalgo
