#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <span>
#include <utility>

#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// Fixed points in the cells of a square grid twice as wide as a tolerance, so that the points within the
// tolerance of a point (coordinate by coordinate) lie in its own cell or in the neighbouring ones on the side of
// the cell's middle it lies on: four cells to look at. Points are added by their index in the fixed list and
// found by a query point; the caller applies its own exact test to what is found. Points that are not finite,
// and any point when the tolerance is negative or NaN, equal nothing within the tolerance: they are neither
// added nor found.
class TPointGrid {
public:
    TPointGrid(std::span<const TPoint2D> points, double tol) : FPoints(points) {
        if (!(tol >= 0.0)) return;
        double extent = 0.0;
        for (const TPoint2D& p : points)
            if (IsFinite(p)) extent = std::max({extent, std::fabs(p.X), std::fabs(p.Y)});
        // A margin over twice the tolerance that the rounding of p / FCell cannot eat up: scaled coordinates stay
        // below 2^36, where a Double resolves 2^-16 of a cell.
        FCell = std::max({2 * tol * (1 + 0x1p-8), extent * 0x1p-36, DBL_MIN});
        FCells.Reserve(static_cast<int>(points.size()));
        FNext.assign(points.size(), -1);
    }

    void Add(int index) {
        const TPoint2D& p = FPoints[index];
        if (FCell == 0.0 || !IsFinite(p)) return;
        const TPoint2D scaled = p / FCell;
        auto [head, added] = FCells.TryAdd(TPointL2D(FloorToInt64(scaled.X), FloorToInt64(scaled.Y)), index);
        if (!added) {
            FNext[index] = head;
            head = index;
        }
    }

    // Calls visit(index) for the added points in the four cells that can hold points within the tolerance of
    // p, until it answers False.
    template <typename Visit>
    void ForEachNear(const TPoint2D& p, Visit visit) const {
        if (FCell == 0.0 || !IsFinite(p)) return;
        const TPoint2D scaled = p / FCell;
        // Farther out than any added point by far more than the tolerance.
        if (!(std::fabs(scaled.X) < 0x1p40 && std::fabs(scaled.Y) < 0x1p40)) return;
        const TPointL2D cell(FloorToInt64(scaled.X), FloorToInt64(scaled.Y));
        const std::int64_t stepX = scaled.X - static_cast<double>(cell.X) < 0.5 ? -1 : 1;
        const std::int64_t stepY = scaled.Y - static_cast<double>(cell.Y) < 0.5 ? -1 : 1;
        for (const TPointL2D& near : {cell, cell + TPointL2D(stepX, 0), cell + TPointL2D(0, stepY), cell + TPointL2D(stepX, stepY)}) {
            const int* head = FCells.Lookup(near);
            if (head == nullptr) continue;
            for (int index = *head; index >= 0; index = FNext[index])
                if (!visit(index)) return;
        }
    }

private:
    static bool IsFinite(const TPoint2D& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

    std::span<const TPoint2D> FPoints;
    double FCell = 0.0;
    THashMap<TPointL2D, int> FCells;  // each cell's most recently added point
    std::vector<int> FNext;           // the point added to the same cell before, or -1
};

// Disjoint sets of polyline indexes: each absorbed polyline points, through its absorbers, to the one that
// holds its points now.
class TAbsorbers {
public:
    explicit TAbsorbers(int count) : FParent(count) { std::iota(FParent.begin(), FParent.end(), 0); }

    [[nodiscard]] int Holder(int index) {
        while (FParent[index] != index) {
            FParent[index] = FParent[FParent[index]];
            index = FParent[index];
        }
        return index;
    }
    void Absorb(int holder, int absorbed) { FParent[absorbed] = holder; }

private:
    std::vector<int> FParent;
};

// The box distance of DistanceTo: the gap from pt to the box along X plus the gap along Y.
double BoxGap(const TPoint2D& pt, const TVRect2D& box) {
    return TMathUtils::DistToRange(pt.X, box.Left, box.Right, 1e-6) + TMathUtils::DistToRange(pt.Y, box.Bottom, box.Top, 1e-6);
}

}  // namespace

std::unique_ptr<TVGeometry2DList<TVPolyline2D>> TVPolyline2DList::New(bool ownsObjects) const {
    return std::make_unique<TVPolyline2DList>(ownsObjects);
}

TPaths TVPolyline2DList::ToPaths(double rate) const {
    TPaths paths;
    paths.reserve(static_cast<std::size_t>(Count()));
    for (const TVPolyline2D* polyline : *this) paths.push_back(polyline->ToPath(rate));
    return paths;
}

