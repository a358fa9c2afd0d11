// Which result ring directly encloses which, found once from the finished rings. Joins and strict cuts split
// and merge rings long after the sweep saw them, so the enclosing records they leave behind are only hints;
// the rings themselves decide.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vornalgo/algorithms/clipping/OutRec.h"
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

}  // namespace

void NestRings(const std::vector<TOutRec*>& rings, bool reverseSolution) {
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
            if (RingLiesInside(ring.Rec->Pts, candidate.Rec->Pts)) {
                parent = candidate.Rec;
                break;
            }
        }
        ring.Rec->FirstLeft = parent;
        if (parent == nullptr && ring.Positive == reverseSolution && 2.0 * ring.Size < Perimeter(ring.Rec->Pts))
            ring.Rec->Pts = nullptr;
    }
}

}  // namespace vornalgo
