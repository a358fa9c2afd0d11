/*
 * Decides whether a path of lines and arcs runs over a hole, and gathers the crossing points that
 * answer rests on. CheckCrossWithHoles narrows the holes by bounding box, picks a Cross variant or
 * a sampled polyline by the hole's class, and lets CheckCross drop the points at the path's start
 * before it judges what is left. Both Cross variants index the pieces of their first curve in a
 * TPieceIndex, so that exact intersections run just for pieces whose boxes meet. Points pass
 * through AddPoint, whose grid keys must be seeded from the caller's list before the first new
 * point.
 */
#include "vornalgo/algorithms/flyscanAlgo/CrossTool.h"

#include <vector>

#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyscanTool.h"
#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/Circle2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Line2D.h"

namespace vornalgo {

namespace {

constexpr double kGridStep = 1e-6;
constexpr double kTol = 1e-6;
const TGeTolerance kCrossTol{kTol, kTol};

[[noreturn]] void RefusePiece() { throw Exception("TCrossTool.Cross: a piece is neither a line nor an arc"); }

// The pieces of a composite of positive length, split into lines and arcs, with an R-tree of each kind over
// their positions. A piece of another class is refused.
struct TPieceIndex {
    // The pointers are borrowed from the composite, which must outlive the index. The trees store
    // positions in these two vectors, so a position from LineTree is valid in Lines only and one
    // from ArcTree in Arcs only.
    std::vector<const TGeLine2D*> Lines;
    std::vector<const TGeCircularArc2D*> Arcs;
    TRTree<int> LineTree{8};
    TRTree<int> ArcTree{8};

    explicit TPieceIndex(const TGeCompositeCurve2D& curve) {
        for (int i = 0; i < curve.GetCurveCount(); ++i) {
            const TGeCurve2D& piece = curve.GetCurve(i);
            if (const auto* line = dynamic_cast<const TGeLine2D*>(&piece)) {
                if (line->Length() <= 0.0) continue;
                // The size is read before the push, so it equals the position the line is about to
                // take: the first line gets 0, the second 1. Swapping the two statements would
                // shift each stored position by one.
                LineTree.Insert(static_cast<int>(Lines.size()), TVRect2D(line->GetBoundBox()));
                Lines.push_back(line);
            } else if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&piece)) {
                if (arc->Length() <= 0.0) continue;
                ArcTree.Insert(static_cast<int>(Arcs.size()), TVRect2D(arc->GetBoundBox()));
                Arcs.push_back(arc);
            } else {
                RefusePiece();
            }
        }
    }
};

// The keys of the points already listed, so that de-duplication also holds against them.
TCollection<TPointL2D> KeysOf(const TList<TPoint2D>& points) {
    TCollection<TPointL2D> keys;
    for (const TPoint2D& p : points) keys.Add(TPointL2D(p / kGridStep));
    return keys;
}

TVLine2D ValueLine(const TGeLine2D& line) { return {line.StartPoint(), line.EndPoint()}; }

// The arc by centre, ends and sense; unlike the form by bulge it also stands for a whole circle.
TVArc2D ValueArc(const TGeCircularArc2D& arc) {
    return {arc.GetCenter(), arc.StartPoint(), arc.EndPoint(), arc.GetSweepAngle() < 0.0};
}

// The points come in by reference, so they are read after the intersection call in the same
// argument list has filled them. A count of 0 adds nothing, and a count of 1 ignores p2, which may
// then hold an old value.
void AddCount(TCollection<TPointL2D>& keys, TList<TPoint2D>& points, int count, const TPoint2D& p1,
              const TPoint2D& p2) {
    if (count >= 1) TCrossTool::AddPoint(keys, points, p1);
    if (count >= 2) TCrossTool::AddPoint(keys, points, p2);
}

}  // namespace

