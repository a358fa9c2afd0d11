#pragma once
// TRTreeNode<T>, the node of the R-tree TRTree<T> (RTree.h): a general tree node with a bounding box.
//
// One class serves every kind of node:
// - a data node has no children; it carries one item and that item's box;
// - a leaf has children, all of them data nodes;
// - an inner node has children of which at least one has children itself. Normally none is a data node;
//   taking the children of a child away (RemoveChildNode, ClearFreeChildNodes) can leave data nodes among
//   them, which searches find like any other, until all its children are data nodes and it is a leaf.
// Leaves and inner nodes carry the default value of T. A node's box holds the boxes of all its children: linking
// a child widens the whole chain of ancestors, and nothing ever shrinks a box.
//
// A node owns its children (TTreeNode<T>); the items are values or references that no node frees. Every
// operation that changes the children (AddChildNode, RemoveChildNode, ClearFreeChildNodes, and the destructor
// of a node still linked below another) keeps the node's own record of them in step. The nodes of a TRTree
// change only through their tree: on them the three operations throw EParamError.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/containers/TreeNode.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

template <typename T, typename Hash, typename Equal>
class TRTree;

namespace rtree_detail {

[[noreturn]] void FailChooseInsertLeaf(const char* file, int line);
[[noreturn]] void RefuseForeignNode();
[[noreturn]] void RefuseTreeNodeChange(const char* method);
[[noreturn]] void RefuseNonFiniteNodeBox();

[[nodiscard]] inline bool HasFiniteCoordinates(const TVRect2D& box) {
    return std::isfinite(box.Left) && std::isfinite(box.Right) && std::isfinite(box.Top) && std::isfinite(box.Bottom);
}

/// Storage for the nodes of one tree: blocks of one size cut from large chunks, each freed block kept for the
/// next node, all chunks given back when the pool goes. Used by one thread at a time, like its tree.
class TNodePool {
public:
    explicit TNodePool(std::size_t blockSize);
    TNodePool(const TNodePool&) = delete;
    TNodePool& operator=(const TNodePool&) = delete;
    ~TNodePool();

    /// A block of the pool's size, aligned like std::max_align_t. Throws std::bad_alloc.
    [[nodiscard]] void* Allocate();
    void Release(void* block) noexcept;
    /// Gives every chunk back when no block is in use; else does nothing.
    void Trim() noexcept;

private:
    struct TFreeBlock {
        TFreeBlock* Next;
    };
    std::size_t FBlockSize;
    std::vector<std::unique_ptr<std::byte[]>> FChunks;
    TFreeBlock* FFree = nullptr;
    std::byte* FNext = nullptr;
    std::byte* FEnd = nullptr;
    std::size_t FInUse = 0;
};

/// Reads memory ahead of its use. Reads that nothing waits for go out together, so that a batch of nodes costs
/// about one trip to memory instead of one trip each. What was read goes to a volatile at the end, which keeps
/// the compiler from dropping the reads.
class TTouch {
public:
    TTouch() = default;
    TTouch(const TTouch&) = delete;
    TTouch& operator=(const TTouch&) = delete;
    ~TTouch() {
        volatile std::uint64_t sink = FRead;
        (void)sink;
    }
    /// Reads the first byte of `object`.
    template <typename Object>
    void Read(const Object* object) {
        FRead ^= *reinterpret_cast<const unsigned char*>(object);
    }

private:
    std::uint64_t FRead = 0;
};

/// Area(box.Expand(added)) - Area(box): how much `box` grows in area to hold `added`.
[[nodiscard]] inline double GrowthToHold(const TVRect2D& box, const TVRect2D& added) {
    if (!box.IsValid() || !added.IsValid()) return box.Expand(added).Area() - box.Area();
    // Expand and Area of two valid boxes, written out.
    const double width = std::max(box.Right, added.Right) - std::min(box.Left, added.Left);
    const double height = std::max(box.Top, added.Top) - std::min(box.Bottom, added.Bottom);
    return width * height - box.Width() * box.Height();
}

/// The question a search puts to every box: is it apart from the region by more than the tolerance? The
/// answer is exactly box.RelationWithRectangle(region, tol) == rgDeviate, for boxes with finite coordinates
/// (which every node's box has).
/// For a positive tolerance (the common case) CompareValue(a, b, tol) < 0 is b - a > tol, and b - a is
/// monotone in either operand: the probe turns each side's test into one comparison with a threshold that it
/// finds once. Any other tolerance (0, negative, NaN) goes to RelationWithRectangle itself.
class TRegionProbe {
public:
    /// A box is apart when its right side lies below RightBelow (region.Left - box.Right > tol), its left side
    /// above LeftAbove (box.Left - region.Right > tol), and so on. A comparison a < b is the sign of a - b,
    /// which rounding never flips, so one minimum of differences tells whether any side fails, branch-free.
    struct TThresholds {
        double RightBelow = 0.0;
        double LeftAbove = 0.0;
        double TopBelow = 0.0;
        double BottomAbove = 0.0;

