/*
 * Keeps boxes in a tree whose nodes own their children and point back at their parent, beside an
 * index from each item to its data nodes. An insertion walks down to the leaf whose box grows
 * least, splits full nodes from there upward, and only then hangs the new data node and widens the
 * boxes above it. A removal starts from the index and deletes each ancestor it empties, without
 * shrinking the boxes that remain. The comparison at the end walks a real tree and this one in
 * step and reports the first difference it meets.
 */
#pragma once
// A plain model of the R-tree's insertion, split, removal and search, written straight from its rules with
// recursion and vectors: the oracle that TRTree<T>, with its copied child boxes, level-order search and node
// pool, must match node for node.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/rtree/RTreeNode.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo::testing {

class TRTreeModel {
public:
    struct TNode {
        TVRect2D Box = TVRect2D::InvalidRect;
        int Data = 0;
        // Does not own: the parent holds this node in Children, so code that moves a child must
        // rewrite this pointer too. It is null in the root.
        TNode* Parent = nullptr;
        std::vector<std::unique_ptr<TNode>> Children;
        // There is no separate kind flag. An inner node that loses its last child counts as a data
        // node as well, which is how Remove knows to go on deleting upward.
        [[nodiscard]] bool IsData() const { return Children.empty(); }
    };

    // The capacity must be at least 2. Splitting a node of one child would leave 1 / 2 = 0
    // children in one half, and IsData would take that half for a data node.
    explicit TRTreeModel(int capacity) : FCapacity(capacity) {}

    [[nodiscard]] const TNode* Root() const { return FRoot.get(); }

    void Clear() {
        FRoot.reset();
        FEntries.clear();
    }

    void Insert(int data, const TVRect2D& box) {
        auto dataNode = std::make_unique<TNode>();
        dataNode->Box = box;
        dataNode->Data = data;
        if (FRoot == nullptr) {
            FRoot = std::make_unique<TNode>();
            AddChild(*FRoot, std::move(dataNode));
            return;
        }
        TNode* target = &ChooseInsertLeaf(*FRoot, box);
        TNode* node = target;
        // Full nodes are split before the new data node goes in. At capacity 4 a leaf of 4 becomes
        // 2 and 2, one half takes the fifth entry, and the parent, now one child larger, is tested
        // next.
        while (static_cast<int>(node->Children.size()) >= FCapacity) {
            // Read before Split, which gives a former root a parent. The null seen here ends the
            // loop, so the new root with its two children is not split in turn, even at capacity
            // 2.
            TNode* const parent = node->Parent;
            TNode& half = Split(*node, node == target ? box : TVRect2D::InvalidRect);
            // A split further up may put this leaf under another parent, but only its owning
            // pointer moves, so the address stays valid for the final AddChild.
            if (node == target) target = &half;
            if (parent == nullptr) break;
            node = parent;
        }
        AddChild(*target, std::move(dataNode));
    }

    /// Removes every entry of `data`, the earliest first.
    void Remove(int data) {
        for (;;) {
            TNode* const found = TakeEntry(data);
            if (found == nullptr) return;
            TNode* node = found;
            while (node->IsData()) {
                // Read while the node is alive, because erasing its owning pointer below frees it.
                TNode* const parent = node->Parent;
                if (parent == nullptr) {
                    FRoot.reset();
                    break;
                }
                auto& siblings = parent->Children;
                for (auto at = siblings.begin(); at != siblings.end(); ++at)
                    if (at->get() == node) {
                        siblings.erase(at);
                        break;
                    }
                node = parent;
            }
        }
    }

    [[nodiscard]] std::vector<int> Search(const TVRect2D& region, double tol) const {
        std::vector<int> found;
        if (FRoot != nullptr) Search(*FRoot, region, tol, found);
        return found;
    }

    /// Depth-first search of any R-tree node: the order that TRTree<T> promises.
    template <typename T>
    static void Search(const TRTreeNode<T>& node, const TVRect2D& region, double tol, std::vector<T>& found) {
        if (node.Box().RelationWithRectangle(region, tol) == rgDeviate) return;
        if (node.IsDataNode()) {
            found.push_back(node.Data());
            return;
        }
        for (int i = 0; i < node.ChildNodes().Count(); ++i) Search(node.Child(i), region, tol, found);
    }

private:
    static void Search(const TNode& node, const TVRect2D& region, double tol, std::vector<int>& found) {
        if (node.Box.RelationWithRectangle(region, tol) == rgDeviate) return;
        if (node.IsData()) {
            found.push_back(node.Data);
            return;
        }
        for (const auto& child : node.Children) Search(*child, region, tol, found);
    }

    // Takes the earliest data node of `data` off the entries; nullptr when there is none.
    TNode* TakeEntry(int data) {
        const auto found = FEntries.find(data);
        if (found == FEntries.end()) return nullptr;
        TNode* const node = found->second.front();
        found->second.erase(found->second.begin());
        // An item without nodes leaves the map, so front() above always has an element to return.
        if (found->second.empty()) FEntries.erase(found);
        return node;
    }

    static double Growth(const TVRect2D& box, const TVRect2D& added) { return box.Expand(added).Area() - box.Area(); }

    void AddChild(TNode& parent, std::unique_ptr<TNode> child) {
        // Only a childless node is indexed. Split therefore has to fill a new half before passing
        // it here, or the half would be registered as an entry.
        if (child->IsData()) FEntries[child->Data].push_back(child.get());
        child->Parent = &parent;
        TNode* node = child.get();
        parent.Children.push_back(std::move(child));
        for (; node->Parent != nullptr; node = node->Parent) node->Parent->Box = node->Parent->Box.Expand(node->Box);
    }

