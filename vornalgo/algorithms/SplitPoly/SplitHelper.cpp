#include "vornalgo/algorithms/SplitPoly/SplitHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

constexpr double kTol = 1e-6;

/// p lies after q along the cut: farther in X beyond the tolerance, or at the same X and higher.
bool LiesAfter(const TSplitVertex& p, const TSplitVertex& q) {
    return fGreat(p.X, q.X, kTol) || (fEqual(p.X, q.X, kTol) && p.Y > q.Y);
}

/// Inserts a crossing vertex into the ring between v and its successor.
void LinkAfter(TSplitVertex& v, TSplitVertex& crossing) {
    crossing.Previous = &v;
    crossing.Next = v.Next;
    v.Next->Previous = &crossing;
    v.Next = &crossing;
}

/// Appends `from` and every ring vertex after it up to and including the next crossing, which it returns.
TSplitVertex* AppendToNextCrossing(const TSplitVertex& from, TVPolyline2D& poly) {
    TSplitVertex* last = from.GetNextIntersection();
    const TSplitVertex* v = &from;
    poly.Add(v->ToPt());
    do {
        v = v->Next;
        poly.Add(v->ToPt());
    } while (v != last);
    return last;
}

/// findIdx of every crossing of one list, found at once. The crossings are bucketed on a grid twice the
/// tolerance wide, so that each compares itself only with the crossings of the nine cells around it; a list
/// with a coordinate the grid cannot hold (not finite, or beyond 1e12) is scanned as findIdx does.
class TCrossingIndex {
public:
    explicit TCrossingIndex(const TSplitVertexList& list) {
        const int count = list.Count();
        FFirst.Reserve(count);
        bool onGrid = true;
        for (const TSplitVertex* v : list)
            onGrid = onGrid && std::isfinite(v->X) && std::isfinite(v->Y) && std::fabs(v->X) <= 1e12 && std::fabs(v->Y) <= 1e12;
        if (!onGrid) {
            for (const TSplitVertex* v : list) FFirst.Add(v, TSplitHelper::findIdx(list, *v));
            return;
        }
        THashMap<std::pair<std::int64_t, std::int64_t>, std::vector<int>, TCellHash> cells;
        cells.Reserve(count);
        for (int i = 0; i < count; ++i) {
            const std::pair<std::int64_t, std::int64_t> cell = CellOf(list[i]);
            std::vector<int>* members = cells.Lookup(cell);
            if (members == nullptr) members = &cells.Add(cell, {});
            members->push_back(i);
        }
        for (int i = 0; i < count; ++i) {
            const std::pair<std::int64_t, std::int64_t> cell = CellOf(list[i]);
            int first = i;
            for (std::int64_t dx = -1; dx <= 1; ++dx) {
                for (std::int64_t dy = -1; dy <= 1; ++dy) {
                    const std::vector<int>* members = cells.Lookup({cell.first + dx, cell.second + dy});
                    if (members == nullptr) continue;
                    for (const int j : *members)
                        if (j < first && DefTol.PointEquals(list[j].ToPt(), list[i].ToPt())) first = j;
                }
            }
            FFirst.Add(list.Item(i), first);
        }
    }

    /// findIdx(list, v) for a crossing v of the list.
    [[nodiscard]] int Of(const TSplitVertex& v) const {
        int index = -1;
        const bool known = FFirst.TryGetValue(&v, index);
        VORNALGO_ASSERT(known);
        return index;
    }

private:
    struct TCellHash {
        std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& cell) const {
            return std::hash<std::int64_t>()(cell.first) * 0x9E3779B97F4A7C15ull ^ std::hash<std::int64_t>()(cell.second);
        }
    };

    static std::pair<std::int64_t, std::int64_t> CellOf(const TSplitVertex& v) {
        constexpr double kCell = 2.0 * 1e-6;
        return {static_cast<std::int64_t>(std::floor(v.X / kCell)), static_cast<std::int64_t>(std::floor(v.Y / kCell))};
    }

    THashMap<const TSplitVertex*, int> FFirst;
};

/// ConnectIntersections with the crossings' findIdx given by `indexOf`.
template <typename IndexOf>
void Connect(const TSplitVertex& a, const TSplitVertex& b, const TSplitVertexList& list, bool dir, TVPolyline2D& poly,
             const IndexOf& indexOf);

}  // namespace

bool TSplitVertex::GetDirection(const TSplitVertex* end) const {
    double sum = 0.0;
    const TSplitVertex* v = this;
    do {
        const TSplitVertex* w = v->Next;
        if (w == nullptr) break;
        sum += v->X * w->Y - w->X * v->Y;
        v = w;
    } while (v != end && v != this);
    sum += v->X * Y - X * v->Y;
    return sum > 0.0;
}

TSplitVertex* TSplitVertex::GetNextIntersection() const {
    for (TSplitVertex* v = Next; v != nullptr; v = v->Next) {
        if (v->IsIntersect) return v;
        if (v == this) break;
    }
    return nullptr;
}

std::unique_ptr<TVPolyline2D> TSplitVertex::ToPoly() const {
    auto poly = std::make_unique<TVPolyline2D>();
    const TSplitVertex* v = this;
    do {
        poly->Add(v->ToPt());
        v = v->Next;
    } while (v != nullptr && v != this);
    return poly;
}

std::unique_ptr<TSplitVertex> TSplitHelper::ToSplitVertex(const TPoint2D& pt) {
    auto vertex = std::make_unique<TSplitVertex>();
    vertex->X = pt.X;
    vertex->Y = pt.Y;
    return vertex;
}