        /// The box lies apart beyond the tolerance on some side; an invalid box may pass.
        [[nodiscard]] bool Apart(const TVRect2D& box) const { return Margin(box) < 0.0; }

        /// Apart, or invalid: Misses for an inlined probe.
        [[nodiscard]] bool ApartOrInvalid(const TVRect2D& box) const {
            return Lesser(Margin(box), Lesser(box.Right - box.Left, box.Top - box.Bottom)) < 0.0;
        }

    private:
        static double Lesser(double a, double b) { return b < a ? b : a; }
        double Margin(const TVRect2D& box) const {
            return Lesser(Lesser(box.Right - RightBelow, LeftAbove - box.Left), Lesser(box.Top - TopBelow, BottomAbove - box.Bottom));
        }
    };

    TRegionProbe(const TVRect2D& region, double tol);

    /// An invalid region meets nothing.
    [[nodiscard]] bool FindsNothing() const { return !FRegion.IsValid(); }
    /// Whether the thresholds may be used (a positive tolerance).
    [[nodiscard]] bool Inlined() const { return FInlined; }
    [[nodiscard]] const TThresholds& Thresholds() const { return FThresholds; }

    /// True when `box` is invalid or apart from the region beyond the tolerance. Needs a valid region.
    [[nodiscard]] bool Misses(const TVRect2D& box) const {
        return FInlined ? FThresholds.ApartOrInvalid(box) : box.RelationWithRectangle(FRegion, FTol) == rgDeviate;
    }

private:
    TVRect2D FRegion;
    double FTol;
    bool FInlined;
    TThresholds FThresholds;
};

}  // namespace rtree_detail

template <typename T>
class TRTreeNode : public TTreeNode<T> {
public:
    using TBase = TTreeNode<T>;

    /// A leaf or inner node to be: the default value of T and InvalidRect as its box.
    TRTreeNode() : TBase(T{}) {}
    /// A data node: `data` with its box. A box with an infinite or NaN coordinate throws EParamError
    /// "[Error] TRTreeNode<T>.Create: 包围盒坐标不是有限数".
    TRTreeNode(T data, const TVRect2D& box) : TBase(std::move(data)), FBox(box) {
        if (!rtree_detail::HasFiniteCoordinates(box)) rtree_detail::RefuseNonFiniteNodeBox();
    }
    /// A node deleted while linked below another R-tree node leaves that node's record of its children first.
    ~TRTreeNode() override {
        if (TRTreeNode* parent = RTreeParent<true>()) parent->Unlinking(*this);
        FreeBlock(FBlock);
    }

    // A node of a TRTree comes from the tree's pool, any other one from the heap. The memory of each node starts
    // with the pool it belongs to (none for the heap), so that the delete of TTreeNode<T>, which frees
    // children, gives every node back to where it came from.
    static void* operator new(std::size_t size) { return Stamp(::operator new(kHeader + size), nullptr); }
    static void* operator new(std::size_t size, rtree_detail::TNodePool& pool) {
        VORNALGO_ASSERT(size == sizeof(TRTreeNode));
        return Stamp(pool.Allocate(), &pool);
    }
    static void operator delete(void* node) noexcept { Free(node); }
    static void operator delete(void* node, rtree_detail::TNodePool&) noexcept { Free(node); }
    /// The size of the pool block that holds one node.
    [[nodiscard]] static constexpr std::size_t PoolBlockSize() { return kHeader + sizeof(TRTreeNode); }

    /// The union of the children's boxes (never shrunk), or a data node's own box.
    [[nodiscard]] const TVRect2D& Box() const { return FBox; }
    /// No children: a data node (a childless new node counts as one too).
    [[nodiscard]] bool IsDataNode() const { return FBlock == nullptr || FBlock->Count == 0; }
    /// False for a data node; else whether every child is a data node (in a tree: whether the first is).
    [[nodiscard]] bool IsLeaf() const override { return !IsDataNode() && FBlock->HoldsDataNodes(); }
    /// The child at `index` (checked: ERangeError).
    [[nodiscard]] const TRTreeNode& Child(int index) const { return static_cast<const TRTreeNode&>(this->ChildNodes()[index]); }

