#pragma once
// TRTreeNode<T>, the node of the R-tree TRTree<T> (RTree.h): a general tree node with a bounding box.
//
// One class serves every kind of node:
// - a data node has no children; it carries one item and that item's box;
// - a leaf has data nodes as children (it is recognised by its first child);
// - an inner node has leaves or inner nodes as children.
// Leaves and inner nodes carry the default value of T. A node's box holds the boxes of all its children: linking
// a child widens the whole chain of ancestors, and nothing ever shrinks a box.
//
// A node owns its children (TTreeNode<T>); the items are values or references that no node frees.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/ShapeRelation.h"
#include "vornalgo/algorithms/TaloType/VRect2D.h"
#include "vornalgo/containers/TreeNode.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

template <typename T, typename Hash, typename Equal>
class TRTree;

namespace rtree_detail {

[[noreturn]] void FailChooseInsertLeaf(const char* file, int line);
[[noreturn]] void RefuseForeignNode();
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

    // A node of a TRTree comes from the tree's pool, any other one from the heap. Each block starts with the
    // pool it belongs to (none for the heap), so that the delete of TTreeNode<T>, which frees children, gives
    // every node back to where it came from.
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
    [[nodiscard]] bool IsDataNode() const { return FChildEntries.empty(); }
    /// False for a data node; else whether the first child is a data node.
    [[nodiscard]] bool IsLeaf() const override { return !IsDataNode() && FChildEntries.front().ChildCount == 0; }
    /// The child at `index` (checked: ERangeError).
    [[nodiscard]] const TRTreeNode& Child(int index) const { return static_cast<const TRTreeNode&>(this->ChildNodes()[index]); }

    /// Links `childNode` as the last child (TTreeNode<T>::AddChildNode, with its refusals), then widens the box
    /// of every ancestor of the child up to the root. Only R-tree nodes can be children: another node throws
    /// EParamError "[Error] TRTreeNode<T>.AddChildNode: 参数错误" (the node, owned by nobody else, is freed).
    /// A node keeps a copy of each child's box: the nodes of a tree are for reading, and a child unlinked by
    /// TTreeNode<T>'s own operations breaks it.
    TBase& AddChildNode(std::unique_ptr<TBase> childNode) override;

    /// Appends to `result` every data node at or below this node whose box meets `region` within `tol`
    /// (not rgDeviate by RelationWithRectangle), depth first, children first to last. Inner boxes only prune:
    /// every such data node is found exactly once. An invalid region or box finds nothing.
    void Search(const TVRect2D& region, TList<const TRTreeNode*>& result, double tol) const;

    /// The leaf that is to receive an item of box `box`: from here down, the child whose box grows least in
    /// area to hold `box` (the first of equal growths; the first child when no growth is below 1.7e308, as
    /// with areas too large for a double). On a data node, or a descent that meets one: EAssertionFailed
    /// naming "[ERROR] TRTreeNode<T>.ChooseInsertLeaf: 数据节点中不能插入子节点。".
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

    // A child as its parent sees it: the child's box and entries, copied, so that searches and insertions go
    // down the tree from one array of entries to the next without reading the nodes themselves.
    struct TChildEntry {
        TVRect2D Box;
        TRTreeNode* Node;
        const TChildEntry* Children;
        int ChildCount;  // 0 for a data node
    };
    using TSearchStack = std::vector<const TChildEntry*>;

    // Calls `visit` on each data node found, in search order, while it answers True; False when it stopped.
    // `buffer` is the caller's scratch space.
    template <typename Visit>
    bool VisitHits(const rtree_detail::TRegionProbe& probe, TSearchStack& buffer, Visit& visit) const;
    // VisitHits below this node, which has children: the entries found go into `buffer` level by level, each
    // level in tree order. As every data node of a tree built by TRTree lies on one level, that level lists
    // them in depth-first order; a hand-made tree of uneven depth goes to VisitDepthFirst. The entries of a
    // level are read one after the other, so that the memory reads of sibling subtrees overlap.
    template <bool Inlined, typename Visit>
    bool VisitByLevels(const rtree_detail::TRegionProbe& probe, TSearchStack& buffer, Visit& visit) const;
    template <typename Visit>
    bool VisitDepthFirst(const rtree_detail::TRegionProbe& probe, TSearchStack& buffer, Visit& visit) const;
    // Hand-made trees may hang R-tree nodes below other nodes: only the host's calls check the class.
    template <bool CheckClass>
    [[nodiscard]] TRTreeNode* RTreeParent() const {
        if constexpr (CheckClass)
            return dynamic_cast<TRTreeNode*>(this->Parent());
        else
            return static_cast<TRTreeNode*>(this->Parent());
    }
    // Links a child known to be an R-tree node after the others, and widens the ancestors.
    void LinkChild(std::unique_ptr<TRTreeNode> childNode) { Adopt<false>(static_cast<TRTreeNode&>(TBase::AddChildNode(std::move(childNode)))); }
    // Enters `child`, just linked by the base class, in the entries and widens the ancestors.
    template <bool CheckClass>
    void Adopt(TRTreeNode& child);
    // Unlinks the data node or emptied node `child` and frees it.
    void FreeChild(TRTreeNode& child);
    // Frees the children, which may hold data nodes but no other nodes any more. They and their data nodes are
    // all read first: those reads go out together, and the frees then find the nodes at hand.
    void FreeChildren() noexcept;
    // The entry of `child`, which is a child of this node.
    [[nodiscard]] TChildEntry& EntryOf(const TRTreeNode& child);
    // Copies the entries' place and number into this node's entry in its parent.
    template <bool CheckClass>
    void PublishEntries();
    // Widens each ancestor of `child` by the box of the node below it, up to the root.
    template <bool CheckClass>
    static void WidenAncestors(TRTreeNode& child);

