#pragma once
// TBridgeTool: an undirected graph in forward-star form and the bridges of it, the edges whose removal
// disconnects it. The depth-first search runs on an explicit stack, so a graph of any depth needs no recursion.
// Parallel edges between one pair of vertices are not told apart from one edge: the back-edge test compares the
// target with the parent vertex, so such a pair may come out as a bridge and the caller must check for it.

#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

namespace UPolygonGetter {
/// A directed edge of the forward star: its target vertex and the next edge of the same source (-1 at the end).
struct TEdge {
    int V = 0;
    int Next = -1;
};
}  // namespace UPolygonGetter

class TBridgeTool {
public:
    /// A graph of vertices 0 .. pointCount - 1 without edges. A negative count throws ERangeError.
    explicit TBridgeTool(int pointCount);

    /// Appends the directed edge u -> v. A vertex outside the graph throws ERangeError.
    void AddEdge(int u, int v);
    /// The undirected edge u - v: both directions.
    void AddLink(int u, int v);
    /// Fills FBridgeIds (cleared first) with the bridges, each as (child, parent) of the depth-first tree,
    /// in the order the search leaves the children. Linear in the size of the graph.
    void CalcBridgeByTarjan();

    int FPointCount;
    std::vector<int> FHead;
    TList<UPolygonGetter::TEdge> FEdges;
    /// X: the child vertex, Y: its parent in the depth-first tree.
    TIntPointList FBridgeIds;
};

}  // namespace vornalgo