bool TCrossTool::CheckCrossWithHoles(const TGeCompositeCurve2D& transLine, TRTree<TGeCurve2D*>& holeRTree) {
    if (transLine.GetCurveCount() == 0) return false;
    const TVRect2D box = TVRect2D(transLine.GetBoundBox()).Inflate(0.01);
    const TList<TGeCurve2D*> candidates = holeRTree.Search(box, 1e-6);
    // Sampling depends on the path alone, so one polyline serves all later holes that need it.
    std::unique_ptr<TVPolyline2D> sampled;  // the path as a polyline, made at the first hole that needs it
    for (TGeCurve2D* hole : candidates) {
        // Both lists start empty for each hole, because CheckCross edits the points and its
        // verdict must concern this hole alone.
        TList<TPoint2D> points;
        TList<TVLine2D> overlaps;
        if (const auto* composite = dynamic_cast<const TGeCompositeCurve2D*>(hole)) {
            Cross(transLine, *composite, points, overlaps);
        } else if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(hole)) {
            Cross(transLine, *arc, points, overlaps);
        } else {
            if (sampled == nullptr)
                sampled = std::make_unique<TVPolyline2D>(TFlyscanTool::GetPolyline2D(transLine, 0.1));
            sampled->CrossWith(TFlyscanTool::GetPolyline2D(*hole, 0.1), points, overlaps);
        }
        // An overlap counts even where it begins at the path's start, as only points get the start
        // exemption. For a path leaving a rim at (0,0) and meeting the same hole again at (10,0),
        // the first point is deleted, the second remains and the result is true.
        if (!overlaps.IsEmpty() || CheckCross(transLine.StartPoint(), points)) return true;
    }
    return false;
}

void TCrossTool::Cross(const TGeCompositeCurve2D& path, const TGeCircularArc2D& arc, TList<TPoint2D>& points,
                       TList<TVLine2D>&) {
    if (path.GetCurveCount() == 0 || arc.GetRadius() < 1e-6) return;
    TPieceIndex index(path);
    const TCircle2D circle(arc.GetCenter(), arc.GetRadius());
    const TVRect2D region(circle.GetBoundBox());
    TCollection<TPointL2D> keys = KeysOf(points);
    TIntersectPoint2D ip1;
    TIntersectPoint2D ip2;
    for (const int found : index.LineTree.Search(region, kTol)) {
        const int count = circle.Intersect(index.Lines[found]->ToLine2D(), ip1, ip2, kCrossTol);
        for (int k = 0; k < count && k < 2; ++k) {
            const TIntersectPoint2D& ip = k == 0 ? ip1 : ip2;
            // The circle is intersected with the endless line through the piece, so the parameter
            // must lie between 0 and 1, give or take the tolerance. For a piece from (0,0) to
            // (10,0) and a circle of radius 4 around (10,0), the hit at x = 6 has parameter 0.6
            // and is kept, while x = 14 has 1.4 and is dropped.
            if (!fSmall(ip.Param2, 0.0, kTol) && !fGreat(ip.Param2, 1.0, kTol)) AddPoint(keys, points, ip.Point);
        }
    }
    for (const int found : index.ArcTree.Search(region, kTol)) {
        const TArc2D& piece = index.Arcs[found]->ToArc2D();
        const int count = circle.Intersect(TCircle2D(piece.Center, piece.Radius), ip1, ip2, kCrossTol);
        // A count of 3 stands for coinciding circles, which have no separate crossing points, so
        // the ends of the piece represent the shared stretch.
        if (count == 3) {
            AddPoint(keys, points, piece.StartPoint());
            AddPoint(keys, points, piece.EndPoint());
            continue;
        }
        for (int k = 0; k < count; ++k) {
            const TIntersectPoint2D& ip = k == 0 ? ip1 : ip2;
            // The intersection was made with the full circle of the piece, so points outside the
            // arc's own sweep are dropped here.
            if (piece.IsOn(ip.Point, kCrossTol)) AddPoint(keys, points, ip.Point);
        }
    }
}

