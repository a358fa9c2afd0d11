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

// The cut pieces in the order they are made; they are numbered once they are put in their final order.
using TCutPieces = std::vector<std::unique_ptr<TMChainExtend>>;

void Emit(std::unique_ptr<TMChainExtend> piece, TCutPieces& cut) { cut.push_back(std::move(piece)); }

// Moves `cut` to the end of `list`, numbering each piece by its place there.
void AppendNumbered(TCutPieces::iterator from, TCutPieces::iterator to, TMChainExtends& list) {
    for (auto at = from; at != to; ++at) {
        (*at)->FIndex = list.Count();
        list.Add(std::move(*at));
    }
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
void CutPiece(TMChainExtend& chain, TCutPieces& cut) {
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
void CutPieces(std::unique_ptr<TMChainExtends> pieces, TCutPieces& cut, TCutPieces& taken) {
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

// Noding a polyline's turn means: its pieces among themselves, then, in its hits' order, the pieces of each later
// polyline it meets against its own, then the cut. What a segment records, and so how its piece is cut, depends
// only on the order of the steps that reach its polyline; in a drawing whose polylines come in no spatial order
// (a shuffled sheet) taking the turns one after the other builds the segments of nearly every polyline long
// before its own turn frees them, and they outgrow the cache. The steps are therefore run neighbourhood by
// neighbourhood, along the Z-curve, each as soon as it is the next step of both its polylines: every polyline
// meets its steps in the same order as turn by turn, so the cut pieces are the same, and its segments live only
// while its neighbours are being noded. `pairs` must be complete.
void NodeByNeighbourhood(TVPolyline2DExtends& polylines, const TPolylineHits& pairs, const std::vector<int>& order,
                         TMChainExtends& chains) {
    const auto n = static_cast<std::size_t>(polylines.Count());
    // A step of polyline `first`: kOwn, kCut, or the number of the later polyline it meets.
    constexpr int kOwn = -1;
    constexpr int kCut = -2;
    struct TStep {
        int first;
        int second;
    };
    std::vector<TStep> steps;
    std::vector<int> queueStart(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const int polyline = static_cast<int>(i);
        steps.push_back({polyline, kOwn});
        const int* hits = pairs.hits.data() + pairs.first[i];
        for (int k = 0; k < pairs.count[i]; ++k) {
            if (polyline >= hits[k]) continue;
            steps.push_back({polyline, hits[k]});
            ++queueStart[static_cast<std::size_t>(hits[k]) + 1];
        }
        steps.push_back({polyline, kCut});
    }
    for (const TStep& step : steps) ++queueStart[static_cast<std::size_t>(step.first) + 1];
    for (std::size_t i = 0; i < n; ++i) queueStart[i + 1] += queueStart[i];
    // Each polyline's steps in turn order (the steps are numbered in that order).
    std::vector<int> queue(steps.size() + (steps.size() - 2 * n));
    std::vector<int> next(queueStart.begin(), queueStart.end() - 1);
    for (std::size_t e = 0; e < steps.size(); ++e) {
        queue[static_cast<std::size_t>(next[static_cast<std::size_t>(steps[e].first)]++)] = static_cast<int>(e);
        if (steps[e].second >= 0)
            queue[static_cast<std::size_t>(next[static_cast<std::size_t>(steps[e].second)]++)] = static_cast<int>(e);
    }
    next.assign(queueStart.begin(), queueStart.end() - 1);
    const auto front = [&](int polyline) {
        const auto at = static_cast<std::size_t>(polyline);
        return next[at] < queueStart[at + 1] ? queue[static_cast<std::size_t>(next[at])] : -1;
    };

    TCutPieces cut;
    TCutPieces taken;
    std::vector<std::size_t> cutFrom(n + 1, 0);
    std::vector<std::size_t> cutTo(n, 0);
    const auto run = [&](const TStep& step) {
        TVPolyline2DExtend& own = polylines[step.first];
        ++next[static_cast<std::size_t>(step.first)];
        if (step.second == kOwn) {
            own.LinkValue->InsertSelfCrossPoint();
        } else if (step.second == kCut) {
            cutFrom[static_cast<std::size_t>(step.first)] = cut.size();
            CutPieces(std::move(own.LinkValue), cut, taken);
            cutTo[static_cast<std::size_t>(step.first)] = cut.size();
        } else {
            ++next[static_cast<std::size_t>(step.second)];
            polylines[step.second].LinkValue->InsertCrossPoints(*own.LinkValue);
        }
    };
    // A polyline with the step it is to be brought up to (-1: all of its steps). Its next step, when it meets
    // another polyline whose next step is an earlier one, waits for that polyline to be brought up to it; the
    // steps waited for come ever earlier in turn order, so the waiting ends.
    std::vector<std::pair<int, int>> waiting;
    for (const int root : order) {
        waiting.emplace_back(root, -1);
        while (!waiting.empty()) {
            const auto [polyline, until] = waiting.back();
            const int e = front(polyline);
            if (e == until) {
                waiting.pop_back();
                continue;
            }
            const TStep& step = steps[static_cast<std::size_t>(e)];
            const int other = step.second < 0 ? -1 : (step.first == polyline ? step.second : step.first);
            if (other >= 0 && front(other) != e) {
                waiting.emplace_back(other, e);
                continue;
            }
            run(step);
        }
    }
    chains.SetCapacity(static_cast<int>(cut.size()));
    for (std::size_t i = 0; i < n; ++i)
        AppendNumbered(cut.begin() + static_cast<std::ptrdiff_t>(cutFrom[i]),
                       cut.begin() + static_cast<std::ptrdiff_t>(cutTo[i]), chains);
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
    FChains = std::make_unique<TMChainExtends>(true);
    if (pairs.complete) {
        tree.reset();
        NodeByNeighbourhood(polylines, pairs, order, *FChains);
        return;
    }
    // Where the boxes meet too many others to keep all hits, nested outlines may be what makes them meet: hollow
    // polylines are then searched by their outlines (TOutlineBoxes), and the pairs taken in the order the
    // polylines' own tree lists them, as the cuts recorded on a segment, and so the cut pieces, depend on the
    // order in which pairs are met. A pair found only by the polylines' boxes has no two segments within reach
    // of each other, and intersecting it would record nothing.
    TOutlineBoxes outline(kPolylineReach);
    std::vector<int> outlineHits;
    for (const TVPolyline2DExtend* polyline : polylines)
        outline.Add(*polyline->LinkValue, boxes[static_cast<std::size_t>(polyline->ID)]);
    if (outline.AnyRuns()) tree = outline.CreateRTree();
    TList<int> searched;
    TCutPieces cut;
    TCutPieces taken;
    // Turn by turn: each pair once, the later polyline's pieces against the earlier's (their numbers are
    // higher). Every pair of a polyline is met by the time its own turn ends, so it is cut then.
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
        CutPieces(std::move(polyline->LinkValue), cut, taken);
        AppendNumbered(cut.begin(), cut.end(), *FChains);
        cut.clear();
    }
}

std::unique_ptr<TRTree<int>> TMChainsScatter::CreateRTree(const TVPolyline2DExtends& polylines) {
    return TreeOfBoxes(ReachBoxes(polylines));
}

std::unique_ptr<TMChainExtends> TMChainsScatter::ScatterToChains(TMChainExtends& chains) {
    TCutPieces pieces;
    for (TMChainExtend* chain : chains) CutPiece(*chain, pieces);
    auto cut = std::make_unique<TMChainExtends>(true);
    cut->SetCapacity(static_cast<int>(pieces.size()));
    AppendNumbered(pieces.begin(), pieces.end(), *cut);
    return cut;
}

}  // namespace vornalgo
