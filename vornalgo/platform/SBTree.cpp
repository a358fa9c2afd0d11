#include "vornalgo/platform/SBTree.h"

#include <string>
#include <vector>

namespace vornalgo {

void TSBTree::DestroyAll(bool freeContent) {
    Unhook();
    FreeWithSubtree(freeContent);
}

TSBTree::~TSBTree() {
    Unhook();
    if (FLeft == nullptr && FRight == nullptr) return;
    // Self is being destroyed already: free only what hangs below it.
    TSBTree* left = FLeft;
    TSBTree* right = FRight;
    FLeft = nullptr;
    FRight = nullptr;
    if (left != nullptr) {
        left->FParent = nullptr;
        left->FreeWithSubtree(false);
    }
    if (right != nullptr) {
        right->FParent = nullptr;
        right->FreeWithSubtree(false);
    }
}

void TSBTree::SetLeftChild(TSBTree& node) { SetChild(FLeft, node, "SetLeftChild"); }

void TSBTree::SetRightChild(TSBTree& node) { SetChild(FRight, node, "SetRightChild"); }

void TSBTree::SetChild(TSBTree*& link, TSBTree& node, const char* method) {
    bool refused = link != nullptr || node.FParent != nullptr || &node == this;
    // Only a node with children can be an ancestor of Self; a lone one needs no walk.
    if (!refused && (node.FLeft != nullptr || node.FRight != nullptr))
        for (const TSBTree* ancestor = this; ancestor != nullptr && !refused; ancestor = ancestor->FParent)
            refused = ancestor == &node;
    if (refused) throw EParamError(std::string("[Error] TSBTree.") + method + ": 参数错误");
    link = &node;
    node.FParent = this;
}

void TSBTree::Maintain(bool insertedRight, TSBTree*& root) {
    // A pending rebalance names a link, not a node: rotations replace the node that a link holds. The link is a
    // child link of `Parent`, or, for Parent nullptr, the subtree's own top (`top` while it has no parent).
    struct Pending {
        TSBTree* Parent;
        bool Right;
        bool InsertedRight;
    };
    TSBTree* const above = FParent;
    const bool aboveRight = above != nullptr && above->FRight == this;
    TSBTree* top = this;
    auto linkOf = [&top](TSBTree* parent, bool right) -> TSBTree*& {
        if (parent == nullptr) return top;
        return right ? parent->FRight : parent->FLeft;
    };
    // Turns the node held by `link` down to the left (toLeft) or right; its child on the other side rises.
    auto rotate = [](TSBTree*& link, bool toLeft) {
        TSBTree* const sinking = link;
        TSBTree* const rising = toLeft ? sinking->FRight : sinking->FLeft;
        TSBTree*& risingInner = toLeft ? rising->FLeft : rising->FRight;
        TSBTree*& sinkingOuter = toLeft ? sinking->FRight : sinking->FLeft;
        sinkingOuter = risingInner;
        if (risingInner != nullptr) risingInner->FParent = sinking;
        risingInner = sinking;
        rising->FParent = sinking->FParent;
        sinking->FParent = rising;
        rising->FSize = sinking->FSize;
        sinking->FSize = SizeOf(sinking->FLeft) + SizeOf(sinking->FRight) + 1;
        link = rising;
    };

    std::vector<Pending> pending;
    Pending current{above, aboveRight, insertedRight};
    for (;;) {
        TSBTree*& link = linkOf(current.Parent, current.Right);
        TSBTree* const node = link;
        bool rotated = false;
        if (node != nullptr) {
            // The side that grew may now hold a grandchild subtree larger than the other side.
            const bool right = current.InsertedRight;
            TSBTree* const grown = right ? node->FRight : node->FLeft;
            const int otherSize = SizeOf(right ? node->FLeft : node->FRight);
            if (grown != nullptr) {
                const TSBTree* const outer = right ? grown->FRight : grown->FLeft;
                const TSBTree* const inner = right ? grown->FLeft : grown->FRight;
                if (SizeOf(outer) > otherSize) {
                    rotate(link, right);
                    rotated = true;
                } else if (SizeOf(inner) > otherSize) {
                    rotate(right ? node->FRight : node->FLeft, !right);
                    rotate(link, right);
                    rotated = true;
                }
            }
        }
        if (rotated) {
            // Both children of the new top, then the top itself from either side, as the rotation may have
            // unbalanced each of them.
            TSBTree* const newTop = link;
            pending.push_back({current.Parent, current.Right, true});
            pending.push_back({current.Parent, current.Right, false});
            pending.push_back({newTop, true, true});
            pending.push_back({newTop, false, false});
        }
        if (pending.empty()) break;
        current = pending.back();
        pending.pop_back();
    }
    root = linkOf(above, aboveRight);
}

TSBTree* TSBTree::Delete() {
    TSBTree* const parent = FParent;
    TSBTree* replacement = FLeft != nullptr ? FLeft : FRight;
    if (FLeft != nullptr && FRight != nullptr) {
        // The in-order neighbour on the larger side takes Self's place; it has no child towards Self.
        const bool fromRight = FRight->FSize >= FLeft->FSize;
        TSBTree* neighbour = fromRight ? FRight : FLeft;
        while ((fromRight ? neighbour->FLeft : neighbour->FRight) != nullptr)
            neighbour = fromRight ? neighbour->FLeft : neighbour->FRight;
        TSBTree* const neighbourChild = fromRight ? neighbour->FRight : neighbour->FLeft;
        TSBTree* const neighbourParent = neighbour->FParent;
        (neighbourParent->FLeft == neighbour ? neighbourParent->FLeft : neighbourParent->FRight) = neighbourChild;
        if (neighbourChild != nullptr) neighbourChild->FParent = neighbourParent;
        for (TSBTree* node = neighbourParent; node != this; node = node->FParent) --node->FSize;
        neighbour->FLeft = FLeft;
        neighbour->FRight = FRight;
        if (FLeft != nullptr) FLeft->FParent = neighbour;
        if (FRight != nullptr) FRight->FParent = neighbour;
        neighbour->FSize = FSize - 1;
        replacement = neighbour;
    }
    if (replacement != nullptr) replacement->FParent = parent;
    if (parent != nullptr) (parent->FLeft == this ? parent->FLeft : parent->FRight) = replacement;
    TSBTree* root = replacement;
    for (TSBTree* node = parent; node != nullptr; node = node->FParent) {
        --node->FSize;
        root = node;
    }
    FLeft = nullptr;
    FRight = nullptr;
    FParent = nullptr;
    FSize = 1;
    return root;
}

TSBTree* TSBTree::PreviousTree() const { return Neighbour(false); }

TSBTree* TSBTree::NextTree() const { return Neighbour(true); }

TSBTree* TSBTree::Neighbour(bool next) const {
    // The nearest node of the subtree on that side, else the first ancestor reached from the other side.
    TSBTree* node = next ? FRight : FLeft;
    if (node != nullptr) {
        while ((next ? node->FLeft : node->FRight) != nullptr) node = next ? node->FLeft : node->FRight;
        return node;
    }
    const TSBTree* from = this;
    TSBTree* parent = FParent;
    while (parent != nullptr && (next ? parent->FRight : parent->FLeft) == from) {
        from = parent;
        parent = parent->FParent;
    }
    return parent;
}

void TSBTree::Unhook() {
    if (FParent == nullptr) return;
    (FParent->FLeft == this ? FParent->FLeft : FParent->FRight) = nullptr;
    for (TSBTree* node = FParent; node != nullptr; node = node->FParent) node->FSize -= FSize;
    FParent = nullptr;
}

void TSBTree::FreeWithSubtree(bool freeContent) {
    // Right rotations turn the subtree into a chain along the right links, which is freed node by node: no
    // recursion and no memory beyond the tree's own links. Parent links are dropped on the way.
    TSBTree* node = this;
    while (node != nullptr) {
        TSBTree* const left = node->FLeft;
        if (left != nullptr) {
            node->FLeft = left->FRight;
            left->FRight = node;
            node = left;
            continue;
        }
        TSBTree* const next = node->FRight;
        node->FRight = nullptr;
        node->FParent = nullptr;
        if (freeContent) node->DestroyContent();
        delete node;
        node = next;
    }
}

TSBTree& TSBTree::RebalanceAfterInsert(TSBTree* above) {
    // The node that took Self as its first child on that side needs no rotation; its ancestors up to the
    // subtree's top may.
    TSBTree* child = FParent;
    while (child->FParent != above) {
        TSBTree* const node = child->FParent;
        const bool right = node->FRight == child;
        // Most ancestors stay balanced, which Maintain would find out first: neither grandchild subtree on the
        // grown side outweighs the other side.
        const int otherSize = SizeOf(right ? node->FLeft : node->FRight);
        if (SizeOf(child->FLeft) <= otherSize && SizeOf(child->FRight) <= otherSize) {
            child = node;
            continue;
        }
        TSBTree* newTop = nullptr;
        node->Maintain(right, newTop);
        child = newTop;
    }
    return *child;
}

void TSBTree::UndoInsertCount(TSBTree& lastPassed, TSBTree* above) {
    for (TSBTree* node = &lastPassed; node != above; node = node->FParent) --node->FSize;
}

}  // namespace vornalgo
