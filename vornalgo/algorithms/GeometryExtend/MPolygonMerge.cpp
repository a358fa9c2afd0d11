// TMPolygonList::Merge: groups of polygons whose boundaries touch or cross, found band by band.

#include <algorithm>
#include <cmath>
#include <vector>

#include "vornalgo/algorithms/GeometryExtend/MPolygon.h"
#include "vornalgo/platform/HashTable.h"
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

/// The groups under construction. Groups emptied by a union stay in place until the end, so that uniting
/// costs no search of the output list; Finish then drops them in one pass.
class TGrouping {
public:
    explicit TGrouping(TMPolyline2DsList& heaps) : FHeaps(heaps), FFirstNew(heaps.Count()) {}

    void Unite(TMPolygon& j, TMPolygon& k) {
        TMPolygonList* gj = j.Plug;
        TMPolygonList* gk = k.Plug;
        if (gj != nullptr && gk != nullptr) {
            for (TMPolygon* moved : *gk) {
                gj->Add(*moved);
                moved->Plug = gj;
            }
            gk->Clear();
            FDropped.Add(gk);
        } else if (gj != nullptr) {
            Join(*gj, k);
        } else if (gk != nullptr) {
            Join(*gk, j);
        } else {
            auto group = std::make_unique<TMPolygonList>(false);
            TMPolygonList& added = *group;
            FHeaps.Add(std::move(group));
            Join(added, j);
            Join(added, k);
        }
    }

    void Finish(const TMPolygonList& polygons) {
        if (!FDropped.IsEmpty()) {
            for (int i = FHeaps.Count() - 1; i >= FFirstNew; --i)
                if (FDropped.Contains(FHeaps.Item(i))) FHeaps.Delete(i);
        }
        for (TMPolygon* polygon : polygons) {
            if (polygon->Plug != nullptr) continue;
            auto single = std::make_unique<TMPolygonList>(false);
            single->Add(*polygon);
            FHeaps.Add(std::move(single));
        }
    }

private:
    static void Join(TMPolygonList& group, TMPolygon& polygon) {
        group.Add(polygon);
        polygon.Plug = &group;
    }

    TMPolyline2DsList& FHeaps;
    int FFirstNew;
    THashSet<const TMPolygonList*> FDropped;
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
    std::vector<std::vector<TMPolygon*>> bands(bounds.size());
    for (TMPolygon* polygon : *this) {
        const TVRect2D box = polygon->BoundBox();
        const int low = BandOf(bounds, box.Bottom);
        const int high = BandOf(bounds, box.Top);
        for (int b = low; b <= high; ++b) bands[static_cast<std::size_t>(b)].push_back(polygon);
    }
    TGrouping grouping(heaps);
    auto byLeft = [](const TMPolygon* a, const TMPolygon* b) { return Compare(*a, *b) < 0; };
    for (std::vector<TMPolygon*>& band : bands) {
        StableSort(band, byLeft);
        for (std::size_t j = 0; j < band.size(); ++j) {
            const TVRect2D boxJ = band[j]->BoundBox();
            // Candidates start to the left of box j's right edge (plus the tolerance).
            const double reach = boxJ.Right + kTol;
            const auto end = std::lower_bound(band.begin() + static_cast<std::ptrdiff_t>(j) + 1, band.end(), reach,
                                              [](const TMPolygon* p, double x) { return p->BoundBox().Left < x; });
            for (auto k = band.begin() + static_cast<std::ptrdiff_t>(j) + 1; k != end; ++k) {
                TMPolygon& polygonJ = *band[j];
                TMPolygon& polygonK = **k;
                if (boxJ.RelationWithRectangle(polygonK.BoundBox(), kTol) == rgDeviate) continue;
                if (polygonJ.Plug != nullptr && polygonJ.Plug == polygonK.Plug) continue;
                if (polygonJ.TestOverlap(polygonK)) grouping.Unite(polygonJ, polygonK);
            }
        }
    }
    grouping.Finish(*this);
}

}  // namespace vornalgo
