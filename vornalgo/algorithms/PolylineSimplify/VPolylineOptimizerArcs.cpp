#include <cmath>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/PolylineSimplify/BlockBoxes.h"
#include "vornalgo/algorithms/PolylineSimplify/VPolylineOptimizer.h"
#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

using polyline_simplify::TBlockBoxes;
using TVertexNode = TVPolylineOptimizer::TVertexNode;

// Points, bulges, distances and sweeps that differ by no more than this are equal.
constexpr double kTolerance = 1e-6;

// The segment leaving `node` is an arc: there is a next vertex, apart from this one, and a bulge.
bool StartsArc(const TVertexNode& node) {
    const TVertexNode* next = node.Next();
    return next != nullptr && CompareValue(node.Data().Bulge, 0.0, kTolerance) != 0 &&
           !node.Data().Pt.Equals(next->Data().Pt, kTolerance);
}

bool IsPointArc(const TVArc2D& arc) { return arc.StartPoint.Equals(arc.EndPoint, kTolerance); }

// Frees the nodes strictly between s and e and drops their arcs.
void RemoveBetween(TVPolylineOptimizer::TVertexList& list, TVertexNode* s, const TVertexNode* e,
                   TVPolylineOptimizer::TArcCache& arcs) {
    for (TVertexNode* node = s->Next(); node != nullptr && node != e;) {
        TVertexNode* next = node->Next();
        (void)arcs.Extract(node);
        (void)list.Remove(node, true);
        node = next;
    }
}

}  // namespace

void TVPolylineOptimizer::Simplify(TLWPolyline& lwPolyline, double dist) {
    if (lwPolyline.Count() <= 2) return;
    TVertexList list;
    TArcCache arcs;
    InitLinkedList(list, lwPolyline);
    DP(list, list.Head(), list.Tail(), dist, arcs);
    MergeArcs(list, arcs);
    AssignResult(list, lwPolyline);
}

void TVPolylineOptimizer::InitLinkedList(TVertexList& list, const TLWPolyline& lwPolyline) {
    for (const TLWPoint2D& vertex : lwPolyline) {
        TVertexNode* last = list.Tail();
        if (last != nullptr && vertex.Pt.Equals(last->Data().Pt, kTolerance) &&
            CompareValue(last->Data().Bulge, 0.0, kTolerance) == 0)
            last->Data().Bulge = vertex.Bulge;
        else
            list.AddToTail(vertex);
    }
}

// Where a node's segment lies among the segments of the chain DP started on: inserted nodes (on a split arc)
// belong to the segment their arc was cut from.
struct TSegmentPlace {
    int Index = 0;
    bool Inserted = false;
};

// Spans up to this many segments are searched without their blocks' boxes.
constexpr int kScanLength = 64;
constexpr double kShortChord = 1e-4;

