/*
 * Reduces the vertices of the polyline behind FPolyline, with FTol as the tolerance. The
 * Douglas-Peucker and triangle clipping methods mark survivors in a keep array and build a new
 * list from it, while SimplifyRadialDistance and CollinearSmooth rewrite the polyline in place.
 * HybridDecimate runs a second decimator up to twice with an offset in between, and
 * DecimateWithRestrictions decides whether its second round may happen. A tolerance of zero is
 * replaced by a default that stays in FTol, so the method called first determines it for later
 * calls.
 */
#include "vornalgo/algorithms/NestOptimizeAlgo/PolyDecimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "vornalgo/algorithms/NestOptimizeAlgo/DiscRoller.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/OutlineOffsets.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

constexpr int kBlockSize = 5000;
// A vertex at the end of an edge longer than this survives the restricted variant.
constexpr double kRestrictEdge = 10.0;
constexpr double kRadialGap = 0.00035;

[[noreturn]] void FailEmptyRange() { throw Exception("Bad Input: beginIndex must less than endIndex."); }

void CheckRange(const TList<TPoint2D>& list, int beginIndex, int endIndex) {
    // Both ends are inclusive, so a single point with beginIndex equal to endIndex is accepted; an
    // empty range throws.
    if (endIndex - beginIndex + 1 < 1) FailEmptyRange();
    if (beginIndex < 0) FailListIndex(beginIndex, list.Count());
    if (endIndex >= list.Count()) FailListIndex(endIndex, list.Count());
}

bool IsClosedList(const TList<TPoint2D>& list) { return list.Count() > 0 && list.First() == list.Last(); }

bool WithinRadialGap(const TPoint2D& a, const TPoint2D& b) {
    // The gap is measured per axis, so the limit is a square: points 0.0003 apart in both X and Y
    // are within it although their distance is 0.00042.
    return std::fabs(a.X - b.X) < kRadialGap && std::fabs(a.Y - b.Y) < kRadialGap;
}

}  // namespace

TList<TPoint2D> TPolyDecimator::DouglasPeucker(bool restrict) {
    TList<TPoint2D>& list = *FPolyline;
    if (IsClosedList(list)) {
        // The repeated closing point is left out, because a chord between two equal points has no
        // direction, and is added again afterwards. The first and the last distinct vertex
        // therefore survive at any tolerance. An empty list, or one with a single point, gives an
        // empty range and throws.
        TList<TPoint2D> result = DouglasPeucker(0, list.Count() - 2, restrict);
        result.Add(list.First());
        return result;
    }
    return DouglasPeucker(0, list.Count() - 1, restrict);
}

TList<TPoint2D> TPolyDecimator::DouglasPeucker(int beginIndex, int endIndex, bool restrict) {
    if (IsZero(FTol)) FTol = 0.01;
    CheckRange(*FPolyline, beginIndex, endIndex);
    const int count = endIndex - beginIndex + 1;
    BooleanArray keep(static_cast<std::size_t>(count), false);
    keep.front() = true;
    keep.back() = true;
    // Decimate receives list indices but marks keep relative to this value, so it must be set
    // before the first block.
    FBegin = beginIndex;
    // Blocks keep the work of one recursion bounded on very long lists.
    const int blocks = std::max(RoundToInt32(count / static_cast<double>(kBlockSize)), 1);
    for (int block = 0; block < blocks; ++block) {
        const int s = beginIndex + kBlockSize * block;
        // The last block takes the remainder: 12000 points round to 2 blocks, 0 to 5000 and 5000
        // to 11999.
        const int e = block == blocks - 1 ? endIndex : std::min(endIndex, s + kBlockSize);
        // Neighbouring blocks share this vertex. It is kept without a test, so a long list retains
        // its block joints even on straight runs.
        keep[static_cast<std::size_t>(s - beginIndex)] = true;
        keep[static_cast<std::size_t>(e - beginIndex)] = true;
        Decimate(s, e, keep, restrict);
    }
    TList<TPoint2D> result;
    result.SetCapacity(count + 1);
    for (int i = 0; i < count; ++i)
        if (keep[static_cast<std::size_t>(i)]) result.Add(P(beginIndex + i));
    return result;
}