void TCrossTool::Cross(const TGeCompositeCurve2D& first, const TGeCompositeCurve2D& second, TList<TPoint2D>& points,
                       TList<TVLine2D>& overlaps) {
    if (first.GetCurveCount() == 0 || second.GetCurveCount() == 0) return;
    TPieceIndex index(first);
    TCollection<TPointL2D> keys = KeysOf(points);
    TPoint2D p1;
    TPoint2D p2;
    TList<int> found;
    for (int i = 0; i < second.GetCurveCount(); ++i) {
        const TGeCurve2D& piece = second.GetCurve(i);
        const auto* line = dynamic_cast<const TGeLine2D*>(&piece);
        const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&piece);
        // The class is checked before the length, so a piece of another class throws even when its
        // length is 0.
        if (line == nullptr && arc == nullptr) RefusePiece();
        if (piece.Length() <= 0.0) continue;
        const TVRect2D region(piece.GetBoundBox());
        if (line != nullptr) {
            const TVLine2D segment = ValueLine(*line);
            // The list is reused for both trees and emptied before each search, so that positions
            // meant for Lines are never looked up in Arcs.
            found.Clear();
            index.LineTree.Search(region, found, kTol);
            for (const int other : found) {
                // Relation 1 leaves a single common point in p1, and relation 2 a common stretch
                // from p1 to p2; other values add nothing.
                const int relation = ValueLine(*index.Lines[other]).RelationWithSegLine(segment, p1, p2, kTol);
                if (relation == 1) AddPoint(keys, points, p1);
                if (relation == 2) overlaps.Add(TVLine2D(p1, p2));
            }
            found.Clear();
            index.ArcTree.Search(region, found, kTol);
            for (const int other : found)
                AddCount(keys, points, ValueArc(*index.Arcs[other]).CrossWithSegline(segment, p1, p2, kTol), p1, p2);
        } else {
            const TVArc2D valueArc = ValueArc(*arc);
            found.Clear();
            index.LineTree.Search(region, found, kTol);
            for (const int other : found)
                AddCount(keys, points, valueArc.CrossWithSegline(ValueLine(*index.Lines[other]), p1, p2, kTol), p1, p2);
            found.Clear();
            index.ArcTree.Search(region, found, kTol);
            const TArc2D& pieceArc = arc->ToArc2D();
            for (const int other : found) {
                const TArc2D& otherArc = index.Arcs[other]->ToArc2D();
                TIntersectPoint2D ip1;
                TIntersectPoint2D ip2;
                AddCount(keys, points, pieceArc.Intersect(otherArc, ip1, ip2, kCrossTol), ip1.Point, ip2.Point);
                const TCircle2D pieceCircle(pieceArc.Center, pieceArc.Radius);
                // The arcs' full circles are compared as well, to recognise two arcs on one
                // circle. This overwrites ip1 and ip2, whose points have been added by then.
                if (pieceCircle.Intersect(TCircle2D(otherArc.Center, otherArc.Radius), ip1, ip2, kCrossTol) == 3) {
                    AddPoint(keys, points, pieceArc.StartPoint());
                    AddPoint(keys, points, pieceArc.EndPoint());
                }
            }
        }
    }
}

bool TCrossTool::CheckCross(const TPoint2D& pt, TList<TPoint2D>& points) {
    // Walking down from the end keeps the indices still to be visited valid, since a deletion
    // moves only the items behind it.
    for (int i = points.Count() - 1; i >= 0; --i)
        if (points[i].Equals(pt, 1e-4)) points.Delete(i);
    return !points.IsEmpty();
}

void TCrossTool::AddPoint(TCollection<TPointL2D>& keys, TList<TPoint2D>& points, const TPoint2D& pt) {
    // The first point of a cell wins, and later ones are dropped without being averaged in. Points
    // closer than the grid step but on either side of a cell border are both kept.
    if (keys.Add(TPointL2D(pt / kGridStep))) points.Add(pt);
}

}  // namespace vornalgo
