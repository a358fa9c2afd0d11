// The R-tree node as a host uses it by hand, and the tree beside it: every public operation in random order,
// checked against a plain model after each step. The node keeps a second record of its children (the entry
// blocks that searches run on); no sequence of public calls may leave the two apart, which the sanitizers and
// the searches compared with the model show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/TaloType/RTreeModel.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::TRTreeModel;
using TNode = TRTreeNode<int>;
using TBaseNode = TTreeNode<int>;

// Takes the lower left corner and then the upper right one, and reorders them for the constructor:
// UnitBoxAt(3, 0) becomes Box(3, 0, 4, 1) and then TVRect2D(1, 3, 0, 4).
TVRect2D Box(double left, double bottom, double right, double top) { return TVRect2D(top, left, bottom, right); }
TVRect2D UnitBoxAt(double x, double y) { return Box(x, y, x + 1, y + 1); }

std::vector<int> DataOf(const TList<const TNode*>& nodes) {
    std::vector<int> data;
    for (const TNode* node : nodes) data.push_back(node->Data());
    return data;
}

// The boxes from (0,0) to (1,1) and from (3,0) to (4,1) join to (0,0)-(4,1). Clearing must not
// shrink that, and the childless leaf must then turn up in a search as a hit itself.
TEST(RTreeNode, ALeafClearedOfItsDataNodesIsADataNodeThatKeepsItsBox) {
    TNode leaf;
    leaf.AddChildNode(std::make_unique<TNode>(1, UnitBoxAt(0, 0)));
    leaf.AddChildNode(std::make_unique<TNode>(2, UnitBoxAt(3, 0)));
    leaf.ClearFreeChildNodes(true);
    EXPECT_TRUE(leaf.IsDataNode());
    EXPECT_EQ(leaf.Box(), Box(0, 0, 4, 1));
    TList<const TNode*> found;
    leaf.Search(Box(0, 0, 4, 1), found, 1e-6);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found[0], &leaf);
    // It takes data nodes again.
    leaf.AddChildNode(std::make_unique<TNode>(3, UnitBoxAt(1, 0)));
    found.Clear();
    leaf.Search(Box(0, 0, 4, 1), found, 1e-6);
    EXPECT_EQ(DataOf(found), std::vector<int>{3});
}

TEST(RTreeNode, RemovingThroughTheBaseClassKeepsTheSearchInStep) {
    // root: two leaves of two data nodes each.
    TNode root;
    for (int leafIndex = 0; leafIndex < 2; ++leafIndex) {
        auto leaf = std::make_unique<TNode>();
        // Leaf 0 holds items 0 and 1 at y = 0, leaf 1 holds 10 and 11 at y = 2, so an item number
        // tells which leaf it came from.
        for (int i = 0; i < 2; ++i) leaf->AddChildNode(std::make_unique<TNode>(10 * leafIndex + i, UnitBoxAt(2 * i, 2 * leafIndex)));
        root.AddChildNode(std::move(leaf));
    }
    TBaseNode& firstLeaf = root.ChildNodes()[0];
    // Called through the base type on purpose: the derived node's own record of its children must
    // follow this route too, or the search below would still reach the node taken out.
    std::unique_ptr<TBaseNode> taken = firstLeaf.RemoveChildNode(firstLeaf.ChildNodes()[0]);
    EXPECT_EQ(static_cast<TNode&>(*taken).Data(), 0);
    TList<const TNode*> found;
    root.Search(Box(-1, -1, 10, 10), found, 1e-6);
    EXPECT_EQ(DataOf(found), (std::vector<int>{1, 10, 11}));

    // The first leaf emptied is a data node among leaves; the search still finds it, by its box.
    TBaseNode& asBase = root;
    asBase.ChildNodes()[0].ClearFreeChildNodes(true);
    // One childless child beside a leaf with children makes the root neither a leaf nor a data
    // node.
    EXPECT_FALSE(root.IsLeaf());
    found.Clear();
    root.Search(Box(-1, -1, 10, 10), found, 1e-6);
    ASSERT_EQ(found.Count(), 3);
    EXPECT_EQ(found[0], &root.Child(0));
    EXPECT_EQ(found[1]->Data(), 10);
    // Once the other leaf has lost its children too, one removed and one deleted where it hangs, the root is
    // a leaf and takes data nodes.
    TBaseNode& secondLeaf = asBase.ChildNodes()[1];
    // Assigning here also frees the node of item 0 that was taken earlier. The new one, item 10,
    // is kept alive by the same variable.
    taken = secondLeaf.RemoveChildNode(secondLeaf.ChildNodes()[0]);
    // Deletes a node its parent still lists, so the node's destructor has to take it off that
    // list. The leaf check that follows needs the list to be empty.
    delete &secondLeaf.ChildNodes()[0];
    EXPECT_TRUE(root.IsLeaf());
    root.AddChildNode(std::make_unique<TNode>(7, UnitBoxAt(9, 9)));
    found.Clear();
    root.Search(Box(-1, -1, 10, 10), found, 1e-6);
    // Both emptied leaves kept their boxes and are hits in their own right, ahead of item 7, which
    // was added last.
    ASSERT_EQ(found.Count(), 3);
    EXPECT_EQ(found[1], &root.Child(1));
    EXPECT_EQ(found[2]->Data(), 7);
}

