#pragma once
// TGeneralSBTree<K,V>, an ordered multimap on the size-balanced tree node TSBTree: insertion, search and
// removal in O(log n), equal keys kept in insertion order, nodes that stay valid until removed. Its node
// TGeneralSBTreeNode<K,V> carries the key and the value; in-order neighbours are the base node's.

#include <memory>
#include <utility>

#include "vornalgo/containers/Comparer.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/SBTree.h"

namespace vornalgo {

template <typename K, typename V>
class TGeneralSBTreeNode : public TSBTree {
public:
    K Key;
    V Value;

    /// A lone node carrying `key` and `value`.
    TGeneralSBTreeNode(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}

    /// Places Self, a lone node, into the subtree of `root` and returns the subtree's new root. A key that
    /// compares equal goes right, so it follows the equal keys present. When `comparer` throws, nothing changes.
    template <typename Compare>
    TGeneralSBTreeNode& Insert(TGeneralSBTreeNode& root, const Compare& comparer) {
        return Cast(InsertBelow(root, [this, &comparer](const TSBTree& node) {
            return comparer(Key, static_cast<const TGeneralSBTreeNode&>(node).Key) >= 0;
        }));
    }

    /// The first node met from Self downwards whose key compares equal to `key`, or nullptr.
    template <typename Compare>
    [[nodiscard]] TGeneralSBTreeNode* Search(const K& key, const Compare& comparer) {
        TGeneralSBTreeNode* node = this;
        while (node != nullptr) {
            const int order = comparer(key, node->Key);
            if (order == 0) return node;
            node = Cast(order < 0 ? node->LeftChild() : node->RightChild());
        }
        return nullptr;
    }

    /// The neighbours of `key` below Self: `left` the node of the greatest smaller key and `right` that of the
    /// least greater key (nullptr beyond the ends); for a present key both are the first equal node met.
    template <typename Compare>
    void SearchNearby(const K& key, const Compare& comparer, TGeneralSBTreeNode*& left, TGeneralSBTreeNode*& right) {
        left = nullptr;
        right = nullptr;
        TGeneralSBTreeNode* node = this;
        while (node != nullptr) {
            const int order = comparer(key, node->Key);
            if (order == 0) {
                left = node;
                right = node;
                return;
            }
            if (order < 0) {
                right = node;
                node = Cast(node->LeftChild());
            } else {
                left = node;
                node = Cast(node->RightChild());
            }
        }
    }

    /// Every node of a general tree is of this class.
    static TGeneralSBTreeNode* Cast(TSBTree* node) { return static_cast<TGeneralSBTreeNode*>(node); }
    static TGeneralSBTreeNode& Cast(TSBTree& node) { return static_cast<TGeneralSBTreeNode&>(node); }
};

template <typename K, typename V>
class TGeneralSBTree {
public:
    using TNode = TGeneralSBTreeNode<K, V>;

    /// An empty tree ordered by `comparer`, which is required: an empty one throws EParamError.
    explicit TGeneralSBTree(TComparer<K> comparer) : FComparer(std::move(comparer)) {
        if (!FComparer) throw EParamError("[Error] TGeneralSBTree<K,V>.Create: 参数错误");
    }
    TGeneralSBTree(const TGeneralSBTree&) = delete;
    TGeneralSBTree& operator=(const TGeneralSBTree&) = delete;
    /// Frees every node, without recursion.
    ~TGeneralSBTree() {
        if (FRoot != nullptr) FRoot->DestroyAll(false);
    }

    /// The root, nullptr for an empty tree; its Size() is the number of entries.
    [[nodiscard]] TNode* Root() const { return FRoot; }

    /// Adds an entry after those with equal keys and returns its node, valid until it is removed.
    TNode& Insert(K key, V value) {
        auto node = std::make_unique<TNode>(std::move(key), std::move(value));
        FRoot = FRoot == nullptr ? node.get() : &node->Insert(*FRoot, FComparer);
        return *node.release();
    }

    /// Sets `value` to the value of a node with an equal key; False (and `value` untouched) when there is none.
    bool Search(const K& key, V& value) const {
        const TNode* const node = SearchNode(key);
        if (node == nullptr) return false;
        value = node->Value;
        return true;
    }
    /// A node with an equal key (the first met from the root), or nullptr.
    [[nodiscard]] TNode* SearchNode(const K& key) const {
        return FRoot == nullptr ? nullptr : FRoot->Search(key, FComparer);
    }

    /// Removes and frees the node SearchNode (key) finds, if any.
    void Remove(const K& key) { RemoveNode(SearchNode(key)); }
    /// Unlinks and frees `node`; nullptr does nothing. Throws EParamError "[Error] TGeneralSBTree<K,V>.RemoveNode:
    /// 参数错误", changing nothing, for a node of another tree.
    void RemoveNode(TNode* node) {
        if (node == nullptr) return;
        const TSBTree* top = node;
        while (top->Parent() != nullptr) top = top->Parent();
        if (top != FRoot) throw EParamError("[Error] TGeneralSBTree<K,V>.RemoveNode: 参数错误");
        FRoot = TNode::Cast(node->Delete());
        node->DestroyAll(false);
    }

    /// The values of the neighbours of `key` (see TGeneralSBTreeNode::SearchNearby): each flag turns True, and
    /// its value is copied, only when that neighbour exists; the flags start False.
    void SearchNearby(const K& key, bool& hasLeft, bool& hasRight, V& leftValue, V& rightValue) const {
        TNode* left = nullptr;
        TNode* right = nullptr;
        SearchNearby(key, left, right);
        hasLeft = left != nullptr;
        hasRight = right != nullptr;
        if (hasLeft) leftValue = left->Value;
        if (hasRight) rightValue = right->Value;
    }
    /// The neighbour nodes themselves; both nullptr for an empty tree.
    void SearchNearby(const K& key, TNode*& leftNode, TNode*& rightNode) const {
        leftNode = nullptr;
        rightNode = nullptr;
        if (FRoot != nullptr) FRoot->SearchNearby(key, FComparer, leftNode, rightNode);
    }

    /// The in-order neighbour of `node`; nullptr for nullptr and at the ends.
    [[nodiscard]] TNode* PreviousNode(const TNode* node) const {
        return node == nullptr ? nullptr : TNode::Cast(node->PreviousTree());
    }
    [[nodiscard]] TNode* NextNode(const TNode* node) const {
        return node == nullptr ? nullptr : TNode::Cast(node->NextTree());
    }

private:
    TNode* FRoot = nullptr;
    TComparer<K> FComparer;
};

}  // namespace vornalgo