// The indices s and e are positions in the polyline, while keep starts at FBegin, the beginIndex
// of the latest DouglasPeucker call.
void TPolyDecimator::DPDecimate(int s, int e, BooleanArray& keep) { Decimate(s, e, keep, false); }

void TPolyDecimator::DPDecimateRestrict(int s, int e, BooleanArray& keep) { Decimate(s, e, keep, true); }

// Marks only vertices strictly between s and e; the caller marks the ends. An explicit stack
// replaces recursion, so a badly split run cannot exhaust the call stack.
void TPolyDecimator::Decimate(int s, int e, BooleanArray& keep, bool restrict) {
    std::vector<std::pair<int, int>> pending{{s, e}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        if (from + 1 >= to) continue;
        const TLine2D chord(P(from), P(to));
        int winner = -1;
        double farthest = -1.0;
        for (int k = from + 1; k < to; ++k) {
            const double distance = chord.DistanceDirect(P(k));
            if (distance > farthest) {
                farthest = distance;
                winner = k;
            }
        }
        // For (0,0), (5,1), (10,0) the middle point lies 1 off the chord: tolerance 0.5 keeps it
        // and splits there, tolerance 2 drops the whole run unless the restricted variant finds a
        // long edge.
        if (!(farthest > FTol)) {
            if (!restrict) continue;
            double longest = -1.0;
            for (int k = from + 1; k < to; ++k) {
                // Looks at the edges on both sides of the vertex. Splitting at one end of a long
                // edge leaves the other end inside the next range, where it is found in turn, so
                // both ends survive.
                const double edge = std::max(P(k - 1).DistanceTo(P(k)), P(k).DistanceTo(P(k + 1)));
                if (edge > longest) {
                    longest = edge;
                    winner = k;
                }
            }
            if (!(longest > kRestrictEdge)) continue;
        }
        keep[static_cast<std::size_t>(winner - FBegin)] = true;
        pending.emplace_back(from, winner);
        pending.emplace_back(winner, to);
    }
}

void TPolyDecimator::SimplifyRadialDistance() {
    std::vector<TPoint2D>& points = FPolyline->Items();
    if (points.empty()) return;
    // Each point is compared with its original predecessor, so one forward compaction deletes the same points
    // as deleting from the back.
    std::size_t kept = 1;
    // The write position never passes i, so points[i - 1] still has its original value. A chain of
    // points each 0.0003 after the last collapses to its first point, however long it is.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!WithinRadialGap(points[i], points[i - 1])) points[kept++] = points[i];
    points.resize(kept);
    // A closing point goes here too, so a closed list comes back open.
    if (points.size() > 1 && WithinRadialGap(points.back(), points.front())) points.pop_back();
}

void TPolyDecimator::CollinearSmooth(double crossMulTolerance) {
    std::vector<TPoint2D>& points = FPolyline->Items();
    if (points.size() < 3) return;
    // The loop treats the list as a ring by itself, so a repeated first point would add an edge
    // without length. The list stays open afterwards.
    if (points.front() == points.back()) points.pop_back();
    const std::size_t count = points.size();
    std::vector<TPoint2D> kept{points[0]};
    kept.reserve(count);
    TPoint2D in = (points[1] - points[0]).Normal();
    for (std::size_t i = 1; i < count; ++i) {
        const TPoint2D& next = i + 1 < count ? points[i + 1] : points[0];
        const TPoint2D out = (next - points[i]).Normal();
        // The cross product is near 0 for a straight run and also for a reversal, so the tip of a
        // spike is dropped as well. After a drop the incoming direction is taken anew from the
        // last kept point; small turns along a curve thus add up until one vertex is kept.
        if (std::fabs(in.CrossMul(out)) < crossMulTolerance) {
            in = (next - kept.back()).Normal();
        } else {
            kept.push_back(points[i]);
            in = out;
        }
    }
    points = std::move(kept);
}

bool TPolyDecimator::IsSmallConcaveTriangle(int i, int j, double allowance, double& cross, bool sense) {
    // The absolute value is twice the area of the triangle j, i, i + 1, so the allowance counts in
    // doubled area: (0,0), (2,1), (4,0) has area 2 and gives 4.
    cross = (P(i) - P(j)).CrossMul(P(i + 1) - P(i));
    return (cross < 0.0) == sense && std::fabs(cross) < allowance;
}