TEST(RTreeNode, TheNodesOfATreeChangeOnlyThroughTheTree) {
    TRTree<int> tree(4);
    for (int i = 0; i < 20; ++i) tree.Insert(i, UnitBoxAt(i, i % 3));
    // The child list hands out nodes that can be changed: the tree's nodes refuse.
    TBaseNode& inner = tree.Root()->ChildNodes()[0];
    // The last node in pre-order has no children, so in a tree it is a data node and its parent is
    // a leaf, however deep the tree has grown.
    TBaseNode& leaf = *inner.PreorderTraversal().Last().Parent();
    TBaseNode& data = leaf.ChildNodes()[0];
    const std::string kRule = ": 树的节点只能由树修改";
    ExpectFailure<EParamError>([&] { (void)leaf.RemoveChildNode(data); }, "[Error] TRTreeNode<T>.RemoveChildNode" + kRule);
    ExpectFailure<EParamError>([&] { inner.ClearFreeChildNodes(true); }, "[Error] TRTreeNode<T>.ClearFreeChildNodes" + kRule);
    ExpectFailure<EParamError>([&] { leaf.AddChildNode(std::make_unique<TNode>(99, UnitBoxAt(0, 0))); },
                               "[Error] TRTreeNode<T>.AddChildNode" + kRule);
    ExpectFailure<EParamError>([&] { data.AddChildNode(std::make_unique<TNode>(99, UnitBoxAt(0, 0))); },
                               "[Error] TRTreeNode<T>.AddChildNode" + kRule);
    // The refused calls must have left no trace: the count, the search and the removal of each
    // item still have to work on the full 20 entries.
    EXPECT_EQ(tree.Count(), 20);
    EXPECT_EQ(tree.Search(Box(-1, -1, 30, 30), 1e-6).Count(), 20);
    for (int i = 0; i < 20; ++i) tree.Remove(i);
    EXPECT_EQ(tree.Root(), nullptr);
}


// Hand-made nodes as the host owns them (its detached roots) and what each one must be: box, item, depth,
// parent and children, by the rules of the node.
class TNodeForest {
public:
    // Keeps a reference to the caller's generator, which the tree under test draws from as well,
    // so one seed drives both.
    explicit TNodeForest(std::mt19937& random) : FRandom(random) {}