double TVPolyline2DList::DistanceTo(const TPoint2D& pt, int& polylineId, int& seglineId) const {
    std::vector<TVRect2D> boxes;
    boxes.reserve(static_cast<std::size_t>(Count()));
    double bound = 1.7e308;
    for (const TVPolyline2D* polyline : *this) {
        boxes.push_back(polyline->BoundBox());
        if (!polyline->IsEmpty()) bound = std::min(bound, BoxGap(pt, boxes.back()));
    }
    const TVRect2D region = TVRect2D(pt).Inflate(bound + 1e-5);

    double best = 1.7e308;
    polylineId = -1;
    seglineId = -1;
    for (int k = 0; k < Count(); ++k) {
        const TVPolyline2D& polyline = (*this)[k];
        if (polyline.IsEmpty() || boxes[k].RelationWithRectangle(region, 1e-6) == rgDeviate) continue;
        if (polyline.Count() == 1) {
            const double distance = polyline.First().DistanceTo(pt);
            if (distance < best) {
                best = distance;
                polylineId = k;
                seglineId = 0;
            }
            continue;
        }
        for (int s = 0; s + 1 < polyline.Count(); ++s) {
            const TVLine2D segment = polyline.Line(s);
            const double gapX = TMathUtils::DistToRange(pt.X, segment.StartPoint.X, segment.EndPoint.X, 1e-6);
            const double gapY = TMathUtils::DistToRange(pt.Y, segment.StartPoint.Y, segment.EndPoint.Y, 1e-6);
            if (CompareValue(gapX, best, 1e-6) >= 0 || CompareValue(gapY, best, 1e-6) >= 0) continue;
            const double distance = segment.SegmentDistanceTo(pt);
            if (distance < best) {
                best = distance;
                polylineId = k;
                seglineId = s;
            }
        }
    }
    return best;
}

void TVPolyline2DList::DeleteRepeat(bool doesCheckReverse, double tol) {
    const int count = Count();
    // The first points, then the last points.
    std::vector<TPoint2D> ends(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TVPolyline2D& polyline = (*this)[i];
        if (polyline.IsEmpty()) continue;
        ends[i] = polyline.First();
        ends[count + i] = polyline.Last();
    }
    // Survivors go into the grid by their first points: an equal polyline starts near there, a reversed one
    // ends near there.
    TPointGrid survivors(ends, tol);
    std::vector<bool> doomed(count, false);
    int firstEmpty = -1;
    for (int j = 0; j < count; ++j) {
        const TVPolyline2D& candidate = (*this)[j];
        if (candidate.IsEmpty()) {
            if (firstEmpty >= 0)
                doomed[j] = true;
            else
                firstEmpty = j;
            continue;
        }
        bool repeated = false;
        survivors.ForEachNear(ends[j], [&](int i) {
            repeated = (*this)[i].IsEqualTo(candidate, tol);
            return !repeated;
        });
        if (!repeated && doesCheckReverse) {
            survivors.ForEachNear(ends[count + j], [&](int i) {
                repeated = (*this)[i].IsEqualToReverse(candidate, tol);
                return !repeated;
            });
        }
        if (repeated)
            doomed[j] = true;
        else
            survivors.Add(j);
    }
    DeleteMarked(doomed);
}

void TVPolyline2DList::Connect(double tol) {
    if (Count() < 2) return;
    DeleteRepeat(true, tol);
    if (Count() < 2) return;
    TVPolyline2D joined;
    int i = 0;
    while (i < Count()) {
        TVPolyline2D& chain = (*this)[i];
        if (chain.IsClosed(tol)) {
            if (chain.Count() > 2)
                ++i;
            else
                Delete(i);
            continue;
        }
        for (int j = i + 1; j < Count();) {
            const TVPolyline2D& partner = (*this)[j];
            joined.Clear();
            if ((partner.Count() > 2 && partner.IsClosed(tol)) || !partner.TryConnect(chain, joined, tol)) {
                ++j;
                continue;
            }
            std::swap(chain.Items(), joined.Items());
            Delete(j);
            if (chain.Count() > 2 && chain.IsClosed(tol)) break;
            j = i + 1;
        }
        ++i;
    }
}

void TVPolyline2DList::TryConnectByOrder(double tol) {
    const int count = Count();
    std::vector<bool> doomed(count, false);
    int lastKept = count - 1;  // every polyline below the current one is kept so far
    TVPolyline2D joined;
    for (int i = count - 1; i >= 0; --i) {
        TVPolyline2D& piece = (*this)[i];
        if (piece.Count() <= 1 || piece.IsClosed(tol)) {
            doomed[i] = piece.Count() <= 2;
        } else {
            const int k = i > 0 ? i - 1 : lastKept;
            if (k == i) break;
            TVPolyline2D& previous = (*this)[k];
            joined.Clear();
            if (!previous.IsClosed(tol) && piece.TryConnect(previous, joined, tol)) {
                std::swap(previous.Items(), joined.Items());
                doomed[i] = true;
            }
        }
        if (lastKept == i && doomed[i]) --lastKept;
    }
    DeleteMarked(doomed);
}