TList<TPoint2D> TPolyDecimator::ClipTriangles(int beginIndex, int endIndex) {
    CheckRange(*FPolyline, beginIndex, endIndex);
    const int count = endIndex - beginIndex + 1;
    BooleanArray keep(static_cast<std::size_t>(count), true);

    // The sense of the outline is the turn at its lowest point; a closed list's repeated closing point is not
    // the neighbour before its first point.
    const TList<TPoint2D>& list = *FPolyline;
    const int total = list.Count();
    const int lowest = TDiscRoller::GetYExtrema(list);
    const int last = IsClosedList(list) && total > 1 ? total - 2 : total - 1;
    const int before = lowest == 0 ? last : lowest - 1;
    const int after = lowest == total - 1 ? 0 : lowest + 1;
    // The lowest vertex is convex, so the sign there tells the direction of the outline. The edges
    // are taken from the vertex outward here, but along the path in IsSmallConcaveTriangle, which
    // is why the convex sign here equals the concave sign there.
    const bool sense = (P(before) - P(lowest)).CrossMul(P(after) - P(lowest)) < 0.0;

    double allowance = FTol;
    int lastKept = beginIndex;
    for (int i = beginIndex + 1; i < endIndex; ++i) {
        double cross = 0.0;
        if (IsSmallConcaveTriangle(i, lastKept, allowance, cross, sense)) {
            keep[static_cast<std::size_t>(i - beginIndex)] = false;
            // Consecutive drops share one allowance. With FTol 3, values of 1 and 1.5 are dropped
            // and leave 0.5; a third vertex with 1 is then kept and restores the full 3.
            allowance -= std::fabs(cross);
        } else {
            allowance = FTol;
            lastKept = i;
        }
    }
    TList<TPoint2D> result;
    result.SetCapacity(count + 1);
    for (int i = 0; i < count; ++i)
        if (keep[static_cast<std::size_t>(i)]) result.Add(P(beginIndex + i));
    return result;
}

TList<TPoint2D> TPolyDecimator::ClipConcaveTriangles() {
    // The default is larger than the 0.01 of DouglasPeucker because it limits a doubled area, not
    // a distance.
    if (IsZero(FTol)) FTol = 3.0;
    TList<TPoint2D>& list = *FPolyline;
    if (IsClosedList(list)) {
        TList<TPoint2D> result = ClipTriangles(0, list.Count() - 2);
        result.Add(list.First());
        return result;
    }
    return ClipTriangles(0, list.Count() - 1);
}

TList<TPoint2D> TPolyDecimator::HybridDecimate(int target, bool smooth) {
    TList<TPoint2D>& list = *FPolyline;
    const int count = list.Count();
    // Nothing to reduce: the points are returned as they are, before FTol can receive its default.
    if (target >= count) return list;
    if (IsZero(FTol)) FTol = 1.0;
    const double half = FTol / 2;
    // The factor rises smoothly with the number of points, from about 0.9 for short lists through
    // 1.025 at 700 to 1.15 for long ones.
    const double base = (0.9 + 0.25 / (std::exp((700.0 - count) / 50.0) + 1.0)) * DEFAULT_TOL;
    TPolyDecimator second(list, base);
    TList<TPoint2D> reduced = second.DouglasPeucker(true);
    if (!smooth || reduced.Count() <= target) return reduced;

    // The lower bound 1.05 keeps shrink - 1.01 positive, which the fractional power below needs.
    const double shrink = std::max(count / static_cast<double>(reduced.Count()), 1.05);
    const double excess = 1.1 * reduced.Count() / target;
    // Grows with the distance from the target: 1000 points reduced to 500 with target 250 give
    // shrink 2, excess 2.2 and a growth of about 6.1.
    double growth = std::log2(excess + 1.0) * excess * std::pow(1.65, 1.0 / std::pow(shrink - 1.01, 0.4));
    // Above 10 the growth continues only logarithmically and without a jump: 10 stays 10, 17
    // becomes 13.
    if (growth > 10.0) growth = std::log2(growth - 9.0) + 10.0;
    double tol = growth * base;
    if (tol > half) tol = half;
    // FTol 1 bounds tol to 0.1 up to 0.5. With FTol below 0.2 both bounds meet at half.
    if (tol < std::min(half, 0.1)) tol = std::min(half, 0.1);

    TVPolyline2D ring(reduced);
    ring.Add(reduced.First());
    // The outline is moved outward by the same tol that the next reduction may cut away, which
    // offsets the loss. If no loop results, the first reduction is reduced again as it is.
    const auto offset = nest_outline::OffsetSimpleOutline(ring, tol, nest_outline::kSquareJoin, nest_outline::kMiterRadian);
    if (offset->Count() > 0) {
        const TVPolyline2D& loop = (*offset)[0];
        reduced.Clear();
        reduced.AddRange(loop.Items());
        // Removes the closing point of the offset loop so that the last reduction works on an open
        // list.
        if (loop.IsClosed(1e-6) && reduced.Count() > 0) reduced.Delete(reduced.Count() - 1);
    }
    second.SetParams(reduced, tol);
    // The target only steers the tolerance; the result may still have more points.
    return second.DouglasPeucker(true);
}

