/*
 * Builds polylines from other shapes, converts them to integer paths and text, and measures and
 * walks them by position. CalcPointByParam turns a position into a point and serves SubCurve and
 * both one-sided derivatives; CalcParamByPoint and CalcFirstParamByPoint go the other way, from a
 * point to a position. Closedness and lengths are worked out from the point list on each call, so
 * an edit of the points leaves nothing stale. A closed polyline holds its start point twice, at
 * index 0 and at n - 1, and the methods that cross the start must step over that repeat or count
 * it as a side of about no length.
 */
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"

#include <cmath>

#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// The tolerance of closedness and of position arithmetic.
constexpr double kParamTol = kDefaultTolerance;

// A side not longer than this is passed over by a walk.
constexpr double kWalkTol = kDefaultTolerance;

[[noreturn]] void FailIndex(const char* method) {
    throw EParamError(std::string("[Error] TVPolyline2D.") + method + ": 下标越界");
}

}  // namespace

TVPolyline2D::TVPolyline2D(const TPoint2D& pt) { Add(pt); }

TVPolyline2D::TVPolyline2D(const TVLine2D& line) : TVPoint2DList({line.StartPoint, line.EndPoint}) {}

TVPolyline2D::TVPolyline2D(const TVRect2D& rect)
    : TVPoint2DList({rect.GetTopRight(), rect.GetTopLeft(), rect.GetBottomLeft(), rect.GetBottomRight(), rect.GetTopRight()}) {}

TVPolyline2D::TVPolyline2D(const TPath& path, double rate) {
    // The rate is checked before the loop, so that a bad one is refused even when there is no
    // point to divide.
    CheckDivisor(rate);
    SetCapacity(static_cast<int>(path.size()));
    for (const TIntPoint& p : path) Add({static_cast<double>(p.X) / rate, static_cast<double>(p.Y) / rate});
}

TVPolyline2D::TVPolyline2D(const TDynPoints2D& points) : TVPoint2DList(points) {}

TVPolyline2D::TVPolyline2D(const TList<TPoint2D>& points) : TVPoint2DList(points.Items()) {}

std::unique_ptr<TVPoint2DList> TVPolyline2D::New() const { return std::make_unique<TVPolyline2D>(); }

void TVPolyline2D::Assign(const TDynPoints2D& points) { Items() = points; }

TPath TVPolyline2D::ToPath(double rate) const {
    TPath path;
    path.reserve(Items().size());
    // Undoes the path constructor for the same rate, up to rounding: at rate 1e5 an x of 1.234567
    // becomes 123457, which reads back as 1.23457.
    for (const TPoint2D& p : Items()) path.push_back({RoundToInt64(p.X * rate), RoundToInt64(p.Y * rate)});
    return path;
}

std::string TVPolyline2D::ToString() const {
    std::string text;
    for (const TPoint2D& p : Items()) text += FormatDumpPoint(p, true) + ", ";
    return text;
}

TVLine2D TVPolyline2D::Line(int i) const {
    // For an empty or one-point polyline the upper bound is negative, so no index passes.
    if (i < 0 || i > Count() - 2) throw Exception("[Error] TVPolyline2D.Line: 下标越界");
    return {Items()[i], Items()[i + 1]};
}

std::unique_ptr<TVPolyline2D> TVPolyline2D::SubCurve(double paramFrom, double paramTo) const {
    const bool closed = IsClosed(kParamTol);
    // The order is tested before the range, so an open polyline given positions wrong in both ways
    // reports the order. A NaN slips through this comparison and is caught by inRange, whose
    // comparisons are false for it.
    if (!closed && paramTo + kParamTol < paramFrom)
        throw EParamError("[Error] TVPolyline2D.SubCurve: ParamTo < ParamFrom");
    const double last = Count() - 1;
    auto inRange = [last](double param) { return param >= 0.0 && param <= last; };
    if (!inRange(paramFrom) || !inRange(paramTo)) throw EParamError("[Error] TVPolyline2D.SubCurve: 参数错误");

    auto piece = std::make_unique<TVPolyline2D>(CalcPointByParam(paramFrom));
    if (TMathUtils::FloatEquals(paramFrom, paramTo, kParamTol)) return piece;
    // The first vertex strictly past the start: 2.3 gives 3, and 2 also gives 3, because vertex 2
    // is already in the piece as its first point.
    int vertex = static_cast<int>(CeilToInt64(paramFrom + kParamTol));
    // Across the start the walk runs to the last point and resumes at vertex 1, since P[0] repeats
    // the point just added. With n = 5, from 3.5 to 1.5 gives the point at 3.5, P[4], P[1] and the
    // point at 1.5.
    if (closed && paramTo < paramFrom) {
        for (; vertex < Count(); ++vertex) piece->Add(Items()[vertex]);
        vertex = 1;
    }
    // A vertex that coincides with paramTo is left to the end point below: for paramTo = 3 the
    // loop stops after vertex 2.
    for (; vertex < paramTo - kParamTol; ++vertex) piece->Add(Items()[vertex]);
    const TPoint2D end = CalcPointByParam(paramTo);
    // Needed for a wrapped piece that ends at position 0: P[n-1] is already in it, and P[0] would
    // repeat it.
    if (!end.Equals(piece->Last(), kParamTol)) piece->Add(end);
    return piece;
}