    // The numbers are weights out of 20: 3 for new nodes, 5 for hanging them together, 5 for the
    // ways of taking apart, and 7 for queries that change nothing.
    void Step() {
        switch (Pick(20)) {
            case 0: case 1: case 2: NewNode(); break;
            case 3: case 4: case 5: case 6: case 7: AddChild(); break;
            case 8: case 9: RemoveChild(); break;
            case 10: Clear(); break;
            case 11: DeleteLinked(); break;
            case 12: DestroyRoot(); break;
            case 13: case 14: case 15: Search(); break;
            case 16: ChooseInsertLeaf(); break;
            default: Traversals(); break;
        }
    }

    /// Every live node against its model.
    [[nodiscard]] ::testing::AssertionResult Matches() const {
        for (const TNode* node : FLive) {
            const TModel& model = FModel.at(node);
            // Exact equality is wanted, since the model widens its boxes with the same Expand
            // calls.
            if (!(node->Box() == model.Box)) return ::testing::AssertionFailure() << "box";
            if (node->Data() != model.Data) return ::testing::AssertionFailure() << "item";
            if (node->Depth() != model.Depth) return ::testing::AssertionFailure() << "depth";
            if (node->Parent() != model.Parent) return ::testing::AssertionFailure() << "parent";
            if (node->IsRoot() != (model.Parent == nullptr)) return ::testing::AssertionFailure() << "root";
            if (node->IsDataNode() != model.Children.empty()) return ::testing::AssertionFailure() << "data node";
            if (node->IsLeaf() != IsLeaf(node)) return ::testing::AssertionFailure() << "leaf";
            // Comes before the loop below, which indexes the model's children by the node's own
            // count.
            if (node->ChildNodes().Count() != static_cast<int>(model.Children.size())) return ::testing::AssertionFailure() << "children";
            for (int i = 0; i < node->ChildNodes().Count(); ++i)
                if (&node->Child(i) != model.Children[static_cast<std::size_t>(i)]) return ::testing::AssertionFailure() << "child order";
        }
        return ::testing::AssertionSuccess();
    }

private:
    struct TModel {
        TVRect2D Box = TVRect2D::InvalidRect;
        int Data = 0;
        // A node that was never hung anywhere has depth -1, so a child of such a root gets 0. The
        // value is written when the node is hung and is not reset when it is taken off.
        int Depth = -1;
        TNode* Parent = nullptr;
        std::vector<TNode*> Children;
    };

