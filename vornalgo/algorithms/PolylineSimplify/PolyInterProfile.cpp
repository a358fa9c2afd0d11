#include "vornalgo/algorithms/PolylineSimplify/PolyInterProfile.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/NestOptimizeAlgo/OutlineOffsets.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/PolyDecimator.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
// Outlines of a smaller absolute area are not divided.
constexpr double kDivideArea = 900.0;
// Points closer than this outside a joining edge count as on it.
constexpr double kJointSlack = 1e-9;
// A ring of more points is traced; a smaller one is its own trace.
constexpr int kTracedRing = 85;
// A chain of more points gets its detour resampled at the disc radius.
constexpr int kResampledChain = 80;
// The Y shift of the extreme points, so that the walks keep the chain's own ends.
constexpr double kExtremeShift = 1e-7;

void RemoveConsecutiveDuplicates(TList<TPoint2D>& list) {
    std::vector<TPoint2D>& points = list.Items();
    points.erase(std::unique(points.begin(), points.end()), points.end());
}

void TurnAll(TList<TPoint2D>& list, double angle) {
    if (angle == 0.0) return;
    for (TPoint2D& p : list) p = p.RotateBy(angle);
}

int IndexNear(const TList<TPoint2D>& list, const TPoint2D& p) {
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].Equals(p, 1e-6)) return i;
    return -1;
}

double LevelFactor(std::uint8_t level) {
    if (level == 0) return 1.0;
    if (level == 1) return 1.25;
    if (level == 2) return 1.65;
    if (level <= 7) return 1.65 + 0.5 * (level - 2);
    return 5.1;
}

}  // namespace

TPolyInterProfile::TPolyInterProfile(const TDynPoints2D& srcPoints, double r) : TPolyInterProfile(Pretreatment(srcPoints), r) {}

TPolyInterProfile::TPolyInterProfile(const TDynPoints2D& srcPoints, std::uint8_t level)
    : TPolyInterProfile(Pretreatment(srcPoints), level) {}

TPolyInterProfile::TPolyInterProfile(TPrepared prepared, double r) : TDiscRoller(prepared.Points, r) { Prepare(prepared, 0); }

TPolyInterProfile::TPolyInterProfile(TPrepared prepared, std::uint8_t level) : TDiscRoller(prepared.Points, level) {
    Prepare(prepared, level);
}

TPolyInterProfile::~TPolyInterProfile() = default;

TPolyInterProfile::TPrepared TPolyInterProfile::Pretreatment(const TDynPoints2D& srcPoints) {
    TPrepared prepared;
    prepared.Points = srcPoints;
    if (srcPoints.empty()) return prepared;
    prepared.IsClose = srcPoints.front() == srcPoints.back();
    if (!prepared.IsClose) prepared.Points.push_back(srcPoints.front());
    const TVRect2D box = TVPolyline2D(prepared.Points).BoundBox();
    // The long sides are to run vertically.
    prepared.Rotate = box.Top - box.Bottom < box.Right - box.Left ? kQuarterTurn : 0.0;
    return prepared;
}

void TPolyInterProfile::Prepare(const TPrepared& prepared, std::uint8_t level) {
    FLevel = level;
    FIsClose = prepared.IsClose;
    FRotate = prepared.Rotate;
    if (!FSwitch || !PolyArea(prepared.Points)) return;
    if (DividePoly()) return;
    // A division that failed part-way leaves no rings to trace: the profile answers as a small outline.
    FSwitch = false;
    FsrcPointsLeft.Clear();
    FsrcPointsRight.Clear();
    FPoints = TList<TPoint2D>(prepared.Points);
}

bool TPolyInterProfile::PolyArea(const TDynPoints2D& points) {
    if (std::fabs(TVPolyline2D(points).Area()) >= kDivideArea) return true;
    FSwitch = false;
    FPoints = TList<TPoint2D>(points);
    return false;
}

bool TPolyInterProfile::DividePoly() {
    try {
        TurnAll(FOriginalPoly, FRotate);
        TList<TPoint2D> outline = FOriginalPoly;
        outline.Delete(outline.Count() - 1);
        // Clockwise, whatever the input's direction: each ring then encloses the part with its own side, and
        // its disc runs along the part's outside. (Taken counter-clockwise, a ring would hold only the strip
        // between its chain and the box, and its disc would cut into the part.)
        ReversePoints(outline, 1, outline.Count());
        int iMin = 0;
        int iMax = 0;
        FBoxBound = PolyBoxBound(outline, iMin, iMax);
        FMinPoint = outline[iMin] - TPoint2D(0, kExtremeShift);
        FMaxPoint = outline[iMax] + TPoint2D(0, kExtremeShift);
        const int count = outline.Count();
        for (int i = iMin;; i = (i + 1) % count) {
            FsrcPointsRight.Add(outline[i]);
            if (i == iMax) break;
        }
        for (int i = iMax;; i = (i + 1) % count) {
            FsrcPointsLeft.Add(outline[i]);
            if (i == iMin) break;
        }
        FRightChain = FsrcPointsRight;
        FLeftChain = FsrcPointsLeft;
        ClosurePoly(outline[iMin], outline[iMax]);
        FDivided = true;
        return true;
    } catch (const Exception&) {
        return false;
    }
}

