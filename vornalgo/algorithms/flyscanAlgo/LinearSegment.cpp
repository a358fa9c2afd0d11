/*
 * Turns straight edges into comparable records, and a row of them into the moves of one pass. The
 * TLinearSegment constructor folds opposite directions onto one angle and derives the intercept,
 * the keys of the tolerant comparison. BuildResult sets AngVec from Angle, orders the segments by
 * their projection on it and walks them in pairs, asking TFlyscanTool for a smooth connector
 * before it considers a straight gap. Scan lines borrow their segments, yet sorting reverses lines
 * in place, so the owning TLinearSegments must outlive them and sees the change.
 */
#include "vornalgo/algorithms/flyscanAlgo/LinearSegment.h"

#include <numbers>

#include "vornalgo/algorithms/flyscanAlgo/FlyscanSettings.h"
#include "vornalgo/algorithms/flyscanAlgo/FlyscanTool.h"
#include "vornalgo/platform/GeInterval.h"

namespace vornalgo {

namespace {

// pi - 0.001: directions above it are turned round, so that edges just short of a half turn join those
// just above 0.
constexpr double kReverseAbove = 3.1405926535897932;

int Sign(double value) { return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0); }

int CompareTolerant(double left, double right, double tol) {
    if (fGreat(left, right, tol)) return 1;
    if (fSmall(left, right, tol)) return -1;
    return 0;
}

// Only the position along `direction` counts: (1, 5) to (4, 5) along (1, 0) spans 1 to 4, and any
// sideways distance is lost.
TGeInterval AlongInterval(const TLine2D& line, const TPoint2D& direction) {
    return TGeInterval(line.StartPoint.DotMul(direction), line.EndPoint.DotMul(direction), 1e-6);
}

// Appends an element of class Element on `curve`, which the pass takes over.
template <typename Element>
void AppendMove(TFlyCurves& pass, std::unique_ptr<TGeCurve2D> curve, bool isFlyGap, int port) {
    // Adopted before the element is made, so the element's plain pointer names a curve that
    // already has an owner.
    TGeCurve2D& owned = pass.AdoptCurve(std::move(curve));
    pass.Add(std::make_unique<Element>(&owned, 0.0, isFlyGap, port, 0));
}

// The unit direction of a scan line's segment; a segment of no length (a repeated point) runs along the scan
// line, so that the moves to and from it are measured along the line like those of every other segment.
TPoint2D Heading(const TLine2D& line, const TPoint2D& angVec) {
    const TPoint2D direction = line.GetDirection();
    return direction.Mag() > 0.0 ? direction.Normal() : angVec;
}

}  // namespace

TLinearSegment::TLinearSegment(TFlyCurve& refCurve, const TLine2D& line) : Line(line), RefCurve(&refCurve) {
    const double angle = line.Angle();
    // An angle a hair below a full turn must become 0 here; the reversal below would bring it out
    // near pi, at the far end of the sort order.
    LineAngle = fEqual(angle, 2.0 * std::numbers::pi, 1e-6) ? 0.0 : NormalAngle(angle, true, 1e-6);
    if (LineAngle > kReverseAbove) {
        // Line and angle change together: 270 degrees becomes 90 with the ends swapped.
        Line.ReverseParam();
        LineAngle -= std::numbers::pi;
    }
    // Near the vertical, the crossing with X = 0 runs away: (5, 0) to (5.1, 10) would cross at Y =
    // -500, so its start X, 5, is used instead.
    if (fEqual(LineAngle, std::numbers::pi / 2.0, flyscanAlgo::AngleTolerance))
        Intercept = line.StartPoint.X;
    else
        Intercept = line.PointAtX(0.0).Y;
}

TLinearSegment& TLinearSegments::AddLine(TFlyCurve& refCurve, const TLine2D& line) {
    return (*this)[Add(std::make_unique<TLinearSegment>(refCurve, line))];
}

int TLinearSegments::CompareAngleIntercept(const TLinearSegment& left, const TLinearSegment& right) {
    const int leftPort = left.RefCurve->ChannelPort();
    const int rightPort = right.RefCurve->ChannelPort();
    if (leftPort != rightPort) return leftPort < rightPort ? -1 : 1;
    // With the default tolerance the band is about 0.026: angles 0.50 and 0.52 tie and the
    // intercept decides, while 0.50 and 0.53 are ordered by angle.
    const int byAngle = CompareTolerant(left.LineAngle, right.LineAngle, 0.5 * flyscanAlgo::AngleTolerance);
    if (byAngle != 0) return byAngle;
    return CompareTolerant(left.Intercept, right.Intercept, 1e-6);
}