// Points are compared index by index, so two closed outlines that trace the same ring from
// different start vertices are not equal.
bool TVPolyline2D::IsEqualTo(const TVPolyline2D& polyline, double tol) const {
    if (Count() != polyline.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (!Items()[i].Equals(polyline.Items()[i], tol)) return false;
    return true;
}

bool TVPolyline2D::IsEqualToReverse(const TVPolyline2D& polyline, double tol) const {
    if (Count() != polyline.Count()) return false;
    const int last = Count() - 1;
    for (int i = 0; i <= last; ++i)
        if (!Items()[i].Equals(polyline.Items()[last - i], tol)) return false;
    return true;
}

bool TVPolyline2D::IsClosed(double tol) const { return !IsEmpty() && First().Equals(Last(), tol); }

double TVPolyline2D::TotalLength() const {
    double length = 0.0;
    for (int i = 1; i < Count(); ++i) length += Items()[i - 1].DistanceTo(Items()[i]);
    return length;
}

double TVPolyline2D::RangeLength(int startId, int endId) const {
    const int count = Count();
    if (startId < 0 || startId >= count || endId < 0 || endId >= count) FailIndex("RangeLength");
    // Equal ids must leave here: the loop below tests its end only after a step and would measure
    // a whole lap.
    if (startId == endId || (startId > endId && !IsClosed(kParamTol))) return 0.0;
    double length = 0.0;
    int i = startId;
    int j = startId;
    do {
        // On a closed polyline the step from the last index to 0 joins the two copies of the start
        // point and adds about nothing. With n = 5, from 3 to 1 sums the sides 3-4, 4-0 and 0-1.
        j = TMathUtils::CycInc(i, 1, count);
        length += Items()[i].DistanceTo(Items()[j]);
        i = j;
    } while (j != endId);
    return length;
}

TPoint2D TVPolyline2D::CalcPointByParam(double param) const {
    // Written as a negated range test so that NaN is refused too; for an empty polyline the upper
    // bound is -1 and nothing passes.
    if (!(param >= 0.0 && param <= Count() - 1)) return TPoint2D::FZero;
    const auto i = static_cast<int>(FloorToInt64(param));
    // At a vertex both indices are the same, so the last position n - 1 never reads past the list.
    // Position 2.25 gives P[2] plus a quarter of the way to P[3].
    const auto j = static_cast<int>(CeilToInt64(param));
    const TPoint2D& start = Items()[i];
    return start + (Items()[j] - start) * (param - i);
}

TPoint2D TVPolyline2D::CalcLeftDerivative(double param) const {
    const int count = Count();
    if (count <= 1 || !(param >= 0.0 && param <= count - 1)) return TPoint2D::FZero;
    const TPoint2D at = CalcPointByParam(param);
    auto behind = static_cast<int>(FloorToInt64(param));
    // On a vertex the floor is the vertex itself and the chord would vanish, so the one before is
    // taken: position 2 gives P[2] - P[1], while 2.25 gives the quarter of the side already
    // covered.
    if (TMathUtils::FloatEquals(behind, param, kParamTol)) --behind;
    // P[n-1] is the same point as P[0], so the vertex before the start is P[n-2].
    if (behind == -1 && IsClosed(kParamTol)) behind = count - 2;
    return behind == -1 ? TPoint2D::FZero : at - Items()[behind];
}

TPoint2D TVPolyline2D::CalcRightDerivative(double param) const {
    const int count = Count();
    if (count <= 1 || !(param >= 0.0 && param <= count - 1)) return TPoint2D::FZero;
    const TPoint2D at = CalcPointByParam(param);
    auto ahead = static_cast<int>(CeilToInt64(param));
    if (TMathUtils::FloatEquals(ahead, param, kParamTol)) ++ahead;
    // Past the last point of a closed polyline comes P[1], as P[0] is the point already stood on.
    if (ahead == count && IsClosed(kParamTol)) ahead = 1;
    return ahead == count ? TPoint2D::FZero : Items()[ahead] - at;
}

void TVPolyline2D::CalcDerivative(double param, TPoint2D& leftDerivative, TPoint2D& rightDerivative) const {
    leftDerivative = CalcLeftDerivative(param);
    rightDerivative = CalcRightDerivative(param);
}

double TVPolyline2D::CalcParamByPoint(const TPoint2D& point, double radius) const {
    double best = radius;
    double result = 0.0;
    for (int i = 0; i + 1 < Count(); ++i) {
        const TVLine2D segment = Line(i);
        // The box grows by the best distance so far, so each closer find lets more of the later
        // segments be skipped without measuring them.
        if (!segment.BoundBox().Inflate(best).IsPointIn(point, 1e-6)) continue;
        double t = 0.0;
        const double distance = segment.SegmentDistanceTo(point, t);
        if (distance < best) {
            best = distance;
            result = i + t;
        }
    }
    return result;
}

double TVPolyline2D::CalcFirstParamByPoint(const TPoint2D& point, double tol) const {
    for (int i = 0; i + 1 < Count(); ++i) {
        double t = 0.0;
        // Stops at the first segment close enough, even if a later one is closer; CalcParamByPoint
        // looks for the nearest.
        if (Line(i).SegmentDistanceTo(point, t) < tol) return i + t;
    }
    return -1.0;
}

double TVPolyline2D::DistTo(const TPoint2D& pt, TPoint2D& nearestPt) const {
    // A single point has no segment for the loop below to measure.
    if (Count() == 1) {
        nearestPt = First();
        return pt.DistanceTo(nearestPt);
    }
    double best = 1.7e308;
    for (int i = 0; i + 1 < Count(); ++i) {
        const TVLine2D segment = Line(i);
        double t = 0.0;
        const double distance = segment.SegmentDistanceTo(pt, t);
        if (distance < best) {
            best = distance;
            nearestPt = segment.EvalPoint(t);
        }
    }
    return best;
}

bool TVPolyline2D::CalcTravelPos(int startId, double distance, double& param, TPoint2D& pos) const {
    const int count = Count();
    // These answers come before the index check, so a bad startId on a polyline of fewer than two
    // points gives False and does not throw.
    if (count < 2 || !std::isfinite(distance) || distance < -kWalkTol) return false;
    if (startId < 0 || startId >= count) FailIndex("CalcTravelPos");
    double lap = 0.0;
    bool measurable = false;
    for (int i = 1; i < count; ++i) {
        const double side = Items()[i - 1].DistanceTo(Items()[i]);
        lap += side;
        measurable = measurable || TMathUtils::FloatGreater(side, 0.0, kWalkTol);
    }
    // Without a side of real length a walk round a closed polyline might gain nothing per step and
    // never end.
    if (!measurable) return false;
    const bool closed = IsClosed(kParamTol);
    if (closed) {
        // The step from the last point to the first belongs to the lap because the walk below adds
        // it too. With a lap of 10, a distance of 37 becomes 7 + 10 = 17.
        lap += Last().DistanceTo(First());
        // A whole lap brings the walk back to its start vertex: all laps but one are dropped (fmod is exact),
        // so that the walk stays short, and ends, whatever the distance.
        if (distance >= 2 * lap) distance = std::fmod(distance, lap) + lap;
    }

    double walked = 0.0;
    for (int i = startId;;) {
        int j = i + 1;
        if (closed) {
            j = TMathUtils::CycInc(i, 1, count);
        } else if (j == count) {
            // The vertex tolerance that carries a walk on past every vertex would carry it past the last one
            // too: a walk that ends within it of the end stops there.
            if (distance - walked > kWalkTol) return false;
            param = count - 1;
            pos = Last();
            return true;
        }
        const TPoint2D& from = Items()[i];
        const double side = from.DistanceTo(Items()[j]);
        // A walk that ends on a vertex goes on to the next side and stops at its start. Round a
        // closed square of side 5 from vertex 0, a distance of 20 passes vertex 4 and the empty
        // step to 0, and gives param 0, not 4.
        if (distance + kWalkTol > walked + side) {
            walked += side;
            i = j;
            continue;
        }
        // Only a walk of exactly -1e-6 can stop on a side of length 0: it stays at the side's start.
        const double fraction = side == 0.0 ? 0.0 : (distance - walked) / side;
        param = i + fraction;
        pos = from + (Items()[j] - from) * fraction;
        return true;
    }
}

// Compacts in place, comparing each value with the last one kept: of 0, 0.8e-6 and 1.6e-6 the
// first and third stay. Equal values that are not neighbours both survive, so CrossWith sorts
// before it calls this.
void TVPolyline2D::RemoveDuplicate(TList<double>& values) {
    std::vector<double>& items = values.Items();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (kept == 0 || !TMathUtils::FloatEquals(items[i], items[kept - 1], 1e-6)) items[kept++] = items[i];
    items.resize(kept);
}

// Each range must run from its lower to its higher value; CrossWith orders the pair when it stores
// one.
bool TVPolyline2D::IsPointParamInLineParams(double param, const TDoublePairList& lineParams) {
    for (const auto& range : lineParams)
        if (TMathUtils::IsInRange(param, range.Key, range.Value, true, true)) return true;
    return false;
}

}  // namespace vornalgo
