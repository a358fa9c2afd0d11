/*
 * Checks two layers of a size-balanced search tree: the keyed TGeneralSBTree, which orders entries
 * with a comparer, and the bare TSBTree node, which a subclass extends with its own key, order and
 * payload. CheckedHeight verifies sizes and parent links, and InOrder lists the entries by
 * stepping from the leftmost node. The random test runs the keyed tree beside a std::multimap and
 * compares both as it goes. On the bare nodes an insertion or deletion may change the root, so
 * callers keep the root that the call returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "vornalgo/containers/GeneralSBTree.h"
#include "vornalgo/platform/SBTree.h"

namespace vornalgo {
namespace {

int CompareInts(const int& a, const int& b) { return a < b ? -1 : (a > b ? 1 : 0); }

using TIntTree = TGeneralSBTree<int, int>;

// Checks sizes, parent links and balance of the whole tree without recursion; returns the height.
int CheckedHeight(const TSBTree* root) {
    if (root == nullptr) return 0;
    EXPECT_EQ(root->Parent(), nullptr);
    int height = 0;
    // An explicit stack of nodes with their depths replaces recursion. The root counts as depth 1,
    // so a single node has height 1 and an empty tree 0.
    std::vector<std::pair<const TSBTree*, int>> pending{{root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        const TSBTree* left = node->LeftChild();
        const TSBTree* right = node->RightChild();
        // Size counts the node itself and everything below it; selection by index depends on this
        // sum.
        EXPECT_EQ(node->Size(), 1 + (left ? left->Size() : 0) + (right ? right->Size() : 0));
        for (const TSBTree* child : {left, right})
            if (child != nullptr) {
                EXPECT_EQ(child->Parent(), node);
                pending.push_back({child, depth + 1});
            }
    }
    return height;
}

// The leftmost node holds the smallest key; on an empty tree the walk starts from a null root and
// ends there.
TIntTree::TNode* First(const TIntTree& tree) {
    TSBTree* node = tree.Root();
    while (node != nullptr && node->LeftChild() != nullptr) node = node->LeftChild();
    return TIntTree::TNode::Cast(node);
}

// Steps with NextNode until it returns null, so it tests the successor links as well as the order.
std::vector<std::pair<int, int>> InOrder(const TIntTree& tree) {
    std::vector<std::pair<int, int>> entries;
    for (auto* node = First(tree); node != nullptr; node = tree.NextNode(node)) entries.emplace_back(node->Key, node->Value);
    return entries;
}

TEST(GeneralSBTree, EqualKeysComeBackInInsertionOrder) {
    TIntTree tree(CompareInts);
    tree.Insert(7, 0);
    for (int value = 1; value <= 3; ++value) tree.Insert(5, value);
    tree.Insert(3, 4);
    tree.Insert(5, 5);
    // The second batch of key 5 arrives after 3 was inserted, and its value 5 still comes behind
    // 1, 2 and 3.
    EXPECT_EQ(InOrder(tree), (std::vector<std::pair<int, int>>{{3, 4}, {5, 1}, {5, 2}, {5, 3}, {5, 5}, {7, 0}}));
    EXPECT_EQ(tree.PreviousNode(First(tree)), nullptr);
    EXPECT_EQ(tree.NextNode(nullptr), nullptr);
}

// Random insertions and removals (by node and by key) against std::multimap, which also keeps equal keys in
// insertion order. Every step compares the size; every few hundred the whole order, the sizes and the height.
TEST(GeneralSBTree, AgreesWithMultimapOnRandomInsertsAndDeletes) {
    std::mt19937 random(2024);
    TIntTree tree(CompareInts);
    std::multimap<int, int> model;
    std::vector<TIntTree::TNode*> nodes;
    for (int step = 0; step < 100000; ++step) {
        const int key = static_cast<int>(random() % 2000);
        // Of ten choices, 0 to 5 insert, 6 to 8 remove a known node and 9 removes by key, so the
        // tree grows over the run.
        const unsigned choice = random() % 10;
        if (choice < 6 || nodes.empty()) {
            // The step serves as value and is therefore unique, which lets one entry be told from
            // others with the same key. The stored addresses rely on a removal leaving the other
            // nodes where they are.
            nodes.push_back(&tree.Insert(key, step));
            model.emplace(key, step);
        } else {
            TIntTree::TNode* node = nullptr;
            std::size_t at = random() % nodes.size();
            if (choice < 9) {
                node = nodes[at];
            } else {
                // With several equal keys the search settles on one node. The model drops that
                // node's value, so Remove must pick the same one as SearchNode.
                node = tree.SearchNode(key);
                if (node == nullptr) continue;
                at = static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
            }
            // The model is updated first, while the node is still in the tree and its key and
            // value can be read.
            auto [from, to] = model.equal_range(node->Key);
            while (from->second != node->Value) ++from;
            model.erase(from);
            if (choice < 9)
                tree.RemoveNode(node);
            else
                tree.Remove(key);
            // Filling the gap with the last pointer keeps the removal cheap; the order of this
            // list does not matter.
            nodes[at] = nodes.back();
            nodes.pop_back();
        }
        ASSERT_EQ(tree.Root() == nullptr ? 0 : tree.Root()->Size(), static_cast<int>(model.size()));
        if (step % 500 == 0) {
            const std::vector<std::pair<int, int>> expected(model.begin(), model.end());
            ASSERT_EQ(InOrder(tree), expected);
            const int height = CheckedHeight(tree.Root());
            // For 1022 entries the bound is 2 * log2(1024) + 2 = 22 levels.
            EXPECT_LE(height, 2.0 * std::log2(model.size() + 2.0) + 2.0);
        }
    }
}

TEST(GeneralSBTree, StaysBalancedUnderSortedInsertion) {
    TIntTree tree(CompareInts);
    constexpr int kCount = 100000;
    for (int key = 0; key < kCount; ++key) tree.Insert(key, -key);
    // Sorted keys would turn an unbalanced tree into a chain of 100000 levels. The bound here is
    // about 25.08, so at most 25 levels pass.
    EXPECT_LE(CheckedHeight(tree.Root()), 1.45 * std::log2(kCount + 2.0) + 1.0);
    int value = 0;
    EXPECT_TRUE(tree.Search(4711, value));
    EXPECT_EQ(value, -4711);
}

TEST(GeneralSBTree, SearchNearbyFindsTheNeighbours) {
    TIntTree tree(CompareInts);
    for (int key : {10, 20, 30}) tree.Insert(key, key * 100);
    struct Case {
        int Key;
        bool HasLeft, HasRight;
        int LeftValue, RightValue;
    };
    // An exact match is reported on both sides, as for key 20. Where a side has no neighbour, its
    // value keeps the -1 set before the call.
    const Case cases[] = {
        {5, false, true, -1, 1000},
        {35, true, false, 3000, -1},
        {25, true, true, 2000, 3000},
        {20, true, true, 2000, 2000},
    };
    for (const Case& expected : cases) {
        // Both flags start as true, so a missing neighbour must be reported by writing false.
        bool hasLeft = true, hasRight = true;
        int leftValue = -1, rightValue = -1;
        tree.SearchNearby(expected.Key, hasLeft, hasRight, leftValue, rightValue);
        EXPECT_EQ(hasLeft, expected.HasLeft) << expected.Key;
        EXPECT_EQ(hasRight, expected.HasRight) << expected.Key;
        EXPECT_EQ(leftValue, expected.LeftValue) << expected.Key;
        EXPECT_EQ(rightValue, expected.RightValue) << expected.Key;
    }
    TIntTree empty(CompareInts);
    bool hasLeft = true, hasRight = true;
    int leftValue = 1, rightValue = 2;
    empty.SearchNearby(4, hasLeft, hasRight, leftValue, rightValue);
    EXPECT_FALSE(hasLeft || hasRight);
    // The values 1 and 2 are still in place, as an empty tree writes the flags only.
    EXPECT_EQ(leftValue + rightValue, 3);
    int value = 9;
    EXPECT_FALSE(tree.Search(15, value));
    EXPECT_EQ(value, 9);
}

TEST(GeneralSBTree, RemovalEdgesAndForeignNodes) {
    TIntTree tree(CompareInts);
    auto& only = tree.Insert(1, 1);
    // Removing null or an absent key does nothing; it is not an error.
    tree.RemoveNode(nullptr);
    tree.Remove(2);
    EXPECT_EQ(tree.Root(), &only);
    tree.RemoveNode(&only);
    EXPECT_EQ(tree.Root(), nullptr);

    TIntTree other(CompareInts);
    for (int key = 0; key < 10; ++key) {
        tree.Insert(key, key);
        other.Insert(key, key);
    }
    // Both trees contain key 4, so a removal that went by key alone would take the wrong node
    // instead of refusing this one.
    TIntTree::TNode* foreign = other.SearchNode(4);
    EXPECT_THROW(tree.RemoveNode(foreign), EParamError);
    EXPECT_EQ(tree.Root()->Size(), 10);
    EXPECT_EQ(other.Root()->Size(), 10);
    EXPECT_THROW(TIntTree(TComparer<int>{}), EParamError);
}

TEST(GeneralSBTree, AThrowingComparerLeavesTheTreeAsItWas) {
    // Declared before the tree because the comparer refers to it. It throws at the 1000th call
    // only, so the comparer works again afterwards.
    int calls = 0;
    TIntTree tree([&calls](const int& a, const int& b) {
        if (++calls == 1000) throw std::runtime_error("comparer failed");
        return CompareInts(a, b);
    });
    int inserted = 0;
    try {
        // The counter advances only after Insert has returned, so at the throw it equals the
        // number of completed insertions. Keys repeat after 101 insertions, which brings equal
        // keys into play.
        for (;; ++inserted) tree.Insert(inserted * 7 % 101, inserted);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(tree.Root()->Size(), inserted);
    CheckedHeight(tree.Root());
    EXPECT_EQ(static_cast<int>(InOrder(tree).size()), inserted);
}

// A node class as the sweep-line status builds one: a 64-bit key, the larger keys on the left (so that the walk
// from the first node visits the keys from the largest down), and an owned payload freed by DestroyAll (true).
struct TPayload {
    static int Alive;
    TPayload() { ++Alive; }
    ~TPayload() { --Alive; }
};
int TPayload::Alive = 0;

class TIntKeyNode : public TSBTree {
public:
    TIntKeyNode(std::int64_t key, TPayload* data) : Key(key), Data(data) {}
    std::int64_t Key;
    TPayload* Data;

    TIntKeyNode& Insert(TIntKeyNode& root) {
        // True sends the new node to the right: 5 at a node with 8 gives 5 <= 8 and goes right,
        // while 9 goes left. Equal keys also go right and so come later in the walk. The result is
        // the root after the insertion, which may differ from the one passed in.
        return Cast(InsertBelow(root, [this](const TSBTree& node) { return Key <= Cast(node).Key; }));
    }
    static TIntKeyNode& Cast(TSBTree& node) { return static_cast<TIntKeyNode&>(node); }
    static const TIntKeyNode& Cast(const TSBTree& node) { return static_cast<const TIntKeyNode&>(node); }
    static TIntKeyNode* Cast(TSBTree* node) { return static_cast<TIntKeyNode*>(node); }
    TIntKeyNode* FirstTree() {
        // Climbs to the root first, so the call works from any node of the tree.
        TSBTree* node = this;
        while (node->Parent() != nullptr) node = node->Parent();
        while (node->LeftChild() != nullptr) node = node->LeftChild();
        return Cast(node);
    }
    // Finds the node at a zero-based position in the subtree of this node by using the sizes. With
    // 3 nodes on the left, index 3 is the node itself, and index 5 continues on the right as 5 - 4
    // = 1. An index outside the range runs into a null child and gives null.
    TIntKeyNode* GetIthTree(int index) {
        TSBTree* node = this;
        while (node != nullptr) {
            const int leftSize = node->LeftChild() ? node->LeftChild()->Size() : 0;
            if (index == leftSize) return Cast(node);
            if (index < leftSize) {
                node = node->LeftChild();
            } else {
                index -= leftSize + 1;
                node = node->RightChild();
            }
        }
        return nullptr;
    }

protected:
    // The hook through which DestroyAll(true) frees the payload; DestroyAll(false) leaves Data to
    // the caller.
    void DestroyContent() noexcept override { delete Data; }
};

TEST(SBTree, CarriesASubclassWithItsOwnOrderAndPayload) {
    TPayload::Alive = 0;
    std::mt19937 random(5);
    TIntKeyNode* root = nullptr;
    std::vector<std::int64_t> keys;
    for (int i = 0; i < 1000; ++i) {
        // The factor takes most keys far beyond 32 bits, so a key narrowed on the way would break
        // the order.
        const std::int64_t key = static_cast<std::int64_t>(random() % 100000) * 1000000000LL;
        auto* node = new TIntKeyNode(key, new TPayload);
        root = root == nullptr ? node : &node->Insert(*root);
        keys.push_back(key);
    }
    // Sorting through reverse iterators leaves the keys in descending order, the order of the
    // walk.
    std::sort(keys.rbegin(), keys.rend());
    std::vector<std::int64_t> walked;
    for (TIntKeyNode* node = root->FirstTree(); node != nullptr; node = TIntKeyNode::Cast(node->NextTree()))
        walked.push_back(node->Key);
    EXPECT_EQ(walked, keys);
    EXPECT_EQ(root->GetIthTree(0), root->FirstTree());
    EXPECT_EQ(root->GetIthTree(500)->Key, keys[500]);

    // Deleting an inner node keeps the root; deleting the root hands over a new one.
    TIntKeyNode* inner = root->GetIthTree(300);
    // If this node were the root, Delete would return a new root and the next check would not
    // apply.
    ASSERT_NE(inner, root);
    EXPECT_EQ(inner->Delete(), root);
    EXPECT_EQ(inner->Parent(), nullptr);
    // The deleted node is fully detached, so the DestroyAll below frees it alone and not the rest
    // of the tree.
    EXPECT_EQ(inner->Size(), 1);
    inner->DestroyAll(true);
    TIntKeyNode* oldRoot = root;
    root = TIntKeyNode::Cast(oldRoot->Delete());
    EXPECT_NE(root, oldRoot);
    EXPECT_EQ(root->Size(), 998);
    CheckedHeight(root);
    // The payload is deleted by hand because the next call frees the node only. It has to come
    // first, while the node can still be read.
    delete oldRoot->Data;
    oldRoot->DestroyAll(false);
    EXPECT_EQ(TPayload::Alive, 998);
    root->DestroyAll(true);
    EXPECT_EQ(TPayload::Alive, 0);
}

TEST(SBTree, SetChildRefusesTakenLinksSecondParentsAndCycles) {
    auto root = std::make_unique<TSBTree>();
    auto* child = new TSBTree;
    root->SetLeftChild(*child);
    auto* grandchild = new TSBTree;
    child->SetRightChild(*grandchild);
    TSBTree stranger;
    EXPECT_THROW(root->SetLeftChild(stranger), EParamError);        // link taken
    EXPECT_THROW(root->SetRightChild(*grandchild), EParamError);    // has a parent
    // The root has no parent and the link is free, so only a walk up from the grandchild reveals
    // the cycle.
    EXPECT_THROW(grandchild->SetLeftChild(*root), EParamError);     // the root below its own grandchild
    EXPECT_THROW(stranger.SetLeftChild(stranger), EParamError);     // itself
    EXPECT_EQ(grandchild->Parent(), child);
    EXPECT_EQ(root->LeftChild(), child);
    EXPECT_EQ(root->RightChild(), nullptr);
}

TEST(SBTree, FreesAndWalksAChainWithoutRecursion) {
    constexpr int kCount = 300000;
    auto* top = new TSBTree;
    TSBTree* last = top;
    for (int i = 1; i < kCount; ++i) {
        auto* next = new TSBTree;
        // Linking by hand does not rebalance, which is how a chain this deep can exist at all.
        last->SetRightChild(*next);
        last = next;
    }
    int walked = 1;
    // On a chain of right children the predecessor of a node is its parent, so the walk climbs
    // from the bottom to the top.
    for (const TSBTree* node = last; node->PreviousTree() != nullptr; node = node->PreviousTree()) ++walked;
    EXPECT_EQ(walked, kCount);
    top->DestroyAll(false);
}

}  // namespace
}  // namespace vornalgo
