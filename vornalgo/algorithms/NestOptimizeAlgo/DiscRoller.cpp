/*
 * Chooses the radius of a rolling disc, prepares a part's outline for the roll and turns the
 * result into a precise and a rough outline. The constructors set the area, its sign and the
 * radius before they call Initialize, which depends on all three. Initialize leaves either a ready
 * list in FPoints or a densified ring in FPolyline with the parallel FInsertFlag, from which a run
 * operation then fills FPoints. The rough outline is derived from FPoints once and kept, so it
 * must be asked for after the run.
 */
#include "vornalgo/algorithms/NestOptimizeAlgo/DiscRoller.h"

#include <algorithm>
#include <cmath>

#include "vornalgo/algorithms/NestOptimizeAlgo/HullRoutines.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/PolyDecimator.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/RingGrid.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// Outlines of fewer points are not rolled.
constexpr int kRollingPoints = 81;
// These bounds hold only for a radius passed in by the caller; the level constructors compute
// theirs without them and may go beyond.
constexpr double kMinRadius = 0.5;
constexpr double kMaxRadius = 20.0;
// Side of the stand-in square of a vanishing outline.
constexpr double kTinySquare = 0.02;
// An edge of the reduced outline longer than this keeps its corners in the corner pass.
constexpr double kLongEdge = 9.9999;
// Keeps the ring dense for large discs: a radius of 20 still gets a point at least every 7.4.
constexpr double kMaxStep = 7.4;
constexpr double kMaxRingPoints = 1e8;

// 3 / (f^2 + 1) with f falling from 4 to 1 as the area grows to 80,000 and on to -98 at 8e6: 3/17 for a
// vanishing area, 1.5 at 80,000, 3 at 160,000, less again beyond.
double SizeFactor(double area) {
    const double m = std::min(area / 80000.0, 100.0);
    // Both branches give 1 at m = 1, so the factor has no jump at an area of 80,000.
    const double f = m < 1 ? 4 - 3 * m : 2 - m;
    return 3 / (f * f + 1);
}

double ArrayLevelFactor(std::uint8_t level) {
    if (level == 0) return 1.0;
    if (level == 1) return 1.2;
    if (level == 2) return 1.5;
    if (level <= 7) return (level - 2) * 0.5 + 1.5;
    return 5.0;
}

double PolylineLevelFactor(std::uint8_t level) {
    static constexpr double kFactors[] = {1.0, 1.36, 1.66, 2.16, 2.76, 3.36, 4.26, 4.76};
    // Levels above 7 use the last entry; without the bound they would read past the table.
    return kFactors[std::min<int>(level, 7)];
}

// The lower-left corner of the points' box; the origin for no points.
TPoint2D LowerLeft(const TDynPoints2D& points) {
    if (points.empty()) return TPoint2D::FZero;
    TPoint2D corner = points.front();
    for (const TPoint2D& p : points) {
        corner.X = std::min(corner.X, p.X);
        corner.Y = std::min(corner.Y, p.Y);
    }
    return corner;
}

}  // namespace

// The sign of the area tells the direction: positive is counter-clockwise. Initialize needs it to
// orient the ring, and the absolute area to recognise a vanishing outline.
TDiscRoller::TDiscRoller(const TDynPoints2D& srcPoints, double r) {
    const double area = TCADExtendUtils::CalcArea(srcPoints);
    FPolyDir = area > 0;
    FPolyArea = std::fabs(area);
    FR = r < kMinRadius ? kMinRadius : (r > kMaxRadius ? kMaxRadius : r);
    FD = 2 * FR;
    Initialize(srcPoints);
}

