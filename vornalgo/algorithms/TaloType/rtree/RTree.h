#pragma once
// TRTree<T>, the library's spatial index: items of any type T, each with an axis-parallel box (TVRect2D), found
// by the region their boxes meet within a tolerance. Items are whatever the caller indexes: positions in its
// own lists, object pointers, small value records. The tree never owns them: it frees only its own nodes.
//
// An item index beside the nodes reaches every entry without a search (Remove, Contains, Count). Items are told
// apart by Equal and hashed by Hash (TRTreeItemEqual and TRTreeItemHash: value records bit for bit, anything
// else by operator== and THash). Equal items may be inserted more than once, each time with its own box:
// every insertion is an entry of its own, found by its own box, and Remove takes all entries of the item.
//
// Structure (TRTreeNode<T>): data nodes hold the entries and all lie at one depth, under leaves, under inner
// nodes. An insertion descends to the leaf whose box grows least; a node that reaches the capacity is split in
// two halves by the order of its children's box centres along X or Y (whichever halving covers less area).
// Leaves hold up to the capacity of data nodes, inner nodes one child less (a new root two, whatever the
// capacity). Removal unlinks the entry and every node it leaves empty, and nothing more: no box shrinks and no
// node is merged, so boxes may stay larger than their content and nodes may keep a single child.
//
// Deterministic: results depend only on the sequence of calls, never on addresses or hash values.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/TaloType/rtree/RTreeNode.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

namespace rtree_detail {

[[noreturn]] void RefuseCapacity();
[[noreturn]] void RefuseNonFiniteBox();
[[noreturn]] void FailEmptyTree();

}  // namespace rtree_detail

/// A value record that lists the bits of its fields through RecordBits (TVLine2D, TVArc2D, TLine2D, TArc2D).
template <typename T>
concept BitwiseRecord = requires(const T& item) { RecordBits(item); };

/// The tree's default item hash: the bits of a record's fields, THash<T> for anything else.
template <typename T>
struct TRTreeItemHash {
    std::size_t operator()(const T& item) const {
        if constexpr (BitwiseRecord<T>) {
            std::uint64_t hash = 0;
            for (const std::uint64_t bits : RecordBits(item)) hash = CombineHash(hash, bits);
            return static_cast<std::size_t>(hash);
        } else {
            return THash<T>{}(item);
        }
    }
};

/// The tree's default item equality: records are one item when every field is equal bit for bit (0.0 and
/// -0.0 differ, a NaN equals itself, so that every item inserted can be found and removed again); anything
/// else compares by operator==.
template <typename T>
struct TRTreeItemEqual {
    bool operator()(const T& a, const T& b) const {
        if constexpr (BitwiseRecord<T>)
            return RecordBits(a) == RecordBits(b);
        else
            return std::equal_to<T>{}(a, b);
    }
};

template <typename T, typename Hash = TRTreeItemHash<T>, typename Equal = TRTreeItemEqual<T>>
class TRTree {
public:
    using TNode = TRTreeNode<T>;

    /// An empty tree whose nodes hold up to `maxChildCount` children (every caller of the library passes 8).
    /// A capacity below 2 throws EParamError "[Error] TRTree<T>.Create: 参数错误".
    explicit TRTree(int maxChildCount)
        : FMinChildCount(maxChildCount / 2),
          FMaxChildCount(maxChildCount),
          FNodePool(TNode::PoolBlockSize()),
          FBlockPool(TNode::BlockSize(maxChildCount < 2 ? 2 : maxChildCount)),
          FSplitScratch(FNodePool, FBlockPool, maxChildCount) {
        if (maxChildCount < 2) rtree_detail::RefuseCapacity();
    }
    TRTree(const TRTree&) = delete;
    TRTree& operator=(const TRTree&) = delete;
    /// Frees every node, without recursion; the items stay the caller's.
    ~TRTree() { FreeNodes(); }

    /// Half the capacity; kept for hosts, no operation enforces a minimum fill.
    [[nodiscard]] int MinChildCount() const { return FMinChildCount; }
    [[nodiscard]] int MaxChildCount() const { return FMaxChildCount; }
    /// The root, nullptr for an empty tree. Its box is the union of all valid boxes ever inserted since the
    /// tree was last empty (removals shrink nothing).
    [[nodiscard]] const TNode* Root() const { return FRoot.get(); }
    /// The root's box; InvalidRect for an empty tree.
    [[nodiscard]] TVRect2D RootBox() const { return FRoot == nullptr ? TVRect2D::InvalidRect : FRoot->Box(); }