    // What a split needs of its tree: the node pool, the capacity that every new node reserves, and working
    // space, so that a split allocates nothing but its new nodes.
    struct TSplitScratch {
        explicit TSplitScratch(rtree_detail::TNodePool& pool, int capacity) : Pool(pool), Capacity(capacity) {}
        rtree_detail::TNodePool& Pool;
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
    // A leaf or inner node to be, from the pool, with room for `capacity` children.
    [[nodiscard]] static std::unique_ptr<TRTreeNode> NewInnerNode(rtree_detail::TNodePool& pool, int capacity) {
        std::unique_ptr<TRTreeNode> node(new (pool) TRTreeNode());
        node->ReserveChildNodes(capacity);
        node->FChildEntries.reserve(static_cast<std::size_t>(capacity));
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
    // The children in the order of ChildNodes().
    std::vector<TChildEntry> FChildEntries;
};

template <typename T>
typename TRTreeNode<T>::TBase& TRTreeNode<T>::AddChildNode(std::unique_ptr<TBase> childNode) {
    // A node that has a parent is refused by the base class, which leaves it where it is.
    if (childNode != nullptr && childNode->Parent() == nullptr && dynamic_cast<TRTreeNode*>(childNode.get()) == nullptr)
        rtree_detail::RefuseForeignNode();
    auto& child = static_cast<TRTreeNode&>(TBase::AddChildNode(std::move(childNode)));
    Adopt<true>(child);
    return child;
}

template <typename T>
template <bool CheckClass>
void TRTreeNode<T>::Adopt(TRTreeNode& child) {
    FChildEntries.push_back({child.FBox, &child, child.FChildEntries.data(), static_cast<int>(child.FChildEntries.size())});
    PublishEntries<CheckClass>();
    WidenAncestors<CheckClass>(child);
}

template <typename T>
void TRTreeNode<T>::FreeChild(TRTreeNode& child) {
    FChildEntries.erase(FChildEntries.begin() + (&EntryOf(child) - FChildEntries.data()));
    PublishEntries<false>();
    (void)this->RemoveChildNode(child);
}

template <typename T>
void TRTreeNode<T>::FreeChildren() noexcept {
    {
        rtree_detail::TTouch touch;
        for (const TChildEntry& entry : FChildEntries) {
            touch.Read(entry.Node);
            touch.Read(&entry.Node->FChildEntries);
            for (const TChildEntry& grandchild : entry.Node->FChildEntries)
                if (grandchild.ChildCount == 0) {
                    touch.Read(grandchild.Node);
                    touch.Read(&grandchild.Node->FChildEntries);
                }
        }
    }
    while (!FChildEntries.empty()) {
        TRTreeNode& child = *FChildEntries.back().Node;
        FChildEntries.pop_back();
        (void)this->RemoveChildNode(child);
    }
}

template <typename T>
typename TRTreeNode<T>::TChildEntry& TRTreeNode<T>::EntryOf(const TRTreeNode& child) {
    // The child most often looked for is the one linked last.
    for (auto at = FChildEntries.end(); at != FChildEntries.begin();)
        if ((--at)->Node == &child) return *at;
    VORNALGO_ASSERT(!"an R-tree node is missing from its parent's entries");
    return FChildEntries.front();
}

template <typename T>
template <bool CheckClass>
void TRTreeNode<T>::PublishEntries() {
    if (TRTreeNode* parent = RTreeParent<CheckClass>()) {
        TChildEntry& entry = parent->EntryOf(*this);
        entry.Children = FChildEntries.data();
        entry.ChildCount = static_cast<int>(FChildEntries.size());
    }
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
    TSearchStack buffer;
    auto collect = [&result](const TRTreeNode& found) {
        result.Add(&found);
        return true;
    };
    VisitHits(rtree_detail::TRegionProbe(region, tol), buffer, collect);
}

template <typename T>
template <typename Visit>
bool TRTreeNode<T>::VisitHits(const rtree_detail::TRegionProbe& probe, TSearchStack& buffer, Visit& visit) const {
    if (probe.FindsNothing() || probe.Misses(FBox)) return true;
    if (IsDataNode()) return visit(*this);
    return probe.Inlined() ? VisitByLevels<true>(probe, buffer, visit) : VisitByLevels<false>(probe, buffer, visit);
}

template <typename T>
template <bool Inlined, typename Visit>
bool TRTreeNode<T>::VisitByLevels(const rtree_detail::TRegionProbe& probe, TSearchStack& buffer, Visit& visit) const {
    // A copy that the compiler may keep in registers while the buffer grows.
    const rtree_detail::TRegionProbe::TThresholds thresholds = probe.Thresholds();
    // The entries of the levels follow each other in the buffer, this node first; buffer[level .. end) is the
    // level being expanded and buffer[end .. used) the next one as it fills.
    const TChildEntry self{FBox, nullptr, FChildEntries.data(), static_cast<int>(FChildEntries.size())};
    if (buffer.size() < 64) buffer.resize(64);
    buffer[0] = &self;
    std::size_t level = 0;
    std::size_t used = 1;
    rtree_detail::TTouch touch;
    while (level < used && buffer[level]->ChildCount != 0) {
        const std::size_t end = used;
        // The children that the level tests are first read once, all together: those reads do not wait on each
        // other, so the processor fetches the whole level at once instead of one node after the other. The first
        // child of each node is enough; the processor brings the lines that follow it by itself.
        std::size_t children = 0;
        for (std::size_t i = level; i < end; ++i) {
            const TChildEntry& entry = *buffer[i];
            children += static_cast<std::size_t>(entry.ChildCount);
            if (entry.ChildCount != 0) touch.Read(entry.Children);
        }
        if (buffer.size() < used + children) buffer.resize(std::max(2 * buffer.size(), used + children));
        const TChildEntry** const out = buffer.data();
        for (std::size_t i = level; i < end; ++i) {
            const TChildEntry* const first = out[i]->Children;
            const TChildEntry* const last = first + out[i]->ChildCount;
            if (first == last) return VisitDepthFirst(probe, buffer, visit);
            // Every child is written and only a kept one advances `used`: no branch on the outcome of a test.
            // Data nodes are tested exactly; the test of other nodes may keep an invalid box, which only costs a
            // look at its children.
            if constexpr (Inlined) {
                if (first->ChildCount == 0) {
                    for (const TChildEntry* child = first; child != last; ++child) {
                        out[used] = child;
                        used += !thresholds.ApartOrInvalid(child->Box);
                    }
                } else {
                    for (const TChildEntry* child = first; child != last; ++child) {
                        out[used] = child;
                        used += !thresholds.Apart(child->Box);
                    }
                }
            } else {
                for (const TChildEntry* child = first; child != last; ++child) {
                    out[used] = child;
                    used += !probe.Misses(child->Box);
                }
            }
        }
        level = end;
    }
    // The data nodes found, read together in the same way.
    for (std::size_t i = level; i < used; ++i) {
        if (buffer[i]->ChildCount != 0) return VisitDepthFirst(probe, buffer, visit);
        touch.Read(&buffer[i]->Node->Data());
    }
    for (std::size_t i = level; i < used; ++i)
        if (!visit(*buffer[i]->Node)) return false;
    return true;
}

template <typename T>
template <typename Visit>
bool TRTreeNode<T>::VisitDepthFirst(const rtree_detail::TRegionProbe& probe, TSearchStack& buffer, Visit& visit) const {
    buffer.clear();
    const auto pushHits = [&probe, &buffer](const std::vector<TChildEntry>& children) {
        // Last to first, so that the first child's subtree is searched first.
        for (auto at = children.end(); at != children.begin();) {
            --at;
            if (!probe.Misses(at->Box)) buffer.push_back(&*at);
        }
    };
    pushHits(FChildEntries);
    while (!buffer.empty()) {
        const TRTreeNode& node = *buffer.back()->Node;
        buffer.pop_back();
        if (node.IsDataNode()) {
            if (!visit(node)) return false;
        } else {
            pushHits(node.FChildEntries);
        }
    }
    return true;
}

template <typename T>
TRTreeNode<T>& TRTreeNode<T>::ChooseInsertLeaf(const TVRect2D& box) {
    if (IsDataNode()) rtree_detail::FailChooseInsertLeaf(__FILE__, __LINE__);
    TRTreeNode* node = this;
    const TChildEntry* children = FChildEntries.data();
    int count = static_cast<int>(FChildEntries.size());
    // A node whose first child is a data node is a leaf.
    while (children[0].ChildCount != 0) {
        const TChildEntry* chosen = children;
        double best = 1.7e308;
        for (const TChildEntry* child = children; child != children + count; ++child) {
            const double enlargement = rtree_detail::GrowthToHold(child->Box, box);
            if (enlargement < best) {
                best = enlargement;
                chosen = child;
            }
        }
        if (chosen->ChildCount == 0) rtree_detail::FailChooseInsertLeaf(__FILE__, __LINE__);
        node = chosen->Node;
        children = chosen->Children;
        count = chosen->ChildCount;
    }
    return *node;
}

template <typename T>
TRTreeNode<T>& TRTreeNode<T>::Split(const TVRect2D& addBox, std::unique_ptr<TRTreeNode>& rootSlot, TSplitScratch& scratch) {
    VORNALGO_ASSERT(this->Parent() != nullptr || rootSlot.get() == this);
    const std::vector<int>& order = CalcGroup(scratch);
    const int count = static_cast<int>(order.size());
    const int kept = count / 2;
    // Every allocation comes before the first child moves.
    auto newSibling = NewInnerNode(scratch.Pool, scratch.Capacity);
    std::unique_ptr<TRTreeNode> newRoot = this->Parent() == nullptr ? NewInnerNode(scratch.Pool, scratch.Capacity) : nullptr;
    auto& children = scratch.Children;
    children.resize(static_cast<std::size_t>(count));
    {
        // Every child is unlinked and linked again, which reads and writes it: read them all together first.
        rtree_detail::TTouch touch;
        for (const TChildEntry& entry : FChildEntries) touch.Read(entry.Node);
    }
    for (int i = count - 1; i >= 0; --i) {
        TRTreeNode& child = *FChildEntries[static_cast<std::size_t>(i)].Node;
        children[static_cast<std::size_t>(i)].reset(static_cast<TRTreeNode*>(this->RemoveChildNode(child).release()));
    }
    const auto childAt = [&children, &order](int k) { return std::move(children[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]); };
    for (int k = kept; k < count; ++k) newSibling->LinkChild(childAt(k));
    // The kept half goes back without widening anything: its box is recomputed.
    FChildEntries.clear();
    for (int k = 0; k < kept; ++k) {
        auto& child = static_cast<TRTreeNode&>(TBase::AddChildNode(childAt(k)));
        FChildEntries.push_back({child.FBox, &child, child.FChildEntries.data(), static_cast<int>(child.FChildEntries.size())});
    }
    RefreshBox();

    TRTreeNode& sibling = *newSibling;
    if (TRTreeNode* parent = RTreeParent<false>()) {
        PublishEntries<false>();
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
    const std::size_t count = FChildEntries.size();
    // Positions with the centre coordinate they sort by. Of two centres, the one with the smaller coordinate
    // goes first; a difference of 0 only comes of equal coordinates, which keep their order.
    using TKeyed = typename TSplitScratch::TKeyed;
    const auto sortedBy = [this, count](double TPoint2D::*axis, std::vector<TKeyed>& keyed, std::vector<int>& order) {
        keyed.resize(count);
        for (std::size_t i = 0; i < count; ++i) keyed[i] = {FChildEntries[i].Box.Center().*axis, static_cast<int>(i)};
        StableSort(keyed, [](const TKeyed& a, const TKeyed& b) { return a.Key < b.Key; });
        order.resize(count);
        for (std::size_t i = 0; i < count; ++i) order[i] = keyed[i].Position;
    };
    sortedBy(&TPoint2D::X, scratch.Keyed, scratch.ByX);
    sortedBy(&TPoint2D::Y, scratch.Keyed, scratch.ByY);
    const auto summedArea = [this, count](const std::vector<int>& order) {
        TVRect2D first = TVRect2D::InvalidRect;
        TVRect2D second = TVRect2D::InvalidRect;
        for (std::size_t k = 0; k < count; ++k) {
            TVRect2D& half = k < count / 2 ? first : second;
            half = half.Expand(FChildEntries[static_cast<std::size_t>(order[k])].Box);
        }
        return first.Area() + second.Area();
    };
    return summedArea(scratch.ByX) <= summedArea(scratch.ByY) ? scratch.ByX : scratch.ByY;
}

template <typename T>
void TRTreeNode<T>::RefreshBox() {
    FBox = TVRect2D::InvalidRect;
    for (const TChildEntry& entry : FChildEntries) FBox = FBox.Expand(entry.Box);
}

}  // namespace vornalgo
