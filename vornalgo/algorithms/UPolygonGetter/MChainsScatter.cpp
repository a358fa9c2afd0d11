#include "vornalgo/algorithms/UPolygonGetter/MChainsScatter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/CompareTool.h"
#include "vornalgo/algorithms/UPolygonGetter/OutlineBoxes.h"

namespace vornalgo {

using UPolygonGetter::ntLineCutNode;

namespace {

// Polylines whose boxes come this close are intersected.
constexpr double kPolylineReach = 0.001;
constexpr double kPolylineSearchTol = 1e-6;
// The box of each polyline grown by kPolylineReach, by position (a polyline's ID is its position).
std::vector<TVRect2D> ReachBoxes(const TVPolyline2DExtends& polylines) {
    std::vector<TVRect2D> boxes;
    boxes.reserve(static_cast<std::size_t>(polylines.Count()));
    for (const TVPolyline2DExtend* polyline : polylines) boxes.push_back(polyline->BoundBox().Inflate(kPolylineReach));
    return boxes;
}

std::unique_ptr<TRTree<int>> TreeOfBoxes(const std::vector<TVRect2D>& boxes) {
    auto tree = std::make_unique<TRTree<int>>(8);
    for (std::size_t i = 0; i < boxes.size(); ++i) tree->Insert(static_cast<int>(i), boxes[i]);
    return tree;
}

// A cut point this close to the point before it takes that point's place.
constexpr double kSamePoint = 1e-4;

void AppendPoint(TMChainExtend& piece, const TPoint2D& point) {
    if (piece.IsEmpty()) {
        piece.Add(point);
        return;
    }
    if (!point.Equals(piece.Last(), kSamePoint)) {
        piece.Add(point);
        return;
    }
    if (piece.Count() > 1) {
        piece.Delete(piece.Count() - 1);
        piece.Add(point);
    }
}

std::unique_ptr<TMChainExtend> NewCutPiece(const TMChainExtend& source, int capacity) {
    auto piece = std::make_unique<TMChainExtend>();
    piece->FOriInf = source.FOriInf;
    piece->FParent = &source;
    piece->SetCapacity(capacity);
    return piece;
}

void Emit(std::unique_ptr<TMChainExtend> piece, TMChainExtends& cut) {
    piece->FIndex = cut.Count();
    cut.Add(std::move(piece));
}

// At most how many points the piece gets that holds `points` already and goes on after node `k` of segment
// `s`: one more for each node up to the next cut (or the last node). A room hint only: a cut met while the
// piece holds a single point does not end it.
int PointsUpToCut(const TChainEdges& edges, int s, int k, int points) {
    for (int t = s; t < edges.Count(); ++t) {
        const TCutNodes& nodes = edges[t].FCutNodes;
        // Every node of a segment but the last, which is the next segment's first; the piece's last segment
        // adds its last node too.
        const int last = t + 1 == edges.Count() ? nodes.Count() - 1 : nodes.Count() - 2;
        for (int m = t == s ? k + 1 : 0; m <= last; ++m) {
            ++points;
            if (nodes[m].FType == ntLineCutNode && points > 1) return points;
        }
    }
    return points;
}

// Appends to `cut` the pieces of `chain` between its cut nodes, sorting each segment's nodes by parameter.
void CutPiece(TMChainExtend& chain, TMChainExtends& cut) {
    if (chain.FChainEdges == nullptr) return;
    TChainEdges& edges = *chain.FChainEdges;
    for (int s = 0; s < edges.Count(); ++s) {
        TCutNodes& nodes = edges[s].FCutNodes;
        if (nodes.Count() > 2) nodes.Sort(TCompareTool::CompareByParam);
    }
    std::unique_ptr<TMChainExtend> piece = NewCutPiece(chain, PointsUpToCut(edges, 0, -1, 0));
    for (int s = 0; s < edges.Count(); ++s) {
        const TCutNodes& nodes = edges[s].FCutNodes;
        // A segment's last node is the next segment's first: only the piece's last segment adds it.
        for (int k = 0; k + 1 < nodes.Count(); ++k) {
            const TCutNode& node = nodes[k];
            AppendPoint(*piece, node.FPos);
            if (node.FType == ntLineCutNode && piece->Count() > 1) {
                Emit(std::move(piece), cut);
                piece = NewCutPiece(chain, PointsUpToCut(edges, s, k, 1));
                AppendPoint(*piece, node.FPos);
            }
        }
        if (s + 1 == edges.Count()) AppendPoint(*piece, nodes.Last().FPos);
    }
    if (piece->Count() >= 2) Emit(std::move(piece), cut);
}

// Whether cutting would give back `chain` as it stands: a single piece of the same points. So it is when every
// segment holds just its two ends, none of them moved by a cut and none inside the piece made a cut, and no
// two consecutive points lie close enough for one to take the other's place.
bool LeftWhole(const TMChainExtend& chain) {
    if (chain.FChainEdges == nullptr) return false;
    const TChainEdges& edges = *chain.FChainEdges;
    if (edges.IsEmpty() || edges.Count() != chain.Count() - 1) return false;
    for (int s = 0; s < edges.Count(); ++s) {
        const TCutNodes& nodes = edges[s].FCutNodes;
        if (nodes.Count() != 2 || (s > 0 && nodes[0].FType == ntLineCutNode)) return false;
        if (nodes[0].FPos != chain[s] || nodes[1].FPos != chain[s + 1]) return false;
        if (chain[s + 1].Equals(chain[s], kSamePoint)) return false;
    }
    return true;
}

// Cuts the pieces of one polyline, which are handed over, appending the results to `cut` in order. A piece that
// noding left whole goes on itself, without its segments, in place of a copy of its points: most pieces meet
// others only at their ends. `taken` is room to work in.
void CutPieces(std::unique_ptr<TMChainExtends> pieces, TMChainExtends& cut,
               std::vector<std::unique_ptr<TMChainExtend>>& taken) {
    // Taken out from the back, each in constant time.
    taken.resize(static_cast<std::size_t>(pieces->Count()));
    for (int i = pieces->Count() - 1; i >= 0; --i) taken[static_cast<std::size_t>(i)] = pieces->Extract(i);
    pieces.reset();
    for (std::unique_ptr<TMChainExtend>& piece : taken) {
        if (!LeftWhole(*piece)) {
            CutPiece(*piece, cut);
            piece.reset();
            continue;
        }
        // As CutPiece would have made it: fresh bounds and flags, and the piece it was cut from (itself).
        piece->FChainEdges.reset();
        piece->ResetBound();
        piece->FPositive = true;
        piece->FNext = nullptr;
        piece->FParent = piece.get();
        Emit(std::move(piece), cut);
    }
    taken.clear();
}

}  // namespace

namespace {

// The hits of the polylines' grown boxes, each polyline's in the order a search of their R-tree would list them.
// The searches run along a Z-curve through the boxes' centres, so that one search finds the nodes where the one
// before left them in the cache; they go to a packed copy of the boxes (TPackedBoxes), which finds the same
// hits at a fraction of the cost in a large drawing, and the hits are then put in the tree's order. Hits are
// kept up to kKeptHitsPerPolyline a polyline on average: in a drawing of many mutually overlapping boxes the
// rest are searched for at their turn, so that the memory stays linear.
struct TPolylineHits {
    // The hits of polyline i are hits[first[i]] .. hits[first[i] + count[i] - 1]; first[i] is -1 when they
    // were not kept.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> hits;
    // False when the budget ran out before every polyline's hits were kept.
    bool complete = true;
};

constexpr std::size_t kKeptHitsPerPolyline = 16;

// `boxes`: each polyline's box grown by kPolylineReach, under which the tree holds it.
// `order`: the polylines along the Z-curve (CentreOrder of `boxes`); `place`: their places in the R-tree's order.
TPolylineHits SearchAll(const std::vector<TVRect2D>& boxes, const std::vector<int>& order,
                        const std::vector<int>& place) {
    const int count = static_cast<int>(boxes.size());
    TPolylineHits result;
    result.first.assign(static_cast<std::size_t>(count), -1);
    result.count.assign(static_cast<std::size_t>(count), 0);
    const std::size_t budget = kKeptHitsPerPolyline * static_cast<std::size_t>(count);
    TPackedBoxes packed(boxes);
    std::vector<int> hits;
    for (const int i : order) {
        hits.clear();
        packed.Search(boxes[static_cast<std::size_t>(i)], kPolylineSearchTol, hits);
        if (result.hits.size() + hits.size() > budget) {
            result.complete = false;
            break;
        }
        std::sort(hits.begin(), hits.end(), [&place](int left, int right) {
            return place[static_cast<std::size_t>(left)] < place[static_cast<std::size_t>(right)];
        });
        result.first[static_cast<std::size_t>(i)] = static_cast<int>(result.hits.size());
        result.count[static_cast<std::size_t>(i)] = static_cast<int>(hits.size());
        result.hits.insert(result.hits.end(), hits.begin(), hits.end());
    }
    return result;
}

}  // namespace

TMChainsScatter::TMChainsScatter(TPointerPolyline2Ds& drawing) {
    TVPolyline2DExtends polylines;
    polylines.TransToLocalType(drawing);
    const std::vector<TVRect2D> boxes = ReachBoxes(polylines);
    std::unique_ptr<TRTree<int>> tree = TreeOfBoxes(boxes);
    const std::vector<int> order = CentreOrder(boxes);
    // The order in which the tree's searches list their hits.
    const std::vector<int> place = TreeOrder(*tree, polylines.Count(), [](int id) { return id; });
    TPolylineHits pairs = SearchAll(boxes, order, place);
    // Where the boxes meet too many others to keep all hits, nested outlines may be what makes them meet: hollow
    // polylines are then searched by their outlines (TOutlineBoxes), and the pairs taken in the order the
    // polylines' own tree lists them, as the cuts recorded on a segment, and so the cut pieces, depend on the
    // order in which pairs are met. A pair found only by the polylines' boxes has no two segments within reach
    // of each other, and intersecting it would record nothing.
    TOutlineBoxes outline(kPolylineReach);
    std::vector<int> outlineHits;
    if (!pairs.complete) {
        for (const TVPolyline2DExtend* polyline : polylines)
            outline.Add(*polyline->LinkValue, boxes[static_cast<std::size_t>(polyline->ID)]);
        if (outline.AnyRuns()) tree = outline.CreateRTree();
    }
    TList<int> searched;
    std::vector<std::unique_ptr<TMChainExtend>> taken;
    // Each pair once, the later polyline's pieces against the earlier's (their numbers are higher). Every pair
    // of a polyline is met by the time its own turn ends, so it is cut then, while its pieces are still in the
    // cache, and its uncut pieces and their segments go. The order and numbering of the cut pieces are those
    // of ScatterToChains over all pieces. The turns follow the polylines' own order, in which their records lie
    // in memory: taken neighbourhood by neighbourhood instead (in an order that keeps every segment's pairs in
    // turn order) they left fewer segments alive at a time, but cost as much at sheet(100) and a third more on
    // a sparse soup of 200,000 segments, whose polylines were then visited all over memory.
    FChains = std::make_unique<TMChainExtends>(true);
    for (TVPolyline2DExtend* polyline : polylines) {
        polyline->LinkValue->InsertSelfCrossPoint();
        const auto id = static_cast<std::size_t>(polyline->ID);
        const int* hits = nullptr;
        int hitCount = 0;
        if (outline.AnyRuns()) {
            const int self = polyline->ID;
            outlineHits.clear();
            outline.ForEachMet(*tree, self, kPolylineSearchTol, [self, &outlineHits](int other) {
                if (other > self) outlineHits.push_back(other);
            });
            std::sort(outlineHits.begin(), outlineHits.end(), [&place](int left, int right) {
                return place[static_cast<std::size_t>(left)] < place[static_cast<std::size_t>(right)];
            });
            hits = outlineHits.data();
            hitCount = static_cast<int>(outlineHits.size());
        } else if (pairs.first[id] >= 0) {
            hits = pairs.hits.data() + pairs.first[id];
            hitCount = pairs.count[id];
        } else {
            searched.Clear();
            tree->Search(boxes[id], searched, kPolylineSearchTol);
            hits = searched.IsEmpty() ? nullptr : &searched[0];
            hitCount = searched.Count();
        }
        for (int k = 0; k < hitCount; ++k)
            if (polyline->ID < hits[k]) polylines[hits[k]].LinkValue->InsertCrossPoints(*polyline->LinkValue);
        CutPieces(std::move(polyline->LinkValue), *FChains, taken);
    }
}

std::unique_ptr<TRTree<int>> TMChainsScatter::CreateRTree(const TVPolyline2DExtends& polylines) {
    return TreeOfBoxes(ReachBoxes(polylines));
}

std::unique_ptr<TMChainExtends> TMChainsScatter::ScatterToChains(TMChainExtends& chains) {
    auto cut = std::make_unique<TMChainExtends>(true);
    for (TMChainExtend* chain : chains) CutPiece(*chain, *cut);
    return cut;
}

}  // namespace vornalgo
