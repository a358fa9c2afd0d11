#include "vornalgo/algorithms/UPolygonGetter/OutlineBoxes.h"

#include <algorithm>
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

TPackedBoxes::TPackedBoxes(const std::vector<TVRect2D>& boxes, const std::vector<int>& order) : FOrder(order) {
    std::vector<TVRect2D> level;
    level.reserve(order.size());
    for (const int i : order) level.push_back(boxes[static_cast<std::size_t>(i)]);
    FLevels.push_back(std::move(level));
    while (FLevels.back().size() > kFanOut) {
        const std::vector<TVRect2D>& below = FLevels.back();
        std::vector<TVRect2D> above;
        above.reserve((below.size() + kFanOut - 1) / kFanOut);
        for (std::size_t k = 0; k < below.size(); k += kFanOut) {
            TVRect2D box = below[k];
            for (std::size_t m = k + 1; m < std::min(k + kFanOut, below.size()); ++m) box.ExpandInPlace(below[m]);
            above.push_back(box);
        }
        FLevels.push_back(std::move(above));
    }
}

void TPackedBoxes::Search(const TVRect2D& region, double tol, std::vector<int>& hits) {
    const rtree_detail::TRegionProbe probe(region, tol);
    if (probe.FindsNothing() || FOrder.empty()) return;
    // A node's box holds its children's, so a node that the probe misses holds no box it would meet.
    const std::size_t top = FLevels.size() - 1;
    FStack.clear();
    for (std::size_t j = FLevels[top].size(); j-- > 0;) FStack.emplace_back(top, j);
    while (!FStack.empty()) {
        const auto [level, index] = FStack.back();
        FStack.pop_back();
        if (probe.Misses(FLevels[level][index])) continue;
        if (level == 0) {
            hits.push_back(FOrder[index]);
            continue;
        }
        const std::size_t end = std::min((index + 1) * kFanOut, FLevels[level - 1].size());
        for (std::size_t k = end; k-- > index * kFanOut;) FStack.emplace_back(level - 1, k);
    }
}

}  // namespace vornalgo