// The radius starts as a quadratic in the point count (300 points give 1.7432), is scaled by area
// and narrowness, squeezed at the top, lifted at the bottom, and multiplied by the level factor
// last.
TDiscRoller::TDiscRoller(const TDynPoints2D& srcPoints, std::uint8_t level) {
    const int size = static_cast<int>(srcPoints.size());
    const double count = size > 500 ? RoundHalfEven(0.95 * size) : size;
    const double t = count / 300;
    double r = 0.0382 * t * t - 0.045 * t + 1.75;
    // Growth turns logarithmic without a jump: 6 stays 6, while 13 becomes log2(8) + 6 = 9.
    if (r > 6) r = std::log2(r - 5) + 6;
    const double area = TCADExtendUtils::CalcArea(srcPoints);
    FPolyDir = area > 0;
    FPolyArea = std::fabs(area);
    double k = SizeFactor(FPolyArea);

    // A narrow part of large area gets a smaller disc.
    double g = 1.0;
    // A factor above 0.8 needs an area of more than about 62,000, so the division by FPolyArea
    // below never meets zero.
    if (k > 0.8 && size > 500) {
        try {
            const double width = TPolygonBasicAlgo::SimpleWidth(TVPolyline2D(srcPoints));
            g = std::min(width * width / FPolyArea, 1.0);
        } catch (const Exception&) {
            // When the width cannot be computed, the outline counts as not narrow and keeps its
            // full factor.
            g = 1.0;
        }
    }
    if (g < 1) {
        // With g = 0.5 the factor is cut to 2/3 of itself; as g nears 0 it nears 0 too, and the
        // lower bounds below then decide the radius.
        const double u = 1 - g;
        k *= 1 - (2 * u * u + u) / 3;
    }

    r *= k;
    // Two successive squeezes: 20 becomes 12, and 50 becomes 18 and then 16.
    if (r > 10) r = (r - 10) / 5 + 10;
    if (r > 15) r = (r - 15) / 3 + 15;
    // The floor depends on k after the narrowness cut, so narrow parts may keep a smaller disc. In
    // the last case the radius is set, not just raised: 1.995 also becomes 1.9897.
    if (r < 2) {
        if (k < 0.075) r = std::max(r, 1.5);
        else if (k < 0.11) r = std::max(r, 1.751);
        else r = 1.9897;
    }
    // Applied after the limits above, so a high level can carry the radius past them.
    FR = r * ArrayLevelFactor(level);
    FD = 2 * FR;
    Initialize(srcPoints);
}

TDiscRoller::TDiscRoller(const TVPolyline2D& srcPoints, std::uint8_t level) {
    const double t = srcPoints.Count() / 45.0;
    double r = 0.0415 * t * t - 0.041 * t + 2;
    if (r > 13.5) r = (r - 13.5) / 2.2 + 13.5;
    const double area = srcPoints.Area();
    FPolyDir = area > 0;
    FPolyArea = std::fabs(area);
    const double k = SizeFactor(FPolyArea);
    r *= k;
    if (r > 23) r = (r - 23) / 2.5 + 23;
    // Dividing by 2k takes the area factor out again and leaves half of the radius from the point
    // count. For 45 points and k = 3/17, 2.0005 shrinks to about 0.353 and comes back as about
    // 1.0.
    if (r < 1.5 && k < 0.3) r /= 2 * k;
    FR = r * PolylineLevelFactor(level);
    FD = 2 * FR;
    Initialize(srcPoints.Items());
}

TDiscRoller::~TDiscRoller() = default;

void TDiscRoller::Initialize(const TDynPoints2D& srcPoints) {
    const int size = static_cast<int>(srcPoints.size());
    FPoints.SetCapacity(2 * size);
    FConcaveRatio = 0;
    if (size < kRollingPoints) {
        FSwitch = false;
        // Tested before anything else, so an empty list also ends up as a square, placed at the
        // origin.
        if (FPolyArea <= 0.0004) {
            // A vanishing outline stands in as a small square where the part lies.
            const TPoint2D corner = LowerLeft(srcPoints);
            FPoints = TList<TPoint2D>{corner, corner + TPoint2D(kTinySquare, 0), corner + TPoint2D(kTinySquare, kTinySquare),
                                      corner + TPoint2D(0, kTinySquare)};
            return;
        }
        FPoints = TList<TPoint2D>(srcPoints);
        if (size > 35) {
            TPolyDecimator decimator(FPoints, 0.0029);
            TList<TPoint2D> reduced = decimator.DouglasPeucker(false);
            // A reduction to three points or fewer is discarded and the unreduced points stay.
            if (reduced.Count() > 3 && reduced.Count() < FPoints.Count()) FPoints = std::move(reduced);
        }
        return;
    }

    FSwitch = true;
    FCWDirection = !FPolyDir;
    TList<TPoint2D> source(srcPoints);
    TPolyDecimator decimator(source, 0.002);
    FOriginalPoly = decimator.DouglasPeucker(false);
    // Closing comes before reversing, so the reversed list is still closed and starts at the same
    // point.
    CloseList(FOriginalPoly);
    if (!FPolyDir) FOriginalPoly.Reverse();
    Preprocessing(FOriginalPoly);
    FPrev = GetYExtrema(FPolyline);
    // Both lists must turn by the same amount, or the flags would no longer describe the ring
    // points at their index. The roll relies on the lowest point being at index 0.
    LeftShift(FPolyline, FPrev);
    LeftShift(FInsertFlag, FPrev);
    FNeighbors.SetCapacity(100);
    // Indexed by ring position, not by place in the neighbour list, hence one entry per ring
    // point.
    FPolarAngles.assign(static_cast<std::size_t>(FPolyline.Count()), 0.0);
}

