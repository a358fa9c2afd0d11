#pragma once
// TTreeNode<T>, a node of a general tree: a payload, a depth, a parent link and the children in the order they
// were added, with three traversals. A node owns its children: freeing a node frees its whole subtree, without
// recursion, and unhooks it from its parent first. The payload is held by value and never freed by the node
// beyond its own destructor (a pointer payload stays the caller's).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

template <typename T>
class TMultiTree;

template <typename T>
class TTreeNode {
public:
    using TNodeList = TObjectList<TTreeNode>;

    /// A lone node holding `data`: depth -1, no parent, no children.
    explicit TTreeNode(T data) : FData(std::move(data)) {}
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;
    virtual ~TTreeNode();

    [[nodiscard]] T& Data() { return FData; }
    [[nodiscard]] const T& Data() const { return FData; }
    /// -1 for a node never linked; else its parent's depth at linking time + 1 (0 for a tree's root).
    /// Linking a node does not update the depths of its own descendants.
    [[nodiscard]] int Depth() const { return FDepth; }
    /// nullptr for a node that is not linked below another.
    [[nodiscard]] TTreeNode* Parent() const { return FParent; }
    /// The children in the order they were added; the list only refers to them.
    [[nodiscard]] const TNodeList& ChildNodes() const { return FChildNodes; }

    [[nodiscard]] virtual bool IsRoot() const { return FParent == nullptr; }
    [[nodiscard]] virtual bool IsLeaf() const { return FChildNodes.IsEmpty(); }

    /// Appends `childNode` as the last child and returns it; its parent becomes Self and its depth Self's + 1.
    /// Throws EParamError, changing nothing, for a null node, for a node that has a parent already (it stays
    /// there, unfreed) and for Self or the root of Self's own tree (which would make a cycle; it stays unfreed
    /// too). Only a node with children costs a walk up from Self.
    virtual TTreeNode& AddChildNode(std::unique_ptr<TTreeNode> childNode);

    /// The nodes of Self's subtree, Self included, in level order: Self, then its children, then theirs, each
    /// level left to right. The list only refers to the nodes.
    [[nodiscard]] virtual TNodeList HierarchicalTraversal();
    /// Each node before its subtrees, the subtrees first to last.
    [[nodiscard]] virtual TNodeList PreorderTraversal();
    /// Each node after all its subtrees, the subtrees first to last.
    [[nodiscard]] virtual TNodeList PostOrderTraversal();

    /// Takes `childNode` out of the child list and hands it to the caller, parentless (its depth is kept).
    /// Throws EParamError, changing nothing, when it is not a child of Self. Virtual, like every operation
    /// that changes the children, so that a node class that keeps more of them than the list stays whole.
    [[nodiscard]] virtual std::unique_ptr<TTreeNode> RemoveChildNode(TTreeNode& childNode);

    /// Frees every descendant and empties the child list; payloads go only with their nodes' destructors.
    /// A node owns its subtree, so each child goes with its descendants whatever `doesRecursive` says.
    virtual void ClearFreeChildNodes(bool doesRecursive = true);

protected:
    /// Room for `count` children without growing the child list, for subclasses that know their fan-out.
    void ReserveChildNodes(int count) { FChildNodes.SetCapacity(count); }

private:
    friend class TMultiTree<T>;

    [[noreturn]] static void Refuse(const char* method, const char* reason) {
        throw EParamError(std::string("[Error] TTreeNode<T>.") + method + ": " + reason);
    }
    // Self's subtree, each node before its subtrees, visited first to last child or last to first.
    TNodeList DepthFirst(bool firstChildFirst);
    bool IsSelfOrAncestor(const TTreeNode& node) const;
    void FreeDescendants();

    T FData;
    int FDepth = -1;
    TTreeNode* FParent = nullptr;
    TNodeList FChildNodes{false};
};

template <typename T>
TTreeNode<T>::~TTreeNode() {
    if (FParent != nullptr) {
        TNodeList& siblings = FParent->FChildNodes;
        siblings.Delete(siblings.IndexOf(this));
    }
    FreeDescendants();
}

