#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <span>
#include <utility>

#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// A square grid twice as wide as a tolerance, over a fixed list of points, so that the points within the
// tolerance of a point (coordinate by coordinate) lie in its own cell or in the neighbouring ones on the side of
// the cell's middle it lies on: four cells to look at. Points that are not finite, and any point when the
// tolerance is negative or NaN, equal nothing within the tolerance: they have no cell.
class TToleranceGrid {
public:
    TToleranceGrid(std::initializer_list<std::span<const TPoint2D>> pointLists, double tol) {
        if (!(tol >= 0.0)) return;
        double extent = 0.0;
        for (const std::span<const TPoint2D> points : pointLists)
            for (const TPoint2D& p : points)
                if (IsFinite(p)) extent = std::max({extent, std::fabs(p.X), std::fabs(p.Y)});
        // A margin over twice the tolerance that the rounding of p / FCell cannot eat up: scaled coordinates stay
        // below 2^36, where a Double resolves 2^-16 of a cell.
        FCell = std::max({2 * tol * (1 + 0x1p-8), extent * 0x1p-36, DBL_MIN});
    }

    /// The cell of one of the grid's points; empty when it has none.
    [[nodiscard]] std::optional<TPointL2D> CellOf(const TPoint2D& p) const {
        if (FCell == 0.0 || !IsFinite(p)) return std::nullopt;
        const TPoint2D scaled = p / FCell;
        return TPointL2D(FloorToInt64(scaled.X), FloorToInt64(scaled.Y));
    }

    /// The four cells that can hold points within the tolerance of p; empty when no point can be.
    [[nodiscard]] std::optional<std::array<TPointL2D, 4>> NearCells(const TPoint2D& p) const {
        if (FCell == 0.0 || !IsFinite(p)) return std::nullopt;
        const TPoint2D scaled = p / FCell;
        // Farther out than any of the grid's points by far more than the tolerance.
        if (!(std::fabs(scaled.X) < 0x1p40 && std::fabs(scaled.Y) < 0x1p40)) return std::nullopt;
        const TPointL2D cell(FloorToInt64(scaled.X), FloorToInt64(scaled.Y));
        const std::int64_t stepX = scaled.X - static_cast<double>(cell.X) < 0.5 ? -1 : 1;
        const std::int64_t stepY = scaled.Y - static_cast<double>(cell.Y) < 0.5 ? -1 : 1;
        return std::array<TPointL2D, 4>{cell, cell + TPointL2D(stepX, 0), cell + TPointL2D(0, stepY), cell + TPointL2D(stepX, stepY)};
    }

private:
    static bool IsFinite(const TPoint2D& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

    double FCell = 0.0;
};

// Polylines by the cells of both their first and their last points: a polyline equal to another point by point
// within the tolerance, forwards or backwards, lies in one of sixteen pairs of cells, however many polylines
// start where it starts. Polylines are added by their index in the fixed lists of first and last points.
class TEndPairGrid {
public:
    TEndPairGrid(std::span<const TPoint2D> firsts, std::span<const TPoint2D> lasts, double tol)
        : FFirsts(firsts), FLasts(lasts), FGrid({firsts, lasts}, tol), FNext(firsts.size(), -1) {
        FCells.Reserve(static_cast<int>(firsts.size()));
        FFirstCells.Reserve(static_cast<int>(firsts.size()));
    }

    void Add(int index) {
        const std::optional<TPointL2D> first = FGrid.CellOf(FFirsts[index]);
        const std::optional<TPointL2D> last = FGrid.CellOf(FLasts[index]);
        if (!first || !last) return;
        auto [head, added] = FCells.TryAdd(PairKey(*first, *last), index);
        if (!added) {
            FNext[index] = head;
            head = index;
        }
        (void)FFirstCells.TryAdd(*first, 0);
    }

