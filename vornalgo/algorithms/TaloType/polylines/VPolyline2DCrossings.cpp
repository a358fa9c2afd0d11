/*
 * Decides how a point, a segment or another polyline lies against this one. The tolerance form of
 * RelationWithPoint walks the ring and lets StepSide judge each side, and SideHoldsPoint puts a
 * single side through the same StepSide, so the two agree. The segment form of CrossWith gathers
 * its results as positions along the given line; the form with points and CrossWithLastPt turn
 * those into points. RelationWith and NearestCrossPoint build on the crossings of two polylines.
 */
#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

// The default tolerance of the crossing tests.
constexpr double kCrossTol = kDefaultTolerance;

// The X of the line through a and b at height y, which the caller keeps apart from a.Y == b.Y. A side whose
// ends differ in height by less than 1e-6 is refused by TVLine2D::CalculateX, yet a tolerance below 1e-6
// asks for its X.
double XAtHeight(const TPoint2D& a, const TPoint2D& b, double y) { return a.X + (b.X - a.X) * ((y - a.Y) / (b.Y - a.Y)); }

[[noreturn]] void FailRelationWithPoint() { throw EParamError("[Error] TVPolyline2D.RelationWithPoint: 参数错误"); }

// Every comparison with NaN is false, so a NaN vertex or point would give an answer that means nothing.
void RequireFinite(const TVPolyline2D& polyline, const TPoint2D& pt) {
    if (!TPoint2DUtils::IsFinite(pt)) FailRelationWithPoint();
    for (const TPoint2D& p : polyline)
        if (!TPoint2DUtils::IsFinite(p)) FailRelationWithPoint();
}

}  // namespace

namespace {

// What side i of a ring of `count` >= 3 points (from P[i-1], or P[count-1] for i = 1, to P[i]) does to the
// crossing count of RelationWithPoint, given whether the walk was above pt before it. `aboveAfter` depends on
// the side alone, so the state entering side i is that of side i - 1 wherever the walk starts.
struct TSideStep {
    // The point lies on this side; the walk then ends with 0, whatever the count so far.
    bool on = false;
    // The side crosses the ray that runs from pt towards greater X, which flips inside and
    // outside.
    bool toggle = false;
    // Whether the walk is above pt at the side's end, handed to the next side as abovePrevious.
    bool aboveAfter = false;
};

TSideStep StepSide(const std::vector<TPoint2D>& p, int count, int i, const TPoint2D& pt, double tol,
                   bool abovePrevious) {
    auto above = [&pt, tol](const TPoint2D& v) { return CompareValue(v.Y, pt.Y, tol) > 0; };
    TSideStep step;
    const TPoint2D& a = p[i == 1 ? count - 1 : i - 1];
    const TPoint2D& b = p[i];
    const double low = std::min(a.X, b.X);
    const double high = std::max(a.X, b.X);
    const bool level = SameValue(a.Y, b.Y, tol);
    if (level && SameValue(b.Y, pt.Y, tol)) {
        // The last side ends on P[count-1], whose state opened the walk by the tolerant test. It
        // is judged by that test here too, so that the state closing the ring is the one that
        // began it.
        step.aboveAfter = i == count - 1 ? above(b) : b.Y > pt.Y;
        // The X range is widened by a fixed 1e-6 even for a smaller tol; the max(tol, 1e-6) in the
        // contract of SideHoldsPoint covers this.
        if (TMathUtils::IsInFloatRange(pt.X, low, high, true, true, 1e-6)) {
            step.on = true;
            return step;
        }
        // Here pt is beyond one end of the side, so the X of either end tells on which side of pt
        // all of it lies.
        step.toggle = step.aboveAfter != abovePrevious && b.X > pt.X;
        return step;
    }
    step.aboveAfter = above(b);
    // Only the end b is compared: a is the end of the side before, or of the last side for i = 1,
    // and is judged there.
    if (b.Equals(pt, tol)) {
        step.on = true;
        return step;
    }
    if (step.aboveAfter == abovePrevious) return step;
    // The ends differ too little in height for a useful X at pt's height, so the whole X extent
    // stands for the crossing: pt left of it toggles, pt within it is on the side, pt right of it
    // does nothing.
    if (level) {
        if (CompareValue(pt.X, low, tol) < 0)
            step.toggle = true;
        else if (CompareValue(pt.X, high, tol) <= 0)
            step.on = true;
    } else {
        // By the tolerance a side can count as crossed although pt is just below both ends, and
        // the height is then raised to the lower end to keep X within the side. For pt.Y = 0, a =
        // (3, 5e-7) and b = (8, 10) the X is 3.
        const double x = XAtHeight(a, b, std::max(pt.Y, std::min(a.Y, b.Y)));
        const int side = CompareValue(x, pt.X, tol);
        step.on = side == 0;
        step.toggle = side > 0;
    }
    return step;
}

}  // namespace

