#include "vornalgo/algorithms/LABChain/MLABHPolygon.h"

namespace vornalgo {

namespace {

/// The point that stands for a whole member: the start of its first chain.
const TPoint2D& StartOf(const TMLABPolygon& polygon) { return polygon.First().First().P1; }

/// `outline` shares area or boundary with region `region`, given that it lies inside region's outline: it
/// touches a hole's boundary, or lies in none of the holes.
bool OutsideEveryHole(const TMLABPolygon& outline, const TMLABHPolygon& region, double tol) {
    for (int i = 1; i < region.Count(); ++i) {
        const TMLABPolygon& hole = region[i];
        if (outline.IsCrossWith(hole, tol)) return true;
        if (hole.RelationWithPoint(StartOf(outline)) == srIn) return false;
    }
    return true;
}

/// A hole of the containing region that lies inside the contained outline must lie inside one of the contained
/// region's holes, and no such hole may touch it or lie in it.
bool HoleLiesInAHoleOf(const TMLABPolygon& hole, const TMLABHPolygon& contained) {
    bool found = false;
    for (int i = 1; i < contained.Count(); ++i) {
        const TMLABPolygon& inner = contained[i];
        if (hole.IsCrossWith(inner, 0.0)) return false;
        if (hole.RelationWithPoint(StartOf(inner)) != srOut) return false;
        if (inner.RelationWithPoint(StartOf(hole)) == srIn) found = true;
    }
    return found;
}

}  // namespace

TMLABHPolygon::TMLABHPolygon(const TLABHPolygon& polygon, double tol) : TVGeometry2DList<TMLABPolygon>(true) {
    for (const TLABPolyline* loop : polygon)
        if (!loop->IsEmpty()) Add(std::make_unique<TMLABPolygon>(*loop, tol, true));
}

std::unique_ptr<TVGeometry2DList<TMLABPolygon>> TMLABHPolygon::New(bool ownsObjects) const {
    return std::make_unique<TMLABHPolygon>(ownsObjects);
}

bool TMLABHPolygon::IsCrossWith(const TMLABHPolygon& polygon, double tol) const {
    for (const TMLABPolygon* mine : *this)
        for (const TMLABPolygon* theirs : polygon)
            if (mine->IsCrossWith(*theirs, tol)) return true;
    return false;
}

bool TMLABHPolygon::Overlap(const TMLABHPolygon& polygon, double tol) const {
    if (IsEmpty() || polygon.IsEmpty()) return false;
    const TMLABPolygon& outline = First();
    const TMLABPolygon& other = polygon.First();
    if (outline.IsCrossWith(other, tol)) return true;
    if (outline.RelationWithPoint(StartOf(other)) != srOut) return OutsideEveryHole(other, *this, tol);
    if (other.RelationWithPoint(StartOf(outline)) == srOut) return false;
    return OutsideEveryHole(outline, polygon, tol);
}

bool TMLABHPolygon::Contains(const TMLABHPolygon& polygon) const {
    if (polygon.IsEmpty()) return true;
    if (IsEmpty()) return false;
    const TMLABPolygon& outline = First();
    const TMLABPolygon& other = polygon.First();
    if (outline.IsCrossWith(other, 0.0)) return false;
    if (outline.RelationWithPoint(StartOf(other)) != srIn) return false;
    for (int i = 1; i < Count(); ++i) {
        const TMLABPolygon& hole = (*this)[i];
        if (other.IsCrossWith(hole, 0.0)) return false;
        if (hole.RelationWithPoint(StartOf(other)) != srOut) return false;
        if (other.RelationWithPoint(StartOf(hole)) == srIn && !HoleLiesInAHoleOf(hole, polygon)) return false;
    }
    return true;
}

TMLABHPolygonList::TMLABHPolygonList(const TLABHPolygonList& polygons, double tol) : TVGeometry2DList<TMLABHPolygon>(true) {
    for (const TLABHPolygon* polygon : polygons)
        if (!polygon->IsEmpty()) Add(std::make_unique<TMLABHPolygon>(*polygon, tol));
}

TMLABHPolygonList::TMLABHPolygonList(const TVHPolygonList& polygons, double tol) : TVGeometry2DList<TMLABHPolygon>(true) {
    TLABHPolygonList segments(&polygons, true);
    // Loops that do not repeat their first point would give open chain polygons, which no point test accepts.
    for (TLABHPolygon* polygon : segments)
        for (TLABPolyline* loop : *polygon) loop->ConnectHeadTail(1e-6);
    for (const TLABHPolygon* polygon : segments)
        if (!polygon->IsEmpty()) Add(std::make_unique<TMLABHPolygon>(*polygon, tol));
}

std::unique_ptr<TVGeometry2DList<TMLABHPolygon>> TMLABHPolygonList::New(bool ownsObjects) const {
    return std::make_unique<TMLABHPolygonList>(ownsObjects);
}

bool TMLABHPolygonList::IsCrossWith(const TMLABHPolygonList& polygons, double tol) const {
    for (const TMLABHPolygon* mine : *this)
        for (const TMLABHPolygon* theirs : polygons)
            if (mine->IsCrossWith(*theirs, tol)) return true;
    return false;
}

bool TMLABHPolygonList::Overlap(const TMLABHPolygonList& polygons, double tol) const {
    for (const TMLABHPolygon* mine : *this)
        for (const TMLABHPolygon* theirs : polygons)
            if (mine->Overlap(*theirs, tol)) return true;
    return false;
}

bool TMLABHPolygonList::Contains(const TMLABHPolygonList& polygons) const {
    for (const TMLABHPolygon* theirs : polygons) {
        bool contained = false;
        for (const TMLABHPolygon* mine : *this)
            if (mine->Contains(*theirs)) {
                contained = true;
                break;
            }
        if (!contained) return false;
    }
    return true;
}

}  // namespace vornalgo