    // Calls visit(index) for the added polylines whose first point may lie within the tolerance of `first` and
    // whose last point may lie within the tolerance of `last`, until it answers False.
    template <typename Visit>
    void ForEachNear(const TPoint2D& first, const TPoint2D& last, Visit visit) const {
        const auto firstCells = FGrid.NearCells(first);
        const auto lastCells = FGrid.NearCells(last);
        if (!firstCells || !lastCells) return;
        for (const TPointL2D& firstCell : *firstCells) {
            // Most cells hold no first point: one look spares four.
            if (FFirstCells.Lookup(firstCell) == nullptr) continue;
            for (const TPointL2D& lastCell : *lastCells) {
                const int* head = FCells.Lookup(PairKey(firstCell, lastCell));
                if (head == nullptr) continue;
                for (int index = *head; index >= 0; index = FNext[index])
                    if (!visit(index)) return;
            }
        }
    }

private:
    // A pair of cells as a hash: pairs that share one share a list, which only adds candidates to the
    // caller's exact test, and keeps the table small.
    static std::uint64_t PairKey(const TPointL2D& first, const TPointL2D& last) {
        const std::hash<TPointL2D> hash;
        return CombineHash(hash(first), hash(last));
    }

    std::span<const TPoint2D> FFirsts;
    std::span<const TPoint2D> FLasts;
    TToleranceGrid FGrid;
    THashMap<std::uint64_t, int> FCells;   // each pair's most recently added polyline
    THashMap<TPointL2D, int> FFirstCells;  // the cells that hold a first point
    std::vector<int> FNext;                          // the polyline added to the same pair before, or -1
};

// Ends of polylines, gathered by exact position: each position keeps its ends in the order they were added,
// and the positions of a grid cell are linked, so that the ends that meet within the tolerance are found
// position by position, never end by end, however many of them meet at one point. A cell also keeps all its
// ends in the order they were added and the box of its positions: when that box lies within the tolerance of
// the query point, every end of the cell meets it and the cell answers at once, so that many positions crowded
// within the tolerance (ends that rounding set a little apart) cost no walk of the cell either. Ends are added
// by their index in a fixed list, in ascending order, and removed for good; a query answers the lowest index
// left.
class TEndGroups {
public:
    TEndGroups(std::span<const TPoint2D> ends, double tol)
        : FEnds(ends), FGrid({ends}, tol), FNext(ends.size(), -1), FNextInCell(ends.size(), -1), FRemoved(ends.size(), false) {
        FCells.Reserve(static_cast<int>(ends.size()));
        FPositions.Reserve(static_cast<int>(ends.size()));
    }

    void Add(int index) {
        const TPoint2D& p = FEnds[index];
        const std::optional<TPointL2D> cell = FGrid.CellOf(p);
        if (!cell) return;
        auto [cellAt, firstInCell] = FCells.TryAdd(*cell, static_cast<int>(FCellRecords.size()));
        if (firstInCell) FCellRecords.push_back({-1, index, index, p.X, p.X, p.Y, p.Y});
        TCell& record = FCellRecords[static_cast<std::size_t>(cellAt)];
        if (!firstInCell) {
            FNextInCell[record.LastEnd] = index;
            record.LastEnd = index;
            record.MinX = std::min(record.MinX, p.X);
            record.MaxX = std::max(record.MaxX, p.X);
            record.MinY = std::min(record.MinY, p.Y);
            record.MaxY = std::max(record.MaxY, p.Y);
        }
        // Adding 0 turns -0 into 0, which compares equal to it.
        const TPointL2D exact(std::bit_cast<std::int64_t>(p.X + 0.0), std::bit_cast<std::int64_t>(p.Y + 0.0));
        const int created = static_cast<int>(FGroups.size());
        auto [groupAt, newPosition] = FPositions.TryAdd(exact, created);
        if (!newPosition) {
            TGroup& at = FGroups[static_cast<std::size_t>(groupAt)];
            FNext[at.Last] = index;
            at.Last = index;
            return;
        }
        FGroups.push_back({index, index, record.FirstGroup});
        record.FirstGroup = created;
    }

    void Remove(int index) { FRemoved[index] = true; }

