/*
 * Turns point lists, integer paths and outlines into hulls, cleaned outlines and reduced outlines.
 * MelkmanAlg picks a start and an orientation, lets melkman::HullDeque walk the points and maps
 * the result back to the caller's indices; MelkmanAlg64 adds a retry. The Douglas-Peucker
 * overloads for polygons pass each ring down to the point list overload, which runs
 * TPolyDecimator. PolyDeburring chains a reduction, two opposite offsets, an intersection and a
 * last reduction, and leaves with the first reduction when an offset gives nothing usable.
 */
#include "vornalgo/algorithms/NestOptimizeAlgo/HullRoutines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/DiscRoller.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/OutlineOffsets.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/PolyDecimator.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/TaloType/polylines/MelkmanHull.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/algorithms/clipping/PathCleanup.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {

namespace {

constexpr double kPathRate = 100000.0;
// The start nudge of MelkmanAlg and the unit of MelkmanAlg64's collinear breaks.
const TPoint2D kStartNudge(-2.97e-6, 1.82e-6);
const TPoint2D kCollinearNudge(-2.97e-8, 1.82e-7);

bool IsCollinear(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
    return IsZero(melkman::TurnCross(a, b, c), 1e-16);
}

// At most one loop of weight, or every other loop negligible beside the first.
bool IsSingleMainPiece(const TVPolyline2DList& loops) {
    if (loops.Count() <= 1) return true;
    const double main = std::fabs(loops[0].Area());
    if (main <= 1e-12) return true;
    // Relies on loop 0 having the greatest area, the order OffsetSimpleOutline delivers. With a
    // main area of 500, further loops of up to 0.5 each are ignored.
    for (int i = 1; i < loops.Count(); ++i)
        if (std::fabs(loops[i].Area()) > 0.001 * main) return false;
    return true;
}

// The burr allowance d of PolyDeburring from the requested size, the width and the area.
double DeburringDistance(const TVPolyline2D& outline, double size) {
    const double sizeLimit = std::min(std::fabs(size) * 2.2, 10.0);
    const double width = TPolygonBasicAlgo::SimpleWidth(outline);
    // A length taken from the area and then damped by size class: a 200 by 200 square gives 200 /
    // 20 = 10, which the last step lowers to 10 / 1.5 = 6.67.
    double scale = std::sqrt(std::fabs(outline.Area())) / 20;
    if (scale > 250) scale = std::min(scale / 5, 60.0);
    else if (scale > 100) scale = std::min(scale / 4, 50.0);
    else if (scale > 50) scale = std::min(scale / 3, 40.0);
    else if (scale > 10) scale = std::min(scale / 2, 30.0);
    else if (scale > 5) scale = std::min(scale / 1.5, 20.0);
    // The requested size only moves the result between scale / 18 and scale / 15. With scale 6.67,
    // size 1 and width 200, min(2.2, 4) = 2.2 is cut to 6.67 / 15 = 0.44. An outline without area
    // gives 0.
    if (sizeLimit > 0.1) return std::min(std::max(std::min(sizeLimit, width / 50), scale / 18), scale / 15);
    return std::min(width / 100, scale / 20);
}

}  // namespace

int MelkmanAlg(const TList<TPoint2D>& points, TList<int>& hull) {
    int count = points.Count();
    if (count > 0 && points.Last() == points.First()) --count;
    if (count < 3) return -1;
    // The walk keeps its first point, so it starts at the lowest one, which the hull always passes: started
    // at a point inside the hull it would keep that point and lose true vertices.
    TList<TPoint2D> head(std::vector<TPoint2D>(points.begin(), points.begin() + count));
    const int start = TDiscRoller::GetYExtrema(head);
    // From here on indices refer to the rotated list, so each one must be shifted by start before
    // it goes to the caller.
    std::rotate(head.begin(), head.begin() + start, head.end());
    TPoint2D second = head[1];
    double turn = melkman::TurnCross(head[0], second, head[2]);
    if (turn == 0.0) {
        // Three collinear points give the walk no orientation to start from.
        second = second + kStartNudge;
        turn = melkman::TurnCross(head[0], second, head[2]);
    }
    // Ascending order through marks rather than a sort.
    std::vector<bool> onHull(static_cast<std::size_t>(count), false);
    // Undoes the rotation: with 5 points and start 3, id 4 is the caller's point (4 + 3) % 5 = 2.
    // An index the walk reports twice sets one mark and is added once.
    for (const int id : melkman::HullDeque(head.Items(), count, second, turn > 0, true))
        onHull[static_cast<std::size_t>((id + start) % count)] = true;
    hull.SetCapacity(hull.Count() + count + 1);
    int first = -1;
    for (int id = 0; id < count; ++id) {
        if (!onHull[static_cast<std::size_t>(id)]) continue;
        if (first < 0) first = id;
        hull.Add(id);
    }
    hull.Add(first);
    // The count includes entries hull held before the call, since the indices are appended.
    return hull.Count();
}

void MelkmanAlg64(const TList<TPoint2D>& points, TList<int>& hull) {
    MelkmanAlg(points, hull);
    // Tests the whole list, so hull has to come in empty: entries from before would pass for a
    // result.
    if (hull.Count() > 0) return;
    TList<TPoint2D> copy = points;
    for (int i = 0; i + 2 < copy.Count();) {
        if (IsCollinear(copy[i], copy[i + 1], copy[i + 2])) {
            copy[i + 1] += kCollinearNudge * static_cast<double>(TRandom::NextInt(10) + 1);
            // Goes on from the point after the moved one, so the next triple does not contain a
            // point that has just been shifted.
            i += 2;
        } else {
            ++i;
        }
    }
    const int count = copy.Count();
    // The loop does not look across the end of the list; this covers the last point of an open
    // list against its predecessor and the first point.
    if (count >= 3 && copy.Last() != copy.First() && IsCollinear(copy[count - 2], copy[count - 1], copy[0]))
        copy[count - 1] += kCollinearNudge;
    // Fewer than 3 points give -1 again here, which becomes the exception.
    if (MelkmanAlg(copy, hull) < 1) throw Exception("Error Input for [MelkmanAlg]");
}

