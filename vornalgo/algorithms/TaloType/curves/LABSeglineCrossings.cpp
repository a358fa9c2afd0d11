/*
 * Finds where a mixed segment meets a plain line or another mixed segment and appends the common
 * points and pieces to the caller's lists. Both methods pick a routine by the kinds involved,
 * convert the segments with ToLine, ToArc or ToBezierSegment, and leave the geometry to TVLine2D,
 * TVArc2D and TGeometryUtils. The local helpers turn the counts and output variables of those
 * routines into list entries. Success is judged mainly by comparing list sizes before and after.
 */
#include "vornalgo/algorithms/TaloType/curves/GeometryUtils.h"
#include "vornalgo/algorithms/TaloType/curves/LABSegline.h"

namespace vornalgo {

namespace {

// The two segments' common point or common stretch within tol.
void CrossLines(const TVLine2D& line1, const TVLine2D& line2, TList<TPoint2D>& points, TList<TVLine2D>& lines, double tol) {
    TPoint2D first;
    TPoint2D second;
    // A relation of 1 fills first with the common point, 2 makes first and second the ends of the
    // common stretch, and other values add nothing.
    const int relation = line1.RelationWithSegLine(line2, first, second, tol);
    if (relation == 1) {
        points.Add(first);
    } else if (relation == 2) {
        lines.Add({first, second});
    }
}

// The arc's crossings with the segment within tol.
void CrossArcWithLine(const TVArc2D& arc, const TVLine2D& line, TList<TPoint2D>& points, double tol) {
    TPoint2D first;
    TPoint2D second;
    const int count = arc.CrossWithSegline(line, first, second, tol);
    // With a count of 1 the crossing is in first, even when it was the second one on the full
    // line: CrossWithSegline moves it down.
    if (count >= 1) points.Add(first);
    if (count >= 2) points.Add(second);
}

// The common points of two arcs and their common pieces.
void CrossArcs(const TVArc2D& arc1, const TVArc2D& arc2, TList<TPoint2D>& points, TList<TVArc2D>& arcs) {
    TPoint2D p1;
    TPoint2D p2;
    TVArc2D a1;
    TVArc2D a2;
    // The result packs both counts, points in the low two bits and arcs times 4: 5 means one point
    // and one arc, 8 means two arcs. Pieces shared by two proper arcs come out counter-clockwise,
    // whichever way the inputs run.
    const int packed = arc1.CrossWithArc(arc2, p1, p2, a1, a2);
    const int pointCount = packed & 3;
    const int arcCount = (packed & 12) / 4;
    if (pointCount >= 1) points.Add(p1);
    if (pointCount >= 2) points.Add(p2);
    if (arcCount >= 1) arcs.Add(a1);
    if (arcCount >= 2) arcs.Add(a2);
}

}  // namespace

bool TLABSegline::CrossWithSegLine(const TVLine2D& line, TList<TPoint2D>& points, TList<TVLine2D>& lines, double tol) const {
    // The lists may already hold earlier crossings, so growth is what counts, not being non-empty.
    const int before = points.Count() + lines.Count();
    switch (SegType) {
        case stLine:
            CrossLines(ToLine(), line, points, lines, tol);
            break;
        case stArc:
            CrossArcWithLine(ToArc(), line, points, tol);
            break;
        default:
            // Here the routine's own answer is returned instead of the size comparison.
            return TGeometryUtils::BezierCrossWithSegline(ToBezierSegment(), line, tol, points, lines);
    }
    return points.Count() + lines.Count() > before;
}

bool TLABSegline::CrossWithLABSegline(const TLABSegline& other, TList<TPoint2D>& points, TList<TVLine2D>& lines,
                                      TList<TVArc2D>& arcs, TList<TBezierSegment2D>& beziers, double tol) const {
    const int before = points.Count() + lines.Count() + arcs.Count() + beziers.Count();
    const auto isBezier = [](const TLABSegline& s) { return s.SegType != stLine && s.SegType != stArc; };
    // The order of the branches matters: once both Bezier cases are ruled out, each segment is a
    // line or an arc, and the final else can rely on having exactly one of each.
    if (isBezier(*this) && isBezier(other)) {
        TGeometryUtils::BezierCrossWithBezier(ToBezierSegment(), other.ToBezierSegment(), tol, points, lines, beziers);
    } else if (isBezier(*this) || isBezier(other)) {
        // A Bezier against a line or an arc: the Bezier goes first, whichever segment it is.
        const TLABSegline& bezier = isBezier(*this) ? *this : other;
        const TLABSegline& plain = isBezier(*this) ? other : *this;
        // A line may share a stretch with the Bezier and so passes lines along; the arc case
        // reports points alone.
        if (plain.SegType == stLine)
            TGeometryUtils::BezierCrossWithSegline(bezier.ToBezierSegment(), plain.ToLine(), tol, points, lines);
        else
            TGeometryUtils::BezierCrossWithArc(bezier.ToBezierSegment(), plain.ToArc(), tol, points);
    } else if (SegType == stLine && other.SegType == stLine) {
        CrossLines(ToLine(), other.ToLine(), points, lines, tol);
    } else if (SegType == stArc && other.SegType == stArc) {
        CrossArcs(ToArc(), other.ToArc(), points, arcs);
    } else {
        // A line and an arc: the arc's crossings with the line, whichever segment it is.
        const TLABSegline& arc = SegType == stArc ? *this : other;
        const TLABSegline& line = SegType == stArc ? other : *this;
        CrossArcWithLine(arc.ToArc(), line.ToLine(), points, tol);
    }
    return points.Count() + lines.Count() + arcs.Count() + beziers.Count() > before;
}

}  // namespace vornalgo
