/*
 * Builds, walks and flattens the result tree. FAllNodes alone owns the nodes; the parent, index
 * and child links that AddChild sets are plain pointers, which the walks follow. The functions at
 * the end copy contours out, so their paths outlive the tree.
 */
#include "vornalgo/algorithms/clipping/PolyTree.h"

#include <string>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

TPolyNode* TPolyNode::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw Exception("TPolyNode range error: " + std::to_string(index));
    return FChilds[static_cast<std::size_t>(index)];
}

// Flips once per ancestor, starting from true: depth 1 gives false, depth 2 true. A node not yet
// attached therefore reports true.
bool TPolyNode::IsHole() const {
    bool result = true;
    for (const TPolyNode* node = FParent; node != nullptr; node = node->FParent) result = !result;
    return result;
}

TPolyNode* TPolyNode::GetNext() const {
    if (!FChilds.empty()) return FChilds.front();
    return GetNextSiblingUp();
}

TPolyNode* TPolyNode::GetNextSiblingUp() const {
    for (const TPolyNode* node = this; node->FParent != nullptr; node = node->FParent) {
        // Relies on FIndex matching the node's place in its parent's FChilds; a last child sends
        // the climb one level up.
        if (node->FIndex != node->FParent->ChildCount() - 1) return node->FParent->GetChild(node->FIndex + 1);
    }
    return nullptr;
}

void TPolyNode::AddChild(TPolyNode& node) {
    node.FParent = this;
    // Read before the push, so the first child gets 0.
    node.FIndex = ChildCount();
    FChilds.push_back(&node);
}

void TPolyTree::Clear() {
    FAllNodes.clear();
    // These pointers now dangle, so they must go too, or GetFirst would return a freed node.
    FChilds.clear();
}

TPolyNode* TPolyTree::GetFirst() const { return FChilds.empty() ? nullptr : FChilds.front(); }

int TPolyTree::Total() const { return static_cast<int>(FAllNodes.size()); }

TPolyNode& TPolyTree::NewNode() {
    // Held by pointer, so nodes keep their address when the vector grows.
    FAllNodes.push_back(std::make_unique<TPolyNode>());
    return *FAllNodes.back();
}

// The stack keeps the walk flat however deep the tree nests.
void AddPolyNodeToPaths(const TPolyNode& polyNode, TNodeType nodeType, TPaths& paths) {
    if (nodeType == ntOpen) return;
    std::vector<const TPolyNode*> pending{&polyNode};
    while (!pending.empty()) {
        const TPolyNode* node = pending.back();
        pending.pop_back();
        if (!node->Contour().empty() && !(nodeType == ntClosed && node->IsOpen())) paths.push_back(node->Contour());
        // Pushed last to first, so child 0 and its whole subtree come off the stack before child
        // 1.
        for (int i = node->ChildCount() - 1; i >= 0; --i) pending.push_back(node->GetChild(i));
    }
}

TPaths PolyTreeToPaths(const TPolyTree& polyTree) {
    TPaths paths;
    AddPolyNodeToPaths(polyTree, ntAny, paths);
    return paths;
}

TPaths ClosedPathsFromPolyTree(const TPolyTree& polyTree) {
    TPaths paths;
    AddPolyNodeToPaths(polyTree, ntClosed, paths);
    return paths;
}

TPaths OpenPathsFromPolyTree(const TPolyTree& polyTree) {
    TPaths paths;
    for (int i = 0; i < polyTree.ChildCount(); ++i) {
        const TPolyNode* node = polyTree.GetChild(i);
        if (node->IsOpen()) paths.push_back(node->Contour());
    }
    return paths;
}

}  // namespace vornalgo
