#pragma once
// TVHPolygon: a polygon with holes, a list of closed point polylines (loops): item 0 is the outline, every
// further item a hole inside it, in the order they were added. A loop is closed when its last point repeats its
// first (TVPolyline2D::IsClosed(1e-6)); the polygon does not demand it, but the orientation rules and some
// operations treat open loops apart.
//
// Orientation. The flag IsClockwise gives the outline's orientation (False: counter-clockwise, positive signed
// area) and the holes take the opposite one, so that signed sums over all loops measure the region between the
// outline and its holes. The rules apply as loops come and go (to orient a loop to X is
// TVPolyline2D::SetIsClockwise(X)):
// - a loop added to an empty polygon is oriented to the flag when it is closed; an open one keeps its order;
// - a loop inserted in front of others is oriented to the flag, and the former outline, now the first hole,
//   against it, closed or not;
// - any other added loop (a new hole) is oriented against the flag when it is closed;
// - after a loop is removed (deleted, replaced, cleared), the outline of the loops left is oriented to the flag;
// - an extracted loop, a reordering (sorting, exchanging) and changes made through a loop itself (a mirror
//   reverses every loop) orient nothing.
// So the loops may differ from the flag until the next notified change or a SetIsClockwise that changes it.
//
// A polygon made by the constructor owns its loops; New and Clone keep the polygon's ownership. Everything of
// TVPolyline2DList (ToPaths, DistanceTo, DeleteRepeat, ConnectPolylines, SortByArea, WriteToFile, the
// transforms) works on the loops unchanged.

#include <memory>

#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TVHPolygon : public TVPolyline2DList {
public:
    /// An empty polygon that owns its loops, with the given orientation flag.
    explicit TVHPolygon(bool isClockwise = false) : FIsClockwise(isClockwise) {}

    /// A new, empty TVHPolygon with this polygon's flag and ownership; the argument is not read.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TVPolyline2D>> New(bool ownsObjects) const override;
    /// New, then copies of the loops added one by one, so that the orientation rules turn the closed copies to
    /// the flag (outline) and against it (holes). A polygon that does not own its loops shares them with the
    /// copy and orients none of them: the source stays as it was.
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override;

    /// The orientation the outline is to have.
    [[nodiscard]] bool IsClockwise() const { return FIsClockwise; }
    /// Nothing for a polygon without loops (the flag stays) or when the flag already has this value.
    /// Otherwise stores it, orients the outline to it and every hole against it.
    void SetIsClockwise(bool isClockwise);

    /// The points of all loops, closing points included.
    [[nodiscard]] int PtCount() const;
    /// Every loop is closed within 1e-6; True without loops.
    [[nodiscard]] bool CheckClosed() const;
    /// 0 without loops; else the outline's absolute area less the holes' absolute areas (negative when the
    /// holes are larger).
    [[nodiscard]] double Area() const override;
    /// The outline's box (holes are not looked at); InvalidRect without loops.
    [[nodiscard]] TVRect2D BoundBox() const override;
    /// The area centroid of all loops, each read as a closed ring with its signed area as it stands (holes
    /// oriented against the outline subtract). When the doubled signed area is 0 within 1e-6 (a degenerate
    /// polygon) the centre of BoundBox; (0, 0) without loops. Empty loops contribute nothing.
    [[nodiscard]] TPoint2D Gravity() const;
    /// Gravity().X.
    [[nodiscard]] double XGravity() const { return Gravity().X; }
    /// The same number of loops, each with the same number of points, and every point equal to the point at
    /// the same index of `polygon`'s same loop within 1e-6 (no shifted start, no reversal); flags are not
    /// compared. Two polygons without loops are equal.
    [[nodiscard]] bool IsEqualTo(const TVHPolygon& polygon) const;
    /// 0 on the outline or on a hole's boundary within tol, 1 inside the region, 2 outside it or inside a hole
    /// (TVPolyline2D::RelationWithPoint of the outline, then of the holes in order); 2 without loops. A
    /// negative or NaN tol throws EParamError.
    [[nodiscard]] int RelationWithPoint(const TPoint2D& point, double tol) const;
    /// Some loop crosses `polyline` (TVPolyline2D::IsCrossWith), after a quick rejection when the outline's
    /// box and polyline's box are apart beyond 1e-6.
    [[nodiscard]] bool IsCrossWith(const TVPolyline2D& polyline) const;

protected:
    /// The orientation rules above.
    void Notify(TVPolyline2D& item, TCollectionNotification action) override;

private:
    bool FIsClockwise;
    bool FSharesLoops = false;  // while Clone hands a borrowing copy the source's loops: orient nothing
};

}  // namespace vornalgo
