/*
 * Turns a triangulation into a tree and reads the mid-line off as a path between two of its ends.
 * GetMidLines fills FTriangles, MakeTriangleTree sorts them, picks a root with a single inner side
 * and lets AddTree hang the neighbours below it; JudgeNodeType says how many children a triangle
 * can take. FindAdjInfo then supplies the corner and midpoint for each step of the path. Tree
 * nodes and the type cache hold addresses of elements of FTriangles, so that list must not be
 * reordered or resized while they are in use.
 */
#include "vornalgo/algorithms/ShapeApp/PolyMidLinesGenerator.h"

#include <algorithm>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

bool Holds(const TList<int>& triangle, int vertex) { return triangle.Contains(vertex); }

// Counts each index of `a` found in `b`; with distinct indices in a triangle, 2 means a common
// side.
int SharedVertices(const TList<int>& a, const TList<int>& b) {
    int shared = 0;
    for (const int v : a) shared += Holds(b, v);
    return shared;
}

}  // namespace

// Closing the copy repeats vertex 0 at the end, so n vertices give a Count of n + 1 and the last
// distinct index is Count - 2.
TPolyMidLinesGenerator::TPolyMidLinesGenerator(const TVPolyline2D& poly) : FPoly(poly.ToTPoint2DList()) { FPoly.ConnectHeadTail(); }

std::uint8_t TPolyMidLinesGenerator::JudgeNodeType(TTriangle& triangle) {
    if (const std::uint8_t* cached = FNodeTypeDict.Lookup(&triangle)) return *cached;
    // The edge tests below need ascending indices, since they compare neighbours in one direction.
    std::sort(triangle.Items().begin(), triangle.Items().end());
    const int t0 = triangle[0];
    const int t1 = triangle[1];
    const int t2 = triangle[2];
    const int last = FPoly.Count() - 2;
    // Sides that are polygon edges: consecutive indices, or the closing side from the last vertex to 0.
    const int edges = (t1 == t0 + 1) + (t2 == t1 + 1) + (t0 == 0 && t2 == last);
    // The type is the number of inner sides, less the one towards the parent. With six vertices
    // (last = 5), (0, 4, 5) has two edges and type 0, (0, 1, 3) has type 1 and (0, 2, 4) type 2.
    // The clamp covers a triangle with three polygon edges.
    const auto type = static_cast<std::uint8_t>(std::max(0, 2 - edges));
    FNodeTypeDict.Add(&triangle, type);
    return type;
}

TPoint2D TPolyMidLinesGenerator::FindAdjInfo(const TTriangle& triangle, const TTriangle& neighbour, TPoint2D& apex) const {
    // The default side (1, 2) stands when the neighbour lacks triangle[0]. That the two triangles
    // share a side is the caller's duty; it is not checked here.
    int side1 = triangle[1];
    int side2 = triangle[2];
    int off = triangle[0];
    if (Holds(neighbour, triangle[0]) && Holds(neighbour, triangle[1])) {
        side1 = triangle[0], side2 = triangle[1], off = triangle[2];
    } else if (Holds(neighbour, triangle[0])) {
        side1 = triangle[0], side2 = triangle[2], off = triangle[1];
    }
    apex = FPoly[off];
    return (FPoly[side1] + FPoly[side2]) / 2.0;
}

void TPolyMidLinesGenerator::AddTree(std::uint8_t nodeType, TNode& node) {
    // Depth grows with the triangles: the growth runs on an explicit stack, each entry a node and the
    // number of children it may still take.
    struct TPending {
        TNode* node;
        int room;
    };
    std::vector<TPending> pending{{&node, nodeType}};
    while (!pending.empty()) {
        TPending& top = pending.back();
        if (top.room == 0) {
            pending.pop_back();
            continue;
        }
        // The room is used up and the parent copied out before the push below, which may
        // reallocate the stack and leave `top` dangling.
        --top.room;
        TNode* parent = top.node;
        const TTriangle& triangle = *parent->Data();
        int found = -1;
        for (int i = 0; i < FTriangles.Count(); ++i) {
            // Two common vertices make a neighbour, and the blocked flag keeps each triangle to
            // one place in the tree, the parent's own parent included. The scan takes the lowest
            // free index, so the sorted order settles the order of children.
            if (!FBlocked[static_cast<std::size_t>(i)] && SharedVertices(FTriangles[i], triangle) >= 2) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            pending.pop_back();
            continue;
        }
        FBlocked[static_cast<std::size_t>(found)] = true;
        TTriangle& child = FTriangles[found];
        TNode& added = parent->AddChildNode(std::make_unique<TNode>(&child));
        const std::uint8_t type = JudgeNodeType(child);
        // A type 0 triangle has no inner side beyond the one to its parent, so it stays a leaf.
        if (type > 0) pending.push_back({&added, type});
    }
}