    /// Adds an entry: `data` with its box, as the caller gives it. An invalid box (InvalidRect, or Left > Right
    /// or Bottom > Top) is accepted: the entry is counted and listed, but no search finds it. A box with an
    /// infinite or NaN coordinate throws EParamError "[Error] TRTree<T>.Insert: 包围盒坐标不是有限数" and
    /// changes nothing. An item that is in the tree already gets one more entry.
    void Insert(T data, const TVRect2D& box);

    /// Removes every entry of `data`; an absent item is ignored.
    void Remove(const T& data);

    /// A new list of the items whose boxes meet `searchRegion` within `tol` (box.RelationWithRectangle
    /// (searchRegion, tol) is not rgDeviate; tol 0 is the runtime's default resolution), in tree order: depth
    /// first, children first to last. An item is listed once for each entry found. An invalid region finds
    /// nothing.
    [[nodiscard]] TList<T> Search(const TVRect2D& searchRegion, double tol) {
        TList<T> result;
        Search(searchRegion, result, tol);
        return result;
    }
    /// The same, appended to `resultList`, which is not cleared. Reuses a buffer of the tree, so that a search
    /// allocates nothing beyond the growth of `resultList`.
    void Search(const TVRect2D& searchRegion, TList<T>& resultList, double tol) {
        if (FRoot == nullptr) return;
        auto collect = [&resultList](const TNode& found) {
            resultList.Add(found.Data());
            return true;
        };
        FRoot->VisitHits(rtree_detail::TRegionProbe(searchRegion, tol), FSearchBuffer, collect);
    }

    /// Whether a search of `searchRegion` with tolerance 1e-6 would find anything; False for an empty tree.
    /// Stops at the first entry found.
    [[nodiscard]] bool MayIntersect(const TVRect2D& searchRegion) {
        if (FRoot == nullptr) return false;
        auto stop = [](const TNode&) { return false; };
        return !FRoot->VisitHits(rtree_detail::TRegionProbe(searchRegion, 1e-6), FSearchBuffer, stop);
    }

    /// Frees every node and empties the item index; the tree stays usable.
    void Clear() {
        FreeNodes();
        FDataNodeDic.Clear();
        FCount = 0;
        FNodePool.Trim();
        FBlockPool.Trim();
    }

    /// The number of entries.
    [[nodiscard]] int Count() const { return FCount; }
    [[nodiscard]] bool Contains(const T& data) const { return FDataNodeDic.ContainsKey(data); }

    /// A new list of every entry's item: the items in the order they first entered the tree (since their last
    /// removal), each repeated for each of its entries. Not tree order.
    [[nodiscard]] TList<T> GetAllData() const {
        TList<T> result;
        result.SetCapacity(FCount);
        for (const auto& entry : FDataNodeDic)
            for (const TNode* node = entry.Value; node != nullptr; node = node->FNextEqualItem) result.Add(node->Data());
        return result;
    }

    /// The first item of GetAllData's order (the choice is not random). An empty tree throws ERangeError
    /// "[Error] TRTree<T>.GetRandomData: 树中没有数据".
    [[nodiscard]] T GetRandomData() const {
        if (FCount == 0) rtree_detail::FailEmptyTree();
        return FDataNodeDic.begin()->Key;
    }

private:
    // Links a new data node below `target`, the leaf that ChooseInsertLeaf picked (nullptr for an empty tree),
    // splitting from that leaf upwards every node that is full: the leaf before the entry arrives, each
    // ancestor once it has gained a child.
    void Link(std::unique_ptr<TNode> dataNode, TNode* target);
    // `node`'s Split, reading `box` as the new entry's.
    TNode& SplitNode(TNode& node, const TVRect2D& box) { return node.Split(box, FRoot, FSplitScratch); }
    // Unlinks `dataNode` and frees it with every ancestor that it leaves without children.
    void Unlink(TNode& dataNode);
    // Frees every node: level by level from the deepest, each node's children and grandchildren together
    // (TRTreeNode::FreeChildren), which waits for memory far less often than freeing the root alone would.
    void FreeNodes() noexcept;

