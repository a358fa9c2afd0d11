#pragma once
// The older rectangle tree of the foundation, apart from TRTree<T> (RTree.h): a web of nodes of one class family,
// owned by a list object (TRList, QuadraticRList.h) that keeps the top node and the number of entries. Nothing in
// the library calls it; hosts may.
//
// An entry is a node that carries content; every other node carries none. Nodes hold 2 to 4 children (the top
// node may hold fewer), and all entries lie at one depth. An overfull node is split in two around the pair of
// children whose common range wastes the most area (Guttman's quadratic rule). Deleting an entry dissolves the
// highest ancestor that would fall below 2 children and inserts the entries below it again. Ranges are renewed on
// the path of an insertion; a deletion renews none, so ranges may stay larger than their content.
//
// TRTree holds the structure and its logic; TRRTree2D measures ranges with TVRect2D. Structural operations are
// the list's: a node is handed to the list as a new entry and freed by it.

#include <memory>

#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo::QuadraticRTree {

/// What an entry carries. A list that owns its contents frees them through this virtual destructor.
class TRTreeContent {
public:
    TRTreeContent() = default;
    TRTreeContent(const TRTreeContent&) = default;
    TRTreeContent& operator=(const TRTreeContent&) = default;
    virtual ~TRTreeContent() = default;
};

class TRTree;
/// The children of a node, in order; the list refers to them.
using TRTrees = TList<TRTree*>;

/// A node of the tree. Abstract: a subclass supplies the measure of ranges.
class TRTree {
public:
    /// A node with `content` (nullptr for a node that is not an entry), no parent and no children.
    explicit TRTree(TRTreeContent* content) : FContent(content) {}
    TRTree(const TRTree&) = delete;
    TRTree& operator=(const TRTree&) = delete;
    /// Frees nothing but the node: children and content stay (the list frees them).
    virtual ~TRTree() = default;

    [[nodiscard]] TRTreeContent* Content() const { return FContent; }
    /// nullptr for the top node.
    [[nodiscard]] TRTree* Parent() const { return FParent; }
    [[nodiscard]] const TRTrees& Children() const { return FChildren; }
    [[nodiscard]] int ChildCount() const { return FChildren.Count(); }
    /// The number of ancestors (0 for the top node).
    [[nodiscard]] int GetHeight() const;
    [[nodiscard]] virtual int MinChildCount() const { return 2; }
    [[nodiscard]] virtual int MaxChildCount() const { return 4; }

protected:
    /// The cost of taking `a` into `b`, by which an insertion picks a child (the least wins).
    [[nodiscard]] virtual double Judgement(const TRTree& a, const TRTree& b) const = 0;
    /// Takes two children out of this node as the seeds of a split, each in a new node of its own: `a` the one
    /// at the lower position, `b` the other.
    virtual void ChooseSeeds(TRTree*& a, TRTree*& b) = 0;
    /// This node's range from its children's; the node must have a child (ERangeError otherwise).
    virtual void RenewRange() = 0;
    /// A new node of this node's own class without content, its range to be set.
    [[nodiscard]] virtual std::unique_ptr<TRTree> NewNode() const = 0;
    /// Links `node` as the last child.
    void AddChild(TRTree& node);
    /// Moves the child at `position` to the end of `into`'s children.
    void MoveChild(int position, TRTree& into);

private:
    friend class TRList;

    // Inserts this new entry into the tree whose top node is `root`; returns the top node afterwards.
    [[nodiscard]] TRTree* Insert(TRTree* root);
    // Removes and frees this entry (its content too when `freeContent`); returns the top node afterwards,
    // nullptr when the tree is left empty.
    [[nodiscard]] TRTree* Delete(bool freeContent);
    // Frees this node's whole subtree, children first to last before each node, contents when `freeContent`.
    void DestroyAll(bool freeContent);
    // Splits the overfull `node`, and each ancestor that the split leaves overfull.
    static void QuadraticSplit(TRTree* node);
    // Hands the children left in this node to `a` or `b` after the seeds: to the group that grows less (`a` on
    // a tie), until one group holds all it may, when the rest go to the other.
    void DistributeChildren(TRTree& a, TRTree& b);
    // Puts `a` and `b` in this node's place; returns the parent if that is now overfull, else nullptr.
    [[nodiscard]] TRTree* DoSplit(TRTree* a, TRTree* b);
    void RenewRangesUpward();
    [[nodiscard]] TRTree* Top();

    TRTreeContent* FContent;
    TRTrees FChildren;
    TRTree* FParent = nullptr;
};

/// A node whose range is an axis-parallel rectangle.
class TRRTree2D : public TRTree {
public:
    /// An entry: `content` (not nullptr) with its bounding range. A range with an infinite or NaN coordinate
    /// throws EParamError "[Error] TRRTree2D.Create: 范围坐标不是有限数".
    TRRTree2D(const TVRect2D& range, TRTreeContent* content);

    [[nodiscard]] const TVRect2D& Range() const { return FRange; }
    /// The child at `index` (ERangeError when out of range, EConvertError "Invalid class typecast" for a child
    /// of another class).
    [[nodiscard]] const TRRTree2D& Child(int index) const;

    /// Appends to `contents` (not cleared) the content of every entry at or below this node whose range meets
    /// `range` within 1e-6 (RelationWithRectangle is not rgDeviate), level by level, each level in child order.
    void PickUpContents(const TVRect2D& range, TList<TRTreeContent*>& contents) const;

protected:
    /// Area(a.Range Expand b.Range) - Area(b.Range): how much b's range must grow to take in a's.
    [[nodiscard]] double Judgement(const TRTree& a, const TRTree& b) const override;
    /// The pair of children whose common range wastes the most area (the first such pair in order).
    void ChooseSeeds(TRTree*& a, TRTree*& b) override;
    void RenewRange() override;
    [[nodiscard]] std::unique_ptr<TRTree> NewNode() const override;

private:
    // A node that is not an entry; its range is set when it gains children.
    TRRTree2D();

    TVRect2D FRange = TVRect2D::InvalidRect;
};

}  // namespace vornalgo::QuadraticRTree