int TVPolyline2D::RelationWithPoint(const TPoint2D& pt, double tol) const {
    // Negated so that a NaN tolerance is refused as well.
    if (!(tol >= 0.0)) FailRelationWithPoint();
    RequireFinite(*this, pt);
    const int count = Count();
    const std::vector<TPoint2D>& p = Items();
    if (count == 0) return 2;
    if (count == 1) return p[0].Equals(pt, tol) ? 0 : 2;
    if (count == 2) return TVLine2D(p[0], p[1]).IsPointOnSegLine(pt, tol) ? 0 : 2;

    // For the closed square (0,0), (4,0), (4,4), (0,4) and pt (1, 2), the walk starts below. The
    // side at X = 4 changes the state right of pt and toggles, the side at X = 0 changes it left
    // of pt and does not, so the answer is 1.
    bool inside = false;
    bool abovePrevious = CompareValue(p[count - 1].Y, pt.Y, tol) > 0;
    // The ring is read with its last point for its first: the sides are P[n-1] to P[1], then P[i-1] to P[i].
    for (int i = 1; i < count; ++i) {
        const TSideStep step = StepSide(p, count, i, pt, tol, abovePrevious);
        if (step.on) return 0;
        if (step.toggle) inside = !inside;
        abovePrevious = step.aboveAfter;
    }
    return inside ? 1 : 2;
}

bool TVPolyline2D::SideHoldsPoint(int i, const TPoint2D& pt, double tol) const {
    const int count = Count();
    const std::vector<TPoint2D>& p = Items();
    VORNALGO_ASSERT(count >= 3 && i >= 1 && i < count);
    // The state entering side i is the aboveAfter of side i - 1, which does not depend on
    // abovePrevious, so the false passed here has no effect on it. Two steps thus replace a walk
    // from the start.
    const bool abovePrevious = i == 1 ? CompareValue(p[count - 1].Y, pt.Y, tol) > 0
                                      : StepSide(p, count, i - 1, pt, tol, false).aboveAfter;
    return StepSide(p, count, i, pt, tol, abovePrevious).on;
}

int TVPolyline2D::RelationWithPoint(const TPoint2D& pt, const TGeTolerance& isOnTol) const {
    RequireFinite(*this, pt);
    const int count = Count();
    if (count == 0) return 2;
    const std::vector<TPoint2D>& p = Items();
    bool inside = false;
    int previous = count - 1;
    // Levels are compared exactly in this form; a tolerance enters only in the boundary test. The
    // first side runs from the last point to P[0], and when the two are equal it changes no state.
    bool abovePrevious = p[previous].Y > pt.Y;
    bool rightPrevious = p[previous].X > pt.X;
    for (int i = 0; i < count; ++i) {
        const bool above = p[i].Y > pt.Y;
        const bool right = p[i].X > pt.X;
        const TLine2D side = Line2D(p[previous], p[i]);
        if (side.IsOn(pt, isOnTol) || isOnTol.PointEquals(p[previous], pt) || isOnTol.PointEquals(p[i], pt)) return 0;
        if (above != abovePrevious) {
            // With both ends right of pt the crossing is certain and no X is needed; with both
            // left there is none. Only a side with an end on either side of pt needs its X at pt's
            // height.
            if (right && rightPrevious)
                inside = !inside;
            else if (right != rightPrevious && side.PointAtY(pt.Y).X > pt.X)
                inside = !inside;
        }
        abovePrevious = above;
        rightPrevious = right;
        previous = i;
    }
    return inside ? 1 : 2;
}

