// TMPolygonList::Merge: groups of polygons whose boundaries touch or cross, found band by band.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/MPolygon.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

constexpr double kTol = 1e-6;

/// The lower bounds of horizontal bands about four times the mean polygon height. Flat polygons only (no
/// height to take a mean of) give one band; the count never exceeds the polygons', which only near-flat
/// polygons spread far apart would otherwise reach.
std::vector<double> BandBounds(const TMPolygonList& polygons) {
    double sumHeight = 0.0;
    TVRect2D box = TVRect2D::InvalidRect;
    for (const TMPolygon* polygon : polygons) {
        const TVRect2D b = polygon->BoundBox();
        sumHeight += b.Height();
        box = box.Expand(b);
    }
    const int n = polygons.Count();
    const double meanHeight4 = sumHeight * 4.0 / n;
    int bandCount = 1;
    if (meanHeight4 > 0.0 && std::isfinite(box.Height() / meanHeight4))
        bandCount = std::max(1, RoundToInt32(std::min(box.Height() / meanHeight4, static_cast<double>(n))));
    const double bandHeight = box.Height() / bandCount;
    std::vector<double> bounds(static_cast<std::size_t>(bandCount));
    for (int b = 0; b < bandCount; ++b) bounds[static_cast<std::size_t>(b)] = b * bandHeight + box.Bottom;
    return bounds;
}

/// The band of a height: the first band whose lower bound is not below it, less one; a height exactly on a
/// bound thus also falls into the band below.
int BandOf(const std::vector<double>& bounds, double y) {
    const int index = static_cast<int>(std::lower_bound(bounds.begin(), bounds.end(), y) - bounds.begin());
    return index > 0 ? index - 1 : 0;
}

/// The groups under construction, over the polygons' indices: a union-find forest whose roots keep each group's
/// members as a linked list in joining order and the group's place among the groups formed. Uniting two groups
/// appends the second's list to the first's in constant time, so that a group that keeps growing is never
/// copied; the borrowing lists and the Plug fields are made once, at the end.
class TGrouping {
public:
    explicit TGrouping(int count)
        : FParent(static_cast<std::size_t>(count), -1), FSize(static_cast<std::size_t>(count), 1),
          FHead(static_cast<std::size_t>(count), -1), FTail(static_cast<std::size_t>(count), -1),
          FNextMember(static_cast<std::size_t>(count), -1), FSlot(static_cast<std::size_t>(count), -1) {}

    /// Polygons j and k are in one group already.
    [[nodiscard]] bool Together(int j, int k) {
        return FParent[Index(j)] != -1 && FParent[Index(k)] != -1 && Root(j) == Root(k);
    }

    /// Unites the groups of j and k: both grouped, k's members follow j's in j's group; one grouped, the other
    /// joins it; neither, a new group of j then k.
    void Unite(int j, int k) {
        const bool jGrouped = FParent[Index(j)] != -1;
        const bool kGrouped = FParent[Index(k)] != -1;
        if (jGrouped && kGrouped) {
            Merge(Root(j), Root(k));
        } else if (jGrouped) {
            Join(Root(j), k);
        } else if (kGrouped) {
            Join(Root(k), j);
        } else {
            FParent[Index(j)] = j;
            FHead[Index(j)] = FTail[Index(j)] = j;
            FSlot[Index(j)] = FSlots++;
            FLive.push_back(true);
            Join(j, k);
        }
    }