    /// Links `childNode` as the last child (TTreeNode<T>::AddChildNode, with its refusals), then widens the box
    /// of every ancestor of the child up to the root. Only R-tree nodes can be children; a leaf takes only data
    /// nodes and an inner node only nodes with children (so a data node gains a first child only as the single
    /// child of its parent). Anything else throws EParamError "[Error] TRTreeNode<T>.AddChildNode: 参数错误"
    /// (a node owned by nobody else is freed). On a node of a TRTree: EParamError
    /// "[Error] TRTreeNode<T>.AddChildNode: 树的节点只能由树修改", and the child is freed.
    TBase& AddChildNode(std::unique_ptr<TBase> childNode) override;
    /// TTreeNode<T>::RemoveChildNode. The node's box stays as it was. On a node of a TRTree: EParamError
    /// "[Error] TRTreeNode<T>.RemoveChildNode: 树的节点只能由树修改", changing nothing.
    [[nodiscard]] std::unique_ptr<TBase> RemoveChildNode(TBase& childNode) override;
    /// TTreeNode<T>::ClearFreeChildNodes: the node becomes a data node that keeps its box. On a node of a
    /// TRTree: EParamError "[Error] TRTreeNode<T>.ClearFreeChildNodes: 树的节点只能由树修改", changing nothing.
    void ClearFreeChildNodes(bool doesRecursive = true) override;

    /// Appends to `result` every data node at or below this node whose box meets `region` within `tol`
    /// (not rgDeviate by RelationWithRectangle), depth first, children first to last. Inner boxes only prune:
    /// every such data node is found exactly once. An invalid region or box finds nothing.
    /// Any node that has no children counts as a data node here, also one that had some.
    void Search(const TVRect2D& region, TList<const TRTreeNode*>& result, double tol) const;

    /// The leaf that is to receive an item of box `box`: from here down, the child whose box grows least in
    /// area to hold `box` (the first of equal growths; the first child when no growth is below 1.7e308, as
    /// with areas too large for a double). On a data node, or a descent that meets one (a child of an inner
    /// node left without children): EAssertionFailed naming
    /// "[ERROR] TRTreeNode<T>.ChooseInsertLeaf: 数据节点中不能插入子节点。".
    [[nodiscard]] TRTreeNode& ChooseInsertLeaf(const TVRect2D& box);

private:
    template <typename, typename, typename>
    friend class TRTree;

    // Room for the pool pointer in front of a node, keeping the node aligned as the heap aligns.
    static constexpr std::size_t kHeader = alignof(std::max_align_t);
    static void* Stamp(void* block, rtree_detail::TNodePool* pool) noexcept {
        static_assert(alignof(TRTreeNode) <= kHeader, "items of an R-tree may not be over-aligned");
        ::new (block) rtree_detail::TNodePool*(pool);
        return static_cast<std::byte*>(block) + kHeader;
    }
    static void Free(void* node) noexcept {
        void* const block = static_cast<std::byte*>(node) - kHeader;
        rtree_detail::TNodePool* const pool = *std::launder(static_cast<rtree_detail::TNodePool**>(block));
        if (pool != nullptr)
            pool->Release(block);
        else
            ::operator delete(block);
    }

    struct TEntryBlock;
    // What the entries of a block name: the blocks of nodes with children, or data nodes; or nothing, the
    // block of a node that lost all its children (and so a data node now) while it still has a block.
    enum TEntryKind : std::uint8_t { ekBlocks, ekDataNodes, ekNone };
    // A child as its parent sees it: its box, and the way down: a data node itself, any other node its block of
    // entries. Searches and insertions go down from one block to the next without reading the nodes.
    struct TChildEntry {
        TVRect2D Box;
        void* Link;
    };
    // The entries of a node's children, in the order of ChildNodes(), behind a header; the block of a node
    // that a tree made has room for the tree's capacity and never moves.
    struct TEntryBlock {
        TRTreeNode* Owner;
        rtree_detail::TNodePool* Pool;  // nullptr: the heap
        int Count;
        int Capacity;
        TEntryKind Kind;
        bool OfTree;  // the owner is a node of a TRTree (the block may have outgrown the pool)

        // The children are data nodes: the owner is a leaf.
        [[nodiscard]] bool HoldsDataNodes() const { return Kind == ekDataNodes; }

        [[nodiscard]] TChildEntry* Entries() { return reinterpret_cast<TChildEntry*>(this + 1); }
        [[nodiscard]] const TChildEntry* Entries() const { return reinterpret_cast<const TChildEntry*>(this + 1); }
        [[nodiscard]] TChildEntry* begin() { return Entries(); }
        [[nodiscard]] TChildEntry* end() { return Entries() + Count; }
        [[nodiscard]] const TChildEntry* begin() const { return Entries(); }
        [[nodiscard]] const TChildEntry* end() const { return Entries() + Count; }
        [[nodiscard]] TRTreeNode& NodeOf(const TChildEntry& entry) const {
            return HoldsDataNodes() ? *static_cast<TRTreeNode*>(entry.Link) : *static_cast<TEntryBlock*>(entry.Link)->Owner;
        }
        [[nodiscard]] TRTreeNode& NodeOf(int index) const { return NodeOf(Entries()[index]); }
        [[nodiscard]] static const TEntryBlock& Below(const TChildEntry& entry) { return *static_cast<const TEntryBlock*>(entry.Link); }
    };
    static_assert(sizeof(TEntryBlock) % alignof(TChildEntry) == 0);
    [[nodiscard]] static constexpr std::size_t BlockSize(int capacity) {
        return sizeof(TEntryBlock) + static_cast<std::size_t>(capacity) * sizeof(TChildEntry);
    }
    // A block for `owner` with room for `capacity` entries, from `pool` or, without one, from the heap.
    static TEntryBlock* NewBlock(TRTreeNode& owner, rtree_detail::TNodePool* pool, int capacity);
    static void FreeBlock(TEntryBlock* block) noexcept;