TRect2D TPolyInterProfile::PolyBoxBound(const TList<TPoint2D>& list, int& iMin, int& iMax) {
    const TPoint2D& first = list.First();
    double left = first.X;
    double right = first.X;
    double top = first.Y;
    double bottom = first.Y;
    iMin = 0;
    iMax = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TPoint2D& p = list[i];
        if (p.Y > top) {
            top = p.Y;
            iMax = i;
        } else if (p.Y == top && p.X > list[iMax].X) {
            iMax = i;
        } else if (p.Y < bottom) {
            bottom = p.Y;
            iMin = i;
        } else if (p.Y == bottom && p.X < list[iMin].X) {
            iMin = i;
        }
        if (p.X < left) left = p.X;
        else if (p.X > right) right = p.X;
    }
    // A part lower than the disc's diameter gets a disc of a quarter of its height.
    if (std::fabs(top - bottom) < FD) {
        FR = std::fabs(top - bottom) / 4;
        FD = 2 * FR;
    }
    return TRect2D(left, bottom, right, top).Inflate(1.1 * FR, 1.1 * FR);
}

void TPolyInterProfile::ClosurePoly(const TPoint2D& a, const TPoint2D& b) {
    // The left detour passes Ceil(R) below the lowest point, the right one R below it.
    const double below = static_cast<double>(CeilToInt64(FR));
    const TPoint2D leftCorners[4] = {{a.X, a.Y - below}, {FBoxBound.Left, a.Y - below}, {FBoxBound.Left, b.Y + FR}, {b.X, b.Y + FR}};
    const TPoint2D rightCorners[4] = {{b.X, b.Y + FR}, {FBoxBound.Right, b.Y + FR}, {FBoxBound.Right, a.Y - FR}, {a.X, a.Y - FR}};
    auto detour = [this](TList<TPoint2D>& ring, const TPoint2D(&corners)[4], const TPoint2D& end) {
        ring.Add(corners[0]);
        if (ring.Count() > kResampledChain) {
            ring.Add(corners[1]);
            ResampleBoxSide(corners[1], corners[2], ring);
            ResampleBoxSide(corners[2], corners[3], ring);
            ResampleBoxSide(corners[3], end, ring);
        } else {
            ring.Add(corners[1]);
            ring.Add(corners[2]);
            ring.Add(corners[3]);
        }
    };
    detour(FsrcPointsLeft, leftCorners, b);
    detour(FsrcPointsRight, rightCorners, a);
}

void TPolyInterProfile::ResampleBoxSide(const TPoint2D& s, const TPoint2D& e, TList<TPoint2D>& list) const {
    const double distance = s.DistanceTo(e);
    const std::int64_t steps = distance > FD ? FloorToInt64(distance / FR) : 0;
    const double step = s.X > e.X || s.Y > e.Y ? -FR : FR;
    const bool vertical = s.X == e.X;
    TPoint2D p = s;
    for (std::int64_t k = 0; k < steps; ++k) {
        if (vertical) p.Y += step;
        else p.X += step;
        list.Add(p);
    }
    list.Add(e);
}

void TPolyInterProfile::CorrectionFR(double& r, const TList<TPoint2D>& list) const {
    const double m = list.Count() / 300.0;
    r = 0.04 * m * m - 0.042 * m + 2;
    if (r > 10) r = std::log2(r - 9) + 10;
    double t = std::fabs(TVPolyline2D(list).Area()) / 40000.0;
    t = t >= 1 ? 2 - t : 4 - 3 * t;
    // 3 at an area of 80,000, 3/17 for a vanishing one.
    const double k = 3 / (std::pow(t, 2) + 1);
    r *= k;
    if (r > 16) r = (r - 16) / 4 + 16;
    if (r < 1.5 && k < 0.3) r /= 2 * k;
    r = std::min(r, FR);
    r *= LevelFactor(FLevel);
}

