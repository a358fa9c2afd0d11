// The operations of TVPolyline2D that pair segments through an R-tree of segment boxes instead of testing all
// pairs: self-intersection, the crossings of two polylines and the crossing test.

#include <cstdlib>

#include "vornalgo/algorithms/TaloType/PointL2D.h"
#include "vornalgo/algorithms/TaloType/RTree.h"
#include "vornalgo/algorithms/TaloType/VPolyline2D.h"
#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

namespace {

constexpr int kNodeCapacity = 8;

// The crossing tolerance of two polylines, and the grid step below which their crossing points count as one.
constexpr double kCrossTol = 1e-6;

// RelationWithSegLine finds contact within 1e-6 only between segments whose boxes come that close; a search
// somewhat wider than that misses none of them to rounding.
constexpr double kCandidateTol = 2e-6;

// Every segment of `polyline` under its index, those of length 0 left out when skipPoints.
void IndexSegments(const TVPolyline2D& polyline, bool skipPoints, TRTree<int>& tree) {
    for (int i = 0; i + 1 < polyline.Count(); ++i) {
        const TVLine2D segment = polyline.Line(i);
        if (skipPoints && !(segment.Length() > 0.0)) continue;
        tree.Insert(i, segment.BoundBox());
    }
}

}  // namespace

bool TVPolyline2D::IsSelfIntersect(double absTol) const {
    const int count = Count();
    if (count <= 2) return false;
    TRTree<int> earlier(kNodeCapacity);
    TList<int> found;
    for (int i = 0; i + 1 < count; ++i) {
        const TVLine2D segment = Line(i);
        found.Clear();
        earlier.Search(segment.BoundBox(), found, absTol);
        for (const int j : found) {
            TPoint2D first;
            TPoint2D second;
            const int relation = segment.RelationWithSegLine(Line(j), first, second, absTol);
            if (relation == 2) return true;
            if (relation != 1 || std::abs(i - j) == 1) continue;
            // The last segment meets the first at the closing vertex of a closed polyline.
            if (i == count - 2 && j == 0 && first.Equals(First(), absTol) && first.Equals(Last(), absTol)) continue;
            return true;
        }
        earlier.Insert(i, segment.BoundBox());
    }
    return false;
}

void TVPolyline2D::CrossWith(const TVPolyline2D& polyline, TList<TPoint2D>& crossPoints, TList<TVLine2D>& crossLines) const {
    const bool indexSelf = Count() >= polyline.Count();
    const TVPolyline2D& indexed = indexSelf ? *this : polyline;
    const TVPolyline2D& query = indexSelf ? polyline : *this;
    TRTree<int> tree(kNodeCapacity);
    IndexSegments(indexed, true, tree);
    THashSet<TPointL2D> reported;
    TList<int> found;
    for (int s = 0; s + 1 < query.Count(); ++s) {
        const TVLine2D segment = query.Line(s);
        if (!(segment.Length() > 0.0)) continue;
        found.Clear();
        tree.Search(segment.BoundBox(), found, kCrossTol);
        for (const int l : found) {
            TPoint2D first;
            TPoint2D second;
            const int relation = segment.RelationWithSegLine(indexed.Line(l), first, second, kCrossTol);
            if (relation == 1 && reported.Add(TPointL2D(first / kCrossTol)))
                crossPoints.Add(first);
            else if (relation == 2)
                crossLines.Add({first, second});
        }
    }
}

bool TVPolyline2D::IsCrossWith(const TVPolyline2D& polyline) const {
    if (Count() < 2 || polyline.Count() < 2) return false;
    const TVRect2D common = BoundBox().Intersect(polyline.BoundBox());
    if (!(common.Left <= common.Right && common.Bottom <= common.Top)) return false;
    const bool indexSelf = Count() >= polyline.Count();
    const TVPolyline2D& indexed = indexSelf ? *this : polyline;
    const TVPolyline2D& query = indexSelf ? polyline : *this;
    TRTree<int> tree(kNodeCapacity);
    IndexSegments(indexed, false, tree);
    TList<int> found;
    for (int s = 0; s + 1 < query.Count(); ++s) {
        const TVLine2D segment = query.Line(s);
        found.Clear();
        tree.Search(segment.BoundBox(), found, kCandidateTol);
        for (const int l : found) {
            // This polyline's segment asks, as in the pairwise test.
            const TVLine2D other = indexed.Line(l);
            const int relation = indexSelf ? other.RelationWithSegLine(segment) : segment.RelationWithSegLine(other);
            if (relation != 0) return true;
        }
    }
    return false;
}

}  // namespace vornalgo
