#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "vornalgo/algorithms/NestOptimizeAlgo/DiscRoller.h"
#include "vornalgo/algorithms/NestOptimizeAlgo/RingGrid.h"
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

constexpr int kMaxPockets = 9;
// The pivot number of a pivot whose place a long edge's corner took.
constexpr int kReplaced = INT_MAX;
constexpr double kTwoPiKey = 6.283185307179586;
// Stretches up to the next hull vertex longer than this are searched through the grid.
constexpr int kLongStretch = 256;

int Sign(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

}  // namespace

void TDiscRoller::RollDisk(TList<TPoint2D>& res, bool keepCorner) {
    if (FSwitch) {
        const TList<TPoint2D>& ring = FPolyline;
        const TList<int>& flags = FInsertFlag;
        const int count = ring.Count();
        FPrev = 0;
        // The disc hangs below the lowest point.
        FBaseVector = TPoint2D(0, -1);
        FRollVector = TPoint2D(0, -1);
        FNextConvexVertex = 0;
        const int maxSkip = std::min({320, FOriginalPoly.Count() / 4, count / 5});
        const double pocketArea = std::min(0.8 * FPolyArea, 3000.0);

        // Pivot numbers: > 0 the run number, -1 dropped as collinear, 0 never touched.
        std::vector<int> id(static_cast<std::size_t>(count), 0);
        auto at = [&id](int i) -> int& { return id[static_cast<std::size_t>(i)]; };
        int cur = 0;
        auto addPocket = [&](bool atEnd) {
            TList<TPoint2D> chain;
            const int last = atEnd ? count - 1 : cur;
            for (int i = FPrev; i <= last; ++i) chain.Add(ring[i]);
            if (atEnd && !ring[0].Equals(chain.Last(), 1e-6)) chain.Add(ring[0]);
            if (std::fabs(TCADExtendUtils::CalcArea(chain)) >= pocketArea) FOmitedHoles.Add(std::make_unique<TVPolyline2D>(chain));
        };

        int run = 1;
        at(0) = 1;
        cur = MoveNext();
        // The forward search always ends; the bound stops an all-neighbour roll that circles without
        // coming back to its start.
        int pivots = 0;
        while (cur > 0 && pivots < count) {
            ++pivots;
            FLastBaseVector = FBaseVector;
            FBaseVector = ring[FPrev] - ring[cur];
            if (cur > 1 && FBaseVector.IsParallelTo(FLastBaseVector, 1e-6)) at(FPrev) = -1;
            else ++run;
            at(cur) = run;
            if (FOmitedHoles.Count() < kMaxPockets && cur - FPrev > maxSkip) addPocket(false);
            FPrev = cur;
            cur = MoveNext();
        }
        if (cur == 0 && FOmitedHoles.Count() < kMaxPockets && count - FPrev > maxSkip) addPocket(true);

        res.Clear();
        if (!keepCorner) {
            // A pivot revisited by the all-neighbour roll took a new number: only numbers still held appear.
            std::vector<std::optional<TPoint2D>> slots(static_cast<std::size_t>(run));
            for (int i = 0; i < count; ++i)
                if (at(i) > 0) slots[static_cast<std::size_t>(at(i) - 1)] = ring[i];
            for (const auto& slot : slots)
                if (slot) res.Add(*slot);
        } else {
            res.SetCapacity(run + 20);
            auto flag = [&flags](int i) { return flags[i]; };
            // The run of one edge from i forward (backward) reaches a pivot before the edge changes.
            auto forwardConsistent = [&](int i) {
                for (int k = i + 1; k < count; ++k) {
                    if (at(k) > 0) return k == i + 1 || flag(k) == flag(k - 1);
                    if (flag(k) != flag(k - 1)) return false;
                }
                return true;
            };
            auto backwardConsistent = [&](int i) {
                for (int k = i - 1; k >= 0; --k) {
                    if (at(k) > 0) return k == i - 1 || flag(k) == flag(k + 1);
                    if (flag(k) != flag(k + 1)) return false;
                }
                return true;
            };
            // The end of a long edge replaces the pivot beside it on that edge.
            for (int i = 0; i < count; ++i) {
                if (flag(i) >= 0 || at(i) > 0) continue;
                if ((i > 0 && at(i - 1) > 0) || (i > 1 && at(i - 2) > 0 && flag(i - 2) == flag(i - 1))) {
                    const int j = i > 0 && at(i - 1) > 0 ? i - 1 : i - 2;
                    const int sum = flag(i) + flag(j);
                    if ((sum == 0 || sum == 1) && forwardConsistent(i)) {
                        at(i) = 1;
                        at(j) = kReplaced;
                    }
                }
                if (at(i) > 0) continue;
                if ((i != count - 1 && at(i + 1) > 0) || (i < count - 2 && at(i + 2) > 0 && flag(i + 2) == flag(i + 1))) {
                    const int j = i != count - 1 && at(i + 1) > 0 ? i + 1 : i + 2;
                    const int sum = flag(i) + flag(j);
                    if ((sum == 0 || sum == -1) && backwardConsistent(i)) {
                        at(i) = 1;
                        at(j) = kReplaced;
                    }
                }
            }
            // Pivots strictly inside a straight run of one edge go when their successor is a pivot too.
            for (int i = 0; i < count; ++i) {
                if (at(i) <= 0 || at(i) == kReplaced) continue;
                const bool inside =
                    i != count - 1 && at(i + 1) > 0 && i != 0 && flag(i) == flag(i + 1) && flag(i) == flag(i - 1);
                if (!inside) res.Add(ring[i]);
            }
        }
    }
    if (FOmitedHoles.Count() > 0) FOmitedPoly = std::make_unique<TList<TPoint2D>>(FOmitedHoles[0].Items());
}