    /// Appends the groups of two or more in the order they were formed, then one group for each polygon left
    /// alone, in list order; sets Plug on the grouped polygons.
    void Finish(const TMPolygonList& polygons, TMPolyline2DsList& heaps) {
        const int count = polygons.Count();
        std::vector<int> rootOfSlot(FLive.size(), -1);
        for (int i = 0; i < count; ++i)
            if (FParent[Index(i)] == i) rootOfSlot[Index(FSlot[Index(i)])] = i;
        for (std::size_t slot = 0; slot < rootOfSlot.size(); ++slot) {
            if (!FLive[slot]) continue;
            auto group = std::make_unique<TMPolygonList>(false);
            TMPolygonList& added = *group;
            heaps.Add(std::move(group));
            for (int m = FHead[Index(rootOfSlot[slot])]; m != -1; m = FNextMember[Index(m)]) {
                added.Add(*polygons.Item(m));
                polygons.Item(m)->Plug = &added;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (FParent[Index(i)] != -1) continue;
            auto single = std::make_unique<TMPolygonList>(false);
            single->Add(*polygons.Item(i));
            heaps.Add(std::move(single));
        }
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    int Root(int i) {
        int root = i;
        while (FParent[Index(root)] != root) root = FParent[Index(root)];
        while (FParent[Index(i)] != root) {
            const int next = FParent[Index(i)];
            FParent[Index(i)] = root;
            i = next;
        }
        return root;
    }

    /// Appends the ungrouped polygon p to the group of `root`.
    void Join(int root, int p) {
        FParent[Index(p)] = root;
        ++FSize[Index(root)];
        FNextMember[Index(FTail[Index(root)])] = p;
        FTail[Index(root)] = p;
    }

    /// Appends group `second` to group `first`; the result keeps first's place.
    void Merge(int first, int second) {
        const int head = FHead[Index(first)];
        const int tail = FTail[Index(second)];
        FNextMember[Index(FTail[Index(first)])] = FHead[Index(second)];
        FLive[Index(FSlot[Index(second)])] = false;
        const int slot = FSlot[Index(first)];
        // The smaller tree goes under the larger; the surviving root takes the joined list and first's place.
        int root = first;
        int child = second;
        if (FSize[Index(first)] < FSize[Index(second)]) std::swap(root, child);
        FParent[Index(child)] = root;
        FSize[Index(root)] += FSize[Index(child)];
        FHead[Index(root)] = head;
        FTail[Index(root)] = tail;
        FSlot[Index(root)] = slot;
    }

    std::vector<int> FParent;      // -1 while ungrouped
    std::vector<int> FSize;        // members below a root
    std::vector<int> FHead;        // a root's first member
    std::vector<int> FTail;        // a root's last member
    std::vector<int> FNextMember;  // the member after this one in its group
    std::vector<int> FSlot;        // a root's place among the groups formed
    std::vector<bool> FLive;       // per place: the group is still its own
    int FSlots = 0;
};

}  // namespace

void TMPolygonList::Merge(TMPolyline2DsList& heaps) {
    const int n = Count();
    for (TMPolygon* polygon : *this) polygon->Plug = nullptr;
    if (n == 0) return;
    if (n == 1) {
        auto single = std::make_unique<TMPolygonList>(false);
        single->Add(First());
        heaps.Add(std::move(single));
        return;
    }
    const std::vector<double> bounds = BandBounds(*this);
    std::vector<std::vector<int>> bands(bounds.size());
    for (int i = 0; i < n; ++i) {
        const TVRect2D box = (*this)[i].BoundBox();
        const int low = BandOf(bounds, box.Bottom);
        const int high = BandOf(bounds, box.Top);
        for (int b = low; b <= high; ++b) bands[static_cast<std::size_t>(b)].push_back(i);
    }
    TGrouping grouping(n);
    auto leftOf = [this](int i) { return (*this)[i].BoundBox().Left; };
    auto byLeft = [this](int a, int b) { return Compare((*this)[a], (*this)[b]) < 0; };
    for (std::vector<int>& band : bands) {
        StableSort(band, byLeft);
        for (std::size_t j = 0; j < band.size(); ++j) {
            const TVRect2D boxJ = (*this)[band[j]].BoundBox();
            // Candidates start to the left of box j's right edge (plus the tolerance).
            const double reach = boxJ.Right + kTol;
            const auto end = std::lower_bound(band.begin() + static_cast<std::ptrdiff_t>(j) + 1, band.end(), reach,
                                              [&leftOf](int p, double x) { return leftOf(p) < x; });
            for (auto k = band.begin() + static_cast<std::ptrdiff_t>(j) + 1; k != end; ++k) {
                const TMPolygon& polygonJ = (*this)[band[j]];
                const TMPolygon& polygonK = (*this)[*k];
                if (boxJ.RelationWithRectangle(polygonK.BoundBox(), kTol) == rgDeviate) continue;
                if (grouping.Together(band[j], *k)) continue;
                if (polygonJ.TestOverlap(polygonK)) grouping.Unite(band[j], *k);
            }
        }
    }
    grouping.Finish(*this, heaps);
}

}  // namespace vornalgo
