#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/TopoLinks.h"
#include "vornalgo/algorithms/clipping/Paths.h"

namespace vornalgo {

namespace {

// Grid areas (square grid units) within this of zero count as zero.
constexpr double kAreaTol = 1e-8;

std::unique_ptr<TMChainExtend> PieceCopy(const TMChainExtend& piece) {
    return std::make_unique<TMChainExtend>(piece, piece.FOriInf, piece.FParent);
}

// The walked pieces share their junction points: the face polyline holds each once.
void AppendPiece(TVPolyline2D& face, const TMChainExtend& piece) {
    if (!face.IsEmpty()) face.Delete(face.Count() - 1);
    face.AddRange(piece);
}

// The signed area of the face's grid polygon, positive counter-clockwise; `path` is room to work in.
double GridArea(const TVPolyline2D& face, TPath& path) {
    path.clear();
    path.reserve(static_cast<std::size_t>(face.Count()));
    for (const TPoint2D& point : face) path.push_back(TransToInt(point));
    return Area(path);
}

double GridArea(const TVPolyline2D& face) {
    TPath path;
    return GridArea(face, path);
}

// Below this magnitude a coordinate reaches its grid value (TransToInt: rounded to five decimals, then the
// ceiling of its thousandfold) by a move of less than kGridShift in drawing units, rounding errors included.
constexpr double kNearRange = 1e9;
constexpr double kGridShift = 0.0012;

}  // namespace

bool GridAreaAbove(const TVPoint2DList& ring, double tolerance) {
    const int count = ring.Count();
    if (count >= 3) {
        // Twice the signed area of the ring itself, relative to its first point, with what bounds its change on
        // the way to the grid: moving every point by at most s in each coordinate changes twice the area by at
        // most 2 s (the ring's length in L1) + 2 n s^2, and the sum's own rounding is below (n + 4) eps times
        // the sum of the products' magnitudes (the bound below takes twice that).
        const TPoint2D origin = ring[0];
        const TPoint2D* points = ring.Items().data();
        double beforeX = points[count - 1].X - origin.X;
        double beforeY = points[count - 1].Y - origin.Y;
        double twice = 0.0;
        double magnitude = 0.0;
        double travel = 0.0;
        double reach = 0.0;
        for (int i = 0; i < count; ++i) {
            const TPoint2D& point = points[i];
            reach = std::max(reach, std::max(std::fabs(point.X), std::fabs(point.Y)));
            const double x = point.X - origin.X;
            const double y = point.Y - origin.Y;
            const double left = beforeX * y;
            const double right = x * beforeY;
            twice += left - right;
            magnitude += std::fabs(left) + std::fabs(right);
            travel += std::fabs(x - beforeX) + std::fabs(y - beforeY);
            beforeX = x;
            beforeY = y;
        }
        if (reach < kNearRange) {
            const double bound = (2.0 * kGridShift * travel + 2.0 * count * kGridShift * kGridShift +
                                  2.0 * (count + 4) * std::numeric_limits<double>::epsilon() * magnitude) *
                                     1.01 +
                                 1e-300;
            // In square grid units: a drawing unit is kGridPerUnit grid units each way.
            constexpr double kGridSquare = 1e6;
            const double slack = std::fabs(tolerance) * 0.01 + 1e-300;
            if ((twice - bound) / 2.0 * kGridSquare > tolerance + slack) return true;
            if ((twice + bound) / 2.0 * kGridSquare < tolerance - slack) return false;
        }
    }
    // Too close to call, or too far out for the bound: the exact area of the grid polygon.
    TPath path;
    path.reserve(static_cast<std::size_t>(count));
    for (const TPoint2D& point : ring) path.push_back(TransToInt(point));
    return Area(path) > tolerance;
}

namespace {

std::unique_ptr<TFace> StartFace(const TMChainExtend& start) {
    auto face = std::make_unique<TFace>();
    face->FPolyline.AddRange(start);
    face->FPieces.Add(PieceCopy(start));
    face->FPath.Add(TransToInt(start.First()));
    return face;
}

// Whether a copy equal to `start` (a curve drawn twice or more), leaving the same node, has been walked. The
// walks pass over such copies at their far nodes, so a bundle of copies bounds its faces like one piece: one
// copy each way takes part in them and the others bound nothing. A walk started on one of the others would pass
// over its twin at the far node and run on into a face not yet walked, taking it over from its own walk.
bool TwinWalked(const TNodeEdges& node, const TMChainExtend& start) {
    if (!start.FIsOverLap) return false;
    for (const TMChainExtend* other : node)
        if (other != &start && !other->FIsAvailable && other->EqualsTo(start)) return true;
    return false;
}

// Whether a copy equal to `start`, leaving the same node, is in `bounding`: copies that went round a bounded
// face in a walk the outer walk discarded, or along a curve drawn twice that a kept contour walked there and
// back. A bundle of copies bounds its faces like one piece: the copies those walks left over bound nothing, and
// a walk begun on one of them U-turns through what the others have walked and can close as a contour of its
// own deep inside the network, or walks the doubled curve a second time.
bool TwinBoundsAFace(const TNodeEdges& node, const TMChainExtend& start,
                     const std::unordered_set<const TMChainExtend*>& bounding) {
    if (!start.FIsOverLap || bounding.empty()) return false;
    for (const TMChainExtend* other : node)
        if (other != &start && !other->FIsAvailable && other->EqualsTo(start) && bounding.contains(other)) return true;
    return false;
}

// Whether the closed walk `face` goes along each of its grid steps as often one way as the other: a curve, or a
// tree of curves, drawn twice and walked round, wherever the walk began. It encloses nothing, whatever the
// self-touch test says of its middle nodes. A line there and back is the simplest such walk.
bool EveryStepWalkedBack(const TVPolyline2D& face) {
    if (face.Count() < 3 || !SameGridPoint(face.First(), face.Last())) return false;
    struct TStep {
        TIntPoint low;
        TIntPoint high;
        int way;
    };
    const auto before = [](const TIntPoint& a, const TIntPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    std::vector<TStep> steps;
    steps.reserve(static_cast<std::size_t>(face.Count()));
    TIntPoint from = TransToInt(face.First());
    for (int i = 1; i < face.Count(); ++i) {
        const TIntPoint to = TransToInt(face[i]);
        if (to == from) continue;
        steps.push_back(before(from, to) ? TStep{from, to, 1} : TStep{to, from, -1});
        from = to;
    }
    if (steps.empty()) return false;
    std::sort(steps.begin(), steps.end(), [&before](const TStep& a, const TStep& b) {
        return a.low != b.low ? before(a.low, b.low) : before(a.high, b.high);
    });
    int balance = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        balance += steps[i].way;
        const bool runEnds = i + 1 == steps.size() || steps[i + 1].low != steps[i].low || steps[i + 1].high != steps[i].high;
        if (!runEnds) continue;
        if (balance != 0) return false;
    }
    return true;
}

// Whether the curves drawn twice that the walk has just gone round from `node` (leaving it by `start`) go on
// from there drawn twice along a curve not walked yet: the walk began in their middle. A curve counts as walked
// when any copy of it has left the node, whichever copy the walk came back on.
bool DoubledCurveGoesOn(const TNodeEdges& node, const TMChainExtend& start) {
    const auto walked = [&node](const TMChainExtend& curve) {
        for (const TMChainExtend* copy : node)
            if (!copy->FIsAvailable && copy->EqualsTo(curve)) return true;
        return false;
    };
    for (const TMChainExtend* other : node)
        if (other->FIsAvailable && other->FReverseChain->FIsAvailable && other->FIsOverLap && !other->EqualsTo(start) &&
            !walked(*other))
            return true;
    return false;
}

// The half-edge to leave by in place of half-edge `next` of `node`. A walk that began on a curve drawn twice
// and would come back along its first piece's own reverse takes an available copy of that reverse instead: it
// then closes at its start like the walk that takes the copy first, where going back along its own piece
// would count as a revisit and lead it on along the other copy into the network's inside.
int OtherCopyOfReturn(const TNodeEdges& node, int next, const TMChainExtend& start) {
    const TMChainExtend& chosen = node[next];
    if (&chosen != start.FReverseChain || !chosen.FIsOverLap) return next;
    for (int k = 0; k < node.Count(); ++k)
        if (k != next && node[k].FIsAvailable && node[k].EqualsTo(chosen)) return k;
    return next;
}

// A face of `pieces` (borrowed half-edges of the graph, walked in this order and closed), typed `type`.
std::unique_ptr<TFace> BorrowingFace(const TVPolyline2D& polyline, const TIntPointList& path,
                                     std::span<TMChainExtend* const> pieces, TPolygonType type) {
    auto face = std::make_unique<TFace>();
    face->FPolyline = polyline;
    face->FPath = path;
    // The face borrows the walked half-edges (each is walked once, so no two faces share one) in place of a
    // piece object of its own for each.
    face->FPieces.SetOwnsObjects(false);
    face->FPieces.SetCapacity(static_cast<int>(pieces.size()));
    for (TMChainExtend* piece : pieces) face->FPieces.Add(*piece);
    face->FPieces.FFlag = type;
    return face;
}

// An unwalked copy equal to half-edge `piece` in its node, marked walked, in place of `piece`; `piece` itself when
// there is none. A walk never starts on that copy or goes along it, as its twin is walked.
TMChainExtend* TakeOtherCopy(TMChainExtend& piece) {
    for (TMChainExtend* copy : *piece.FNode) {
        if (copy == &piece || !copy->FIsAvailable || !copy->EqualsTo(piece)) continue;
        copy->FIsAvailable = false;
        return copy;
    }
    return &piece;
}

// Appends to `faces`, as ptDangling, the curves drawn twice that the discarded closed walk `walked` goes along
// both ways: it leaves a node along one copy and comes back along the other. Drawn once, those curves are a
// dangling tree hanging from the outside of a network, or bridges joining two of its faces, or a face and a
// ring; drawn twice, their copies form loops and are walked only by the walk round the outside, which bounds
// nothing and is dropped. Each face goes along each of its steps once each way, in walk order, and leaves out
// what the walk goes round on its way out and back (a face or ring at the far end of a bridge).
void AddDoubledExcursions(const std::vector<TMChainExtend*>& walked, TFaces& faces) {
    const std::size_t count = walked.size();
    // Most walks round an outside go along no curve drawn twice.
    if (std::none_of(walked.begin(), walked.end(), [](const TMChainExtend* piece) { return piece->FIsOverLap; }))
        return;
    // A piece bounds the outside when the walk does not also come back along a copy of it: the walk goes round
    // networks of doubled curves on one copy of each, and what hangs from them there and back.
    struct TEnds {
        TIntPoint from;
        TIntPoint to;
        std::size_t index;
    };
    const auto before = [](const TIntPoint& a, const TIntPoint& b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; };
    const auto endsBefore = [&before](const TEnds& a, const TEnds& b) {
        return a.from != b.from ? before(a.from, b.from) : before(a.to, b.to);
    };
    std::vector<TEnds> ends;
    ends.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        ends.push_back({walked[k]->FNode->FKey, walked[k]->FReverseChain->FNode->FKey, k});
    std::sort(ends.begin(), ends.end(), endsBefore);
    const auto walkedBack = [&](std::size_t k) {
        const TMChainExtend& back = *walked[k]->FReverseChain;
        const TEnds key{back.FNode->FKey, back.FReverseChain->FNode->FKey, 0};
        for (auto it = std::lower_bound(ends.begin(), ends.end(), key, endsBefore);
             it != ends.end() && it->from == key.from && it->to == key.to; ++it)
            if (walked[it->index]->EqualsTo(back)) return true;
        return false;
    };
    std::size_t first = 0;
    while (first < count && walkedBack(first)) ++first;
    // A walk that comes back along every piece is kept or dropped whole.
    if (first == count) return;
    std::vector<TMChainExtend*> order;
    order.reserve(count);
    for (std::size_t k = 0; k < count; ++k) order.push_back(walked[(first + k) % count]);
    // The pieces gone both ways nest like brackets: a copy the walk goes out along opens one, the other copy
    // coming back closes it. Pieces gone one way only lie between the two copies of a curve that joins what
    // they bound: the walk goes round that and is back at the node where it left the doubled curves before it
    // closes the bracket open there, so the face leaves that stretch out. A bracket opened where the face
    // being gathered stands carries it on; one opened anywhere else starts a face of its own.
    struct TGathered {
        std::vector<TMChainExtend*> pieces;
        int open = 0;
    };
    // An open bracket: the copy that opened it, its place in the walk and the size of its face just after it.
    struct TBracket {
        const TMChainExtend* opener;
        std::size_t at;
        std::size_t gathered;
    };
    std::vector<TGathered> gathering;
    std::vector<TBracket> brackets;
    TVPolyline2D polyline;
    TIntPointList path;
    for (std::size_t k = 0; k < count; ++k) {
        TMChainExtend* piece = order[k];
        if (!brackets.empty() && piece->EqualsTo(*brackets.back().opener->FReverseChain)) {
            const TBracket bracket = brackets.back();
            brackets.pop_back();
            TGathered& face = gathering.back();
            // Back round what a doubled curve joins, the walk takes whichever copy of the way back comes first;
            // back along the reverse of the copy it went out on, it would leave the other copy, and the entity
            // drawn there, in no part. At a dead end it turns back along the other copy already.
            const bool leftOut = k - bracket.at - 1 != face.pieces.size() - bracket.gathered;
            if (leftOut && piece == bracket.opener->FReverseChain) piece = TakeOtherCopy(*piece);
            face.pieces.push_back(piece);
            if (--face.open > 0) continue;
            polyline.Clear();
            path.Clear();
            // Each gathered piece starts where the one before it ends, as the walk round the left-out stretches
            // comes back to the node it left; checked all the same, a face with a gap would be no curve drawn.
            bool joined = true;
            const TNodeEdges* reached = face.pieces.front()->FNode;
            for (const TMChainExtend* gathered : face.pieces) {
                joined = joined && gathered->FNode == reached;
                reached = gathered->FReverseChain->FNode;
                AppendPiece(polyline, *gathered);
                path.Add(gathered->FNode->FKey);
            }
            path.Add(piece->FReverseChain->FNode->FKey);
            if (joined && EveryStepWalkedBack(polyline))
                faces.Add(BorrowingFace(polyline, path, face.pieces, ptDangling));
            gathering.pop_back();
        } else if (piece->FIsOverLap && walkedBack((first + k) % count)) {
            if (gathering.empty() || gathering.back().pieces.back()->FReverseChain->FNode != piece->FNode)
                gathering.emplace_back();
            gathering.back().pieces.push_back(piece);
            ++gathering.back().open;
            brackets.push_back({piece, k, gathering.back().pieces.size()});
        }
    }
}

}  // namespace

void TTopoLinks::GetPolygons(TFaces& faces) {
    const TIntPointList keys = SortDicIntPoint(false);
    // A walk is traced in these and copied into a face only when the face is kept: about half of all walks
    // go round the outside of a network.
    TVPolyline2D polyline;
    TIntPointList path;
    std::vector<TMChainExtend*> walked;
    for (const TIntPoint& key : keys) {
        TNodeEdges& startNode = (*this)[key];
        if (!startNode.FIsAvailable) continue;
        for (TMChainExtend* start : startNode) {
            if (!start->FIsAvailable) continue;
            start->FIsAvailable = false;
            if (TwinWalked(startNode, *start)) continue;
            polyline.Clear();
            polyline.AddRange(*start);
            path.Clear();
            path.Add(key);
            walked.clear();
            walked.push_back(start);
            TMChainExtend* current = start->FReverseChain;
            while (true) {
                // A half-edge lies in the node of its first grid point, its reverse in that of its last.
                TNodeEdges& node = *current->FNode;
                path.Add(node.FKey);
                const int next = node.GetPreChains(*current, false, true);
                if (next < 0) break;
                TMChainExtend& nextChain = node[next];
                nextChain.FIsAvailable = false;
                AppendPiece(polyline, nextChain);
                walked.push_back(&nextChain);
                // Back at its start having only gone round curves drawn twice, from a node in their middle: the
                // walk goes on along the rest of them, so that they are one face, as when it begins at an end.
                if (nextChain.FReverseChain->FNode->FKey == path.First() &&
                    !(DoubledCurveGoesOn(startNode, *start) && EveryStepWalkedBack(polyline))) {
                    path.Add(path.First());
                    break;
                }
                current = nextChain.FReverseChain;
            }
            // Clockwise walks trace the outside of a network; walks of no area run along a line (an edge
            // shared by two entities walked on its second copy) and bound nothing. One that goes along each
            // of its steps as often one way as the other is a line, chain or tree drawn twice on its own: the
            // host's curves, kept as the open feature they are when drawn once.
            TPolygonType type = ptNormal;
            if (!GridAreaAbove(polyline, kAreaTol)) {
                if (!EveryStepWalkedBack(polyline)) {
                    if (path.Count() > 1 && path.Last() == path.First()) AddDoubledExcursions(walked, faces);
                    continue;
                }
                type = ptDangling;
            }
            faces.Add(BorrowingFace(polyline, path, walked, type));
        }
    }
}

void TTopoLinks::GetOutPolygons(TFaces& faces) {
    const int facesBefore = faces.Count();
    const TIntPointList keys = SortDicIntPoint(false);
    // Copies of repeated curves walked by discarded walks or kept there and back, and those of the current walk.
    std::unordered_set<const TMChainExtend*> bounding;
    std::vector<const TMChainExtend*> walkedCopies;
    for (const TIntPoint& key : keys) {
        TNodeEdges& startNode = (*this)[key];
        if (!startNode.FIsAvailable) continue;
        for (TMChainExtend* start : startNode) {
            if (!start->FIsAvailable || !start->FReverseChain->FIsAvailable) continue;
            start->FIsAvailable = false;
            if (TwinBoundsAFace(startNode, *start, bounding)) continue;
            walkedCopies.clear();
            if (start->FIsOverLap) walkedCopies.push_back(start);
            std::unique_ptr<TFace> face = StartFace(*start);
            TMChainExtends walked(false);
            std::unordered_set<const TMChainExtend*> inWalked{start};
            walked.Add(*start);
            TPolygonType type = start->FIsOverLap ? ptRepeat : ptNormal;
            int revisits = 0;
            int bridgeRevisits = 0;
            int bridgesPassed = 0;
            TMChainExtend* current = start->FReverseChain;
            while (true) {
                const TIntPoint at = TransToInt(current->First());
                if (current->FIsBridge) ++bridgesPassed;
                face->FPath.Add(at);
                TNodeEdges& node = (*this)[at];
                // A dead end turns back along the arriving piece.
                const int next = node.GetNextChains(*current, true);
                if (next < 0) break;
                TMChainExtend& nextChain = node[OtherCopyOfReturn(node, next, *start)];
                if (&nextChain == current || &nextChain == start->FReverseChain) {
                    ++revisits;
                    if (nextChain.FIsBridge) ++bridgeRevisits;
                }
                nextChain.FIsAvailable = false;
                if (nextChain.FIsOverLap) walkedCopies.push_back(&nextChain);
                AppendPiece(face->FPolyline, nextChain);
                if (!inWalked.contains(&nextChain) && !inWalked.contains(nextChain.FReverseChain)) {
                    inWalked.insert(&nextChain);
                    walked.Add(nextChain);
                    face->FPieces.Add(PieceCopy(nextChain));
                    if (type == ptNormal && nextChain.FIsOverLap) type = ptRepeat;
                }
                // Back at its start having only gone round curves drawn twice, from a node in their middle: the
                // walk has bounded nothing yet and goes on along the rest of them, so that they are one contour,
                // as when the walk begins at an end.
                if (TransToInt(nextChain.Last()) == face->FPath.First() && revisits == 0 &&
                    !(DoubledCurveGoesOn(startNode, *start) && EveryStepWalkedBack(face->FPolyline))) {
                    face->FPath.Add(face->FPath.First());
                    break;
                }
                current = nextChain.FReverseChain;
            }

            // Where the contour touches itself its pieces meet four or more at one node.
            const std::unique_ptr<TTopoLinks> own = CreateTopoLink(walked);
            for (const auto& [point, node] : *own)
                if (node->Count() > 3) face->FSelfTouch.Add(TransToTVPoint(point));
            const bool touching = !face->FSelfTouch.IsEmpty();

            // Back at its start means back on the start's grid point, as the walk itself tests: where copies of
            // a line drawn twice are cut, the cut points of the two copies can differ in the last bit, and an
            // exact test would take a closed cell for an open walk and keep it as a contour of no area.
            const bool invalid = !touching && (revisits != bridgeRevisits ||
                                               !SameGridPoint(face->FPolyline.Last(), face->FPolyline.First()));
            double area = 0.0;
            if (invalid) {
                if (type != ptRepeat) type = ptCommon;
            } else {
                area = GridArea(face->FPolyline);
                if (touching)
                    type = ptIntersectSelf;
                else if ((revisits == 1 && bridgeRevisits == 1) || bridgesPassed > 0)
                    type = ptBridge;
                else
                    type = ptNormal;
            }
            // A doubled line, chain or tree walked round; such a walk has no grid area.
            const bool thereAndBack = std::fabs(area) <= kAreaTol && EveryStepWalkedBack(face->FPolyline);
            if (thereAndBack) {
                if (faces.Count() == facesBefore)
                    type = ptDangling;
                else if (type != ptRepeat)
                    type = ptCommon;
            }
            // A counter-clockwise contour bounds a face walked from inside: not an outer contour.
            if (area > kAreaTol) {
                bounding.insert(walkedCopies.begin(), walkedCopies.end());
                continue;
            }
            if (type != ptIntersectSelf) face->FSelfTouch.Clear();
            if (thereAndBack) bounding.insert(walkedCopies.begin(), walkedCopies.end());
            face->FPieces.FFlag = type;
            // The inner sides of a kept contour stay open: a later walk from a piece inside the network (a
            // diagonal) goes round the bounded face it lies on and is discarded. Closed to it, the walk would
            // turn back at the contour and keep a back-and-forth face along that piece.
            faces.Add(std::move(face));
        }
    }
}

}  // namespace vornalgo