int TDiscRoller::MoveNext() {
    if (FSimpleNeighbors) GetDNeighborsSimple(FPrev);
    else GetDNeighbors(FPrev);
    PolarSort(FNeighbors, FRollVector);
    const TPoint2D& pivot = FPolyline[FPrev];
    for (const int candidate : FNeighbors) {
        TPoint2D center;
        if (CheckCircle(pivot, FPolyline[candidate], FNeighbors, center)) {
            FRollVector = center - FPolyline[candidate];
            return candidate;
        }
    }
    return -2;
}

void TDiscRoller::GetDNeighbors(int index) {
    if (!FGrid) FGrid = std::make_unique<nest_outline::TRingGrid>(FPolyline, FD);
    const std::vector<int>& around = FGrid->Around(FPolyline[index]);
    FNeighbors.Clear();
    const TPoint2D& p = FPolyline[index];
    const double d2 = FD * FD;
    for (const int i : around)
        if (i != index && (FPolyline[i] - p).DotMul(FPolyline[i] - p) < d2) FNeighbors.Add(i);
}

void TDiscRoller::GetDNeighborsSimple(int index) {
    const int last = FindNextConvexVertex();
    FNeighbors.Clear();
    const TPoint2D& p = FPolyline[index];
    const double d2 = FD * FD;
    auto near = [&](int i) { return (FPolyline[i] - p).DotMul(FPolyline[i] - p) < d2; };
    if (last - index <= kLongStretch) {
        for (int i = index + 1; i <= last; ++i)
            if (near(i)) FNeighbors.Add(i);
    } else {
        // A long concave stretch: the grid gives the same points, ascending, without reading all of it.
        if (!FGrid) FGrid = std::make_unique<nest_outline::TRingGrid>(FPolyline, FD);
        for (const int i : FGrid->Around(p))
            if (i > index && i <= last && near(i)) FNeighbors.Add(i);
    }
    if (last == FPolyline.Count() - 1 && near(0)) FNeighbors.Add(0);
}

int TDiscRoller::FindNextConvexVertex() {
    if (FConvexVertices[FNextConvexVertex] <= FPrev && FNextConvexVertex < FConvexVertices.Count() - 1) ++FNextConvexVertex;
    const int vertex = FConvexVertices[FNextConvexVertex];
    return vertex == 0 ? FPolyline.Count() - 1 : vertex;
}

void TDiscRoller::PolarSort(TList<int>& neighbors, const TPoint2D& rollVector) {
    const TPoint2D& pivot = FPolyline[FPrev];
    for (const int i : neighbors) {
        double angle = (FPolyline[i] - pivot).AngleFrom(rollVector);
        // Straight along the roll direction comes last.
        if (IsZero(angle, 1e-10)) angle = kTwoPiKey;
        FPolarAngles[static_cast<std::size_t>(i)] = angle;
    }
    const std::vector<double>& angles = FPolarAngles;
    neighbors.Sort([&angles](int left, int right) {
        const double d = angles[static_cast<std::size_t>(left)] - angles[static_cast<std::size_t>(right)];
        if (IsZero(d, 1e-12)) return 0;
        return d < 0 ? -1 : 1;
    });
}

bool TDiscRoller::CheckCircle(const TPoint2D& a, const TPoint2D& b, const TList<int>& neighbors, TPoint2D& center) const {
    if (GetCircleCenter(a, b, FR, center) != 0) return false;
    const double r2 = FR * FR;
    for (const int i : neighbors) {
        const TPoint2D& p = FPolyline[i];
        if (p != a && p != b && IsInCircle(p, center, r2)) return false;
    }
    return true;
}

int TDiscRoller::GetCircleCenter(const TPoint2D& a, const TPoint2D& b, double r, TPoint2D& center) const {
    const TPoint2D d = b - a;
    if (std::fabs(d.X) < 1e-14 && std::fabs(d.Y) < 1e-14) return -2;
    const TPoint2D mid = (a + b) / 2;
    const double length2 = d.X * d.X + d.Y * d.Y;
    const double h2 = r * r - length2 / 4;
    if (h2 < 0) return -1;
    const double f = std::sqrt(h2 / length2);
    const int sy = Sign(d.Y);
    const int s = sy == 0 ? Sign(d.X) : -sy;
    // c2 has the smaller X, or is the lower one for a level chord.
    const TPoint2D c1(mid.X + f * std::fabs(d.Y), mid.Y + s * f * d.X);
    const TPoint2D c2(mid.X - f * std::fabs(d.Y), mid.Y - s * f * d.X);
    const TPoint2D& pivot = FPolyline[FPrev];
    const double a1 = (c1 - pivot).AngleFrom(FRollVector);
    const double a2 = (c2 - pivot).AngleFrom(FRollVector);
    // The centre met first when turning counter-clockwise from the roll direction.
    center = a2 > a1 ? c1 : c2;
    return 0;
}

}  // namespace vornalgo
