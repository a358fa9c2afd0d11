#pragma once
// Containment trees of closed outlines that do not cross each other: each outline sits under the smallest
// outline that holds it, so that depth parity tells material (even depth) from holes (odd depth).
//
// TVPolyline2DTree and TLABPolylineTree hold clones of the given outlines (point polylines, or line/arc/Bezier
// polylines) and own them; a clone whose end does not meet its start (within 1e-6) is closed by a last point or
// a closing line, since every relation test reads an outline as a closed ring. They are built once: the outlines are sorted by the magnitude of their area, largest
// first (a stable sort, so equal areas keep their order), the largest becomes the root, and each further one
// descends from the root into the first child that holds its first point (RelationWithPoint within 1e-6). The
// root is never tested, so every outline ends up below it: two disjoint squares make one tree, the smaller as
// a hole of the larger. Inputs are meant to be one outline with its contents.
//
// TVPolyline2DTreeList is an owning list of point-polyline trees; TPathUtils::CreatePolylineTreeList builds one
// from integer paths in their given order, without sorting: a path under the first tree whose root holds its
// first point, else a tree of its own. A container listed after an outline it holds does not adopt it (a hole
// listed before its outline becomes material of its own): containers are expected first, as the clipping
// engine delivers them.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/curves/LABPolyline.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/containers/MultiTree.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

namespace polyline_tree {

/// What the trees need of a point polyline and of a line/arc/Bezier polyline.
inline int Relation(const TVPolyline2D& outline, const TPoint2D& pt) { return outline.RelationWithPoint(pt, 1e-6); }
inline int Relation(const TLABPolyline& outline, const TPoint2D& pt) { return outline.RelationWithPoint(pt); }
inline TPoint2D FirstPoint(const TVPolyline2D& outline) { return outline.First(); }
inline TPoint2D FirstPoint(const TLABPolyline& outline) { return outline[0].P1; }
/// The relation tests read an outline as a closed ring, so an open one gets its closing point or line.
inline void Close(TVPolyline2D& outline) { outline.ConnectHeadTail(); }
inline void Close(TLABPolyline& outline) {
    if (!outline.IsEmpty() && !outline.IsClosed(1e-6)) outline.Add(TLABSegline(outline[outline.Count() - 1].P4, outline[0].P1));
}
template <typename TPolyline>
std::unique_ptr<TPolyline> CloneOf(const TPolyline& outline) {
    std::unique_ptr<IVGeometry2D> copy = outline.Clone();
    return std::unique_ptr<TPolyline>(static_cast<TPolyline*>(copy.release()));
}

}  // namespace polyline_tree

/// The tree shared by both kinds of outline; a node's data is the outline it owns.
template <typename TPolyline>
class TContainmentTree : public TMultiTree<std::unique_ptr<TPolyline>> {
    using Base = TMultiTree<std::unique_ptr<TPolyline>>;

public:
    using TNode = typename Base::TNode;

    /// An empty tree (no root).
    TContainmentTree() = default;
    /// One tree of clones of the outlines (a range of pointers); the outlines stay the caller's. An empty range
    /// gives a tree without a root. An empty outline throws ERangeError.
    template <typename Range>
    explicit TContainmentTree(const Range& outlines) {
        struct TSized {
            const TPolyline* outline;
            double area;
        };
        std::vector<TSized> sized;
        for (const TPolyline* outline : outlines) sized.push_back({outline, std::fabs(outline->Area())});
        StableSort(sized, [](const TSized& a, const TSized& b) { return a.area > b.area; });
        for (const TSized& item : sized) Place(polyline_tree::CloneOf(*item.outline));
    }

    /// Closes the outline (see above) and adds it as a new root when the tree is empty, else under the deepest
    /// node reached from the root through first children that hold its first point. An empty outline throws
    /// ERangeError.
    void Place(std::unique_ptr<TPolyline> outline) {
        polyline_tree::Close(*outline);
        if (this->IsEmpty()) {
            this->SetRoot(std::make_unique<TNode>(std::move(outline)));
            return;
        }
        TNode& parent = Descend(*this->Root(), polyline_tree::FirstPoint(*outline));
        this->AddChildNode(parent, std::make_unique<TNode>(std::move(outline)));
    }

    /// -1 outside the material, 0 on an outline (within 1e-6), 1 inside the material; -1 for an empty tree.
    [[nodiscard]] int RelationWith(const TPoint2D& point) const {
        if (this->IsEmpty()) return -1;
        const int atRoot = polyline_tree::Relation(*this->Root()->Data(), point);
        if (atRoot == 0) return 0;
        if (atRoot == 2) return -1;
        const TNode* node = this->Root();
        for (bool descended = true; descended;) {
            descended = false;
            for (const TNode* child : node->ChildNodes()) {
                const int relation = polyline_tree::Relation(*child->Data(), point);
                if (relation == 0) return 0;
                if (relation == 1) {
                    node = child;
                    descended = true;
                    break;
                }
            }
        }
        return node->Depth() % 2 == 0 ? 1 : -1;
    }

private:
    static TNode& Descend(TNode& from, const TPoint2D& point) {
        TNode* node = &from;
        for (bool descended = true; descended;) {
            descended = false;
            for (TNode* child : node->ChildNodes()) {
                if (polyline_tree::Relation(*child->Data(), point) == 1) {
                    node = child;
                    descended = true;
                    break;
                }
            }
        }
        return *node;
    }
};

class TVPolyline2DTree : public TContainmentTree<TVPolyline2D> {
public:
    using TContainmentTree<TVPolyline2D>::TContainmentTree;

    /// CreateHPolygonByNode of the root; null for an empty tree.
    [[nodiscard]] std::unique_ptr<TVHPolygon> CreateHPolygon() const;
    /// CreateHPolygonByNode of every node of even depth, breadth-first.
    [[nodiscard]] std::unique_ptr<TVHPolygonList> CreateHPolygons() const;
    /// A new polygon (flag False): a clone of the node's outline, closed and counter-clockwise, then a clone of
    /// each child's outline in child order, closed and clockwise. Grandchildren are not included.
    [[nodiscard]] static std::unique_ptr<TVHPolygon> CreateHPolygonByNode(const TNode& node);
};

/// An owning list of point-polyline trees.
class TVPolyline2DTreeList : public TObjectList<TVPolyline2DTree> {
public:
    TVPolyline2DTreeList() : TObjectList<TVPolyline2DTree>(true) {}
    /// Every tree's CreateHPolygons, in list order.
    [[nodiscard]] std::unique_ptr<TVHPolygonList> CreateHPolygons() const;
    /// The answer (0 or 1) of the first tree, in list order, that holds the point; -1 when none does.
    [[nodiscard]] int RelationWith(const TPoint2D& point) const;
};

class TLABPolylineTree : public TContainmentTree<TLABPolyline> {
public:
    using TContainmentTree<TLABPolyline>::TContainmentTree;

    /// A new owning list of clones of every node's outline in pre-order. clockwise 1: each clone clockwise
    /// exactly when its depth is odd (outlines counter-clockwise, holes clockwise); 2: all counter-clockwise;
    /// 3: all clockwise; any other value: orientations kept.
    [[nodiscard]] std::unique_ptr<TObjectList<TLABPolyline>> GetLABPolylines(int clockwise) const;
};

}  // namespace vornalgo
