#pragma once
// TLABHPolygon: a polygon with holes made of mixed polylines (TLABPolyline): item 0 is the outline, the further
// items the holes. It carries an orientation flag like TVHPolygon but applies no orientation rules: loops keep
// the direction they come with. Area sums the loops' signed areas and BoundBox unites their boxes, as the
// list does. TLABHPolygonList is the list of such polygons.

#include <memory>

#include "vornalgo/algorithms/TaloType/curves/LABPolyline.h"
#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"

namespace vornalgo {

class TLABHPolygon : public TLABPolylineList {
public:
    /// An empty polygon that owns its loops.
    explicit TLABHPolygon(bool isClockwise = false) : FIsClockwise(isClockwise) {}
    /// An owning polygon with the given flag and, when `polygon` is given, one loop of line segments
    /// (TLABPolyline of the point loop) for each of its loops in order; `polygon` is not changed and no loop
    /// is re-oriented.
    TLABHPolygon(const TVHPolygon* polygon, bool isClockwise);

    /// A new, empty TLABHPolygon with this polygon's flag, owning its loops when `ownsObjects`.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TLABPolyline>> New(bool ownsObjects) const override;

    [[nodiscard]] bool IsClockwise() const { return FIsClockwise; }

private:
    bool FIsClockwise;
};

class TLABHPolygonList : public TVGeometry2DList<TLABHPolygon> {
public:
    explicit TLABHPolygonList(bool ownsObjects = true) : TVGeometry2DList<TLABHPolygon>(ownsObjects) {}
    /// A list with the given ownership and, when `polygons` is given, one TLABHPolygon(polygon,
    /// polygon.IsClockwise()) for each of its polygons in order. A borrowing list could not free the polygons
    /// made here: a non-null `polygons` with `ownsObjects` False throws EParamError
    /// "[Error] TLABHPolygonList.Create: 参数错误".
    TLABHPolygonList(const TVHPolygonList* polygons, bool ownsObjects);

    /// A new, empty TLABHPolygonList with the given ownership, so that Clone keeps the class.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TLABHPolygon>> New(bool ownsObjects) const override;
    /// TLABPolylineList::CollinearSmooth of every polygon, in order.
    void CollinearSmooth(bool includeStartEnd, double tol);
};

}  // namespace vornalgo
