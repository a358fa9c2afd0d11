// The operations of TVPolyline2D that pair segments through an R-tree of segment boxes instead of testing all
// pairs: self-intersection, the crossings of two polylines and the crossing test.

#include <cstdlib>

#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

namespace {

constexpr int kNodeCapacity = 8;

// The crossing tolerance of two polylines, and the grid step below which their crossing points count as one.
constexpr double kCrossTol = kDefaultTolerance;

// RelationWithSegLine finds contact within 1e-6 only between segments whose boxes come that close; a search
// somewhat wider than that misses none of them to rounding.
constexpr double kCandidateTol = 2e-6;

// Pairs the segments of two polylines whose boxes meet within searchTol: the segments of the polyline with more
// points (`self` on a tie) go into an R-tree, and each segment of the other one, in order, queries it; those of
// length 0 take no part when skipPoints. visit(querySegment, indexedSegment) is called for each pair in the
// order found, until it answers False.
template <typename Visit>
void VisitSegmentPairs(const TVPolyline2D& self, const TVPolyline2D& other, bool skipPoints, double searchTol, Visit visit) {
    const bool indexSelf = self.Count() >= other.Count();
    const TVPolyline2D& indexed = indexSelf ? self : other;
    const TVPolyline2D& query = indexSelf ? other : self;
    auto takesPart = [skipPoints](const TVLine2D& segment) { return !skipPoints || segment.Length() > 0.0; };
    TRTree<int> tree(kNodeCapacity);
    for (int i = 0; i + 1 < indexed.Count(); ++i) {
        const TVLine2D segment = indexed.Line(i);
        if (takesPart(segment)) tree.Insert(i, segment.BoundBox());
    }
    TList<int> found;
    for (int s = 0; s + 1 < query.Count(); ++s) {
        const TVLine2D segment = query.Line(s);
        if (!takesPart(segment)) continue;
        found.Clear();
        tree.Search(segment.BoundBox(), found, searchTol);
        for (const int l : found)
            if (!visit(segment, indexed.Line(l))) return;
    }
}

}  // namespace

bool TVPolyline2D::IsSelfIntersect(double absTol) const {
    const int count = Count();
    if (count <= 2) return false;
    // Segments of length 0 (ends within absTol) are left out, so that the segments on either side of a
    // repeated vertex count as neighbours; the tree holds positions in `kept`.
    TList<int> kept;
    for (int i = 0; i + 1 < count; ++i)
        if (!(*this)[i].Equals((*this)[i + 1], absTol)) kept.Add(i);
    TRTree<int> earlier(kNodeCapacity);
    TList<int> found;
    for (int k = 0; k < kept.Count(); ++k) {
        const TVLine2D segment = Line(kept[k]);
        found.Clear();
        earlier.Search(segment.BoundBox(), found, absTol);
        for (const int j : found) {
            TPoint2D first;
            TPoint2D second;
            const int relation = segment.RelationWithSegLine(Line(kept[j]), first, second, absTol);
            if (relation == 2) return true;
            if (relation != 1 || k - j == 1) continue;
            // The last segment meets the first at the closing vertex of a closed polyline.
            if (k == kept.Count() - 1 && j == 0 && first.Equals(First(), absTol) && first.Equals(Last(), absTol)) continue;
            return true;
        }
        earlier.Insert(k, segment.BoundBox());
    }
    return false;
}

void TVPolyline2D::CrossWith(const TVPolyline2D& polyline, TList<TPoint2D>& crossPoints, TList<TVLine2D>& crossLines) const {
    THashSet<TPointL2D> reported;
    VisitSegmentPairs(*this, polyline, true, kCrossTol, [&](const TVLine2D& segment, const TVLine2D& indexed) {
        TPoint2D first;
        TPoint2D second;
        const int relation = segment.RelationWithSegLine(indexed, first, second, kCrossTol);
        if (relation == 1 && reported.Add(TPointL2D(first / kCrossTol)))
            crossPoints.Add(first);
        else if (relation == 2)
            crossLines.Add({first, second});
        return true;
    });
}

bool TVPolyline2D::IsCrossWith(const TVPolyline2D& polyline) const {
    if (Count() < 2 || polyline.Count() < 2) return false;
    const TVRect2D common = BoundBox().Intersect(polyline.BoundBox());
    if (!(common.Left <= common.Right && common.Bottom <= common.Top)) return false;
    const bool selfIndexed = Count() >= polyline.Count();
    bool meets = false;
    VisitSegmentPairs(*this, polyline, false, kCandidateTol, [&](const TVLine2D& segment, const TVLine2D& indexed) {
        // This polyline's segment asks, as in the pairwise test.
        meets = (selfIndexed ? indexed.RelationWithSegLine(segment) : segment.RelationWithSegLine(indexed)) != 0;
        return !meets;
    });
    return meets;
}

}  // namespace vornalgo
