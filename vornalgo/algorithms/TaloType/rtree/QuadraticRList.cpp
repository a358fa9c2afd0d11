/*
 * Keeps the root pointer, the entry count and the set of owned contents in step while entries come
 * and go. The tree work itself is done by the nodes, whose Insert and Delete return the root that
 * holds afterwards, so that result has to be stored each time.
 */
#include "vornalgo/algorithms/TaloType/rtree/QuadraticRList.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo::QuadraticRTree {

// The lone entry of a list has neither parent nor children, just like a new node; the comparison
// with FTopNode is what recognises it.
TRTree& TRList::InsertOneNode(std::unique_ptr<TRTree> node) {
    const auto refuse = [] { throw EParamError("[Error] TRList.InsertOneNode: 参数错误"); };
    if (node == nullptr) refuse();
    // A node of some tree belongs where it is: it is let go, never freed.
    if (node->Parent() != nullptr || node->ChildCount() != 0 || node.get() == FTopNode) {
        (void)node.release();
        refuse();
    }
    if (node->Content() == nullptr || !AcceptsClass(*node) || (FOwn && FOwnedContents.Contains(node->Content()))) refuse();
    TRTree& entry = *node;
    FTopNode = FCount == 0 ? &entry : entry.Insert(FTopNode);
    (void)node.release();
    if (FOwn) FOwnedContents.Add(entry.Content());
    ++FCount;
    return entry;
}

// Climbing to the root proves that the node belongs to this list; grouping nodes are refused
// because they carry no content.
void TRList::DeleteOneNode(TRTree& node) {
    const TRTree* top = &node;
    while (top->Parent() != nullptr) top = top->Parent();
    if (FTopNode == nullptr || top != FTopNode || node.Content() == nullptr || node.ChildCount() != 0)
        throw EParamError("[Error] TRList.DeleteOneNode: 参数错误");
    // This has to precede Delete, which frees the node and, in an owning list, its content.
    if (FOwn) FOwnedContents.Remove(node.Content());
    FTopNode = node.Delete(FOwn);
    --FCount;
}

void TRList::PickUpAllContents(TList<TRTreeContent*>& contents) const {
    if (FTopNode == nullptr) return;
    // Children first to last, each node after them: the contents of the entries in tree order.
    std::vector<std::pair<const TRTree*, int>> pending{{FTopNode, 0}};
    while (!pending.empty()) {
        auto& [node, next] = pending.back();
        if (next < node->ChildCount()) {
            // The index advances before emplace_back, which may reallocate the vector and leave
            // `node` and `next` dangling.
            const TRTree* const child = node->Children()[next++];
            pending.emplace_back(child, 0);
            continue;
        }
        if (node->Content() != nullptr) contents.Add(node->Content());
        pending.pop_back();
    }
}

void TRList::Clear() {
    if (FCount == 0) return;
    FTopNode->DestroyAll(FOwn);
    FTopNode = nullptr;
    FCount = 0;
    FOwnedContents.Clear();
}

// The exact dynamic class counts: a class derived from that of the root is refused.
bool TRList::AcceptsClass(const TRTree& node) const { return FTopNode == nullptr || typeid(node) == typeid(*FTopNode); }

void T2DRList::PickUpContents(const TVRect2D& range, TList<TRTreeContent*>& contents) const {
    // The cast holds because AcceptsClass admits TRRTree2D nodes only, even as the first entry.
    if (FTopNode != nullptr) static_cast<const TRRTree2D*>(FTopNode)->PickUpContents(range, contents);
}

bool T2DRList::AcceptsClass(const TRTree& node) const {
    return dynamic_cast<const TRRTree2D*>(&node) != nullptr && TRList::AcceptsClass(node);
}

}  // namespace vornalgo::QuadraticRTree