    using TSearchBuffer = std::vector<const TChildEntry*>;

    // Calls `visit` on each data node found, in search order, while it answers True; False when it stopped.
    // `buffer` is the caller's scratch space.
    template <typename Visit>
    bool VisitHits(const rtree_detail::TRegionProbe& probe, TSearchBuffer& buffer, Visit& visit) const;
    // VisitHits below this node, which has children: the entries found go into `buffer` level by level, each
    // level in tree order. As every data node of a tree built by TRTree lies on one level, that level lists
    // them in depth-first order; a hand-made tree of uneven depth goes to VisitDepthFirst. The blocks of a
    // level are read one after the other, so that the memory reads of sibling subtrees overlap.
    template <bool Inlined, typename Visit>
    bool VisitByLevels(const rtree_detail::TRegionProbe& probe, TSearchBuffer& buffer, Visit& visit) const;
    template <typename Visit>
    bool VisitDepthFirst(const rtree_detail::TRegionProbe& probe, Visit& visit) const;

    // Hand-made trees may hang R-tree nodes below other nodes: only the host's calls check the class.
    template <bool CheckClass>
    [[nodiscard]] TRTreeNode* RTreeParent() const {
        if constexpr (CheckClass)
            return dynamic_cast<TRTreeNode*>(this->Parent());
        else
            return static_cast<TRTreeNode*>(this->Parent());
    }
    // Links a child known to be an R-tree node of the right kind after the others, and widens the ancestors.
    void LinkChild(std::unique_ptr<TRTreeNode> childNode) { Adopt<false>(static_cast<TRTreeNode&>(TBase::AddChildNode(std::move(childNode)))); }
    // Whether `child` may join the children: every child of a node is of one kind.
    [[nodiscard]] bool Accepts(const TRTreeNode& child) const { return IsDataNode() || child.IsDataNode() == FBlock->HoldsDataNodes(); }
    // Enters `child`, just linked by the base class, in the block and widens the ancestors.
    template <bool CheckClass>
    void Adopt(TRTreeNode& child);
    void AppendEntry(TRTreeNode& child);
    // How the block of this node names `child`.
    [[nodiscard]] void* LinkTo(TRTreeNode& child) const { return FBlock->HoldsDataNodes() ? static_cast<void*>(&child) : child.FBlock; }
    // Unlinks the data node or emptied node `child` and frees it.
    void FreeChild(TRTreeNode& child);
    // Takes the entry of `child` out of the block.
    void DropEntry(TRTreeNode& child);
    // Whether this node belongs to a TRTree: every node of a tree but the data nodes has a block that the
    // tree made, and a data node's parent does.
    [[nodiscard]] bool InTree() const;
    // Throws for a node of a TRTree: the host's calls must not change a tree behind its item index.
    void RefuseIfInTree(const char* method) const {
        if (InTree()) rtree_detail::RefuseTreeNodeChange(method);
    }
    // Drops the entry of `child`, about to leave the children, and mends the kinds around this node.
    void Unlinking(TRTreeNode& child);
    // After this node lost children: itself, and its parent if this node has none left, name their children
    // as data nodes once all of them are.
    void SettleAfterLoss();
    void SettleKind();
    // Frees the children, which may hold data nodes but no other nodes any more. They and their data nodes are
    // all read first: those reads go out together, and the frees then find the nodes at hand.
    void FreeChildren() noexcept;
    // The entry of `child`, which is a child of this node.
    [[nodiscard]] TChildEntry& EntryOf(TRTreeNode& child);
    // Widens each ancestor of `child` by the box of the node below it, up to the root.
    template <bool CheckClass>
    static void WidenAncestors(TRTreeNode& child);

    // What a split needs of its tree: the pools and the capacity of new nodes, and working space, so that a
    // split allocates nothing but its new nodes.
    struct TSplitScratch {
        TSplitScratch(rtree_detail::TNodePool& nodePool, rtree_detail::TNodePool& blockPool, int capacity)
            : NodePool(nodePool), BlockPool(blockPool), Capacity(capacity) {}
        rtree_detail::TNodePool& NodePool;
        rtree_detail::TNodePool& BlockPool;
        int Capacity;
        struct TKeyed {
            double Key;
            int Position;
        };
        std::vector<int> ByX;
        std::vector<int> ByY;
        std::vector<TKeyed> Keyed;
        std::vector<std::unique_ptr<TRTreeNode>> Children;
    };
    // A leaf or inner node to be, from the pools, with room for the capacity's children.
    [[nodiscard]] static std::unique_ptr<TRTreeNode> NewInnerNode(TSplitScratch& tree) {
        std::unique_ptr<TRTreeNode> node(new (tree.NodePool) TRTreeNode());
        node->ReserveChildNodes(tree.Capacity);
        node->FBlock = NewBlock(*node, &tree.BlockPool, tree.Capacity);
        return node;
    }

