#pragma once
// TSBTree, the node of a size-balanced binary search tree. Subclasses add the key and the payload and decide
// the order; the node keeps the links (both children and the parent), the subtree's node count and the
// rebalancing. In-order is left subtree, node, right subtree; the order of equal keys is the order of insertion
// when an inserting subclass sends equal keys to the right.
//
// Nodes live on the heap. A node hung below another belongs to that subtree and is freed with it; freeing a
// node (delete or DestroyAll) frees its whole subtree and first unhooks it from its parent. No operation
// recurses: the depth of a tree that callers build by hand may grow with its size.

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

class TSBTree {
public:
    /// A lone node: no links, Size 1.
    TSBTree() = default;
    TSBTree(const TSBTree&) = delete;
    TSBTree& operator=(const TSBTree&) = delete;

    /// Frees Self and its subtree; with `freeContent` each freed node first frees its payload (DestroyContent).
    /// A node with a parent is unhooked first, and its ancestors' sizes drop by its subtree's. Self is deleted:
    /// it must have been created with new (the containers do so). Subclasses free their payload by overriding
    /// DestroyContent, not this operation, so that the whole subtree is served without recursion.
    virtual void DestroyAll(bool freeContent);

    /// Unhooks Self from its parent and frees the subtree below it, payloads untouched (as DestroyAll (false)).
    virtual ~TSBTree();

    [[nodiscard]] TSBTree* LeftChild() const { return FLeft; }
    [[nodiscard]] TSBTree* RightChild() const { return FRight; }
    /// nullptr for the root of a tree.
    [[nodiscard]] TSBTree* Parent() const { return FParent; }
    /// The node count of Self's subtree, as the inserting caller keeps it (InsertBelow and Delete keep it exact).
    [[nodiscard]] int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }

    /// Hangs `node`, a tree's root (no parent), below Self as its left (right) child. Sizes are not touched:
    /// an inserting caller has counted the node on its way down. Throws EParamError when the link is taken
    /// already, when `node` has a parent, or when `node` is Self or the root of Self's own tree (a cycle).
    void SetLeftChild(TSBTree& node);
    void SetRightChild(TSBTree& node);

    /// Places Self, a lone node, into the subtree of `root`: at each node passed, Self goes to the right when
    /// `goesRight(node)` is true, else to the left (sending equal keys right keeps them in insertion order).
    /// Each node passed counts one more; the subtree is rebalanced on the way back up (Maintain), its parent's
    /// link following. Returns the subtree's new root. When `goesRight` throws, the tree is left as it was.
    template <typename GoesRight>
    TSBTree& InsertBelow(TSBTree& root, GoesRight goesRight);

    /// Rebalances Self's subtree after an insertion on its right (`insertedRight`) or left side: rotations
    /// restore that no subtree holds fewer nodes than either child of its sibling. `root` receives the subtree's
    /// new root; the link from Self's former parent (if any) follows.
    void Maintain(bool insertedRight, TSBTree*& root);

    /// Unlinks Self from its tree without freeing it; Self ends a lone node. Returns the root of what remains,
    /// nullptr when nothing remains. A root other than Self stays the root (deletion rotates nothing); the
    /// in-order sequence of the other nodes is kept, and each ancestor counts one node less.
    TSBTree* Delete();

    /// The in-order neighbour, or nullptr at the end.
    [[nodiscard]] TSBTree* PreviousTree() const;
    [[nodiscard]] TSBTree* NextTree() const;

protected:
    /// Frees the payload that a subclass holds; DestroyAll (true) calls it on every node it frees.
    virtual void DestroyContent() noexcept {}

private:
    static int SizeOf(const TSBTree* node) { return node == nullptr ? 0 : node->FSize; }
    TSBTree* Neighbour(bool next) const;
    void SetChild(TSBTree*& link, TSBTree& node, const char* method);
    void Unhook();
    void FreeWithSubtree(bool freeContent);
    TSBTree& RebalanceAfterInsert(TSBTree* above);
    void UndoInsertCount(TSBTree& lastPassed, TSBTree* above);

    TSBTree* FLeft = nullptr;
    TSBTree* FRight = nullptr;
    TSBTree* FParent = nullptr;
    int FSize = 1;
};

template <typename GoesRight>
TSBTree& TSBTree::InsertBelow(TSBTree& root, GoesRight goesRight) {
    VORNALGO_ASSERT(FParent == nullptr && FLeft == nullptr && FRight == nullptr && this != &root);
    TSBTree* const above = root.FParent;
    TSBTree* node = &root;
    for (;;) {
        ++node->FSize;
        bool right;
        try {
            right = goesRight(static_cast<const TSBTree&>(*node));
        } catch (...) {
            UndoInsertCount(*node, above);
            throw;
        }
        TSBTree*& link = right ? node->FRight : node->FLeft;
        if (link == nullptr) {
            link = this;
            FParent = node;
            FSize = 1;
            break;
        }
        node = link;
    }
    return RebalanceAfterInsert(above);
}

}  // namespace vornalgo
