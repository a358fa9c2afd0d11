/*
 * Answers shape questions at a vertex or position of a polyline, and edits, joins or prints its
 * points. The edits work directly on the vector behind Items(), so ids and params taken before an
 * edit may name other points afterwards. A param is a fractional vertex id: 2.3 lies on the
 * segment from vertex 2 to vertex 3. A closed polyline repeats its first point at the end, so the
 * closed cases count one distinct vertex fewer than Count().
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/ListUtils.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

constexpr double kClosedTol = kDefaultTolerance;

// Appends to `target` the points of A and B joined where their ends meet within tol, as TryConnect says.
bool AppendJoined(const std::vector<TPoint2D>& a, const std::vector<TPoint2D>& b, double tol, std::vector<TPoint2D>& target) {
    // The order of the tests decides which ends join when several pairs meet. The meeting point is
    // written once: with a = P,Q and b = P,R the first case gives R,P,Q. A failed join leaves
    // target untouched.
    if (a.empty() || b.empty()) return false;
    if (a.front().Equals(b.front(), tol)) {
        target.insert(target.end(), b.rbegin(), b.rend() - 1);
        target.insert(target.end(), a.begin(), a.end());
    } else if (a.front().Equals(b.back(), tol)) {
        target.insert(target.end(), b.begin(), b.end() - 1);
        target.insert(target.end(), a.begin(), a.end());
    } else if (a.back().Equals(b.front(), tol)) {
        target.insert(target.end(), a.begin(), a.end() - 1);
        target.insert(target.end(), b.begin(), b.end());
    } else if (a.back().Equals(b.back(), tol)) {
        target.insert(target.end(), a.begin(), a.end());
        target.insert(target.end(), b.rbegin() + 1, b.rend());
    } else {
        return false;
    }
    return true;
}

// A count of points to delete, kept within 0 to count.
int PointsUpTo(std::int64_t wanted, int count) { return static_cast<int>(std::clamp<std::int64_t>(wanted, 0, count)); }

}  // namespace

// Gives 0 where there is no corner (fewer than three points, or an end of an open polyline) and 2
// where the neighbours run straight on. Otherwise a positive turn gives 1 on a polyline that is
// not clockwise and 3 on a clockwise one.
std::uint8_t TVPolyline2D::CornerType(int id) const {
    const int count = Count();
    if (count < 3) return 0;
    const TPoint2D& corner = (*this)[id];
    TPoint2D previous;
    TPoint2D next;
    if (id == 0 || id == count - 1) {
        if (!IsClosed(kClosedTol)) return 0;
        // The last point repeats the first, so the neighbour before the seam is count - 2, not
        // count - 1.
        previous = Items()[count - 2];
        next = Items()[1];
    } else {
        previous = Items()[id - 1];
        next = Items()[id + 1];
    }
    const double turn = TPoint2DUtils::IsLeft(previous, corner, next);
    if (fEqual(turn, 0.0, 1e-12)) return 2;
    return IsClockwise() != (turn > 0) ? 1 : 3;
}

// Finds the circle through the points one param before, at and after param, its centre being where
// two perpendicular bisectors cross. A result of 0 means no circle, not a sharp bend.
double TVPolyline2D::CurvatureRadius(double param) const {
    const int count = Count();
    if (count < 3) return 0.0;
    double before = 0.0;
    double after = 0.0;
    if (IsClosed(kClosedTol)) {
        before = TMathUtils::CycInc(param, -1, count - 1);
        after = TMathUtils::CycInc(param, 1, count - 1);
    } else {
        if (TMathUtils::FloatEquals(param, 0.0, 1e-6) || TMathUtils::FloatEquals(param, count - 1, 1e-6)) return 0.0;
        // Near an open end the neighbour is clamped: param 0.5 uses 0 and 1.5.
        before = std::max(param - 1, 0.0);
        after = std::min(param + 1, static_cast<double>(count - 1));
    }
    const TPoint2D a = CalcPointByParam(before);
    const TPoint2D b = CalcPointByParam(param);
    const TPoint2D c = CalcPointByParam(after);
    // Coinciding points name no bisector, and so no circle, like collinear ones.
    if (a == b || b == c) return 0.0;
    TPoint2D centre;
    if (TVLine2D(a, b).PerpendicularBisector().RelationWithLine(TVLine2D(b, c).PerpendicularBisector(), centre, 1e-6, 1e-6) != 1)
        return 0.0;
    return b.DistanceTo(centre);
}

bool TVPolyline2D::TryConnect(const TVPolyline2D& polyline, TVPolyline2D& resultPolyline, double tol) const {
    if (&resultPolyline != this && &resultPolyline != &polyline)
        return AppendJoined(Items(), polyline.Items(), tol, resultPolyline.Items());
    // When the result is also an input, inserting into it could invalidate the iterators being
    // read, so the join is built apart first. On both paths points already in resultPolyline stay
    // in front; callers wanting only the join clear it beforehand.
    std::vector<TPoint2D> joined;
    if (!AppendJoined(Items(), polyline.Items(), tol, joined)) return false;
    resultPolyline.AddRange(joined);
    return true;
}

void TVPolyline2D::SetIsClockwise(bool isClockwise) {
    if (!IsEmpty() && IsClockwise() != isClockwise) Reverse();
}

void TVPolyline2D::Negative() {
    for (TPoint2D& p : Items()) p = -p;
}

void TVPolyline2D::ConnectHeadTail() {
    if (!IsEmpty() && !IsClosed(kClosedTol)) Add(First());
}

void TVPolyline2D::Trim(double length, bool onHead, bool onTail) {
    if (IsEmpty() || !(onHead || onTail) || !(length > 0.0)) return;
    double total = TotalLength();
    const double cut = (onHead ? length : 0.0) + (onTail ? length : 0.0);
    double param = 0.0;
    TPoint2D pos;
    // Nothing would be left after the cuts, so the polyline shrinks to its midpoint, even when
    // only one end is trimmed.
    if (total - cut <= 0.0) {
        if (!CalcTravelPos(0, total / 2, param, pos)) return;
        Items() = {pos};
        return;
    }
    if (onHead) {
        if (!CalcTravelPos(0, length, param, pos)) return;
        // Param 2.3 removes vertices 0 to 2 and puts pos before old vertex 3; param 2 removes 0
        // and 1, and vertex 2 already serves as pos.
        DeleteRange(0, PointsUpTo(CeilToInt64(param), Count()));
        if (IsEmpty() || !First().Equals(pos, 1e-6)) Insert(0, pos);
        total -= length;
    }
    if (onTail) {
        if (!CalcTravelPos(0, total - length, param, pos)) return;
        // Counted on the polyline as the head cut left it, hence the reduced total: with 5 points
        // and param 2.3, ceil(1.7) = 2 vertices go.
        const int tail = PointsUpTo(CeilToInt64((Count() - 1) - param), Count());
        DeleteRange(Count() - tail, tail);
        if (IsEmpty() || !Last().Equals(pos, 1e-6)) Add(pos);
    }
}

// Thins the vertices startId to endId, both included, to pointCount of them spaced evenly by id,
// not by length; a range already shorter is left alone.
void TVPolyline2D::Simplify(int pointCount, int startId, int endId) {
    const int rangeCount = endId - startId + 1;
    if (rangeCount < pointCount) return;
    if (pointCount <= 0) {
        DeleteRange(startId, rangeCount);
        return;
    }
    TList<TPoint2D> resampled;
    TListUtils::CopyRange(*this, resampled, 0, startId);
    if (pointCount == 1) {
        resampled.Add((*this)[(startId + endId) / 2]);
    } else {
        // For ids 2 to 8 and 4 points the step is 2, keeping 2, 4, 6 and 8. The step is at least
        // 1, so no id is picked twice.
        const double step = static_cast<double>(endId - startId) / (pointCount - 1);
        for (int i = 0; i < pointCount; ++i) resampled.Add((*this)[startId + static_cast<int>(RoundToInt64(i * step))]);
    }
    TListUtils::CopyRange(*this, resampled, endId + 1, Count());
    Items() = std::move(resampled.Items());
}

void TVPolyline2D::DeleteNeighbourClosed(bool doesCheckHeadTail, double tol) {
    std::vector<TPoint2D>& p = Items();
    if (p.size() < 2) return;
    std::size_t kept = 1;
    // Each point is compared with the last one kept, not with its predecessor, so small steps
    // cannot add up unnoticed: at tol 1, x = 0, 0.6, 1.2 keeps 0 and 1.2.
    for (std::size_t i = 1; i < p.size(); ++i)
        if (!p[i].Equals(p[kept - 1], tol)) p[kept++] = p[i];
    p.resize(kept);
    if (doesCheckHeadTail && kept >= 2 && p.back().Equals(p.front(), tol)) p.erase(p.begin());
}

// Treats the points as a ring, so the last vertex is tested against p[0]. The first point always
// stays, and a repeated closing point is dropped and not put back.
void TVPolyline2D::CollinearSmooth(double crossMulTol) {
    std::vector<TPoint2D>& p = Items();
    if (p.size() < 3) return;
    if (p.back() == p.front()) p.pop_back();
    const std::size_t count = p.size();
    TPoint2D incoming = (p[1] - p[0]).Normal();
    std::size_t kept = 1;
    for (std::size_t i = 1; i < count; ++i) {
        const TPoint2D& next = i + 1 == count ? p[0] : p[i + 1];
        const TPoint2D outgoing = (next - p[i]).Normal();
        if (std::fabs(incoming.CrossMul(outgoing)) < crossMulTol) {
            // The vertex goes; the direction into the next one now starts at the vertex kept before it.
            incoming = (next - p[kept - 1]).Normal();
        } else {
            incoming = outgoing;
            p[kept++] = p[i];
        }
    }
    p.resize(kept);
}

// An empty polyline still writes its color and a pair of brackets.
void TVPolyline2D::WriteToFile(std::ostream& f, std::string_view color, bool highPrecision) const {
    WriteDumpText(f, DumpColor(color));
    WriteDumpText(f, "(");
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) WriteDumpText(f, ", ");
        WriteDumpText(f, FormatDumpPoint(Items()[i], highPrecision));
    }
    WriteDumpText(f, ")");
}

}  // namespace vornalgo
