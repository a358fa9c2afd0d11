/*
 * Turns point polygons into polygons of mixed polylines. The list constructor makes one polygon
 * for each source polygon, and that polygon's constructor wraps the loops one by one. The sources
 * are only read, and the new objects belong to the containers they are added to.
 */
#include "vornalgo/algorithms/TaloType/polygons/LABHPolygon.h"

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

TLABHPolygon::TLABHPolygon(const TVHPolygon* polygon, bool isClockwise) : FIsClockwise(isClockwise) {
    if (polygon == nullptr) return;
    for (const TVPolyline2D* loop : *polygon) Add(std::make_unique<TLABPolyline>(loop));
}

std::unique_ptr<TVGeometry2DList<TLABPolyline>> TLABHPolygon::New(bool ownsObjects) const {
    auto polygon = std::make_unique<TLABHPolygon>(FIsClockwise);
    // The one-argument constructor makes an owning polygon, so the requested ownership is set
    // while it is still empty.
    polygon->SetOwnsObjects(ownsObjects);
    return polygon;
}

TLABHPolygonList::TLABHPolygonList(const TVHPolygonList* polygons, bool ownsObjects)
    : TVGeometry2DList<TLABHPolygon>(ownsObjects) {
    // Tested before the ownership, so a borrowing list made from null is simply empty and does not
    // throw.
    if (polygons == nullptr) return;
    // A borrowing list would leave the polygons made here without an owner.
    if (!ownsObjects) throw EParamError("[Error] TLABHPolygonList.Create: 参数错误");
    for (const TVHPolygon* polygon : *polygons) Add(std::make_unique<TLABHPolygon>(polygon, polygon->IsClockwise()));
}

std::unique_ptr<TVGeometry2DList<TLABHPolygon>> TLABHPolygonList::New(bool ownsObjects) const {
    return std::make_unique<TLABHPolygonList>(ownsObjects);
}

void TLABHPolygonList::CollinearSmooth(bool includeStartEnd, double tol) {
    for (TLABHPolygon* polygon : *this) polygon->CollinearSmooth(includeStartEnd, tol);
}

}  // namespace vornalgo
