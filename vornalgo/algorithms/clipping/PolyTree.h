#pragma once
// The result tree of a clipping or offsetting run: outlines with the holes directly inside them, the outlines
// inside those holes, and so on; open result paths hang directly under the root.

#include <cstdint>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"

namespace vornalgo {

class TPolyTree;

/// One node: a result contour and its children. Nodes belong to their tree; a host only reads them.
class TPolyNode {
public:
    TPolyNode() = default;
    TPolyNode(const TPolyNode&) = delete;
    TPolyNode& operator=(const TPolyNode&) = delete;
    virtual ~TPolyNode() = default;

    /// The node's contour; empty for the root.
    [[nodiscard]] const TPath& Contour() const { return FPath; }
    [[nodiscard]] int ChildCount() const { return static_cast<int>(FChilds.size()); }
    /// The child at `index`. Throws Exception "TPolyNode range error: <index>" outside 0 .. ChildCount - 1.
    [[nodiscard]] TPolyNode* GetChild(int index) const;
    /// The parent; nullptr for the root.
    [[nodiscard]] TPolyNode* Parent() const { return FParent; }
    /// The node's position among its parent's children.
    [[nodiscard]] int Index() const { return FIndex; }
    /// True for the root and every node at an even depth below it: the root's children are outlines, their
    /// children holes, and so on.
    [[nodiscard]] bool IsHole() const;
    /// The contour is an open path (a polyline).
    [[nodiscard]] bool IsOpen() const { return FIsOpen; }
    /// Join and end type of the path that produced the node (polygon offsetting).
    [[nodiscard]] TJoinType JoinType() const { return FJoinType; }
    [[nodiscard]] TEndType EndType() const { return FEndType; }

    /// The next node in depth-first pre-order (a node before its children), nullptr after the last.
    [[nodiscard]] TPolyNode* GetNext() const;
    /// The next sibling of the nearest node, from this one up to the root, that has one; nullptr when none.
    [[nodiscard]] TPolyNode* GetNextSiblingUp() const;

protected:
    /// Appends `node` as the last child.
    void AddChild(TPolyNode& node);

    TPath FPath;
    TPolyNode* FParent = nullptr;
    int FIndex = 0;
    bool FIsOpen = false;
    std::vector<TPolyNode*> FChilds;
    TJoinType FJoinType = jtSquare;
    TEndType FEndType = etClosedPolygon;

    friend class TPolyTree;
    friend class TClipper;
    friend class TClipperOffset;
};

/// The root of a result tree. It owns every node; `Execute` of a clipper clears it before filling it.
class TPolyTree : public TPolyNode {
public:
    TPolyTree() = default;
    ~TPolyTree() override = default;

    /// Frees every node; the tree is then empty.
    void Clear();
    /// The first top-level node, or nullptr.
    [[nodiscard]] TPolyNode* GetFirst() const;
    /// The number of nodes below the root.
    [[nodiscard]] int Total() const;
    /// Every node below the root, in creation order.
    [[nodiscard]] const std::vector<std::unique_ptr<TPolyNode>>& AllNodes() const { return FAllNodes; }

private:
    /// A new node owned by the tree, not yet attached.
    TPolyNode& NewNode();

    std::vector<std::unique_ptr<TPolyNode>> FAllNodes;

    friend class TClipper;
    friend class TClipperOffset;
};

/// Which contours AddPolyNodeToPaths collects: all, the open ones, or the closed ones.
enum TNodeType : std::uint8_t { ntAny, ntOpen, ntClosed };

/// Appends to `paths` the non-empty contours of `polyNode` and all nodes below it, depth-first pre-order (a node
/// before its children, children in order): every one for ntAny, the closed ones for ntClosed. ntOpen appends
/// nothing, since open contours hang only under the root: OpenPathsFromPolyTree collects them.
void AddPolyNodeToPaths(const TPolyNode& polyNode, TNodeType nodeType, TPaths& paths);
/// The non-empty contours of all nodes, depth-first pre-order (a node before its children, children in order).
[[nodiscard]] TPaths PolyTreeToPaths(const TPolyTree& polyTree);
/// The same, leaving out open contours.
[[nodiscard]] TPaths ClosedPathsFromPolyTree(const TPolyTree& polyTree);
/// The contours of the open nodes among the root's children, in order (empty ones included).
[[nodiscard]] TPaths OpenPathsFromPolyTree(const TPolyTree& polyTree);

}  // namespace vornalgo
