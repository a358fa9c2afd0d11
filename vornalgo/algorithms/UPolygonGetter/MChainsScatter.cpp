#include "vornalgo/algorithms/UPolygonGetter/MChainsScatter.h"

#include "vornalgo/algorithms/UPolygonGetter/CompareTool.h"

namespace vornalgo {

using UPolygonGetter::ntLineCutNode;

namespace {

// Polylines whose boxes come this close are intersected.
constexpr double kPolylineReach = 0.001;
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
    TChainEdges& edges = chain.FChainEdges;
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

}  // namespace

TMChainsScatter::TMChainsScatter(TPointerPolyline2Ds& drawing) {
    TVPolyline2DExtends polylines;
    polylines.TransToLocalType(drawing);
    {
        const std::unique_ptr<TRTree<int>> tree = CreateRTree(polylines);
        TList<int> hits;
        for (TVPolyline2DExtend* polyline : polylines) {
            polyline->LinkValue->InsertSelfCrossPoint();
            hits.Clear();
            tree->Search(polyline->BoundBox().Inflate(kPolylineReach), hits, 1e-6);
            // Each pair once, the later polyline's pieces against the earlier's (their numbers are higher).
            for (const int hit : hits)
                if (polyline->ID < hit) polylines[hit].LinkValue->InsertCrossPoints(*polyline->LinkValue);
        }
    }
    // The pieces of each polyline, with their segments, go as soon as they are cut, so that the uncut and the
    // cut pieces never all exist at once; the order and numbering are those of ScatterToChains over all pieces.
    FChains = std::make_unique<TMChainExtends>(true);
    for (TVPolyline2DExtend* polyline : polylines) {
        for (TMChainExtend* chain : *polyline->LinkValue) CutPiece(*chain, *FChains);
        polyline->LinkValue.reset();
    }
}

std::unique_ptr<TRTree<int>> TMChainsScatter::CreateRTree(const TVPolyline2DExtends& polylines) {
    auto tree = std::make_unique<TRTree<int>>(8);
    for (const TVPolyline2DExtend* polyline : polylines)
        tree->Insert(polyline->ID, polyline->BoundBox().Inflate(kPolylineReach));
    return tree;
}

std::unique_ptr<TMChainExtends> TMChainsScatter::ScatterToChains(TMChainExtends& chains) {
    auto cut = std::make_unique<TMChainExtends>(true);
    for (TMChainExtend* chain : chains) CutPiece(*chain, *cut);
    return cut;
}

}  // namespace vornalgo