// Walks the closed outline edge by edge and adds each edge's start and its inserted points, but
// not its end, which the next edge adds. The ring therefore stays open, without a repeat of its
// first point.
void TDiscRoller::Preprocessing(const TList<TPoint2D>& poly) {
    const double step = std::min(FR, kMaxStep);
    // The ring is refused before it is built when it would not fit in memory.
    double ringPoints = poly.Count();
    for (int i = 0; i + 1 < poly.Count(); ++i) ringPoints += poly[i].DistanceTo(poly[i + 1]) / step;
    // Written as a negation so that a NaN length is refused as well.
    if (!(ringPoints <= kMaxRingPoints))
        throw ERangeError("[Error] TDiscRoller.Preprocessing: the outline is too long for the disc (more than 100000000 ring points)");
    FPolyline.SetCapacity(10 * poly.Count());
    FInsertFlag.SetCapacity(10 * poly.Count());
    double previousLength = 0.0;
    for (int i = 0; i + 1 < poly.Count(); ++i) {
        // Edges are numbered from 1 because the sign carries meaning and 0 has none.
        const int edge = i + 1;
        const double length = poly[i].DistanceTo(poly[i + 1]);
        FPolyline.Add(poly[i].RoundTo(-7));
        // Both ends of a long edge carry its negative number; every other point the number of its edge.
        if (i > 0 && previousLength > kLongEdge) FInsertFlag.Add(-i);
        else if (length > kLongEdge) FInsertFlag.Add(-edge);
        else FInsertFlag.Add(edge);
        previousLength = length;

        // The small deduction keeps an exact multiple from placing a point on the edge's end:
        // length 20 at step 5 gives 3 inserts, at 5, 10 and 15.
        const std::int64_t inserts = FloorToInt64(length / step - 1e-10);
        if (inserts <= 0) continue;
        const TPoint2D delta = (poly[i + 1] - poly[i]).Normal() * step;
        for (std::int64_t j = 1; j <= inserts; ++j) {
            FPolyline.Add((poly[i] + delta * static_cast<double>(j)).RoundTo(-7));
            FInsertFlag.Add(edge);
        }
        // Catches a length just over a multiple, whose last insert all but coincides with the next
        // corner. Point and flag go together to keep the lists parallel.
        if (FPolyline.Last().Equals(poly[i + 1], 1e-5)) {
            FPolyline.Delete(FPolyline.Count() - 1);
            FInsertFlag.Delete(FInsertFlag.Count() - 1);
        }
    }
}

int TDiscRoller::GetYExtrema(const TList<TPoint2D>& list) {
    if (list.Count() == 0) return 0;
    int index = 0;
    double yMin = list[0].Y;
    double xMax = list[0].X;
    for (int i = 1; i < list.Count(); ++i) {
        const TPoint2D& p = list[i];
        // yMin stays as it is on a tie, so nearly level points are all measured against the same
        // height and cannot drift downwards step by step.
        if (fEqual(p.Y, yMin, 1e-9)) {
            if (p.X > xMax) {
                index = i;
                xMax = p.X;
            }
        } else if (p.Y < yMin) {
            index = i;
            yMin = p.Y;
            xMax = p.X;
        }
    }
    return index;
}

bool TDiscRoller::ChangeDirection(TList<TPoint2D>& list, bool flag) {
    if (list.Count() < 2) return !flag;
    // Positive means clockwise: with the first point at the origin, the next at (0, 1) and the
    // last at (1, 0), it is 1.
    const double turn = (list.Last() - list.First()).CrossMul(list[1] - list.First());
    if (flag && !(turn > 0)) return false;
    Reverse(list, 1, list.Count());
    return true;
}

// In small-outline mode the roll leaves FPoints alone, so only the closing takes effect.
void TDiscRoller::Run() {
    FSimpleNeighbors = false;
    RollDisk(FPoints, false);
    CloseList(FPoints);
}

// Must run before a forward roll, which steps through these ring indices to limit its search.
void TDiscRoller::FindConvexVertices() {
    FConvexVertices.Clear();
    MelkmanAlg64(FPolyline, FConvexVertices);
}

void TDiscRoller::RunSimple(bool keepCorner) {
    FSimpleNeighbors = true;
    if (FSwitch) {
        FindConvexVertices();
        // An outline of 200 points with 204 hull vertices gives 0.02 and is not rolled.
        const double excess = std::fabs(FConvexVertices.Count() - FOriginalPoly.Count()) / static_cast<double>(FOriginalPoly.Count());
        if (excess < 0.025) FPoints = FOriginalPoly;
        else RollDisk(FPoints, keepCorner);
    }
    if (FCWDirection) ChangeDirection(FPoints, true);
    CloseList(FPoints);
}

