#include "vornalgo/algorithms/SweepLine/SeglinesBoxTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "vornalgo/platform/MergeSort.h"

namespace vornalgo::seglines_detail {

int TSeglinesBoxTree::NewNode(bool leaf) {
    FNodes.emplace_back();
    FNodes.back().Leaf = leaf;
    return static_cast<int>(FNodes.size()) - 1;
}

int TSeglinesBoxTree::IndexIn(int parent, int child) const {
    const TNode& node = FNodes[static_cast<std::size_t>(parent)];
    int at = node.Count - 1;
    while (node.Ids[at] != child) --at;
    return at;
}

TVRect2D TSeglinesBoxTree::BoxOf(int node) const {
    const int parent = FNodes[static_cast<std::size_t>(node)].Parent;
    return parent < 0 ? FRootBox : FNodes[static_cast<std::size_t>(parent)].Boxes[IndexIn(parent, node)];
}

void TSeglinesBoxTree::SetBox(int node, const TVRect2D& box) {
    const int parent = FNodes[static_cast<std::size_t>(node)].Parent;
    if (parent < 0)
        FRootBox = box;
    else
        FNodes[static_cast<std::size_t>(parent)].Boxes[IndexIn(parent, node)] = box;
}

void TSeglinesBoxTree::Link(int node, int id, const TVRect2D& box) {
    TNode& target = FNodes[static_cast<std::size_t>(node)];
    target.Boxes[target.Count] = box;
    target.Ids[target.Count] = id;
    ++target.Count;
    if (target.Leaf) {
        if (static_cast<std::size_t>(id) >= FLeafOf.size()) FLeafOf.resize(std::max<std::size_t>(2 * FLeafOf.size(), id + 1));
        FLeafOf[static_cast<std::size_t>(id)] = node;
    } else {
        FNodes[static_cast<std::size_t>(id)].Parent = node;
    }
    // Every ancestor above one that holds the box holds it already.
    TVRect2D added = box;
    for (int at = node; at >= 0; at = FNodes[static_cast<std::size_t>(at)].Parent) {
        const TVRect2D own = BoxOf(at);
        const TVRect2D widened = own.Expand(added);
        if (widened == own) return;
        SetBox(at, widened);
        added = widened;
    }
}

int TSeglinesBoxTree::Split(int node, const TVRect2D& addBox) {
    // The order of the children: by box centre along X, or along Y when halving that order covers less summed
    // area (ties go to X); equal centres keep their positions.
    const int count = FNodes[static_cast<std::size_t>(node)].Count;
    const int kept = count / 2;
    TVRect2D boxes[kCapacity];
    int ids[kCapacity];
    for (int k = 0; k < count; ++k) {
        boxes[k] = FNodes[static_cast<std::size_t>(node)].Boxes[k];
        ids[k] = FNodes[static_cast<std::size_t>(node)].Ids[k];
    }
    int byX[kCapacity];
    int byY[kCapacity];
    const auto sortedBy = [&](double TPoint2D::*axis, int* order) {
        FKeyed.resize(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) FKeyed[static_cast<std::size_t>(k)] = {boxes[k].Center().*axis, k};
        StableSort(FKeyed, [](const TKeyed& a, const TKeyed& b) { return a.Key < b.Key; });
        for (int k = 0; k < count; ++k) order[k] = FKeyed[static_cast<std::size_t>(k)].Position;
    };
    sortedBy(&TPoint2D::X, byX);
    sortedBy(&TPoint2D::Y, byY);
    const auto summedArea = [&](const int* order) {
        TVRect2D first = TVRect2D::InvalidRect;
        TVRect2D second = TVRect2D::InvalidRect;
        for (int k = 0; k < count; ++k) {
            TVRect2D& half = k < kept ? first : second;
            half = half.Expand(boxes[order[k]]);
        }
        return first.Area() + second.Area();
    };
    const int* const order = summedArea(byX) <= summedArea(byY) ? byX : byY;

    const bool leaf = FNodes[static_cast<std::size_t>(node)].Leaf;
    const int parent = FNodes[static_cast<std::size_t>(node)].Parent;
    const int sibling = NewNode(leaf);
    const int root = parent < 0 ? NewNode(false) : -1;
    // The second half goes to the sibling, whose box grows with each; the first half stays, its box recomputed.
    TVRect2D siblingBox = TVRect2D::InvalidRect;
    {
        TNode& half = FNodes[static_cast<std::size_t>(sibling)];
        for (int k = kept; k < count; ++k) {
            half.Boxes[half.Count] = boxes[order[k]];
            half.Ids[half.Count] = ids[order[k]];
            ++half.Count;
            if (leaf)
                FLeafOf[static_cast<std::size_t>(ids[order[k]])] = sibling;
            else
                FNodes[static_cast<std::size_t>(ids[order[k]])].Parent = sibling;
            siblingBox = siblingBox.Expand(boxes[order[k]]);
        }
    }
    TVRect2D ownBox = TVRect2D::InvalidRect;
    {
        TNode& self = FNodes[static_cast<std::size_t>(node)];
        self.Count = 0;
        for (int k = 0; k < kept; ++k) {
            self.Boxes[k] = boxes[order[k]];
            self.Ids[k] = ids[order[k]];
            ownBox = ownBox.Expand(boxes[order[k]]);
        }
        self.Count = kept;
    }
    if (parent >= 0) {
        SetBox(node, ownBox);
        Link(parent, sibling, siblingBox);
    } else {
        FRoot = root;
        FRootBox = TVRect2D::InvalidRect;
        Link(root, node, ownBox);
        Link(root, sibling, siblingBox);
    }
    if (!addBox.IsValid()) return node;
    const double ownGrowth = rtree_detail::GrowthToHold(ownBox, addBox);
    const double siblingGrowth = rtree_detail::GrowthToHold(siblingBox, addBox);
    return ownGrowth >= siblingGrowth ? sibling : node;
}

void TSeglinesBoxTree::Insert(int item, const TVRect2D& box) {
    if (FRoot < 0) {
        FRoot = NewNode(true);
        FRootBox = TVRect2D::InvalidRect;
        Link(FRoot, item, box);
        return;
    }
    // The descent: at each level the first child whose box grows least in area.
    int target = FRoot;
    while (!FNodes[static_cast<std::size_t>(target)].Leaf) {
        const TNode& node = FNodes[static_cast<std::size_t>(target)];
        int chosen = 0;
        double best = 1.7e308;
        for (int k = 0; k < node.Count; ++k) {
            const double enlargement = rtree_detail::GrowthToHold(node.Boxes[k], box);
            if (enlargement < best) {
                best = enlargement;
                chosen = k;
            }
        }
        target = node.Ids[chosen];
    }
    // A full leaf splits before the item arrives, then each ancestor that the split has filled.
    for (int node = target; FNodes[static_cast<std::size_t>(node)].Count >= kCapacity;) {
        const int parent = FNodes[static_cast<std::size_t>(node)].Parent;
        if (node == target)
            target = Split(node, box);
        else
            (void)Split(node, TVRect2D::InvalidRect);
        if (parent < 0) break;
        node = parent;
    }
    Link(target, item, box);
}

void TSeglinesBoxTree::Search(const TVRect2D& region, std::vector<int>& hits, double tol) {
    if (FRoot < 0) return;
    const rtree_detail::TRegionProbe probe(region, tol);
    if (probe.FindsNothing() || probe.Misses(FRootBox)) return;
    // Depth first, children first to last: the nodes still to visit, the next on top.
    FPending.clear();
    FPending.push_back(FRoot);
    while (!FPending.empty()) {
        const TNode& node = FNodes[static_cast<std::size_t>(FPending.back())];
        FPending.pop_back();
        if (node.Leaf) {
            for (int k = 0; k < node.Count; ++k)
                if (!probe.Misses(node.Boxes[k])) hits.push_back(node.Ids[k]);
        } else {
            for (int k = node.Count - 1; k >= 0; --k)
                if (!probe.Misses(node.Boxes[k])) FPending.push_back(node.Ids[k]);
        }
    }
}

std::uint64_t TSeglinesBoxTree::OrderKey(int item) const {
    // The positions on the way down, three bits a level (a node holds at most 8 entries), the root's highest:
    // every item lies at the same depth, so the keys compare as the left-to-right order.
    int node = FLeafOf[static_cast<std::size_t>(item)];
    std::uint64_t key = static_cast<std::uint64_t>(IndexIn(node, item));
    int shift = 3;
    for (int parent = FNodes[static_cast<std::size_t>(node)].Parent; parent >= 0;
         node = parent, parent = FNodes[static_cast<std::size_t>(node)].Parent) {
        key |= static_cast<std::uint64_t>(IndexIn(parent, node)) << shift;
        shift += 3;
    }
    return key;
}

bool FindEarlierMeetings(const std::vector<TVRect2D>& boxes, double tol, std::vector<int>& start,
                         std::vector<int>& earlier) {
    const std::size_t count = boxes.size();
    start.assign(count + 1, 0);
    earlier.clear();
    // A tolerance of 0 is relative to the coordinates, and a negative or NaN one is read its own way: the
    // cells below need a fixed reach.
    if (!(tol > 0.0) || !std::isfinite(tol)) return false;
    if (count < 2) return true;
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max() / 16)) return false;
    TVRect2D all = TVRect2D::InvalidRect;
    double sides = 0.0;
    double largest = 0.0;
    for (const TVRect2D& box : boxes) {
        all = all.Expand(box);
        sides += std::max(box.Width(), box.Height());
        largest = std::max({largest, std::fabs(box.Left), std::fabs(box.Right), std::fabs(box.Top), std::fabs(box.Bottom)});
    }
    // Each box is entered in the cells its box grown by `margin` covers: two boxes within the tolerance of
    // each other then share a cell, rounding of the growth included (1e-15 of a coordinate is several units
    // in its last place).
    const double margin = 2.0 * tol + 1e-15 * largest;
    const double width = all.Width() + 2.0 * margin;
    const double height = all.Height() + 2.0 * margin;
    const double n = static_cast<double>(count);
    // Cells of about the common box size, but not many more than two for each box.
    double side = sides / n + 2.0 * margin;
    side = std::max({side, std::sqrt(width * height / (2.0 * n)), width / (4.0 * n), height / (4.0 * n)});
    if (!std::isfinite(side) || !(side > 0.0) || !std::isfinite(width) || !std::isfinite(height)) return false;
    const auto columns = static_cast<std::int64_t>(std::min(std::floor(width / side) + 1.0, 4.0 * n + 1.0));
    const auto rows = static_cast<std::int64_t>(std::min(std::floor(height / side) + 1.0, 4.0 * n + 1.0));
    const double originX = all.Left - margin;
    const double originY = all.Bottom - margin;
    // Monotone in the coordinate: ranges of cells of overlapping intervals overlap.
    const auto cellOf = [side](double at, double origin, std::int64_t cells) {
        const double cell = std::floor((at - origin) / side);
        return cell <= 0.0 ? std::int64_t{0} : std::min(static_cast<std::int64_t>(std::min(cell, 9e15)), cells - 1);
    };
    struct TRange {
        std::int32_t X0, X1, Y0, Y1;
    };
    std::vector<TRange> ranges(count);
    std::int64_t entered = 0;
    for (std::size_t p = 0; p < count; ++p) {
        const TVRect2D& box = boxes[p];
        TRange& range = ranges[p];
        range = {static_cast<std::int32_t>(cellOf(box.Left - margin, originX, columns)),
                 static_cast<std::int32_t>(cellOf(box.Right + margin, originX, columns)),
                 static_cast<std::int32_t>(cellOf(box.Bottom - margin, originY, rows)),
                 static_cast<std::int32_t>(cellOf(box.Top + margin, originY, rows))};
        entered += std::int64_t{range.X1 - range.X0 + 1} * (range.Y1 - range.Y0 + 1);
        // Boxes much larger than the common size, as a frame round the drawing, would be entered in too many cells.
        if (entered > 8 * static_cast<std::int64_t>(count) + 64) return false;
    }
    // The entries of each cell side by side, in increasing position, with what the pair test reads first.
    const std::int64_t cells = columns * rows;
    std::vector<std::uint32_t> cellStart(static_cast<std::size_t>(cells) + 1, 0);
    for (const TRange& range : ranges)
        for (std::int32_t y = range.Y0; y <= range.Y1; ++y)
            for (std::int32_t x = range.X0; x <= range.X1; ++x) ++cellStart[static_cast<std::size_t>(y * columns + x) + 1];
    // Boxes crowded into few cells would be paired with each other at length: the tree's pruning does better.
    std::int64_t pairWork = 0;
    for (std::int64_t c = 1; c <= cells; ++c) {
        const std::int64_t here = cellStart[static_cast<std::size_t>(c)];
        pairWork += here * here;
        cellStart[static_cast<std::size_t>(c)] += cellStart[static_cast<std::size_t>(c - 1)];
    }
    if (pairWork > 64 * static_cast<std::int64_t>(count) + 1024) return false;
    // What the pair test reads, beside each other: the boxes' own order is no order in space.
    struct TEntry {
        TVRect2D Box;
        std::int32_t Position, X0, Y0;
    };
    std::vector<TEntry> entries(static_cast<std::size_t>(entered));
    {
        std::vector<std::uint32_t> next(cellStart.begin(), cellStart.end() - 1);
        for (std::size_t p = 0; p < count; ++p) {
            const TRange& range = ranges[p];
            for (std::int32_t y = range.Y0; y <= range.Y1; ++y)
                for (std::int32_t x = range.X0; x <= range.X1; ++x)
                    entries[next[static_cast<std::size_t>(y * columns + x)]++] = {boxes[p], static_cast<std::int32_t>(p),
                                                                                   range.X0, range.Y0};
        }
    }
    // Each pair in the one cell where both ranges begin, so that it is found once; the test is the tree's own
    // test of an item's box against the region of a search.
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(count);
    for (std::int64_t c = 0; c < cells; ++c) {
        const TEntry* const first = entries.data() + cellStart[static_cast<std::size_t>(c)];
        const TEntry* const last = entries.data() + cellStart[static_cast<std::size_t>(c) + 1];
        if (last - first < 2) continue;
        const auto x = static_cast<std::int32_t>(c % columns);
        const auto y = static_cast<std::int32_t>(c / columns);
        for (const TEntry* later = first + 1; later != last; ++later) {
            const rtree_detail::TRegionProbe probe(later->Box, tol);
            for (const TEntry* sooner = first; sooner != later; ++sooner) {
                if (std::max(sooner->X0, later->X0) != x || std::max(sooner->Y0, later->Y0) != y) continue;
                if (!probe.Misses(sooner->Box))
                    pairs.emplace_back(later->Position, sooner->Position);
            }
        }
    }
    for (const auto& pair : pairs) ++start[static_cast<std::size_t>(pair.first) + 1];
    for (std::size_t p = 1; p <= count; ++p) start[p] += start[p - 1];
    earlier.resize(pairs.size());
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const auto& pair : pairs) earlier[static_cast<std::size_t>(next[static_cast<std::size_t>(pair.first)]++)] = pair.second;
    return true;
}

}  // namespace vornalgo::seglines_detail