    // The count must not be zero, as it is the divisor. Callers test for an empty list first or
    // know from a live node that there is one.
    std::uint32_t Pick(std::size_t count) { return FRandom() % static_cast<std::uint32_t>(count); }
    TNode* AnyLive() { return FLive.empty() ? nullptr : FLive[Pick(FLive.size())]; }
    // One box in 15 is invalid. The others have coordinates from 0 to 19.5 and sides from 0 to 3.5
    // in steps of one half, so empty widths, shared edges and equal growths come up often, and the
    // sums are exact in binary.
    TVRect2D RandomBox() {
        if (Pick(15) == 0) return TVRect2D::InvalidRect;
        const double x = static_cast<double>(Pick(40)) / 2, y = static_cast<double>(Pick(40)) / 2;
        return Box(x, y, x + static_cast<double>(Pick(8)) / 2, y + static_cast<double>(Pick(8)) / 2);
    }
    // A node without children is not a leaf but a data node, hence the first test; all_of alone
    // would be true for it.
    bool IsLeaf(const TNode* node) const {
        const TModel& model = FModel.at(node);
        return !model.Children.empty() &&
               std::all_of(model.Children.begin(), model.Children.end(), [this](TNode* child) { return FModel.at(child).Children.empty(); });
    }
    TNode* Top(TNode* node) const {
        while (FModel.at(node).Parent != nullptr) node = FModel.at(node).Parent;
        return node;
    }
    // Each parentless node must sit in FRoots, because hanging nodes are owned by their parents.
    // Finding none is reported as a test failure.
    std::size_t RootIndex(const TNode* node) const {
        for (std::size_t i = 0; i < FRoots.size(); ++i)
            if (FRoots[i].get() == node) return i;
        ADD_FAILURE() << "a parentless node that nobody owns";
        return 0;
    }
    // Drops the records of a whole subtree without touching the nodes themselves. It does not
    // correct the child list of the parent above, which callers do where there is one.
    void Forget(TNode* node) {
        std::vector<TNode*> pending{node};
        while (!pending.empty()) {
            TNode* const gone = pending.back();
            pending.pop_back();
            // The children are queued before the record that lists them is erased.
            for (TNode* child : FModel.at(gone).Children) pending.push_back(child);
            FModel.erase(gone);
            FLive.erase(std::find(FLive.begin(), FLive.end(), gone));
        }
    }
    // Needs a child that has a parent. The parent's box and the child's depth stay as they are,
    // which is what the real nodes are held to after a removal.
    void Unhook(TNode* child) {
        TModel& model = FModel.at(child);
        auto& siblings = FModel.at(model.Parent).Children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), child));
        model.Parent = nullptr;
    }
    // New nodes enter as detached roots owned by FRoots; hanging one under another node later
    // moves the ownership to that parent.
    void Track(std::unique_ptr<TNode> node, int data, const TVRect2D& box) {
        FModel[node.get()] = TModel{box, data, -1, nullptr, {}};
        FLive.push_back(node.get());
        FRoots.push_back(std::move(node));
    }

    void NewNode() {
        // Above 150 live nodes a root is destroyed instead, which keeps the check after each step
        // affordable.
        if (FLive.size() > 150) return DestroyRoot();
        // One node in three is made without an item or a box. It reports item 0, which no data
        // node made below carries, since FNextItem starts at 1.
        if (Pick(3) == 0) return Track(std::make_unique<TNode>(), 0, TVRect2D::InvalidRect);
        const TVRect2D box = RandomBox();
        const int data = FNextItem++;
        Track(std::make_unique<TNode>(data, box), data, box);
    }

    void AddChild() {
        TNode* const parent = AnyLive();
        if (parent == nullptr) return;
        const TModel& parentModel = FModel.at(parent);
        // Gives the child away and expects a refusal. Who owns the child afterwards differs from
        // case to case, and the callers below keep their records accordingly.
        const auto refused = [&](std::unique_ptr<TBaseNode> child) {
            EXPECT_THROW(parent->AddChildNode(std::move(child)), EParamError);
        };
        switch (Pick(12)) {
            case 0: return refused(nullptr);
            case 1: return refused(std::make_unique<TBaseNode>(5));  // not an R-tree node: freed
            case 2: {
                // A node that hangs elsewhere stays there.
                TNode* const linked = AnyLive();
                // This pointer claims a node that its parent still owns. It works only because the
                // refusing call lets go without freeing; otherwise the next Matches would read a
                // dead node.
                if (FModel.at(linked).Parent != nullptr) refused(std::unique_ptr<TBaseNode>(linked));
                return;
            }
            case 3: {
                // The root of the parent's own tree stays the host's.
                const std::size_t at = RootIndex(Top(parent));
                // The slot is empty during the call, so the node has one owner at a time, and it
                // is put back afterwards. If the parent is itself a root, this tries to hang a
                // node under itself.
                TNode* const top = FRoots[at].release();
                refused(std::unique_ptr<TBaseNode>(top));
                FRoots[at].reset(top);
                return;
            }
            default: break;
        }
        // There is at least one root here, because the parent picked above is live and its tree
        // has a top.
        const std::size_t at = Pick(FRoots.size());
        TNode* const child = FRoots[at].get();
        if (child == Top(parent)) return;
        const bool childIsData = FModel.at(child).Children.empty();
        // A childless parent takes either kind. One that has children takes data nodes if it is a
        // leaf, and nodes with children if it is not.
        bool accepted = parentModel.Children.empty() || childIsData == IsLeaf(parent);
        // A data node in a leaf may not gain children while it has siblings, or the leaf would mix
        // data and inner nodes. With items a and b in one leaf, adding under a is refused; with a
        // alone it is accepted, and the former leaf becomes an inner node.
        if (parentModel.Children.empty() && parentModel.Parent != nullptr && IsLeaf(parentModel.Parent) &&
            FModel.at(parentModel.Parent).Children.size() > 1)
            accepted = false;
        std::unique_ptr<TNode> owned = std::move(FRoots[at]);
        FRoots.erase(FRoots.begin() + static_cast<std::ptrdiff_t>(at));
        if (!accepted) {
            // A refused node that nobody else owns is freed.
            Forget(child);
            return refused(std::move(owned));
        }
        // Half of the calls go through the base class, which must end in the same checks and the
        // same bookkeeping.
        TBaseNode& linked = Pick(2) ? parent->AddChildNode(std::move(owned)) : static_cast<TBaseNode&>(*parent).AddChildNode(std::move(owned));
        EXPECT_EQ(&linked, child);
        FModel.at(parent).Children.push_back(child);
        TModel& childModel = FModel.at(child);
        childModel.Parent = parent;
        // Only the child's own depth changes. Nodes already below it keep theirs: hang B under A,
        // then A under C, and both A and B have depth 0.
        childModel.Depth = FModel.at(parent).Depth + 1;
        // Boxes only ever grow here: each ancestor up to the top takes in the box of the node
        // below it.
        for (TNode* node = child; FModel.at(node).Parent != nullptr; node = FModel.at(node).Parent) {
            TModel& above = FModel.at(FModel.at(node).Parent);
            above.Box = above.Box.Expand(FModel.at(node).Box);
        }
    }

    void RemoveChild() {
        TNode* const parent = AnyLive();
        if (parent == nullptr) return;
        const auto& children = FModel.at(parent).Children;
        TBaseNode& asBase = *parent;
        // With no child to remove, or one time in eight, a node of some other parent is offered.
        // The parent itself may be drawn, and it has to be refused as well.
        if (children.empty() || Pick(8) == 0) {
            TNode* const stranger = AnyLive();
            if (FModel.at(stranger).Parent != parent) {
                EXPECT_THROW((void)asBase.RemoveChildNode(*stranger), EParamError);
            }
            return;
        }
        TNode* const child = children[Pick(children.size())];
        std::unique_ptr<TBaseNode> taken = Pick(2) ? parent->RemoveChildNode(*child) : asBase.RemoveChildNode(*child);
        EXPECT_EQ(taken.get(), child);
        Unhook(child);
        // The removed node is the host's again and returns to the detached roots with its subtree
        // still attached.
        FRoots.emplace_back(static_cast<TNode*>(taken.release()));
    }

    void Clear() {
        TNode* const node = AnyLive();
        if (node == nullptr) return;
        const std::vector<TNode*> children = FModel.at(node).Children;
        for (TNode* child : children) Forget(child);
        FModel.at(node).Children.clear();
        // Both values of the flag and the base class default must lead to the same result: no
        // children, and box, item and depth unchanged.
        if (Pick(2))
            node->ClearFreeChildNodes(Pick(2) == 0);
        else
            static_cast<TBaseNode&>(*node).ClearFreeChildNodes();
    }

    void DeleteLinked() {
        TNode* const node = AnyLive();
        if (node == nullptr || FModel.at(node).Parent == nullptr) return;
        // Has to come before Forget, which erases the record that names the parent.
        Unhook(node);
        Forget(node);
        delete node;
    }

    void DestroyRoot() {
        if (FRoots.empty()) return;
        const std::size_t at = Pick(FRoots.size());
        // Only the records are dropped here; the nodes of the subtree are freed by the erase that
        // follows, so the pointer is still good.
        Forget(FRoots[at].get());
        FRoots.erase(FRoots.begin() + static_cast<std::ptrdiff_t>(at));
    }

    void ModelSearch(TNode* node, const TVRect2D& region, double tol, std::vector<const TNode*>& found) const {
        const TModel& model = FModel.at(node);
        // A box outside the region cuts off its whole subtree, and the descent in child order
        // fixes the order of the hits that Search compares.
        if (model.Box.RelationWithRectangle(region, tol) == rgDeviate) return;
        if (model.Children.empty()) {
            found.push_back(node);
            return;
        }
        for (TNode* child : model.Children) ModelSearch(child, region, tol, found);
    }

    void Search() {
        TNode* const node = AnyLive();
        if (node == nullptr) return;
        // Zero and a negative tolerance are included, so touching and barely overlapping boxes are
        // judged on both sides of the edge.
        static const double kTolerances[] = {1e-6, 0.0, 0.5, -1e-3};
        const double tol = kTolerances[Pick(std::size(kTolerances))];
        const TVRect2D region = Pick(4) == 0 ? Box(-100, -100, 100, 100) : RandomBox();
        TList<const TNode*> found;
        found.Add(nullptr);  // appended to, never cleared
        node->Search(region, found, tol);
        std::vector<const TNode*> expected{nullptr};
        ModelSearch(node, region, tol, expected);
        EXPECT_EQ(found.Items(), expected);
    }

    // nullptr: the descent meets a data node.
    const TNode* ModelChoose(TNode* node, const TVRect2D& box) const {
        const TModel& model = FModel.at(node);
        if (model.Children.empty()) return nullptr;
        if (IsLeaf(node)) return node;
        // The first child stands if no growth is below the limit, and it also wins ties, because
        // only a strictly smaller growth replaces it.
        TNode* chosen = model.Children.front();
        double best = 1.7e308;
        for (TNode* child : model.Children) {
            const TVRect2D& childBox = FModel.at(child).Box;
            const double growth = childBox.Expand(box).Area() - childBox.Area();
            if (growth < best) {
                best = growth;
                chosen = child;
            }
        }
        return ModelChoose(chosen, box);
    }

    void ChooseInsertLeaf() {
        TNode* const node = AnyLive();
        if (node == nullptr) return;
        const TVRect2D box = RandomBox();
        // The model decides in advance whether the descent ends in a leaf or runs into a data
        // node, which can be the starting node itself or an emptied leaf among full ones.
        const TNode* const expected = ModelChoose(node, box);
        if (expected == nullptr)
            EXPECT_THROW((void)node->ChooseInsertLeaf(box), EAssertionFailed);
        else
            EXPECT_EQ(&node->ChooseInsertLeaf(box), expected);
    }

    void Traversals() {
        TNode* const node = AnyLive();
        if (node == nullptr) return;
        // Level order, and each node before (pre-order) or after (post-order) its subtrees.
        std::vector<const TBaseNode*> levels{node};
        // The list doubles as the queue and grows while it is read, so it is walked by index:
        // push_back may move the elements.
        for (std::size_t next = 0; next < levels.size(); ++next)
            for (TNode* child : FModel.at(static_cast<const TNode*>(levels[next])).Children) levels.push_back(child);
        std::vector<const TBaseNode*> pre, post;
        const auto walk = [&](auto& self, TNode* at) -> void {
            // One walk fills both lists. The node is recorded in pre before its children and in
            // post after them.
            pre.push_back(at);
            for (TNode* child : FModel.at(at).Children) self(self, child);
            post.push_back(at);
        };
        walk(walk, node);
        const auto listed = [](const TBaseNode::TNodeList& list) {
            std::vector<const TBaseNode*> nodes;
            for (const TBaseNode* item : list) nodes.push_back(item);
            return nodes;
        };
        EXPECT_EQ(listed(node->HierarchicalTraversal()), levels);
        EXPECT_EQ(listed(node->PreorderTraversal()), pre);
        EXPECT_EQ(listed(node->PostOrderTraversal()), post);
    }

    std::mt19937& FRandom;
    // Owns the tops of the trees. Each other live node is owned by its parent, so destroying an
    // entry here frees the whole tree below it.
    std::vector<std::unique_ptr<TNode>> FRoots;
    std::vector<TNode*> FLive;  // in the order they were made, so that choices do not depend on addresses
    // Keyed by address, so a record has to go when its node is freed; a later node may be given
    // the same address.
    std::map<const TNode*, TModel> FModel;
    int FNextItem = 1;
};