TList<TPoint2D> TPolyDecimator::DecimateWithRestrictions(int target, double ratio) {
    const TList<TPoint2D>& list = *FPolyline;
    double total = 0.0;
    double longEdges = 0.0;
    for (int k = 0; k + 1 < list.Count(); ++k) {
        const double length = list[k].DistanceTo(list[k + 1]);
        total += length;
        if (length > kLongEdge) longEdges += length;
    }
    // If 90 of 120 units of length lie in long edges, the share is 0.75; a ratio of 0.5 then turns
    // smoothing off. Without any length the share is 0 and division by zero is avoided.
    const double share = total > 0.0 ? longEdges / total : 0.0;
    return HybridDecimate(target, share <= ratio);
}

std::unique_ptr<TVPolyline2D> TPolyDecimator::GetInscribedHull(const TVPolyline2D& aPoly, std::uint8_t level) {
    // Level 3 gives an inset of 0.02 and a tolerance of 0.03; from level 5 on the inset stays at
    // 0.03.
    const double inset = std::min(6, level + 1) * 0.005;
    const auto offset = nest_outline::OffsetOutline(aPoly, -inset, nest_outline::kMiterJoin, nest_outline::kMiterRadian);
    TList<TPoint2D> source(offset->Count() > 0 ? (*offset)[0].Items() : aPoly.Items());
    TPolyDecimator decimator(source, 0.01 + inset);
    const TList<TPoint2D> reduced = decimator.DouglasPeucker(true);
    // An offset can add vertices, so a result with more points than the input is discarded in
    // favour of a copy.
    if (reduced.Count() >= 3 && reduced.Count() <= aPoly.Count()) return std::make_unique<TVPolyline2D>(reduced);
    return std::make_unique<TVPolyline2D>(aPoly.Items());
}

std::unique_ptr<TVPolyline2D> TPolyDecimator::PlateSimplify(const TVPolyline2D& plate, std::uint8_t level) {
    if (plate.Count() < 100) return std::make_unique<TVPolyline2D>(plate.Items());
    // Level 4 gives 5 * 0.008 = 0.04 and a tolerance of 0.0436; level 0 gives 0.008 and 0.0044.
    const double inset = std::min(25, level + 1) * 0.008;
    const auto offset = nest_outline::OffsetSimpleOutline(plate, -inset, nest_outline::kSquareJoin, nest_outline::kMiterRadian);
    TList<TPoint2D> source(offset->Count() > 0 ? (*offset)[0].Items() : plate.Items());
    // level - 2 is signed: levels 0 and 1 lower the tolerance below the inset.
    const double tol = std::min(level - 2, 10) * 0.0018 + inset;
    TPolyDecimator decimator(source, tol);
    auto result = std::make_unique<TVPolyline2D>(decimator.DouglasPeucker(false));
    if (level >= 2 && plate.Count() > 900 && result->Count() > 450) {
        // Dropping vertices can make edges cross, so large results are made simple again; an empty
        // answer leaves the reduced outline in place.
        const auto simple = nest_outline::SimplifyOutline(*result, 100000.0);
        if (simple->Count() > 0) result->Assign((*simple)[0].Items());
    }
    return result;
}

}  // namespace vornalgo