    // Splits this node, which has at least two children, into itself and a new sibling holding the second half
    // of CalcGroup's order; the sibling goes last under the parent, or, for a root (owned by `rootSlot`), both
    // go under a new root that takes over `rootSlot`. Returns the half for a new item of box `addBox`: the one
    // whose box grows less (the sibling on a tie), or this node when `addBox` is invalid.
    TRTreeNode& Split(const TVRect2D& addBox, std::unique_ptr<TRTreeNode>& rootSlot, TSplitScratch& scratch);
    // The child positions in the order by box centre along X, or along Y when halving that order gives the
    // smaller summed area of the two halves' unions (ties go to X). The order lies in `scratch`.
    [[nodiscard]] const std::vector<int>& CalcGroup(TSplitScratch& scratch) const;
    void RefreshBox();

    TVRect2D FBox = TVRect2D::InvalidRect;
    // The next data node of an item equal to this one's, in insertion order (the tree's item index).
    TRTreeNode* FNextEqualItem = nullptr;
    // The entries of the children; nullptr for a node that never had any.
    TEntryBlock* FBlock = nullptr;
};

template <typename T>
typename TRTreeNode<T>::TEntryBlock* TRTreeNode<T>::NewBlock(TRTreeNode& owner, rtree_detail::TNodePool* pool, int capacity) {
    void* const memory = pool != nullptr ? pool->Allocate() : ::operator new(BlockSize(capacity));
    return ::new (memory) TEntryBlock{&owner, pool, 0, capacity, ekBlocks, pool != nullptr};
}

template <typename T>
void TRTreeNode<T>::FreeBlock(TEntryBlock* block) noexcept {
    if (block == nullptr) return;
    if (block->Pool != nullptr)
        block->Pool->Release(block);
    else
        ::operator delete(block);
}

template <typename T>
typename TRTreeNode<T>::TBase& TRTreeNode<T>::AddChildNode(std::unique_ptr<TBase> childNode) {
    // A node that has a parent, or is the root of this one's own tree, belongs where it is: the base class
    // refuses it and leaves it there.
    const TBase* top = this;
    while (top->Parent() != nullptr) top = top->Parent();
    const bool belongsElsewhere = childNode != nullptr && (childNode->Parent() != nullptr || childNode.get() == top);
    if (InTree()) {
        if (belongsElsewhere) (void)childNode.release();
        rtree_detail::RefuseTreeNodeChange("AddChildNode");
    }
    // A data node that gains a child stops being one: its parent must then hold no other data node.
    TRTreeNode* const parent = RTreeParent<true>();
    const bool stopsBeingData = IsDataNode() && parent != nullptr && parent->FBlock->HoldsDataNodes();
    if (childNode != nullptr && !belongsElsewhere) {
        auto* const candidate = dynamic_cast<TRTreeNode*>(childNode.get());
        if (candidate == nullptr || !Accepts(*candidate) || (stopsBeingData && parent->FBlock->Count > 1))
            rtree_detail::RefuseForeignNode();
    }
    auto& child = static_cast<TRTreeNode&>(TBase::AddChildNode(std::move(childNode)));
    Adopt<true>(child);
    if (stopsBeingData) {
        parent->EntryOf(*this).Link = FBlock;
        parent->FBlock->Kind = ekBlocks;
    }
    return child;
}

template <typename T>
std::unique_ptr<typename TRTreeNode<T>::TBase> TRTreeNode<T>::RemoveChildNode(TBase& childNode) {
    RefuseIfInTree("RemoveChildNode");
    // Every child of an R-tree node is one; anything else the base class refuses.
    if (childNode.Parent() != this) return TBase::RemoveChildNode(childNode);
    Unlinking(static_cast<TRTreeNode&>(childNode));
    return TBase::RemoveChildNode(childNode);
}

template <typename T>
void TRTreeNode<T>::ClearFreeChildNodes(bool doesRecursive) {
    RefuseIfInTree("ClearFreeChildNodes");
    if (IsDataNode()) return;
    // The descendants go unlinked first, so that none of them reaches back into a block.
    TBase::ClearFreeChildNodes(doesRecursive);
    FBlock->Count = 0;
    FBlock->Kind = ekNone;
    SettleAfterLoss();
}

template <typename T>
bool TRTreeNode<T>::InTree() const {
    if (FBlock != nullptr) return FBlock->OfTree;
    const TRTreeNode* const parent = RTreeParent<true>();
    return parent != nullptr && parent->FBlock->OfTree;
}