void TPolyInterProfile::ChangeDirection2(TList<TPoint2D>& list) {
    const int count = list.Count();
    if (count < 5) return;
    if (list.First() == list.Last()) {
        if (TCADExtendUtils::CalcArea(list) < 0) ReversePoints(list, 1, count);
        return;
    }
    const double turn = (list[count - 2] - list.Last()).CrossMul(list[1] - list.Last());
    if (turn > 0) ReversePoints(list, 1, count);
}

void TPolyInterProfile::GetResultPtList(bool keepCorner) {
    auto trace = [&](TList<TPoint2D>& ring, TDynPoints2D& array, double& radius, std::unique_ptr<TDiscRoller>& roller,
                     TList<TPoint2D>& traced, bool isLeft) {
        CloseList(ring);
        if (ring.Count() > kTracedRing) {
            if (isLeft) ReversePoints(ring, 1, ring.Count() - 1);
            array = ring.Items();
            CorrectionFR(radius, ring);
            roller = std::make_unique<TDiscRoller>(array, radius);
            roller->RunSimple(keepCorner);
            traced = roller->PreciseHull();
        } else {
            traced = ring;
        }
    };
    trace(FsrcPointsLeft, FleftA, FRL, FLeftP, FleftResult, true);
    trace(FsrcPointsRight, FRightA, FRR, FRightP, FRightResult, false);
    FPoints.Clear();
    Merge();
    TurnAll(FPoints, -FRotate);
}

void TPolyInterProfile::WalkSide(const TList<TPoint2D>& traced, const TPoint2D& corner, const TList<TPoint2D>& chain, bool up) {
    // Walking up, points below the lowest point are passed and the first above the highest ends the side;
    // walking down the other way round.
    auto take = [&](const TPoint2D& p) {
        if (!up && p == FMaxPoint) return true;
        const bool before = up ? p.Y < FMinPoint.Y : p.Y > FMaxPoint.Y;
        const bool after = up ? p.Y > FMaxPoint.Y : p.Y < FMinPoint.Y;
        if (after) return false;
        if (!before) FPoints.Add(p);
        return true;
    };
    FPoints.Add(up ? FMinPoint : FMaxPoint);
    const int start = IndexNear(traced, corner);
    if (start >= 0) {
        for (int j = start + 1; j < traced.Count(); ++j)
            if (!take(traced[j])) break;
        return;
    }
    // A trace without its detour corner: this side keeps its own chain, walked from the far end.
    for (int j = chain.Count() - 1; j >= 0; --j)
        if (!take(chain[j])) break;
}

void TPolyInterProfile::KeepJointStretch(int at, double low, double high) {
    const int count = FPoints.Count();
    if (count < 2 || at < 0 || at >= count) return;
    const TPoint2D p = FPoints[at];
    const TPoint2D q = FPoints[(at + 1) % count];
    const TPoint2D along = q - p;
    const double length = along.Mag();
    if (length <= 0) return;
    low = std::min({low, p.Y, q.Y});
    high = std::max({high, p.Y, q.Y});
    // The joined outline runs counter-clockwise: the part's points right of the edge, within its height (or
    // down or up to the extreme point) and a disc's width of it, are the ones it cuts off.
    TList<TPoint2D> cut;
    for (const TList<TPoint2D>* chain : {&FLeftChain, &FRightChain})
        for (const TPoint2D& c : *chain) {
            if (c.Y < low || c.Y > high) continue;
            const double side = along.CrossMul(c - p) / length;
            if (side < -kJointSlack && side > -FD) cut.Add(c);
        }
    if (cut.Count() == 0) return;
    std::vector<TPoint2D> sorted(cut.Items().begin(), cut.Items().end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const TPoint2D& a, const TPoint2D& b) { return along.DotMul(a - p) < along.DotMul(b - p); });
    // The outer side of their hull from p to q: left turns only, as on a counter-clockwise outline.
    std::vector<TPoint2D> stretch{p};
    sorted.push_back(q);
    for (const TPoint2D& c : sorted) {
        while (stretch.size() >= 2 &&
               (stretch.back() - stretch[stretch.size() - 2]).CrossMul(c - stretch.back()) <= 0)
            stretch.pop_back();
        stretch.push_back(c);
    }
    for (int i = static_cast<int>(stretch.size()) - 2; i >= 1; --i) FPoints.Insert(at + 1, stretch[static_cast<std::size_t>(i)]);
}