    TNode& ChooseInsertLeaf(TNode& node, const TVRect2D& box) {
        if (node.Children.front()->IsData()) return node;
        TNode* chosen = nullptr;
        double best = 1.7e308;
        for (const auto& child : node.Children) {
            const double growth = Growth(child->Box, box);
            // The strict comparison gives ties to the earlier child. Adding the unit box at x = 1
            // to children at x = 0 and x = 3 costs 2 - 1 = 1 and 3 - 1 = 2, so the first is
            // chosen.
            if (growth < best) {
                best = growth;
                chosen = child.get();
            }
        }
        return ChooseInsertLeaf(chosen != nullptr ? *chosen : *node.Children.front(), box);
    }

    // Returns child indices, the first count / 2 of them for one half. For unit boxes at (0,0),
    // (10,0), (0,2) and (10,2), the order by X gives two halves of area 3, the order by Y two of
    // area 11, so X wins with 6 against 22.
    std::vector<int> CalcGroup(const TNode& node) const {
        const int count = static_cast<int>(node.Children.size());
        std::vector<int> byX(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) byX[static_cast<std::size_t>(i)] = i;
        std::vector<int> byY = byX;
        const auto centre = [&node](int i) { return node.Children[static_cast<std::size_t>(i)]->Box.Center(); };
        const auto sign = [](double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); };
        // Equal centres have to keep the child order, since the order of ties decides which half a
        // child joins.
        StableSort(byX, [&](int a, int b) { return sign(centre(a).X - centre(b).X); });
        StableSort(byY, [&](int a, int b) { return sign(centre(a).Y - centre(b).Y); });
        const auto cost = [&node, count](const std::vector<int>& order) {
            TVRect2D first = TVRect2D::InvalidRect;
            TVRect2D second = TVRect2D::InvalidRect;
            for (int k = 0; k < count; ++k) {
                TVRect2D& half = k < count / 2 ? first : second;
                half = half.Expand(node.Children[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]->Box);
            }
            return first.Area() + second.Area();
        };
        return cost(byX) <= cost(byY) ? byX : byY;
    }

    TNode& Split(TNode& node, const TVRect2D& addBox) {
        const std::vector<int> order = CalcGroup(node);
        const int count = static_cast<int>(order.size());
        std::vector<std::unique_ptr<TNode>> children = std::move(node.Children);
        node.Children.clear();
        auto sibling = std::make_unique<TNode>();
        for (int k = count / 2; k < count; ++k) {
            auto& child = children[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
            // Children are moved by hand and not through AddChild, which would index the data
            // nodes a second time.
            child->Parent = sibling.get();
            TNode* const moved = child.get();
            sibling->Children.push_back(std::move(child));
            sibling->Box = sibling->Box.Expand(moved->Box);
        }
        for (int k = 0; k < count / 2; ++k)
            node.Children.push_back(std::move(children[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]));
        node.Box = TVRect2D::InvalidRect;
        for (const auto& child : node.Children) node.Box = node.Box.Expand(child->Box);
        TNode& half = *sibling;
        if (node.Parent != nullptr) {
            AddChild(*node.Parent, std::move(sibling));
        } else {
            auto root = std::make_unique<TNode>();
            std::unique_ptr<TNode> self = std::move(FRoot);
            FRoot = std::move(root);
            // The old root goes in first and its new half second; the comparison with the real
            // tree depends on this child order.
            AddChild(*FRoot, std::move(self));
            AddChild(*FRoot, std::move(sibling));
        }
        // Splits above the leaf pass an invalid box and ignore the result. An entry whose own box
        // is invalid stays with the first half.
        if (!addBox.IsValid()) return node;
        return Growth(node.Box, addBox) >= Growth(half.Box, addBox) ? half : node;
    }

    int FCapacity;
    std::unique_ptr<TNode> FRoot;
    // The data nodes of each item, in the order of their insertion.
    std::map<int, std::vector<TNode*>> FEntries;
};

// Node for node: the same shape, boxes, items and child order.
template <typename Tree>
::testing::AssertionResult SameAsModel(const Tree& tree, const TRTreeModel& model) {
    using TNode = TRTreeNode<int>;
    std::vector<std::pair<const TNode*, const TRTreeModel::TNode*>> pending{{tree.Root(), model.Root()}};
    while (!pending.empty()) {
        const auto [node, expected] = pending.back();
        pending.pop_back();
        if ((node == nullptr) != (expected == nullptr)) return ::testing::AssertionFailure() << "one tree is empty";
        if (node == nullptr) continue;
        if (!(node->Box() == expected->Box)) return ::testing::AssertionFailure() << "boxes differ";
        if (node->IsDataNode() != expected->IsData()) return ::testing::AssertionFailure() << "kinds differ";
        if (node->IsDataNode() && node->Data() != expected->Data) return ::testing::AssertionFailure() << "items differ";
        // Equal counts are established before the loop below indexes both child lists with the
        // same i.
        if (node->ChildNodes().Count() != static_cast<int>(expected->Children.size()))
            return ::testing::AssertionFailure() << "child counts differ";
        for (int i = 0; i < node->ChildNodes().Count(); ++i)
            pending.emplace_back(&node->Child(i), expected->Children[static_cast<std::size_t>(i)].get());
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vornalgo::testing