std::unique_ptr<TPolyMidLinesGenerator::TTree> TPolyMidLinesGenerator::MakeTriangleTree() {
    // Sorting comes before any address is taken: moving triangles later would make cache keys and
    // tree nodes refer to other triangles.
    StableSort(FTriangles.Items(), [](const TTriangle& a, const TTriangle& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    });
    // Entries from an earlier call are keyed by addresses that the new triangulation may occupy
    // again.
    FNodeTypeDict.Clear();
    TTriangle* root = nullptr;
    for (TTriangle& triangle : FTriangles) {
        if (JudgeNodeType(triangle) == 0) {
            root = &triangle;
            break;
        }
    }
    if (root == nullptr) return nullptr;
    auto tree = std::make_unique<TTree>(root);
    FBlocked.assign(static_cast<std::size_t>(FTriangles.Count()), false);
    FBlocked[static_cast<std::size_t>(root - &FTriangles[0])] = true;
    // The root has two polygon edges, hence one inner side and room for one child, although its
    // own type is 0.
    AddTree(1, *tree->Root());
    return tree;
}

std::unique_ptr<TVPolyline2D> TPolyMidLinesGenerator::GetMidLines() {
    auto line = std::make_unique<TVPolyline2D>();
    if (FPoly.Count() < 5) return line;
    FTriangles = TPolygonBasicAlgo::TriangleDivide(FPoly);
    const std::unique_ptr<TTree> tree = MakeTriangleTree();
    // Past this check the root has a child, which the ChildNodes().First() calls below rely on.
    if (tree == nullptr || tree->Root()->IsLeaf()) return line;
    TNode* root = tree->Root();
    const TTree::TNodeList nodes = tree->PreorderTraversal();
    // Terminal points: the root's apex towards its only child, then each leaf's apex towards its parent.
    std::vector<TNode*> terminals{root};
    // Runs parallel to `terminals`; index 0 is the root in both.
    std::vector<TPoint2D> points;
    TPoint2D apex;
    (void)FindAdjInfo(*root->Data(), *root->ChildNodes().First().Data(), apex);
    points.push_back(apex);
    for (TNode* node : nodes) {
        if (node == root || !node->IsLeaf()) continue;
        (void)FindAdjInfo(*node->Data(), *node->Parent()->Data(), apex);
        terminals.push_back(node);
        points.push_back(apex);
    }
    std::size_t bestA = 0;
    std::size_t bestB = 0;
    double farthest = 0.0;
    for (std::size_t a = 0; a < points.size(); ++a)
        for (std::size_t b = a + 1; b < points.size(); ++b)
            if (points[a].DistanceTo(points[b]) > farthest) {
                farthest = points[a].DistanceTo(points[b]);
                bestA = a;
                bestB = b;
            }
    // Still equal when no pair lies apart, so there is no direction for a line.
    if (bestA == bestB) return line;
    // The walk up from each terminal to the root, each node's apex first, then the shared-side midpoints.
    auto walkUp = [this](TNode* from, THashMap<TNode*, int>* steps, const THashMap<TNode*, int>* known, TNode*& meeting) {
        TVPolyline2D walk;
        int step = 0;
        for (TNode* node = from; node != nullptr; node = node->Parent(), ++step) {
            if (known != nullptr && known->ContainsKey(node)) {
                meeting = node;
                break;
            }
            if (steps != nullptr) steps->Add(node, step);
            // The root has no side towards a parent, so it gets a step number but adds no point.
            if (node->Parent() == nullptr) continue;
            TPoint2D nodeApex;
            const TPoint2D midpoint = FindAdjInfo(*node->Data(), *node->Parent()->Data(), nodeApex);
            if (walk.IsEmpty()) walk.Add(nodeApex);
            walk.Add(midpoint);
        }
        return walk;
    };
    THashMap<TNode*, int> steps;
    TNode* meeting = nullptr;
    *line = walkUp(terminals[bestB], &steps, nullptr, meeting);
    // With the root as the other terminal, the first walk already spans the whole path and lacks
    // just the final corner.
    if (bestA == 0) {
        TPoint2D rootApex;
        (void)FindAdjInfo(*root->Data(), *root->ChildNodes().First().Data(), rootApex);
        line->Add(rootApex);
        return line;
    }
    TVPolyline2D second = walkUp(terminals[bestA], nullptr, &steps, meeting);
    // The first walk went on to the root, beyond the node where the paths join. A meeting node at
    // step 2 keeps 3 points: the apex and the midpoints leaving steps 0 and 1.
    const int keep = meeting != nullptr ? steps[meeting] + 1 : line->Count();
    while (line->Count() > keep) line->Delete(line->Count() - 1);
    // The second walk stops at the side entering the meeting node; reversed, it leads from there
    // out to its own apex.
    second.Reverse();
    line->AddRange(second.Items());
    return line;
}

}  // namespace vornalgo
