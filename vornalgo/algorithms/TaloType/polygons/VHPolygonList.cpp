/*
 * Builds polygons from a clipping tree and intersects them through the same engine. IntersectSelf
 * scales the loops up by kClipRate, folds the polygons together one after another and hands the
 * last tree to the tree constructor, which scales the points back. The centroid queries run one
 * TSums over all polygons, and the point and crossing queries stop at the first polygon that
 * settles the answer. Both sorts go through SortByKey, which fixes the keys before any element
 * moves.
 */
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "vornalgo/algorithms/TaloType/polygons/LoopCentroid.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

namespace {

constexpr double kClosedTol = kDefaultTolerance;

// The contour of `node` as a loop of `polygon`, added first and closed after, so that the polygon's rules
// see it open and leave the engine's orientation.
void AddContour(TVHPolygon& polygon, const TPolyNode& node, double rate) {
    auto loop = std::make_unique<TVPolyline2D>(node.Contour(), rate);
    // Taken before the move: the loop object stays where it is when its ownership passes to the
    // polygon, so the reference remains usable.
    TVPolyline2D& added = *loop;
    polygon.Add(std::move(loop));
    added.ConnectHeadTail();
}

// Queues the loops of `polygon` that take part in an intersection; True when the engine accepted any.
bool AddLoops(TClipper& clipper, const TVHPolygon& polygon, TPolyType polyType) {
    bool accepted = false;
    for (const TVPolyline2D* loop : polygon)
        if (loop->Count() >= 3 && loop->IsClosed(kClosedTol))
            accepted = clipper.AddPath(loop->ToPath(TVHPolygonList::kClipRate), polyType, true) || accepted;
    return accepted;
}

[[noreturn]] void FailIntersection() { throw Exception("[Error] TVHPolygonList.IntersectSelf: 求交失败"); }

}  // namespace

TVHPolygonList::TVHPolygonList(const TPolyTree& polyTree, double rate) : TVGeometry2DList<TVHPolygon>(true) {
    CheckDivisor(rate);
    std::vector<const TPolyNode*> queue;
    for (int i = 0; i < polyTree.ChildCount(); ++i)
        if (!polyTree.GetChild(i)->IsHole()) queue.push_back(polyTree.GetChild(i));
    // The queue grows while it is walked, hence the index instead of an iterator; node refers to
    // the tree, not to the queue's storage. For an outline A with a hole H that holds an island B,
    // H joins A's polygon and B is queued to become the second polygon.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const TPolyNode& node = *queue[head];
        auto polygon = std::make_unique<TVHPolygon>(false);
        AddContour(*polygon, node, rate);
        for (int i = 0; i < node.ChildCount(); ++i) {
            const TPolyNode& child = *node.GetChild(i);
            if (!child.IsHole()) {
                queue.push_back(&child);
                continue;
            }
            AddContour(*polygon, child, rate);
            for (int j = 0; j < child.ChildCount(); ++j)
                if (!child.GetChild(j)->IsHole()) queue.push_back(child.GetChild(j));
        }
        Add(std::move(polygon));
    }
}

std::unique_ptr<TVGeometry2DList<TVHPolygon>> TVHPolygonList::New(bool ownsObjects) const {
    return std::make_unique<TVHPolygonList>(ownsObjects);
}

int TVHPolygonList::PtCount() const {
    int count = 0;
    for (const TVHPolygon* polygon : *this) count += polygon->Count();
    return count;
}

bool TVHPolygonList::CheckClosed() const {
    return std::all_of(begin(), end(), [](const TVHPolygon* polygon) { return polygon->CheckClosed(); });
}

TPoint2D TVHPolygonList::Gravity() const {
    loop_centroid::TSums sums;
    for (const TVHPolygon* polygon : *this)
        for (const TVPolyline2D* loop : *polygon) sums.AddLoop(*loop);
    return sums.Centroid(BoundBox());
}

TPoint2D TVHPolygonList::GravityOutline() const {
    loop_centroid::TSums sums;
    for (const TVHPolygon* polygon : *this)
        if (!polygon->IsEmpty()) sums.AddLoop(polygon->First());
    return sums.Centroid(BoundBox());
}

