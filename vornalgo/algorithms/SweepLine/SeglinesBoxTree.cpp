#include "vornalgo/algorithms/SweepLine/SeglinesBoxTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo::seglines_detail {

TVRect2D TSeglinesBoxTree::BoxOf(TNodeRef node) const {
    const int parent = node.IsLeaf ? FLeaves[static_cast<std::size_t>(node.Index)].Parent
                                   : FBranches[static_cast<std::size_t>(node.Index)].Parent;
    return parent < 0 ? FRootBox : FBranches[static_cast<std::size_t>(parent)].Boxes[SlotOf(node)];
}

void TSeglinesBoxTree::SetBox(TNodeRef node, const TVRect2D& box) {
    const int parent = ParentOf(node);
    if (parent < 0)
        FRootBox = box;
    else
        FBranches[static_cast<std::size_t>(parent)].Boxes[SlotOf(node)] = box;
}

void TSeglinesBoxTree::Place(TNodeRef node, int id, int slot) {
    if (node.IsLeaf) {
        FPlaces[static_cast<std::size_t>(id)] = {node.Index, slot};
        return;
    }
    if (FBranches[static_cast<std::size_t>(node.Index)].AboveLeaves) {
        TLeaf& child = FLeaves[static_cast<std::size_t>(id)];
        child.Parent = node.Index;
        child.Slot = slot;
        FBranches[static_cast<std::size_t>(node.Index)].LeafCounts[slot] = static_cast<std::uint8_t>(child.Count);
    } else {
        TBranch& child = FBranches[static_cast<std::size_t>(id)];
        child.Parent = node.Index;
        child.Slot = slot;
    }
}

void TSeglinesBoxTree::Widen(TNodeRef node, TVRect2D added) {
    // Every ancestor above one that holds the box holds it already.
    for (;;) {
        const TVRect2D own = BoxOf(node);
        const TVRect2D widened = own.Expand(added);
        if (widened == own) return;
        SetBox(node, widened);
        added = widened;
        const int parent = ParentOf(node);
        if (parent < 0) return;
        node = {false, parent};
    }
}

void TSeglinesBoxTree::LinkItem(int leaf, int item, const TVRect2D& box) {
    TLeaf& target = FLeaves[static_cast<std::size_t>(leaf)];
    target.Ids[target.Count] = item;
    FLeafBoxes[static_cast<std::size_t>(leaf)].Boxes[target.Count] = box;
    FPlaces[static_cast<std::size_t>(item)] = {leaf, target.Count};
    ++target.Count;
    if (target.Parent >= 0)
        FBranches[static_cast<std::size_t>(target.Parent)].LeafCounts[target.Slot] =
            static_cast<std::uint8_t>(target.Count);
    Widen({true, leaf}, box);
}

void TSeglinesBoxTree::AppendItem(int branch, int slot, int item, const TVRect2D& box) {
    TBranch& parent = FBranches[static_cast<std::size_t>(branch)];
    const int leaf = parent.Ids[slot];
    const int count = parent.LeafCounts[slot];
    // Only written: the insertion goes on without waiting for the leaf's lines.
    TLeaf& target = FLeaves[static_cast<std::size_t>(leaf)];
    target.Ids[count] = item;
    target.Count = count + 1;
    FLeafBoxes[static_cast<std::size_t>(leaf)].Boxes[count] = box;
    FPlaces[static_cast<std::size_t>(item)] = {leaf, count};
    parent.LeafCounts[slot] = static_cast<std::uint8_t>(count + 1);
    // Widen, from the leaf's entry in its parent up.
    TVRect2D added = box;
    for (int at = branch, entry = slot;;) {
        TBranch& node = FBranches[static_cast<std::size_t>(at)];
        const TVRect2D widened = node.Boxes[entry].Expand(added);
        if (widened == node.Boxes[entry]) return;
        node.Boxes[entry] = widened;
        added = widened;
        if (node.Parent < 0) {
            FRootBox = FRootBox.Expand(added);
            return;
        }
        entry = node.Slot;
        at = node.Parent;
    }
}