void TVPolyline2DList::ConnectOptimize(double tol) {
    if (Count() < 2) return;
    DeleteRepeat(true, tol);
    const int count = Count();
    auto isOpen = [tol](const TVPolyline2D& polyline) { return !(polyline.Count() >= 3 && polyline.IsClosed(tol)); };

    // Two ends a polyline: first at 2i, last at 2i + 1. A chain's ends are always ends of its pieces, copied
    // exactly, so the grid of the pieces' ends finds every chain's ends.
    std::vector<bool> dropped(count, false);
    std::vector<bool> open(count, false);
    std::vector<TPoint2D> ends(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const TVPolyline2D& polyline = (*this)[i];
        dropped[i] = polyline.Count() <= 1 || (polyline.Count() <= 2 && polyline.IsClosed(tol));
        open[i] = !dropped[i] && isOpen(polyline);
        if (!open[i]) continue;
        ends[2 * i] = polyline.First();
        ends[2 * i + 1] = polyline.Last();
    }
    TPointGrid grid(ends, tol);
    for (int i = 0; i < count; ++i) {
        if (!open[i]) continue;
        grid.Add(2 * i);
        grid.Add(2 * i + 1);
    }

    TAbsorbers absorbers(count);
    // The open polyline of lowest index other than `chainIndex` with an end within tol of one of its ends.
    auto partnerOf = [&](int chainIndex) {
        const TVPolyline2D& chain = (*this)[chainIndex];
        int partner = -1;
        for (const TPoint2D& end : {chain.First(), chain.Last()}) {
            grid.ForEachNear(end, [&](int endIndex) {
                const int holder = absorbers.Holder(endIndex / 2);
                if (holder == chainIndex || (partner >= 0 && holder >= partner)) return true;
                const TVPolyline2D& other = (*this)[holder];
                if (isOpen(other) && (other.First().Equals(end, tol) || other.Last().Equals(end, tol))) partner = holder;
                return true;
            });
        }
        return partner;
    };

    // A chain that stops finds no partner later either: the ends of every polyline still open then lie apart
    // from its own. So no chain that absorbed others is absorbed itself.
    TVPolyline2D joined;
    for (int i = 0; i < count; ++i) {
        if (!open[i] || dropped[i]) continue;
        TVPolyline2D& chain = (*this)[i];
        while (isOpen(chain)) {
            const int partner = partnerOf(i);
            if (partner < 0) break;
            joined.Clear();
            const bool connected = chain.TryConnect((*this)[partner], joined, tol);
            VORNALGO_ASSERT(connected);
            std::swap(chain.Items(), joined.Items());
            dropped[partner] = true;
            absorbers.Absorb(i, partner);
        }
    }
    DeleteMarked(dropped);
}

void TVPolyline2DList::ConnectPolylines(double tol) {
    if (Count() > 1) ConnectOptimize(tol);
}

void TVPolyline2DList::SortByArea(bool descending) {
    const int count = Count();
    std::vector<double> areas(count);
    for (int i = 0; i < count; ++i) areas[i] = std::fabs((*this)[i].Area());
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    StableSort(order, [&areas, descending](int a, int b) { return descending ? areas[a] > areas[b] : areas[a] < areas[b]; });
    // Exchange the polylines into that order: at[k] is the original index of the polyline now at k.
    std::vector<int> at(order.size());
    std::vector<int> where(order.size());
    std::iota(at.begin(), at.end(), 0);
    std::iota(where.begin(), where.end(), 0);
    for (int k = 0; k < count; ++k) {
        const int from = where[order[k]];
        if (from == k) continue;
        Exchange(k, from);
        where[at[k]] = from;
        at[from] = at[k];
        at[k] = order[k];
        where[order[k]] = k;
    }
}

void TVPolyline2DList::WriteToFile(std::ostream& f, std::string_view color, bool highPrecision) const {
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) WriteDumpText(f, "\n");
        (*this)[i].WriteToFile(f, color, highPrecision);
    }
}

void TVPolyline2DList::DeleteMarked(const std::vector<bool>& doomed) {
    // Kept polylines move to the front in order by exchanges; the doomed ones, gathered behind, go from the end.
    int kept = 0;
    for (int i = 0; i < Count(); ++i) {
        if (doomed[i]) continue;
        if (kept != i) Exchange(kept, i);
        ++kept;
    }
    while (Count() > kept) Delete(Count() - 1);
}

}  // namespace vornalgo