int TVHPolygonList::RelationWithPoint(const TPoint2D& point, double tol) const {
    for (const TVHPolygon* polygon : *this) {
        const int relation = polygon->RelationWithPoint(point, tol);
        // The first polygon that claims the point decides: on the boundary of polygon 0 and inside
        // polygon 1 answers srOn.
        if (relation != srOut) return relation;
    }
    return srOut;
}

bool TVHPolygonList::IsCrossWith(const TVPolyline2D& polyline) const {
    return std::any_of(begin(), end(), [&polyline](const TVHPolygon* polygon) { return polygon->IsCrossWith(polyline); });
}

void TVHPolygonList::SetIsClockwise(bool isClockwise) {
    for (TVHPolygon* polygon : *this) polygon->SetIsClockwise(isClockwise);
}

std::unique_ptr<TVHPolygonList> TVHPolygonList::IntersectSelf() const {
    // A lone polygon bypasses the engine, so its points are not rounded to the grid.
    if (Count() <= 1) return CloneOf(*this);
    // The common region of the polygons so far is the subject; each further polygon clips it. A set that
    // the engine accepts nothing of is empty, and so is then the common region.
    TClipper clipper;
    bool hasSubject = AddLoops(clipper, First(), ptSubject);
    TPolyTree tree;
    for (int i = 1; i < Count(); ++i) {
        const bool hasClip = AddLoops(clipper, (*this)[i], ptClip);
        if (!hasSubject || !hasClip) return std::make_unique<TVHPolygonList>(true);
        // Rounds before the last need only flat paths to feed back as the subject; the last asks
        // for a tree, because the nesting tells holes from outlines. With three polygons, round 1
        // yields the paths common to 0 and 1, and round 2 the tree of those with 2.
        if (i < Count() - 1) {
            TPaths solution;
            if (!clipper.Execute(ctIntersection, solution, pftEvenOdd, pftEvenOdd)) FailIntersection();
            // Drops the old subject and the used clip; otherwise both would take part in the next
            // round.
            clipper.Clear();
            // An empty solution leaves hasSubject False, and the next round then returns the empty
            // list.
            hasSubject = clipper.AddPaths(solution, ptSubject, true);
        } else if (!clipper.Execute(ctIntersection, tree, pftEvenOdd, pftEvenOdd)) {
            FailIntersection();
        }
    }
    return std::make_unique<TVHPolygonList>(tree, kClipRate);
}

template <typename Key>
void TVHPolygonList::SortByKey(bool descending, Key key) {
    THashMap<const TVHPolygon*, double> keys;
    for (const TVHPolygon* polygon : *this) keys.Add(polygon, key(*polygon));
    Sort([&keys, descending](const TVHPolygon& left, const TVHPolygon& right) {
        if (&left == &right) return 0;
        const double difference = descending ? keys[&right] - keys[&left] : keys[&left] - keys[&right];
        // Only the sign is returned: converting the difference to an integer would turn 0.4 into 0
        // and make unequal keys tie.
        return difference > 0.0 ? 1 : (difference < 0.0 ? -1 : 0);
    });
}

void TVHPolygonList::SortByArea(bool descending) {
    SortByKey(descending, [](const TVHPolygon& polygon) { return std::fabs(polygon.Area()); });
}

void TVHPolygonList::SortByRegArea(bool descending) {
    SortByKey(descending, [](const TVHPolygon& polygon) {
        // Without loops BoundBox is InvalidRect, whose area must not enter the key.
        if (polygon.IsEmpty()) return 0.0;
        const double area = std::fabs(polygon.Area());
        const double boxArea = polygon.BoundBox().Area();
        // In a box of 100, an area of 50 gets the key 50 * 0.5 = 25, and an area of 10 gets 10 *
        // 0.3 = 3. The 1e-6 keeps the division defined for a box without area.
        return area * std::max(0.3, area / std::max(1e-6, boxArea));
    });
}

}  // namespace vornalgo