// The tree with its model, and the host's attempts to change a tree's nodes behind it.
class TTreeUnderTest {
public:
    TTreeUnderTest(std::mt19937& random, int capacity) : FRandom(random), FTree(capacity), FModel(capacity) {}

    // Inserting takes 4 draws of 12 and removing 2. Clearing needs a second draw of 1 in 20, about
    // one step in 240, so trees have time to grow.
    void Step() {
        switch (FRandom() % 12) {
            case 0: case 1: case 2: case 3: Insert(); break;
            case 4: case 5: Remove(); break;
            case 6: if (FRandom() % 20 == 0) Clear(); break;
            case 7: case 8: Search(); break;
            case 9: ChangeANode(); break;
            default: Queries(); break;
        }
    }

    [[nodiscard]] ::testing::AssertionResult Matches() const {
        // Duplicates count separately: FEntries has one element for each insertion, not one for
        // each item.
        if (FTree.Count() != static_cast<int>(FEntries.size())) return ::testing::AssertionFailure() << "count";
        return SameAsModel(FTree, FModel);
    }

private:
    TVRect2D RandomBox() {
        if (FRandom() % 20 == 0) return TVRect2D::InvalidRect;
        const double x = static_cast<double>(FRandom() % 200) / 4, y = static_cast<double>(FRandom() % 200) / 4;
        return Box(x, y, x + static_cast<double>(FRandom() % 12) / 4, y + static_cast<double>(FRandom() % 12) / 4);
    }