template <typename T>
void TRTreeNode<T>::Unlinking(TRTreeNode& child) {
    DropEntry(child);
    SettleAfterLoss();
}

template <typename T>
void TRTreeNode<T>::SettleAfterLoss() {
    SettleKind();
    if (!IsDataNode()) return;
    if (TRTreeNode* parent = RTreeParent<true>()) parent->SettleKind();
}

template <typename T>
void TRTreeNode<T>::SettleKind() {
    if (IsDataNode() || FBlock->HoldsDataNodes()) return;
    for (const TChildEntry& entry : *FBlock)
        if (TEntryBlock::Below(entry).Count != 0) return;
    for (TChildEntry& entry : *FBlock) entry.Link = TEntryBlock::Below(entry).Owner;
    FBlock->Kind = ekDataNodes;
}

template <typename T>
template <bool CheckClass>
void TRTreeNode<T>::Adopt(TRTreeNode& child) {
    AppendEntry(child);
    WidenAncestors<CheckClass>(child);
}

template <typename T>
void TRTreeNode<T>::AppendEntry(TRTreeNode& child) {
    if (FBlock == nullptr) FBlock = NewBlock(*this, nullptr, 4);
    if (FBlock->Count == 0) FBlock->Kind = child.IsDataNode() ? ekDataNodes : ekBlocks;
    if (FBlock->Count == FBlock->Capacity) {
        // Only a hand-made node outgrows its block: it moves to a larger one, and its parent, if it names
        // blocks, learns where.
        TEntryBlock* const larger = NewBlock(*this, nullptr, 2 * FBlock->Capacity);
        std::copy(FBlock->begin(), FBlock->end(), larger->Entries());
        larger->Count = FBlock->Count;
        larger->Kind = FBlock->Kind;
        larger->OfTree = FBlock->OfTree;
        TEntryBlock* const old = FBlock;
        if (TRTreeNode* parent = RTreeParent<true>(); parent != nullptr && !parent->FBlock->HoldsDataNodes())
            parent->EntryOf(*this).Link = larger;
        FBlock = larger;
        FreeBlock(old);
    }
    FBlock->Entries()[FBlock->Count++] = {child.FBox, LinkTo(child)};
}

template <typename T>
void TRTreeNode<T>::FreeChild(TRTreeNode& child) {
    DropEntry(child);
    (void)TBase::RemoveChildNode(child);
}

template <typename T>
void TRTreeNode<T>::DropEntry(TRTreeNode& child) {
    TChildEntry* const entry = &EntryOf(child);
    std::move(entry + 1, FBlock->end(), entry);
    if (--FBlock->Count == 0) FBlock->Kind = ekNone;
}

template <typename T>
void TRTreeNode<T>::FreeChildren() noexcept {
    {
        rtree_detail::TTouch touch;
        for (const TChildEntry& entry : *FBlock) {
            const TEntryBlock& below = TEntryBlock::Below(entry);
            touch.Read(below.Owner);
            if (below.HoldsDataNodes())
                for (const TChildEntry& grandchild : below) touch.Read(static_cast<const TRTreeNode*>(grandchild.Link));
        }
    }
    while (FBlock->Count > 0) {
        TRTreeNode& child = FBlock->NodeOf(--FBlock->Count);
        (void)TBase::RemoveChildNode(child);
    }
}

template <typename T>
typename TRTreeNode<T>::TChildEntry& TRTreeNode<T>::EntryOf(TRTreeNode& child) {
    // The child most often looked for is the one linked last.
    void* const link = LinkTo(child);
    for (TChildEntry* at = FBlock->end(); at != FBlock->begin();)
        if ((--at)->Link == link) return *at;
    VORNALGO_ASSERT(!"an R-tree node is missing from its parent's entries");
    return *FBlock->begin();
}

template <typename T>
template <bool CheckClass>
void TRTreeNode<T>::WidenAncestors(TRTreeNode& child) {
    TRTreeNode* node = &child;
    while (TRTreeNode* parent = node->template RTreeParent<CheckClass>()) {
        parent->EntryOf(*node).Box = node->FBox;
        const TVRect2D widened = parent->FBox.Expand(node->FBox);
        // Every ancestor holds the parent's box already: widening stops changing anything here.
        if (widened == parent->FBox) return;
        parent->FBox = widened;
        node = parent;
    }
}

template <typename T>
void TRTreeNode<T>::Search(const TVRect2D& region, TList<const TRTreeNode*>& result, double tol) const {
    TSearchBuffer buffer;
    auto collect = [&result](const TRTreeNode& found) {
        result.Add(&found);
        return true;
    };
    VisitHits(rtree_detail::TRegionProbe(region, tol), buffer, collect);
}

template <typename T>
template <typename Visit>
bool TRTreeNode<T>::VisitHits(const rtree_detail::TRegionProbe& probe, TSearchBuffer& buffer, Visit& visit) const {
    if (probe.FindsNothing() || probe.Misses(FBox)) return true;
    if (IsDataNode()) return visit(*this);
    return probe.Inlined() ? VisitByLevels<true>(probe, buffer, visit) : VisitByLevels<false>(probe, buffer, visit);
}

