// Which result ring directly encloses which, found once from the finished rings. Joins and strict cuts split
// and merge rings long after the sweep saw them, so the enclosing records they leave behind are only hints;
// the rings themselves decide.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/clipping/OutRec.h"
#include "vornalgo/algorithms/clipping/PointInRing.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

struct TRingBox {
    std::int64_t MinX = 0;
    std::int64_t MinY = 0;
    std::int64_t MaxX = 0;
    std::int64_t MaxY = 0;
};

struct TNestedRing {
    TOutRec* Rec = nullptr;
    TRingBox Box;
    double Size = 0.0;  // |area|
    bool Positive = false;
};

TRingBox BoxOf(const TOutPt* pts) {
    TRingBox box{pts->Pt.X, pts->Pt.Y, pts->Pt.X, pts->Pt.Y};
    for (const TOutPt* op = pts->Next; op != pts; op = op->Next) {
        box.MinX = std::min(box.MinX, op->Pt.X);
        box.MinY = std::min(box.MinY, op->Pt.Y);
        box.MaxX = std::max(box.MaxX, op->Pt.X);
        box.MaxY = std::max(box.MaxY, op->Pt.Y);
    }
    return box;
}

double Perimeter(const TOutPt* pts) {
    double length = 0.0;
    const TOutPt* op = pts;
    do {
        length += op->Pt.DistanceTo(op->Next->Pt);
        op = op->Next;
    } while (op != pts);
    return length;
}

bool BoxHolds(const TRingBox& outer, const TRingBox& inner) {
    return outer.MinX <= inner.MinX && outer.MinY <= inner.MinY && outer.MaxX >= inner.MaxX &&
           outer.MaxY >= inner.MaxY;
}

// A square grid over all boxes; every ring is listed in each cell its box overlaps, in ascending size, so the
// rings that can enclose a ring are the larger ones listed in the cell of its box's corner.
class TBoxGrid {
public:
    TBoxGrid(const std::vector<TNestedRing>& rings, const TRingBox& bounds) : FBounds(bounds) {
        // About one cell a ring, fewer while large boxes would fill too many cells.
        const auto count = static_cast<std::int64_t>(rings.size());
        FSide = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::sqrt(static_cast<double>(count))));
        while (FSide > 1 && Registrations(rings) > 16 * count) FSide /= 2;
        FStart.assign(static_cast<std::size_t>(FSide * FSide + 1), 0);
        for (const TNestedRing& ring : rings) ForEachCell(ring.Box, [&](std::int64_t cell) { ++FStart[cell + 1]; });
        for (std::size_t i = 1; i < FStart.size(); ++i) FStart[i] += FStart[i - 1];
        FEntries.resize(static_cast<std::size_t>(FStart.back()));
        std::vector<std::int64_t> fill(FStart.begin(), FStart.end() - 1);
        for (std::size_t i = 0; i < rings.size(); ++i)
            ForEachCell(rings[i].Box, [&](std::int64_t cell) { FEntries[fill[cell]++] = static_cast<int>(i); });
    }

    /// The rings listed in the cell of (x, y), ascending: [first, last).
    [[nodiscard]] std::pair<const int*, const int*> Cell(std::int64_t x, std::int64_t y) const {
        const std::int64_t cell = Row(y) * FSide + Column(x);
        return {FEntries.data() + FStart[cell], FEntries.data() + FStart[cell + 1]};
    }

private:
    [[nodiscard]] std::int64_t Index(std::int64_t value, std::int64_t low, std::int64_t high) const {
        // In Double: the span of two coordinates in range fits in 64 bits, but its product with the side may not.
        const double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
        const auto index = static_cast<std::int64_t>((static_cast<double>(value) - static_cast<double>(low)) / span *
                                                     static_cast<double>(FSide));
        return std::clamp<std::int64_t>(index, 0, FSide - 1);
    }
    [[nodiscard]] std::int64_t Column(std::int64_t x) const { return Index(x, FBounds.MinX, FBounds.MaxX); }
    [[nodiscard]] std::int64_t Row(std::int64_t y) const { return Index(y, FBounds.MinY, FBounds.MaxY); }

    template <typename Visit>
    void ForEachCell(const TRingBox& box, Visit visit) const {
        for (std::int64_t row = Row(box.MinY); row <= Row(box.MaxY); ++row)
            for (std::int64_t column = Column(box.MinX); column <= Column(box.MaxX); ++column) visit(row * FSide + column);
    }

    [[nodiscard]] std::int64_t Registrations(const std::vector<TNestedRing>& rings) const {
        std::int64_t total = 0;
        for (const TNestedRing& ring : rings)
            total += (Row(ring.Box.MaxY) - Row(ring.Box.MinY) + 1) * (Column(ring.Box.MaxX) - Column(ring.Box.MinX) + 1);
        return total;
    }

    TRingBox FBounds;
    std::int64_t FSide = 1;
    std::vector<std::int64_t> FStart;
    std::vector<int> FEntries;
};