    void Insert() {
        // About one insertion in eight reuses a stored item with a new box, so that removal has
        // several entries of one item to find.
        const bool again = !FEntries.empty() && FRandom() % 8 == 0;
        const int item = again ? FEntries[FRandom() % FEntries.size()].first : FNextItem++;
        const TVRect2D box = RandomBox();
        FTree.Insert(item, box);
        FModel.Insert(item, box);
        FEntries.emplace_back(item, box);
    }

    void Remove() {
        // Items start at 0, so -1 is not in the tree. Removing it must change nothing, and it also
        // serves when there are no entries to choose from.
        const int item = FEntries.empty() || FRandom() % 10 == 0 ? -1 : FEntries[FRandom() % FEntries.size()].first;
        FTree.Remove(item);
        FModel.Remove(item);
        std::erase_if(FEntries, [item](const auto& entry) { return entry.first == item; });
    }

    void Clear() {
        FTree.Clear();
        FModel.Clear();
        FEntries.clear();
    }

    void Search() {
        const TVRect2D region = RandomBox();
        const double tol = FRandom() % 2 ? 1e-6 : 0.25;
        const std::vector<int> expected = FModel.Search(region, tol);
        if (FRandom() % 2) {
            EXPECT_EQ(FTree.Search(region, tol).Items(), expected);
        } else {
            TList<int> found;
            // The overload that fills a list must append: -7 is put in first and has to be there
            // still, ahead of the hits.
            found.Add(-7);
            FTree.Search(region, found, tol);
            std::vector<int> withPrefix{-7};
            withPrefix.insert(withPrefix.end(), expected.begin(), expected.end());
            EXPECT_EQ(found.Items(), withPrefix);
        }
        // MayIntersect takes no tolerance, so its answer is compared with a model search at 1e-6,
        // whichever tolerance was drawn above.
        EXPECT_EQ(FTree.MayIntersect(region), !FModel.Search(region, 1e-6).empty());
    }

