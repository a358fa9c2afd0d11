/*
 * Finds bridges by numbering vertices in depth-first order and passing up the lowest number each
 * subtree can reach without its tree edge. The edges of a vertex form a chain through FEdges,
 * entered at FHead. The search only reads that chain, so edges may be added and the search run
 * again.
 */
#include "vornalgo/algorithms/UPolygonGetter/BridgeTool.h"

#include <algorithm>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

TBridgeTool::TBridgeTool(int pointCount) : FPointCount(pointCount) {
    if (pointCount < 0) FailListIndex(pointCount, 0);
    FHead.assign(static_cast<std::size_t>(pointCount) + 1, -1);
}

void TBridgeTool::AddEdge(int u, int v) {
    if (u < 0 || u >= FPointCount) FailListIndex(u, FPointCount);
    if (v < 0 || v >= FPointCount) FailListIndex(v, FPointCount);
    // The new edge goes to the front and takes over the old head as its Next. After 0 -> 1 and 0
    // -> 2, a scan from 0 meets 2 first.
    FEdges.Add(UPolygonGetter::TEdge{v, FHead[static_cast<std::size_t>(u)]});
    FHead[static_cast<std::size_t>(u)] = FEdges.Count() - 1;
}

void TBridgeTool::AddLink(int u, int v) {
    AddEdge(u, v);
    AddEdge(v, u);
}

void TBridgeTool::CalcBridgeByTarjan() {
    FBridgeIds.Clear();
    const auto n = static_cast<std::size_t>(FPointCount);
    std::vector<int> stack(n + 1, 0);
    std::vector<int> dfn(n + 1, 0);
    std::vector<int> low(n + 1, 0);
    std::vector<int> parent(n + 1, 0);
    // Where the scan of each vertex's edges resumes when it comes back to the top. Edges scanned before gave
    // their back-edge minimum already and would give it again, so resuming is the same as rescanning.
    std::vector<int> resume(n + 1, -2);
    // A root stays its own parent; vertex 0 has that from the initial zeros.
    for (std::size_t v = 1; v <= n; ++v) parent[v] = static_cast<int>(v);
    int time = 0;
    // Starts one tree per unvisited vertex, so separate components are covered.
    for (int root = 0; root < FPointCount; ++root) {
        if (dfn[static_cast<std::size_t>(root)] != 0) continue;
        int top = 1;
        stack[1] = root;
        while (top > 0) {
            const auto u = static_cast<std::size_t>(stack[static_cast<std::size_t>(top)]);
            if (dfn[u] == 0) {
                dfn[u] = low[u] = ++time;
                resume[u] = FHead[u];
            }
            int unvisited = -1;
            for (int e = resume[u]; e >= 0; e = FEdges[e].Next) {
                const int target = FEdges[e].V;
                const auto w = static_cast<std::size_t>(target);
                if (dfn[w] == 0) {
                    parent[w] = static_cast<int>(u);
                    unvisited = target;
                    // The child's edge is looked at again on return: then its minimum is harmless.
                    resume[u] = e;
                    break;
                }
                // The way back to the parent is skipped, since counting it would pull `low` down
                // to the parent's number and hide every bridge.
                if (target != parent[u]) low[u] = std::min(low[u], dfn[w]);
            }
            if (unvisited >= 0) {
                stack[static_cast<std::size_t>(++top)] = unvisited;
                continue;
            }
            resume[u] = -1;
            if (top >= 2) {
                const auto p = static_cast<std::size_t>(stack[static_cast<std::size_t>(top - 1)]);
                low[p] = std::min(low[u], low[p]);
                // Nothing below u reaches p or higher except through this edge. With links 0-1,
                // 1-2, 2-0 and 2-3, vertex 3 gets low 3 against dfn 2 of its parent 2, so (3, 2)
                // is recorded; vertex 1 reaches 0, its low drops to 1, and no triangle edge
                // qualifies.
                if (low[u] > dfn[p]) FBridgeIds.Add(TIntPoint{static_cast<std::int64_t>(u), static_cast<std::int64_t>(p)});
            }
            --top;
        }
    }
}

}  // namespace vornalgo