// Point tests against one ring through a row index of its edges: the crossing count of a point needs only the
// edges whose height range holds the point's height, and the distance test only the edges near it, so a large
// ring that many rings are tested against is walked once.
class TRingTester {
public:
    explicit TRingTester(const TOutPt* pts) : FPts(pts) {
        double minY = static_cast<double>(pts->Pt.Y);
        double maxY = minY;
        const TOutPt* op = pts;
        do {
            FEdges.push_back(op);
            minY = std::min(minY, static_cast<double>(op->Pt.Y));
            maxY = std::max(maxY, static_cast<double>(op->Pt.Y));
            op = op->Next;
        } while (op != pts);
        FMinY = minY;
        const auto count = static_cast<std::int64_t>(FEdges.size());
        // About four edges a row, fewer rows while tall edges would be listed in too many.
        FRows = std::max<std::int64_t>(1, count / 4);
        for (;;) {
            FScale = static_cast<double>(FRows) / (maxY - minY + 1.0);
            std::int64_t entries = 0;
            for (const TOutPt* edge : FEdges) entries += LastRow(edge) - FirstRow(edge) + 1;
            if (FRows == 1 || entries <= 8 * count) break;
            FRows /= 2;
        }
        FStart.assign(static_cast<std::size_t>(FRows + 1), 0);
        for (const TOutPt* edge : FEdges)
            for (std::int64_t row = FirstRow(edge); row <= LastRow(edge); ++row) ++FStart[static_cast<std::size_t>(row + 1)];
        for (std::size_t i = 1; i < FStart.size(); ++i) FStart[i] += FStart[i - 1];
        FListed.resize(static_cast<std::size_t>(FStart.back()));
        std::vector<std::int64_t> fill(FStart.begin(), FStart.end() - 1);
        for (const TOutPt* edge : FEdges)
            for (std::int64_t row = FirstRow(edge); row <= LastRow(edge); ++row)
                FListed[static_cast<std::size_t>(fill[static_cast<std::size_t>(row)]++)] = edge;
    }

    [[nodiscard]] const TOutPt* Pts() const { return FPts; }

    /// As PointInOutPts: 1 inside, 0 outside, -1 on the ring.
    [[nodiscard]] int Where(const TIntPoint& pt) const {
        int inside = 0;
        const std::int64_t row = Row(static_cast<double>(pt.Y));
        for (std::int64_t i = FStart[static_cast<std::size_t>(row)]; i < FStart[static_cast<std::size_t>(row + 1)]; ++i) {
            const TOutPt* edge = FListed[static_cast<std::size_t>(i)];
            if (!CountRingCrossing(pt, edge->Pt, edge->Next->Pt, inside)) return -1;
        }
        return inside;
    }

    /// The same for the midpoint of a -> b, in doubled coordinates so that it is exact; -1 also when doubling
    /// could leave 64 bits.
    [[nodiscard]] int MidpointWhere(const TIntPoint& a, const TIntPoint& b) const {
        constexpr std::int64_t kDoublable = std::int64_t{1} << 61;
        const auto fits = [](const TIntPoint& p) {
            return p.X > -kDoublable && p.X < kDoublable && p.Y > -kDoublable && p.Y < kDoublable;
        };
        if (!fits(a) || !fits(b)) return -1;
        const TIntPoint mid{a.X + b.X, a.Y + b.Y};
        int inside = 0;
        const std::int64_t row = Row(0.5 * static_cast<double>(mid.Y));
        for (std::int64_t i = FStart[static_cast<std::size_t>(row)]; i < FStart[static_cast<std::size_t>(row + 1)]; ++i) {
            const TOutPt* edge = FListed[static_cast<std::size_t>(i)];
            if (!fits(edge->Pt) || !fits(edge->Next->Pt)) return -1;
            const TIntPoint ip{2 * edge->Pt.X, 2 * edge->Pt.Y};
            const TIntPoint ipNext{2 * edge->Next->Pt.X, 2 * edge->Next->Pt.Y};
            if (!CountRingCrossing(mid, ip, ipNext, inside)) return -1;
        }
        return inside;
    }