std::unique_ptr<TVPolyline2D> GetConcaveHull(const TVPolyline2D& aPoly, std::uint8_t) {
    TDiscRoller roller(aPoly, static_cast<std::uint8_t>(aPoly.Count() > 700 ? 4 : 3));
    // The roller has to run before its precise points are read.
    roller.RunSimple(false);
    TList<TPoint2D> precise = roller.PrecisePoints();
    TPolyDecimator decimator(precise, 0.015);
    return std::make_unique<TVPolyline2D>(decimator.DouglasPeucker(false));
}

std::unique_ptr<TVPolyline2D> CleanPolyline(const TVPolyline2D& aPoly, double distance) {
    // The distance is scaled like the coordinates: 0.01 drawing units become 1000 path units.
    const TPath cleaned = CleanPolygon(TPathUtils::CreatePath(aPoly, kPathRate), distance * kPathRate);
    return TPathUtils::CreatePolyline(cleaned, kPathRate);
}

std::unique_ptr<TVPolyline2D> DPSimplify(const TVPoint2DList& list, double tol, bool restrict) {
    TList<TPoint2D> copy(list.Items());
    TPolyDecimator decimator(copy, tol);
    TList<TPoint2D> reduced = decimator.DouglasPeucker(restrict);
    // The decimator leaves the list it reads unchanged, so copy still holds the input points for
    // the fallback.
    return std::make_unique<TVPolyline2D>(reduced.Count() >= 3 ? reduced : copy);
}

TPath DPSimplify(const TPath& path, double tol, bool restrict) {
    TList<TPoint2D> points = TPathUtils::CreatePoint2DList(path, kPathRate);
    TPolyDecimator decimator(points, tol);
    // Unlike the point list overload this has no fallback, so a path may come back with fewer than
    // 3 points.
    return TPathUtils::CreatePath(decimator.DouglasPeucker(restrict), kPathRate);
}

void DPSimplify(TVHPolygon& hPolygon, double tol, bool) {
    for (int i = 0; i < hPolygon.Count(); ++i) {
        TVPolyline2D& ring = hPolygon[i];
        const auto reduced = DPSimplify(ring, tol, true);
        // A closed ring flattened by the tolerance comes back as first point, last distinct point
        // and first point again. Those 3 points enclose nothing and would turn the ring into a
        // line.
        if (reduced->Count() <= 3 && std::fabs(reduced->Area()) < 1e-6) continue;
        ring.Assign(reduced->Items());
    }
}

void DPSimplify(TVHPolygonList& hPolygons, double tol) {
    for (int i = 0; i < hPolygons.Count(); ++i) DPSimplify(hPolygons[i], tol, true);
}

std::unique_ptr<TVPolyline2D> PolyDeburring(const TVPolyline2D& aPoly, bool shrinkFirst, double size) {
    if (aPoly.Count() <= 3) return std::make_unique<TVPolyline2D>(aPoly.Items());
    const double allowance = DeburringDistance(aPoly, size);
    // An allowance of 0, as for an outline without area, makes the decimator use its default of
    // 0.01.
    auto reduced = DPSimplify(aPoly, allowance / 2, false);
    // The reduced outline must be closed before the offset and also when it is returned early.
    if (!reduced->IsClosed(1e-6)) reduced->Add(reduced->First());
    if (reduced->Count() < 3) reduced->Assign(aPoly.Items());
    if (reduced->Count() < 150) return reduced;

    const double out = shrinkFirst ? -allowance / 1.5 : allowance / 1.5;
    auto first = nest_outline::OffsetSimpleOutline(*reduced, out, nest_outline::kMiterJoin, nest_outline::kMiterRadian);
    if (first->Count() == 0 || (*first)[0].Count() <= 3) return reduced;
    // Shrinking can cut an outline apart at its narrow places. Only loop 0 is carried on, so this
    // stops unless the other pieces are negligible.
    if (first->Count() > 1 && out < 0 && !IsSingleMainPiece(*first)) return reduced;

    const TVPolyline2D grown((*first)[0].Items());
    // The way back ends slightly inside the start in both directions: out = 0.3 gives back =
    // -0.35, and out = -0.3 gives back = 0.25, a net -0.05 each time. The factor 1.005 takes over
    // only when out exceeds 10.
    const double back = -std::max(1.005 * out, out + 0.05);
    auto second = nest_outline::OffsetSimpleOutline(grown, back, nest_outline::kMiterJoin, nest_outline::kMiterRadian);
    // After growing first, several loops mean that the outline broke apart on the way back. After
    // shrinking first they are accepted and the greatest is used.
    if (second->Count() == 0 || (*second)[0].Count() <= 3 || (second->Count() > 1 && out > 0)) return reduced;

    auto result = std::make_unique<TVPolyline2D>((*second)[0].Items());
    // Cuts off what the offset corners added beyond the input outline.
    const auto common = nest_outline::IntersectOutlines(*result, aPoly);
    if (common->Count() > 0) result->Assign((*common)[0].Items());
    const auto final = DPSimplify(*result, 1.25 * allowance, false);
    // A closed triangle has 4 points, so anything smaller is no area and the unreduced result
    // stays.
    if (final->Count() > 3) result->Assign(final->Items());
    return result;
}

}  // namespace vornalgo