// A span whose every segment lies within tol of the chord from s to e becomes that chord. Otherwise it is cut
// at the point that strays farthest: a vertex, or a new vertex on an arc, which splits the arc into two of the
// same circle. The two halves are reduced in turn, left first. The first segment that strays farther than
// every one before it (by more than 1e-6) decides; blocks of the chain's segments whose box cannot hold such a
// point are passed over. A block keeps its box while DP runs: an arc is only ever split into arcs inside it,
// and the nodes of a span are changed or freed only while that span or one within it is reduced.
void TVPolylineOptimizer::DP(TVertexList& list, TVertexNode* s, TVertexNode* e, double tol, TArcCache& arcs) {
    std::vector<TVertexNode*> chain;
    THashMap<const TVertexNode*, TSegmentPlace> places;
    std::vector<TBlockBoxes::TBox> boxes;
    for (TVertexNode* node = s; node != nullptr; node = node->Next()) {
        places.Add(node, {static_cast<int>(chain.size()), false});
        chain.push_back(node);
        if (node == e) break;
        TVRect2D box;
        if (StartsArc(*node)) {
            TVArc2D arc;
            GetArc(*node, arcs, arc);
            box = arc.BoundBox();
        } else {
            const TPoint2D next = node->Next() != nullptr ? node->Next()->Data().Pt : node->Data().Pt;
            box = TVRect2D(next, next);
        }
        boxes.push_back({box.Left, box.Bottom, box.Right, box.Top});
    }
    const TBlockBoxes blocks(std::move(boxes));
    const auto placeOf = [&](const TVertexNode* node) {
        const TSegmentPlace* place = places.Lookup(node);
        return place != nullptr ? *place : TSegmentPlace{};
    };

    std::vector<std::pair<TVertexNode*, TVertexNode*>> spans{{s, e}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        if (from == nullptr || from == to || from->Next() == to) continue;

        const TVLine2D chord(from->Data().Pt, to->Data().Pt);
        double best = 0.0;
        TVertexNode* farthest = nullptr;  // the node whose segment strays farthest
        bool onArc = false;
        TPoint2D farPoint;
        TSegmentPlace place = placeOf(from);
        // Segments before this one lie wholly inside the span.
        const int limit = placeOf(to).Index;
        // An arc measures its distance from a chord shorter than a point's tolerance from the chord's start,
        // which the boxes' bound does not cover.
        const bool longSpan = limit - place.Index > kScanLength && chord.Length() > kShortChord;
        const int levels = longSpan ? blocks.Levels() : 0;
        for (TVertexNode* node = from; node != to && node->Next() != nullptr;) {
            bool passed = false;
            for (int level = levels; level >= 1 && !place.Inserted && !passed; --level) {
                const int size = TBlockBoxes::BlockSize(level);
                if (place.Index % size != 0 || place.Index + size > limit) continue;
                if (blocks.MayExceed(level, place.Index, chord, best + kTolerance)) continue;
                place.Index += size;
                node = chain[static_cast<std::size_t>(place.Index)];
                passed = true;
            }
            if (passed) continue;
            double distance = 0.0;
            TPoint2D point;
            const bool arc = StartsArc(*node);
            if (arc) {
                TVArc2D segment;
                GetArc(*node, arcs, segment);
                point = segment.FarthestPt(chord, distance);
            } else {
                distance = chord.SegmentDistanceTo(node->Next()->Data().Pt);
            }
            if (CompareValue(distance, best, kTolerance) > 0) {
                best = distance;
                farthest = node;
                onArc = arc;
                farPoint = point;
            }
            node = node->Next();
            const std::size_t following = static_cast<std::size_t>(place.Index) + 1;
            if (following < chain.size() && node == chain[following])
                place = {place.Index + 1, false};
            else
                place.Inserted = true;
        }

        TVertexNode* cut = nullptr;
        if (farthest != nullptr && best >= tol) {
            if (!onArc) {
                cut = farthest->Next();
            } else {
                TVArc2D arc;
                GetArc(*farthest, arcs, arc);
                TVArc2D first;
                TVArc2D second;
                arc.SplitByParam(arc.CalcParamByPoint(farPoint), first, second);
                if (IsPointArc(first)) {
                    cut = farthest;
                } else if (IsPointArc(second)) {
                    cut = farthest->Next();
                } else {
                    farthest->Data().Bulge = first.Bulge();
                    (void)arcs.Extract(farthest);
                    cut = &list.InsertAfter(*farthest, TLWPoint2D(farPoint, second.Bulge()));
                    // A freed node's address may come back here.
                    places.AddOrSetValue(cut, {placeOf(farthest).Index, true});
                }
            }
        }
        // A far point on the span's own ends (possible only for a tol below about 1.5e-6) cuts nothing.
        if (cut == nullptr || cut == from || cut == to) {
            from->Data().Bulge = 0.0;
            (void)arcs.Extract(from);
            RemoveBetween(list, from, to, arcs);
            continue;
        }
        spans.emplace_back(cut, to);
        spans.emplace_back(from, cut);
    }
}

void TVPolylineOptimizer::GetArc(const TVertexNode& node, TArcCache& arcs, TVArc2D& arc) {
    if (const TVArc2D* cached = arcs.Lookup(&node)) {
        arc = *cached;
        return;
    }
    if (node.Next() == nullptr) throw EParamError("[Error] TVPolylineOptimizer.GetArc: 参数错误");
    arc = TVArc2D(node.Data().Pt, node.Next()->Data().Pt, node.Data().Bulge);
    arcs.Add(&node, arc);
}

void TVPolylineOptimizer::MergeArcs(TVertexList& list, TArcCache& arcs) {
    TVertexNode* node = list.Head();
    while (node != nullptr && node->Next() != nullptr && node->Next() != list.Tail()) {
        TVertexNode* next = node->Next();
        if (StartsArc(*node) && StartsArc(*next)) {
            TVArc2D arc;
            TVArc2D following;
            GetArc(*node, arcs, arc);
            GetArc(*next, arcs, following);
            if (arc.Center.Equals(following.Center, kTolerance) &&
                CompareValue(arc.Radius(), following.Radius(), kTolerance) == 0 &&
                arc.EndPoint.Equals(following.StartPoint, kTolerance) && arc.IsClockwise == following.IsClockwise &&
                fSmall(std::fabs(arc.AngleRange() + following.AngleRange()), kTwoPi, kTolerance)) {
                const TVArc2D merged(arc.Center, arc.StartPoint, following.EndPoint, arc.IsClockwise);
                // Ends that meet would read as a whole circle, which no bulge can hold.
                if (!IsPointArc(merged)) {
                    node->Data() = TLWPoint2D(merged.StartPoint, merged.Bulge());
                    arcs.AddOrSetValue(node, merged);
                    (void)arcs.Extract(next);
                    (void)list.Remove(next, true);
                    continue;
                }
            }
        }
        node = next;
    }
}

void TVPolylineOptimizer::AssignResult(const TVertexList& list, TLWPolyline& lwPolyline) {
    lwPolyline.Clear();
    for (const TVertexNode* node = list.Head(); node != nullptr; node = node->Next()) lwPolyline.Add(node->Data());
}

}  // namespace vornalgo
