#pragma once
// TOutlineBoxes: the boxes by which outlines look for their neighbours through an R-tree. A search by an outline's
// whole box finds everything inside it: a frame, or each of many nested squares, would meet every outline it
// encloses, and noding or grouping would grow with the square of the nesting. An outline whose box is hollow is
// searched for, and found, by the boxes of its runs instead: runs of consecutive segments turning less than 45
// degrees from the run's first, which hold only what lies near the outline itself. An outline is hollow when
// its runs' boxes cover less than a quarter of its box; a line, an arc or a small circle keeps its one box.
// Every segment lies in a run, so two outlines with segments within reach of each other still meet; outlines
// may also meet whose segments do not come that close.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TOutlineBoxes {
public:
    /// Boxes are grown by `reach` on every side.
    explicit TOutlineBoxes(double reach) : FReach(reach) {}

    /// Adds the next outline (owner number = the count of outlines added before it): the points of its
    /// `chains` (each a TVPoint2DList, or a pointer to one), and `box`, its whole box already grown by the
    /// reach, which it keeps unless it is hollow.
    template <typename Chains>
    void Add(const Chains& chains, const TVRect2D& box) {
        const int owner = Count();
        FFirst.push_back(static_cast<int>(FBoxes.size()));
        FRuns.clear();
        double area = 0.0;
        for (const auto& chain : chains) area += AppendRuns(Points(chain));
        if (!FRuns.empty() && 4.0 * area < box.GeneralArea()) {
            FAnyRuns = true;
            FBoxes.insert(FBoxes.end(), FRuns.begin(), FRuns.end());
            FOwner.insert(FOwner.end(), FRuns.size(), owner);
        } else {
            FBoxes.push_back(box);
            FOwner.push_back(owner);
        }
        FEnd = static_cast<int>(FBoxes.size());
    }

    /// The number of outlines added.
    [[nodiscard]] int Count() const { return static_cast<int>(FFirst.size()); }
    /// Whether some outline is searched by its runs; when none is, a tree of the whole boxes serves alike.
    [[nodiscard]] bool AnyRuns() const { return FAnyRuns; }

    /// A new tree (capacity 8) of every box, each under its index.
    [[nodiscard]] std::unique_ptr<TRTree<int>> CreateRTree() const;

    /// Calls visit(other) once for every other outline one of whose boxes meets one of `owner`'s within `tol`,
    /// in no particular order. `tree` is CreateRTree's.
    template <typename Visit>
    void ForEachMet(TRTree<int>& tree, int owner, double tol, Visit&& visit) {
        if (FSeen.size() < FFirst.size()) FSeen.resize(FFirst.size(), 0);
        ++FStamp;
        const auto at = static_cast<std::size_t>(owner);
        const int end = at + 1 < FFirst.size() ? FFirst[at + 1] : FEnd;
        for (int b = FFirst[at]; b < end; ++b) {
            FFound.Clear();
            tree.Search(FBoxes[static_cast<std::size_t>(b)], FFound, tol);
            for (const int item : FFound) {
                const int other = FOwner[static_cast<std::size_t>(item)];
                if (other == owner || FSeen[static_cast<std::size_t>(other)] == FStamp) continue;
                FSeen[static_cast<std::size_t>(other)] = FStamp;
                visit(other);
            }
        }
    }

private:
    template <typename T>
    static const TVPoint2DList& Points(const T* chain) { return *chain; }
    static const TVPoint2DList& Points(const TVPoint2DList& chain) { return chain; }
    // Appends the grown boxes of the runs of `points` to FRuns; the sum of their areas.
    double AppendRuns(const TVPoint2DList& points);

    double FReach;
    std::vector<TVRect2D> FBoxes;
    std::vector<int> FOwner;
    // The boxes of outline i are FBoxes[FFirst[i]] .. up to the next outline's first, or FEnd for the last.
    std::vector<int> FFirst;
    int FEnd = -1;
    bool FAnyRuns = false;
    std::vector<TVRect2D> FRuns;
    std::vector<unsigned> FSeen;
    unsigned FStamp = 0;
    TList<int> FFound;
};

/// The positions of `boxes` in the order of a Z-curve through their centres (on a 65536 x 65536 grid over all of
/// them), ties by position: boxes close in this order lie close together, so searches or insertions taken in it
/// find the tree's nodes where the one before left them in the cache, and a tree filled in it groups near boxes.
[[nodiscard]] std::vector<int> CentreOrder(const std::vector<TVRect2D>& boxes);

/// A fixed set of boxes, packed for many searches after one build (sort-tile-recursive): leaves of eight boxes
/// whose centres lie close in a tiling of the plane, and above them each level of eight nodes of the level
/// below tiled the same way, every node under the union of its children's boxes. A tree filled box by box
/// (TRTree) ends up with nodes that overlap more the more boxes it holds, and its searches grow with them.
class TPackedBoxes {
public:
    explicit TPackedBoxes(const std::vector<TVRect2D>& boxes);

    /// Appends to `hits` the position of every box that meets `region` within `tol`, as a search of a TRTree
    /// holding the same boxes would find it (box.RelationWithRectangle(region, tol) is not rgDeviate), each once,
    /// in no particular order.
    void Search(const TVRect2D& region, double tol, std::vector<int>& hits);

private:
    static constexpr std::size_t kFanOut = 8;
    struct TNode {
        TVRect2D Box;
        // Its children in the level below (on level 0, its box's place in FOrder).
        std::size_t From;
        std::size_t To;
    };
    // FLevels[0][k] is the box of FOrder[k]; the last level holds at most kFanOut nodes.
    std::vector<std::vector<TNode>> FLevels;
    std::vector<int> FOrder;
    // The nodes met and not yet opened: level and index.
    std::vector<std::pair<std::size_t, std::size_t>> FStack;
};

/// The place of each of `count` items in the depth-first order of `tree`, which holds each once; index(item)
/// numbers them 0 .. count - 1. Every search of the tree lists its hits in that order, so hits found otherwise
/// and sorted by place come in the order the tree's own search would have listed them.
template <typename T, typename Index>
[[nodiscard]] std::vector<int> TreeOrder(TRTree<T>& tree, int count, Index&& index) {
    TList<T> all;
    all.SetCapacity(count);
    tree.Search(tree.RootBox(), all, 1e-6);
    std::vector<int> place(static_cast<std::size_t>(count), 0);
    for (int k = 0; k < all.Count(); ++k) place[static_cast<std::size_t>(index(all[k]))] = k;
    return place;
}

}  // namespace vornalgo