template <typename T>
template <bool Inlined, typename Visit>
bool TRTreeNode<T>::VisitByLevels(const rtree_detail::TRegionProbe& probe, TSearchBuffer& buffer, Visit& visit) const {
    // A copy that the compiler may keep in registers while the buffer grows.
    const rtree_detail::TRegionProbe::TThresholds thresholds = probe.Thresholds();
    // Appends after buffer[0 .. used) the entries of `block` that the probe keeps. Every entry is written and
    // only a kept one advances `used`: no branch on the outcome of a test. Data nodes are tested exactly; the
    // test of other nodes may keep an invalid box, which only costs a look at its children.
    std::size_t used = 0;
    const auto appendHits = [&](const TEntryBlock& block, const TChildEntry** out) {
        const TChildEntry* const last = block.end();
        if constexpr (Inlined) {
            if (block.HoldsDataNodes()) {
                for (const TChildEntry* child = block.begin(); child != last; ++child) {
                    out[used] = child;
                    used += !thresholds.ApartOrInvalid(child->Box);
                }
            } else {
                for (const TChildEntry* child = block.begin(); child != last; ++child) {
                    out[used] = child;
                    used += !thresholds.Apart(child->Box);
                }
            }
        } else {
            for (const TChildEntry* child = block.begin(); child != last; ++child) {
                out[used] = child;
                used += !probe.Misses(child->Box);
            }
        }
    };
    if (buffer.size() < static_cast<std::size_t>(FBlock->Count)) buffer.resize(std::max<std::size_t>(64, FBlock->Count));
    appendHits(*FBlock, buffer.data());
    // The kind of the level's blocks. A block of no kind (a node left without children, which a hand-made
    // tree may keep among nodes that have some) differs from every level's kind, or makes one of its own.
    TEntryKind kind = FBlock->Kind;
    std::size_t level = 0;
    while (kind == ekBlocks && level < used) {
        const std::size_t end = used;
        // The blocks of the level are first read once, all together, for their sizes: those reads do not wait
        // on each other, so the processor fetches the whole level at once instead of one block after the other.
        std::size_t entries = 0;
        for (std::size_t i = level; i < end; ++i) entries += static_cast<std::size_t>(TEntryBlock::Below(*buffer[i]).Count);
        if (buffer.size() < used + entries) buffer.resize(std::max(2 * buffer.size(), used + entries));
        const TChildEntry** const out = buffer.data();
        kind = TEntryBlock::Below(*out[level]).Kind;
        for (std::size_t i = level; i < end; ++i) {
            const TEntryBlock& block = TEntryBlock::Below(*out[i]);
            if (block.Kind != kind) return VisitDepthFirst(probe, visit);
            appendHits(block, out);
        }
        level = end;
    }
    if (kind == ekNone) return VisitDepthFirst(probe, visit);
    // The data nodes found, read together in the same way.
    rtree_detail::TTouch touch;
    for (std::size_t i = level; i < used; ++i) touch.Read(&static_cast<const TRTreeNode*>(buffer[i]->Link)->Data());
    for (std::size_t i = level; i < used; ++i)
        if (!visit(*static_cast<const TRTreeNode*>(buffer[i]->Link))) return false;
    return true;
}

template <typename T>
template <typename Visit>
bool TRTreeNode<T>::VisitDepthFirst(const rtree_detail::TRegionProbe& probe, Visit& visit) const {
    // Entries still to take up, each with whether it names a data node.
    std::vector<std::pair<const TChildEntry*, bool>> pending;
    const auto pushHits = [&probe, &pending](const TEntryBlock& block) {
        // Last to first, so that the first child's subtree is searched first.
        for (const TChildEntry* at = block.end(); at != block.begin();) {
            --at;
            if (!probe.Misses(at->Box)) pending.emplace_back(at, block.HoldsDataNodes());
        }
    };
    pushHits(*FBlock);
    while (!pending.empty()) {
        const auto [entry, isDataNode] = pending.back();
        pending.pop_back();
        const TEntryBlock* const below = isDataNode ? nullptr : &TEntryBlock::Below(*entry);
        if (below == nullptr || below->Count == 0) {
            if (!visit(below == nullptr ? *static_cast<const TRTreeNode*>(entry->Link) : *below->Owner)) return false;
        } else {
            pushHits(*below);
        }
    }
    return true;
}

