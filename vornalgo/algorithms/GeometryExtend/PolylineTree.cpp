/*
 * Turns containment trees into polygons with holes and flat outline lists, and grows a list of
 * trees from integer paths. A node of even depth yields one polygon, its own outline plus its
 * direct children as holes, so an island inside a hole surfaces as a separate polygon. Results are
 * made of clones, which leaves the trees unchanged. The builder depends on path order, because a
 * path can only join a tree that an earlier path started.
 */
#include "vornalgo/algorithms/GeometryExtend/PolylineTree.h"

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"

namespace vornalgo {

std::unique_ptr<TVHPolygon> TVPolyline2DTree::CreateHPolygon() const {
    return IsEmpty() ? nullptr : CreateHPolygonByNode(*Root());
}

std::unique_ptr<TVHPolygonList> TVPolyline2DTree::CreateHPolygons() const {
    auto polygons = std::make_unique<TVHPolygonList>(true);
    if (IsEmpty()) return polygons;
    for (const TNode* node : Root()->HierarchicalTraversal())
        if (node->Depth() % 2 == 0) polygons->Add(CreateHPolygonByNode(*node));
    return polygons;
}

std::unique_ptr<TVHPolygon> TVPolyline2DTree::CreateHPolygonByNode(const TNode& node) {
    auto polygon = std::make_unique<TVHPolygon>(false);
    auto add = [&polygon](const TVPolyline2D& outline, bool clockwise) {
        std::unique_ptr<TVPolyline2D> loop = polyline_tree::CloneOf(outline);
        loop->ConnectHeadTail();
        loop->SetIsClockwise(clockwise);
        polygon->Add(std::move(loop));
    };
    add(*node.Data(), false);
    for (const TNode* child : node.ChildNodes()) add(*child->Data(), true);
    return polygon;
}

std::unique_ptr<TVHPolygonList> TVPolyline2DTreeList::CreateHPolygons() const {
    auto polygons = std::make_unique<TVHPolygonList>(true);
    for (const TVPolyline2DTree* tree : *this) {
        // Extracting from the front hands each polygon over before the temporary list dies and
        // keeps the tree's breadth-first order.
        std::unique_ptr<TVHPolygonList> ofTree = tree->CreateHPolygons();
        while (!ofTree->IsEmpty()) polygons->Add(ofTree->Extract(0));
    }
    return polygons;
}

int TVPolyline2DTreeList::RelationWith(const TPoint2D& point) const {
    for (const TVPolyline2DTree* tree : *this) {
        const int relation = tree->RelationWith(point);
        // A -1 does not end the search: a point in a hole of this tree may still lie in the
        // material of a later one.
        if (relation == 0 || relation == 1) return relation;
    }
    return -1;
}

std::unique_ptr<TObjectList<TLABPolyline>> TLABPolylineTree::GetLABPolylines(int clockwise) const {
    auto outlines = std::make_unique<TObjectList<TLABPolyline>>(true);
    if (IsEmpty()) return outlines;
    for (const TNode* node : Root()->PreorderTraversal()) {
        std::unique_ptr<TLABPolyline> copy = polyline_tree::CloneOf(*node->Data());
        // Depths 0, 1, 2 give false, true, false.
        if (clockwise == 1) copy->SetIsClockwise(node->Depth() % 2 == 1);
        if (clockwise == 2) copy->SetIsClockwise(false);
        if (clockwise == 3) copy->SetIsClockwise(true);
        outlines->Add(std::move(copy));
    }
    return outlines;
}

std::unique_ptr<TVPolyline2DTreeList> TPathUtils::CreatePolylineTreeList(const TPaths& paths, double rate) {
    auto trees = std::make_unique<TVPolyline2DTreeList>();
    // The trees' roots by their boxes, so that a path asks only the roots whose box holds its first point (a
    // point inside an outline lies in its box); roots with a box the index cannot hold are always asked.
    TRTree<int> roots(8);
    TList<int> unindexed;
    TList<int> candidates;
    for (const TPath& path : paths) {
        std::unique_ptr<TVPolyline2D> outline = CreatePolyline(path, rate);
        TVPolyline2DTree* home = nullptr;
        TVRect2D box = TVRect2D::InvalidRect;
        if (!outline->IsEmpty()) {
            // Closing comes first so that the box and the later containment tests see the same
            // ring.
            outline->ConnectHeadTail();
            box = outline->BoundBox();
            const TPoint2D first = outline->First();
            candidates.Clear();
            roots.Search(TVRect2D(first), candidates, 1e-6);
            candidates.AddRange(unindexed);
            // Index hits and unindexed roots arrive as two runs; sorting restores list order, so
            // the first match wins. Hits 5, 2 plus unindexed 3 are asked as 2, 3, 5.
            std::sort(candidates.begin(), candidates.end());
            // The first tree in list order whose root holds the point.
            for (const int index : candidates) {
                // Only 1 (inside) adopts the path; a first point on the root's outline gives 0 and
                // does not.
                if (trees->Item(index)->Root()->Data()->RelationWithPoint(first, 1e-6) == 1) {
                    home = trees->Item(index);
                    break;
                }
            }
        }
        if (home == nullptr) {
            // Trees are only appended, so an index stored in the lookup stays valid. The outline
            // becomes this tree's root, and later paths go below it, so its box never needs
            // updating.
            const int index = trees->Add(std::make_unique<TVPolyline2DTree>());
            home = trees->Item(index);
            if (!outline->IsEmpty()) {
                if (std::isfinite(box.Left) && std::isfinite(box.Right) && std::isfinite(box.Top) && std::isfinite(box.Bottom))
                    roots.Insert(index, box);
                else
                    unindexed.Add(index);
            }
        }
        home->Place(std::move(outline));
    }
    return trees;
}

}  // namespace vornalgo