void TLinearSegments::SortByAngleIntercept() { Sort(CompareAngleIntercept); }

void TLinearSegmentList::SortByDM() {
    for (const auto& item : *this) {
        TLinearSegment& segment = *item;
        // Must precede the sort, which compares start points: a segment running from 9 to 6 along
        // AngVec has to count as starting at 6. LineAngle is left unchanged.
        if (segment.Line.StartPoint.DotMul(AngVec) > segment.Line.EndPoint.DotMul(AngVec)) segment.Line.ReverseParam();
    }
    Sort([this](const TLinearSegment& left, const TLinearSegment& right) { return CompareSegmentDM(left, right); });
}

int TLinearSegmentList::CompareSegmentDM(const TLinearSegment& left, const TLinearSegment& right) const {
    return Sign(left.Line.StartPoint.DotMul(AngVec) - right.Line.StartPoint.DotMul(AngVec));
}

bool TLinearSegmentList::CheckOverlap(const TLine2D& line) const {
    // Reads AngVec, which BuildResult sets, so call it only once AngVec holds the scan line's
    // direction.
    const TGeInterval probe = AlongInterval(line, AngVec);
    for (const auto& item : *this)
        if (probe.IntersectWith(AlongInterval(item->Line, AngVec))) return true;
    return false;
}

void TLinearSegmentList::BuildResult(TFlyCurves& result) {
    result.Clear();
    if (IsEmpty()) return;
    AngVec = DcsX.RotateBy(Angle);
    if (Count() > 1) SortByDM();

    // Taken after the sort, hence from the segment lying first along AngVec.
    const int port = First().RefCurve->ChannelPort();
    const TLine2D* previous = &First().Line;
    AppendMove<TFlyLine>(result, std::make_unique<TGeLine2D>(previous->StartPoint, previous->EndPoint), false, port);
    for (int i = 1; i < Count(); ++i) {
        const TLine2D& current = (*this)[i].Line;
        // Unit directions: the connector's leads and control arms are lengths of their own, not multiples
        // of the edge's length.
        TBezierSegment2D cubic;
        const TPoint2D previousHeading = Heading(*previous, AngVec);
        // From (10, 0) to (15, 0) along X, a lead of 0.5 gives control points (10.5, 0) and (14.5,
        // 0).
        if (TFlyscanTool::GetSmoothBezierSeg(previous->EndPoint, previousHeading, current.StartPoint,
                                             Heading(current, AngVec), cubic)) {
            auto connector = std::make_unique<TGePolyBezier2D>();
            connector->AddBezier(cubic);
            AppendMove<TFlyCurve>(result, std::move(connector), true, port);
        } else {
            // A cut of no length gives no line to project on, so its start is set one unit back
            // along the heading.
            const TPoint2D previousStart = previous->StartPoint == previous->EndPoint
                                               ? previous->EndPoint - previousHeading
                                               : previous->StartPoint;
            const TGeLine2D previousLine(previousStart, previous->EndPoint);
            const TPoint2D foot = previousLine.PointAt(previousLine.ParamOf(current.StartPoint, DefTol));
            // With the defaults, a cut ending at (10, 0) and the next starting at (10.2, 0) are
            // too close for a cubic, and 0.2 is not above 0.3, so the cuts follow each other with
            // no gap element.
            if (fGreat(previous->EndPoint.DistanceTo(foot), flyscanAlgo::CamSampleLen, 1e-6))
                AppendMove<TFlyLine>(result, std::make_unique<TGeLine2D>(previous->EndPoint, current.StartPoint), true,
                                     port);
        }
        AppendMove<TFlyLine>(result, std::make_unique<TGeLine2D>(current.StartPoint, current.EndPoint), false, port);
        previous = &current;
    }
}

// Compares only the host's Intercept, not Angle, so the order has meaning only among scan lines of
// one angle.
int TSegmentGroups::CompareIntercept(const TLinearSegmentList& left, const TLinearSegmentList& right) {
    return CompareTolerant(left.Intercept, right.Intercept, 1e-6);
}

void TSegmentGroups::SortByIntercept() { Sort(CompareIntercept); }

}  // namespace vornalgo