void TDiscRoller::RunSimpleAndDecimate(bool keepCorner) {
    FSimpleNeighbors = true;
    TList<TPoint2D> work;
    work.SetCapacity(std::max(100, FPolyline.Count()));
    if (FSwitch) {
        FindConvexVertices();
        const int outlineCount = FOriginalPoly.Count();
        const int hullCount = FConvexVertices.Count();
        // With more hull vertices than outline points the counts cannot express concavity, so
        // areas do: 90 inside a hull of 100 gives 0.1. Otherwise the share of points off the hull
        // serves: 150 of 200 gives 0.25.
        if (outlineCount < hullCount) {
            TVPolyline2D hull;
            for (const int k : FConvexVertices) hull.Add(FPolyline[k]);
            FConcaveRatio = std::max(0.0, 1 - std::fabs(TCADExtendUtils::CalcArea(FOriginalPoly) / hull.Area()));
        } else {
            FConcaveRatio = std::abs(outlineCount - hullCount) / static_cast<double>(outlineCount);
        }
        if (FConcaveRatio < 0.05) {
            work = FOriginalPoly;
        } else {
            RollDisk(work, keepCorner);
            if (work.Count() > outlineCount + 1) work = FOriginalPoly;
        }
    } else {
        work = std::move(FPoints);
        FPoints.Clear();
    }
    FPoints = DecimatePoints(work, false);
    // The decimated outline may come back open and start at a concave corner of the unrolled outline, where
    // the turn at its first point says nothing of its sense: the area decides.
    if (FCWDirection && TCADExtendUtils::CalcArea(FPoints) < 0) Reverse(FPoints, 1, FPoints.Count());
    CloseList(FPoints);
}

TList<TPoint2D> TDiscRoller::DecimatePoints(TList<TPoint2D>& points, bool keepCorner) const {
    // The concavity test applies to rolling mode only, since the ratio stays 0 for small outlines
    // and would stop them from ever being decimated.
    if (FPolyArea <= 0.001 || points.Count() <= 5 || (FSwitch && FConcaveRatio < 0.003)) return points;
    TPolyDecimator decimator(points, 0.1);
    TList<TPoint2D> result =
        keepCorner ? decimator.DecimateWithRestrictions(FTargetPoints, 0.45) : decimator.HybridDecimate(FTargetPoints, false);
    decimator.SetParams(result, 0.0);
    decimator.SimplifyRadialDistance();
    return result;
}

// The tolerance multiplier rises with the excess over FTargetPoints and as fewer ring points fall
// to each outline point. The density floor of 1.05 keeps the base of the inner power positive and
// limits that last factor to about 5.2.
double TDiscRoller::RoughGrowth(double factor, double knee) const {
    const int count = FPoints.Count();
    // In small-outline mode the ring is empty and the density takes its floor.
    const double density = std::max(FPolyline.Count() / static_cast<double>(count), 1.05);
    const double excess = count / static_cast<double>(FTargetPoints);
    double growth = factor * excess * std::log2(excess + 1) * std::pow(1.5, 1 / std::pow(density - 1.02, 0.4));
    // Beyond the knee growth is logarithmic and joins without a jump: with a knee of 10, 17
    // becomes log2(8) + 10 = 13.
    if (growth > knee) growth = std::log2(growth - (knee - 1)) + knee;
    else if (growth < 3) growth = 3;
    return growth;
}

const TList<TPoint2D>& TDiscRoller::GetRoughHull() {
    if (FRoughPoints) return *FRoughPoints;
    // RunSimpleAndDecimate is what sets FConcaveRatio here; after Run or RunSimple in rolling mode
    // it is still 0, and the rough outline is a copy of the precise one.
    if (FPoints.Count() <= FTargetPoints || (FSwitch && FConcaveRatio < 0.01)) {
        FRoughPoints = std::make_unique<TList<TPoint2D>>(FPoints);
        return *FRoughPoints;
    }
    // For 400 precise points, a ring of 800 and a target of 200, the growth is about 5 and the
    // tolerance about 0.03.
    const double tol = std::min(std::max(0.006 * RoughGrowth(1.05, 10), 0.015), MAX_ROUGHTOL);
    TPolyDecimator decimator(FPoints, tol);
    FRoughPoints = std::make_unique<TList<TPoint2D>>(decimator.DouglasPeucker(true));
    return *FRoughPoints;
}

}  // namespace vornalgo