    void ChangeANode() {
        if (FTree.Root() == nullptr) return;
        // The tree hands out its root as const. The cast gives this test the access a host gets
        // through child lists, so that each kind of node, the root included, can be tried.
        TBaseNode::TNodeList nodes = const_cast<TNode&>(*FTree.Root()).PreorderTraversal();
        TBaseNode& node = nodes[static_cast<int>(FRandom() % static_cast<std::uint32_t>(nodes.Count()))];
        switch (FRandom() % 3) {
            case 0: EXPECT_THROW(node.AddChildNode(std::make_unique<TNode>(1, UnitBoxAt(0, 0))), EParamError); break;
            case 1: EXPECT_THROW(node.ClearFreeChildNodes(true), EParamError); break;
            default:
                // The root has no parent to be removed from, so this draw does nothing for it.
                if (node.Parent() != nullptr) {
                    EXPECT_THROW((void)node.Parent()->RemoveChildNode(node), EParamError);
                }
                break;
        }
    }

    void Queries() {
        std::vector<int> items;
        for (const auto& entry : FEntries) items.push_back(entry.first);
        std::vector<int> all = FTree.GetAllData().Items();
        std::sort(items.begin(), items.end());
        // Sorted in a copy, because the original order is needed below: GetRandomData must return
        // the first element of GetAllData.
        std::vector<int> sortedAll = all;
        std::sort(sortedAll.begin(), sortedAll.end());
        EXPECT_EQ(sortedAll, items);
        if (all.empty())
            EXPECT_THROW((void)FTree.GetRandomData(), ERangeError);
        else
            EXPECT_EQ(FTree.GetRandomData(), all.front());
        // Runs from 0 to FNextItem inclusive, which covers stored items, removed ones and one
        // number not handed out yet.
        const int probe = static_cast<int>(FRandom() % static_cast<std::uint32_t>(FNextItem + 1));
        EXPECT_EQ(FTree.Contains(probe), std::binary_search(items.begin(), items.end(), probe));
        // The lower bound is the upper one halved and rounded down, so a capacity of 5 gives 2.
        EXPECT_EQ(FTree.MaxChildCount() / 2, FTree.MinChildCount());
    }