    /// True when (x, y) lies within two units of an edge. Rounding crossings to the grid moves a vertex by up
    /// to 0.71 and the ends of the edge it touches by as much, so a point that near may lie on the wrong side
    /// of a ring it only touches.
    [[nodiscard]] bool Near(double x, double y) const {
        constexpr double kNear = 2.0;
        for (std::int64_t row = Row(y - kNear); row <= Row(y + kNear); ++row) {
            for (std::int64_t i = FStart[static_cast<std::size_t>(row)]; i < FStart[static_cast<std::size_t>(row + 1)]; ++i) {
                const TOutPt* edge = FListed[static_cast<std::size_t>(i)];
                const double ax = static_cast<double>(edge->Pt.X);
                const double ay = static_cast<double>(edge->Pt.Y);
                const double bx = static_cast<double>(edge->Next->Pt.X);
                const double by = static_cast<double>(edge->Next->Pt.Y);
                if (x < std::min(ax, bx) - kNear || x > std::max(ax, bx) + kNear || y < std::min(ay, by) - kNear ||
                    y > std::max(ay, by) + kNear)
                    continue;
                const double dx = bx - ax;
                const double dy = by - ay;
                const double length2 = dx * dx + dy * dy;
                const double t = length2 > 0.0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
                if (std::hypot(ax + t * dx - x, ay + t * dy - y) <= kNear) return true;
            }
        }
        return false;
    }

private:
    [[nodiscard]] std::int64_t Row(double y) const {
        const double row = std::floor((y - FMinY) * FScale);
        return row < 0.0 ? 0 : row >= static_cast<double>(FRows) ? FRows - 1 : static_cast<std::int64_t>(row);
    }
    [[nodiscard]] std::int64_t FirstRow(const TOutPt* edge) const {
        return Row(static_cast<double>(std::min(edge->Pt.Y, edge->Next->Pt.Y)));
    }
    [[nodiscard]] std::int64_t LastRow(const TOutPt* edge) const {
        return Row(static_cast<double>(std::max(edge->Pt.Y, edge->Next->Pt.Y)));
    }

    const TOutPt* FPts;
    std::vector<const TOutPt*> FEdges;
    double FMinY = 0.0;
    double FScale = 1.0;
    std::int64_t FRows = 1;
    std::vector<std::int64_t> FStart;
    std::vector<const TOutPt*> FListed;
};

// True when `ring` lies inside the tested ring, for rings that do not cross. The first of its vertices and
// edge midpoints that lies strictly inside or outside and more than two units from the boundary decides, so
// that a vertex moved a rounding step across an edge it only touches does not; when none of the first 16
// vertices and midpoints decides, Poly2ContainsPoly1 does.
bool RingLiesInside(const TOutPt* ring, const TRingTester& tester) {
    constexpr int kVoters = 16;
    const TOutPt* op = ring;
    for (int vertex = 0; vertex < kVoters; ++vertex) {
        const TIntPoint& a = op->Pt;
        const TIntPoint& b = op->Next->Pt;
        const int where = tester.Where(a);
        if (where >= 0 && !tester.Near(static_cast<double>(a.X), static_cast<double>(a.Y))) return where > 0;
        const int midWhere = tester.MidpointWhere(a, b);
        if (midWhere >= 0 && !tester.Near(0.5 * (static_cast<double>(a.X) + static_cast<double>(b.X)),
                                          0.5 * (static_cast<double>(a.Y) + static_cast<double>(b.Y))))
            return midWhere > 0;
        op = op->Next;
        if (op == ring) break;
    }
    return Poly2ContainsPoly1(ring, tester.Pts());
}

}  // namespace

void NestRings(const std::vector<TOutRec*>& rings) {
    if (rings.empty()) return;
    std::vector<TNestedRing> nested;
    nested.reserve(rings.size());
    for (TOutRec* rec : rings) {
        const double area = OutPtsArea(rec->Pts);
        nested.push_back({rec, BoxOf(rec->Pts), std::fabs(area), area > 0.0});
    }
    StableSort(nested, [](const TNestedRing& a, const TNestedRing& b) { return a.Size < b.Size; });
    TRingBox bounds = nested.front().Box;
    for (const TNestedRing& ring : nested) {
        bounds.MinX = std::min(bounds.MinX, ring.Box.MinX);
        bounds.MinY = std::min(bounds.MinY, ring.Box.MinY);
        bounds.MaxX = std::max(bounds.MaxX, ring.Box.MaxX);
        bounds.MaxY = std::max(bounds.MaxY, ring.Box.MaxY);
    }
    const TBoxGrid grid(nested, bounds);
    std::vector<std::unique_ptr<TRingTester>> testers(nested.size());  // made for a ring when it is a candidate
    for (std::size_t i = 0; i < nested.size(); ++i) {
        const TNestedRing& ring = nested[i];
        TOutRec* parent = nullptr;
        auto [entry, last] = grid.Cell(ring.Box.MinX, ring.Box.MinY);
        // Rings of equal size cannot enclose each other; past them, the first enclosing ring is the smallest.
        entry = std::upper_bound(entry, last, static_cast<int>(i));
        for (; entry != last; ++entry) {
            const TNestedRing& candidate = nested[static_cast<std::size_t>(*entry)];
            if (candidate.Positive == ring.Positive || candidate.Size <= ring.Size || !BoxHolds(candidate.Box, ring.Box))
                continue;
            auto& tester = testers[static_cast<std::size_t>(*entry)];
            if (tester == nullptr) tester = std::make_unique<TRingTester>(candidate.Rec->Pts);
            if (RingLiesInside(ring.Rec->Pts, *tester)) {
                parent = candidate.Rec;
                break;
            }
        }
        ring.Rec->FirstLeft = parent;
        if (parent == nullptr && !ring.Positive && 2.0 * ring.Size < Perimeter(ring.Rec->Pts))
            ring.Rec->Pts = nullptr;
    }
}

}  // namespace vornalgo
