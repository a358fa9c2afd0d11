#pragma once
// TRList, the owner of one tree of TRTree nodes (QuadraticRTree.h), and T2DRList, the owner of a tree of
// TRRTree2D nodes that answers range queries.

#include <memory>

#include "vornalgo/algorithms/TaloType/rtree/QuadraticRTree.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/List.h"

namespace vornalgo::QuadraticRTree {

class TRList {
public:
    /// An empty list; `own`: freeing an entry also frees its content (OwnContent).
    explicit TRList(bool own) : FOwn(own) {}
    TRList(const TRList&) = delete;
    TRList& operator=(const TRList&) = delete;
    /// Clear.
    virtual ~TRList() { Clear(); }

    [[nodiscard]] bool OwnContent() const { return FOwn; }
    /// The number of entries.
    [[nodiscard]] int Count() const { return FCount; }
    /// nullptr when empty; the single entry itself in a list of one.
    [[nodiscard]] const TRTree* TopNode() const { return FTopNode; }

    /// Takes over `node`, a new entry: content assigned, no parent, no children, of the class of the tree's
    /// nodes (any class for the first entry), and, in a list that owns its contents, a content that no entry
    /// of the list carries yet (it would be freed twice). Anything else throws EParamError
    /// "[Error] TRList.InsertOneNode: 参数错误": a node of some tree stays where it is, any other is freed, its
    /// content not. Returns the entry, for DeleteOneNode.
    TRTree& InsertOneNode(std::unique_ptr<TRTree> node);
    /// Removes and frees `node`, an entry of this list's tree (with its content when OwnContent); any other node
    /// throws EParamError "[Error] TRList.DeleteOneNode: 参数错误" and changes nothing.
    void DeleteOneNode(TRTree& node);
    /// Appends the content of every entry, in tree order (children first to last); nothing for an empty list.
    void PickUpAllContents(TList<TRTreeContent*>& contents) const;
    /// Frees every node (and content, when OwnContent); the list is then empty.
    void Clear();

protected:
    /// Whether `node` is of a class that this list's tree can hold (for a list of a given node class).
    [[nodiscard]] virtual bool AcceptsClass(const TRTree& node) const;

    TRTree* FTopNode = nullptr;

private:
    bool FOwn;
    int FCount = 0;
    // The contents of an owning list, so that none is taken twice.
    THashSet<const TRTreeContent*> FOwnedContents;
};

/// The owner of a tree of TRRTree2D nodes.
class T2DRList : public TRList {
public:
    explicit T2DRList(bool own) : TRList(own) {}

    /// Appends to `contents` the content of every entry whose range meets `range` within 1e-6, level by level
    /// (TRRTree2D::PickUpContents); nothing for an empty list.
    void PickUpContents(const TVRect2D& range, TList<TRTreeContent*>& contents) const;

protected:
    /// Only TRRTree2D nodes.
    [[nodiscard]] bool AcceptsClass(const TRTree& node) const override;
};

}  // namespace vornalgo::QuadraticRTree
