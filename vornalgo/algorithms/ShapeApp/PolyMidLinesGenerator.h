#pragma once
// TPolyMidLinesGenerator: a mid-line of a simple polygon, an open polyline through the polygon's length from one
// extremity to the opposite one. The polygon is triangulated by ear clipping (TPolygonBasicAlgo::TriangleDivide),
// the triangles are arranged as a tree along their shared sides, and the line runs between the two terminal
// triangles whose outer corners lie farthest apart, through the midpoints of the shared sides: it starts at the
// later terminal's apex, its inner points are midpoints of diagonals, and it ends at the other terminal's apex.
// The host makes one generator for one polygon and asks GetMidLines.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/containers/MultiTree.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TPolyMidLinesGenerator {
public:
    /// Keeps a closed copy of the polygon; `poly` stays the caller's.
    explicit TPolyMidLinesGenerator(const TVPolyline2D& poly);

    /// The mid-line as a new open polyline; empty for fewer than four distinct vertices. Triangulates anew on
    /// every call. A polygon that cannot be triangulated (a crossing outline) throws the triangulation's
    /// Exception.
    [[nodiscard]] std::unique_ptr<TVPolyline2D> GetMidLines();

private:
    using TTriangle = TList<int>;
    using TTree = TMultiTree<TTriangle*>;
    using TNode = TTree::TNode;

    [[nodiscard]] std::unique_ptr<TTree> MakeTriangleTree();
    void AddTree(std::uint8_t nodeType, TNode& node);
    /// 2 less the triangle's sides that are polygon edges; sorts its indices in place.
    [[nodiscard]] std::uint8_t JudgeNodeType(TTriangle& triangle);
    /// The midpoint of the side that `triangle` shares with `neighbour`; `apex` receives its vertex off that side.
    [[nodiscard]] TPoint2D FindAdjInfo(const TTriangle& triangle, const TTriangle& neighbour, TPoint2D& apex) const;

    std::vector<bool> FBlocked;
    THashMap<const TTriangle*, std::uint8_t> FNodeTypeDict;
    TVPolyline2D FPoly;
    TList<TTriangle> FTriangles;
};

}  // namespace vornalgo