    std::mt19937& FRandom;
    TRTree<int> FTree;
    TRTreeModel FModel;
    std::vector<std::pair<int, TVRect2D>> FEntries;
    int FNextItem = 0;
};

// Hand-made nodes and trees side by side, each step of either kind at random, checked after every step.
void DriveAgainstTheModels(std::uint32_t seed, int steps) {
    std::mt19937 random(seed);
    TNodeForest forest(random);
    // Capacities run from 2 to 8: seed 1 gives 3, seed 6 gives 8 and seed 7 gives 2, so the twelve
    // seeds of a short run cover each of them.
    TTreeUnderTest tree(random, 2 + static_cast<int>(seed % 7));
    for (int step = 0; step < steps; ++step) {
        // Two steps in three go to the hand-made nodes and one to the tree.
        if (random() % 3)
            forest.Step();
        else
            tree.Step();
        ASSERT_TRUE(forest.Matches()) << "seed " << seed << " step " << step;
        ASSERT_TRUE(tree.Matches()) << "seed " << seed << " step " << step;
        // Expectations inside a step do not stop the run on their own. Ending at the first failed
        // step names the seed and step that caused it.
        if (::testing::Test::HasFailure()) FAIL() << "seed " << seed << " step " << step;
    }
}

TEST(RTreeNodeStress, EveryPublicOperationInRandomOrderMatchesTheModels) {
    const char* const more = std::getenv("VORNALGO_LONG_TESTS");
    // It is enough that the variable is set, whatever its value. The short run makes 12 * 3000 =
    // 36000 steps, the long one 600000.
    const int seeds = more != nullptr ? 200 : 12;
    for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(seeds); ++seed) {
        DriveAgainstTheModels(seed, 3000);
        // A fatal assertion leaves only the helper function, so the test has to look for failures
        // itself before it starts the next seed.
        if (HasFatalFailure() || HasFailure()) return;
    }
}

}  // namespace
}  // namespace vornalgo