bool TVPolyline2D::CrossWith(const TVLine2D& line, TList<double>& crossPoints, TDoublePairList& crossLines,
                             bool removeDuplicate, double tol) const {
    const int count = Count();
    if (count == 0) return false;
    if (count == 1) {
        if (line.IsPointOnSegLine(First(), tol)) crossPoints.Add(line.CalcParamByPointProjection(First()));
        return !crossPoints.IsEmpty();
    }
    // Positions cannot be measured along a line of no length, so it is treated as its start point
    // and the first segment holding it settles the answer.
    if (TMathUtils::FloatEquals(line.Length(), 0.0, kCrossTol)) {
        for (int i = 0; i + 1 < count; ++i) {
            if (Line(i).IsPointOnSegLine(line.StartPoint, tol)) {
                crossPoints.Add(0.0);
                return true;
            }
        }
        return false;
    }
    for (int i = 0; i + 1 < count; ++i) {
        TPoint2D first;
        TPoint2D second;
        const int relation = line.RelationWithSegLine(Line(i), first, second, tol);
        if (relation == 1) {
            crossPoints.Add(line.CalcParamByPointProjection(first));
        } else if (relation == 2) {
            const double a = line.CalcParamByPointProjection(first);
            const double b = line.CalcParamByPointProjection(second);
            // A segment may run against the line: positions 0.8 and 0.2 are stored as (0.2, 0.8),
            // the order that IsPointParamInLineParams relies on.
            crossLines.Add({std::min(a, b), std::max(a, b)});
        }
    }
    // RemoveDuplicate sees only neighbours, so the sort must come first. A line through a shared
    // vertex meets both segments there and yields the same position twice.
    StableSort(crossPoints.Items(), [](double a, double b) { return a < b; });
    TListUtils::QuickSortByKey(crossLines, [](double a, double b) { return a < b; }, 0, crossLines.Count() - 1);
    RemoveDuplicate(crossPoints);
    // The segments next to an overlapping one touch the line at the ends of the overlap; the
    // ranges include their ends, so those crossings go too.
    if (removeDuplicate)
        std::erase_if(crossPoints.Items(), [&crossLines](double t) { return IsPointParamInLineParams(t, crossLines); });
    return !crossPoints.IsEmpty() || !crossLines.IsEmpty();
}

bool TVPolyline2D::CrossWith(const TVLine2D& line, TList<TPoint2D>& crossPoints, TList<TVLine2D>& crossLines,
                             bool removeDuplicate) const {
    // Fresh lists keep what the caller has already gathered out of the sorting and deleting, and
    // make the result speak of this line alone.
    TList<double> params;
    TDoublePairList ranges;
    const bool found = CrossWith(line, params, ranges, removeDuplicate, kCrossTol);
    for (const double t : params) crossPoints.Add(line.EvalPoint(t));
    for (const auto& range : ranges) crossLines.Add({line.EvalPoint(range.Key), line.EvalPoint(range.Value)});
    return found;
}

TNullable<TPoint2D> TVPolyline2D::CrossWithLastPt(const TVLine2D& line) const {
    TList<double> params;
    TDoublePairList ranges;
    if (!CrossWith(line, params, ranges, false, kCrossTol)) return {};
    double t = 0.0;
    // CrossWith found something, so at least one list is filled, and Last is asked only of a list
    // that is.
    if (ranges.IsEmpty())
        t = params.Last();
    else if (params.IsEmpty())
        t = ranges.Last().Value;
    else
        t = std::max(params.Last(), ranges.Last().Value);
    return {true, line.EvalPoint(t)};
}

int TVPolyline2D::RelationWith(const TVPolyline2D& polyline) const {
    // Closing a polyline edits it, so it is done on copies and both originals stay as they are.
    TVPolyline2D self(*this);
    TVPolyline2D other(polyline);
    self.ConnectHeadTail();
    other.ConnectHeadTail();
    if (self.IsCrossWith(other)) return 0;
    // With no crossing, the other outline lies wholly on one side of this one and its first point
    // decides for all of it. The answer -1 covers outlines that lie apart as well as this one
    // lying inside the other.
    return self.RelationWithPoint(other[0], kCrossTol) == 1 ? 1 : -1;
}

bool TVPolyline2D::NearestCrossPoint(const TVPolyline2D& polyline, const TPoint2D& fromPoint, TPoint2D& resultPoint) const {
    TList<TPoint2D> points;
    TList<TVLine2D> lines;
    CrossWith(polyline, points, lines);
    double best = 1.7e308;
    bool found = false;
    auto consider = [&](double distance, const TPoint2D& candidate) {
        // Leaves out fromPoint itself, so a search that starts on a crossing finds the next one.
        // The strict comparison keeps the earlier of equal candidates, and crossing points are
        // offered before common stretches.
        if (TMathUtils::FloatGreater(distance, 0.0, kCrossTol) && distance < best) {
            best = distance;
            resultPoint = candidate;
            found = true;
        }
    };
    for (const TPoint2D& point : points) consider(point.DistanceTo(fromPoint), point);
    for (const TVLine2D& line : lines) {
        double t = 0.0;
        // A stretch offers just its nearest point. When fromPoint lies on the stretch that
        // distance is 0, and the stretch contributes nothing.
        const double distance = line.SegmentDistanceTo(fromPoint, t);
        consider(distance, line.EvalPoint(t));
    }
    return found;
}

}  // namespace vornalgo