void TPolyInterProfile::Merge() {
    ChangeDirection2(FRightResult);
    ChangeDirection2(FleftResult);
    const double below = static_cast<double>(CeilToInt64(FR));
    WalkSide(FleftResult, TPoint2D(FMinPoint.X, FMinPoint.Y - below), FLeftChain, true);
    RemoveConsecutiveDuplicates(FPoints);
    const int top = FPoints.Count() - 1;
    WalkSide(FRightResult, TPoint2D(FMaxPoint.X, FMaxPoint.Y + FR), FRightChain, false);
    RemoveConsecutiveDuplicates(FPoints);

    int span = std::min(top, FPoints.Count() - top - 1);
    if (span > 1000) span = 50;
    else if (span > 100) span /= 20;
    else if (span > 10) span /= 5;
    else span /= 2;

    // A loop at a joint is cut where the gap across it is shorter than the disc and than the edge beside it.
    int topJoint = -1;
    for (int s = span; s >= 1; --s) {
        const double across = FPoints[top - s].DistanceTo(FPoints[top + s]);
        const double edge = FPoints[top - s].DistanceTo(FPoints[top - s + 1]);
        if (across < edge && across < FD) {
            FPoints.DeleteRange(top - s + 1, 2 * s - 1);
            topJoint = top - s;
            break;
        }
    }
    int bottomCut = 0;
    for (int s = span; s >= 1; --s) {
        const int count = FPoints.Count();
        if (count - s - 1 <= s) continue;
        const double across = FPoints[s].DistanceTo(FPoints[count - s - 1]);
        const double edge = FPoints[count - s - 1].DistanceTo(FPoints[count - s]);
        if (across < edge && across < FD) {
            FPoints.DeleteRange(count - s, s);
            FPoints.DeleteRange(0, s);
            bottomCut = s;
            break;
        }
    }
    // The edges that join the two sides at the extreme points may cut off the part's own convex stretch
    // there; the later edges first, so that the indices before them stay.
    KeepJointStretch(FPoints.Count() - 1, FMinPoint.Y, FMinPoint.Y);
    if (topJoint >= 0) {
        KeepJointStretch(topJoint - bottomCut, FMaxPoint.Y, FMaxPoint.Y);
    } else {
        KeepJointStretch(top + 1 - bottomCut, FMaxPoint.Y, FMaxPoint.Y);
        KeepJointStretch(top - bottomCut, FMaxPoint.Y, FMaxPoint.Y);
    }
    if (bottomCut == 0) KeepJointStretch(0, FMinPoint.Y, FMinPoint.Y);
}

void TPolyInterProfile::RunSimple(bool keepCorner) {
    if (FSwitch) GetResultPtList(keepCorner);
    if (FPoints.Count() > 1 && FPoints.Last() == FPoints.First()) FPoints.Delete(FPoints.Count() - 1);
    if (FIsClose && FPoints.Count() > 0) FPoints.Add(FPoints.First());
}

void TPolyInterProfile::RunSimpleAndDecimate(bool keepCorner) {
    if (!FSwitch) return;
    GetResultPtList(keepCorner);
    if (FPoints.Count() > 1 && FPoints.Last() == FPoints.First()) FPoints.Delete(FPoints.Count() - 1);
    FPoints = DecimatePoints(FPoints, false);
    if (FIsClose && FPoints.Count() > 0) FPoints.Add(FPoints.First());
}

TList<TPoint2D> TPolyInterProfile::DecimatePoints(TList<TPoint2D>& points, bool keepCorner) {
    const int count = points.Count();
    if (count < 250) keepCorner = false;
    if (!keepCorner) {
        const double tol = (0.8 + 0.2 / (std::exp((700.0 - count) / 50.0) + 1)) * TPolyDecimator::DEFAULT_TOL;
        TPolyDecimator decimator(points, tol);
        return decimator.DouglasPeucker(true);
    }
    TVPolyline2D outline(points);
    if (!outline.IsClosed(1e-6)) outline.Add(outline.First());
    const auto loops = nest_outline::OffsetSimpleOutline(outline, -0.015, nest_outline::kMiterJoin, 0.03490658503988659);
    double tol = 0.01;
    if (loops->Count() > 0) {
        points.Clear();
        points.AddRange((*loops)[0].Items());
        tol = 0.022;
    }
    TPolyDecimator decimator(points, tol);
    return decimator.DouglasPeucker(false);
}

const TList<TPoint2D>& TPolyInterProfile::GetRoughHull() {
    if (FRoughPoints) return *FRoughPoints;
    if (FPoints.Count() <= FTargetPoints) {
        FRoughPoints = std::make_unique<TList<TPoint2D>>(FPoints);
        return *FRoughPoints;
    }
    const double tol = std::min(0.006 * RoughGrowth(1.06, 12), MAX_ROUGHTOL);
    TPolyDecimator decimator(FPoints, tol);
    FRoughPoints = std::make_unique<TList<TPoint2D>>(decimator.DouglasPeucker(true));
    return *FRoughPoints;
}

}  // namespace vornalgo
