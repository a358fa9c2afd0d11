/*
 * Checks a tree of owning nodes: its three traversals, the depths and parents set by linking,
 * search by data, and the links it refuses. Nodes are handed over as unique_ptr, and AddChildNode
 * returns a reference through which the tests keep addressing them. Small fixed trees pin exact
 * orders, random trees are compared with recursive walks, and very deep or wide trees show that no
 * operation needs a stack frame per level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vornalgo/containers/MultiTree.h"

namespace vornalgo {
namespace {

using TNode = TTreeNode<std::string>;
using TTree = TMultiTree<std::string>;

// The caller owns the new node until it is moved into AddChildNode.
std::unique_ptr<TNode> NewNode(std::string data) { return std::make_unique<TNode>(std::move(data)); }

std::vector<std::string> Names(const TNode::TNodeList& nodes) {
    std::vector<std::string> names;
    for (const TNode* node : nodes) names.push_back(node->Data());
    return names;
}

// R with children A (children a1, a2) and B.
struct SmallTree {
    // Tree must stay the first member: members are initialised in declaration order, and the
    // references below are bound to nodes it owns. The order of those lines also fixes the order
    // of the siblings.
    TTree Tree{"R"};
    TNode& A = Tree.AddChildNode(*Tree.Root(), NewNode("A"));
    TNode& B = Tree.AddChildNode(*Tree.Root(), NewNode("B"));
    TNode& A1 = Tree.AddChildNode(A, NewNode("a1"));
    TNode& A2 = Tree.AddChildNode(A, NewNode("a2"));
};

TEST(MultiTree, TraversalsVisitInLevelPreAndPostOrder) {
    SmallTree small;
    EXPECT_EQ(Names(small.Tree.HierarchicalTraversal()), (std::vector<std::string>{"R", "A", "B", "a1", "a2"}));
    EXPECT_EQ(Names(small.Tree.PreorderTraversal()), (std::vector<std::string>{"R", "A", "a1", "a2", "B"}));
    EXPECT_EQ(Names(small.Tree.PostOrderTraversal()), (std::vector<std::string>{"a1", "a2", "A", "B", "R"}));
    // A traversal started from a node covers that node and what lies below it, not its siblings or
    // its parent.
    EXPECT_EQ(Names(small.A.PreorderTraversal()), (std::vector<std::string>{"A", "a1", "a2"}));

    TTree single("only");
    for (const auto& order : {single.HierarchicalTraversal(), single.PreorderTraversal(), single.PostOrderTraversal()})
        EXPECT_EQ(Names(order), std::vector<std::string>{"only"});
    TTree empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.HierarchicalTraversal().Count(), 0);
    EXPECT_EQ(empty.PostOrderTraversal().Count(), 0);
    EXPECT_EQ(empty.NodeOfData("R"), nullptr);
}

// Recursive reference orders, fine for the small random trees they check.
void Preorder(TTreeNode<int>& node, std::vector<int>& out) {
    out.push_back(node.Data());
    for (TTreeNode<int>* child : node.ChildNodes()) Preorder(*child, out);
}
void Postorder(TTreeNode<int>& node, std::vector<int>& out) {
    for (TTreeNode<int>* child : node.ChildNodes()) Postorder(*child, out);
    out.push_back(node.Data());
}

std::vector<int> Values(const TTreeNode<int>::TNodeList& nodes) {
    std::vector<int> values;
    for (const TTreeNode<int>* node : nodes) values.push_back(node->Data());
    return values;
}

TEST(MultiTree, TraversalsAgreeWithRecursiveOrdersOnRandomTrees) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TMultiTree<int> tree(0);
        std::vector<TTreeNode<int>*> nodes{tree.Root()};
        for (int value = 1; value < 300; ++value) {
            // The parent is drawn from the nodes added so far, so each new node joins the one tree
            // and no cycle can arise.
            TTreeNode<int>& parent = *nodes[random() % nodes.size()];
            nodes.push_back(&tree.AddChildNode(parent, std::make_unique<TTreeNode<int>>(value)));
        }
        std::vector<int> pre, post;
        Preorder(*tree.Root(), pre);
        Postorder(*tree.Root(), post);
        EXPECT_EQ(Values(tree.PreorderTraversal()), pre);
        EXPECT_EQ(Values(tree.PostOrderTraversal()), post);

        // Level order: by depth, and within a depth in the order of a pre-order walk.
        std::vector<int> level;
        const auto preorder = tree.PreorderTraversal();
        // The loop ends once as many values are collected as there are nodes, so it relies on
        // every node having a depth of 0 or more; a node left at -1 would keep it running.
        for (int depth = 0; level.size() < nodes.size(); ++depth)
            for (const TTreeNode<int>* node : preorder)
                if (node->Depth() == depth) level.push_back(node->Data());
        EXPECT_EQ(Values(tree.HierarchicalTraversal()), level);
    }
}

TEST(MultiTree, DepthsFollowTheParentAtLinkingTime) {
    TNode lone("x");
    EXPECT_TRUE(lone.IsRoot());
    EXPECT_TRUE(lone.IsLeaf());
    // A node outside a tree has depth -1, so its child gets -1 + 1 = 0, the same depth that the
    // root of a tree has.
    EXPECT_EQ(lone.Depth(), -1);
    EXPECT_EQ(lone.AddChildNode(NewNode("y")).Depth(), 0);

    SmallTree small;
    EXPECT_EQ(small.Tree.Root()->Depth(), 0);
    EXPECT_EQ(small.A.Depth(), 1);
    EXPECT_EQ(small.A1.Depth(), 2);
    EXPECT_EQ(small.A1.Parent(), &small.A);
    EXPECT_FALSE(small.A.IsLeaf());

    // A subtree moved below a deeper node: only its top takes the new depth.
    std::unique_ptr<TNode> moved = small.Tree.Root()->RemoveChildNode(small.A);
    // Removal hands the subtree back to the caller and cuts the link upwards, which is what lets
    // it be added elsewhere.
    EXPECT_EQ(moved->Parent(), nullptr);
    TNode& top = small.B.AddChildNode(std::move(moved));
    EXPECT_EQ(top.Depth(), 2);
    // The node a1 now lies three links below the root (R, B, A, a1) but keeps the 2 it got when it
    // was linked. Code that moves subtrees cannot take Depth as the distance from the root.
    EXPECT_EQ(small.A1.Depth(), 2);
    EXPECT_EQ(Names(small.Tree.PreorderTraversal()), (std::vector<std::string>{"R", "B", "A", "a1", "a2"}));
}

TEST(MultiTree, NodeOfDataTakesTheLastMatchInLevelOrder) {
    int shared = 1, other = 2, absent = 3;
    TMultiTree<int*> tree(&other);
    TTreeNode<int*>& first = tree.AddChildNode(*tree.Root(), std::make_unique<TTreeNode<int*>>(&shared));
    TTreeNode<int*>& second = tree.AddChildNode(*tree.Root(), std::make_unique<TTreeNode<int*>>(&shared));
    // Both children hold the same pointer, and the later sibling wins.
    EXPECT_EQ(tree.NodeOfData(&shared), &second);
    TTreeNode<int*>& deeper = tree.AddChildNode(first, std::make_unique<TTreeNode<int*>>(&shared));
    // The new match is below the first child, yet it wins over the second one because level order
    // reaches its depth last.
    EXPECT_EQ(tree.NodeOfData(&shared), &deeper);
    EXPECT_EQ(tree.NodeOfData(&other), tree.Root());
    int sameValue = 1;
    EXPECT_EQ(tree.NodeOfData(&sameValue), nullptr);  // pointers compare by identity
    EXPECT_EQ(tree.NodeOfData(&absent), nullptr);
}

TEST(MultiTree, ClearFreeChildNodesKeepsTheRootAndThePayloads) {
    int payloads[4] = {0, 1, 2, 3};
    TMultiTree<int*> tree(&payloads[0]);
    auto& child = tree.AddChildNode(*tree.Root(), std::make_unique<TTreeNode<int*>>(&payloads[1]));
    tree.AddChildNode(child, std::make_unique<TTreeNode<int*>>(&payloads[2]));
    tree.AddChildNode(*tree.Root(), std::make_unique<TTreeNode<int*>>(&payloads[3]));
    // The payloads are elements of a local array, so this call may free the nodes but must not
    // delete what they point to.
    tree.Root()->ClearFreeChildNodes(true);
    EXPECT_TRUE(tree.Root()->IsLeaf());
    EXPECT_EQ(tree.PreorderTraversal().Count(), 1);
    EXPECT_EQ(payloads[2], 2);
}

TEST(MultiTree, RefusesASecondParentACycleAndNull) {
    SmallTree small;
    const auto before = Names(small.Tree.PreorderTraversal());
    // Each child passed here already belongs to the tree, so a refusal must leave it alive and
    // linked: the names are read again right after the throw.
    auto expectRefused = [&](TNode& parent, TNode* child) {
        EXPECT_THROW(small.Tree.AddChildNode(parent, std::unique_ptr<TNode>(child)), EParamError);
        EXPECT_EQ(Names(small.Tree.PreorderTraversal()), before);
    };
    expectRefused(small.B, &small.A1);           // already below A
    // The root has no parent, so a check for a second parent would let this through; it takes a
    // look at the ancestors of the new parent to find the cycle.
    expectRefused(small.A1, small.Tree.Root());  // the root below its own grandchild
    expectRefused(small.A, &small.A);            // itself
    EXPECT_THROW(small.A.AddChildNode(nullptr), EParamError);
    EXPECT_EQ(small.A1.Parent(), &small.A);
    // The node a1 is a child of A, and removal accepts direct children of the node only.
    EXPECT_THROW((void)small.B.RemoveChildNode(small.A1), EParamError);
    EXPECT_EQ(Names(small.Tree.PreorderTraversal()), before);
}

// A node class whose override the tree's AddChildNode must reach.
class TCountingNode : public TTreeNode<int> {
public:
    using TTreeNode<int>::TTreeNode;
    // Counts the call and then leaves the linking to the base class, so the node behaves like any
    // other.
    TTreeNode<int>& AddChildNode(std::unique_ptr<TTreeNode<int>> childNode) override {
        ++Added;
        return TTreeNode<int>::AddChildNode(std::move(childNode));
    }
    int Added = 0;
};

TEST(MultiTree, AddChildNodeOfTheTreeDispatchesToTheNodeClass) {
    TMultiTree<int> tree(0);
    // The downcast holds because the returned reference is to the very TCountingNode passed in.
    auto& counting = static_cast<TCountingNode&>(
        tree.AddChildNode(*tree.Root(), std::make_unique<TCountingNode>(1)));
    tree.AddChildNode(counting, std::make_unique<TTreeNode<int>>(2));
    // Stays 0 if the tree links the child itself instead of calling the virtual method of the
    // parent node.
    EXPECT_EQ(counting.Added, 1);
}

TEST(MultiTree, DeepAndWideTreesAreWalkedAndFreedWithoutRecursion) {
    // With one stack frame per level, a chain of this length would be likely to overflow the
    // stack, both in the walks and when the tree is destroyed at the end of the test.
    constexpr int kNodes = 300000;
    TMultiTree<int> chain(0);
    TTreeNode<int>* last = chain.Root();
    for (int i = 1; i < kNodes; ++i) last = &chain.AddChildNode(*last, std::make_unique<TTreeNode<int>>(i));
    EXPECT_EQ(last->Depth(), kNodes - 1);
    EXPECT_EQ(chain.PreorderTraversal().Count(), kNodes);
    const auto post = chain.PostOrderTraversal();
    // In post-order the deepest node of a chain comes first, as every other node waits for its
    // child.
    EXPECT_EQ(post[0].Data(), kNodes - 1);
    EXPECT_EQ(chain.HierarchicalTraversal().Count(), kNodes);

    // The opposite shape: one node with 299999 children, which makes a cost that grows with the
    // number of siblings show.
    TMultiTree<int> wide(0);
    for (int i = 1; i < kNodes; ++i) wide.AddChildNode(*wide.Root(), std::make_unique<TTreeNode<int>>(i));
    EXPECT_EQ(wide.Root()->ChildNodes().Count(), kNodes - 1);
}

TEST(MultiTree, TreeListOwnsItsTrees) {
    TMultiTreeList<int> trees;
    trees.Add(std::make_unique<TMultiTree<int>>(1));
    trees.Add(std::make_unique<TMultiTree<int>>(2));
    // Indexing yields the tree itself and not a copy, so the node added here is still there in the
    // count below.
    trees[1].AddChildNode(*trees[1].Root(), std::make_unique<TTreeNode<int>>(3));
    EXPECT_EQ(trees.Count(), 2);
    EXPECT_EQ(trees[1].PreorderTraversal().Count(), 2);
}

}  // namespace
}  // namespace vornalgo
