#pragma once
// The R-tree pairing of TSeglinesIntersector reports each segment's pairs in the order its search of a
// TRTree<int>(8) returns the earlier segments: the tree's left-to-right order at that moment, which every
// split reshapes. TSeglinesBoxTree grows the same tree — the same descents, splits and boxes, by the same
// rules and the same arithmetic — for integer items of capacity 8 that are only ever added, in flat nodes
// of its own: no node object per item, each node's child boxes side by side, each node knowing its place in
// its parent. Its searches therefore find what the R-tree's would, in the same order, at a fraction of the
// memory traffic.
//
// What a search finds does not depend on the tree's shape, only the order it comes in does, and most searches
// find one earlier segment or none: FindEarlierMeetings finds every search's hits at once on a grid, band of
// rows by band, cell by cell, and OrderKey puts the hits of a search that finds several in the tree's order.
//
// Internal to the segment intersector; tests compare both with TRTree<int> after every insertion.

#include <cstdint>
#include <vector>

#include "vornalgo/algorithms/TaloType/rtree/RTreeNode.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"

namespace vornalgo::seglines_detail {

class TSeglinesBoxTree {
public:
    static constexpr int kCapacity = 8;

    /// Room for the items 0 to `items` - 1.
    void Reserve(std::size_t items) {
        FBranches.reserve(items / 20 + 8);
        FLeaves.reserve(items / 3 + 8);
        FLeafBoxes.reserve(items / 3 + 8);
        if (FPlaces.size() < items) FPlaces.resize(items);
    }

    /// Adds `item`, not negative and not in the tree yet, with `box`, which must have finite coordinates
    /// (TRTree<int>::Insert(item, box)).
    void Insert(int item, const TVRect2D& box);

    /// Appends to `hits` the items whose boxes meet `region` within `tol`, in the order
    /// TRTree<int>::Search(region, hits, tol) would append them.
    void Search(const TVRect2D& region, std::vector<int>& hits, double tol);

    /// The place of `item`, which is in the tree, in its left-to-right order: of two items the one with the
    /// smaller key comes first in every search that finds both.
    [[nodiscard]] std::uint64_t OrderKey(int item) const;

    [[nodiscard]] bool IsEmpty() const { return FRoot < 0; }

private:
    // Nodes start on a cache line, and their first line holds what every visit reads first. A branch holds
    // the boxes of its children, which the descents read. A leaf's items are in a line of their own, their
    // boxes apart in FLeafBoxes, and its parent keeps its count: an insertion into a leaf with room only
    // writes to it, and the boxes are read only when the leaf splits or a search reaches it. A node's own box
    // is its entry in its parent (FRootBox for the root), as the R-tree reads a child's box from its parent's
    // entries. Slot is the node's position among its parent's entries.
    struct alignas(64) TBranch {
        int Ids[kCapacity];
        int Count = 0;
        int Parent = -1;
        int Slot = 0;
        // The children are leaves (the branches just above them) or branches.
        bool AboveLeaves = true;
        // Above leaves, how many items each holds.
        std::uint8_t LeafCounts[kCapacity] = {};
        alignas(64) TVRect2D Boxes[kCapacity];
    };
    struct alignas(64) TLeaf {
        int Ids[kCapacity];
        int Count = 0;
        int Parent = -1;
        int Slot = 0;
    };
    struct alignas(64) TLeafBoxes {
        TVRect2D Boxes[kCapacity];
    };
    // Where an item sits: its leaf and its position there.
    struct TPlace {
        int Leaf = -1;
        int Slot = 0;
    };
    // A node as the generic steps see it: a leaf or a branch by number.
    struct TNodeRef {
        bool IsLeaf;
        int Index;
    };

    [[nodiscard]] int& ParentOf(TNodeRef node) {
        const auto at = static_cast<std::size_t>(node.Index);
        return node.IsLeaf ? FLeaves[at].Parent : FBranches[at].Parent;
    }
    [[nodiscard]] int SlotOf(TNodeRef node) const {
        const auto at = static_cast<std::size_t>(node.Index);
        return node.IsLeaf ? FLeaves[at].Slot : FBranches[at].Slot;
    }
    [[nodiscard]] TVRect2D BoxOf(TNodeRef node) const;
    void SetBox(TNodeRef node, const TVRect2D& box);
    // Sets where the entry `id` of `node` sits, now at `slot`.
    void Place(TNodeRef node, int id, int slot);
    // Append an entry to the node and widen its ancestors, each until one already holds the box.
    void LinkItem(int leaf, int item, const TVRect2D& box);
    void LinkChild(int branch, int child, const TVRect2D& box);
    // LinkItem into the leaf at `slot` of `branch`, which has room, without reading the leaf.
    void AppendItem(int branch, int slot, int item, const TVRect2D& box);
    // Widens `node`'s box and its ancestors' by `added`, each until one already holds it.
    void Widen(TNodeRef node, TVRect2D added);
    // Splits `node` in two halves by the order of its children's box centres; the second half becomes a new
    // node after it in its parent (or both go under a new root). Returns the half for an entry of `addBox`.
    int Split(TNodeRef node, const TVRect2D& addBox);

    std::vector<TBranch> FBranches;
    std::vector<TLeaf> FLeaves;
    std::vector<TPlace> FPlaces;
    std::vector<TLeafBoxes> FLeafBoxes;
    int FRoot = -1;
    bool FRootIsLeaf = true;
    TVRect2D FRootBox = TVRect2D::InvalidRect;
    // Working space of searches and splits.
    std::vector<std::int32_t> FPending;
    struct TKeyed {
        double Key;
        int Position;
    };
    std::vector<TKeyed> FKeyed;
};

/// The hits that TRTree<int>::Search(boxes[p], hits, tol) finds for every p, had boxes[0 .. p) been inserted
/// before it: for each p the positions q < p whose boxes meet boxes[p] within tol, in no particular order, in
/// earlier[start[p] .. start[p + 1]). Boxes must be valid and finite. Returns False, and leaves the lists in
/// no telling state, when a grid does not suit the boxes: a tolerance that is not positive, boxes too large
/// or too crowded for cells of their common size. The search of each box in turn must then answer.
[[nodiscard]] bool FindEarlierMeetings(const std::vector<TVRect2D>& boxes, double tol, std::vector<int>& start,
                                       std::vector<int>& earlier);

}  // namespace vornalgo::seglines_detail
