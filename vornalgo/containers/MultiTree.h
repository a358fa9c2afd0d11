#pragma once
// TMultiTree<T>, a rooted tree of TTreeNode<T> that owns every node reachable from its root, and
// TMultiTreeList<T>, an owning list of such trees. Payloads are never freed by the tree beyond the nodes'
// destructors: a subclass that owns pointer payloads frees them itself.

#include <functional>
#include <memory>
#include <utility>

#include "vornalgo/containers/TreeNode.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

template <typename T>
class TMultiTree {
public:
    using TNode = TTreeNode<T>;
    using TNodeList = typename TNode::TNodeList;

    /// An empty tree: no root.
    TMultiTree() = default;
    /// A tree whose root holds `rootData`, at depth 0.
    explicit TMultiTree(T rootData) { SetRoot(std::make_unique<TNode>(std::move(rootData))); }
    TMultiTree(const TMultiTree&) = delete;
    TMultiTree& operator=(const TMultiTree&) = delete;
    /// Frees every node, without recursion.
    virtual ~TMultiTree() = default;

    [[nodiscard]] bool IsEmpty() const { return FRoot == nullptr; }
    /// The root, nullptr for an empty tree.
    [[nodiscard]] TNode* Root() const { return FRoot.get(); }

    /// Links `childNode` below `parentNode` through the parent's own (virtual) AddChildNode; see there.
    virtual TNode& AddChildNode(TNode& parentNode, std::unique_ptr<TNode> childNode) {
        return parentNode.AddChildNode(std::move(childNode));
    }
    /// The root's traversals: the whole tree; an empty list for an empty tree.
    [[nodiscard]] virtual TNodeList HierarchicalTraversal() {
        return FRoot == nullptr ? TNodeList(false) : FRoot->HierarchicalTraversal();
    }
    [[nodiscard]] virtual TNodeList PreorderTraversal() {
        return FRoot == nullptr ? TNodeList(false) : FRoot->PreorderTraversal();
    }
    [[nodiscard]] virtual TNodeList PostOrderTraversal() {
        return FRoot == nullptr ? TNodeList(false) : FRoot->PostOrderTraversal();
    }

    /// The node whose payload equals `data` (operator==: pointers and shared pointers by identity); of several,
    /// the last in level order. nullptr when none does or the tree is empty.
    [[nodiscard]] TNode* NodeOfData(const T& data) {
        TNode* found = nullptr;
        for (TNode* node : HierarchicalTraversal())
            if (std::equal_to<T>{}(node->Data(), data)) found = node;
        return found;
    }

protected:
    /// For subclasses that build the tree themselves: `root` (parentless, or null) replaces the root, whose
    /// nodes are freed; the new root gets depth 0.
    void SetRoot(std::unique_ptr<TNode> root) {
        VORNALGO_ASSERT(root == nullptr || root->Parent() == nullptr);
        if (root != nullptr) root->FDepth = 0;
        FRoot = std::move(root);
    }

private:
    std::unique_ptr<TNode> FRoot;
};

/// An owning list of trees; the items may be of classes derived from TMultiTree<T>.
template <typename T>
using TMultiTreeList = TObjectList<TMultiTree<T>>;

}  // namespace vornalgo