void TSeglinesBoxTree::LinkChild(int branch, int child, const TVRect2D& box) {
    TBranch& target = FBranches[static_cast<std::size_t>(branch)];
    target.Boxes[target.Count] = box;
    target.Ids[target.Count] = child;
    ++target.Count;
    Place({false, branch}, child, target.Count - 1);
    Widen({false, branch}, box);
}

int TSeglinesBoxTree::Split(TNodeRef node, const TVRect2D& addBox) {
    // The order of the children: by box centre along X, or along Y when halving that order covers less summed
    // area (ties go to X); equal centres keep their positions.
    const int count = node.IsLeaf ? FLeaves[static_cast<std::size_t>(node.Index)].Count
                                  : FBranches[static_cast<std::size_t>(node.Index)].Count;
    const int kept = count / 2;
    TVRect2D boxes[kCapacity];
    int ids[kCapacity];
    for (int k = 0; k < count; ++k) {
        if (node.IsLeaf) {
            ids[k] = FLeaves[static_cast<std::size_t>(node.Index)].Ids[k];
            boxes[k] = FLeafBoxes[static_cast<std::size_t>(node.Index)].Boxes[k];
        } else {
            ids[k] = FBranches[static_cast<std::size_t>(node.Index)].Ids[k];
            boxes[k] = FBranches[static_cast<std::size_t>(node.Index)].Boxes[k];
        }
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

    const int parent = ParentOf(node);
    TNodeRef sibling{node.IsLeaf, 0};
    if (node.IsLeaf) {
        FLeaves.emplace_back();
        FLeafBoxes.emplace_back();
        sibling.Index = static_cast<int>(FLeaves.size()) - 1;
    } else {
        FBranches.emplace_back();
        sibling.Index = static_cast<int>(FBranches.size()) - 1;
        FBranches.back().AboveLeaves = FBranches[static_cast<std::size_t>(node.Index)].AboveLeaves;
    }
    // The second half goes to the sibling, whose box grows with each; the first half stays, its box recomputed.
    const auto fill = [&](TNodeRef half, int from, int to) {
        TVRect2D box = TVRect2D::InvalidRect;
        int* const halfIds = half.IsLeaf ? FLeaves[static_cast<std::size_t>(half.Index)].Ids
                                         : FBranches[static_cast<std::size_t>(half.Index)].Ids;
        for (int k = from; k < to; ++k) {
            halfIds[k - from] = ids[order[k]];
            (half.IsLeaf ? FLeafBoxes[static_cast<std::size_t>(half.Index)].Boxes
                         : FBranches[static_cast<std::size_t>(half.Index)].Boxes)[k - from] = boxes[order[k]];
            Place(half, ids[order[k]], k - from);
            box = box.Expand(boxes[order[k]]);
        }
        (half.IsLeaf ? FLeaves[static_cast<std::size_t>(half.Index)].Count
                     : FBranches[static_cast<std::size_t>(half.Index)].Count) = to - from;
        return box;
    };
    const TVRect2D siblingBox = fill(sibling, kept, count);
    const TVRect2D ownBox = fill(node, 0, kept);
    if (node.IsLeaf && parent >= 0)
        FBranches[static_cast<std::size_t>(parent)].LeafCounts[SlotOf(node)] = static_cast<std::uint8_t>(kept);
    if (parent >= 0) {
        SetBox(node, ownBox);
        LinkChild(parent, sibling.Index, siblingBox);
    } else {
        FBranches.emplace_back();
        const int root = static_cast<int>(FBranches.size()) - 1;
        FBranches.back().AboveLeaves = node.IsLeaf;
        FRoot = root;
        FRootIsLeaf = false;
        FRootBox = TVRect2D::InvalidRect;
        LinkChild(root, node.Index, ownBox);
        LinkChild(root, sibling.Index, siblingBox);
    }
    if (!addBox.IsValid()) return node.Index;
    const double ownGrowth = rtree_detail::GrowthToHold(ownBox, addBox);
    const double siblingGrowth = rtree_detail::GrowthToHold(siblingBox, addBox);
    return ownGrowth >= siblingGrowth ? sibling.Index : node.Index;
}

void TSeglinesBoxTree::Insert(int item, const TVRect2D& box) {
    if (static_cast<std::size_t>(item) >= FPlaces.size())
        FPlaces.resize(std::max<std::size_t>(2 * FPlaces.size(), static_cast<std::size_t>(item) + 1));
    if (FRoot < 0) {
        FLeaves.emplace_back();
        FLeafBoxes.emplace_back();
        FRoot = 0;
        FRootIsLeaf = true;
        FRootBox = TVRect2D::InvalidRect;
        LinkItem(FRoot, item, box);
        return;
    }
    // The descent: at each level the first child whose box grows least in area.
    int target = FRoot;
    if (!FRootIsLeaf) {
        for (int at = FRoot;;) {
            const TBranch& node = FBranches[static_cast<std::size_t>(at)];
            int chosen = 0;
            double best = 1.7e308;
            for (int k = 0; k < node.Count; ++k) {
                const double enlargement = rtree_detail::GrowthToHold(node.Boxes[k], box);
                if (enlargement < best) {
                    best = enlargement;
                    chosen = k;
                }
            }
            if (node.AboveLeaves) {
                // A leaf with room takes the item; its parent knows how many it holds.
                if (node.LeafCounts[chosen] < kCapacity) {
                    AppendItem(at, chosen, item, box);
                    return;
                }
                target = node.Ids[chosen];
                break;
            }
            at = node.Ids[chosen];
            // The next level's first line, which says how many boxes follow, and the boxes themselves.
            const char* const next = reinterpret_cast<const char*>(&FBranches[static_cast<std::size_t>(at)]);
            for (std::size_t line = 0; line < sizeof(TBranch); line += 64) __builtin_prefetch(next + line);
        }
    }
    // A full leaf splits before the item arrives, then each ancestor that the split has filled.
    if (FLeaves[static_cast<std::size_t>(target)].Count >= kCapacity) {
        int parent = FLeaves[static_cast<std::size_t>(target)].Parent;
        target = Split({true, target}, box);
        while (parent >= 0 && FBranches[static_cast<std::size_t>(parent)].Count >= kCapacity) {
            const int above = FBranches[static_cast<std::size_t>(parent)].Parent;
            (void)Split({false, parent}, TVRect2D::InvalidRect);
            parent = above;
        }
    }
    LinkItem(target, item, box);
}

void TSeglinesBoxTree::Search(const TVRect2D& region, std::vector<int>& hits, double tol) {
    if (FRoot < 0) return;
    const rtree_detail::TRegionProbe probe(region, tol);
    if (probe.FindsNothing() || probe.Misses(FRootBox)) return;
    // Depth first, children first to last: the nodes still to visit, the next on top; a leaf as -1 - index.
    FPending.clear();
    FPending.push_back(FRootIsLeaf ? -1 - FRoot : FRoot);
    while (!FPending.empty()) {
        const int at = FPending.back();
        FPending.pop_back();
        if (at < 0) {
            const TLeaf& leaf = FLeaves[static_cast<std::size_t>(-1 - at)];
            const TVRect2D* const boxes = FLeafBoxes[static_cast<std::size_t>(-1 - at)].Boxes;
            for (int k = 0; k < leaf.Count; ++k)
                if (!probe.Misses(boxes[k])) hits.push_back(leaf.Ids[k]);
        } else {
            const TBranch& node = FBranches[static_cast<std::size_t>(at)];
            for (int k = node.Count - 1; k >= 0; --k)
                if (!probe.Misses(node.Boxes[k])) FPending.push_back(node.AboveLeaves ? -1 - node.Ids[k] : node.Ids[k]);
        }
    }
}

std::uint64_t TSeglinesBoxTree::OrderKey(int item) const {
    // The positions on the way down, three bits a level (a node holds at most 8 entries), the root's highest:
    // every item lies at the same depth, so the keys compare as the left-to-right order.
    const TPlace& place = FPlaces[static_cast<std::size_t>(item)];
    std::uint64_t key = static_cast<std::uint64_t>(place.Slot);
    const TLeaf& leaf = FLeaves[static_cast<std::size_t>(place.Leaf)];
    if (leaf.Parent < 0) return key;
    key |= static_cast<std::uint64_t>(leaf.Slot) << 3;
    int shift = 6;
    for (const TBranch* node = &FBranches[static_cast<std::size_t>(leaf.Parent)]; node->Parent >= 0;
         node = &FBranches[static_cast<std::size_t>(node->Parent)]) {
        key |= static_cast<std::uint64_t>(node->Slot) << shift;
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
    const auto columns = FloorToInt64(std::min(std::floor(width / side) + 1.0, 4.0 * n + 1.0));
    const auto rows = FloorToInt64(std::min(std::floor(height / side) + 1.0, 4.0 * n + 1.0));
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
    // The cells are taken in bands of whole rows, each holding about kBandEntries entries: the boxes come in
    // no order in space, and the counts and entries of one band stay in the cache while they are spread over
    // it, where those of the whole grid would not. Each box goes to every band its rows reach.
    constexpr std::int64_t kBandEntries = 4096;
    const std::int64_t bandRows = std::max<std::int64_t>(1, rows / std::max<std::int64_t>(1, entered / kBandEntries));
    const std::int64_t bands = (rows + bandRows - 1) / bandRows;
    std::vector<std::uint32_t> bandStart(static_cast<std::size_t>(bands) + 1, 0);
    for (const TRange& range : ranges)
        for (std::int64_t band = range.Y0 / bandRows; band <= range.Y1 / bandRows; ++band)
            ++bandStart[static_cast<std::size_t>(band) + 1];
    for (std::size_t band = 1; band < bandStart.size(); ++band) bandStart[band] += bandStart[band - 1];
    // What each band reads of its boxes, copied out in increasing position: read through their positions, the
    // boxes and ranges would be fetched from all over for every band.
    struct TBandBox {
        double Left, Right, Top, Bottom;
        TRange Range;
        std::int32_t Position;
    };
    const auto bandBoxes = std::make_unique_for_overwrite<TBandBox[]>(bandStart.back());
    {
        std::vector<std::uint32_t> next(bandStart.begin(), bandStart.end() - 1);
        for (std::size_t p = 0; p < count; ++p)
            for (std::int64_t band = ranges[p].Y0 / bandRows; band <= ranges[p].Y1 / bandRows; ++band)
                bandBoxes[next[static_cast<std::size_t>(band)]++] = {
                    boxes[p].Left, boxes[p].Right, boxes[p].Top, boxes[p].Bottom, ranges[p], static_cast<std::int32_t>(p)};
    }
    // What the pair test reads, beside each other. Every entry is written before it is read, so the array is
    // not cleared first.
    struct TEntry {
        double Left, Right, Top, Bottom;
        std::int32_t Position, X0, Y0;
        [[nodiscard]] TVRect2D Box() const { return TVRect2D(Top, Left, Bottom, Right); }
    };
    std::unique_ptr<TEntry[]> entries;
    std::size_t room = 0;
    std::vector<std::uint32_t> cellStart;
    std::vector<std::uint32_t> next;
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(count);
    // Boxes crowded into few cells would be paired with each other at length: the tree's pruning does better.
    const std::int64_t pairLimit = 64 * static_cast<std::int64_t>(count) + 1024;
    std::int64_t pairWork = 0;
    for (std::int64_t band = 0; band < bands; ++band) {
        const std::int64_t firstRow = band * bandRows;
        const std::int64_t lastRow = std::min(rows, firstRow + bandRows) - 1;
        const std::int64_t cells = (lastRow - firstRow + 1) * columns;
        const TBandBox* const bandFirst = bandBoxes.get() + bandStart[static_cast<std::size_t>(band)];
        const TBandBox* const bandLast = bandBoxes.get() + bandStart[static_cast<std::size_t>(band) + 1];
        // The rows of a box's range within the band.
        const auto rowsIn = [&](const TRange& range) {
            return std::pair{std::max<std::int64_t>(range.Y0, firstRow), std::min<std::int64_t>(range.Y1, lastRow)};
        };
        // The entries of each cell side by side, in increasing position.
        cellStart.assign(static_cast<std::size_t>(cells) + 1, 0);
        for (const TBandBox* item = bandFirst; item != bandLast; ++item) {
            const TRange& range = item->Range;
            const auto [low, high] = rowsIn(range);
            for (std::int64_t y = low; y <= high; ++y)
                for (std::int32_t x = range.X0; x <= range.X1; ++x)
                    ++cellStart[static_cast<std::size_t>((y - firstRow) * columns + x) + 1];
        }
        for (std::int64_t c = 1; c <= cells; ++c) {
            const std::int64_t here = cellStart[static_cast<std::size_t>(c)];
            pairWork += here * here;
            cellStart[static_cast<std::size_t>(c)] += cellStart[static_cast<std::size_t>(c - 1)];
        }
        if (pairWork > pairLimit) return false;
        if (cellStart.back() > room) {
            room = std::max<std::size_t>(cellStart.back(), 2 * room);
            entries = std::make_unique_for_overwrite<TEntry[]>(room);
        }
        next.assign(cellStart.begin(), cellStart.end() - 1);
        for (const TBandBox* item = bandFirst; item != bandLast; ++item) {
            const TRange& range = item->Range;
            const auto [low, high] = rowsIn(range);
            for (std::int64_t y = low; y <= high; ++y)
                for (std::int32_t x = range.X0; x <= range.X1; ++x)
                    entries[next[static_cast<std::size_t>((y - firstRow) * columns + x)]++] = {
                        item->Left, item->Right, item->Top, item->Bottom, item->Position, range.X0, range.Y0};
        }
        // Each pair in the one cell where both ranges begin, so that it is found once; the test is the tree's
        // own test of an item's box against the region of a search.
        for (std::int64_t c = 0; c < cells; ++c) {
            const TEntry* const first = entries.get() + cellStart[static_cast<std::size_t>(c)];
            const TEntry* const last = entries.get() + cellStart[static_cast<std::size_t>(c) + 1];
            if (last - first < 2) continue;
            const auto x = static_cast<std::int32_t>(c % columns);
            const auto y = static_cast<std::int32_t>(firstRow + c / columns);
            for (const TEntry* later = first + 1; later != last; ++later) {
                const rtree_detail::TRegionProbe probe(later->Box(), tol);
                for (const TEntry* sooner = first; sooner != later; ++sooner) {
                    if (std::max(sooner->X0, later->X0) != x || std::max(sooner->Y0, later->Y0) != y) continue;
                    if (!probe.Misses(sooner->Box())) pairs.emplace_back(later->Position, sooner->Position);
                }
            }
        }
    }
    for (const auto& pair : pairs) ++start[static_cast<std::size_t>(pair.first) + 1];
    for (std::size_t p = 1; p <= count; ++p) start[p] += start[p - 1];
    earlier.resize(pairs.size());
    std::vector<int> slot(start.begin(), start.end() - 1);
    for (const auto& pair : pairs)
        earlier[static_cast<std::size_t>(slot[static_cast<std::size_t>(pair.first)]++)] = pair.second;
    return true;
}

}  // namespace vornalgo::seglines_detail