template <typename T>
TTreeNode<T>& TTreeNode<T>::AddChildNode(std::unique_ptr<TTreeNode> childNode) {
    if (childNode == nullptr) Refuse("AddChildNode", "参数错误");
    // A refused node belongs where it already is: it is released, never freed.
    if (childNode->FParent != nullptr) {
        (void)childNode.release();
        Refuse("AddChildNode", "子节点已有父节点");
    }
    if (IsSelfOrAncestor(*childNode)) {
        (void)childNode.release();
        Refuse("AddChildNode", "子节点不能是本节点或其祖先");
    }
    TTreeNode& child = *childNode;
    FChildNodes.Add(child);
    (void)childNode.release();
    child.FParent = this;
    child.FDepth = FDepth + 1;
    return child;
}

template <typename T>
typename TTreeNode<T>::TNodeList TTreeNode<T>::HierarchicalTraversal() {
    // The result doubles as the queue: the nodes not yet expanded are its tail.
    TNodeList result(false);
    result.Add(*this);
    for (int next = 0; next < result.Count(); ++next)
        for (TTreeNode* child : result[next].FChildNodes) result.Add(*child);
    return result;
}

template <typename T>
typename TTreeNode<T>::TNodeList TTreeNode<T>::PreorderTraversal() {
    return DepthFirst(true);
}

template <typename T>
typename TTreeNode<T>::TNodeList TTreeNode<T>::PostOrderTraversal() {
    // Each node, then its subtrees last to first: read backwards, the post-order.
    TNodeList result = DepthFirst(false);
    result.Reverse();
    return result;
}

template <typename T>
typename TTreeNode<T>::TNodeList TTreeNode<T>::DepthFirst(bool firstChildFirst) {
    TNodeList result(false);
    std::vector<TTreeNode*> pending{this};
    while (!pending.empty()) {
        TTreeNode* const node = pending.back();
        pending.pop_back();
        result.Add(*node);
        const TNodeList& children = node->FChildNodes;
        const int count = children.Count();
        for (int i = 0; i < count; ++i) pending.push_back(children.Item(firstChildFirst ? count - 1 - i : i));
    }
    return result;
}

template <typename T>
std::unique_ptr<TTreeNode<T>> TTreeNode<T>::RemoveChildNode(TTreeNode& childNode) {
    const int index = childNode.FParent == this ? FChildNodes.IndexOf(&childNode) : -1;
    if (index < 0) Refuse("RemoveChildNode", "参数错误");
    FChildNodes.Delete(index);
    childNode.FParent = nullptr;
    return std::unique_ptr<TTreeNode>(&childNode);
}

template <typename T>
void TTreeNode<T>::ClearFreeChildNodes(bool /*doesRecursive*/) {
    FreeDescendants();
}

template <typename T>
bool TTreeNode<T>::IsSelfOrAncestor(const TTreeNode& node) const {
    if (&node == this) return true;
    // A node without children can be no ancestor.
    if (node.FChildNodes.IsEmpty()) return false;
    for (const TTreeNode* ancestor = FParent; ancestor != nullptr; ancestor = ancestor->FParent)
        if (ancestor == &node) return true;
    return false;
}

template <typename T>
void TTreeNode<T>::FreeDescendants() {
    // Depth first along the parent links, freeing each node once its children are gone: no recursion and no
    // memory beyond the tree's own. Last children go first, so each removal is the end of a child list.
    TTreeNode* node = this;
    for (;;) {
        if (!node->FChildNodes.IsEmpty()) {
            node = node->FChildNodes.Item(node->FChildNodes.Count() - 1);
            continue;
        }
        if (node == this) return;
        TTreeNode* const parent = node->FParent;
        parent->FChildNodes.Delete(parent->FChildNodes.Count() - 1);
        node->FParent = nullptr;
        delete node;
        node = parent;
    }
}

}  // namespace vornalgo