template <typename T>
TRTreeNode<T>& TRTreeNode<T>::ChooseInsertLeaf(const TVRect2D& box) {
    if (IsDataNode()) rtree_detail::FailChooseInsertLeaf(__FILE__, __LINE__);
    const TEntryBlock* block = FBlock;
    while (!block->HoldsDataNodes()) {
        const TChildEntry* chosen = block->begin();
        double best = 1.7e308;
        for (const TChildEntry& child : *block) {
            const double enlargement = rtree_detail::GrowthToHold(child.Box, box);
            if (enlargement < best) {
                best = enlargement;
                chosen = &child;
            }
        }
        block = &TEntryBlock::Below(*chosen);
        if (block->Count == 0) rtree_detail::FailChooseInsertLeaf(__FILE__, __LINE__);
    }
    return *block->Owner;
}

template <typename T>
TRTreeNode<T>& TRTreeNode<T>::Split(const TVRect2D& addBox, std::unique_ptr<TRTreeNode>& rootSlot, TSplitScratch& scratch) {
    VORNALGO_ASSERT(this->Parent() != nullptr || rootSlot.get() == this);
    const std::vector<int>& order = CalcGroup(scratch);
    const int count = static_cast<int>(order.size());
    const int kept = count / 2;
    // Every allocation comes before the first child moves.
    auto newSibling = NewInnerNode(scratch);
    std::unique_ptr<TRTreeNode> newRoot = this->Parent() == nullptr ? NewInnerNode(scratch) : nullptr;
    auto& children = scratch.Children;
    children.resize(static_cast<std::size_t>(count));
    {
        // Every child is unlinked and linked again, which reads and writes it: read them all together first.
        rtree_detail::TTouch touch;
        for (int i = 0; i < count; ++i) touch.Read(&FBlock->NodeOf(i));
    }
    for (int i = count - 1; i >= 0; --i) {
        TRTreeNode& child = FBlock->NodeOf(i);
        children[static_cast<std::size_t>(i)].reset(static_cast<TRTreeNode*>(TBase::RemoveChildNode(child).release()));
    }
    const auto childAt = [&children, &order](int k) { return std::move(children[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]); };
    for (int k = kept; k < count; ++k) newSibling->LinkChild(childAt(k));
    // The kept half goes back without widening anything: its box is recomputed.
    FBlock->Count = 0;
    for (int k = 0; k < kept; ++k) AppendEntry(static_cast<TRTreeNode&>(TBase::AddChildNode(childAt(k))));
    RefreshBox();

    TRTreeNode& sibling = *newSibling;
    if (TRTreeNode* parent = RTreeParent<false>()) {
        parent->EntryOf(*this).Box = FBox;
        parent->LinkChild(std::move(newSibling));
    } else {
        TRTreeNode& root = *newRoot;
        std::unique_ptr<TRTreeNode> self = std::move(rootSlot);
        rootSlot = std::move(newRoot);
        root.LinkChild(std::move(self));
        root.LinkChild(std::move(newSibling));
    }
    if (!addBox.IsValid()) return *this;
    const double ownGrowth = rtree_detail::GrowthToHold(FBox, addBox);
    const double siblingGrowth = rtree_detail::GrowthToHold(sibling.FBox, addBox);
    return ownGrowth >= siblingGrowth ? sibling : *this;
}

template <typename T>
const std::vector<int>& TRTreeNode<T>::CalcGroup(TSplitScratch& scratch) const {
    const std::size_t count = static_cast<std::size_t>(FBlock->Count);
    const TChildEntry* const entries = FBlock->Entries();
    // Positions with the centre coordinate they sort by. Of two centres, the one with the smaller coordinate
    // goes first; a difference of 0 only comes of equal coordinates, which keep their order.
    using TKeyed = typename TSplitScratch::TKeyed;
    const auto sortedBy = [entries, count](double TPoint2D::*axis, std::vector<TKeyed>& keyed, std::vector<int>& order) {
        keyed.resize(count);
        for (std::size_t i = 0; i < count; ++i) keyed[i] = {entries[i].Box.Center().*axis, static_cast<int>(i)};
        StableSort(keyed, [](const TKeyed& a, const TKeyed& b) { return a.Key < b.Key; });
        order.resize(count);
        for (std::size_t i = 0; i < count; ++i) order[i] = keyed[i].Position;
    };
    sortedBy(&TPoint2D::X, scratch.Keyed, scratch.ByX);
    sortedBy(&TPoint2D::Y, scratch.Keyed, scratch.ByY);
    const auto summedArea = [entries, count](const std::vector<int>& order) {
        TVRect2D first = TVRect2D::InvalidRect;
        TVRect2D second = TVRect2D::InvalidRect;
        for (std::size_t k = 0; k < count; ++k) {
            TVRect2D& half = k < count / 2 ? first : second;
            half = half.Expand(entries[order[k]].Box);
        }
        return first.Area() + second.Area();
    };
    return summedArea(scratch.ByX) <= summedArea(scratch.ByY) ? scratch.ByX : scratch.ByY;
}

template <typename T>
void TRTreeNode<T>::RefreshBox() {
    FBox = TVRect2D::InvalidRect;
    for (const TChildEntry& entry : *FBlock) FBox = FBox.Expand(entry.Box);
}

}  // namespace vornalgo
