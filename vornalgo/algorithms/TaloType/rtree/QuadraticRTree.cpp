/*
 * Maintains an R-tree whose entries are nodes with content, grouped under nodes without any.
 * TRTree handles the shape of the tree: insertion descends by least cost and splits overfull nodes
 * upwards, while deletion detaches an underfilled branch and inserts its remaining entries again.
 * TRRTree2D supplies the rectangle side, namely costs, split seeds, ranges and the range query.
 * Either operation can change the root, so callers must go on with the pointer returned.
 */
#include "vornalgo/algorithms/TaloType/rtree/QuadraticRTree.h"

#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/rtree/RTreeNode.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"

namespace vornalgo::QuadraticRTree {

namespace {

// The tolerance of PickUpContents.
constexpr double kPickUpTol = kDefaultTolerance;

const TRRTree2D& AsRange(const TRTree& node) {
    const auto* range = dynamic_cast<const TRRTree2D*>(&node);
    if (range == nullptr) throw EConvertError("Invalid class typecast");
    return *range;
}

void RemoveFromList(TRTrees& list, TRTree* node) { list.Delete(list.IndexOf(node)); }

}  // namespace

// Counts the steps up to the root, so the root gives 0 and a child of the root gives 1.
int TRTree::GetHeight() const {
    int height = 0;
    for (const TRTree* node = FParent; node != nullptr; node = node->FParent) ++height;
    return height;
}

// Neither removes the node from a former parent's list nor renews this node's range; both are left
// to the caller.
void TRTree::AddChild(TRTree& node) {
    FChildren.Add(&node);
    node.FParent = this;
}

void TRTree::MoveChild(int position, TRTree& into) {
    TRTree& child = *FChildren[position];
    into.AddChild(child);
    FChildren.Delete(position);
}

TRTree* TRTree::Top() {
    TRTree* top = this;
    while (top->FParent != nullptr) top = top->FParent;
    return top;
}

// Works from the bottom up because each range is built from those of the direct children. It must
// start at a node that has children, not at an entry.
void TRTree::RenewRangesUpward() {
    for (TRTree* node = this; node != nullptr; node = node->FParent) node->RenewRange();
}

// `this` is the new entry and `root` the tree that receives it. Every entry ends up at the same
// depth, since the descent stops where the children carry content, and the first child is enough
// to tell.
TRTree* TRTree::Insert(TRTree* root) {
    if (root->FParent == nullptr && root->FChildren.IsEmpty()) {
        // A tree of one entry: a node above it and this entry.
        TRTree* const top = NewNode().release();
        top->AddChild(*root);
        top->AddChild(*this);
        top->RenewRange();
        return top;
    }
    TRTree* node = root;
    while (node->FChildren.First()->FContent == nullptr) {
        // The least cost wins, the first of equal ones. Costs too large for a double never fall below the start
        // value: the first child takes the entry then.
        TRTree* chosen = node->FChildren.First();
        double best = 1.7e308;
        for (TRTree* child : node->FChildren) {
            const double cost = Judgement(*child, *this);
            if (cost < best) {
                best = cost;
                chosen = child;
            }
        }
        node = chosen;
    }
    node->AddChild(*this);
    if (node->ChildCount() > MaxChildCount())
        QuadraticSplit(node);
    else
        node->RenewRangesUpward();
    // The root stays the same object even when it was split, because DoSplit hangs both halves
    // below it.
    return root;
}

void TRTree::QuadraticSplit(TRTree* node) {
    while (node != nullptr) {
        // Both groups exist before a child moves: nothing is left half moved when memory runs out.
        TRTree* a = nullptr;
        TRTree* b = nullptr;
        node->ChooseSeeds(a, b);
        node->DistributeChildren(*a, *b);
        // DistributeChildren may hand over its last children without renewing the range, and
        // DoSplit builds the ranges above from these two.
        a->RenewRange();
        b->RenewRange();
        node = node->DoSplit(a, b);
    }
}

void TRTree::DistributeChildren(TRTree& a, TRTree& b) {
    // The fresh groups hold one seed each but have no range computed from it yet, and Judgement
    // reads that range.
    a.RenewRange();
    b.RenewRange();
    const int remaining = ChildCount();
    // An overfull node has MaxChildCount() + 1 children, so stopping one group here leaves the
    // minimum for the other. With a maximum of 8 and a minimum of 3, one group stops at 6 of the 9
    // and the other gets 3.
    const int full = MaxChildCount() - MinChildCount() + 1;
    for (int k = 0; k < remaining; ++k) {
        TRTree& child = *FChildren[k];
        TRTree& group = Judgement(child, a) <= Judgement(child, b) ? a : b;
        group.AddChild(child);
        group.RenewRange();
        if (group.ChildCount() == full) {
            TRTree& other = &group == &a ? b : a;
            for (int rest = k + 1; rest < remaining; ++rest) other.AddChild(*FChildren[rest]);
            return;
        }
    }
}

TRTree* TRTree::DoSplit(TRTree* a, TRTree* b) {
    // The children already hang below a and b; this list must let go of them.
    FChildren.Clear();
    if (FParent == nullptr) {
        AddChild(*a);
        AddChild(*b);
        RenewRange();
        return nullptr;
    }
    // Kept in a local because `this` is deleted before the parent is checked. The parent gains one
    // child in total, so it may be overfull in turn, and QuadraticSplit then goes on with it.
    TRTree* const parent = FParent;
    RemoveFromList(parent->FChildren, this);
    parent->AddChild(*a);
    parent->AddChild(*b);
    delete this;
    if (parent->ChildCount() > parent->MaxChildCount()) return parent;
    parent->RenewRangesUpward();
    return nullptr;
}

TRTree* TRTree::Delete(bool freeContent) {
    TRTree* top = Top();
    // A node without content is no entry; the tree stays as it is.
    if (FContent == nullptr) return top;
    const auto freeNode = [freeContent](TRTree* node) {
        if (freeContent) delete node->FContent;
        delete node;
    };
    if (FParent == nullptr) {
        freeNode(this);
        return nullptr;
    }
    // The highest ancestor that would be left with too few children goes, with this entry below it.
    TRTree* child = this;
    TRTree* node = FParent;
    // A node at the minimum would fall below it by losing a child, so the climb goes on; the root
    // is exempt. With a minimum of 3, a leaf of 3 entries is detached whole and its other 2 are
    // inserted again.
    while (node->FParent != nullptr && node->ChildCount() <= MinChildCount()) {
        child = node;
        node = node->FParent;
    }
    RemoveFromList(node->FChildren, child);
    child->FParent = nullptr;
    if (child != this) {
        RemoveFromList(FParent->FChildren, this);
        freeNode(this);
    }
    // A root with a single child is a needless level. The loop may end at a lone entry, which
    // Insert accepts as a root.
    while (top->ChildCount() == 1) {
        TRTree* const only = top->FChildren.First();
        only->FParent = nullptr;
        delete top;
        top = only;
    }
    // The entries still below the detached node, depth first, each leaf handing its own over in order.
    std::vector<TRTree*> entries;
    std::vector<TRTree*> pending{child};
    while (!pending.empty()) {
        TRTree* const current = pending.back();
        pending.pop_back();
        if (current->FChildren.IsEmpty()) continue;
        if (current->FChildren.First()->FContent != nullptr) {
            for (TRTree* entry : current->FChildren) {
                entry->FParent = nullptr;
                entries.push_back(entry);
            }
            // Without this, DestroyAll would free the entries that are about to be inserted again.
            current->FChildren.Clear();
            continue;
        }
        // Pushed in reverse so that the first child is popped first.
        for (int i = current->ChildCount() - 1; i >= 0; --i) pending.push_back(current->FChildren[i]);
    }
    // `this`, when it is `child`, goes here with its content.
    child->DestroyAll(freeContent);
    for (TRTree* entry : entries) top = entry->Insert(top);
    return top;
}

void TRTree::DestroyAll(bool freeContent) {
    // Post-order without recursion: a node goes once its children have gone, first to last.
    std::vector<std::pair<TRTree*, int>> pending{{this, 0}};
    while (!pending.empty()) {
        auto& [node, next] = pending.back();
        if (next < node->ChildCount()) {
            TRTree* const child = node->FChildren[next++];
            pending.emplace_back(child, 0);
            continue;
        }
        // Copied out because `node` refers into the element that pop_back removes.
        TRTree* const done = node;
        pending.pop_back();
        if (freeContent && done->FContent != nullptr) {
            delete done->FContent;
            done->FContent = nullptr;
        }
        delete done;
    }
}

TRRTree2D::TRRTree2D(const TVRect2D& range, TRTreeContent* content) : TRTree(content), FRange(range) {
    // A cost that is not a number would make every comparison in the descent and the split false.
    if (!rtree_detail::HasFiniteCoordinates(range)) throw EParamError("[Error] TRRTree2D.Create: 范围坐标不是有限数");
}

TRRTree2D::TRRTree2D() : TRTree(nullptr) {}

const TRRTree2D& TRRTree2D::Child(int index) const { return AsRange(*Children()[index]); }

// The area of the common box less that of b. In DistributeChildren b is the group, so this is its
// growth: a 2 by 2 group stretched to 4 by 2 costs 4. In Insert b is the new entry, equal for
// every child, so the smallest common box wins.
double TRRTree2D::Judgement(const TRTree& a, const TRTree& b) const {
    const TVRect2D& range = AsRange(b).FRange;
    return AsRange(a).FRange.Expand(range).Area() - range.Area();
}

void TRRTree2D::ChooseSeeds(TRTree*& a, TRTree*& b) {
    std::unique_ptr<TRTree> first = NewNode();
    std::unique_ptr<TRTree> second = NewNode();
    const TRTrees& children = Children();
    const int count = children.Count();
    int seedI = 0;
    int seedJ = 0;
    // Overlapping ranges give negative waste (two equal unit squares: 1 - 1 - 1 = -1), so the
    // start value must lie far below zero.
    double most = -9.223372036854775808e18;
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const TVRect2D& rangeI = AsRange(*children[i]).FRange;
            const TVRect2D& rangeJ = AsRange(*children[j]).FRange;
            // The area that the common box covers beyond both ranges: unit squares at x = 0 and x
            // = 9 share a 10 by 1 box and waste 8. The most wasteful pair is separated, the first
            // of equal ones.
            const double waste = rangeJ.Expand(rangeI).Area() - rangeI.Area() - rangeJ.Area();
            if (waste > most) {
                most = waste;
                seedI = i;
                seedJ = j;
            }
        }
    // The later seed moves first, so that the earlier one keeps its position.
    MoveChild(seedJ, *second);
    MoveChild(seedI, *first);
    b = second.release();
    a = first.release();
}

void TRRTree2D::RenewRange() {
    const TRTrees& children = Children();
    // Needs at least one child, since the first one's range is the start of the union.
    FRange = AsRange(*children[0]).FRange;
    for (int i = 1; i < children.Count(); ++i) FRange = FRange.Expand(AsRange(*children[i]).FRange);
}

std::unique_ptr<TRTree> TRRTree2D::NewNode() const { return std::unique_ptr<TRTree>(new TRRTree2D()); }

void TRRTree2D::PickUpContents(const TVRect2D& range, TList<TRTreeContent*>& contents) const {
    std::vector<const TRRTree2D*> queue{this};
    // Indexed because push_back may reallocate the queue; `node` refers to the tree node itself
    // and stays valid.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const TRRTree2D& node = *queue[next];
        // A node's range encloses those below it, so a miss here rules out the whole branch.
        if (node.FRange.RelationWithRectangle(range, kPickUpTol) == rgDeviate) continue;
        if (node.Content() != nullptr) contents.Add(node.Content());
        for (int i = 0; i < node.ChildCount(); ++i) queue.push_back(&node.Child(i));
    }
}

}  // namespace vornalgo::QuadraticRTree