TSplitVertex* TSplitHelper::ToLinkList(const TVPolyline2D& polygon, TSplitVertexList& owner) {
    if (polygon.IsEmpty()) return nullptr;
    TSplitVertex* first = nullptr;
    TSplitVertex* previous = nullptr;
    for (const TPoint2D& point : polygon) {
        TSplitVertex* v = owner.Item(owner.Add(ToSplitVertex(point)));
        if (first == nullptr) first = v;
        if (previous != nullptr) previous->Next = v;
        v->Previous = previous;
        previous = v;
    }
    previous->Next = first;
    first->Previous = previous;
    return first;
}

int TSplitHelper::findIdx(const TSplitVertexList& list, const TSplitVertex& v) {
    for (int i = 0; i < list.Count(); ++i)
        if (DefTol.PointEquals(list[i].ToPt(), v.ToPt())) return i;
    return -1;
}

std::unique_ptr<TVPolyline2DList> TSplitHelper::SplitPoly(const TVPolyline2D& polygon, const TVLine2D& line) {
    auto pieces = std::make_unique<TVPolyline2DList>(true);
    TSplitVertexList vertices;
    TSplitVertex* ring = ToLinkList(polygon, vertices);
    if (ring == nullptr) {
        pieces->Add(std::make_unique<TVPolyline2D>());
        return pieces;
    }
    // Crossings of the polygon's own edges.
    TSplitVertexList crossings(false);
    const int corners = vertices.Count();
    std::vector<TSplitVertex*> found;
    for (int i = 0; i < corners; ++i) {
        TSplitVertex& v = vertices[i];
        TSplitVertex& w = vertices[(i + 1) % corners];
        TPoint2D p1;
        TPoint2D p2;
        if (TVLine2D(v.ToPt(), w.ToPt()).RelationWithSegLine(line, p1, p2, kTol) != 1) continue;
        TSplitVertex* crossing = vertices.Item(vertices.Add(ToSplitVertex(p1)));
        crossing->IsIntersect = true;
        LinkAfter(v, *crossing);
        found.push_back(crossing);
    }
    // Sorted along the cut at once; among crossings at one place the one found last comes first, as if each
    // had been inserted before the first crossing not lying before it.
    std::reverse(found.begin(), found.end());
    StableSort(found, [](const TSplitVertex* p, const TSplitVertex* q) { return LiesAfter(*q, *p); });
    for (TSplitVertex* crossing : found) crossings.Add(*crossing);
    if (crossings.IsEmpty()) {
        pieces->Add(ring->ToPoly());
        return pieces;
    }
    const bool ringDir = ring->GetDirection();
    const TCrossingIndex index(crossings);
    auto indexOf = [&index](const TSplitVertex& v) { return index.Of(v); };
    TSplitVertex* const first = crossings.Item(0);
    TSplitVertex* c = first;
    do {
        if (c->IsIntersect && c->GetDirection(c->GetNextIntersection()) == ringDir) {
            auto piece = std::make_unique<TVPolyline2D>();
            TSplitVertex* end = AppendToNextCrossing(*c, *piece);
            Connect(*c, *end, crossings, ringDir, *piece, indexOf);
            piece->Add(piece->First());
            pieces->Add(std::move(piece));
            c = end;
        } else {
            c = c->Next;
        }
    } while (c != first);
    return pieces;
}

void TSplitHelper::ConnectIntersections(const TSplitVertex& a, const TSplitVertex& b, const TSplitVertexList& list, bool dir,
                                        TVPolyline2D& poly) {
    Connect(a, b, list, dir, poly, [&list](const TSplitVertex& v) { return findIdx(list, v); });
}

namespace {

template <typename IndexOf>
void Connect(const TSplitVertex& a, const TSplitVertex& b, const TSplitVertexList& list, bool dir, TVPolyline2D& poly,
             const IndexOf& indexOf) {
    const int iA = indexOf(a);
    const int iB = indexOf(b);
    if (std::abs(iA - iB) < 2) return;
    const bool downward = iB > iA;
    const int towardsA = downward ? -1 : 1;
    const TSplitVertex* v = &list[iB + towardsA];
    const TSplitVertex* const last = &list[iA - towardsA];
    const TPoint2D cutFrom = list.First().ToPt();
    const TPoint2D cutTo = list.Last().ToPt();
    auto side = [&](const TSplitVertex& vertex) { return (cutTo - cutFrom).CrossMul(vertex.Next->ToPt() - cutTo); };
    // The walk follows the ring between jumps along the cut; it ends within a round of the ring per crossing.
    std::int64_t ringSize = 1;
    for (const TSplitVertex* r = a.Next; r != nullptr && r != &a; r = r->Next) ++ringSize;
    const std::int64_t maxSteps = ringSize * (list.Count() + 1);
    std::int64_t steps = 0;
    bool lastTaken = false;
    while (v != last && ++steps <= maxSteps) {
        if (v->IsIntersect && v->GetDirection(v->GetNextIntersection()) != dir && side(a) * side(*v) > 0.0) {
            const TSplitVertex* reached = AppendToNextCrossing(*v, poly);
            // A detour that ends on the last crossing closes the walk there.
            if (reached == last) {
                lastTaken = true;
                break;
            }
            const int k = indexOf(*reached) + towardsA;
            if (k < 0 || k >= list.Count()) break;
            v = &list[k];
        } else {
            v = v->Next;
        }
    }
    if (!lastTaken) poly.Add(last->ToPt());
}

}  // namespace

}  // namespace vornalgo