    int FMinChildCount;
    int FMaxChildCount;
    // Declared before every holder of nodes, so that they go after them.
    rtree_detail::TNodePool FNodePool;
    rtree_detail::TNodePool FBlockPool;
    std::unique_ptr<TNode> FRoot;
    // Each item to its first data node; the others follow through FNextEqualItem.
    THashMap<T, TNode*, Hash, Equal> FDataNodeDic;
    int FCount = 0;
    typename TNode::TSearchBuffer FSearchBuffer;
    typename TNode::TSplitScratch FSplitScratch;
};

template <typename T, typename Hash, typename Equal>
void TRTree<T, Hash, Equal>::Insert(T data, const TVRect2D& box) {
    if (!rtree_detail::HasFiniteCoordinates(box)) rtree_detail::RefuseNonFiniteBox();
    TNode* const target = FRoot == nullptr ? nullptr : &FRoot->ChooseInsertLeaf(box);
    std::unique_ptr<TNode> dataNode(new (FNodePool) TNode(data, box));
    TNode& added = *dataNode;
    Link(std::move(dataNode), target);
    try {
        auto [first, isNew] = FDataNodeDic.TryAdd(std::move(data), &added);
        if (!isNew) {
            TNode* last = first;
            while (last->FNextEqualItem != nullptr) last = last->FNextEqualItem;
            last->FNextEqualItem = &added;
        }
    } catch (...) {
        // Out of memory for the index: the entry goes again.
        Unlink(added);
        throw;
    }
    ++FCount;
}

template <typename T, typename Hash, typename Equal>
void TRTree<T, Hash, Equal>::Link(std::unique_ptr<TNode> dataNode, TNode* target) {
    if (FRoot == nullptr) {
        FRoot = TNode::NewInnerNode(FSplitScratch);
        FRoot->LinkChild(std::move(dataNode));
        return;
    }
    const TVRect2D box = dataNode->Box();
    TNode* node = target;
    while (node->FBlock->Count >= FMaxChildCount) {
        TNode* const parent = node->template RTreeParent<false>();
        if (node == target)
            target = &SplitNode(*node, box);
        else
            (void)node->Split(TVRect2D::InvalidRect, FRoot, FSplitScratch);
        if (parent == nullptr) break;
        node = parent;
    }
    target->LinkChild(std::move(dataNode));
}

template <typename T, typename Hash, typename Equal>
void TRTree<T, Hash, Equal>::Remove(const T& data) {
    // Taken out of the index first: `data` may be a reference into a node freed below.
    const std::optional<TNode*> first = FDataNodeDic.Extract(data);
    if (!first) return;
    for (TNode* node = *first; node != nullptr;) {
        TNode* const next = node->FNextEqualItem;
        Unlink(*node);
        --FCount;
        node = next;
    }
}

template <typename T, typename Hash, typename Equal>
void TRTree<T, Hash, Equal>::Unlink(TNode& dataNode) {
    TNode* node = &dataNode;
    while (node->IsDataNode()) {
        TNode* const parent = node->template RTreeParent<false>();
        if (parent == nullptr) {
            FRoot.reset();
            return;
        }
        parent->FreeChild(*node);
        node = parent;
    }
}

template <typename T, typename Hash, typename Equal>
void TRTree<T, Hash, Equal>::FreeNodes() noexcept {
    if (FRoot == nullptr) return;
    try {
        // The children of every node above the leaves, deepest level first, each node's together.
        std::vector<TNode*> parents;
        if (!FRoot->FBlock->HoldsDataNodes()) parents.push_back(FRoot.get());
        for (std::size_t i = 0; i < parents.size(); ++i)
            for (const auto& entry : *parents[i]->FBlock) {
                const auto& below = TNode::TEntryBlock::Below(entry);
                if (!below.HoldsDataNodes()) parents.push_back(below.Owner);
            }
        for (auto parent = parents.rbegin(); parent != parents.rend(); ++parent) (*parent)->FreeChildren();
    } catch (...) {
        // Out of memory for the list: the root below frees the rest its own way.
    }
    FRoot.reset();
}

}  // namespace vornalgo