    // The lowest index left among the ends within tol of p (TPoint2D::Equals); -1 when there is none.
    [[nodiscard]] int LowestNear(const TPoint2D& p, double tol) {
        const auto cells = FGrid.NearCells(p);
        if (!cells) return -1;
        int lowest = -1;
        const auto consider = [&lowest](int first) {
            if (first >= 0 && (lowest < 0 || first < lowest)) lowest = first;
        };
        for (const TPointL2D& cell : *cells) {
            const int* cellAt = FCells.Lookup(cell);
            if (cellAt == nullptr) continue;
            TCell& record = FCellRecords[static_cast<std::size_t>(*cellAt)];
            // Differences grow with the distance however they round: the box's sides bound every position's.
            if (fEqual(record.MinX, p.X, tol) && fEqual(record.MaxX, p.X, tol) && fEqual(record.MinY, p.Y, tol) && fEqual(record.MaxY, p.Y, tol)) {
                consider(FirstLeft(record.FirstEnd, FNextInCell));
                continue;
            }
            for (int group = record.FirstGroup; group >= 0; group = FGroups[static_cast<std::size_t>(group)].NextInCell) {
                TGroup& at = FGroups[static_cast<std::size_t>(group)];
                if (FEnds[at.Last].Equals(p, tol)) consider(FirstLeft(at.First, FNext));
            }
        }
        return lowest;
    }

private:
    // The ends of one exact position.
    struct TGroup {
        int First;       // the lowest end not known to be removed, or -1
        int Last;        // the end added last, which gives the position
        int NextInCell;  // the group of the same cell made before this one, or -1
    };
    // The ends of one cell.
    struct TCell {
        int FirstGroup;  // the group made last in the cell
        int FirstEnd;    // the lowest end not known to be removed, or -1
        int LastEnd;     // the end added last
        double MinX, MaxX, MinY, MaxY;  // the box of the cell's positions
    };

    // Moves `first` past the removed ends of its list (linked by `next`) and gives it: removed ends leave the
    // front for good, so each is passed over once.
    int FirstLeft(int& first, const std::vector<int>& next) const {
        while (first >= 0 && FRemoved[first]) first = next[first];
        return first;
    }

    std::span<const TPoint2D> FEnds;
    TToleranceGrid FGrid;
    THashMap<TPointL2D, int> FCells;      // each cell to its record
    THashMap<TPointL2D, int> FPositions;  // the bits of each position to its group
    std::vector<TCell> FCellRecords;
    std::vector<TGroup> FGroups;
    std::vector<int> FNext;        // the end added to the same group after this one, or -1
    std::vector<int> FNextInCell;  // the end added to the same cell after this one, or -1
    std::vector<bool> FRemoved;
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
    std::vector<TPoint2D> firsts(count);
    std::vector<TPoint2D> lasts(count);
    for (int i = 0; i < count; ++i) {
        const TVPolyline2D& polyline = (*this)[i];
        if (polyline.IsEmpty()) continue;
        firsts[i] = polyline.First();
        lasts[i] = polyline.Last();
    }
    // Survivors go into the grid by both ends: an equal polyline starts and ends near there, a reversed one
    // the other way round.
    TEndPairGrid survivors(firsts, lasts, tol);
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
        survivors.ForEachNear(firsts[j], lasts[j], [&](int i) {
            repeated = (*this)[i].IsEqualTo(candidate, tol);
            return !repeated;
        });
        if (!repeated && doesCheckReverse) {
            survivors.ForEachNear(lasts[j], firsts[j], [&](int i) {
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
    TEndGroups grid(ends, tol);
    for (int i = 0; i < count; ++i) {
        if (!open[i]) continue;
        grid.Add(2 * i);
        grid.Add(2 * i + 1);
    }

    // A chain that stops finds no partner later either: the ends of every polyline still open then lie apart
    // from its own. So no chain that absorbed others is absorbed itself, and the grid needs to hold only the
    // ends of the polylines that no chain has reached yet, which are still where they were.
    // The open polyline of lowest index with an end within tol of one of the chain's ends.
    auto partnerOf = [&](const TVPolyline2D& chain) {
        const int atFirst = grid.LowestNear(chain.First(), tol);
        const int atLast = grid.LowestNear(chain.Last(), tol);
        const int lowest = atFirst < 0 || (atLast >= 0 && atLast < atFirst) ? atLast : atFirst;
        return lowest < 0 ? -1 : lowest / 2;
    };

    TVPolyline2D joined;
    for (int i = 0; i < count; ++i) {
        if (!open[i] || dropped[i]) continue;
        grid.Remove(2 * i);
        grid.Remove(2 * i + 1);
        TVPolyline2D& chain = (*this)[i];
        while (isOpen(chain)) {
            const int partner = partnerOf(chain);
            if (partner < 0) break;
            joined.Clear();
            const bool connected = chain.TryConnect((*this)[partner], joined, tol);
            VORNALGO_ASSERT(connected);
            std::swap(chain.Items(), joined.Items());
            dropped[partner] = true;
            grid.Remove(2 * partner);
            grid.Remove(2 * partner + 1);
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
